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
#include <set>

#include "frontend/gui/editor/cost_line.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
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

CostPage::CostPage(NodeEditor& editor) : EditorPage(editor, "Pcost", 289, 452) {
    setStyleSheet("#Pcost { background: white; }");
    setFrameShadow(QFrame::Sunken);
    label("Lcosttitle", "Operation Cost", QRect(6, 8, 100, 16))->setStyleSheet("font-weight: bold;");
    Lci = label("Lci", "Interest rate", QRect(110, 8, 74, 16));
    Eci = numericEdit("Eci", "5", QRect(188, 5, 30, 22));
    Lci2 = label("Lci2", "%", QRect(220, 8, 12, 16));
    BBhelp55 = button("BBhelp55", "?", QRect(238, 4, 22, 22), [this] { BBhelp55Click(); });
    BBhelp55->setStyleSheet("color: fuchsia; font-weight: bold; padding: 0px;");
    Button2 = button("Button2", "X", QRect(262, 4, 22, 22), [this] { Button2Click(); });
    Button2->setStyleSheet("padding: 0px;");

    label("Lsaleprice", "Sale price of water", QRect(6, 36, 112, 16));
    Ldollar17 = label("Ldollar17", "$A", QRect(124, 36, 24, 16));
    Ecostkl = numericEdit("Ecostkl", "3.2", QRect(150, 32, 56, 22));
    label("Lper10", "per ", QRect(210, 36, 24, 16));
    Lcvol10 = label("Lcvol10", "kL", QRect(234, 36, 48, 16));
    label("Lsaleset", "Sale price variation set", QRect(6, 62, 140, 16));
    Ecostklset = numericEdit("Ecostklset", "0", QRect(150, 58, 28, 22));
    BBsaledist = button("BBsaledist", "view/modify", QRect(184, 58, 96, 22), [this] { BBsaledistClick(); });

    // The title of the energy demand pages lies over the two sale price rows.
    Phidecost = new QFrame(this);
    Phidecost->setObjectName("Phidecost");
    Phidecost->setGeometry(2, 28, 285, 54);
    Phidecost->setAutoFillBackground(true);
    Phidecost->setStyleSheet("#Phidecost { background: white; }");
    Lophelp = labelOn(Phidecost, "Lophelp", "City Power Demands", QRect(4, 4, 240, 18));
    Lophelp->setStyleSheet("font-weight: bold;");
    Lperdwell2 = labelOn(Phidecost, "Lperdwell2", "daily demand is per dwelling ", QRect(4, 30, 170, 16));
    Eshowdwell2 = editOn(Phidecost, "Eshowdwell2", "", QRect(176, 26, 46, 22));
    Eshowdwell2->setEnabled(false);
    Eshowdwell2->setToolTip("choose layout option to update number of dwellings");
    Lshowdwell2 = labelOn(Phidecost, "Lshowdwell2", "dwellings", QRect(226, 30, 56, 16));
    Phidecost->hide();

    PCcosts = new QTabWidget(this);
    PCcosts->setObjectName("PCcosts");
    PCcosts->setGeometry(6, 84, 277, 326);
    TScosts = tabOn(PCcosts, "TScosts", "Infrastructure");
    TSenergy = tabOn(PCcosts, "TSenergy", "energy demand");
    TSheating = tabOn(PCcosts, "TSheating", "Heating-Cooling");
    buildInfrastructureTab();
    buildEnergyTab();
    buildHeatingTab();
    BBcostapply = button("BBcostapply", "Apply Changes", QRect(8, 416, 120, 28), [this] { BBcostapplyClick(); });
    connectChecks();
}

