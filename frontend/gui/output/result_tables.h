#pragma once
// The output window's result tables and time-series chart: the Results menu's loaders, the
// results grid with its column head, the chart with its page bar, axis sides and limit
// arrows, the trace panel that chooses the charted columns, and the File menu's exports.

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "frontend/gui/output/result_table.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QSlider;
class QWidget;

namespace hm {
class Chart;
class StringGrid;
}

namespace hm::fe {

class OutputState;
class Project;
struct OutputLayout;
struct OutputMenus;

class ResultTables : public QObject {
    Q_OBJECT
public:
    ResultTables(OutputState& state, QWidget& central, const OutputMenus& menus);

    // Menus: the result tables (a run enables them), the exports, the column widths.
    QAction* Hourly1 = nullptr;
    QAction* Daily1 = nullptr;
    QAction* Monthly1 = nullptr;
    QAction* Annual1 = nullptr;
    QAction* Annual3 = nullptr;       // File > Save Results to file > Annual (.csv)
    QAction* Monthly3 = nullptr;      // ... Monthly (.csv)
    QAction* Dailycsv1 = nullptr;     // ... Daily (.csv)
    QAction* calibration2 = nullptr;  // File > Create selected hm files > daily - selected column (.flo)
    QAction* morecolumns1 = nullptr;  // spreadsheet > decrease column width
    QAction* lesscolumns1 = nullptr;  // spreadsheet > increase column width
    // The save dialogs; tests replace them with a function that gives the chosen path
    // (empty: cancelled).
    std::function<std::string(const std::string& filter, const std::string& folder)> chooseSavePath;

    // The results grid, its column head, and a spare grid nothing fills.
    hm::StringGrid* StringGrid1 = nullptr;
    hm::StringGrid* StringGrid6 = nullptr;
    hm::StringGrid* StringGrid2 = nullptr;
    // The time-series chart with the loaded row count and the hourly file's column count.
    hm::Chart* Chart3 = nullptr;
    QLineEdit* Edatapoints = nullptr;
    QLabel* Label4 = nullptr;
    // The chart's bar: the page size, the axes' Automatic and Log Scale boxes, "redraw".
    QFrame* Pchart3axis = nullptr;
    QSlider* TBmonthly = nullptr;
    QSlider* TBannual = nullptr;
    QLineEdit* Egraphlen = nullptr;
    QCheckBox* CBautoyleft = nullptr;
    QCheckBox* CBlog = nullptr;
    QCheckBox* CBautoyr = nullptr;
    QCheckBox* CBlog2 = nullptr;
    QPushButton* BBcht3redraw = nullptr;
    // The limit arrows (Gupper, Glower, Gupper2, Glower2), their home heights, the limit the
    // next left click on the chart records (1 left maximum, 2 left minimum, 3 right maximum,
    // 4 right minimum; 0 none) and the limits recorded.
    std::array<QPushButton*, 4> arrows{};
    std::array<int, 4> arrowHome{};
    int pendingLimit = 0;
    std::array<int, 4> recordedLimits{};  // left max, left min, right max, right min
    // The trace panel.
    QFrame* Pinputposn = nullptr;
    QLineEdit* Extitle = nullptr;
    QLabel* Lxtitle = nullptr;
    std::array<QLineEdit*, 5> Etrace{};  // Etrace1 to Etrace5: result columns charted
    std::array<QLabel*, 5> Ltrace{};
    std::array<QPushButton*, 5> Ltaxis{};  // Lt1axis to Lt5axis: "  L" or "  R"
    std::array<bool, 5> traceOnRight{};
    QPushButton* BitBtn12n = nullptr;    // "Plot selected variables"
    QPushButton* BBplotxy = nullptr;     // "Plot XY graph"
    QPushButton* Bstats = nullptr;       // "Central tendency and variability"
    QPushButton* Bdailyststs = nullptr;  // "Frequency Estimates"
    QPushButton* BBcompareruns = nullptr;  // "Run compare program" (disabled)
    QPushButton* BBrtos = nullptr;       // "To Project Layout"
    int chartWindowStart = 0;  // first result row of the chart page

    // Shows a loaded result table in the grids and charts its first page; `timestep` is 1
    // daily or hourly, 2 monthly, 3 annual, `pageLimit` the most rows a chart page takes.
    // No table (a failed load) clears both grids and the chart.
    void ShowResultTable(std::optional<ResultTable> table, int timestep, int pageLimit);
    // The menu loaders: a missing or headless file is reported and clears the grids.
    void Hourly1Click();
    void Daily1Click();
    void Monthly1Click();
    void Annual1Click();
    // Charts the chosen columns of the result table from the chart window's first row.
    void PlotSelectedTraces();
    void StringGrid1Click(int row);
    void TBmonthlyChange(int position);
    void BitBtn12nClick();
    void LtaxisClick(int trace);
    void ArrowClick(int arrow);
    void Chart3MouseDown(const QPoint& point, Qt::MouseButton button);
    void BBcht3redrawClick();
    void ExportCsv(const char* fileName, bool withFileMark);
    void calibration2Click();
    void BBcomparerunsClick();
    // Takes the places of a window layout.
    void place(const OutputLayout& layout);

private:
    void buildMenus(const OutputMenus& menus);
    void setSaveDialog(QWidget* dialogParent);
    void buildGrids(QWidget& central);
    void buildChart(QWidget& central);
    void buildChartBar(QWidget& central);
    void buildTracePanel(QWidget& central);
    void connectMenus();
    void connectTracePanel();
    void connectChart();
    void clearResults();
    void clearHead();
    void loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel = nullptr);
    void refreshRightAxisControls();
    void sendArrowsHome(bool left, bool right);
    // Shows the table's captions over the traces and their column numbers in the state.
    void showTraceCaptions();
    void setColumnWidth(int width);
    void runEnded(bool completed, const std::optional<ResultTable>& monthly);

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
