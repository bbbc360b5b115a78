#pragma once
// The output window's axis panel ("Modify Axis Properties"): the ranges and scales of the
// time-series chart's axes and the scales and size of the XY chart, whichever chart was
// last used. The window hands it both charts; it opens for the chart right-clicked.

#include <QObject>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hm {
class Chart;
enum class AxisSide;
}

namespace hm::fe {

class OutputState;
struct OutputMenus;

// Sets an axis automatic, or to the range between `low` and `high` in either order; with
// `keepLog` false the axis turns linear.
void setChartRange(hm::Chart& chart, hm::AxisSide side, bool automatic, double low, double high, bool keepLog = true);
// Turns an axis logarithmic or linear; a fixed range that starts at or below zero starts just
// above it. A chart that cannot show its values on a log scale says so and stays as it was.
void setChartLog(hm::Chart& chart, hm::AxisSide side, bool logarithmic);

class AxisPanel : public QObject {
    Q_OBJECT
public:
    AxisPanel(OutputState& state, QWidget& central, const OutputMenus& menus, hm::Chart& timeChart, hm::Chart& xyChart);

    QAction* adjustGraphAction = nullptr;  // Graph > Adjust Graph Layout
    QFrame* axisPanel = nullptr;
    QCheckBox *xAutomaticCheck = nullptr, *xLinearCheck = nullptr, *xLogCheck = nullptr;
    QCheckBox *leftAutomaticCheck = nullptr, *leftLinearCheck = nullptr, *leftLogCheck = nullptr;
    QCheckBox *rightAutomaticCheck = nullptr, *rightLinearCheck = nullptr, *rightLogCheck = nullptr;
    QLineEdit *leftMaxEdit = nullptr, *leftMinEdit = nullptr, *leftStepEdit = nullptr;
    QLineEdit *rightMaxEdit = nullptr, *rightMinEdit = nullptr, *rightStepEdit = nullptr;
    QLabel *rightMaxLabel = nullptr, *rightMinLabel = nullptr, *rightStepLabel = nullptr;
    std::array<QCheckBox*, 4> sizeChecks{};  // CBxylarge, CBxylong, CBxymedium, CBxysmall
    QPushButton* applyButton = nullptr;  // "Apply"

    void applyRanges();
    // Takes its place on the window; it keeps its height.
    void place();

private:
    void buildAxisRows();
    void connectAutomaticBoxes();
    void connectScaleBoxes();
    void connectSizeBoxes();
    // Opens the panel for the time-series chart or for the XY chart.
    void showFor(bool timeSeries);

    OutputState& state_;
    hm::Chart& timeChart_;
    hm::Chart& xyChart_;
};

}  // namespace hm::fe