QLineEdit* CostPage::numberOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    QLineEdit* e = editOn(parent, name, text, at);
    editor_.keyCheck().watch(e);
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
    QWidget* t = TScosts;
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
        {"Lcapcost", "capital cost", "Ldollar1", 0, "Ecapcost", &Ecapcost, "Ecaplife", &Ecaplife, "20"},
        {"Lrep1cost", "replacement items  1", "Ldollar2", 1, "Erep1cost", &Erep1cost, "Erep1life", &Erep1life, "5"},
        {"Lrep2cost", "replacement items  2", "Ldollar5", 4, "Erep2cost", &Erep2cost, "Erep2life", &Erep2life, "5"},
    };
    int top = 22;
    for (const CostRow& r : rows) {
        labelOn(t, r.label, r.caption, QRect(6, top + 4, 120, 16));
        Ldollar[r.dollarSlot] = labelOn(t, r.dollar, "$A", QRect(money, top + 4, 28, 16));
        *r.costEdit = numberOn(t, r.cost, "0", QRect(number, top, 50, 22));
        *r.lifeEdit = numberOn(t, r.life, r.lifeText, QRect(216, top, 40, 22));
        (*r.lifeEdit)->setProperty("fieldName", QString(r.caption).simplified() + " life");
        top += 26;
    }
    labelOn(t, "Lmaintain", "maintenance", QRect(6, top + 4, 120, 16));
    Ldollar[2] = labelOn(t, "Ldollar3", "$A", QRect(money, top + 4, 28, 16));
    Emaintain = numberOn(t, "Emaintain", "0", QRect(number, top, 50, 22));
    labelOn(t, "Lperyear", "per year", QRect(unit, top + 4, 56, 16));
    top += 26;
    labelOn(t, "Lopskl", "operation", QRect(6, top + 4, 120, 16));
    Ldollar[3] = labelOn(t, "Ldollar4", "$A", QRect(money, top + 4, 28, 16));
    Eopskl = numberOn(t, "Eopskl", "0", QRect(number, top, 50, 22));
    labelOn(t, "Lper1", "per ", QRect(unit, top + 4, 22, 16));
    Lcvol1 = labelOn(t, "Lcvol1", "kL", QRect(unit + 22, top + 4, 36, 16));
    top += 26;
    labelOn(t, "Ledperday2", "daily electricity demand ", QRect(6, top + 4, 150, 16));
    Eedperday2 = numberOn(t, "Eedperday2", "1", QRect(number, top, 50, 22));
    labelOn(t, "Ledperday2u", "kWhrs/day", QRect(unit, top + 4, 58, 16));
    top += 26;
    labelOn(t, "Linfmthvar", "monthly variation", QRect(6, top + 4, 120, 16));
    Einfmthvar = numberOn(t, "Einfmthvar", "0", QRect(money, top, 28, 22));
    buttonOn(t, "BBinfmthvar", "view/modify", QRect(166, top, 96, 22), [this] { BBinfmthvarClick(); });
    top += 26;
    labelOn(t, "Linfdayvar", "daily variation", QRect(6, top + 4, 120, 16));
    Einfdayvar = numberOn(t, "Einfdayvar", "0", QRect(money, top, 28, 22));
    buttonOn(t, "BBinfdayvar", "view/modify", QRect(166, top, 96, 22), [this] { BBinfdayvarClick(); });
    top += 26;
    labelOn(t, "Ledperkl", "power demand per kL", QRect(6, top + 4, 140, 16));
    Eedperkl = numberOn(t, "Eedperkl", "0", QRect(number, top, 50, 22));
    labelOn(t, "Ledperklu", "kWhrs /", QRect(unit, top + 4, 40, 16));
    Lcvol2 = labelOn(t, "Lcvol2", "kL", QRect(unit + 45, top + 4, 14, 16));
}

