#include "frontend/gui/editor/cost_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <set>

#include "frontend/gui/editor/cost_line.h"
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
#include "frontend/core/field_merge.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kZeroA = "Option 0 is always constant \n It cannot be modified";
constexpr const char* kZeroB = "Option 0 is always a constant distribution \n It cannot be modified";

enum ElecButton : std::size_t { kElecMth = 0, kElecSum = 1, kElecWin = 2, kElecHr = 3 };

constexpr std::size_t kCostLine = nf::costs::costLine;
constexpr std::size_t kDwellingsLine = nf::town::dwellings;
// The width of a tab page of PCcosts. An industry's one distribution takes the place of a
// town's second; a town's first lies left of it.
constexpr int kTabPageWidth = 271;
constexpr int kFirstColumn = 152;
constexpr int kSecondColumn = 152;
constexpr int kTownFirstColumn = 116;

// The volume part of a cost-per-volume unit name ("$/ML" gives "ML").
QString volumePart(const std::string& unit) {
    const std::size_t slash = unit.rfind('/');
    const std::string v = slash == std::string::npos ? unit : unit.substr(slash + 1);
    return qs(v.empty() ? std::string("kL") : v);
}

std::string withTag(const char* tag, const std::string& value) { return std::string(tag) + value; }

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
    demandHeaderPanel->setObjectName("Phidecost");
    demandHeaderPanel->setGeometry(2, 28, 285, 54);
    demandHeaderPanel->setAutoFillBackground(true);
    demandHeaderPanel->setStyleSheet("#Phidecost { background: white; }");
    demandHeadingLabel = labelOn(demandHeaderPanel, "Lophelp", "City Power Demands", QRect(4, 4, 240, 18));
    demandHeadingLabel->setStyleSheet("font-weight: bold;");
    costPerDwellingLabel = labelOn(demandHeaderPanel, "Lperdwell2", "daily demand is per dwelling ",
                                   QRect(4, 30, 170, 16));
    costDwellingsEdit = editOn(demandHeaderPanel, "Eshowdwell2", "", QRect(176, 26, 46, 22));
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
    costApplyButton = button("BBcostapply", "Apply Changes", QRect(8, 416, 120, 28), [this] { applyCostLine(); });
    connectChecks();
}

QLineEdit* CostPage::numberOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                              NumberKind kind) {
    QLineEdit* e = editOn(parent, name, text, at);
    editor_.keyCheck().watch(e, kind);
    return e;
}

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
    // Whole days: the pair keeps itself to 0-7 as it is typed.
    days1Edit = numberOn(t, "Enumday1", "7", QRect(kFirstColumn, 54, 32, 22), kCountField);
    days2Edit = numberOn(t, "Enumday2", "0", QRect(kSecondColumn, 54, 32, 22), kCountField);
    days1Edit->setStyleSheet("background: mistyrose;");
    days2Edit->setStyleSheet("background: lemonchiffon;");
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
        if (r.e1 == &monthlySet1Edit) monthlyVariationLabel = l;
        *r.e1 = numberOn(t, r.first, "0", QRect(kFirstColumn, top, 32, 22), kCountField);
        *r.e2 = numberOn(t, r.second, "0", QRect(kSecondColumn, top, 32, 22), kCountField);
        (*r.e1)->setStyleSheet("background: mistyrose;");
        (*r.e2)->setStyleSheet("background: lemonchiffon;");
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
    auto rowGroup = [this](QLineEdit* e, std::size_t button, int group) {
        connect(e, &QLineEdit::textChanged, this, [this, e, button, group] {
            electricityDistributions[button] = group;
            bound(e);
        });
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
    for (QLineEdit* e : {salePriceSetEdit, heatingWinterSetEdit, coolingDailySetEdit, heatingMonthlySetEdit,
                         coolingMonthlySetEdit, heatingRemainderSetEdit, vehicleMonthlySetEdit, vehicleDailySetEdit})
        connect(e, &QLineEdit::textChanged, this, [this, e] { bound(e); });
    connect(days1Edit, &QLineEdit::textEdited, this, [this] { daysTyped(days1Edit, days2Edit); });
    connect(days2Edit, &QLineEdit::textEdited, this, [this] { daysTyped(days2Edit, days1Edit); });
}

