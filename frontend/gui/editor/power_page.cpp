/*
 * Lays out the power generation page: a check box for each energy source, one cost panel, a tab
 * for each source, and panels for sale price, shading, grid timing and supply order. The table
 * kEnergySources drives the boxes and tabs, so its row order and tab numbers tie the parts
 * together. Buttons made early call hooks such as openSalePrice, which are looked up at the click
 * and are set later by buildSubPanels(). The build steps therefore run in a fixed order, with the
 * boxes and choices declared last, when the controls exist.
 */
#include "frontend/gui/editor/power_page.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// The parent given here owns the button, which lets it sit on a tab instead of on the page itself.
QPushButton* buttonOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    return b;
}

// Starts hidden and paints its own background, so once shown it covers the controls it lies over.
QFrame* frameOn(QWidget* parent, const char* name, const QRect& at) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(at);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

// A caption and its edit on one row of a tab.
struct Rows {
    PowerPage& page;
    EditorContext& editor;
    QWidget* parent;
    // The defaults give one full-width row on a tab. Users that set two columns side by side pass
    // their own four numbers in this order: 170, 24, 196, 56 puts the caption at 170 to 194 and
    // the box at 196 to 252.
    int labelX = 4;
    int labelW = 150;
    int editX = 158;
    int editW = 80;

    // The label is named after the box with an "L" in front, so "Epowcap" gets "LEpowcap". It sits
    // 2 lower than the box to line up the text. A numeric box is watched with the default kind,
    // kNumberField, which takes a sign, a point and an exponent.
    QLineEdit* add(const char* name, const char* caption, int y, const char* text = "0", bool numeric = true) {
        const std::string labelName = std::string("L") + name;
        labelOn(parent, labelName.c_str(), caption, QRect(labelX, y + 2, labelW, 16));
        QLineEdit* e = editOn(parent, name, text, QRect(editX, y, editW, 19));
        if (numeric) editor.keyCheck().watch(e);
        return e;
    }
};

}  // namespace

PowerPage::PowerPage(EditorContext& editor) : EditorPage(editor, "Ppower", 285, 585) {
    // The page's design is for a small face: every control takes the page's font.
    QFont small = font();
    // Set in pixels, like the fixed rectangles below, so the captions keep to the room given to
    // them.
    small.setPixelSize(11);
    setFont(small);
    // buildTabs() fills the tabs array that the tab builders index, and buildSubPanels() sets the
    // hooks the buttons call. The declarations follow once the boxes have been made, since a box
    // declared earlier would still be a null pointer.
    buildTop();
    buildCostPanel();
    buildTabs();
    buildSubPanels();
    declareBoxes();
    declareChoices();
}