void CostPage::buildEnergyTab() {
    QWidget* t = TSenergy;
    Lelecdem = labelOn(t, "Lelecdem", "Base energy demand", QRect(6, 10, 140, 16));
    Eedperday = numberOn(t, "Eedperday", "1000", QRect(kSecondColumn, 6, 52, 22));
    Lelecdemu = labelOn(t, "Lelecdemu", "kWhrs/day", QRect(kSecondColumn + 56, 10, 58, 16));
    Lnumday = labelOn(t, "Lnumday", "days per week for each distribution", QRect(6, 36, 250, 16));
    // The days carry no key check: the pair keeps itself to 0-7 as it is typed.
    Enumday1 = editOn(t, "Enumday1", "7", QRect(kFirstColumn, 54, 32, 22));
    Enumday2 = editOn(t, "Enumday2", "0", QRect(kSecondColumn, 54, 32, 22));
    Enumday1->setStyleSheet("background: mistyrose;");
    Enumday2->setStyleSheet("background: lemonchiffon;");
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
        {"Lmonthdis", "Monthly variation", "Eedmthdis", "Eedmthdis2", "BBupdateelecmth", &Eedmthdis, &Eedmthdis2,
         &CostPage::BBupdateelecmthClick},
        {"Lelecsum", "summer(Dec-Feb) ", "Eedsumdis", "Eedsumdis2", "BBupdateelecsum", &Eedsumdis, &Eedsumdis2,
         &CostPage::BBupdateelecsumClick},
        {"Lelecwin", "winter(Jun-Aug) ", "Eedwindis", "Eedwindis2", "BBupdateelecwin", &Eedwindis, &Eedwindis2,
         &CostPage::BBupdateelecwinClick},
        {"Lelechr", "shoulder (other)", "Eeddaydis", "Eeddaydis2", "BBupdateelechr", &Eeddaydis, &Eeddaydis2,
         &CostPage::BBupdateelechrClick},
    };
    int top = 82;
    for (const ElecRow& r : rows) {
        QLabel* l = labelOn(t, r.label, r.caption, QRect(6, top + 4, 104, 16));
        if (r.e1 == &Eedmthdis) Lmonthdis = l;
        *r.e1 = numberOn(t, r.first, "0", QRect(kFirstColumn, top, 32, 22));
        *r.e2 = numberOn(t, r.second, "0", QRect(kSecondColumn, top, 32, 22));
        (*r.e1)->setStyleSheet("background: mistyrose;");
        (*r.e2)->setStyleSheet("background: lemonchiffon;");
        auto click = r.click;
        QPushButton* b = buttonOn(t, r.button, "update", QRect(190, top, 72, 22), [this, click] { (this->*click)(); });
        if (r.e1 == &Eedmthdis) BBupdateelecmth = b;
        top += 26;
    }
    top += 4;
    Label49 = labelOn(t, "Label49", "Electric Vehicle charging or hot water ", QRect(6, top, 250, 16));
    top += 20;
    Levperday = labelOn(t, "Levperday", "EVcharge or HWS", QRect(6, top + 4, 104, 16));
    Eevperday = numberOn(t, "Eevperday", "0", QRect(kSecondColumn, top, 52, 22));
    Label203 = labelOn(t, "Label203", "kWhrs/day", QRect(kSecondColumn + 56, top + 4, 58, 16));
    top += 26;
    Label187 = labelOn(t, "Label187", "monthly use multiplier", QRect(6, top + 4, 140, 16));
    Eupdateevmth = numberOn(t, "Eupdateevmth", "0", QRect(kSecondColumn, top, 32, 22));
    BBevchargemth = buttonOn(t, "BBevchargemth", "update", QRect(190, top, 72, 22), [this] { BBevchargemthClick(); });
    top += 26;
    Label189 = labelOn(t, "Label189", "sub-daily distribution", QRect(6, top + 4, 140, 16));
    Eupdateev = numberOn(t, "Eupdateev", "0", QRect(kSecondColumn, top, 32, 22));
    BBevcharge = buttonOn(t, "BBevcharge", "update ", QRect(190, top, 72, 22), [this] { BBevchargeClick(); });

    // The industry's energy per volume lies where the vehicle rows are for a town.
    Pkwkl = new QFrame(t);
    Pkwkl->setObjectName("Pkwkl");
    Pkwkl->setGeometry(0, 190, kTabPageWidth, 40);
    labelOn(Pkwkl, "Lkwkl", "power demand per kL", QRect(6, 10, 140, 16));
    Ekwkl = numberOn(Pkwkl, "Ekwkl", "0", QRect(kSecondColumn, 6, 48, 22));
    labelOn(Pkwkl, "Lkwklu", "kWhrs / kL", QRect(kSecondColumn + 52, 10, 62, 16));
    Pkwkl->hide();
}

