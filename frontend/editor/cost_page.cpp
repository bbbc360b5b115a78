/*
 * Lets the user name distribution sets by number and opens the distribution editor on them. The
 * constructor lays out the edits and buttons, then connects the handlers that cap typed numbers
 * and that record in electricityTags which of two columns each electricity button reads. A click
 * passes an edit, a kind and a variant to openSet, which checks the number, prepares the editor
 * held in editor_.Pdistupdate and opens it with this page as the place to return to. Beyond the
 * edits' own text, those tags are what carries over from one click to the next.
 */
#include "frontend/editor/cost_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

#include "frontend/editor/distribution_editor.h"
#include "frontend/editor/distribution_kinds.h"
#include "frontend/editor/node_editor.h"
#include "frontend/editor/numeric_key_check.h"
#include "frontend/main/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// Goes with kinds 3 to 6; kZeroB goes with kind 2 alone. A new opener has to pass the text that
// fits its kind, as openSet does not choose between them.
constexpr const char* kZeroA = "Option 0 is always constant \n It cannot be modified";
constexpr const char* kZeroB = "Option 0 is always a constant distribution \n It cannot be modified";

// Indices into electricityTags, in the order its declaration lists the buttons. The enum is
// unscoped, so a value indexes the array without a cast. kElecHr is the shoulder row, whose edits
// are Eeddaydis and Eeddaydis2.
enum ElecButton : std::size_t { kElecMth = 0, kElecSum = 1, kElecWin = 2, kElecHr = 3 };

}  // namespace