void PowerPage::buildTop() {
    label("Lpowertitle", "Power Generation", QRect(13, 8, 137, 19))->setStyleSheet("font-weight: bold;");
    powerHelpButton = button("BBpowerhelp", "?", QRect(232, 6, 20, 20),
                             [this] { editor_.ShowHelpTopic(powerHelpTopic); });
    powerCloseButton = button("Bppowerclose", "X", QRect(257, 5, 22, 22), [this] { closePage(); });
    label("Lenopt", "Choose option to modify", QRect(16, 36, 140, 16));
    // Boxes in the designed rows: solar, wind, hydro, battery; hydrogen, diesel, gas,
    // potential energy; the network.
    struct Place { int code; int left; int top; };
    // This order is only the place on screen. It differs from the table's order, where battery
    // comes second.
    const Place places[] = {{kSourceSolar, 16, 56},    {kSourceWind, 88, 56},    {kSourceHydro, 157, 56},
                            {kSourceBattery, 216, 56}, {kSourceHydrogen, 16, 72}, {kSourceDiesel, 88, 72},
                            {kSourceNatGas, 157, 72},  {kSourcePotential, 216, 72}, {kSourceNetwork, 16, 88}};
    for (const Place& p : places) {
        // The result is used without a null test, so each code listed above must be in
        // kEnergySources. It must also point into that table, because the next line turns the
        // address into a row number.
        const EnergySource* s = energySourceByCode(p.code);
        const auto row = static_cast<std::size_t>(s - kEnergySources.data());
        // The last column starts at 216 and is 66 wide, so it ends at 282 on a page 285 wide.
        QCheckBox* c = checkBox(s->box, s->boxCaption, QRect(p.left, p.top, p.left == 216 ? 66 : 68, 17));
        sourceChecks[row] = c;
        // clicked comes from the user and not from setChecked(), so code can set a box without
        // running the handler. The pointer s is captured by value and refers to the table entry,
        // so it stays good after the loop.
        connectGuarded(c, &QCheckBox::clicked, this, [this, s] { sourceBoxClicked(*s); });
    }
    // Second names for the same boxes, by table row. They rest on the order of kEnergySources:
    // solar, battery, wind, hydro, hydrogen, diesel, natural gas, potential energy, network. A row
    // moved or inserted in the table must be followed here.
    solarCheck = sourceChecks[0];
    batteryCheck = sourceChecks[1];
    windCheck = sourceChecks[2];
    hydroCheck = sourceChecks[3];
    hydrogenCheck = sourceChecks[4];
    dieselCheck = sourceChecks[5];
    naturalGasCheck = sourceChecks[6];
    potentialEnergyCheck = sourceChecks[7];
    networkCheck = sourceChecks[8];
    // The hook is tested at the click, not here, because buildSubPanels() sets it later. Once it
    // is set, the plain show-or-hide branch no longer runs. The supply order, shading and cheap
    // energy buttons work the same way.
    salePriceButton = button("BBaddsupplyprice", "update supply price", QRect(16, 110, 130, 22), [this] {
        if (openSalePrice) openSalePrice();
        else salePricePanel->setVisible(!salePricePanel->isVisible());
    });
    supplyOrderButton = button("BBeorder", "supply order", QRect(192, 110, 80, 22), [this] {
        if (openSupplyOrder) openSupplyOrder();
        else supplyOrderPanel->setVisible(!supplyOrderPanel->isVisible());
    });
    saveSourceButton = pageApply(button("BBpupdate", "Save page showing", QRect(140, 554, 130, 24),
                              [this] { saveSourceShown(); }));
    // Starts disabled, as no source is showing when the page is built.
    saveSourceButton->setEnabled(false);
}

// One panel of cost boxes in two columns: captions and amounts on the left up to 164, lifetimes on
// the right from 170. The rows at 42 and 62 put each lifetime beside its cost, capital first and
// then replacement.
void PowerPage::buildCostPanel() {
    costPanel = frameOn(this, "Ppowcosts", QRect(16, 141, 258, 140));
    costHeadingLabel = labelOn(costPanel, "Lpowheader", "", QRect(4, 4, 130, 16));
    costHeadingLabel->setStyleSheet("font-weight: bold;");
    includedCheck = checkOn(costPanel, "CBoperational", "included in system", QRect(124, 3, 130, 17));
    Rows left{*this, editor_, costPanel, 4, 100, 104, 60};
    interestRateEdit = left.add("Epowinterest", "interest rate", 22, "5");
    capitalCostEdit = left.add("Epowcap", "capital cost $", 42);
    replaceCostEdit = left.add("Epowrep", "replace cost $", 62);
    maintenanceEdit = left.add("Epowmaint", "$ annual maintain", 82);
    embodiedEnergyEdit = left.add("Epowemb", "embodied energy", 102);
    Rows right{*this, editor_, costPanel, 170, 24, 196, 56};
    capitalLifeEdit = right.add("Epowcaplife", "life", 42, "10");
    replaceLifeEdit = right.add("Epowreplife", "life", 62, "5");
    // This label and the per-dwelling one below both start at 4, 124, so showing both at once
    // would print one text over the other.
    totalCostLabel = labelOn(costPanel, "Lpowercost", "Total cost of option selected", QRect(4, 124, 200, 14));
    perDwellingLabel = labelOn(costPanel, "Lperdwell", "All inputs are PER DWELLING ", QRect(4, 124, 150, 14));
    dwellingsEdit = editOn(costPanel, "Eshowdwell", "", QRect(156, 121, 44, 18));
    // Shows the number of dwellings and takes no typing; the tip tells the user where to change
    // it.
    dwellingsEdit->setEnabled(false);
    dwellingsEdit->setToolTip("choose layout option to update number of dwellings");
    dwellingsLabel = labelOn(costPanel, "Lshowdwell", "dwellings", QRect(204, 116, 50, 16));
    costPanel->hide();
}

