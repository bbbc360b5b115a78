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

#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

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
    f->hide();
    return f;
}

// A caption and its edit on one row of a tab.
struct Rows {
    PowerPage& page;
    NodeEditor& editor;
    QWidget* parent;
    int labelX = 4;
    int labelW = 150;
    int editX = 158;
    int editW = 80;

    QLineEdit* add(const char* name, const char* caption, int y, const char* text = "0", bool numeric = true) {
        const std::string labelName = std::string("L") + name;
        labelOn(parent, labelName.c_str(), caption, QRect(labelX, y + 2, labelW, 16));
        QLineEdit* e = editOn(parent, name, text, QRect(editX, y, editW, 19));
        if (numeric) editor.keyCheck().watch(e);
        return e;
    }
};

}  // namespace

PowerPage::PowerPage(NodeEditor& editor) : EditorPage(editor, "Ppower", 285, 585) {
    // The page's design is for a small face: every control takes the page's font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    buildTop();
    buildCostPanel();
    buildTabs();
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
        const auto row = static_cast<std::size_t>(s - kEnergySources.data());
        QCheckBox* c = checkBox(s->box, s->boxCaption, QRect(p.left, p.top, p.left == 216 ? 66 : 68, 17));
        sourceBoxes[row] = c;
        connectGuarded(c, &QCheckBox::clicked, this, [this, s] { sourceBoxClicked(*s); });
    }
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
    Ppowcosts = frameOn(this, "Ppowcosts", QRect(16, 141, 258, 140));
    Lpowheader = labelOn(Ppowcosts, "Lpowheader", "", QRect(4, 4, 130, 16));
    Lpowheader->setStyleSheet("font-weight: bold;");
    CBoperational = checkOn(Ppowcosts, "CBoperational", "included in system", QRect(124, 3, 130, 17));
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
        tabs[static_cast<std::size_t>(s.tabIndex)] = t;
        const int topic = s.helpTopic;
        connectGuarded(buttonOn(t, s.helpButton, "?", QRect(226, 2, 20, 20)), &QPushButton::clicked, this,
                       [this, topic] { editor_.ShowHelpTopic(topic); });
    }
    // A click on a tab (the tab already shown included) shows its source; a change of tab
    // from the keyboard does too. A change made by a box's handler runs nothing.
    connectGuarded(PCpower->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0) return;
        tabChangeByCode_ = true;
        PCpower->setCurrentIndex(index);
        tabChangeByCode_ = false;
        tabClicked(index);
    });
    connectGuarded(PCpower, &QTabWidget::currentChanged, this, [this](int index) {
        if (!tabChangeByCode_ && index >= 0) tabClicked(index);
    });

    // Solar panels.
    QWidget* so = tabs[0];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = "RBpanel" + std::to_string(i + 1);
        RBpanel[i] = radioOn(so, name.c_str(), QString("PV %1").arg(i + 1), QRect(4 + 54 * static_cast<int>(i), 2, 52, 17));
        const int set = static_cast<int>(i) + 1;
        connectGuarded(RBpanel[i], &QRadioButton::clicked, this, [this, set] { showPanelSet(set); });
    }
    RBpanel[0]->setChecked(true);
    Rows so1{*this, editor_, so, 4, 150, 158, 60};
    Esunpower = so1.add("Esunpower", "solar radiation kW/m2", 20);
    Epanarea = so1.add("Epanarea", "panel area m2", 40);
    Einverter = so1.add("Einverter", "Inverter kW", 60);
    labelOn(so, "Lsharewith", "Share inverter with", QRect(4, 82, 110, 14));
    auto* shareBox = new QWidget(so);
    shareBox->setObjectName("Psharebuttons");
    shareBox->setGeometry(4, 97, 240, 18);
    const char* shareNames[] = {"RBshare0", "RBshare1", "RBshare2", "RBshare3"};
    const char* shareCaptions[] = {"own", "PV2", "PV3", "PV4"};
    for (std::size_t i = 0; i < 4; ++i) {
        RBshare[i] = radioOn(shareBox, shareNames[i], shareCaptions[i], QRect(static_cast<int>(i) * 58, 0, 56, 17));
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
    Enetpeak = n.add("Enetpeak", "peak or single price $ / kWhr", 4, "0.38");
    Enetshould = n.add("Enetshould", "shoulder price", 26, "0.00");
    Enetoffpeak = n.add("Enetoffpeak", "offpeak price", 48, "0.00");
    Enettran = n.add("Enettran", "transmission cost $ / day", 70, "0.00");
    Enetxport = n.add("Enetxport", "export tarriff $ / kWhr", 92, "0.00");
    Enetco2 = n.add("Enetco2", "CO2 per kWhr kg / kWhr", 114, "0.30");
    labelOn(nt, "Lnethours", "from - to hour", QRect(120, 138, 100, 16));
    labelOn(nt, "Lnetoffpeak", "off-peak", QRect(4, 158, 100, 16));
    Eopfrom = editOn(nt, "Eopfrom", "22", QRect(120, 156, 36, 20));
    Eopto = editOn(nt, "Eopto", "6", QRect(160, 156, 36, 20));
    labelOn(nt, "Lnetshoulder", "shoulder", QRect(4, 182, 100, 16));
    Espfrom = editOn(nt, "Espfrom", "6", QRect(120, 180, 36, 20));
    Espto = editOn(nt, "Espto", "17", QRect(160, 180, 36, 20));
    for (QLineEdit* e : {Eopfrom, Eopto, Espfrom, Espto}) editor_.keyCheck().watch(e);
    PCpower->hide();
}

