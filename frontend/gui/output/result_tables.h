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
    QAction* hourlyAction = nullptr;
    QAction* dailyAction = nullptr;
    QAction* monthlyAction = nullptr;
    QAction* annualAction = nullptr;
    QAction* annualCsvAction = nullptr;       // File > Save Results to file > Annual (.csv)
    QAction* monthlyCsvAction = nullptr;      // ... Monthly (.csv)
    QAction* dailyCsvAction = nullptr;     // ... Daily (.csv)
    QAction* dailyFloAction = nullptr;  // File > Create selected hm files > daily - selected column (.flo)
    QAction* narrowerColumnsAction = nullptr;  // spreadsheet > decrease column width
    QAction* widerColumnsAction = nullptr;  // spreadsheet > increase column width
    // The save dialogs; tests replace them with a function that gives the chosen path
    // (empty: cancelled).
    std::function<std::string(const std::string& filter, const std::string& folder)> chooseSavePath;

    // The results grid, its column head, and a spare grid nothing fills.
    hm::StringGrid* resultGrid = nullptr;
    hm::StringGrid* headGrid = nullptr;
    hm::StringGrid* spareGrid = nullptr;
    // The time-series chart with the loaded row count and the hourly file's column count.
    hm::Chart* timeChart = nullptr;
    QLineEdit* rowCountEdit = nullptr;
    QLabel* hourlyColumnsLabel = nullptr;
    // The chart's bar: the page size, the axes' Automatic and Log Scale boxes, "redraw".
    QFrame* chartBar = nullptr;
    QSlider* pageBar = nullptr;
    QSlider* annualPageBar = nullptr;
    QLineEdit* pageSizeEdit = nullptr;
    QCheckBox* autoLeftCheck = nullptr;
    QCheckBox* logLeftCheck = nullptr;
    QCheckBox* autoRightCheck = nullptr;
    QCheckBox* logRightCheck = nullptr;
    QPushButton* redrawButton = nullptr;
    // The limit arrows (Gupper, Glower, Gupper2, Glower2), their home heights, the limit the
    // next left click on the chart records (1 left maximum, 2 left minimum, 3 right maximum,
    // 4 right minimum; 0 none) and the limits recorded.
    std::array<QPushButton*, 4> limitArrows{};
    std::array<int, 4> arrowHomes{};
    int pendingLimit = 0;
    std::array<int, 4> recordedLimits{};  // left max, left min, right max, right min
    // The trace panel.
    QFrame* tracePanel = nullptr;
    QLineEdit* xColumnEdit = nullptr;
    QLabel* xCaptionLabel = nullptr;
    std::array<QLineEdit*, 5> traceEdits{};  // Etrace1 to Etrace5: result columns charted
    std::array<QLabel*, 5> traceLabels{};
    std::array<QPushButton*, 5> traceSideButtons{};  // Lt1axis to Lt5axis: "  L" or "  R"
    std::array<bool, 5> traceOnRight{};
    QPushButton* plotTracesButton = nullptr;    // "Plot selected variables"
    QPushButton* plotXyButton = nullptr;     // "Plot XY graph"
    QPushButton* statisticsButton = nullptr;       // "Central tendency and variability"
    QPushButton* frequencyButton = nullptr;  // "Frequency Estimates"
    QPushButton* compareRunsButton = nullptr;  // "Run compare program" (disabled)
    QPushButton* toLayoutButton = nullptr;       // "To Project Layout"
    int chartWindowStart = 0;  // first result row of the chart page

    // Shows a loaded result table in the grids and charts its first page; `timestep` is 1
    // daily or hourly, 2 monthly, 3 annual, `pageLimit` the most rows a chart page takes.
    // No table (a failed load) clears both grids and the chart.
    void showResultTable(std::optional<ResultTable> table, int timestep, int pageLimit);
    // The menu loaders: a missing or headless file is reported and clears the grids.
    void loadHourly();
    void loadDaily();
    void loadMonthly();
    void loadAnnual();
    // Charts the chosen columns of the result table from the chart window's first row.
    void plotSelectedTraces();
    void pageFromRow(int row);
    void setPageSize(int position);
    void plotTraces();
    void switchTraceSide(int trace);
    void armLimit(int arrow);
    void timeChartPressed(const QPoint& point, Qt::MouseButton button);
    void redrawTimeChart();
    void exportCsv(const char* fileName, bool withFileMark);
    void exportDailyFlo();
    void compareRuns();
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
    // Sets a trace to no column where the table loaded has no column of its number.
    void forgetMissingColumns();
    void clearHead();
    void loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel = nullptr);
    // The window's title says whether the table on show was read from a file the last run
    // could not write (`fileName`; empty: a table of this run, or none).
    void markEarlierRunTable(const std::string& fileName);
    void refreshRightAxisControls();
    void sendArrowsHome(bool left, bool right);
    // Shows the table's captions over the traces and their column numbers in the state.
    void showTraceCaptions();
    void setColumnWidth(int width);
    // Widens the columns of both grids to their head texts and their widest values.
    void fitColumnsToTexts();
    void runEnded(bool completed, const std::optional<ResultTable>& monthly);

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