// The handlers are connected last because their lambdas and lists copy the edit pointers:
// connected before an edit is made, they would keep a null pointer. It also means the starting
// texts set here move no tag.
CostPage::CostPage(NodeEditor& editor) : EditorPage(editor, "Pcost", 289, 330) {
    label("Lcosttitle", "Operation Cost", QRect(8, 4, 200, 20))->setStyleSheet("font-weight: bold;");
    button("Bcostclose", "X", QRect(262, 4, 22, 22), [this] { BcostcloseClick(); });
    label("Lsaleset", "Sale price variation set", QRect(8, 32, 140, 16));
    Ecostklset = edit("Ecostklset", "0", QRect(150, 28, 30, 22));
    // This edit sits on the page itself and not on a tab, so it is not made by setEdit and has to
    // be put under the key check by hand.
    editor_.keyCheck().watch(Ecostklset);
    button("BBsaledist", "view/modify", QRect(186, 28, 90, 22), [this] { BBsaledistClick(); });

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl10");
    PageControl->setGeometry(4, 58, 281, 268);
    TScosts = new QWidget;
    TScosts->setObjectName("TScosts");
    TSenergy = new QWidget;
    TSenergy->setObjectName("TSenergy");
    TSheating = new QWidget;
    TSheating->setObjectName("TSheating");
    // The three tabs are made without a parent; addTab hands them to PageControl, which deletes
    // them with itself. The tab captions are what the user sees, the object names stay separate.
    PageControl->addTab(TScosts, "Infrastructure");
    PageControl->addTab(TSenergy, "energy demand");
    PageControl->addTab(TSheating, "Heating-Cooling");

    tabLabel(TScosts, "Linfmthvar", "monthly variation", QRect(6, 12, 120, 16));
    Einfmthvar = setEdit(TScosts, "Einfmthvar", "0", QRect(130, 8, 30, 22));
    tabButton(TScosts, "BBinfmthvar", "view/modify", QRect(168, 8, 90, 22), [this] { BBinfmthvarClick(); });
    tabLabel(TScosts, "Linfdayvar", "daily variation", QRect(6, 40, 120, 16));
    Einfdayvar = setEdit(TScosts, "Einfdayvar", "0", QRect(130, 36, 30, 22));
    tabButton(TScosts, "BBinfdayvar", "view/modify", QRect(168, 36, 90, 22), [this] { BBinfdayvarClick(); });

    tabLabel(TSenergy, "Lnumday", "days per week for each distribution", QRect(6, 6, 200, 16));
    Enumday1 = setEdit(TSenergy, "Enumday1", "7", QRect(130, 24, 30, 22));
    Enumday2 = setEdit(TSenergy, "Enumday2", "0", QRect(166, 24, 30, 22));
    // One electricity row. e1 and e2 point at the page's member pointers, so that the loop can
    // store the edits it makes in them; click is the member function the row's button calls.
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
        {"Lelecmth", "Monthly variation", "Eedmthdis", "Eedmthdis2", "BBupdateelecmth", &Eedmthdis, &Eedmthdis2,
         &CostPage::BBupdateelecmthClick},
        {"Lelecsum", "summer(Dec-Feb) ", "Eedsumdis", "Eedsumdis2", "BBupdateelecsum", &Eedsumdis, &Eedsumdis2,
         &CostPage::BBupdateelecsumClick},
        {"Lelecwin", "winter(Jun-Aug) ", "Eedwindis", "Eedwindis2", "BBupdateelecwin", &Eedwindis, &Eedwindis2,
         &CostPage::BBupdateelecwinClick},
        {"Lelechr", "shoulder (other)", "Eeddaydis", "Eeddaydis2", "BBupdateelechr", &Eeddaydis, &Eeddaydis2,
         &CostPage::BBupdateelechrClick},
    };
    // Running y position of the next row. The four rows start at 52, 80, 108 and 136 and leave top
    // at 164 for the lines below them, so a fifth row would push those down by 28.
    int top = 52;
    for (const ElecRow& r : rows) {
        tabLabel(TSenergy, r.label, r.caption, QRect(6, top + 4, 120, 16));
        *r.e1 = setEdit(TSenergy, r.first, "0", QRect(130, top, 30, 22));
        *r.e2 = setEdit(TSenergy, r.second, "0", QRect(166, top, 30, 22));
        // Copied out of the row because rows is local to the constructor, while the button's
        // lambda is called long after it has ended.
        auto click = r.click;
        tabButton(TSenergy, r.button, "update", QRect(204, top, 64, 22), [this, click] { (this->*click)(); });
        top += 28;
    }
    tabLabel(TSenergy, "Levcharge", "Electric Vehicle charging or hot water ", QRect(6, top + 4, 260, 16));
    // From 164 the heading takes 24, which puts the monthly row at 188 and the sub-daily row at
    // 216.
    top += 24;
    tabLabel(TSenergy, "Levmth", "monthly use multiplier", QRect(6, top + 4, 120, 16));
    Eupdateevmth = setEdit(TSenergy, "Eupdateevmth", "0", QRect(130, top, 30, 22));
    tabButton(TSenergy, "BBevchargemth", "update", QRect(204, top, 64, 22), [this] { BBevchargemthClick(); });
    top += 28;
    tabLabel(TSenergy, "Levday", "sub-daily distribution", QRect(6, top + 4, 120, 16));
    Eupdateev = setEdit(TSenergy, "Eupdateev", "0", QRect(130, top, 30, 22));
    tabButton(TSenergy, "BBevcharge", "update ", QRect(204, top, 64, 22), [this] { BBevchargeClick(); });

    tabLabel(TSheating, "Lheating", "Heating energy demand", QRect(6, 6, 200, 16));
    tabLabel(TSheating, "Lhotmth", "monthly use variation", QRect(6, 30, 120, 16));
    Eupdatehotmth = setEdit(TSheating, "Eupdatehotmth", "0", QRect(130, 26, 30, 22));
    tabButton(TSheating, "BBupdatehotmth", "update", QRect(204, 26, 64, 22), [this] { BBupdatehotmthClick(); });
    tabLabel(TSheating, "Lheatday", "sub-daily distribution", QRect(6, 56, 200, 16));
    tabLabel(TSheating, "Lheatwin", "Jun-Aug", QRect(6, 78, 120, 16));
    Eupdateheat = setEdit(TSheating, "Eupdateheat", "0", QRect(130, 74, 30, 22));
    tabButton(TSheating, "BBupdateheat", "update", QRect(204, 74, 64, 22), [this] { BBupdateheatClick(); });
    tabLabel(TSheating, "Lheatrest", "remainder", QRect(6, 106, 120, 16));
    Eupdateheat2 = setEdit(TSheating, "Eupdateheat2", "0", QRect(130, 102, 30, 22));
    tabButton(TSheating, "BBupdateheat2", "update", QRect(204, 102, 64, 22), [this] { BBupdateheat2Click(); });
    tabLabel(TSheating, "Lcooling", "Cooling energy demand", QRect(6, 136, 200, 16));
    tabLabel(TSheating, "Lcoolmth", "monthly use variation", QRect(6, 160, 120, 16));
    // Made without setEdit, so it gets no key check, and it is missing from the capped edits
    // below. Its text is judged only when its button calls openSet.
    Eupdatecoolmth = new QLineEdit("0", TSheating);  // no key or change handlers
    Eupdatecoolmth->setObjectName("Eupdatecoolmth");
    Eupdatecoolmth->setGeometry(130, 156, 30, 22);
    tabButton(TSheating, "BBupdatecoolmth", "update", QRect(204, 156, 64, 22), [this] { BBupdatecoolmthClick(); });
    tabLabel(TSheating, "Lcoolday", "sub-daily distribution", QRect(6, 188, 120, 16));
    Eupdatecool = setEdit(TSheating, "Eupdatecool", "0", QRect(130, 184, 30, 22));
    tabButton(TSheating, "BBupdatecool", "update", QRect(204, 184, 64, 22), [this] { BBupdatecoolClick(); });

    // Which day group the electricity buttons take: a press in an edit of the group, and a
    // change in a row's edit for that row.
    for (QLineEdit* e : {Einfmthvar, Einfdayvar, Eeddaydis, Eedmthdis, Eedwindis, Eedsumdis,
                         Eedsumdis2, Eedwindis2, Eeddaydis2, Eedmthdis2})
        e->installEventFilter(this);
    // Typing moves the tag of one button, where a mouse press moves all four. textChanged also
    // fires when code calls setText with a different text, so filling an edit from code moves its
    // tag too.
    auto rowGroup = [this](QLineEdit* e, std::size_t button, int group, QLineEdit* bounded) {
        connect(e, &QLineEdit::textChanged, this, [this, button, group, bounded] {
            electricityTags[button] = group;
            bound(bounded);
        });
    };
    rowGroup(Einfmthvar, kElecMth, 0, Eedmthdis);
    rowGroup(Eedmthdis, kElecMth, 0, Eedmthdis);
    rowGroup(Einfdayvar, kElecHr, 0, Eeddaydis);
    rowGroup(Eeddaydis, kElecHr, 0, Eeddaydis);
    rowGroup(Eedsumdis, kElecSum, 0, Eedsumdis);
    rowGroup(Eedwindis, kElecWin, 0, Eedwindis);
    rowGroup(Eedmthdis2, kElecMth, 1, Eedmthdis2);
    rowGroup(Eeddaydis2, kElecHr, 1, Eeddaydis2);
    rowGroup(Eedsumdis2, kElecSum, 1, Eedsumdis2);
    rowGroup(Eedwindis2, kElecWin, 1, Eedwindis2);
    // These edits have a single column, so they are capped without touching a tag.
    for (QLineEdit* e : {Eupdateheat, Eupdatecool, Eupdatehotmth, Eupdateheat2, Eupdateevmth, Eupdateev})
        connect(e, &QLineEdit::textChanged, this, [this, e] { bound(e); });
}

