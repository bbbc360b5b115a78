#pragma once
// The output window: a frame as large as the screen allows that holds the run control, the
// result tables with the time-series chart, the axis panel, the statistics and the
// summaries. Each part builds its own controls on the window's client panel and observes the
// project; what they share goes through the window's OutputState. The client panel lies in
// a scroll area, so a window whose texts need more room than the screen has stays on the
// screen with all of it in reach.

#include <QMainWindow>

#include "frontend/gui/output/axis_panel.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/result_statistics.h"
#include "frontend/gui/output/result_summaries.h"
#include "frontend/gui/output/result_tables.h"
#include "frontend/gui/output/run_control.h"

class QScrollArea;

namespace hm::fe {

class Project;
class WindowLinks;

class OutputWindow : public QMainWindow {
    Q_OBJECT
public:
    OutputWindow(Project& project, WindowLinks& links);

    // The window's size for a screen of the given size and dots per inch.
    static QSize windowSize(int screenWidth, int screenHeight, int dotsPerInch);

    // Shows a topic of runithelp.rtf in the help window; the help window is hidden first
    // and shown again, so it comes to the front.
    void showOutputHelp(int topic);
    // The window's places for a screen of the given size and dots per inch.
    void applyLayout(int screenWidth, int screenHeight, int dotsPerInch);

    QScrollArea* scroller = nullptr;  // holds the client panel, "RunClient"
    OutputState* state = nullptr;
    RunControl* runControl = nullptr;
    ResultTables* tables = nullptr;
    AxisPanel* axes = nullptr;
    ResultStatistics* statistics = nullptr;
    ResultSummaries* summaries = nullptr;

protected:
    // The window coming to the front closes the node editor.
    void changeEvent(QEvent* event) override;

private:
    // Stacks the parts' panels in the order the window shows them, bottom first.
    void stackPanels(QWidget& central);
    // The window title of an opened project; the results of the last one are cleared.
    void projectOpened();

    Project& project_;
    WindowLinks& links_;
};

}  // namespace hm::fe
