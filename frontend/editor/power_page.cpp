/*
 * Builds the power generation page: a check box per energy source, one cost panel, a tab of
 * settings per source, and panels that open over them. The rows of kEnergySources tie these
 * together: a row's position indexes sourceBoxes, and its tabIndex indexes tabs. Handlers
 * connected early name panels that are made later, which works because no click arrives before the
 * constructor has finished. Several buttons call an opener if one has been set and otherwise just
 * toggle their panel.
 */
#include "frontend/editor/power_page.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

#include "frontend/editor/node_editor.h"
#include "frontend/editor/numeric_key_check.h"
#include "frontend/editor/page_controls.h"
#include "frontend/main/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// The page's own button() parents to the page; this one places a button on a tab or panel and
// leaves connecting it to the caller.
QPushButton* buttonOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    return b;
}

QFrame* frameOn(QWidget* parent, const char* name, const QRect& at) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(at);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    // Hidden until shown explicitly, together with whatever is put on it. Once up, its filled
    // background covers the controls beneath.
    f->hide();
    return f;
}

// A caption and its edit on one row of a tab.
struct Rows {
    PowerPage& page;
    NodeEditor& editor;
    QWidget* parent;
    // Columns are measured inside the parent: captions start at labelX, edits at editX. Given 4,
    // 80, 84, 40, the caption covers 4 to 84 and the edit 84 to 124, so two such groups can share
    // a row.
    int labelX = 4;
    int labelW = 150;
    int editX = 158;
    int editW = 80;

    QLineEdit* add(const char* name, const char* caption, int y, const char* text = "0", bool numeric = true) {
        // The caption's object name is the edit's with an L in front: "Epowcap" gets "LEpowcap".
        const std::string labelName = std::string("L") + name;
        labelOn(parent, labelName.c_str(), caption, QRect(labelX, y + 2, labelW, 16));
        QLineEdit* e = editOn(parent, name, text, QRect(editX, y, editW, 19));
        // Pass numeric as false for an edit that takes other text, such as a file name, or its
        // letters would set off the warning.
        if (numeric) editor.keyCheck().watch(e);
        return e;
    }
};

}  // namespace

PowerPage::PowerPage(NodeEditor& editor) : EditorPage(editor, "Ppower", 285, 585) {
    // The page's design is for a small face: every control takes the page's font.
    QFont small = font();
    // Sized in pixels rather than points, because the controls are placed at fixed pixel positions
    // and larger text would be cut off.
    small.setPixelSize(11);
    setFont(small);
    buildTop();
    buildCostPanel();
    buildTabs();
    // Built last, so these panels lie above the cost panel and the tabs, whose area they overlap.
    buildSubPanels();
}

