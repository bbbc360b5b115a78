/*
 * Edits the cost line of a node on one page with four arrangements: infrastructure costs, or the
 * energy demand of a town, an industry or a text demand node. The constructor builds the controls
 * once and declares the boxes as tagged items of the line. An open function checks the lines,
 * refreshes the unit factors, sets the arrangement and only then reads the line, because the
 * declarations ask the arrangement which boxes count. Applying runs the refusals, writes the boxes
 * to a draft and commits it. The set buttons pass a set number to the shared distribution editor.
 */
#include "frontend/gui/editor/cost_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "platform/core/text_fields.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Shown by openSet in place of the editor when a box holds set 0. The second text goes with the
// sets of kind 2, the first with the other kinds.
constexpr const char* kZeroA = "Option 0 is always constant \n It cannot be modified";
constexpr const char* kZeroB = "Option 0 is always a constant distribution \n It cannot be modified";

// Indexes electricityDistributions, which holds 0 or 1 for each row of the energy tab: whether
// that row's button opens the set of the first or the second distribution.
enum ElecButton : std::size_t { kElecMth = 0, kElecSum = 1, kElecWin = 2, kElecHr = 3 };

constexpr std::size_t kCostLine = nf::costs::costLine;
constexpr std::size_t kDwellingsLine = nf::town::dwellings;
// The width of a tab page of PCcosts. An industry's one distribution takes the place of a
// town's second; a town's first lies left of it.
constexpr int kTabPageWidth = 271;
// Both columns start at 152 because an industry shows its one distribution where a town shows its
// second, which is hidden then. For a town, arrange moves the first boxes to 116; they are 32
// wide, so they end at 148 and leave 4 before the second column.
constexpr int kFirstColumn = 152;
constexpr int kSecondColumn = 152;
constexpr int kTownFirstColumn = 116;

// The volume part of a cost-per-volume unit name ("$/ML" gives "ML").
QString volumePart(const std::string& unit) {
    // The last slash counts. A name without a slash is taken whole, and a name that is empty or
    // ends in its slash falls back to "kL", so the labels do not end up blank.
    const std::size_t slash = unit.rfind('/');
    const std::string v = slash == std::string::npos ? unit : unit.substr(slash + 1);
    return qs(v.empty() ? std::string("kL") : v);
}

}  // namespace

CostPage::CostPage(EditorContext& editor) : EditorPage(editor, "Pcost", 289, 452) {
    setStyleSheet("#Pcost { background: white; }");
    setFrameShadow(QFrame::Sunken);
    label("Lcosttitle", "Operation Cost", QRect(6, 8, 100, 16))->setStyleSheet("font-weight: bold;");
    interestLabel = label("Lci", "Interest rate", QRect(110, 8, 74, 16));
    costInterestEdit = numericEdit("Eci", "5", QRect(188, 5, 30, 22), kAmountField);
    interestUnitLabel = label("Lci2", "%", QRect(220, 8, 12, 16));
    costHelpButton = button("BBhelp55", "?", QRect(238, 4, 22, 22), [this] { showCostHelp(); });
    costHelpButton->setStyleSheet("color: fuchsia; font-weight: bold; padding: 0px;");
    costCloseButton = button("Button2", "X", QRect(262, 4, 22, 22), [this] { closeCostPage(); });
    costCloseButton->setStyleSheet("padding: 0px;");

    label("Lsaleprice", "Sale price of water", QRect(6, 36, 112, 16));
    salePriceCurrencyLabel = label("Ldollar17", "$A", QRect(124, 36, 24, 16));
    salePriceEdit = numericEdit("Ecostkl", "3.2", QRect(150, 32, 56, 22), kAmountField);
    label("Lper10", "per ", QRect(210, 36, 24, 16));
    salePriceUnitLabel = label("Lcvol10", "kL", QRect(234, 36, 48, 16));
    label("Lsaleset", "Sale price variation set", QRect(6, 62, 140, 16));
    salePriceSetEdit = numericEdit("Ecostklset", "0", QRect(150, 58, 28, 22), kCountField);
    salePriceSetButton = button("BBsaledist", "view/modify", QRect(184, 58, 96, 22), [this] { openSalePriceSet(); });

    // The title of the energy demand pages lies over the two sale price rows.
    demandHeaderPanel = new QFrame(this);
    // Made after the sale price controls, so it is stacked above them, and its filled background
    // covers y 28 to 82. That matters for the captions of the two sale price rows: arrange hides
    // the edits and the set button but leaves those captions visible, and only this panel keeps
    // them out of sight on the energy pages.
    demandHeaderPanel->setObjectName("Phidecost");
    demandHeaderPanel->setGeometry(2, 28, 285, 54);
    demandHeaderPanel->setAutoFillBackground(true);
    demandHeaderPanel->setStyleSheet("#Phidecost { background: white; }");
    demandHeadingLabel = labelOn(demandHeaderPanel, "Lophelp", "City Power Demands", QRect(4, 4, 240, 18));
    demandHeadingLabel->setStyleSheet("font-weight: bold;");
    costPerDwellingLabel = labelOn(demandHeaderPanel, "Lperdwell2", "daily demand is per dwelling ",
                                   QRect(4, 30, 170, 16));
    costDwellingsEdit = editOn(demandHeaderPanel, "Eshowdwell2", "", QRect(176, 26, 46, 22));
    // Display only: the declaration of this box is marked as not written, and the tooltip sends
    // the user to the layout option to change the number.
    costDwellingsEdit->setEnabled(false);
    costDwellingsEdit->setToolTip("choose layout option to update number of dwellings");
    costDwellingsLabel = labelOn(demandHeaderPanel, "Lshowdwell2", "dwellings", QRect(226, 30, 56, 16));
    demandHeaderPanel->hide();

    costTabs = new QTabWidget(this);
    costTabs->setObjectName("PCcosts");
    costTabs->setGeometry(6, 84, 277, 326);
    infrastructureTab = tabOn(costTabs, "TScosts", "Infrastructure");
    energyTab = tabOn(costTabs, "TSenergy", "energy demand");
    heatingTab = tabOn(costTabs, "TSheating", "Heating-Cooling");
    buildInfrastructureTab();
    buildEnergyTab();
    buildHeatingTab();
    costApplyButton = pageApply(button("BBcostapply", "Apply Changes", QRect(8, 416, 120, 28), [this] { applyCostLine(); }));
    // The connections and the declarations take the edit pointers as they stand at this moment, so
    // both must come after the three tabs are built; before that the pointers do not yet lead to a
    // box.
    connectChecks();
    declareCostBoxes();
}