void PowerPage::buildTabs() {
    sourceTabs = new QTabWidget(this);
    sourceTabs->setObjectName("PCpower");
    sourceTabs->setGeometry(16, 283, 257, 265);
    sourceTabs->setStyleSheet("QTabBar::tab { padding: 2px 5px; min-width: 14px; }");
    for (const EnergySource& s : kEnergySources) {
        QWidget* t = tabOn(sourceTabs, s.tab, s.tabCaption);
        // Stored by the entry's tabIndex, the number by which the tab builders below find their
        // page. The tab widget itself numbers pages in the order they are added, which is the
        // table's order, and that number is what tabClicked() receives.
        tabs[static_cast<std::size_t>(s.tabIndex)] = t;
        const int topic = s.helpTopic;
        connectGuarded(buttonOn(t, s.helpButton, "?", QRect(226, 2, 20, 20)), &QPushButton::clicked, this,
                       [this, topic] { editor_.ShowHelpTopic(topic); });
    }
    // A click on a tab (the tab already shown included) shows its source; a change of tab
    // from the keyboard does too. A change made by a box's handler runs nothing.
    connectGuarded(sourceTabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt reports -1 for a click on the bar that hits no tab.
        if (index < 0) return;
        // setCurrentIndex() emits currentChanged before it returns. The flag keeps the handler
        // below from calling tabClicked() as well, so one click runs it once. The same flag must
        // be up around any other change of tab made by code that should stay silent.
        tabChangeByCode_ = true;
        sourceTabs->setCurrentIndex(index);
        tabChangeByCode_ = false;
        tabClicked(index);
    });
    connectGuarded(sourceTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!tabChangeByCode_ && index >= 0) tabClicked(index);
    });

    // These need the pages created in the loop above and must come after it.
    buildSolarTab();
    buildBatteryTab();
    buildWindTab();
    buildHydroTab();
    buildFuelTabs();
    buildNetworkTab();

    sourceTabs->hide();
}

// The radios at the top choose one of four panel sets, and showPanelSet() gets the set's number
// from 1 to 4. There is one group of boxes for all the sets, not one for each.
void PowerPage::buildSolarTab() {
    QWidget* so = tabs[0];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "RBpanel" + std::to_string(i + 1);
        panelSetRadios[i] =
            radioOn(so, name.c_str(), QString("PV %1").arg(i + 1), QRect(4 + 54 * static_cast<int>(i), 2, 52, 17));
        const int set = static_cast<int>(i) + 1;
        connectGuarded(panelSetRadios[i], &QRadioButton::clicked, this, [this, set] { showPanelSet(set); });
        editor_.selectsContent(*panelSetRadios[i]);
    }
    panelSetRadios[0]->setChecked(true);
    Rows so1{*this, editor_, so, 4, 150, 158, 60};
    solarRadiationEdit = so1.add("Esunpower", "solar radiation kW/m2", 20);
    panelAreaEdit = so1.add("Epanarea", "panel area m2", 40);
    inverterEdit = so1.add("Einverter", "Inverter kW", 60);
    labelOn(so, "Lsharewith", "Share inverter with", QRect(4, 82, 110, 14));
    // Radio buttons exclude each other among siblings of one parent. The share buttons get a
    // parent of their own, because placed directly on the tab they would join the PV buttons and
    // choosing one would clear the panel set.
    auto* shareBox = new QWidget(so);
    shareBox->setObjectName("Psharebuttons");
    shareBox->setGeometry(4, 97, 240, 18);
    const char* shareNames[] = {"RBshare0", "RBshare1", "RBshare2", "RBshare3"};
    const char* shareCaptions[] = {"own", "PV2", "PV3", "PV4"};
    for (std::size_t i = 0; i < 4; ++i) {
        shareRadios[i] = radioOn(shareBox, shareNames[i], shareCaptions[i], QRect(static_cast<int>(i) * 58, 0, 56, 17));
        // "own" gets no handler here; the other three pass themselves to shareInverter(), which
        // can tell by the button which one was clicked.
        if (i > 0) {
            QRadioButton* r = shareRadios[i];
            connectGuarded(r, &QRadioButton::clicked, this, [this, r] { shareInverter(r); });
        }
    }
    shareRadios[0]->setChecked(true);
    shareTags = {1, 2, 3};
    panelEfficiencyEdit = so1.add("Epaneleff", "panel-inverter efficiency %", 118);
    panelFacingEdit = so1.add("Epanface", "panel facing deg", 138);
    panelTiltEdit = so1.add("Epantilt", "panel tilt deg", 158);
    // Tracking and position are laid out in pairs on one row: here the left box ends at 124 and
    // the right caption starts at 128. Each pair needs its own Rows, since the column places
    // differ.
    Rows so2{*this, editor_, so, 4, 80, 84, 40};
    horizontalTrackingEdit = so2.add("Ehtrack", "horiz tracking", 178);
    Rows so3{*this, editor_, so, 128, 76, 206, 40};
    verticalTrackingEdit = so3.add("Evtrack", "vert tracking", 178);
    Rows so4{*this, editor_, so, 4, 46, 50, 72};
    latitudeEdit = so4.add("Elatitude", "latitude", 198);
    latitudeEdit->setToolTip("decimal degrees negative in southern hemisphere");
    Rows so5{*this, editor_, so, 128, 52, 182, 64};
    longitudeEdit = so5.add("Elongitude", "longitude", 198);
    longitudeEdit->setToolTip("decimal degrees");
    shadingButton = buttonOn(so, "BBshadeinput", "shading input", QRect(150, 218, 96, 20));
    connectGuarded(shadingButton, &QPushButton::clicked, this, [this] {
        if (openShade) openShade();
        else shadePanel->setVisible(!shadePanel->isVisible());
    });
}