void PowerPage::buildTop() {
    label("Lpowertitle", "Power Generation", QRect(13, 8, 137, 19))->setStyleSheet("font-weight: bold;");
    BBpowerhelp = button("BBpowerhelp", "?", QRect(232, 6, 20, 20), [this] { editor_.ShowHelpTopic(powerHelpTopic); });
    Bppowerclose = button("Bppowerclose", "X", QRect(257, 5, 22, 22), [this] { BppowercloseClick(); });
    label("Lenopt", "Choose option to modify", QRect(16, 36, 140, 16));
    // Boxes in the designed rows: solar, wind, hydro, battery; hydrogen, diesel, gas,
    // potential energy; the network.
    struct Place { int code; int left; int top; };
    const Place places[] = {{kSourceSolar, 16, 56},    {kSourceWind, 88, 56},    {kSourceHydro, 157, 56},
                            {kSourceBattery, 216, 56}, {kSourceHydrogen, 16, 72}, {kSourceDiesel, 88, 72},
                            {kSourceNatGas, 157, 72},  {kSourcePotential, 216, 72}, {kSourceNetwork, 16, 88}};
    for (const Place& p : places) {
        const EnergySource* s = energySourceByCode(p.code);
        // The row number is the pointer's distance from the start of the table, so every code
        // listed above needs a row in kEnergySources. The result is used without a check.
        const auto row = static_cast<std::size_t>(s - kEnergySources.data());
        // The last column is narrower so that it ends at 216 + 66 = 282, inside the page's width
        // of 285.
        QCheckBox* c = checkBox(s->box, s->boxCaption, QRect(p.left, p.top, p.left == 216 ? 66 : 68, 17));
        sourceBoxes[row] = c;
        // The signal is clicked rather than toggled, so code can tick a box with setChecked
        // without running the handler. Capturing s by value is enough, as it points into the table
        // and not at a local.
        connectGuarded(c, &QCheckBox::clicked, this, [this, s] { sourceBoxClicked(*s); });
    }
    // These names follow the row order of the table, not the order on screen: wind is placed
    // second but is row 2, after battery. Reordering kEnergySources means changing these lines
    // too.
    CBpvsolar = sourceBoxes[0];
    CBbattery = sourceBoxes[1];
    CBwind = sourceBoxes[2];
    CBhydro = sourceBoxes[3];
    CBhydrogen = sourceBoxes[4];
    CBdiesel = sourceBoxes[5];
    CBnatgas = sourceBoxes[6];
    CBpotenergy = sourceBoxes[7];
    CBnetwork = sourceBoxes[8];
    BBaddsupplyprice = button("BBaddsupplyprice", "update supply price", QRect(16, 110, 130, 22), [this] {
        // The panel is looked up at the click, since it does not exist yet when this button is
        // made.
        if (openSalePrice) openSalePrice();
        else Psaleprice->setVisible(!Psaleprice->isVisible());
    });
    BBeorder = button("BBeorder", "supply order", QRect(192, 110, 80, 22), [this] {
        if (openSupplyOrder) openSupplyOrder();
        else Peorder->setVisible(!Peorder->isVisible());
    });
    BBpupdate = button("BBpupdate", "Save page showing", QRect(140, 554, 130, 24), [this] { BBpupdateClick(); });
    BBpupdate->setEnabled(false);
}

void PowerPage::buildCostPanel() {
    // Ends at 141 + 140 = 281, two pixels above the tabs, so both can show at once.
    Ppowcosts = frameOn(this, "Ppowcosts", QRect(16, 141, 258, 140));
    Lpowheader = labelOn(Ppowcosts, "Lpowheader", "", QRect(4, 4, 130, 16));
    Lpowheader->setStyleSheet("font-weight: bold;");
    CBoperational = checkOn(Ppowcosts, "CBoperational", "included in system", QRect(124, 3, 130, 17));
    // Two groups share the rows: the left one ends at 104 + 60 = 164 and the right one starts at
    // 170. Equal heights pair a cost with its life, capital at 42 and replacement at 62.
    Rows left{*this, editor_, Ppowcosts, 4, 100, 104, 60};
    Epowinterest = left.add("Epowinterest", "interest rate", 22, "5");
    Epowcap = left.add("Epowcap", "capital cost $", 42);
    Epowrep = left.add("Epowrep", "replace cost $", 62);
    Epowmaint = left.add("Epowmaint", "$ annual maintain", 82);
    Epowemb = left.add("Epowemb", "embodied energy", 102);
    Rows right{*this, editor_, Ppowcosts, 170, 24, 196, 56};
    Epowcaplife = right.add("Epowcaplife", "life", 42, "10");
    Epowreplife = right.add("Epowreplife", "life", 62, "5");
    Lpowercost = labelOn(Ppowcosts, "Lpowercost", "Total cost of option selected", QRect(4, 124, 200, 14));
    Lperdwell = labelOn(Ppowcosts, "Lperdwell", "All inputs are PER DWELLING ", QRect(4, 124, 150, 14));
    Eshowdwell = editOn(Ppowcosts, "Eshowdwell", "", QRect(156, 121, 44, 18));
    // Disabled, so the number of dwellings can be seen here but not typed.
    Eshowdwell->setEnabled(false);
    Eshowdwell->setToolTip("choose layout option to update number of dwellings");
    Lshowdwell = labelOn(Ppowcosts, "Lshowdwell", "dwellings", QRect(204, 116, 50, 16));
    Ppowcosts->hide();
}