// Puts an edit on a tab page and has the editor's key check watch it as `kind`. Boxes for set
// numbers and days pass kCountField.
QLineEdit* CostPage::numberOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                              NumberKind kind) {
    QLineEdit* e = editOn(parent, name, text, at);
    editor_.keyCheck().watch(e, kind);
    return e;
}

// The tab page becomes the button's parent, while this page is the receiver of the guarded
// connection, so the callbacks can use the members of the page.
QPushButton* CostPage::buttonOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                                std::function<void()> onClick) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    connectGuarded(b, &QPushButton::clicked, this, std::move(onClick));
    return b;
}

void CostPage::buildInfrastructureTab() {
    QWidget* t = infrastructureTab;
    // Columns: captions, the money unit, the numbers, the lives (headed "life years").
    constexpr int money = 132;
    constexpr int number = 160;
    constexpr int unit = 213;
    labelOn(t, "Llife", "life ", QRect(216, 4, 22, 16));
    labelOn(t, "Lyears", "years", QRect(238, 4, 32, 16));
    // A row holds the addresses of the page's own edit pointers, so the loop below can fill those
    // members. `dollarSlot` is the place of the row's money label in currencyLabels: these rows
    // fill 0, 1 and 4, and the maintenance and operation rows fill 2 and 3. setUnitLabels writes
    // to every label in that array, so no slot may be left unset.
    struct CostRow {
        const char* label;
        const char* caption;
        const char* dollar;
        std::size_t dollarSlot;
        const char* cost;
        QLineEdit** costEdit;
        const char* life;
        QLineEdit** lifeEdit;
        const char* lifeText;
    };
    const CostRow rows[] = {
        {"Lcapcost", "capital cost", "Ldollar1", 0, "Ecapcost", &infrastructureCapitalEdit, "Ecaplife",
         &infrastructureLifeEdit, "20"},
        {"Lrep1cost", "replacement items  1", "Ldollar2", 1, "Erep1cost", &replacement1CostEdit, "Erep1life",
         &replacement1LifeEdit, "5"},
        {"Lrep2cost", "replacement items  2", "Ldollar5", 4, "Erep2cost", &replacement2CostEdit, "Erep2life",
         &replacement2LifeEdit, "5"},
    };
    // Rows are 26 apart. The three cost rows take 22, 48 and 74, so maintenance starts at 22 + 3 *
    // 26 = 100 and the last row, power demand, at 230. A row added in between pushes down the ones
    // after it.
    int top = 22;
    for (const CostRow& r : rows) {
        labelOn(t, r.label, r.caption, QRect(6, top + 4, 120, 16));
        currencyLabels[r.dollarSlot] = labelOn(t, r.dollar, "$A", QRect(money, top + 4, 28, 16));
        *r.costEdit = numberOn(t, r.cost, "0", QRect(number, top, 50, 22));
        *r.lifeEdit = numberOn(t, r.life, r.lifeText, QRect(216, top, 40, 22));
        // The money unit stands between a cost and its caption: messages name the caption.
        (*r.costEdit)->setProperty("fieldName", QString(r.caption).simplified());
        (*r.lifeEdit)->setProperty("fieldName", QString(r.caption).simplified() + " life");
        top += 26;
    }
    labelOn(t, "Lmaintain", "maintenance", QRect(6, top + 4, 120, 16));
    currencyLabels[2] = labelOn(t, "Ldollar3", "$A", QRect(money, top + 4, 28, 16));
    yearlyMaintenanceEdit = numberOn(t, "Emaintain", "0", QRect(number, top, 50, 22));
    yearlyMaintenanceEdit->setProperty("fieldName", "maintenance");
    labelOn(t, "Lperyear", "per year", QRect(unit, top + 4, 56, 16));
    top += 26;
    labelOn(t, "Lopskl", "operation", QRect(6, top + 4, 120, 16));
    currencyLabels[3] = labelOn(t, "Ldollar4", "$A", QRect(money, top + 4, 28, 16));
    operationCostEdit = numberOn(t, "Eopskl", "0", QRect(number, top, 50, 22));
    operationCostEdit->setProperty("fieldName", "operation");
    labelOn(t, "Lper1", "per ", QRect(unit, top + 4, 22, 16));
    operationUnitLabel = labelOn(t, "Lcvol1", "kL", QRect(unit + 22, top + 4, 36, 16));
    top += 26;
    labelOn(t, "Ledperday2", "daily electricity demand ", QRect(6, top + 4, 150, 16));
    ownElectricityEdit = numberOn(t, "Eedperday2", "1", QRect(number, top, 50, 22));
    labelOn(t, "Ledperday2u", "kWhrs/day", QRect(unit, top + 4, 58, 16));
    top += 26;
    labelOn(t, "Linfmthvar", "monthly variation", QRect(6, top + 4, 120, 16));
    infrastructureMonthlySetEdit = numberOn(t, "Einfmthvar", "0", QRect(money, top, 28, 22), kCountField);
    buttonOn(t, "BBinfmthvar", "view/modify", QRect(166, top, 96, 22), [this] { openInfrastructureMonthlySet(); });
    top += 26;
    labelOn(t, "Linfdayvar", "daily variation", QRect(6, top + 4, 120, 16));
    infrastructureDailySetEdit = numberOn(t, "Einfdayvar", "0", QRect(money, top, 28, 22), kCountField);
    buttonOn(t, "BBinfdayvar", "view/modify", QRect(166, top, 96, 22), [this] { openInfrastructureDailySet(); });
    top += 26;
    labelOn(t, "Ledperkl", "power demand per kL", QRect(6, top + 4, 140, 16));
    energyPerVolumeEdit = numberOn(t, "Eedperkl", "0", QRect(number, top, 50, 22));
    labelOn(t, "Ledperklu", "kWhrs /", QRect(unit, top + 4, 40, 16));
    energyPerVolumeUnitLabel = labelOn(t, "Lcvol2", "kL", QRect(unit + 45, top + 4, 14, 16));
}