bool CostPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const bool second = watched == summerSet2Edit || watched == winterSet2Edit || watched == shoulderSet2Edit ||
                            watched == monthlySet2Edit;
        electricityDistributions.fill(second ? 1 : 0);
    }
    return EditorPage::eventFilter(watched, event);
}

void CostPage::bound(QLineEdit* e) {
    const std::optional<std::int32_t> n = hm::tryStrToInt(bytes(e->text()));
    if (!n) return;
    if (*n > 10) {
        e->setText("10");
    } else if (*n < 0) {
        e->setText("0");
    }
}

void CostPage::daysTyped(QLineEdit* typed, QLineEdit* other) {
    const std::optional<std::int32_t> d = hm::tryStrToInt(bytes(typed->text()));
    if (!d) return;
    if (*d > 7) {
        typed->setText("7");
        other->setText("0");
    } else if (*d < 0) {
        typed->setText("0");
        other->setText("7");
    } else {
        other->setText(QString::number(7 - *d));
    }
}

// --- opening --------------------------------------------------------------------------------

void CostPage::arrange(Arrangement arrangement) {
    arrangement_ = arrangement;
    const bool costs = arrangement == Arrangement::Infrastructure;
    const bool town = arrangement == Arrangement::Town;
    const bool industry = arrangement == Arrangement::Industry || arrangement == Arrangement::TextDemand;
    setTabShown(costTabs, infrastructureTab, costs);
    setTabShown(costTabs, energyTab, !costs);
    setTabShown(costTabs, heatingTab, town);
    costTabs->setCurrentWidget(costs ? infrastructureTab : energyTab);
    demandHeaderPanel->setVisible(!costs);
    // The interest rate and the sale price belong to the infrastructure costs only: the
    // energy pages neither show nor write them (their header lies over the sale price rows).
    for (QWidget* w : std::initializer_list<QWidget*>{interestLabel, interestUnitLabel, costInterestEdit,
                                                      salePriceEdit, salePriceSetEdit, salePriceSetButton})
        w->setVisible(costs);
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
    const int first = town ? kTownFirstColumn : kFirstColumn;
    for (QLineEdit* e : {days1Edit, monthlySet1Edit, summerSet1Edit, winterSet1Edit, shoulderSet1Edit})
        e->move(first, e->y());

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
    const QString volume = volumePart(editor_.unitName(kCostPerVolume));
    salePriceUnitLabel->setText(volume);
    operationUnitLabel->setText(volume);
    energyPerVolumeUnitLabel->setText("kL");
}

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
    readCostLine(editor_.nodeFileLines.at(kCostLine));
}