void PowerPage::buildTabs() {
    PCpower = new QTabWidget(this);
    PCpower->setObjectName("PCpower");
    PCpower->setGeometry(16, 283, 257, 265);
    PCpower->setStyleSheet("QTabBar::tab { padding: 2px 5px; min-width: 14px; }");
    for (const EnergySource& s : kEnergySources) {
        QWidget* t = tabOn(PCpower, s.tab, s.tabCaption);
        // The sections below find their tab by this index: 0 solar, 1 battery, 2 wind, 3 pumped
        // hydro, 4 hydrogen, 5 diesel, 6 natural gas, 7 potential energy, 8 network. The table has
        // to supply every one of them, or a section would build its controls on a null parent.
        tabs[static_cast<std::size_t>(s.tabIndex)] = t;
        // A copy for this pass of the loop, so each help button keeps its own topic.
        const int topic = s.helpTopic;
        connectGuarded(buttonOn(t, s.helpButton, "?", QRect(226, 2, 20, 20)), &QPushButton::clicked, this,
                       [this, topic] { editor_.ShowHelpTopic(topic); });
    }
    // A click on a tab (the tab already shown included) shows its source; a change of tab
    // from the keyboard does too. A change made by a box's handler runs nothing.
    connectGuarded(PCpower->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt reports -1 for a press on the bar beside the tabs.
        if (index < 0) return;
        // setCurrentIndex emits currentChanged before it returns, and the flag keeps that from
        // calling tabClicked a second time. Going from tab 0 to tab 3 runs tabClicked(3) once,
        // from the last line here. Pressing tab 3 again emits no change, yet still runs it.
        tabChangeByCode_ = true;
        PCpower->setCurrentIndex(index);
        tabChangeByCode_ = false;
        tabClicked(index);
    });
    // Connected after the tabs were added, because adding the first one already emits
    // currentChanged. Code that switches tabs without wanting tabClicked has to set
    // tabChangeByCode_ around the switch.
    connectGuarded(PCpower, &QTabWidget::currentChanged, this, [this](int index) {
        if (!tabChangeByCode_ && index >= 0) tabClicked(index);
    });

    // Solar panels.
    QWidget* so = tabs[0];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "RBpanel" + std::to_string(i + 1);
        RBpanel[i] = radioOn(so, name.c_str(), QString("PV %1").arg(i + 1), QRect(4 + 54 * static_cast<int>(i), 2, 52, 17));
        // Sets are numbered from 1 in the names, captions and showPanelSet, while the arrays count
        // from 0.
        const int set = static_cast<int>(i) + 1;
        connectGuarded(RBpanel[i], &QRadioButton::clicked, this, [this, set] { showPanelSet(set); });
    }
    // setChecked does not emit clicked, so showPanelSet does not run while the page is being
    // built.
    RBpanel[0]->setChecked(true);
    Rows so1{*this, editor_, so, 4, 150, 158, 60};
    Esunpower = so1.add("Esunpower", "solar radiation kW/m2", 20);
    Epanarea = so1.add("Epanarea", "panel area m2", 40);
    Einverter = so1.add("Einverter", "Inverter kW", 60);
    labelOn(so, "Lsharewith", "Share inverter with", QRect(4, 82, 110, 14));
    // Radio buttons with the same parent exclude one another. Without a parent of their own,
    // choosing a share button would clear the chosen PV set on this tab.
    auto* shareBox = new QWidget(so);
    shareBox->setObjectName("Psharebuttons");
    shareBox->setGeometry(4, 97, 240, 18);
    const char* shareNames[] = {"RBshare0", "RBshare1", "RBshare2", "RBshare3"};
    const char* shareCaptions[] = {"own", "PV2", "PV3", "PV4"};
    for (std::size_t i = 0; i < 4; ++i) {
        RBshare[i] = radioOn(shareBox, shareNames[i], shareCaptions[i], QRect(static_cast<int>(i) * 58, 0, 56, 17));
        // The first button, "own", gets no click handler here; the other three pass themselves to
        // RBshareClick.
        if (i > 0) {
            QRadioButton* r = RBshare[i];
            connectGuarded(r, &QRadioButton::clicked, this, [this, r] { RBshareClick(r); });
        }
    }
    RBshare[0]->setChecked(true);
    shareTags = {1, 2, 3};
    Epaneleff = so1.add("Epaneleff", "panel-inverter efficiency %", 118);
    Epanface = so1.add("Epanface", "panel facing deg", 138);
    Epantilt = so1.add("Epantilt", "panel tilt deg", 158);
    // From here the rows hold two edits each, so the groups are narrower: this one ends at 124 and
    // its neighbour starts at 128.
    Rows so2{*this, editor_, so, 4, 80, 84, 40};
    Ehtrack = so2.add("Ehtrack", "horiz tracking", 178);
    Rows so3{*this, editor_, so, 128, 76, 206, 40};
    Evtrack = so3.add("Evtrack", "vert tracking", 178);
    Rows so4{*this, editor_, so, 4, 46, 50, 72};
    Elatitude = so4.add("Elatitude", "latitude", 198);
    Elatitude->setToolTip("decimal degrees negative in southern hemisphere");
    Rows so5{*this, editor_, so, 128, 52, 182, 64};
    Elongitude = so5.add("Elongitude", "longitude", 198);
    Elongitude->setToolTip("decimal degrees");
    BBshadeinput = buttonOn(so, "BBshadeinput", "shading input", QRect(150, 218, 96, 20));
    connectGuarded(BBshadeinput, &QPushButton::clicked, this, [this] {
        if (openShade) openShade();
        else Pshade->setVisible(!Pshade->isVisible());
    });

    // Battery.
    Rows bt{*this, editor_, tabs[1], 4, 150, 158, 60};
    Ebatsize = bt.add("Ebatsize", "battery size kW hrs", 4);
    Ebatreceff = bt.add("Ebatreceff", "recharge efficiency %", 26);
    Ebatloss = bt.add("Ebatloss", "battery loss index", 48);
    Ebatrecharge = bt.add("Ebatrecharge", "recharge rate kW/hr", 70);
    Ebatdischarge = bt.add("Ebatdischarge", "discharge rate kW/hr", 92);
    Ebatdiseff = bt.add("Ebatdiseff", "discharge efficiency %", 114);
    Ebatlowlim = bt.add("Ebatlowlim", "lower discharge limit % of battery", 136);
    Ebatprior = bt.add("Ebatprior", "battery priority  kW hrs", 158);
    BBcheapnrg = buttonOn(tabs[1], "BBcheapnrg", "utilise cheap energy", QRect(4, 210, 130, 24));
    connectGuarded(BBcheapnrg, &QPushButton::clicked, this, [this] {
        if (openGridTiming) openGridTiming();
        else Pgridsupply->setVisible(!Pgridsupply->isVisible());
    });

    // Wind.
    QWidget* wd = tabs[2];
    Rows w{*this, editor_, wd, 4, 150, 158, 60};
    Ewndturbine = w.add("Ewndturbine", "number of turbines", 4);
    Ewndpower = w.add("Ewndpower", "power %", 26);
    Ewndarea = w.add("Ewndarea", "Swept Area m2", 48);
    Ewndeff = w.add("Ewndeff", "Constant efficiency %", 70);
    Ewndcutout = w.add("Ewndcutout", "cutout wind speed m / sec", 92);
    Ewndotsr = w.add("Ewndotsr", "Optimum tip speed ratio", 114);
    Ewndmtsr = w.add("Ewndmtsr", "Maximum tip speed ratio", 136);
    CBwndpowcve = checkOn(wd, "CBwndpowcve", "use supplied power curve", QRect(4, 160, 200, 17));
    labelOn(wd, "LEwndpowername", "file name of turbine power curve", QRect(4, 182, 220, 16));
    Ewndpowername = editOn(wd, "Ewndpowername", "none", QRect(4, 200, 240, 20));

    // Pumped hydro.
    QWidget* hy = tabs[3];
    Rows h{*this, editor_, hy, 4, 90, 96, 44};
    Ehehead = h.add("Ehehead", "source node", 4);
    Rows h2{*this, editor_, hy, 146, 56, 202, 44};
    Ehetail = h2.add("Ehetail", "tailwater", 4);
    labelOn(hy, "Lhegen", "generator.....minimum rate.....head loss", QRect(4, 28, 240, 16));
    // One caption line spans three edits here, so they are made directly instead of through Rows,
    // and miss the key check that Rows would attach.
    Ehesize = editOn(hy, "Ehesize", "0", QRect(4, 44, 60, 20));
    Eheminpow = editOn(hy, "Eheminpow", "0", QRect(90, 44, 60, 20));
    Ehegeneff = editOn(hy, "Ehegeneff", "0", QRect(176, 44, 60, 20));
    labelOn(hy, "Lherech", "recharge pump size.........head loss", QRect(4, 68, 240, 16));
    Ehepumpsize = editOn(hy, "Ehepumpsize", "0", QRect(4, 84, 60, 20));
    Eherecheff = editOn(hy, "Eherecheff", "0", QRect(176, 84, 60, 20));
    Rows h3{*this, editor_, hy, 4, 140, 158, 60};
    Ehepothead = h3.add("Ehepothead", "head between storages metres", 108);
    Ehesg = h3.add("Ehesg", "SG of liquid", 130);
    labelOn(hy, "Lhepipe", "pipe length.......pipe diam.....HW const", QRect(4, 152, 240, 16));
    Ehepipelen = editOn(hy, "Ehepipelen", "0", QRect(4, 168, 60, 20));
    Ehepipediam = editOn(hy, "Ehepipediam", "0", QRect(90, 168, 60, 20));
    Ehehwconst = editOn(hy, "Ehehwconst", "0", QRect(176, 168, 60, 20));
    CBheusedata = checkOn(hy, "CBheusedata", "use file", QRect(4, 196, 70, 17));
    Eheeffname = editOn(hy, "Eheeffname", "none", QRect(78, 194, 166, 20));
    // Attaches the key check to the edits made without Rows. Eheeffname stays out because it takes
    // a file name.
    for (QLineEdit* e : {Ehesize, Eheminpow, Ehegeneff, Ehepumpsize, Eherecheff, Ehepipelen, Ehepipediam, Ehehwconst})
        editor_.keyCheck().watch(e);

    // Hydrogen, diesel, natural gas.
    Rows h2t{*this, editor_, tabs[4], 4, 150, 158, 60};
    Ehysize = h2t.add("Ehysize", "electrozizer size kW", 4);
    Ehystore = h2t.add("Ehystore", "storage kg", 26);
    Ehyeff = h2t.add("Ehyeff", "electroliser efficiency %", 48);
    Ehycell = h2t.add("Ehycell", "fuel cell size kg/hr", 70);
    Ehycelleff = h2t.add("Ehycelleff", "fuel cell efficiency %", 92);
    Ehyfuel = h2t.add("Ehyfuel", "fuel energy kWh/kg", 114);
    Rows ds{*this, editor_, tabs[5], 4, 150, 158, 60};
    Edsgensize = ds.add("Edsgensize", "generator size kW", 4);
    Edsgeneff = ds.add("Edsgeneff", "generator efficiency %", 26);
    Edsenergy = ds.add("Edsenergy", "Energy of diesel kWhr / litre", 48);
    Edsco2 = ds.add("Edsco2", "kg CO2 / litre", 70);
    Edscost = ds.add("Edscost", "Cost of diesel $ / litre", 92);
    Rows ng{*this, editor_, tabs[6], 4, 150, 158, 60};
    Enggensize = ng.add("Enggensize", "generator size kW", 4);
    Enggeneff = ng.add("Enggeneff", "generator efficiency %", 26);
    Engenergy = ng.add("Engenergy", "Energy of Nat Gas kW / kg", 48);
    Engco2 = ng.add("Engco2", "kg CO2 / kg ", 70);
    Engcost = ng.add("Engcost", "Cost of Natural gas $ / kg", 92);
    labelOn(tabs[7], "Lpotenergy", "Potential energy has no settings", QRect(4, 8, 220, 16));

    // Grid network.
    QWidget* nt = tabs[8];
    Rows n{*this, editor_, nt, 4, 150, 158, 60};
    // Prices and the CO2 rate start from these texts instead of the usual "0".
    Enetpeak = n.add("Enetpeak", "peak or single price $ / kWhr", 4, "0.38");
    Enetshould = n.add("Enetshould", "shoulder price", 26, "0.00");
    Enetoffpeak = n.add("Enetoffpeak", "offpeak price", 48, "0.00");
    Enettran = n.add("Enettran", "transmission cost $ / day", 70, "0.00");
    Enetxport = n.add("Enetxport", "export tarriff $ / kWhr", 92, "0.00");
    Enetco2 = n.add("Enetco2", "CO2 per kWhr kg / kWhr", 114, "0.30");
    labelOn(nt, "Lnethours", "from - to hour", QRect(120, 138, 100, 16));
    labelOn(nt, "Lnetoffpeak", "off-peak", QRect(4, 158, 100, 16));
    // A range may run past midnight: the starting off-peak hours, 22 to 6, cover 8 hours. Shoulder
    // takes 6 to 17, another 11, and the 5 hours from 17 to 22 lie in neither range.
    Eopfrom = editOn(nt, "Eopfrom", "22", QRect(120, 156, 36, 20));
    Eopto = editOn(nt, "Eopto", "6", QRect(160, 156, 36, 20));
    labelOn(nt, "Lnetshoulder", "shoulder", QRect(4, 182, 100, 16));
    Espfrom = editOn(nt, "Espfrom", "6", QRect(120, 180, 36, 20));
    Espto = editOn(nt, "Espto", "17", QRect(160, 180, 36, 20));
    for (QLineEdit* e : {Eopfrom, Eopto, Espfrom, Espto}) editor_.keyCheck().watch(e);
    PCpower->hide();
}