void CostPage::buildEnergyTab() {
    QWidget* t = energyTab;
    baseDemandLabel = labelOn(t, "Lelecdem", "Base energy demand", QRect(6, 10, 140, 16));
    baseDemandEdit = numberOn(t, "Eedperday", "1000", QRect(kSecondColumn, 6, 52, 22));
    baseDemandUnitLabel = labelOn(t, "Lelecdemu", "kWhrs/day", QRect(kSecondColumn + 56, 10, 58, 16));
    daysPerWeekLabel = labelOn(t, "Lnumday", "days per week for each distribution", QRect(6, 36, 250, 16));
    // Whole days: a whole number of days typed into one gives the other the rest of the week.
    days1Edit = numberOn(t, "Enumday1", "7", QRect(kFirstColumn, 54, 32, 22), kCountField);
    days2Edit = numberOn(t, "Enumday2", "0", QRect(kSecondColumn, 54, 32, 22), kCountField);
    // The two colours are repeated on the set boxes below, so a days box and the sets used on
    // those days can be matched by eye: one colour for the first distribution, the other for the
    // second.
    days1Edit->setStyleSheet("background: mistyrose;");
    days2Edit->setStyleSheet("background: lemonchiffon;");
    // As on the infrastructure tab, the rows carry the addresses of the members to fill. The
    // handler is a pointer to a member function, which lets one loop build rows whose buttons do
    // different things.
    struct ElecRow {
        const char* label;
        const char* caption;
        const char* first;
        const char* second;
        const char* button;
        QLineEdit** e1;
        QLineEdit** e2;
        void (CostPage::*click)();
    };
    const ElecRow rows[] = {
        {"Lmonthdis", "Monthly variation", "Eedmthdis", "Eedmthdis2", "BBupdateelecmth", &monthlySet1Edit,
         &monthlySet2Edit, &CostPage::openElectricityMonthlySet},
        {"Lelecsum", "summer(Dec-Feb) ", "Eedsumdis", "Eedsumdis2", "BBupdateelecsum", &summerSet1Edit, &summerSet2Edit,
         &CostPage::openElectricitySummerSet},
        {"Lelecwin", "winter(Jun-Aug) ", "Eedwindis", "Eedwindis2", "BBupdateelecwin", &winterSet1Edit, &winterSet2Edit,
         &CostPage::openElectricityWinterSet},
        {"Lelechr", "shoulder (other)", "Eeddaydis", "Eeddaydis2", "BBupdateelechr", &shoulderSet1Edit,
         &shoulderSet2Edit, &CostPage::openElectricityShoulderSet},
    };
    int top = 82;
    for (const ElecRow& r : rows) {
        QLabel* l = labelOn(t, r.label, r.caption, QRect(6, top + 4, 104, 16));
        // Comparing the address picks out the monthly row. Its caption and button are kept because
        // arrange changes the caption and disables the button for a text demand node; the other
        // rows' captions and buttons need no later access.
        if (r.e1 == &monthlySet1Edit) monthlyVariationLabel = l;
        *r.e1 = numberOn(t, r.first, "0", QRect(kFirstColumn, top, 32, 22), kCountField);
        *r.e2 = numberOn(t, r.second, "0", QRect(kSecondColumn, top, 32, 22), kCountField);
        (*r.e1)->setStyleSheet("background: mistyrose;");
        (*r.e2)->setStyleSheet("background: lemonchiffon;");
        // The handler is copied because `r` refers to an element of a local array that is gone
        // once this function returns, long before the button can be pressed. Capturing `r` by
        // reference would leave the callback with a dangling reference.
        auto click = r.click;
        QPushButton* b = buttonOn(t, r.button, "update", QRect(190, top, 72, 22), [this, click] { (this->*click)(); });
        if (r.e1 == &monthlySet1Edit) monthlySetButton = b;
        top += 26;
    }
    top += 4;
    vehicleHeadingLabel = labelOn(t, "Label49", "Electric Vehicle charging or hot water ", QRect(6, top, 250, 16));
    top += 20;
    vehicleDemandLabel = labelOn(t, "Levperday", "EVcharge or HWS", QRect(6, top + 4, 104, 16));
    vehicleDemandEdit = numberOn(t, "Eevperday", "0", QRect(kSecondColumn, top, 52, 22));
    vehicleUnitLabel = labelOn(t, "Label203", "kWhrs/day", QRect(kSecondColumn + 56, top + 4, 58, 16));
    top += 26;
    vehicleMonthlyLabel = labelOn(t, "Label187", "monthly use multiplier", QRect(6, top + 4, 140, 16));
    vehicleMonthlySetEdit = numberOn(t, "Eupdateevmth", "0", QRect(kSecondColumn, top, 32, 22), kCountField);
    vehicleMonthlySetButton = buttonOn(t, "BBevchargemth", "update", QRect(190, top, 72, 22),
                                       [this] { openVehicleMonthlySet(); });
    top += 26;
    vehicleDailyLabel = labelOn(t, "Label189", "sub-daily distribution", QRect(6, top + 4, 140, 16));
    vehicleDailySetEdit = numberOn(t, "Eupdateev", "0", QRect(kSecondColumn, top, 32, 22), kCountField);
    vehicleDailySetButton = buttonOn(t, "BBevcharge", "update ", QRect(190, top, 72, 22),
                                     [this] { openVehicleDailySet(); });

    // The industry's energy per volume lies where the vehicle rows are for a town.
    industryEnergyPanel = new QFrame(t);
    // Its top of 190 is where the vehicle heading starts: 82 + 4 * 26 + 4. The two share that
    // space, so arrange shows this panel for an industry or text demand node and the vehicle rows
    // for a town, not both at once.
    industryEnergyPanel->setObjectName("Pkwkl");
    industryEnergyPanel->setGeometry(0, 190, kTabPageWidth, 40);
    labelOn(industryEnergyPanel, "Lkwkl", "power demand per kL", QRect(6, 10, 140, 16));
    industryEnergyPerVolumeEdit = numberOn(industryEnergyPanel, "Ekwkl", "0", QRect(kSecondColumn, 6, 48, 22));
    labelOn(industryEnergyPanel, "Lkwklu", "kWhrs / kL", QRect(kSecondColumn + 52, 10, 62, 16));
    industryEnergyPanel->hide();
}