// Makes a set edit as a child of the tab, which owns it; `at` is in the tab's coordinates, not the
// page's. The cap on 11 or more is not part of this and has to be connected separately.
QLineEdit* CostPage::setEdit(QWidget* tab, const char* name, const QString& text, const QRect& at) {
    auto* e = new QLineEdit(text, tab);
    e->setObjectName(name);
    e->setGeometry(at);
    editor_.keyCheck().watch(e);
    return e;
}

QPushButton* CostPage::tabButton(QWidget* tab, const char* name, const QString& text, const QRect& at,
                                 std::function<void()> onClick) {
    auto* b = new QPushButton(text, tab);
    b->setObjectName(name);
    b->setGeometry(at);
    connectGuarded(b, &QPushButton::clicked, this, std::move(onClick));
    return b;
}

QLabel* CostPage::tabLabel(QWidget* tab, const char* name, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, tab);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// Sees the presses in the edits that the constructor installed it on.
bool CostPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const bool second = watched == Eedsumdis2 || watched == Eedwindis2 || watched == Eeddaydis2 ||
                            watched == Eedmthdis2;
        // Sets the whole group at once: a press in Eedsumdis2 gives 1, 1, 1, 1, so the monthly
        // button then reads Eedmthdis2 as well. Moving by keyboard to Eedwindis and typing there
        // gives 1, 1, 0, 1.
        electricityTags.fill(second ? 1 : 0);
    }
    // The press is passed on, so the edit still takes the focus and places its cursor.
    return EditorPage::eventFilter(watched, event);
}