void CostPage::openEnergyDemand() {
    if (!pageLinesPresent(editor_, kCostLine)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const bool town = lines.at(nf::head::kindWord) == "town";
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
    readCostLine(lines.at(kCostLine));
}

std::vector<QLineEdit*> CostPage::costEdits() const {
    return {costInterestEdit, salePriceEdit, salePriceSetEdit, infrastructureCapitalEdit, infrastructureLifeEdit,
            replacement1CostEdit, replacement1LifeEdit, replacement2CostEdit, replacement2LifeEdit,
            yearlyMaintenanceEdit, operationCostEdit, ownElectricityEdit, infrastructureMonthlySetEdit,
            infrastructureDailySetEdit, energyPerVolumeEdit, baseDemandEdit, days1Edit, days2Edit, monthlySet1Edit,
            monthlySet2Edit, summerSet1Edit, summerSet2Edit, winterSet1Edit, winterSet2Edit, shoulderSet1Edit,
            shoulderSet2Edit, vehicleDemandEdit, vehicleMonthlySetEdit, vehicleDailySetEdit,
            industryEnergyPerVolumeEdit, heatingDemandEdit, heatingMonthlySetEdit, heatingWinterSetEdit,
            heatingRemainderSetEdit, coolingDemandEdit, coolingMonthlySetEdit, coolingDailySetEdit};
}

void CostPage::readCostLine(const std::string& line) {
    const bool costs = arrangement_ == Arrangement::Infrastructure;
    const bool industry = arrangement_ == Arrangement::Industry || arrangement_ == Arrangement::TextDemand;
    // The cost opener shows "0" for a value at or below 0.0001, the energy opener below 0.00001.
    const double threshold = costs ? 0.0001 : 0.00001;
    const double perVolume = static_cast<double>(editor_.unitFactors[kConpervol]);
    salePriceShown_ = {};
    operationShown_ = {};
    // Only what the line carries is shown: a field of an item the line lacks stays empty
    // (and an apply writes nothing for it), whatever node was open before.
    for (QLineEdit* e : costEdits()) e->clear();
    heatingTemperatureCheck->setChecked(false);
    coolingTemperatureCheck->setChecked(false);
    heldTemperatureItem_ = false;

    auto number = [threshold](QLineEdit* e, double v, int decimals) {
        setEditText(e, shownCostNumber(v, decimals, threshold));
    };
    auto perVolumeNumber = [&](QLineEdit* e, double v, PerVolumeShown& shown) {
        double display = v / perVolume;
        if (!std::isfinite(display)) display = 0.0;
        const std::string text = v > threshold ? shownCostNumber(display, 2, -1.0) : std::string("0");
        setEditText(e, text);
        shown = {e->text(), v, true};
    };
    auto set = [](QLineEdit* e, std::int32_t n) { e->setText(QString::number(std::clamp(n, 0, 10))); };

    for (const CostLineItem& item : readCostLineItems(line)) {
        const std::string& tag = item.tag;
        if (tag == "uv" || tag == "uc") continue;
        // The item's number read in double, exponent form included (`op3e-1`).
        double v = 0.0;
        std::int32_t n = 0;
        const std::optional<double> read = ReadNumberText(item.value);
        try {
            v = read ? *read : static_cast<double>(TextToFloatChecked(item.value, 0.0f));
            n = TextToIntRounded(item.value, 0);
        } catch (const hm::ConversionError&) {
            if (!read) continue;  // a value with no digit ("-", ".") is passed over like an empty one
            // A whole number in exponent form: its whole part as the other counts take it.
            n = static_cast<std::int32_t>(std::clamp(std::trunc(v + (v < 0 ? -0.1 : 0.1)), -2147483647.0, 2147483647.0));
        }
        if (tag == "sp") perVolumeNumber(salePriceEdit, v, salePriceShown_);
        else if (tag == "ii") number(costInterestEdit, v, 1);
        else if (tag == "sd") set(salePriceSetEdit, n);
        else if (tag == "cc") number(infrastructureCapitalEdit, v, 0);
        else if (tag == "cl") number(infrastructureLifeEdit, v, 1);
        else if (tag == "rc") number(replacement1CostEdit, v, 0);
        else if (tag == "rl") number(replacement1LifeEdit, v, 1);
        else if (tag == "bc") number(replacement2CostEdit, v, 0);
        else if (tag == "bl") number(replacement2LifeEdit, v, 1);
        else if (tag == "mn") number(yearlyMaintenanceEdit, v, 2);
        else if (tag == "op") perVolumeNumber(operationCostEdit, v, operationShown_);
        else if (tag == "wd") number(costs ? ownElectricityEdit : baseDemandEdit, v, costs ? 1 : 2);
        else if (tag == "wp") number(industry ? industryEnergyPerVolumeEdit : energyPerVolumeEdit, v, 2);
        else if (tag == "md") set(costs ? infrastructureMonthlySetEdit : monthlySet1Edit, n);
        else if (tag == "hd") set(costs ? infrastructureDailySetEdit : shoulderSet1Edit, n);
        else if (costs) continue;  // the energy items change nothing on the infrastructure tab
        else if (tag == "wh") number(heatingDemandEdit, v, 2);
        else if (tag == "wc") number(coolingDemandEdit, v, 2);
        else if (tag == "we") number(vehicleDemandEdit, v, 2);
        else if (tag == "wf") set(winterSet1Edit, n);
        else if (tag == "sf") set(summerSet1Edit, n);
        else if (tag == "hg") set(shoulderSet2Edit, n);
        else if (tag == "wg") set(winterSet2Edit, n);
        else if (tag == "sg") set(summerSet2Edit, n);
        else if (tag == "du") {
            const std::int32_t d = std::clamp(n, 0, 7);
            days1Edit->setText(QString::number(d));
            days2Edit->setText(QString::number(7 - d));
        } else if (tag == "mg") set(monthlySet2Edit, n);
        else if (tag == "dh") set(heatingWinterSetEdit, n);
        else if (tag == "dr") set(heatingRemainderSetEdit, n);
        else if (tag == "dc") set(coolingDailySetEdit, n);
        else if (tag == "hm") set(heatingMonthlySetEdit, n);
        else if (tag == "cm") set(coolingMonthlySetEdit, n);
        else if (tag == "vm") set(vehicleMonthlySetEdit, n);
        else if (tag == "ev") set(vehicleDailySetEdit, n);
        else if (tag == "tv") {
            heldTemperatureItem_ = true;
            if (n & 1) heatingTemperatureCheck->setChecked(true);
            if (n & 2) coolingTemperatureCheck->setChecked(true);
        }
    }
}

// --- apply and close ------------------------------------------------------------------------

// Reads the page's fields into cost-line items, writing back into the edits (through the
// draft) what it formatted.
class CostPage::ItemReader {
public:
    ItemReader(ApplyDraft& d, double perVolumeFactor) : draft(d), perVolumeFactor_(perVolumeFactor) {}

    static bool filled(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }
    // A number written whole as typed (at most 15 significant digits, no trailing zeros:
    // "250" stays "wd250"); the edit shows what was written. An empty field writes nothing;
    // a field that is no number, or below 0, refuses the apply.
    void number(const char* tag, QLineEdit* e) {
        if (!filled(e)) return;
        const std::string text = PlainDoubleText(fieldAmount(e));
        draft.setEdit(e, text);
        items.push_back({tag, withTag(tag, text)});
    }
    // A stored per-volume value: the value shown at opening when the text is unchanged,
    // else the typed value in the stored unit, written whole as number() writes it.
    void perVolume(const char* tag, QLineEdit* e, const PerVolumeShown& shown, int decimals) {
        if (!filled(e)) return;
        if (shown.valid && e->text() == shown.text) {
            items.push_back({tag, withTag(tag, hm::formatPrintf("%0.*f", decimals, shown.stored))});
            return;
        }
        const double stored = fieldAmount(e) * perVolumeFactor_;
        if (!std::isfinite(stored) || std::fabs(stored) > static_cast<double>(FLT_MAX))
            throw ApplyRefused("'" + editText(e) + "' is too large - nothing was changed");
        items.push_back({tag, withTag(tag, PlainDoubleText(stored))});
    }
    std::int32_t whole(QLineEdit* e, std::int32_t low, std::int32_t high) {
        const double v = fieldAmount(e);
        const std::int32_t n = static_cast<std::int32_t>(std::clamp(std::floor(v + 0.1), double(low), double(high)));
        draft.setEdit(e, std::to_string(n));
        return n;
    }
    void set(const char* tag, QLineEdit* e) {
        if (filled(e)) items.push_back({tag, withTag(tag, std::to_string(whole(e, 0, 10)))});
    }

    ApplyDraft& draft;
    std::vector<NewItem> items;

private:
    double perVolumeFactor_;
};

std::vector<CostPage::NewItem> CostPage::buildItems(ApplyDraft& draft) {
    // The factor in double as its text gives it (0.001, not the float nearest it).
    ItemReader r(draft, hm::leadingFloat(hm::formatPrintf("%.7g", static_cast<double>(editor_.unitFactors[kConpervol]))));
    if (arrangement_ == Arrangement::Infrastructure) readInfrastructureItems(r);
    else readDemandItems(r);
    return std::move(r.items);
}

void CostPage::readInfrastructureItems(ItemReader& r) {
    r.perVolume("sp", salePriceEdit, salePriceShown_, 3);
    r.number("ii", costInterestEdit);
    r.set("sd", salePriceSetEdit);
    r.number("cc", infrastructureCapitalEdit);
    r.number("cl", infrastructureLifeEdit);
    r.number("rc", replacement1CostEdit);
    r.number("rl", replacement1LifeEdit);
    r.number("bc", replacement2CostEdit);
    r.number("bl", replacement2LifeEdit);
    r.number("mn", yearlyMaintenanceEdit);
    r.perVolume("op", operationCostEdit, operationShown_, 2);
    r.number("wd", ownElectricityEdit);
    r.set("hd", infrastructureDailySetEdit);
    r.set("md", infrastructureMonthlySetEdit);
    r.number("wp", energyPerVolumeEdit);
}

void CostPage::readDemandItems(ItemReader& r) {
    const bool town = arrangement_ == Arrangement::Town;
    const bool fromFile = arrangement_ == Arrangement::TextDemand;
    // A text demand node reads its daily demand from its file: its "wd" is left alone.
    if (!fromFile) r.number("wd", baseDemandEdit);
    if (!town) {
        r.number("wp", industryEnergyPerVolumeEdit);
        if (r.filled(industryEnergyPerVolumeEdit)) r.draft.setEdit(energyPerVolumeEdit, r.items.back().text.substr(2));
    }
    if (town) {
        r.number("wh", heatingDemandEdit);
        r.number("wc", coolingDemandEdit);
        r.number("we", vehicleDemandEdit);
    }
    r.set("hd", shoulderSet1Edit);
    r.set("wf", winterSet1Edit);
    r.set("sf", summerSet1Edit);
    if (town) {
        r.set("hg", shoulderSet2Edit);
        r.set("wg", winterSet2Edit);
        r.set("sg", summerSet2Edit);
        if (r.filled(days1Edit)) {
            const std::int32_t d = r.whole(days1Edit, 0, 7);
            r.draft.setEdit(days2Edit, std::to_string(7 - d));
            r.items.push_back({"du", withTag("du", std::to_string(d))});
        }
    }
    if (!fromFile) r.set("md", monthlySet1Edit);
    if (town) {
        r.set("mg", monthlySet2Edit);
        r.set("dh", heatingWinterSetEdit);
        r.set("dr", heatingRemainderSetEdit);
        r.set("dc", coolingDailySetEdit);
        r.set("hm", heatingMonthlySetEdit);
        r.set("cm", coolingMonthlySetEdit);
        r.set("vm", vehicleMonthlySetEdit);
        r.set("ev", vehicleDailySetEdit);
        const int tv = (heatingTemperatureCheck->isChecked() ? 1 : 0) + (coolingTemperatureCheck->isChecked() ? 2 : 0);
        if (heldTemperatureItem_ || tv != 0) r.items.push_back({"tv", withTag("tv", std::to_string(tv))});
    }
}

// Capital or replacement costs the user changed that the engine would report without their
// life or interest rate. Every item beyond its bound is judged where the apply is saved.
void CostPage::refuseImpossibleCosts() const {
    if (arrangement_ != Arrangement::Infrastructure) return;
    refuseIncompleteCapital(editor_,
                            {{infrastructureCapitalEdit, infrastructureLifeEdit},
                             {replacement1CostEdit, replacement1LifeEdit},
                             {replacement2CostEdit, replacement2LifeEdit}},
                            costInterestEdit);
}

void CostPage::applyCostLine() {
    editor_.runApply(*this, [this] {
        refuseImpossibleCosts();
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string old = draft.get(kCostLine);
        const std::vector<NewItem> items = buildItems(draft);
        // Every tag the shown tabs own, whether written this time or left out.
        static const std::set<std::string> infrastructure{"sp", "ii", "sd", "cc", "cl", "rc", "rl", "bc",
                                                          "bl", "mn", "op", "wd", "hd", "md", "wp"};
        static const std::set<std::string> industry{"wd", "wp", "hd", "wf", "sf", "md", "du"};
        static const std::set<std::string> textDemand{"wp", "hd", "wf", "sf", "du"};
        static const std::set<std::string> town{"wd", "wh", "wc", "we", "hd", "wf", "sf", "hg", "wg", "sg", "du",
                                                "md", "mg", "dh", "dr", "dc", "hm", "cm", "vm", "ev", "tv"};
        const std::set<std::string>& owned = arrangement_ == Arrangement::Infrastructure ? infrastructure
                                             : arrangement_ == Arrangement::Town        ? town
                                             : arrangement_ == Arrangement::TextDemand  ? textDemand
                                                                                        : industry;
        // The line keeps its order: an item of the page takes the place of the item it
        // replaces, an item the page left empty goes, the items the page does not show stay,
        // and new items follow.
        std::vector<std::string> line;
        std::set<std::string> placed;
        const bool held = costLineHoldsCosts(old);
        if (held)
            for (const CostLineItem& item : readCostLineItems(old)) {
                if (!owned.count(item.tag)) {
                    line.push_back(item.text);
                    continue;
                }
                if (placed.count(item.tag)) continue;
                placed.insert(item.tag);
                for (const NewItem& n : items)
                    if (n.tag == item.tag) line.push_back(n.text);
            }
        for (const NewItem& n : items)
            if (!placed.count(n.tag)) line.push_back(n.text);
        // A line without costs stays as it is while the page adds none; the items the page
        // adds to it make the whole line, as the page writes it (its "n" or "0" holds no
        // field to keep).
        if (held) draft.set(kCostLine, joinCostLineItems(line));
        else if (!line.empty()) draft.setWhole(kCostLine, joinCostLineItems(line));
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void CostPage::closeCostPage() {
    hide();
    editor_.goHome();
}

void CostPage::showCostHelp() {
    static const int topics[] = {55, 58, 59, 57, 68};
    editor_.ShowHelpTopic(helpTag >= 1 && helpTag <= 4 ? topics[helpTag] : 55);
}

void CostPage::nodeOpened() { electricityDistributions.fill(0); }

// --- the distribution set editor ------------------------------------------------------------

void CostPage::openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage) {
    DistributionEditor& ed = *editor_.distributionEditor;
    if (kind >= 5) ed.energyUseVariant = variant;
    const std::optional<int> set = checkSetNumber(editText(setEdit));
    if (!set) return;
    ed.setNumberEdit->setText(setEdit->text().trimmed());
    ed.setReturn(kReturnCost, this);
    if (*set == 0) {
        hm::showMessage(zeroMessage);
        return;
    }
    ed.kindEdit->setText(QString::number(kind));
    ed.openSet(kind, *set);
}

void CostPage::openSalePriceSet() { openSet(salePriceSetEdit, 4, 0, kZeroA); }
void CostPage::openInfrastructureMonthlySet() { openSet(infrastructureMonthlySetEdit, 3, 0, kZeroA); }
void CostPage::openInfrastructureDailySet() { openSet(infrastructureDailySetEdit, 2, 0, kZeroB); }
void CostPage::openElectricityMonthlySet() {
    openSet(electricityDistributions[kElecMth] ? monthlySet2Edit : monthlySet1Edit, 3, 0, kZeroA);
}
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
void CostPage::openHeatingWinterSet() { openSet(heatingWinterSetEdit, 5, 1, kZeroA); }
void CostPage::openHeatingRemainderSet() { openSet(heatingRemainderSetEdit, 5, 1, kZeroA); }
void CostPage::openCoolingMonthlySet() { openSet(coolingMonthlySetEdit, 6, 2, kZeroA); }
void CostPage::openCoolingDailySet() { openSet(coolingDailySetEdit, 5, 2, kZeroA); }

}  // namespace hm::fe
