/*
 * Builds the floating panel for the axes of two charts and turns clicks on it into chart settings.
 * OutputState links it to the rest of the output code: its signals show the panel and fill its
 * boxes and edits, and its activeChart, read at each click, decides which chart a scale box
 * changes. The Automatic boxes and Apply write to the time-series chart, while a chosen plot size
 * goes back through OutputState. Ticks set by the program raise no clicked signal, so filling a
 * box from OutputState does not change a chart.
 */
#include "frontend/gui/output/axis_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_widgets.h"
#include "platform/core/messages.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

// Reads the axis settings, alters the range and writes them back, so the others, such as the
// increment, are kept. With automatic set, low and high are ignored, which is why callers pass 0,
// 0; otherwise they may come in either order: 50 and 30 give 30 to 50. Unless keepLog is set, the
// axis also turns linear.
void setChartRange(hm::Chart& chart, hm::AxisSide side, bool automatic, double low, double high, bool keepLog) {
    hm::AxisSettings s = chart.axis(side);
    s.automatic = automatic;
    if (!automatic) {
        s.minimum = std::min(low, high);
        s.maximum = std::max(low, high);
    }
    if (!keepLog) s.logarithmic = false;
    chart.setAxis(side, s);
}

void setChartLog(hm::Chart& chart, hm::AxisSide side, bool logarithmic) {
    hm::AxisSettings s = chart.axis(side);
    s.logarithmic = logarithmic;
    // A logarithm has no value at or below 0, so a fixed range of 0 to 100 becomes 0.000001 to
    // 100. An automatic range is left to the chart. Going back to linear does not bring the old
    // minimum back.
    if (logarithmic && !s.automatic && s.minimum <= 0.0) s.minimum = 0.000001;
    if (!chart.setAxis(side, s)) showMessage("A log scale cannot show the negative values of this axis");
}

// The OutputState is this object's QObject parent and deletes it, while axisPanel is a child of
// central.
AxisPanel::AxisPanel(OutputState& state, QWidget& central, const OutputMenus& menus, hm::Chart& timeChart,
                     hm::Chart& xyChart)
    : QObject(&state), state_(state), timeChart_(timeChart), xyChart_(xyChart) {
    adjustGraphAction = outputAction(menus.graph, "GraphView1", "Adjust Graph Layout");
    axisPanel = new QFrame(&central);
    axisPanel->setObjectName("Panelgraf");
    axisPanel->setAutoFillBackground(true);
    axisPanel->setStyleSheet("QFrame#Panelgraf { background: #ffffe1; border: 1px solid gray; }");
    axisPanel->setGeometry(300, 0, 265, 233);
    outputLabel(axisPanel, "Modify Axis Properties", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    auto* close = outputButton(axisPanel, "BitBtn9", "X", QRect(243, 2, 18, 18));
    // Has to come before the connect calls below, which use the boxes and edits made here.
    buildAxisRows();
    outputLabel(axisPanel, "Position and size of", QRect(4, 166, 120, 16), "Linfo3");
    outputLabel(axisPanel, "XY plots", QRect(4, 182, 60, 16), "Linfo4");
    outputLabel(axisPanel, "Calibration plots", QRect(64, 182, 100, 16), "Linfo5")->setStyleSheet("background: #ffffc0;");
    constexpr std::array<const char*, 4> sizeNames{"CBxylarge", "CBxylong", "CBxymedium", "CBxysmall"};
    constexpr std::array<const char*, 4> sizeCaptions{"Large", "Long", "Medium", "Small"};
    for (std::size_t i = 0; i < 4; ++i)
        sizeChecks[i] = outputCheck(axisPanel, sizeNames[i], sizeCaptions[i], QRect(4 + 62 * static_cast<int>(i), 200, 60, 18), i == 3);
    applyButton = outputButton(axisPanel, "BitBtn1", "Apply", QRect(200, 164, 60, 22));
    axisPanel->hide();
    fitCaptions(axisPanel);

    // isHidden asks for the panel's own flag, so each choice of the action flips it. This way in
    // does not pass through showFor, so controls stay enabled or disabled as they were.
    hm::connectGuarded(adjustGraphAction, &QAction::triggered, this, [this] {
        axisPanel->setGeometry(328, 0, 265, 233);
        axisPanel->setVisible(axisPanel->isHidden());
        axisPanel->raise();
    });
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { axisPanel->hide(); });
    hm::connectGuarded(applyButton, &QPushButton::clicked, this, [this] { applyRanges(); });
    connectAutomaticBoxes();
    connectScaleBoxes();
    connectSizeBoxes();
    hm::connectGuarded(&state_, &OutputState::axisPanelAsked, this,
                       [this](ActiveChart chart) { showFor(chart == ActiveChart::TimeSeries); });
    hm::connectGuarded(&state_, &OutputState::limitPicked, this, [this](int limit, int value) {
        // limit is an index into this array and must be 0 to 3. The value only fills the edit; the
        // chart changes on Apply or when an Automatic box is unticked.
        const std::array<QLineEdit*, 4> edits{leftMaxEdit, leftMinEdit, rightMaxEdit, rightMinEdit};
        edits[static_cast<std::size_t>(limit)]->setText(QString::number(value));
    });
    hm::connectGuarded(&state_, &OutputState::xySizeBoxShown, this, [this](int box) {
        for (std::size_t i = 0; i < 4; ++i) sizeChecks[i]->setChecked(static_cast<int>(i) == box);
    });
    hm::connectGuarded(&state_, &OutputState::xyScalesShown, this, [this](bool bottomLog) {
        xLogCheck->setChecked(bottomLog);
        xLinearCheck->setChecked(!bottomLog);
        leftLogCheck->setChecked(false);
        leftLinearCheck->setChecked(true);
    });
    hm::connectGuarded(&state_, &OutputState::axisMaximaShown, this, [this](const QString& left, const QString& right) {
        leftMaxEdit->setText(left);
        rightMaxEdit->setText(right);
    });
}

