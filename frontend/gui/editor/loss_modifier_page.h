#pragma once
// The loss and discharge modifier page: a junction set up as a groundwater split or as a
// confluence with routing, its loss model, salinity relation and layout icon.

#include <utility>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"

class QTabWidget;

namespace hm::fe {

class LossModifierPage : public EditorPage {
    Q_OBJECT
public:
    explicit LossModifierPage(EditorContext& editor);

    void open();                        // from the routing button, for kind word "environment"
    void applyLossModifier();           // "Accept Changes"
    void closePage();                   // "X"
    void chooseGroundwaterSplit();      // "Groundwater Split"
    void chooseConfluenceRouting();     // "Confluence-Routing"
    void toggleLossModel();             // "Include loss in node": shows or hides the loss tab
    void chooseRoutingMethod(int box);  // 0-3: the routing boxes, "No routing" .. "FEVA file"
    void pickFevaFile();                // "Select FEVA file"

    std::function<std::string()> chooseFevaFile;

    QCheckBox* groundwaterSplitCheck = nullptr;
    QCheckBox* confluenceRoutingCheck = nullptr;
    QCheckBox* includeLossCheck = nullptr;
    QTabWidget* junctionTabs = nullptr;
    QWidget* routingTab = nullptr;
    QWidget* splitTab = nullptr;
    QWidget* lossModelTab = nullptr;
    QWidget* salinityTab = nullptr;
    QLabel* routingFactor1Label = nullptr;
    QLabel* routingFactor2Label = nullptr;
    QLabel* routingFactor3Label = nullptr;
    QLineEdit* routingFactor1Edit = nullptr;
    QLineEdit* routingFactor2Edit = nullptr;
    QLineEdit* routingFactor3Edit = nullptr;
    QLabel* routingFactor1UnitLabel = nullptr;
    QLabel* routingFactor3UnitLabel = nullptr;
    QLabel* routingFactor1PerDayLabel = nullptr;
    QLabel* routingFactor3PerDayLabel = nullptr;
    QLineEdit* timeDelayEdit = nullptr;
    std::array<QCheckBox*, 4> routingMethodChecks{};
    QWidget* fevaFilePanel = nullptr;
    QLineEdit* fevaFileEdit = nullptr;
    std::array<QLabel*, 5> splitLabels{};  // the split tab's recharge and discharge rows
    std::array<QLineEdit*, 5> splitEdits{};
    QLineEdit* baseEvapAreaEdit = nullptr;
    QLineEdit* areaFactorEdit = nullptr;
    std::array<QLabel*, 4> lossLabels{};  // the loss model tab's rows: BR, WF, k, MR
    std::array<QLineEdit*, 4> lossEdits{};
    std::array<QLabel*, 4> lossUnitLabels{};
    QLabel* baseRechargePerDayLabel = nullptr;
    QLabel* minLossPerDayLabel = nullptr;
    QRadioButton* passSalinityRadio = nullptr;
    QRadioButton* flowSalinityRadio = nullptr;
    QRadioButton* storageSalinityRadio = nullptr;
    QLineEdit* salinityF1Edit = nullptr;
    QLineEdit* salinityF2Edit = nullptr;
    QLineEdit* salinityF3Edit = nullptr;
    QRadioButton* splitIconRadio = nullptr;
    QRadioButton* dotIconRadio = nullptr;
    QRadioButton* confluenceIconRadio = nullptr;
    QRadioButton* gaugeIconRadio = nullptr;
    QLabel* splitIconLabel = nullptr;
    QLabel* dotIconLabel = nullptr;
    QLabel* confluenceIconLabel = nullptr;
    QLabel* gaugeIconLabel = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    // The constructor's parts: each tab's fields, and the icon choices under the tabs.
    void buildRoutingTab();
    void buildSplitTab();
    void buildLossTab();
    void buildSalinityTab();
    void buildIcons();
    // The opener's parts: the split and loss fields, the salinity and routing fields from
    // their parameter lines, and the boxes, tabs and icons the junction's flags choose.
    void showSplitAndLossFields();
    void showSalinityAndRouting(const ParameterValues& sal, const ParameterValues& rout);
    // Declares each box: the field it shows and writes, caption, unit and bound.
    void declareBoxes();
    // Field `field` of the stored routing line.
    float storedRoutingValue(std::size_t field) const;
    // The routing method of the box ticked, or the stored one where none is.
    int routingMethod() const;
    void showJunctionFlags(const hm::TextLines& lines, int word);
    // A junction shown with neither node option: an option ticked and cleared again shows
    // neither, with the tabs, icons and icon choice it showed.
    void showNeitherOption();
    void showLossTab();
    void setRoutingFieldsEnabled(bool on);
    // The apply's parts: the kind lines (returns the new icon, -1 when the node keeps its
    // kind and icon), the loss and split lines, the salinity and routing lines, and the
    // junction's flags.
    int writeKindLines(ApplyDraft& draft) const;
    // The salinity option and routing method where they changed (an RF2 below 0.01 typed
    // taken as 1); the values are written by the declared boxes.
    void writeSalinityAndRouting(ApplyDraft& draft);
    int junctionWord(int oldWord) const;
    int checkedRoutingBox() const;  // the first routing box checked, -1 when none
    // What the open node showed: its word of line 24, its routing icon choice (1 dot,
    // 2 confluence, 3 gauge) and its salinity mode.
    int shownWord_ = 0;
    int shownIconChoice_ = 1;
    int shownSalinityMode_ = 0;
    // The icon choice ticked and the tab shown when the node was shown.
    QRadioButton* shownIconRadio_ = nullptr;
    QWidget* shownTab_ = nullptr;
    // The routing method box ticked when the node was shown (-1 none), and whether the
    // method's FEVA file panel and RF1 unit labels showed.
    int shownRoutingBox_ = -1;
    std::vector<std::pair<QWidget*, bool>> shownRoutingLook_;
};

}  // namespace hm::fe
