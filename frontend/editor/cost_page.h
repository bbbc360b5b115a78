#pragma once
// The cost page ("Operation Cost"), as far as the distribution sets go: the set number edits
// beside its energy demand, sale price and infrastructure rows and the fourteen buttons that
// open the distribution set editor on them. The cost lines themselves are not on this page
// yet.
//
// Each button reads its set edit (the four electricity buttons the second day group's edit
// when their Tag is not 0), takes a whole number 0 to 10 (anything else: "Non-numeric or Out
// of Range entered - Possible Error!!", nothing opens), refuses set 0 with its message and
// opens the set editor on its kind over this page, which it returns to. Edits with a bound
// turn a typed 11 or more into "10".

#include <array>
#include <functional>
#include <string>

#include "frontend/editor/editor_page.h"

class QTabWidget;

namespace hm::fe {

class CostPage : public EditorPage {
    Q_OBJECT
public:
    explicit CostPage(NodeEditor& editor);

    // The "Cost" button: the page over the open node.
    void open();
    void BcostcloseClick();

    // A node opened in the editor: the electricity buttons take the first day group again.
    void nodeOpened();

    // The fourteen openers.
    void BBsaledistClick();
    void BBinfmthvarClick();
    void BBinfdayvarClick();
    void BBupdateelecmthClick();
    void BBupdateelecsumClick();
    void BBupdateelecwinClick();
    void BBupdateelechrClick();
    void BBevchargemthClick();
    void BBevchargeClick();
    void BBupdatehotmthClick();
    void BBupdateheatClick();
    void BBupdateheat2Click();
    void BBupdatecoolmthClick();
    void BBupdatecoolClick();

    // The electricity buttons' day group (their Tag): 0 first, 1 second.
    std::array<int, 4> electricityTags{};  // BBupdateelecmth, -sum, -win, -hr

    QTabWidget* PageControl = nullptr;
    QWidget* TScosts = nullptr;
    QWidget* TSenergy = nullptr;
    QWidget* TSheating = nullptr;
    QLineEdit* Ecostklset = nullptr;
    QLineEdit* Einfmthvar = nullptr;
    QLineEdit* Einfdayvar = nullptr;
    QLineEdit* Enumday1 = nullptr;
    QLineEdit* Enumday2 = nullptr;
    QLineEdit* Eedmthdis = nullptr;
    QLineEdit* Eedmthdis2 = nullptr;
    QLineEdit* Eedsumdis = nullptr;
    QLineEdit* Eedsumdis2 = nullptr;
    QLineEdit* Eedwindis = nullptr;
    QLineEdit* Eedwindis2 = nullptr;
    QLineEdit* Eeddaydis = nullptr;
    QLineEdit* Eeddaydis2 = nullptr;
    QLineEdit* Eupdateevmth = nullptr;
    QLineEdit* Eupdateev = nullptr;
    QLineEdit* Eupdatehotmth = nullptr;
    QLineEdit* Eupdateheat = nullptr;
    QLineEdit* Eupdateheat2 = nullptr;
    QLineEdit* Eupdatecoolmth = nullptr;
    QLineEdit* Eupdatecool = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the set editor on `kind` with the set in `setEdit`; `variant` is the energy use
    // of kinds 5 and 6 (0 none); `zeroMessage` the refusal of set 0.
    void openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage);
    // Keeps a set edit at most 10 while it is typed.
    void bound(QLineEdit* setEdit);
    QLineEdit* setEdit(QWidget* tab, const char* name, const QString& text, const QRect& at);
    QPushButton* tabButton(QWidget* tab, const char* name, const QString& text, const QRect& at,
                           std::function<void()> onClick);
    QLabel* tabLabel(QWidget* tab, const char* name, const QString& text, const QRect& at);
};

}  // namespace hm::fe