void CostPage::bound(QLineEdit* e) {
    const std::optional<std::int32_t> n = hm::tryStrToInt(bytes(e->text()));
    // "12" becomes "10". The setText fires textChanged again and so re-enters this method, which
    // ends there because 10 is below 11. Text that gives no number, and negative numbers, stay as
    // typed for openSet to judge.
    if (n && *n >= 11) e->setText("10");
}

void CostPage::open() { editor_.openPanel(*this); }

void CostPage::BcostcloseClick() {
    hide();
    editor_.goHome();
}

// Has to come after any filling of the electricity edits from code, since a changed text in the
// second column would set its tag back to 1.
void CostPage::nodeOpened() { electricityTags.fill(0); }

// With "3" in Eupdateheat2, kind 5 and variant 1, the editor gets tag 1, "3" in Emodify, this page
// as its return, "5" in Esetpos, and is opened on kind 5, set 3. Here setEdit is the parameter,
// which hides the method of that name.
void CostPage::openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage) {
    DistributionEditor& ed = *editor_.Pdistupdate;
    // Kinds 2 to 4 leave the tag at its earlier value. It is written before the number is checked,
    // so it changes even when nothing opens.
    if (kind >= 5) ed.LupdateinfoTag = variant;
    const std::optional<int> set = checkSetNumber(editText(setEdit));
    if (!set) return;
    ed.Emodify->setText(setEdit->text().trimmed());
    ed.setReturn(kReturnCost, this);
    // Emodify and the return page are already set by now; Esetpos is not, and the editor stays
    // unopened.
    if (*set == 0) {
        hm::showMessage(zeroMessage);
        return;
    }
    ed.Esetpos->setText(QString::number(kind));
    ed.OpenDistributionEditor(kind, *set);
}

// Kind 4 is the sale price, 3 a monthly and 2 a daily variation, 6 a monthly and 5 a sub-daily
// energy use. For 5 and 6 the variant is 1 for heating, 2 for cooling and 3 for vehicle charging
// or hot water.
void CostPage::BBsaledistClick() { openSet(Ecostklset, 4, 0, kZeroA); }
void CostPage::BBinfmthvarClick() { openSet(Einfmthvar, 3, 0, kZeroA); }
void CostPage::BBinfdayvarClick() { openSet(Einfdayvar, 2, 0, kZeroB); }
// The tag chooses only the edit that is read; kind and message are the same for both columns.
void CostPage::BBupdateelecmthClick() { openSet(electricityTags[kElecMth] ? Eedmthdis2 : Eedmthdis, 3, 0, kZeroA); }
void CostPage::BBupdateelecsumClick() { openSet(electricityTags[kElecSum] ? Eedsumdis2 : Eedsumdis, 2, 0, kZeroB); }
void CostPage::BBupdateelecwinClick() { openSet(electricityTags[kElecWin] ? Eedwindis2 : Eedwindis, 2, 0, kZeroB); }
void CostPage::BBupdateelechrClick() { openSet(electricityTags[kElecHr] ? Eeddaydis2 : Eeddaydis, 2, 0, kZeroB); }
void CostPage::BBevchargemthClick() { openSet(Eupdateevmth, 6, 3, kZeroA); }
void CostPage::BBevchargeClick() { openSet(Eupdateev, 5, 3, kZeroA); }
void CostPage::BBupdatehotmthClick() { openSet(Eupdatehotmth, 6, 1, kZeroA); }
void CostPage::BBupdateheatClick() { openSet(Eupdateheat, 5, 1, kZeroA); }
// Same kind and variant as BBupdateheatClick: the two periods differ only in which edit gives the
// set number.
void CostPage::BBupdateheat2Click() { openSet(Eupdateheat2, 5, 1, kZeroA); }
void CostPage::BBupdatecoolmthClick() { openSet(Eupdatecoolmth, 6, 2, kZeroA); }
void CostPage::BBupdatecoolClick() { openSet(Eupdatecool, 5, 2, kZeroA); }

}  // namespace hm::fe