// Rows are 22 apart with the captions in one wide column; the cheap energy button below opens the
// grid timing panel through its hook.
void PowerPage::buildBatteryTab() {
    Rows bt{*this, editor_, tabs[1], 4, 150, 158, 60};
    batterySizeEdit = bt.add("Ebatsize", "battery size kW hrs", 4);
    rechargeEfficiencyEdit = bt.add("Ebatreceff", "recharge efficiency %", 26);
    batteryLossEdit = bt.add("Ebatloss", "battery loss index", 48);
    rechargeRateEdit = bt.add("Ebatrecharge", "recharge rate kW/hr", 70);
    dischargeRateEdit = bt.add("Ebatdischarge", "discharge rate kW/hr", 92);
    dischargeEfficiencyEdit = bt.add("Ebatdiseff", "discharge efficiency %", 114);
    lowerLimitEdit = bt.add("Ebatlowlim", "lower discharge limit % of battery", 136);
    batteryPriorityEdit = bt.add("Ebatprior", "battery priority  kW hrs", 158);
    cheapEnergyButton = buttonOn(tabs[1], "BBcheapnrg", "utilise cheap energy", QRect(4, 210, 130, 24));
    connectGuarded(cheapEnergyButton, &QPushButton::clicked, this, [this] {
        if (openGridTiming) openGridTiming();
        else gridTimingPanel->setVisible(!gridTimingPanel->isVisible());
    });
}

void PowerPage::buildWindTab() {
    QWidget* wd = tabs[2];
    Rows w{*this, editor_, wd, 4, 150, 158, 60};
    turbineCountEdit = w.add("Ewndturbine", "number of turbines", 4);
    windPowerEdit = w.add("Ewndpower", "power %", 26);
    sweptAreaEdit = w.add("Ewndarea", "Swept Area m2", 48);
    windEfficiencyEdit = w.add("Ewndeff", "Constant efficiency %", 70);
    cutoutSpeedEdit = w.add("Ewndcutout", "cutout wind speed m / sec", 92);
    optimumTipSpeedEdit = w.add("Ewndotsr", "Optimum tip speed ratio", 114);
    maximumTipSpeedEdit = w.add("Ewndmtsr", "Maximum tip speed ratio", 136);
    powerCurveCheck = checkOn(wd, "CBwndpowcve", "use supplied power curve", QRect(4, 160, 200, 17));
    labelOn(wd, "LEwndpowername", "file name of turbine power curve", QRect(4, 182, 220, 16));
    // Holds a file name, so it is made with editOn() and gets no typing check, unlike the numeric
    // rows above.
    powerCurveFileEdit = editOn(wd, "Ewndpowername", "none", QRect(4, 200, 240, 20));
}