void CostPage::buildHeatingTab() {
    QWidget* t = TSheating;
    constexpr int x = kSecondColumn;
    labelOn(t, "Lheating", "Heating energy demand", QRect(6, 10, 144, 16));
    Eheatperday = numberOn(t, "Eheatperday", "0", QRect(x, 6, 52, 22));
    labelOn(t, "Lheatu", "kWhrs/day", QRect(x + 56, 10, 58, 16));
    labelOn(t, "Lhotmth", "monthly use variation", QRect(6, 38, 140, 16));
    Eupdatehotmth = numberOn(t, "Eupdatehotmth", "0", QRect(x, 34, 32, 22));
    buttonOn(t, "BBupdatehotmth", "update", QRect(190, 34, 72, 22), [this] { BBupdatehotmthClick(); });
    labelOn(t, "Lheatday", "sub-daily distribution", QRect(6, 62, 140, 16));
    labelOn(t, "Lheatwin", "Jun-Aug", QRect(20, 84, 100, 16));
    Eupdateheat = numberOn(t, "Eupdateheat", "0", QRect(x, 80, 32, 22));
    buttonOn(t, "BBupdateheat", "update", QRect(190, 80, 72, 22), [this] { BBupdateheatClick(); });
    labelOn(t, "Lheatrest", "remainder", QRect(20, 110, 100, 16));
    Eupdateheat2 = numberOn(t, "Eupdateheat2", "0", QRect(x, 106, 32, 22));
    buttonOn(t, "BBupdateheat2", "update", QRect(190, 106, 72, 22), [this] { BBupdateheat2Click(); });
    CBtemheat = checkOn(t, "CBtemheat", "use heating variation based on temperature", QRect(6, 132, 260, 18));
    CBtemheat->hide();

    auto* line = new QFrame(t);
    line->setObjectName("Bevel1");
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(4, 140, kTabPageWidth - 8, 4);

    labelOn(t, "Lcooling", "Cooling energy demand", QRect(6, 156, 144, 16));
    Ecoolperday = numberOn(t, "Ecoolperday", "0", QRect(x, 152, 52, 22));
    labelOn(t, "Lcoolu", "kWhrs/day", QRect(x + 56, 156, 58, 16));
    labelOn(t, "Lcoolmth", "monthly use variation", QRect(6, 184, 140, 16));
    // No key check on this edit; its bound keeps it to a set number.
    Eupdatecoolmth = editOn(t, "Eupdatecoolmth", "0", QRect(x, 180, 32, 22));
    buttonOn(t, "BBupdatecoolmth", "update", QRect(190, 180, 72, 22), [this] { BBupdatecoolmthClick(); });
    labelOn(t, "Lcoolday", "sub-daily distribution", QRect(6, 210, 140, 16));
    Eupdatecool = numberOn(t, "Eupdatecool", "0", QRect(x, 206, 32, 22));
    buttonOn(t, "BBupdatecool", "update", QRect(190, 206, 72, 22), [this] { BBupdatecoolClick(); });
    CBtemcool = checkOn(t, "CBtemcool", "use cooling variation based on temperature", QRect(6, 232, 260, 18));
    CBtemcool->hide();
}

