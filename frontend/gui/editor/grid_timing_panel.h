#pragma once
// The grid recharge and battery timing panel of the battery tab: two timing rules of the
// battery source, each an hour mask and a month mask held in two edits, set as ticks in
// twelve two-hour boxes and twelve month boxes.
//
//   rule (shown)           hour mask edit   month mask edit   items of the battery line
//   0 grid recharge        Egridtime        Egridmth          "gt", "gm"
//   1 battery avoidance    Enobattery       Enobatmth         "bn", "bm"
//
// Bit k of an hour mask is the two hours starting at hour 2k; bit k of a month mask is
// month k+1. The panel never writes the node file: the power page fills the four edits
// when it shows the battery and writes them with "Save page showing".
//
// The boxes are covered (and cannot be changed) until a rule button fills them from that
// rule's two edits; cover() covers them again, which the power page calls when it shows
// the battery source and after a save, so a box can never write one rule's masks from
// ticks that another rule (or another node) left.

#include "frontend/gui/editor/sub_panel_frame.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hm::fe {

inline constexpr int kTimingBoxes = 12;
using TimingTicks = std::array<bool, kTimingBoxes>;

enum TimingRule : int { kGridRechargeRule = 0, kBatteryAvoidanceRule = 1 };

// The ticks of a mask: box k ticked when bit k is set (bits 12 and above unused).
TimingTicks TimingMaskTicks(int mask);
// The mask of the ticks.
int TimingTicksMask(const TimingTicks& ticks);

// The hour boxes: object name and caption, bit k at index k.
struct TimingHourBox {
    const char* name;
    const char* caption;
};
extern const std::array<TimingHourBox, kTimingBoxes> kTimingHourBoxes;
// The month boxes' object names, January first.
extern const std::array<const char*, kTimingBoxes> kTimingMonthBoxes;

class GridTimingPanel : public SubPanelFrame {
    Q_OBJECT
public:
    GridTimingPanel(EditorContext& editor, QWidget* powerPage);

    // Places the panel for the screen's density and shows it (the "utilise cheap energy"
    // button, after the other sub-panels are hidden).
    void showPlaced();
    // "X".
    void closeGridTiming();
    // The rule buttons: the rule's masks into the boxes, uncovered. A mask text that is not
    // a whole number shows one message and changes nothing.
    void showGridRechargeRule();
    void showBatteryAvoidanceRule();
    // The masks of the boxes into the edits of the rule shown.
    void readTimingBoxes();
    // A box changed by the user: its rule's masks rewritten, the save warning shown.
    void timingBoxClicked();
    // Covers the boxes and hides the save warning.
    void cover();
    bool covered() const;

    int ruleShown = kGridRechargeRule;  // the rule the boxes show

    QPushButton* gridTimingHelpButton = nullptr;
    QPushButton* gridTimingCloseButton = nullptr;  // "X"
    QLineEdit* storeFractionEdit = nullptr;
    QLineEdit* maxRechargeEdit = nullptr;
    QPushButton* gridRechargeButton = nullptr;
    QLineEdit* rechargeHoursEdit = nullptr;
    QPushButton* batteryAvoidanceButton = nullptr;
    QLineEdit* avoidanceHoursEdit = nullptr;
    QLabel* ruleHeadingLabel = nullptr;
    QFrame* timingCover = nullptr;
    std::array<QCheckBox*, kTimingBoxes> hourBoxes{};   // CB01 .. CB2223
    std::array<QCheckBox*, kTimingBoxes> monthBoxes{};  // CBjangrid .. CBdecgrid
    QLabel* saveWarningLabel = nullptr;
    QLabel* ruleExplanationLabel = nullptr;
    QLineEdit* rechargeMonthsEdit = nullptr;
    QLineEdit* avoidanceMonthsEdit = nullptr;

private:
    void showRule(int rule);
    void setBoxesEnabled(bool enabled);
};

}  // namespace hm::fe
