/*
 * Edits two pairs of bit masks as rows of tick boxes. A rule button parses the hour and month text
 * of its rule, spreads the bits over the boxes and lifts a cover; a click on a box then packs the
 * ticks back into the same two text fields and shows a reminder to save. The text fields are the
 * store between the two directions, and the rule number last shown decides which pair is written.
 * The boxes stay disabled under the cover until a rule has filled them, so filling has to come
 * before clicking.
 */
#include "frontend/gui/editor/grid_timing_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/letter_row.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

// The position in the table is the bit number, so reordering the entries would change what stored
// masks mean. CB1415 stands at index 7 and is bit 7, value 128, for the hours from 14.
const std::array<TimingHourBox, kTimingBoxes> kTimingHourBoxes{{
    {"CB01", "12 - 1 am"},
    {"CB23", "2 - 3 am"},
    {"CB45", "4 - 5 am"},
    {"CB67", "6 - 7 am"},
    {"CB89", "8 - 9 am"},
    {"CB1011", "10 - 11 am"},
    {"CB1213", "12 - 1 pm"},
    {"CB1415", "2 - 3 pm"},
    {"CB1617", "4 - 5 pm"},
    {"CB1819", "6 - 7 pm"},
    {"CB2021", "8 - 9 pm"},
    {"CB2223", "10 - 11 pm"},
}};

// Ordered by bit number like the hour boxes: CBmargrid at index 2 is mask value 4.
const std::array<const char*, kTimingBoxes> kTimingMonthBoxes{
    "CBjangrid", "CBfebgrid", "CBmargrid", "CBaprgrid", "CBmaygrid", "CBjungrid",
    "CBjlygrid", "CBauggrid", "CBsepgrid", "CBoctgrid", "CBnovgrid", "CBdecgrid"};

namespace {

// Design values of the panel's place on the power page.
constexpr int kDesignTop = 141;
constexpr int kDesignHeight = 320;
constexpr int kLeft = 88;

struct RuleTexts {
    const char* heading;
    const char* explanation;
};
// Indexed by the rule number in showRule, so the order has to follow TimingRule.
constexpr std::array<RuleTexts, 2> kRuleTexts{{
    {"Select timing when recharge occurs", "a tick will define when  recharge is atempted from the grid"},
    {"Select times to avoid battery use", "a tick will define when  battery is not to be used to supply"},
}};

}  // namespace

// Shifts the mask as an unsigned value, so a negative one is read by its bit pattern: 5 ticks
// boxes 0 and 2, and -1 ticks all twelve.
TimingTicks TimingMaskTicks(int mask) {
    TimingTicks ticks{};
    const auto bits = static_cast<unsigned>(mask);
    for (int k = 0; k < kTimingBoxes; ++k) ticks[static_cast<std::size_t>(k)] = ((bits >> k) & 1u) != 0;
    return ticks;
}

// Builds the mask from the twelve ticks alone, so higher bits do not survive a round trip: 4099
// (4096 + 2 + 1) ticks boxes 0 and 1 and comes back as 3.
int TimingTicksMask(const TimingTicks& ticks) {
    int mask = 0;
    for (int k = 0; k < kTimingBoxes; ++k)
        if (ticks[static_cast<std::size_t>(k)]) mask += 1 << k;
    return mask;
}