void CostPage::connectChecks() {
    // Which distribution the electricity buttons take: a press in an edit of it, and a
    // change in a row's edit for that row.
    for (QLineEdit* e : {Einfmthvar, Einfdayvar, Eeddaydis, Eedmthdis, Eedwindis, Eedsumdis, Eedsumdis2, Eedwindis2,
                         Eeddaydis2, Eedmthdis2})
        e->installEventFilter(this);
    auto rowGroup = [this](QLineEdit* e, std::size_t button, int group) {
        connect(e, &QLineEdit::textChanged, this, [this, e, button, group] {
            electricityTags[button] = group;
            bound(e);
        });
    };
    rowGroup(Einfmthvar, kElecMth, 0);
    rowGroup(Eedmthdis, kElecMth, 0);
    rowGroup(Einfdayvar, kElecHr, 0);
    rowGroup(Eeddaydis, kElecHr, 0);
    rowGroup(Eedsumdis, kElecSum, 0);
    rowGroup(Eedwindis, kElecWin, 0);
    rowGroup(Eedmthdis2, kElecMth, 1);
    rowGroup(Eeddaydis2, kElecHr, 1);
    rowGroup(Eedsumdis2, kElecSum, 1);
    rowGroup(Eedwindis2, kElecWin, 1);
    for (QLineEdit* e : {Ecostklset, Eupdateheat, Eupdatecool, Eupdatehotmth, Eupdatecoolmth, Eupdateheat2,
                         Eupdateevmth, Eupdateev})
        connect(e, &QLineEdit::textChanged, this, [this, e] { bound(e); });
    connect(Enumday1, &QLineEdit::textEdited, this, [this] { daysTyped(Enumday1, Enumday2); });
    connect(Enumday2, &QLineEdit::textEdited, this, [this] { daysTyped(Enumday2, Enumday1); });
}

bool CostPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const bool second = watched == Eedsumdis2 || watched == Eedwindis2 || watched == Eeddaydis2 ||
                            watched == Eedmthdis2;
        electricityTags.fill(second ? 1 : 0);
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
    setTabShown(PCcosts, TScosts, costs);
    setTabShown(PCcosts, TSenergy, !costs);
    setTabShown(PCcosts, TSheating, town);
    PCcosts->setCurrentWidget(costs ? TScosts : TSenergy);
    Phidecost->setVisible(!costs);
    // The interest rate belongs to the infrastructure costs only.
    for (QWidget* w : std::initializer_list<QWidget*>{Lci, Lci2, Eci}) w->setVisible(costs);
    if (costs) return;

    Pkwkl->setVisible(industry);
    for (QWidget* w : std::initializer_list<QWidget*>{Label49, Label203, Label187, Label189, Levperday, Eevperday,
                                                     Eupdateevmth, BBevchargemth, Eupdateev, BBevcharge})
        w->setVisible(town);
    // The days per week share the week between a town's two distributions; an industry has
    // one, used every day.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lnumday, Enumday1, Enumday2, Eedmthdis2, Eedsumdis2, Eedwindis2, Eeddaydis2})
        w->setVisible(town);
    const int first = town ? kTownFirstColumn : kFirstColumn;
    for (QLineEdit* e : {Enumday1, Eedmthdis, Eedsumdis, Eedwindis, Eeddaydis}) e->move(first, e->y());

    const bool fromFile = arrangement == Arrangement::TextDemand;
    Lelecdem->setText(fromFile ? "Daily demand read from file" : "Base energy demand");
    Eedperday->setVisible(!fromFile);
    Lelecdemu->setVisible(!fromFile);
    Lmonthdis->setText(fromFile ? "Month variation disabled" : "Monthly variation");
    Eedmthdis->setEnabled(!fromFile);
    BBupdateelecmth->setEnabled(!fromFile);
    Lophelp->setText(town ? "City power demands" : fromFile ? "Daily demand read from file" : "Industry power demands");
    for (QWidget* w : std::initializer_list<QWidget*>{Lperdwell2, Lshowdwell2, Eshowdwell2}) w->setVisible(town);
}

void CostPage::setUnitLabels() {
    const QString money = qs(editor_.unitName(kCurrency));
    for (QLabel* l : Ldollar) l->setText(money);
    const QString volume = volumePart(editor_.unitName(kCostPerVolume));
    Lcvol10->setText(volume);
    Lcvol1->setText(volume);
    Lcvol2->setText("kL");
}