void PowerPage::buildSubPanels() {
    Peorder = frameOn(this, "Peorder", QRect(25, 140, 209, 270));

    Psaleprice = frameOn(this, "Psaleprice", QRect(25, 140, 240, 250));
    Lsaleprice = labelOn(Psaleprice, "Lsaleprice", "Input the sale price of electricity", QRect(8, 6, 200, 16));
    BBhelp49 = buttonOn(Psaleprice, "BBhelp49", "?", QRect(190, 4, 20, 20));
    connectGuarded(BBhelp49, &QPushButton::clicked, this, [this] { editor_.ShowHelpTopic(salePriceHelpTopic); });
    Rows sp{*this, editor_, Psaleprice, 8, 140, 150, 60};
    Esppeak = sp.add("Esppeak", "peak or single price", 28, "0.000");
    Espshoulder = sp.add("Espshoulder", "shoulder price", 50, "0.000");
    Espoffpeak = sp.add("Espoffpeak", "offpeak price", 72, "0.000");
    Espshoulder2 = sp.add("Espshoulder2", "shoulder 2", 94, "0.000");
    Esptransmission = sp.add("Esptransmission", "transmission cost $ / day", 116, "0.000");
    Esolarebate = sp.add("Esolarebate", "solar rebate $ / kWhr", 138, "0.000");
    labelOn(Psaleprice, "Lsphours", "offpeak / shoulder / shoulder 2 hours", QRect(8, 162, 220, 16));
    // Three from and to pairs in the order of the caption above: off-peak, shoulder, shoulder 2.
    Esopfrom = editOn(Psaleprice, "Esopfrom", "0", QRect(8, 180, 30, 20));
    Esopto = editOn(Psaleprice, "Esopto", "0", QRect(40, 180, 30, 20));
    Esspfrom = editOn(Psaleprice, "Esspfrom", "0", QRect(80, 180, 30, 20));
    Esspto = editOn(Psaleprice, "Esspto", "0", QRect(112, 180, 30, 20));
    Esspfrom2 = editOn(Psaleprice, "Esspfrom2", "0", QRect(152, 180, 30, 20));
    Esspto2 = editOn(Psaleprice, "Esspto2", "0", QRect(184, 180, 30, 20));
    for (QLineEdit* e : {Esopfrom, Esopto, Esspfrom, Esspto, Esspfrom2, Esspto2}) editor_.keyCheck().watch(e);

    Pshade = frameOn(this, "Pshade", QRect(25, 140, 209, 249));
    // The rule names the panel because QLabel is itself a QFrame; a plain QFrame rule would colour
    // the captions inside as well.
    Pshade->setStyleSheet("QFrame#Pshade { background-color: #fffacd; }");
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "Epanshade" + std::to_string(i + 1);
        // Edits stand 24 pixels apart, at 27, 51, 75 and 99, which leaves the row above them for
        // the radio buttons.
        Epanshade[i] = editOn(Pshade, name.c_str(), "0", QRect(8, 27 + 24 * static_cast<int>(i), 105, 22));
        // All four start hidden, and nothing in the building of the page shows one.
        Epanshade[i]->hide();
        const std::string rb = "RBshade" + std::to_string(i + 1);
        const int lefts[] = {56, 80, 112, 144};
        RBshade[i] = radioOn(Pshade, rb.c_str(), QString::number(i + 1), QRect(lefts[i], 8, 33, 17));
    }
    RBshade[0]->setChecked(true);
    Rows sh{*this, editor_, Pshade, 14, 120, 136, 41};
    Estartshade = sh.add("Estartshade", "start angle of shade", 123);
    Eshadearc = sh.add("Eshadearc", "angle of shade arc", 147);
    Esunblock = sh.add("Esunblock", "sun angle blocked", 171);
    Eshadereduce = sh.add("Eshadereduce", "generation reduction", 195);

    Pgridsupply = frameOn(this, "Pgridsupply", QRect(25, 140, 240, 320));
    Rows gs{*this, editor_, Pgridsupply, 8, 150, 160, 60};
    Egridinput = gs.add("Egridinput", "Set store fraction maximum", 8);
    Egridrate = gs.add("Egridrate", "Max recharge  kW/hr", 30);
    Egridtime = gs.add("Egridtime", "grid recharge hours", 52);
    Egridmth = gs.add("Egridmth", "grid recharge months", 74);
    Enobattery = gs.add("Enobattery", "avoid battery hours", 96);
    Enobatmth = gs.add("Enobatmth", "avoid battery months", 118);
    // The hour and month lists cannot be typed into; code can still set their text.
    for (QLineEdit* e : {Egridtime, Egridmth, Enobattery, Enobatmth}) e->setReadOnly(true);
    Ptiming = frameOn(Pgridsupply, "Ptiming", QRect(8, 147, 172, 137));
    Ptiming->setFrameShape(QFrame::NoFrame);
    // frameOn hides what it makes, and a child hidden explicitly stays hidden when its parent
    // opens. This call lets it appear along with Pgridsupply, which is itself still hidden.
    Ptiming->show();
    Lgridwarn = labelOn(Pgridsupply, "Lgridwarn", "must <save page showing> to accept changes", QRect(8, 290, 226, 16));
    Lgridwarn->setStyleSheet("color: red;");
    Lgridwarn->hide();
}

QCheckBox* PowerPage::box(const EnergySource& s) const {
    // Works from the address, so s has to be the element inside kEnergySources; a copy of a row
    // would give a meaningless index.
    return sourceBoxes[static_cast<std::size_t>(&s - kEnergySources.data())];
}

void PowerPage::placeSubPanel(QFrame* panel, int designTop, int designHeight) {
    const float scale = editor_.metrics.DpiScale;
    // Only top and height follow the display scale; the left edge stays at 25 and the width is
    // kept. At a scale of 1.25, a top of 140 and a height of 250 become 175 and 312, the half
    // pixel being dropped.
    panel->setGeometry(25, static_cast<int>(scale * static_cast<float>(designTop)), panel->width(),
                       static_cast<int>(scale * static_cast<float>(designHeight)));
    // Brings the panel above its siblings, including another sub panel opened earlier in the same
    // area.
    panel->raise();
}

}  // namespace hm::fe