GridTimingPanel::GridTimingPanel(EditorContext& editor, QWidget* powerPage)
    : SubPanelFrame(editor, powerPage, "Pgridsupply", QRect(25, kDesignTop, 185, kDesignHeight)) {

    QLabel* heading = labelOn(this, "Lgridheading", "Force recharge to storage from grid", QRect(9, 6, 117, 32));
    heading->setWordWrap(true);
    heading->setStyleSheet("color: teal; font-weight: bold;");
    gridTimingHelpButton = button("BBhelp47", "?", QRect(133, 6, 20, 20), [this] { editor_.ShowHelpTopic(47); });
    gridTimingCloseButton = button("BitBtn7", "X", QRect(160, 8, 18, 18), [this] { closeGridTiming(); });

    labelOn(this, "Lgridinput", "Set store fraction maximum", QRect(8, 45, 110, 16));
    storeFractionEdit = editOn(this, "Egridinput", "0.5", QRect(119, 41, 41, 24));
    labelOn(this, "Lgridrate", "Max recharge ", QRect(8, 74, 94, 16));
    maxRechargeEdit = editOn(this, "Egridrate", "2.4", QRect(104, 70, 41, 24));
    labelOn(this, "Lgridrateunit", "kW/hr", QRect(148, 74, 34, 16));
    editor_.keyCheck().watch(storeFractionEdit);
    editor_.keyCheck().watch(maxRechargeEdit);

    gridRechargeButton = button("BBsetrecharge", "set grid recharge timing", QRect(8, 96, 121, 18),
                               [this] { showGridRechargeRule(); });
    rechargeHoursEdit = editOn(this, "Egridtime", "0", QRect(136, 96, 41, 24));
    batteryAvoidanceButton = button("BBnobattery", "set avoid battery use", QRect(8, 116, 121, 18),
                             [this] { showBatteryAvoidanceRule(); });
    avoidanceHoursEdit = editOn(this, "Enobattery", "0", QRect(136, 116, 41, 24));
    ruleHeadingLabel = labelOn(this, "Lgridhelp", kRuleTexts[0].heading, QRect(4, 136, 175, 14));
    ruleHeadingLabel->setStyleSheet("color: teal;");

    // Two columns filled row by row: even boxes go left, odd ones right, and each pair is 16 lower
    // than the last. Box 5 lands at left 88, top 152 + 16 * 2 = 184.
    for (std::size_t k = 0; k < hourBoxes.size(); ++k) {
        const int left = k % 2 == 0 ? 12 : 88;
        const int top = 152 + 16 * static_cast<int>(k / 2);
        hourBoxes[k] = checkOn(this, kTimingHourBoxes[k].name, kTimingHourBoxes[k].caption, QRect(left, top, 81, 17));
    }
    // The month captions and boxes each in a row of their own, the boxes side by side, so
    // that with larger fonts the rows move down together instead of pushing the letters
    // aside.
    labelOn(this, "Lgridmonth", "Month this rule applies", QRect(8, 249, 170, 11));
    for (std::size_t m = 0; m < monthBoxes.size(); ++m)
        monthBoxes[m] = checkOn(this, kTimingMonthBoxes[m], QString(), QRect(8 + 14 * static_cast<int>(m), 271, 14, 17));
    // Each month's initial over its own box.
    auto* initials = new LetterRow(this, "Lgridmonths", QString("J F M A M J J A S O N D").split(' '),
                                   std::vector<QWidget*>(monthBoxes.begin(), monthBoxes.end()));
    initials->setGeometry(8, 260, 170, 10);
    // Qt emits clicked for a user's click but not for setChecked, so filling the boxes in showRule
    // does not run the handler and rewrite the masks.
    for (QCheckBox* box : hourBoxes) connectGuarded(box, &QCheckBox::clicked, this, [this] { timingBoxClicked(); });
    for (QCheckBox* box : monthBoxes) connectGuarded(box, &QCheckBox::clicked, this, [this] { timingBoxClicked(); });

    // Made after the boxes it has to lie over, since a new Qt child widget is stacked above its
    // older siblings.
    timingCover = new QFrame(this);
    timingCover->setObjectName("Ptiming");
    timingCover->setAutoFillBackground(true);
    timingCover->setStyleSheet("#Ptiming { background: #FFFACD; }");
    timingCover->setGeometry(8, 147, 172, 137);

    saveWarningLabel = labelOn(this, "Lgridwarn", "must <save page showing> to accept changes", QRect(8, 290, 175, 26));
    saveWarningLabel->setWordWrap(true);
    saveWarningLabel->setStyleSheet("color: red;");
    saveWarningLabel->hide();
    ruleExplanationLabel = labelOn(this, "Lgridexplain", QString(), QRect(16, 290, 165, 28));
    ruleExplanationLabel->setWordWrap(true);
    ruleExplanationLabel->hide();
    // The month edits start hidden: they carry the month masks as text, while the user sees the
    // month boxes.
    rechargeMonthsEdit = editOn(this, "Egridmth", "0", QRect(128, 290, 49, 24));
    rechargeMonthsEdit->hide();
    avoidanceMonthsEdit = editOn(this, "Enobatmth", "0", QRect(72, 290, 49, 24));
    avoidanceMonthsEdit->hide();

    // The boxes do not stand for any rule yet, so the panel starts covered.
    cover();
}

void GridTimingPanel::showPlaced() {
    showAt(kLeft, kDesignTop, kDesignHeight);
}