void CostPage::TBcostClick() {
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

void CostPage::TBelecClick() {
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
        if (editor_.Panelhouse) editor_.Panelhouse->Edwell->setText(qs(lines.at(kDwellingsLine)));
        Eshowdwell2->setText(qs(lines.at(kDwellingsLine)));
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
    return {Eci,        Ecostkl,    Ecostklset, Ecapcost,   Ecaplife,      Erep1cost,     Erep1life,   Erep2cost,
            Erep2life,  Emaintain,  Eopskl,     Eedperday2, Einfmthvar,    Einfdayvar,    Eedperkl,    Eedperday,
            Enumday1,   Enumday2,   Eedmthdis,  Eedmthdis2, Eedsumdis,     Eedsumdis2,    Eedwindis,   Eedwindis2,
            Eeddaydis,  Eeddaydis2, Eevperday,  Eupdateevmth, Eupdateev,   Ekwkl,         Eheatperday, Eupdatehotmth,
            Eupdateheat, Eupdateheat2, Ecoolperday, Eupdatecoolmth, Eupdatecool};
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
    CBtemheat->setChecked(false);
    CBtemcool->setChecked(false);
    heldTemperatureItem_ = false;

    auto number = [threshold](QLineEdit* e, float v, int decimals) {
        setEditText(e, shownCostNumber(static_cast<double>(v), decimals, threshold));
    };
    auto perVolumeNumber = [&](QLineEdit* e, float v, PerVolumeShown& shown) {
        float display = static_cast<float>(static_cast<double>(v) / perVolume);
        if (!std::isfinite(display)) display = 0.0f;
        const std::string text =
            v > threshold ? shownCostNumber(static_cast<double>(display), 2, -1.0) : std::string("0");
        setEditText(e, text);
        shown = {e->text(), static_cast<double>(v), true};
    };
    auto set = [](QLineEdit* e, std::int32_t n) { e->setText(QString::number(std::clamp(n, 0, 10))); };

    for (const CostLineItem& item : readCostLineItems(line)) {
        const std::string& tag = item.tag;
        if (tag == "uv" || tag == "uc") continue;
        float v = 0.0f;
        std::int32_t n = 0;
        try {
            v = TextToFloatChecked(item.value, 0.0f);
            n = TextToIntRounded(item.value, 0);
        } catch (const hm::ConversionError&) {
            continue;  // a value with no digit ("-", ".") is passed over like an empty one
        }
        if (tag == "sp") perVolumeNumber(Ecostkl, v, salePriceShown_);
        else if (tag == "ii") number(Eci, v, 1);
        else if (tag == "sd") set(Ecostklset, n);
        else if (tag == "cc") number(Ecapcost, v, 0);
        else if (tag == "cl") number(Ecaplife, v, 1);
        else if (tag == "rc") number(Erep1cost, v, 0);
        else if (tag == "rl") number(Erep1life, v, 1);
        else if (tag == "bc") number(Erep2cost, v, 0);
        else if (tag == "bl") number(Erep2life, v, 1);
        else if (tag == "mn") number(Emaintain, v, 2);
        else if (tag == "op") perVolumeNumber(Eopskl, v, operationShown_);
        else if (tag == "wd") number(costs ? Eedperday2 : Eedperday, v, costs ? 1 : 2);
        else if (tag == "wp") number(industry ? Ekwkl : Eedperkl, v, 2);
        else if (tag == "md") set(costs ? Einfmthvar : Eedmthdis, n);
        else if (tag == "hd") set(costs ? Einfdayvar : Eeddaydis, n);
        else if (costs) continue;  // the energy items change nothing on the infrastructure tab
        else if (tag == "wh") number(Eheatperday, v, 2);
        else if (tag == "wc") number(Ecoolperday, v, 2);
        else if (tag == "we") number(Eevperday, v, 2);
        else if (tag == "wf") set(Eedwindis, n);
        else if (tag == "sf") set(Eedsumdis, n);
        else if (tag == "hg") set(Eeddaydis2, n);
        else if (tag == "wg") set(Eedwindis2, n);
        else if (tag == "sg") set(Eedsumdis2, n);
        else if (tag == "du") {
            const std::int32_t d = std::clamp(n, 0, 7);
            Enumday1->setText(QString::number(d));
            Enumday2->setText(QString::number(7 - d));
        } else if (tag == "mg") set(Eedmthdis2, n);
        else if (tag == "dh") set(Eupdateheat, n);
        else if (tag == "dr") set(Eupdateheat2, n);
        else if (tag == "dc") set(Eupdatecool, n);
        else if (tag == "hm") set(Eupdatehotmth, n);
        else if (tag == "cm") set(Eupdatecoolmth, n);
        else if (tag == "vm") set(Eupdateevmth, n);
        else if (tag == "ev") set(Eupdateev, n);
        else if (tag == "tv") {
            heldTemperatureItem_ = true;
            if (n & 1) CBtemheat->setChecked(true);
            if (n & 2) CBtemcool->setChecked(true);
        }
    }
}

// --- apply and close ------------------------------------------------------------------------

std::vector<CostPage::NewItem> CostPage::buildItems(ApplyDraft& draft) {
    std::vector<NewItem> items;
    const double perVolume = static_cast<double>(editor_.unitFactors[kConpervol]);
    auto filled = [](const QLineEdit* e) { return !e->text().trimmed().isEmpty(); };
    // A number written with `decimals`; the edit shows what was written. An empty field
    // writes nothing; a field that is no number, or below 0, refuses the apply.
    auto number = [&](const char* tag, QLineEdit* e, int decimals) {
        if (!filled(e)) return;
        const std::string text = hm::formatPrintf("%0.*f", decimals, fieldAmount(e));
        draft.setEdit(e, text);
        items.push_back({tag, withTag(tag, text)});
    };
    // A stored per-volume value: the value shown at opening when the text is unchanged.
    auto perVolume_ = [&](const char* tag, QLineEdit* e, const PerVolumeShown& shown, int decimals) {
        if (!filled(e)) return;
        double stored = 0.0;
        if (shown.valid && e->text() == shown.text) {
            stored = shown.stored;
        } else {
            const float v = static_cast<float>(fieldAmount(e) * perVolume);
            if (!std::isfinite(v)) throw ApplyRefused("'" + editText(e) + "' is too large - nothing was changed");
            stored = static_cast<double>(v);
        }
        items.push_back({tag, withTag(tag, hm::formatPrintf("%0.*f", decimals, stored))});
    };
    auto whole = [&](QLineEdit* e, std::int32_t low, std::int32_t high) {
        const double v = fieldAmount(e);
        const std::int32_t n = static_cast<std::int32_t>(std::clamp(std::floor(v + 0.1), double(low), double(high)));
        draft.setEdit(e, std::to_string(n));
        return n;
    };
    auto set = [&](const char* tag, QLineEdit* e) {
        if (filled(e)) items.push_back({tag, withTag(tag, std::to_string(whole(e, 0, 10)))});
    };

    switch (arrangement_) {
    case Arrangement::Infrastructure: {
        perVolume_("sp", Ecostkl, salePriceShown_, 3);
        number("ii", Eci, 2);
        set("sd", Ecostklset);
        number("cc", Ecapcost, 0);
        number("cl", Ecaplife, 1);
        number("rc", Erep1cost, 1);
        number("rl", Erep1life, 1);
        number("bc", Erep2cost, 1);
        number("bl", Erep2life, 1);
        number("mn", Emaintain, 1);
        perVolume_("op", Eopskl, operationShown_, 2);
        number("wd", Eedperday2, 3);
        set("hd", Einfdayvar);
        set("md", Einfmthvar);
        number("wp", Eedperkl, 2);
        break;
    }
    case Arrangement::Industry:
    case Arrangement::TextDemand:
    case Arrangement::Town: {
        const bool town = arrangement_ == Arrangement::Town;
        const bool fromFile = arrangement_ == Arrangement::TextDemand;
        // A text demand node reads its daily demand from its file: its "wd" is left alone.
        if (!fromFile) number("wd", Eedperday, 2);
        if (!town) {
            number("wp", Ekwkl, 2);
            if (filled(Ekwkl)) draft.setEdit(Eedperkl, items.back().text.substr(2));
        }
        if (town) {
            number("wh", Eheatperday, 2);
            number("wc", Ecoolperday, 2);
            number("we", Eevperday, 2);
        }
        set("hd", Eeddaydis);
        set("wf", Eedwindis);
        set("sf", Eedsumdis);
        if (town) {
            set("hg", Eeddaydis2);
            set("wg", Eedwindis2);
            set("sg", Eedsumdis2);
            if (filled(Enumday1)) {
                const std::int32_t d = whole(Enumday1, 0, 7);
                draft.setEdit(Enumday2, std::to_string(7 - d));
                items.push_back({"du", withTag("du", std::to_string(d))});
            }
        }
        if (!fromFile) set("md", Eedmthdis);
        if (town) {
            set("mg", Eedmthdis2);
            set("dh", Eupdateheat);
            set("dr", Eupdateheat2);
            set("dc", Eupdatecool);
            set("hm", Eupdatehotmth);
            set("cm", Eupdatecoolmth);
            set("vm", Eupdateevmth);
            set("ev", Eupdateev);
            const int tv = (CBtemheat->isChecked() ? 1 : 0) + (CBtemcool->isChecked() ? 2 : 0);
            if (heldTemperatureItem_ || tv != 0) items.push_back({"tv", withTag("tv", std::to_string(tv))});
        }
        break;
    }
    }
    return items;
}

void CostPage::BBcostapplyClick() {
    editor_.runApply([this] {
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
        // A line without costs stays as it is while the page adds none.
        if (held || !line.empty()) draft.set(kCostLine, joinCostLineItems(line));
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void CostPage::Button2Click() {
    hide();
    editor_.goHome();
}

void CostPage::BBhelp55Click() {
    static const int topics[] = {55, 58, 59, 57, 68};
    editor_.ShowHelpTopic(helpTag >= 1 && helpTag <= 4 ? topics[helpTag] : 55);
}

void CostPage::nodeOpened() { electricityTags.fill(0); }

// --- the distribution set editor ------------------------------------------------------------

void CostPage::openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage) {
    DistributionEditor& ed = *editor_.Pdistupdate;
    if (kind >= 5) ed.LupdateinfoTag = variant;
    const std::optional<int> set = checkSetNumber(editText(setEdit));
    if (!set) return;
    ed.Emodify->setText(setEdit->text().trimmed());
    ed.setReturn(kReturnCost, this);
    if (*set == 0) {
        hm::showMessage(zeroMessage);
        return;
    }
    ed.Esetpos->setText(QString::number(kind));
    ed.OpenDistributionEditor(kind, *set);
}

void CostPage::BBsaledistClick() { openSet(Ecostklset, 4, 0, kZeroA); }
void CostPage::BBinfmthvarClick() { openSet(Einfmthvar, 3, 0, kZeroA); }
void CostPage::BBinfdayvarClick() { openSet(Einfdayvar, 2, 0, kZeroB); }
void CostPage::BBupdateelecmthClick() { openSet(electricityTags[kElecMth] ? Eedmthdis2 : Eedmthdis, 3, 0, kZeroA); }
void CostPage::BBupdateelecsumClick() { openSet(electricityTags[kElecSum] ? Eedsumdis2 : Eedsumdis, 2, 0, kZeroB); }
void CostPage::BBupdateelecwinClick() { openSet(electricityTags[kElecWin] ? Eedwindis2 : Eedwindis, 2, 0, kZeroB); }
void CostPage::BBupdateelechrClick() { openSet(electricityTags[kElecHr] ? Eeddaydis2 : Eeddaydis, 2, 0, kZeroB); }
void CostPage::BBevchargemthClick() { openSet(Eupdateevmth, 6, 3, kZeroA); }
void CostPage::BBevchargeClick() { openSet(Eupdateev, 5, 3, kZeroA); }
void CostPage::BBupdatehotmthClick() { openSet(Eupdatehotmth, 6, 1, kZeroA); }
void CostPage::BBupdateheatClick() { openSet(Eupdateheat, 5, 1, kZeroA); }
void CostPage::BBupdateheat2Click() { openSet(Eupdateheat2, 5, 1, kZeroA); }
void CostPage::BBupdatecoolmthClick() { openSet(Eupdatecoolmth, 6, 2, kZeroA); }
void CostPage::BBupdatecoolClick() { openSet(Eupdatecool, 5, 2, kZeroA); }

}  // namespace hm::fe
