#include "frontend/gui/output/result_layout.h"

#include <algorithm>

namespace hm::fe {

OutputLayout ComputeOutputLayout(int screenWidth, int screenHeight, int dotsPerInch) {
    int widthMargin = 10, heightMargin = 40, reduction = 50;
    switch (dotsPerInch) {
    case 120: widthMargin = 12, heightMargin = 50, reduction = 62; break;
    case 144: widthMargin = 15, heightMargin = 60, reduction = 75; break;
    case 168: widthMargin = 17, heightMargin = 70, reduction = 87; break;
    default: break;
    }
    OutputLayout l;
    const int w = screenWidth - widthMargin;
    const int h = screenHeight - heightMargin;
    l.window = QSize(w, h);
    const int half = h / 2;
    const int c = half <= 299 ? 300 : half;
    l.chart3 = QRect(185, h - c - 50, w - 210, c - reduction);
    l.traces = QPoint(5, l.chart3.top());
    if (w <= 819) {
        l.chart3.moveTop(h - c - 20);
        l.returnButtonShown = false;
    }
    // The limit arrows stand in the chart's side margins, beside its axis labels.
    const int lowerArrow = l.chart3.height() - 50;
    const int rightArrow = l.chart3.width() - kLimitArrowWidth - 5;
    l.limitArrows = {QPoint(5, 30), QPoint(5, lowerArrow), QPoint(rightArrow, 30), QPoint(rightArrow, lowerArrow)};
    l.returnButton = QPoint(w - 185, l.chart3.top() + l.chart3.height() + 10);
    // Panels placed from the right edge start inside the window on a narrow screen.
    l.summaryPanel = QPoint(std::max(w - 920, 0), 0);
    l.chartBar = QRect(l.chart3.left(), l.chart3.top() - 26, std::min(l.chart3.width(), 940), 26);
    l.head = QRect(0, 0, w - 17, 68);
    // The results table ends above the chart's control bar.
    l.table = QRect(0, 68, w - 17, std::min(std::max(half - 126, 150), l.chartBar.top() - 68));
    // The water summary ends above the chart's control bar.
    l.waterSummary = QRect(0, 0, w - 6, std::min(std::max(half - 60, 185), l.chartBar.top()));
    l.statistics = QRect(4, l.chart3.top() + 5, 400, 330);
    // The XY chart ends where the results table does, above the chart's control bar.
    l.xyChart = QRect(screenWidth / 2 - 20, 4, screenWidth / 2 - 10, l.table.top() + l.table.height() - 4);
    // The monthly bars stand left of the XY chart, apart from it, as large as the font's
    // density needs for the month numbers under their bars.
    const QSize bars(325 * std::max(dotsPerInch, 96) / 96, 233 * std::max(dotsPerInch, 96) / 96);
    l.monthlyBars = QRect(QPoint(std::max(l.xyChart.left() - 8 - bars.width(), 0), 0), bars);
    if (w < 1228) {
        l.runoffSetBar = QRect(2, h - 90, w - 8, 44);
        l.runoffEditWidth = (w - 163) / 15;
    } else {
        l.runoffSetBar = QRect(2, h - 90, 1213, 44);
        l.runoffEditWidth = 70;
    }
    return l;
}

ChartPlace XyChartPlace(int box, int screenWidth, int screenHeight, int tracePanelWidth, int tableBottom) {
    switch (box) {
    case 0: return {tracePanelWidth - 20, screenWidth - tracePanelWidth - 20, screenHeight - 100};
    case 1: return {5, screenWidth - 20, tableBottom};
    case 2: return {screenWidth / 2 - 15, screenWidth / 2 - 10, tableBottom};
    default: return {screenWidth - tableBottom - 20, tableBottom, tableBottom};
    }
}

CellColours WaterSummaryCellColours(int column, int row) {
    if (column == 1 && (row == 0 || row == 1)) return {QColor(Qt::white), QColor(Qt::black)};
    if (column >= 2 && column <= 11) return {QColor(255, 119, 117), QColor(Qt::black)};
    if (column == 12 || column == 13) return {QColor(255, 255, 136), QColor(Qt::black)};
    if (column >= 14 && column <= 16) return {QColor(128, 255, 128), QColor(Qt::black)};
    return {QColor(188, 220, 245), QColor()};
}

}  // namespace hm::fe