void CostPage::buildHeatingTab() {
    QWidget* t = heatingTab;
    constexpr int x = kSecondColumn;
    labelOn(t, "Lheating", "Heating energy demand", QRect(6, 10, 144, 16));
    heatingDemandEdit = numberOn(t, "Eheatperday", "0", QRect(x, 6, 52, 22));
    labelOn(t, "Lheatu", "kWhrs/day", QRect(x + 56, 10, 58, 16));
    labelOn(t, "Lhotmth", "monthly use variation", QRect(6, 38, 140, 16));
    heatingMonthlySetEdit = numberOn(t, "Eupdatehotmth", "0", QRect(x, 34, 32, 22), kCountField);
    buttonOn(t, "BBupdatehotmth", "update", QRect(190, 34, 72, 22), [this] { openHeatingMonthlySet(); });
    labelOn(t, "Lheatday", "sub-daily distribution", QRect(6, 62, 140, 16));
    labelOn(t, "Lheatwin", "Jun-Aug", QRect(20, 84, 100, 16));
    heatingWinterSetEdit = numberOn(t, "Eupdateheat", "0", QRect(x, 80, 32, 22), kCountField);
    buttonOn(t, "BBupdateheat", "update", QRect(190, 80, 72, 22), [this] { openHeatingWinterSet(); });
    labelOn(t, "Lheatrest", "remainder", QRect(20, 110, 100, 16));
    heatingRemainderSetEdit = numberOn(t, "Eupdateheat2", "0", QRect(x, 106, 32, 22), kCountField);
    buttonOn(t, "BBupdateheat2", "update", QRect(190, 106, 72, 22), [this] { openHeatingRemainderSet(); });
    heatingTemperatureCheck = checkOn(t, "CBtemheat", "use heating variation based on temperature",
                                      QRect(6, 132, 260, 18));
    // Though hidden here, the check still carries a bit of the stored "tv" item: readCostLine sets
    // it and withTemperatureItem reads it back on apply. Removing the control would need another
    // place to keep that bit. The cooling check below works the same way.
    heatingTemperatureCheck->hide();

    auto* line = new QFrame(t);
    line->setObjectName("Bevel1");
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(4, 140, kTabPageWidth - 8, 4);

    labelOn(t, "Lcooling", "Cooling energy demand", QRect(6, 156, 144, 16));
    coolingDemandEdit = numberOn(t, "Ecoolperday", "0", QRect(x, 152, 52, 22));
    labelOn(t, "Lcoolu", "kWhrs/day", QRect(x + 56, 156, 58, 16));
    labelOn(t, "Lcoolmth", "monthly use variation", QRect(6, 184, 140, 16));
    // Its bound keeps it to a set number.
    coolingMonthlySetEdit = numberOn(t, "Eupdatecoolmth", "0", QRect(x, 180, 32, 22), kCountField);
    buttonOn(t, "BBupdatecoolmth", "update", QRect(190, 180, 72, 22), [this] { openCoolingMonthlySet(); });
    labelOn(t, "Lcoolday", "sub-daily distribution", QRect(6, 210, 140, 16));
    coolingDailySetEdit = numberOn(t, "Eupdatecool", "0", QRect(x, 206, 32, 22), kCountField);
    buttonOn(t, "BBupdatecool", "update", QRect(190, 206, 72, 22), [this] { openCoolingDailySet(); });
    coolingTemperatureCheck = checkOn(t, "CBtemcool", "use cooling variation based on temperature",
                                      QRect(6, 232, 260, 18));
    coolingTemperatureCheck->hide();
}

void CostPage::connectChecks() {
    // Which distribution the electricity buttons take: a press in an edit of it, and a
    // change in a row's edit for that row.
    for (QLineEdit* e : {infrastructureMonthlySetEdit, infrastructureDailySetEdit, shoulderSet1Edit, monthlySet1Edit,
                         winterSet1Edit, summerSet1Edit, summerSet2Edit, winterSet2Edit, shoulderSet2Edit,
                         monthlySet2Edit})
        e->installEventFilter(this);
    // Listens to textChanged, which is also sent when the program sets a text, so the last box of
    // a row to change decides, whether by typing or not. Only the one row moves: a change in
    // winterSet1Edit sets the winter entry to 0 and leaves the summer, monthly and shoulder
    // entries alone.
    auto rowGroup = [this](QLineEdit* e, std::size_t button, int group) {
        connect(e, &QLineEdit::textChanged, this, [this, button, group] { electricityDistributions[button] = group; });
    };
    rowGroup(infrastructureMonthlySetEdit, kElecMth, 0);
    rowGroup(monthlySet1Edit, kElecMth, 0);
    rowGroup(infrastructureDailySetEdit, kElecHr, 0);
    rowGroup(shoulderSet1Edit, kElecHr, 0);
    rowGroup(summerSet1Edit, kElecSum, 0);
    rowGroup(winterSet1Edit, kElecWin, 0);
    rowGroup(monthlySet2Edit, kElecMth, 1);
    rowGroup(shoulderSet2Edit, kElecHr, 1);
    rowGroup(summerSet2Edit, kElecSum, 1);
    rowGroup(winterSet2Edit, kElecWin, 1);
    // textEdited is sent for the user's typing but not for setText. daysTyped fills the other box
    // by setText, so the two connections do not call each other back and forth; textChanged would
    // make each answer the other.
    connect(days1Edit, &QLineEdit::textEdited, this, [this] { daysTyped(days1Edit, days2Edit); });
    connect(days2Edit, &QLineEdit::textEdited, this, [this] { daysTyped(days2Edit, days1Edit); });
}