// All three axes start automatic and linear. The edits named Exmaximum, Exminimum and Exinc stand
// in the right axis row but also supply the bottom axis, which has no edits of its own.
void AxisPanel::buildAxisRows() {
    outputLabel(axisPanel, "X axis", QRect(4, 22, 70, 16), "Lxax");
    xAutomaticCheck = outputCheck(axisPanel, "CBautox", "Automatic", QRect(76, 20, 80, 18), true);
    xLinearCheck = outputCheck(axisPanel, "CBlinx", "Linear", QRect(158, 20, 56, 18), true);
    xLogCheck = outputCheck(axisPanel, "CBlogx", "Log", QRect(216, 20, 44, 18));
    outputLabel(axisPanel, "Left Y axis", QRect(4, 42, 70, 16), "Ly1axis");
    leftAutomaticCheck = outputCheck(axisPanel, "CBautoy1", "Automatic", QRect(76, 40, 80, 18), true);
    leftLinearCheck = outputCheck(axisPanel, "CBliny1", "Linear", QRect(158, 40, 56, 18), true);
    leftLogCheck = outputCheck(axisPanel, "CBlogy1", "Log", QRect(216, 40, 44, 18));
    outputLabel(axisPanel, "Left Y Max", QRect(4, 62, 64, 16), "Label11");
    leftMaxEdit = outputEdit(axisPanel, "Eymaximum", QRect(70, 60, 50, 18), "100");
    outputLabel(axisPanel, "Left Y Min", QRect(124, 62, 64, 16), "Label26");
    leftMinEdit = outputEdit(axisPanel, "Eyminimum", QRect(190, 60, 50, 18), "0");
    outputLabel(axisPanel, "Left Y inc", QRect(4, 82, 64, 16), "Label29");
    leftStepEdit = outputEdit(axisPanel, "Eyinc", QRect(70, 80, 50, 18), "1");
    outputLabel(axisPanel, "Right Y axis", QRect(4, 104, 70, 16), "Ly2axis");
    rightAutomaticCheck = outputCheck(axisPanel, "CBautoy2", "Automatic", QRect(76, 102, 80, 18), true);
    rightLinearCheck = outputCheck(axisPanel, "CBliny2", "Linear", QRect(158, 102, 56, 18), true);
    rightLogCheck = outputCheck(axisPanel, "CBlogy2", "Log", QRect(216, 102, 44, 18));
    rightMaxLabel = outputLabel(axisPanel, "Right Y Max", QRect(4, 124, 64, 16), "Lrhsmax");
    rightMaxEdit = outputEdit(axisPanel, "Exmaximum", QRect(70, 122, 50, 18), "100");
    rightMinLabel = outputLabel(axisPanel, "Right Y Min", QRect(124, 124, 64, 16), "Lrhsmin");
    rightMinEdit = outputEdit(axisPanel, "Exminimum", QRect(190, 122, 50, 18), "0");
    rightStepLabel = outputLabel(axisPanel, "Right Y inc", QRect(4, 144, 64, 16), "Lrhsinc");
    rightStepEdit = outputEdit(axisPanel, "Exinc", QRect(70, 142, 50, 18), "1");
}