void GridTimingPanel::closeGridTiming() { hide(); }

void GridTimingPanel::showGridRechargeRule() { showRule(kGridRechargeRule); }

void GridTimingPanel::showBatteryAvoidanceRule() { showRule(kBatteryAvoidanceRule); }

void GridTimingPanel::showRule(int rule) {
    QLineEdit* hourEdit = rule == kGridRechargeRule ? rechargeHoursEdit : avoidanceHoursEdit;
    QLineEdit* monthEdit = rule == kGridRechargeRule ? rechargeMonthsEdit : avoidanceMonthsEdit;
    // Both masks are read before anything changes: a text that is no whole number leaves
    // the boxes, the rule and the cover as they were.
    const std::int32_t hourMask = hm::strToInt(bytes(hourEdit->text()));
    const std::int32_t monthMask = hm::strToInt(bytes(monthEdit->text()));

    gridRechargeButton->setStyleSheet(rule == kGridRechargeRule ? "color: black;" : "color: teal;");
    batteryAvoidanceButton->setStyleSheet(rule == kGridRechargeRule ? "color: teal;" : "color: black;");
    saveWarningLabel->hide();
    const RuleTexts& texts = kRuleTexts[static_cast<std::size_t>(rule)];
    ruleHeadingLabel->setText(texts.heading);
    ruleExplanationLabel->setText(texts.explanation);
    ruleExplanationLabel->show();
    // From here on readTimingBoxes writes to this rule's edits, so the number is set together with
    // the ticks that belong to it and before the boxes are enabled.
    ruleShown = rule;
    const TimingTicks hours = TimingMaskTicks(hourMask);
    const TimingTicks months = TimingMaskTicks(monthMask);
    for (std::size_t k = 0; k < hourBoxes.size(); ++k) hourBoxes[k]->setChecked(hours[k]);
    for (std::size_t k = 0; k < monthBoxes.size(); ++k) monthBoxes[k]->setChecked(months[k]);
    setBoxesEnabled(true);
    timingCover->hide();
}

void GridTimingPanel::readTimingBoxes() {
    // ruleShown is a public int, so a value outside the two rules is possible; it leaves all four
    // edits as they are.
    if (ruleShown != kGridRechargeRule && ruleShown != kBatteryAvoidanceRule) return;
    TimingTicks hours{};
    TimingTicks months{};
    for (std::size_t k = 0; k < hourBoxes.size(); ++k) hours[k] = hourBoxes[k]->isChecked();
    for (std::size_t k = 0; k < monthBoxes.size(); ++k) months[k] = monthBoxes[k]->isChecked();
    QLineEdit* hourEdit = ruleShown == kGridRechargeRule ? rechargeHoursEdit : avoidanceHoursEdit;
    QLineEdit* monthEdit = ruleShown == kGridRechargeRule ? rechargeMonthsEdit : avoidanceMonthsEdit;
    // Both masks are rewritten even if one box changed, so bits above 11 in either text are
    // dropped at the first click.
    hourEdit->setText(QString::number(TimingTicksMask(hours)));
    monthEdit->setText(QString::number(TimingTicksMask(months)));
}

void GridTimingPanel::timingBoxClicked() {
    // Under the cover the ticks may belong to another rule or node, so they must not reach the
    // edits.
    if (covered()) return;
    readTimingBoxes();
    // The explanation and the save warning occupy the same place at the foot of the panel, so one
    // gives way to the other.
    ruleExplanationLabel->hide();
    saveWarningLabel->show();
}

// Raising the frame puts it above its siblings for the mouse; disabling the boxes as well keeps
// the keyboard from reaching them. The edits and ruleShown keep their values.
void GridTimingPanel::cover() {
    timingCover->show();
    timingCover->raise();
    saveWarningLabel->hide();
    setBoxesEnabled(false);
}

// Asks isHidden and not isVisible, because a child of a hidden panel counts as not visible in Qt.
// The answer thus stays right while the panel itself is closed.
bool GridTimingPanel::covered() const { return !timingCover->isHidden(); }

void GridTimingPanel::setBoxesEnabled(bool enabled) {
    for (QCheckBox* box : hourBoxes) box->setEnabled(enabled);
    for (QCheckBox* box : monthBoxes) box->setEnabled(enabled);
}

}  // namespace hm::fe