// A mouse press in a watched edit points all four rows at that edit's distribution, whereas a text
// change moves one row. Pressing in summerSet2Edit makes every row's button open its second set;
// typing in winterSet1Edit afterwards turns the winter row alone back to its first. The event is
// still handed to the base class, so the press is not swallowed here.
bool CostPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const bool second = watched == summerSet2Edit || watched == winterSet2Edit || watched == shoulderSet2Edit ||
                            watched == monthlySet2Edit;
        electricityDistributions.fill(second ? 1 : 0);
    }
    return EditorPage::eventFilter(watched, event);
}

void CostPage::daysTyped(QLineEdit* typed, QLineEdit* other) {
    // Every typed character stays: a whole number of days in a week gives the other box the
    // rest of the week; anything else waits for the apply to refuse it by its caption.
    const std::optional<std::int32_t> d = hm::tryStrToInt(hm::TrimBlanks(bytes(typed->text())));
    // Typing 5 gives the other box 2. An emptied box, a 9 or a 2.5 is no whole number from 0 to 7
    // and leaves the other box as it was.
    if (d && *d >= 0 && *d <= 7) other->setText(QString::number(7 - *d));
}

// --- opening --------------------------------------------------------------------------------

void CostPage::arrange(Arrangement arrangement) {
    // Stored first because the box declarations decide by this member whether a box is shown;
    // reading or writing the line before it is set would use the boxes of the arrangement that was
    // open last.
    arrangement_ = arrangement;
    const bool costs = arrangement == Arrangement::Infrastructure;
    const bool town = arrangement == Arrangement::Town;
    // A text demand node is laid out as an industry, with the few differences that follow from
    // `fromFile` further down.
    const bool industry = arrangement == Arrangement::Industry || arrangement == Arrangement::TextDemand;
    setTabShown(costTabs, infrastructureTab, costs);
    setTabShown(costTabs, energyTab, !costs);
    setTabShown(costTabs, heatingTab, town);
    // The current tab is chosen after the tabs have been shown or taken away, so the one picked is
    // among those on view.
    costTabs->setCurrentWidget(costs ? infrastructureTab : energyTab);
    demandHeaderPanel->setVisible(!costs);
    // The interest rate and the sale price belong to the infrastructure costs only: the
    // energy pages neither show nor write them (their header lies over the sale price rows).
    for (QWidget* w : std::initializer_list<QWidget*>{interestLabel, interestUnitLabel, costInterestEdit,
                                                      salePriceEdit, salePriceSetEdit, salePriceSetButton})
        w->setVisible(costs);
    // What follows concerns the energy tab and its header, which infrastructure costs do not show.
    // Those controls may keep the state of an earlier node, so each energy arrangement has to set
    // every one of them both ways, on and off, and not rely on a default.
    if (costs) return;

    industryEnergyPanel->setVisible(industry);
    for (QWidget* w : std::initializer_list<QWidget*>{vehicleHeadingLabel, vehicleUnitLabel, vehicleMonthlyLabel,
                                                      vehicleDailyLabel, vehicleDemandLabel, vehicleDemandEdit,
                                                      vehicleMonthlySetEdit, vehicleMonthlySetButton,
                                                      vehicleDailySetEdit, vehicleDailySetButton})
        w->setVisible(town);
    // The days per week share the week between a town's two distributions; an industry has
    // one, used every day.
    for (QWidget* w :
         std::initializer_list<QWidget*>{daysPerWeekLabel, days1Edit, days2Edit, monthlySet2Edit, summerSet2Edit,
                                         winterSet2Edit, shoulderSet2Edit})
        w->setVisible(town);
    // Only the left edge changes between a town and an industry; each box keeps the row height it
    // was built with. The second column never moves, as an industry hides it.
    const int first = town ? kTownFirstColumn : kFirstColumn;
    for (QLineEdit* e : {days1Edit, monthlySet1Edit, summerSet1Edit, winterSet1Edit, shoulderSet1Edit})
        e->move(first, e->y());

    // The daily demand of a text demand node comes from its file, so its edit and unit are hidden
    // and the caption says where the value comes from. The monthly box stays in view but disabled,
    // and demandFromItsTab leaves both boxes out of that arrangement's declarations, so the
    // controls and the declarations must be changed together.
    const bool fromFile = arrangement == Arrangement::TextDemand;
    baseDemandLabel->setText(fromFile ? "Daily demand read from file" : "Base energy demand");
    baseDemandEdit->setVisible(!fromFile);
    baseDemandUnitLabel->setVisible(!fromFile);
    monthlyVariationLabel->setText(fromFile ? "Month variation disabled" : "Monthly variation");
    monthlySet1Edit->setEnabled(!fromFile);
    monthlySetButton->setEnabled(!fromFile);
    demandHeadingLabel->setText(town ? "City power demands" : fromFile ? "Daily demand read from file" : "Industry power demands");
    for (QWidget* w : std::initializer_list<QWidget*>{costPerDwellingLabel, costDwellingsLabel, costDwellingsEdit})
        w->setVisible(town);
}

void CostPage::setUnitLabels() {
    const QString money = qs(editor_.unitName(kCurrency));
    for (QLabel* l : currencyLabels) l->setText(money);
    // The volume is cut from the cost-per-volume name, so the sale price and the operation cost
    // name the same unit that their factor converts to.
    const QString volume = volumePart(editor_.unitName(kCostPerVolume));
    salePriceUnitLabel->setText(volume);
    operationUnitLabel->setText(volume);
    // Fixed, whatever volume unit the project uses: the "wp" item is declared without a factor, so
    // its number is shown per kL just as it is stored.
    energyPerVolumeUnitLabel->setText("kL");
}