// Mixes rows that have their own caption with rows where one long label captions several boxes set
// at 4, 90 and 176. The recharge pump row has two boxes and leaves the middle place empty.
void PowerPage::buildHydroTab() {
    QWidget* hy = tabs[3];
    Rows h{*this, editor_, hy, 4, 90, 96, 44};
    hydroSourceNodeEdit = h.add("Ehehead", "source node", 4);
    Rows h2{*this, editor_, hy, 146, 56, 202, 44};
    tailwaterNodeEdit = h2.add("Ehetail", "tailwater", 4);
    labelOn(hy, "Lhegen", "generator.....minimum rate.....head loss", QRect(4, 28, 240, 16));
    generatorSizeEdit = editOn(hy, "Ehesize", "0", QRect(4, 44, 60, 20));
    minimumRateEdit = editOn(hy, "Eheminpow", "0", QRect(90, 44, 60, 20));
    generatorEfficiencyEdit = editOn(hy, "Ehegeneff", "0", QRect(176, 44, 60, 20));
    labelOn(hy, "Lherech", "recharge pump size.........head loss", QRect(4, 68, 240, 16));
    pumpSizeEdit = editOn(hy, "Ehepumpsize", "0", QRect(4, 84, 60, 20));
    pumpEfficiencyEdit = editOn(hy, "Eherecheff", "0", QRect(176, 84, 60, 20));
    Rows h3{*this, editor_, hy, 4, 140, 158, 60};
    storageHeadEdit = h3.add("Ehepothead", "head between storages metres", 108);
    specificGravityEdit = h3.add("Ehesg", "SG of liquid", 130);
    labelOn(hy, "Lhepipe", "pipe length.......pipe diam.....HW const", QRect(4, 152, 240, 16));
    pipeLengthEdit = editOn(hy, "Ehepipelen", "0", QRect(4, 168, 60, 20));
    pipeDiameterEdit = editOn(hy, "Ehepipediam", "0", QRect(90, 168, 60, 20));
    hazenWilliamsEdit = editOn(hy, "Ehehwconst", "0", QRect(176, 168, 60, 20));
    hydroFileCheck = checkOn(hy, "CBheusedata", "use file", QRect(4, 196, 70, 17));
    hydroFileEdit = editOn(hy, "Eheeffname", "none", QRect(78, 194, 166, 20));
    // The boxes under one caption row each take their part of the row's caption.
    const std::pair<QLineEdit*, const char*> captioned[] = {
        {generatorSizeEdit, "generator"},         {minimumRateEdit, "minimum rate"},
        {generatorEfficiencyEdit, "generator head loss"}, {pumpSizeEdit, "recharge pump size"},
        {pumpEfficiencyEdit, "recharge head loss"}, {pipeLengthEdit, "pipe length"},
        {pipeDiameterEdit, "pipe diam"},         {hazenWilliamsEdit, "HW const"}};
    // One label over three boxes cannot name any of them, so each box carries its own caption as a
    // property. Made without Rows::add(), they also need the typing check set here. A numeric box
    // added to such a row belongs in this list; the file name box is left out because it holds
    // text.
    for (const auto& [e, caption] : captioned) {
        e->setProperty("fieldName", caption);
        editor_.keyCheck().watch(e);
    }
}

