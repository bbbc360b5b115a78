#pragma once
// The loss and discharge modifier page: a junction set up as a groundwater split or as a
// confluence with routing, its loss model, salinity relation and layout icon.

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"

class QTabWidget;

namespace hm::fe {

class LossModifierPage : public EditorPage {
    Q_OBJECT
public:
    explicit LossModifierPage(EditorContext& editor);

    void open();         // from the routing button, for kind word "environment"
    void BBldmClick();   // "Accept Changes"
    void BitBtn1Click(); // "X"
    void CBgroundwater1Click();
    void CBroutingClick();
    void CBloss1Click();
    void routingBoxClick(int box);  // 0-3: CBrout1 .. CBrout4
    void Bfevafile3Click();

    std::function<std::string()> chooseFevaFile;

    QCheckBox* CBgroundwater1 = nullptr;
    QCheckBox* CBrouting = nullptr;
    QCheckBox* CBloss1 = nullptr;
    QTabWidget* PageControl5 = nullptr;
    QWidget* Tabrout = nullptr;
    QWidget* Tabsplit = nullptr;
    QWidget* Tabloss = nullptr;
    QWidget* Tabsal = nullptr;
    QLabel* Lpar6 = nullptr;
    QLabel* Lpar7 = nullptr;
    QLabel* Lpar8 = nullptr;
    QLineEdit* Epar6 = nullptr;
    QLineEdit* Epar7 = nullptr;
    QLineEdit* Epar8 = nullptr;
    QLabel* Lupar6 = nullptr;
    QLabel* Lupar8 = nullptr;
    QLabel* Lperday6 = nullptr;
    QLabel* Lperday8 = nullptr;
    QLineEdit* Etdelay = nullptr;
    std::array<QCheckBox*, 4> CBrout{};
    QWidget* Pfevain3 = nullptr;
    QLineEdit* Efevafile3 = nullptr;
    std::array<QLabel*, 5> LparSplit{};     // Lpar1 .. Lpar5
    std::array<QLineEdit*, 5> EparSplit{};  // Epar1 .. Epar5
    QLineEdit* Ebasearea = nullptr;
    QLineEdit* Efacarea = nullptr;
    std::array<QLabel*, 4> LparLoss{};      // Lpar9 .. Lpar12
    std::array<QLineEdit*, 4> EparLoss{};   // Epar9 .. Epar12
    std::array<QLabel*, 4> LuparLoss{};     // Lupar9 .. Lupar12
    QLabel* Lperday9 = nullptr;
    QLabel* Lperday12 = nullptr;
    QRadioButton* RBldmsal1 = nullptr;
    QRadioButton* RBldmsal2 = nullptr;
    QRadioButton* RBldmsal3 = nullptr;
    QLineEdit* EldmF1 = nullptr;
    QLineEdit* EldmF2 = nullptr;
    QLineEdit* EldmF3 = nullptr;
    QRadioButton* RBiconsplit = nullptr;
    QRadioButton* RBicondot = nullptr;
    QRadioButton* RBiconconf = nullptr;
    QRadioButton* RBicongauge = nullptr;
    QLabel* Iiconsplit = nullptr;
    QLabel* Iicondot = nullptr;
    QLabel* Iiconconf = nullptr;
    QLabel* Iicongauge = nullptr;
    QPushButton* BBldm = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    // The constructor's parts: each tab's fields, and the icon choices under the tabs.
    void buildRoutingTab();
    void buildSplitTab();
    void buildLossTab();
    void buildSalinityTab();
    void buildIcons();
    // The opener's parts: the split and loss fields, the salinity and routing fields from
    // their parameter lines, and the boxes, tabs and icons the junction's flags choose.
    void showSplitAndLossFields(const hm::TextLines& lines);
    void showSalinityAndRouting(const hm::TextLines& lines, const ParameterValues& sal, const ParameterValues& rout);
    void showJunctionFlags(const hm::TextLines& lines, int word);
    void showLossTab();
    void setRoutingFieldsEnabled(bool on);
    // What the open node showed: its word of line 24, its routing icon choice (1 dot,
    // 2 confluence, 3 gauge) and its salinity mode.
    int shownWord_ = 0;
    int shownIconChoice_ = 1;
    int shownSalinityMode_ = 0;
};

}  // namespace hm::fe