// The check on the cost line comes before anything is changed, so a node file too short for the
// page leaves the display as it was. The unit factors are refreshed before readCostLine, which
// divides by one of them to show the sale price and the operation cost.
void CostPage::openInfrastructure() {
    if (!pageLinesPresent(editor_, kCostLine)) return;
    editor_.RefreshUnitFactors();
    editor_.openPanel(*this);
    arrange(Arrangement::Infrastructure);
    const std::string& kind = editor_.nodeFileLines.at(nf::head::kindWord);
    if (kind == "treat") {
        typeCode = kTreatment;
        helpTag = 3;
    } else if (kind == "dam") {
        typeCode = kStore;
        helpTag = 0;
    } else if (kind == "wetland") {
        typeCode = kWetland;
        helpTag = 5;
    } else if (kind == "aquifer") {
        typeCode = kAquifer;
        helpTag = 6;
    } else {
        helpTag = 0;
    }
    setUnitLabels();
    readCostLine();
}

// Opens the same page for demand nodes: the kind word tells a town from the rest, and the keyword
// then tells a text demand node from an industry.
void CostPage::openEnergyDemand() {
    if (!pageLinesPresent(editor_, kCostLine)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const bool town = lines.at(nf::head::kindWord) == "town";
    // A town also shows its dwellings, which are read with at() from a line of their own. Testing
    // for that line here, before the panel opens, avoids an exception halfway through with the
    // page partly set up.
    if (town && !pageLinesPresent(editor_, kDwellingsLine)) return;
    editor_.RefreshUnitFactors();
    editor_.openPanel(*this);
    if (town) {
        typeCode = kTown;
        helpTag = 2;
        arrange(Arrangement::Town);
        // The town page's dwellings show the file's count, unless the user typed one there.
        if (editor_.townPage && !editor_.controlEdited(editor_.townPage->dwellingCountEdit, false))
            editor_.townPage->dwellingCountEdit->setText(qs(lines.at(kDwellingsLine)));
        costDwellingsEdit->setText(qs(lines.at(kDwellingsLine)));
    } else {
        const bool fromFile = lines.at(nf::head::keyword) == "textdemand";
        typeCode = fromFile ? kTextDemand : kIndustry;
        helpTag = 1;
        arrange(fromFile ? Arrangement::TextDemand : Arrangement::Industry);
    }
    setUnitLabels();
    readCostLine();
}

// Ties each box to a tag of the cost line. Some tags serve two boxes: "wd", "md", "hd" and "wp"
// belong to one box on the infrastructure tab and to another on the energy tab. The shownWhen
// conditions for such a pair exclude each other, so a single box speaks for the tag at a time. The
// conditions are lambdas that look at arrangement_ when asked, which is why declaring once in the
// constructor is enough.
void CostPage::declareCostBoxes() {
    const auto costs = [this] { return arrangement_ == Arrangement::Infrastructure; };
    const auto town = [this] { return arrangement_ == Arrangement::Town; };
    const auto industry = [this] {
        return arrangement_ == Arrangement::Industry || arrangement_ == Arrangement::TextDemand;
    };
    const auto demandFromItsTab = [this] {
        return arrangement_ == Arrangement::Industry || arrangement_ == Arrangement::Town;
    };
    const auto energy = [this] { return arrangement_ != Arrangement::Infrastructure; };
    // Sale price and operation cost: shown per the project's volume unit, stored per kL.
    const auto perVolume = [this] { return 1.0 / DecimalFactor(editor_.unitFactors[kConpervol]); };
    // 0 is within the bound and may be stored: it is the constant option. It is only the view and
    // update buttons that turn it away, in openSet.
    constexpr nf::QuantityBound kSetBound{0.0, double(kDistributionSetCount), ""};
    constexpr nf::QuantityBound kDaysBound{0.0, 7.0, ""};
    struct Item {
        QLineEdit* box;
        const char* tag;
        int decimals;  // -1: a set number
        std::function<bool()> shown;
        bool perVolume = false;
        const char* caption = nullptr;  // where the box's neighbour is no caption (a unit)
    };
    const Item items[] = {
        {salePriceEdit, "sp", 2, costs, true, "Sale price of water"},
        {costInterestEdit, "ii", 1, costs},
        {salePriceSetEdit, "sd", -1, costs},
        {infrastructureCapitalEdit, "cc", 0, costs},
        {infrastructureLifeEdit, "cl", 1, costs},
        {replacement1CostEdit, "rc", 0, costs},
        {replacement1LifeEdit, "rl", 1, costs},
        {replacement2CostEdit, "bc", 0, costs},
        {replacement2LifeEdit, "bl", 1, costs},
        {yearlyMaintenanceEdit, "mn", 2, costs},
        {operationCostEdit, "op", 2, costs, true},
        {ownElectricityEdit, "wd", 1, costs},
        {infrastructureMonthlySetEdit, "md", -1, costs},
        {infrastructureDailySetEdit, "hd", -1, costs},
        {energyPerVolumeEdit, "wp", 2, costs},
        // A text demand node reads its daily demand and its month variation from its file.
        {baseDemandEdit, "wd", 2, demandFromItsTab},
        {monthlySet1Edit, "md", -1, demandFromItsTab},
        {industryEnergyPerVolumeEdit, "wp", 2, industry},
        {shoulderSet1Edit, "hd", -1, energy},
        {winterSet1Edit, "wf", -1, energy},
        {summerSet1Edit, "sf", -1, energy},
        {shoulderSet2Edit, "hg", -1, town},
        {winterSet2Edit, "wg", -1, town},
        {summerSet2Edit, "sg", -1, town},
        {monthlySet2Edit, "mg", -1, town},
        {vehicleDemandEdit, "we", 2, town},
        {vehicleMonthlySetEdit, "vm", -1, town},
        {vehicleDailySetEdit, "ev", -1, town},
        {heatingDemandEdit, "wh", 2, town},
        {heatingMonthlySetEdit, "hm", -1, town},
        {heatingWinterSetEdit, "dh", -1, town},
        {heatingRemainderSetEdit, "dr", -1, town},
        {coolingDemandEdit, "wc", 2, town},
        {coolingMonthlySetEdit, "cm", -1, town},
        {coolingDailySetEdit, "dc", -1, town},
    };
    for (const Item& i : items) {
        BoxDeclaration d = nodeBox(i.box, i.caption ? i.caption : fieldName(i.box), nf::costs::costLine, 0, i.tag);
        d.shownWhen(i.shown);
        if (i.decimals < 0) {
            // A negative `decimals` is a marker, not a precision: such a box holds a set number,
            // shown without decimals and bound to the range of sets.
            d.shownWith(0).wholeNumber().within(kSetBound);
        } else {
            // No cost, price, rate or energy below 0; the largest from the table of bounds.
            nf::QuantityBound b = d.bound(d.where);
            // Only the lower end is replaced, in a local copy, so the upper end still comes from
            // the table for this item.
            b.lowest = 0.0;
            d.shownWith(i.decimals).within(b);
        }
        // The factor turns a stored number into the shown one. With a unit factor of 0.001, a
        // stored 3.2 per kL would show as 3.2 / 0.001 = 3200. It is a function and not a number
        // because the unit factors are refreshed each time the page opens.
        if (i.perVolume) d.inFactor(perVolume);
        editor_.declareBox(std::move(d));
    }
    // The days of the first distribution are the item; the second's box shows the rest of
    // the week (7 - days) and writes nothing of its own.
    editor_.declareBox(nodeBox(days1Edit, fieldName(days1Edit), nf::costs::costLine, 0, "du")
                           .shownWhen(town)
                           
                           .shownWith(0)
                           .wholeNumber()
                           .within(kDaysBound));
    // Reads the same "du" item as the first days box, with factor -1 and offset 7: a stored 5
    // shows as 5 * -1 + 7 = 2. Because it is not written, the item has one writer, and the two
    // boxes cannot store days that do not add up to a week.
    editor_.declareBox(nodeBox(days2Edit, fieldName(days2Edit), nf::costs::costLine, 0, "du")
                           .shownWhen(town)
                           
                           .shownWith(0)
                           .inFactor([] { return -1.0; })
                           .withOffset([] { return 7.0; })
                           .writtenWhen([] { return false; }));
    // A town's dwellings, shown for the daily demand per dwelling; the town's Layout writes them.
    editor_.declareBox(nodeBox(costDwellingsEdit, "dwellings", nf::town::dwellings)
                           .shownWhen(town)
                           .shownWith(0)
                           .wholeNumber()
                           .writtenWhen([] { return false; }));
}

// The declared boxes are filled by the editor. The temperature item is read by hand, since two
// check boxes share its one number and no box is declared for it.
void CostPage::readCostLine() {
    editor_.showDeclaredBoxes(*this);
    // The temperature checks: bit 1 heating, bit 2 cooling.
    const BoxField tv{BoxFile::Node, kCostLine, 0, "tv", &nf::costs::costLine};
    const std::string& line = editor_.nodeFileLines.at(kCostLine);
    const std::optional<std::string> held = FieldTextOf(line, tv);
    const std::optional<double> value = held ? ReadNumberText(*held) : std::nullopt;
    // -1 records that the line has no such item, while an item that cannot be read as a number
    // counts as 0. Clamping before the cast keeps the value within the two bits: 7 becomes 3 and
    // ticks both checks, and 2 ticks cooling alone.
    storedTemperature_ = held ? static_cast<int>(std::clamp(value.value_or(0.0), 0.0, 3.0)) : -1;
    const int bits = std::max(storedTemperature_, 0);
    heatingTemperatureCheck->setChecked((bits & 1) != 0);
    coolingTemperatureCheck->setChecked((bits & 2) != 0);
}

// Returns the line with the "tv" item set from the two checks, or the line untouched when there is
// nothing to change. Only a town has the tab with these checks.
std::string CostPage::withTemperatureItem(const std::string& line) const {
    if (arrangement_ != Arrangement::Town) return line;
    const int tv = (heatingTemperatureCheck->isChecked() ? 1 : 0) + (coolingTemperatureCheck->isChecked() ? 2 : 0);
    // Compared with what was read, so an apply that leaves the checks alone does not alter the
    // item. A line without one does not gain "tv0", and a stored 7, read as 3, stays 7 while both
    // checks are ticked.
    if (tv == std::max(storedTemperature_, 0)) return line;
    const BoxField where{BoxFile::Node, kCostLine, 0, "tv", &nf::costs::costLine};
    return WithBoxField(line, where, std::to_string(tv));
}

// A days box holds a whole number of days in a week (0 to 7), else the apply is refused by
// its caption: the box keeps what was typed for the user to mend.
void CostPage::refuseDaysBeyondWeek(const QLineEdit* days) {
    // The text is kept untrimmed so that the message can quote just what stands in the box; the
    // blanks are dropped only for reading the number.
    const std::string text = editText(days);
    const std::optional<double> d = ReadNumberText(hm::TrimBlanks(text));
    // An empty box or a word gives no number, 6.5 differs from its whole part, and -1 and 8 lie
    // outside the week. Each of these is refused, while "7.0" passes because the test is on the
    // value and not on the spelling.
    if (!d || *d != std::trunc(*d) || *d < 0.0 || *d > 7.0)
        throw ApplyRefused("\"" + fieldName(days) + "\" must be a whole number of days from 0 to 7, not '" + text +
                           "' - nothing was changed");
}

// Capital or replacement costs the user changed that the engine would report without their
// life or interest rate. Every item beyond its bound is judged where the apply is saved.
void CostPage::refuseImpossibleCosts() const {
    // The capital, replacement and interest boxes belong to the infrastructure costs alone, so the
    // energy arrangements have nothing to judge here.
    if (arrangement_ != Arrangement::Infrastructure) return;
    // Each cost is paired with the life on its own row, and the one interest rate serves all three
    // pairs.
    refuseIncompleteCapital(editor_,
                            {{infrastructureCapitalEdit, infrastructureLifeEdit},
                             {replacement1CostEdit, replacement1LifeEdit},
                             {replacement2CostEdit, replacement2LifeEdit}},
                            costInterestEdit);
}

// The steps build on each other: the refusals throw before a draft exists, the boxes are written
// next, the temperature item is added to the line they produced, and the second days box is
// brought in step before the commit. With 5 days typed for the first distribution, the second box
// is given "2".
void CostPage::applyCostLine() {
    editor_.runApply(*this, [this] {
        refuseImpossibleCosts();
        // The days boxes' own refusal, of what the user typed there.
        if (arrangement_ == Arrangement::Town)
            for (const QLineEdit* days : {days1Edit, days2Edit})
                if (editor_.boxRetyped(days)) refuseDaysBeyondWeek(days);
        // The changes are gathered in the draft and not made in the editor's node lines directly,
        // so a refusal thrown before the commit leaves those lines as they were.
        ApplyDraft draft(editor_.nodeFileLines);
        editor_.writeDeclaredBoxes(*this, draft);
        // Taken from the draft and not from the node's lines, because it must already hold what
        // the boxes wrote. Starting from the old line would make setWhole put back the old cost
        // items.
        const std::string line = draft.get(kCostLine);
        if (const std::string withChecks = withTemperatureItem(line); withChecks != line)
            draft.setWhole(kCostLine, withChecks);
        // The second distribution takes the rest of the week of the days written.
        if (arrangement_ == Arrangement::Town && editor_.boxRetyped(days1Edit))
            if (const std::optional<double> d = ReadNumberText(hm::TrimBlanks(editText(days1Edit))))
                draft.setEdit(days2Edit, hm::formatPrintf("%.0f", 7.0 - *d));
        // When the commit does not go through, the page stays open with the user's entries still
        // in the boxes. Hiding it first would take them out of sight.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

// Leaves the page by the same two steps as a successful apply but makes no draft, so what was
// typed does not reach the node's lines.
void CostPage::closeCostPage() {
    hide();
    editor_.goHome();
}

void CostPage::showCostHelp() {
    // Indexed by helpTag from 1 to 4. The other tags, such as 0 for a store, 5 for a wetland and 6
    // for an aquifer, show topic 55. A new tag above 4 needs both a longer table and a wider test.
    static const int topics[] = {55, 58, 59, 57, 68};
    editor_.ShowHelpTopic(helpTag >= 1 && helpTag <= 4 ? topics[helpTag] : 55);
}

// Points the four rows back at the first distribution. A 1 left over from a town would make an
// industry's update buttons open the set of a second box, which is hidden in that arrangement.
void CostPage::nodeOpened() { electricityDistributions.fill(0); }

// --- the distribution set editor ------------------------------------------------------------

void CostPage::openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage) {
    DistributionEditor& ed = *editor_.distributionEditor;
    // Kinds 5 and 6 are each shared by several energy uses, and the variant tells the editor which
    // one is meant: 1 for heating, 2 for cooling and 3 for vehicle charging. The lower kinds have
    // no variants; their callers pass 0 and the editor's value is left alone.
    if (kind >= 5) ed.energyUseVariant = variant;
    const std::optional<int> set = checkSetNumber(editText(setEdit));
    // Without a set number the call ends here, before the editor's number box and its way back are
    // touched.
    if (!set) return;
    ed.setNumberEdit->setText(setEdit->text().trimmed());
    // Tells the editor which page and which caller it is serving, so it has to be set before the
    // editor opens: several pages can share that one editor.
    ed.setReturn(kReturnCost, this);
    // Set 0 is the constant option and cannot be modified, so the user gets the caller's message
    // and the editor is not opened.
    if (*set == 0) {
        hm::showMessage(zeroMessage);
        return;
    }
    ed.kindEdit->setText(QString::number(kind));
    ed.openSet(kind, *set);
}

// The handlers differ only in the box, the kind, the variant and the message. Kind 4 is the sale
// price, 3 a monthly and 2 a sub-daily variation; 6 and 5 are the monthly and sub-daily ones of
// the uses told apart by a variant. A wrong kind would open the set of the same number from
// another group.
void CostPage::openSalePriceSet() { openSet(salePriceSetEdit, 4, 0, kZeroA); }
void CostPage::openInfrastructureMonthlySet() { openSet(infrastructureMonthlySetEdit, 3, 0, kZeroA); }
void CostPage::openInfrastructureDailySet() { openSet(infrastructureDailySetEdit, 2, 0, kZeroB); }
// Takes the second box when the monthly entry is 1, as after a press in a second-distribution box,
// and the first box when it is 0.
void CostPage::openElectricityMonthlySet() {
    openSet(electricityDistributions[kElecMth] ? monthlySet2Edit : monthlySet1Edit, 3, 0, kZeroA);
}
// Summer, winter and shoulder all use the sets of kind 2, so two seasons that hold the same number
// share one set, and a change made from one row applies to the other.
void CostPage::openElectricitySummerSet() {
    openSet(electricityDistributions[kElecSum] ? summerSet2Edit : summerSet1Edit, 2, 0, kZeroB);
}
void CostPage::openElectricityWinterSet() {
    openSet(electricityDistributions[kElecWin] ? winterSet2Edit : winterSet1Edit, 2, 0, kZeroB);
}
void CostPage::openElectricityShoulderSet() {
    openSet(electricityDistributions[kElecHr] ? shoulderSet2Edit : shoulderSet1Edit, 2, 0, kZeroB);
}
void CostPage::openVehicleMonthlySet() { openSet(vehicleMonthlySetEdit, 6, 3, kZeroA); }
void CostPage::openVehicleDailySet() { openSet(vehicleDailySetEdit, 5, 3, kZeroA); }
void CostPage::openHeatingMonthlySet() { openSet(heatingMonthlySetEdit, 6, 1, kZeroA); }
// The June to August box and the remainder box both draw on the heating sets, kind 5 with variant
// 1. Only the number in the box tells them apart.
void CostPage::openHeatingWinterSet() { openSet(heatingWinterSetEdit, 5, 1, kZeroA); }
void CostPage::openHeatingRemainderSet() { openSet(heatingRemainderSetEdit, 5, 1, kZeroA); }
void CostPage::openCoolingMonthlySet() { openSet(coolingMonthlySetEdit, 6, 2, kZeroA); }
void CostPage::openCoolingDailySet() { openSet(coolingDailySetEdit, 5, 2, kZeroA); }

}  // namespace hm::fe