// Hydrogen, diesel and natural gas take tabs 4, 5 and 6 with the same row layout. Tab 7, potential
// energy, gets a line of text and no boxes.
void PowerPage::buildFuelTabs() {
    Rows h2t{*this, editor_, tabs[4], 4, 150, 158, 60};
    electrolyserSizeEdit = h2t.add("Ehysize", "electrozizer size kW", 4);
    hydrogenStorageEdit = h2t.add("Ehystore", "storage kg", 26);
    electrolyserEfficiencyEdit = h2t.add("Ehyeff", "electroliser efficiency %", 48);
    fuelCellSizeEdit = h2t.add("Ehycell", "fuel cell size kg/hr", 70);
    fuelCellEfficiencyEdit = h2t.add("Ehycelleff", "fuel cell efficiency %", 92);
    fuelEnergyEdit = h2t.add("Ehyfuel", "fuel energy kWh/kg", 114);
    Rows ds{*this, editor_, tabs[5], 4, 150, 158, 60};
    dieselGeneratorEdit = ds.add("Edsgensize", "generator size kW", 4);
    dieselEfficiencyEdit = ds.add("Edsgeneff", "generator efficiency %", 26);
    dieselEnergyEdit = ds.add("Edsenergy", "Energy of diesel kWhr / litre", 48);
    dieselCo2Edit = ds.add("Edsco2", "kg CO2 / litre", 70);
    dieselCostEdit = ds.add("Edscost", "Cost of diesel $ / litre", 92);
    Rows ng{*this, editor_, tabs[6], 4, 150, 158, 60};
    gasGeneratorEdit = ng.add("Enggensize", "generator size kW", 4);
    gasEfficiencyEdit = ng.add("Enggeneff", "generator efficiency %", 26);
    gasEnergyEdit = ng.add("Engenergy", "Energy of Nat Gas kW / kg", 48);
    gasCo2Edit = ng.add("Engco2", "kg CO2 / kg ", 70);
    gasCostEdit = ng.add("Engcost", "Cost of Natural gas $ / kg", 92);
    labelOn(tabs[7], "Lpotenergy", "Potential energy has no settings", QRect(4, 8, 220, 16));
}

// The prices start from usable amounts instead of "0", and the hour boxes below them are built by
// hand because two share a row.
void PowerPage::buildNetworkTab() {
    QWidget* nt = tabs[8];
    Rows n{*this, editor_, nt, 4, 150, 158, 60};
    gridPeakPriceEdit = n.add("Enetpeak", "peak or single price $ / kWhr", 4, "0.38");
    gridShoulderPriceEdit = n.add("Enetshould", "shoulder price", 26, "0.00");
    gridOffPeakPriceEdit = n.add("Enetoffpeak", "offpeak price", 48, "0.00");
    gridTransmissionEdit = n.add("Enettran", "transmission cost $ / day", 70, "0.00");
    exportTariffEdit = n.add("Enetxport", "export tarriff $ / kWhr", 92, "0.00");
    gridCo2Edit = n.add("Enetco2", "CO2 per kWhr kg / kWhr", 114, "0.30");
    labelOn(nt, "Lnethours", "from - to hour", QRect(120, 138, 100, 16));
    labelOn(nt, "Lnetoffpeak", "off-peak", QRect(4, 158, 100, 16));
    // The starting hours run 22 to 6, past midnight, so the "from" hour may be greater than the
    // "to" hour. The shoulder hours start at 6, where off-peak ends.
    offPeakFromEdit = editOn(nt, "Eopfrom", "22", QRect(120, 156, 36, 20));
    offPeakToEdit = editOn(nt, "Eopto", "6", QRect(160, 156, 36, 20));
    labelOn(nt, "Lnetshoulder", "shoulder", QRect(4, 182, 100, 16));
    shoulderFromEdit = editOn(nt, "Espfrom", "6", QRect(120, 180, 36, 20));
    shoulderToEdit = editOn(nt, "Espto", "17", QRect(160, 180, 36, 20));
    // The row's label names the period and not the two boxes, so the pair is named here with the
    // period's word.
    nameHourBoxes(offPeakFromEdit, offPeakToEdit, "off-peak");
    nameHourBoxes(shoulderFromEdit, shoulderToEdit, "shoulder");
    // kCountField takes digits alone, so a sign, a point or an exponent typed into an hour is
    // refused with "Integer requested!!".
    for (QLineEdit* e : {offPeakFromEdit, offPeakToEdit, shoulderFromEdit, shoulderToEdit})
        editor_.keyCheck().watch(e, kCountField);
}