void PowerPage::buildSubPanels() {
    subPanels = std::make_unique<PowerSubPanels>(editor_, this);
    SalePricePanel* sale = subPanels->Psaleprice;
    ShadePanel* shade = subPanels->Pshade;
    GridTimingPanel* grid = subPanels->Pgridsupply;
    Peorder = subPanels->Peorder;
    Psaleprice = sale;
    Lsaleprice = sale->Lsaleprice;
    BBhelp49 = sale->BBhelp49;
    Esppeak = sale->Esppeak;
    Espshoulder = sale->Espshoulder;
    Espoffpeak = sale->Espoffpeak;
    Espshoulder2 = sale->Espshoulder2;
    Esptransmission = sale->Esptransmission;
    Esolarebate = sale->Esolarebate;
    Esopfrom = sale->Esopfrom;
    Esopto = sale->Esopto;
    Esspfrom = sale->Esspfrom;
    Esspto = sale->Esspto;
    Esspfrom2 = sale->Esspfrom2;
    Esspto2 = sale->Esspto2;
    Pshade = shade;
    Epanshade = shade->Epanshade;
    RBshade = shade->RBshade;
    Estartshade = shade->Estartshade;
    Eshadearc = shade->Eshadearc;
    Esunblock = shade->Esunblock;
    Eshadereduce = shade->Eshadereduce;
    Pgridsupply = grid;
    Egridinput = grid->Egridinput;
    Egridrate = grid->Egridrate;
    Egridtime = grid->Egridtime;
    Egridmth = grid->Egridmth;
    Enobattery = grid->Enobattery;
    Enobatmth = grid->Enobatmth;
    Ptiming = grid->Ptiming;
    Lgridwarn = grid->Lgridwarn;
    // The grid network's hours keep to the day as the sale price panel's do.
    for (QLineEdit* e : {Eopfrom, Eopto, Espfrom, Espto}) attachHourCheck(e);

    openSupplyOrder = [this] { subPanels->BBeorderMouseUp(); };
    openSalePrice = [this] {
        subPanels->Psaleprice->setPageMode(mode);
        subPanels->BBaddsupplypriceClick();
    };
    openShade = [this] { subPanels->BBshadeinputClick(); };
    openGridTiming = [this] { subPanels->BBcheapnrgClick(); };
    shadeChanged = [this] {
        subPanels->Pshade->Tag = shadeEntry;
        subPanels->Pshade->repaintDial();
    };
}

QCheckBox* PowerPage::box(const EnergySource& s) const {
    return sourceBoxes[static_cast<std::size_t>(&s - kEnergySources.data())];
}

void PowerPage::placeSubPanel(QFrame* panel, int designTop, int designHeight) {
    // Design units: the window's fitter scales them by the screen's density.
    panel->setGeometry(25, designTop, panel->width(), designHeight);
    panel->raise();
}

}  // namespace hm::fe
