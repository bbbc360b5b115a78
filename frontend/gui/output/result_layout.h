#pragma once
// The output window's places, worked out once from the screen's size and pixels per inch,
// the XY chart's size boxes, and the water summary's colours.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace hm::fe {

// The width of the time-series chart's limit arrows ("h=>", "L=>", "<=h", "<=L"); the chart
// keeps a side margin of this width and a little more for them.
constexpr int kLimitArrowWidth = 40;
constexpr int kLimitArrowMargin = kLimitArrowWidth + 8;

struct OutputLayout {
    QSize window;
    QRect chart3;        // the time-series chart
    QRect chartBar;      // Pchart3axis, the chart's control bar just above it
    QPoint traces;       // the trace panel's top-left
    bool returnButtonShown = true;
    QPoint returnButton;
    std::array<QPoint, 4> limitArrows{};  // Gupper, Glower, Gupper2, Glower2 (their homes)
    QPoint summaryPanel;
    QRect head;          // StringGrid6
    QRect table;         // StringGrid1
    QRect waterSummary;  // SGtotsum
    QRect statistics;    // PageControl1
    QRect xyChart;       // Chart2
    QRect monthlyBars;   // Pchart4
    QRect runoffSetBar;  // Prfrofac
    int runoffEditWidth = 70;
};

OutputLayout ComputeOutputLayout(int screenWidth, int screenHeight, int dotsPerInch);

// The XY chart's place for a size box (0 Large, 1 Long, 2 Medium, 3 Small), with the trace
// panel's width and the bottom of the results grid.
struct ChartPlace {
    int left;
    int width;
    int height;
};
ChartPlace XyChartPlace(int box, int screenWidth, int screenHeight, int tracePanelWidth, int tableBottom);

// The water summary's cell colours by column (and row for column 1); an invalid text colour
// means the system's button text colour.
struct CellColours {
    QColor background;
    QColor text;
};
CellColours WaterSummaryCellColours(int column, int row);

}  // namespace hm::fe
