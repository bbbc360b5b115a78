#pragma once
// What the output window's parts share: the project and the window links they serve, the
// display units of the last run, the loaded result table with the columns the trace panel
// chooses, the run period as the run information panel shows it, and the requests one part
// makes of another. A part changes its own controls only; it tells the others what
// happened through the signals here.

#include <QObject>
#include <QString>

#include <array>
#include <set>
#include <string>

#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/single_run.h"
#include "frontend/gui/output/text_table.h"
#include "frontend/gui/output/unit_factors.h"

namespace hm::fe {

class Project;
class WindowLinks;

// Which chart the axis panel and the scale boxes serve.
enum class ActiveChart { None = 0, TimeSeries = 3, Xy = 4 };

class OutputState : public QObject {
    Q_OBJECT
public:
    OutputState(Project& project, WindowLinks& links, QObject* parent = nullptr);

    Project& project() { return project_; }
    const Project& project() const { return project_; }

    // A result file of the open project's folder.
    std::string resultPath(const char* fileName) const;
    // Shows a topic of runithelp.rtf in the help window; the help window is hidden first
    // and shown again, so it comes to the front.
    void showHelp(int topic);
    // A run is to start: the node editor is closed first, settling the typing left on its
    // node; false when the user stays on the node (the run does not start).
    bool leaveNodeEditor();

    // The display units copied at the start of the last run.
    OutputUnitFactors unitFactors;
    // The loaded result table: its cells, whether a table is loaded (a failed load leaves
    // none) and its time step (1 daily or hourly, 2 monthly, 3 annual).
    ResultTableModel* resultTable() const { return resultTable_; }
    bool tableLoaded = false;
    int loadedTimestep = 0;
    // The result file the loaded table was read from.
    std::string tableFile;
    // Whether the water summary grid holds a summary (of a run or of a multiple run).
    bool summaryLoaded = false;
    // The result tables' files the last run that kept its files could not write: a table
    // read from one is an earlier run's.
    std::set<std::string> unwrittenFiles;
    // The column head as the head grid shows it: row 1 the names, row 2 the unit names.
    QString headText(int column, int row) const;
    // A cell of the loaded table as the results grid shows it.
    std::string cellText(int column, int row) const;
    // The rows loaded, the X column (1: time series) and the five trace columns as the trace
    // panel's edits hold them, and the traces' captions.
    int dataPoints = 0;
    int xColumn = 1;
    std::array<int, 5> traceColumns{2, 0, 0, 0, 0};
    QString xCaption = "time series";
    std::array<QString, 5> traceCaptions{"_____", "_____", "_____", "_____", "_____"};
    ActiveChart activeChart = ActiveChart::None;
    // The axis panel's Automatic boxes of the left and right axes.
    bool leftAxisAutomatic = true;
    bool rightAxisAutomatic = true;
    // The run information panel's assessment start year and record length, as typed.
    QString summaryYearText;
    QString recordYearsText;
    // The screen the window was laid out for, the trace panel's width and the bottom of the
    // results grid: the XY chart's size boxes place it from these.
    std::array<int, 3> screenMetrics{800, 600, 96};
    int tracePanelWidth = 0;
    int tableBottom = 0;

signals:
    // Another project opened: nothing of the last one's results stays on show.
    void resultsCleared();
    // A run is about to start; `hourly` says whether it writes hourly results.
    void runStarting(bool hourly);
    // The run ended (completed or not) with what it read; after a run that wrote no result
    // file the results on show stay (the result files are still the last completed run's).
    void runEnded(const hm::fe::SingleRunResult& result);
    // A multiple run averaged its summaries; `amalgamated` says whether its result tables
    // were written as one set.
    void multipleRunAveraged(const hm::fe::TextTable& averages, bool amalgamated);
    // A result table (or none) took the grids.
    void tableShown();
    // The water summary took the window's middle.
    void waterSummaryShown();
    // The trace panel's X column changed.
    void xColumnChanged();
    // The trace panel's commands the statistics serve.
    void xyPlotAsked();
    void statisticsAsked();
    void spellStatisticsAsked();
    // The axis panel is asked for the chart that was right-clicked.
    void axisPanelAsked(hm::fe::ActiveChart chart);
    // A limit picked on the time-series chart: 0 left maximum, 1 left minimum, 2 right
    // maximum, 3 right minimum.
    void limitPicked(int limit, int value);
    // The axis panel's size boxes: the XY chart is placed for box 0 Large ... 3 Small.
    void xyChartSizeChosen(int box);
    // What the statistics show on the axis panel: the size box ticked, the scales of the
    // XY chart's axes, and the maxima its edits take.
    void xySizeBoxShown(int box);
    void xyScalesShown(bool bottomLog);
    void axisMaximaShown(const QString& left, const QString& right);

private:
    Project& project_;
    WindowLinks& links_;
    ResultTableModel* resultTable_ = nullptr;
};

}  // namespace hm::fe