// The page owns the panels through subPanels and keeps second names for them and their controls,
// so code on the page can use them like its own. The names are taken once, here: if subPanels were
// ever replaced, each of them would have to be taken again, or it would go on pointing at the old
// controls.
void PowerPage::buildSubPanels() {
    subPanels = std::make_unique<PowerSubPanels>(editor_, this);
    SalePricePanel* sale = subPanels->salePricePanel;
    ShadePanel* shade = subPanels->shadePanel;
    GridTimingPanel* grid = subPanels->gridTimingPanel;
    // From here the buttons' handlers have real panels behind them; until then the members are not
    // set by this page's build steps.
    supplyOrderPanel = subPanels->supplyOrderPanel;
    salePricePanel = sale;
    salePriceLabel = sale->salePriceLabel;
    salePriceHelpButton = sale->salePriceHelpButton;
    salePeakEdit = sale->salePeakEdit;
    saleShoulderEdit = sale->saleShoulderEdit;
    saleOffPeakEdit = sale->saleOffPeakEdit;
    saleShoulder2Edit = sale->saleShoulder2Edit;
    saleTransmissionEdit = sale->saleTransmissionEdit;
    solarRebateEdit = sale->solarRebateEdit;
    saleOffPeakFromEdit = sale->saleOffPeakFromEdit;
    saleOffPeakToEdit = sale->saleOffPeakToEdit;
    saleShoulderFromEdit = sale->saleShoulderFromEdit;
    saleShoulderToEdit = sale->saleShoulderToEdit;
    saleShoulder2FromEdit = sale->saleShoulder2FromEdit;
    saleShoulder2ToEdit = sale->saleShoulder2ToEdit;
    shadePanel = shade;
    panelShadeEdits = shade->panelShadeEdits;
    shadeEntryRadios = shade->shadeEntryRadios;
    shadeStartEdit = shade->shadeStartEdit;
    shadeArcEdit = shade->shadeArcEdit;
    sunAngleEdit = shade->sunAngleEdit;
    shadeReductionEdit = shade->shadeReductionEdit;
    gridTimingPanel = grid;
    storeFractionEdit = grid->storeFractionEdit;
    maxRechargeEdit = grid->maxRechargeEdit;
    rechargeHoursEdit = grid->rechargeHoursEdit;
    rechargeMonthsEdit = grid->rechargeMonthsEdit;
    avoidanceHoursEdit = grid->avoidanceHoursEdit;
    avoidanceMonthsEdit = grid->avoidanceMonthsEdit;
    timingCover = grid->timingCover;
    saveWarningLabel = grid->saveWarningLabel;
    // The grid network's hours keep to the day as the sale price panel's do.

    openSupplyOrder = [this] { subPanels->showSupplyOrder(); };
    // The hooks capture the page, so they read its state at the time of the click. Here the
    // current mode is handed to the panel before the toggle, so a panel that opens already has it;
    // a click that closes the panel sets it too.
    openSalePrice = [this] {
        subPanels->salePricePanel->setPageMode(mode);
        subPanels->toggleSalePrice();
    };
    openShade = [this] { subPanels->toggleShade(); };
    openGridTiming = [this] { subPanels->toggleGridTiming(); };
    // Puts the entry chosen on the page into the shade panel's boxes first, then redraws the dial.
    // Code that changes the shade values or shadeEntry can call this one hook to bring the panel
    // up to date.
    shadeChanged = [this] {
        subPanels->shadePanel->editEntry(shadeEntry);
        subPanels->shadePanel->repaintDial();
    };
}

// Finds the row from the address, so s must be the entry inside kEnergySources and not a copy of
// it; a copy would give a meaningless index. The third entry, for example, gives row 2, the wind
// box.
QCheckBox* PowerPage::box(const EnergySource& s) const {
    return sourceChecks[static_cast<std::size_t>(&s - kEnergySources.data())];
}

std::array<QLineEdit*, 7> PowerPage::costEdits() const {
    // Cost and lifetime stand next to each other: capital at 1 and 2, replacement at 3 and 4. The
    // array carries no names, so code that walks it knows a box by its position and this order
    // must be kept.
    return {interestRateEdit, capitalCostEdit, capitalLifeEdit, replaceCostEdit, replaceLifeEdit, maintenanceEdit,
            embodiedEnergyEdit};
}

void PowerPage::placeSubPanel(QFrame* panel, int designTop, int designHeight) {
    // Design units: the window's fitter scales them by the screen's density.
    panel->setGeometry(25, designTop, panel->width(), designHeight);
    panel->raise();
}

}  // namespace hm::fe