// Ticking a box hands the range to the chart; unticking it fixes the range at once from the typed
// limits, without Apply and without the typed increment.
void AxisPanel::connectAutomaticBoxes() {
    // The Automatic boxes act on the time-series chart, whichever chart the panel serves.
    auto automatic = [this](QCheckBox* box, hm::AxisSide side, QLineEdit* maxEdit, QLineEdit* minEdit) {
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, side, maxEdit, minEdit](bool ticked) {
            if (ticked) {
                setChartRange(timeChart_, side, true, 0, 0);
                return;
            }
            const float max = TextToFloatPlain(bytes(maxEdit->text()));
            const float min = TextToFloatPlain(bytes(minEdit->text()));
            // With the limits reversed, the typed minimum is kept and the chart's own axis maximum
            // replaces the typed one: 50 and 10 with an axis maximum of 80 give 50 to 80. Were
            // that maximum 30, setChartRange would order the ends as 30 to 50.
            if (min > max)
                setChartRange(timeChart_, side, false, min, static_cast<float>(timeChart_.axisMaximum(side)));
            else
                setChartRange(timeChart_, side, false, min, max);
        });
    };
    automatic(leftAutomaticCheck, hm::AxisSide::Left, leftMaxEdit, leftMinEdit);
    automatic(rightAutomaticCheck, hm::AxisSide::Right, rightMaxEdit, rightMinEdit);
    automatic(xAutomaticCheck, hm::AxisSide::Bottom, rightMaxEdit, rightMinEdit);
    // The chart bar's arrows go home after a plot when these are ticked.
    hm::connectGuarded(leftAutomaticCheck, &QCheckBox::toggled, this, [this](bool ticked) { state_.leftAxisAutomatic = ticked; });
    // toggled, unlike clicked, also reports ticks set by the program. The ticks from buildAxisRows
    // came before this connection, so state_ hears only of later changes.
    hm::connectGuarded(rightAutomaticCheck, &QCheckBox::toggled, this, [this](bool ticked) { state_.rightAxisAutomatic = ticked; });
}

// Makes each Linear and Log pair act as alternatives and applies the choice at once, without
// Apply.
void AxisPanel::connectScaleBoxes() {
    // The scale boxes act on the chart the panel serves.
    auto scale = [this](QCheckBox* box, QCheckBox* partner, hm::AxisSide side, bool logarithmic) {
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, box, partner, side, logarithmic] {
            partner->setChecked(false);
            // Looked up at each click, since one panel serves both charts in turn; with any other
            // active chart there is nothing to change.
            hm::Chart* chart = state_.activeChart == ActiveChart::TimeSeries ? &timeChart_
                               : state_.activeChart == ActiveChart::Xy       ? &xyChart_
                                                                             : nullptr;
            if (side == hm::AxisSide::Right && state_.activeChart != ActiveChart::TimeSeries) chart = nullptr;
            if (chart) setChartLog(*chart, side, logarithmic);
            // The tick follows what the axis holds after the attempt. Clicking an already ticked
            // Linear box would clear it, but the axis is still linear, so the tick is put back.
            // Without a chart the click stands.
            box->setChecked(chart ? chart->axis(side).logarithmic == logarithmic : box->isChecked());
        });
    };
    scale(leftLogCheck, leftLinearCheck, hm::AxisSide::Left, true);
    scale(leftLinearCheck, leftLogCheck, hm::AxisSide::Left, false);
    scale(xLogCheck, xLinearCheck, hm::AxisSide::Bottom, true);
    scale(xLinearCheck, xLogCheck, hm::AxisSide::Bottom, false);
    scale(rightLogCheck, rightLinearCheck, hm::AxisSide::Right, true);
    scale(rightLinearCheck, rightLogCheck, hm::AxisSide::Right, false);
}

// Makes the four size boxes act as one choice and closes the panel after it. The size is passed on
// only while the XY chart is active, though the ticks change in either case.
void AxisPanel::connectSizeBoxes() {
    for (std::size_t i = 0; i < 4; ++i) {
        hm::connectGuarded(sizeChecks[i], &QCheckBox::clicked, this, [this, i] {
            for (std::size_t j = 0; j < 4; ++j) sizeChecks[j]->setChecked(j == i);
            if (state_.activeChart == ActiveChart::Xy) state_.xyChartSizeChosen(static_cast<int>(i));
            axisPanel->hide();
        });
    }
}

// Resizes without moving, so the panel opens where it last stood.
void AxisPanel::showFor(bool timeSeries) {
    axisPanel->resize(265, 233);
    axisPanel->show();
    axisPanel->raise();
    // The time-series chart has no X row and no size boxes; the XY chart has them again.
    for (QWidget* w : std::initializer_list<QWidget*>{xAutomaticCheck, xLinearCheck, xLogCheck, sizeChecks[0], sizeChecks[1], sizeChecks[2],
                                                      sizeChecks[3]})
        w->setEnabled(!timeSeries);
    // The right axis row is set up only for the time series; for the XY chart it stays as it is.
    // The X boxes disabled above keep their ticks, and applyRanges still reads the Automatic one.
    if (!timeSeries) return;
    for (QWidget* w : std::initializer_list<QWidget*>{rightAutomaticCheck, rightLinearCheck, rightLogCheck}) w->setEnabled(true);
    rightMaxLabel->setText("Right Y max");
    rightMinLabel->setText("Right Y min");
    rightStepLabel->setText("Right Y inc");
}

// Restores the built left edge and size but keeps the present vertical position.
void AxisPanel::place() { axisPanel->setGeometry(300, axisPanel->y(), 265, 233); }

// Closes the panel whichever chart is active, but applies ranges only for the time series.
void AxisPanel::applyRanges() {
    axisPanel->hide();
    if (state_.activeChart != ActiveChart::TimeSeries) return;
    // A typed range with the step between its ticks.
    auto typed = [this](QLineEdit* maxEdit, QLineEdit* minEdit, QLineEdit* incEdit, hm::AxisSide side) {
        const float max = TextToFloatPlain(bytes(maxEdit->text()));
        float min = TextToFloatPlain(bytes(minEdit->text()));
        // Unlike an unticked Automatic box, Apply holds on to the typed maximum: a minimum of 50
        // and a maximum of 10 give 9 to 10. Equal values pass unchanged.
        if (min > max) min = max - 1.0f;
        const float increment = TextToFloatPlain(bytes(incEdit->text()));
        // Starting from the present settings keeps the logarithmic flag as it is.
        hm::AxisSettings s = timeChart_.axis(side);
        s.automatic = false;
        s.minimum = min;
        s.maximum = max;
        s.increment = increment;
        timeChart_.setAxis(side, s);
    };
    if (leftAutomaticCheck->isChecked())
        setChartRange(timeChart_, hm::AxisSide::Left, true, 0, 0);
    else
        typed(leftMaxEdit, leftMinEdit, leftStepEdit, hm::AxisSide::Left);
    // The bottom axis follows the same edits as its Automatic box.
    if (xAutomaticCheck->isChecked())
        setChartRange(timeChart_, hm::AxisSide::Bottom, true, 0, 0);
    else
        typed(rightMaxEdit, rightMinEdit, rightStepEdit, hm::AxisSide::Bottom);
}

}  // namespace hm::fe
