/*
 * Builds the output window: a scrolling client panel, the menu bar, one shared OutputState and the
 * parts that place their controls on the panel. The constructor makes the state, then the parts,
 * then settles which panel lies over which, and lays everything out for the screen. Later, an
 * opened project changes the title and is announced to the parts through the state's signal, and
 * gaining the activation may close the node editor.
 */
#include "frontend/gui/output/output_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/screen_fit.h"
#include "frontend/gui/output/axis_panel.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/result_statistics.h"
#include "frontend/gui/output/result_summaries.h"
#include "frontend/gui/output/result_tables.h"
#include "frontend/gui/output/run_control.h"
#include "frontend/gui/window_links.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

OutputWindow::OutputWindow(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("runprogram");
    setWindowTitle("DI2022 Output Information");
    // The parts are placed on a client panel that follows the window's size; where the
    // texts need more room than the screen leaves the window, the panel keeps its size and
    // scrolls.
    auto* central = new QWidget;
    central->setObjectName("RunClient");
    scroller = setScrolledClient(*this, central, "RunScroll");
    // These figures stand when there is no primary screen. The dots per inch are rounded, not cut,
    // because windowSize matches exact values: 119.6 has to count as 120.
    int w = 800, h = 600, dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        w = s->size().width();
        h = s->size().height();
        dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    }
    resize(windowSize(w, h, dpi));
    keepOnScreen(this);

    // The struct is local to this constructor, so a part that needs a menu later must keep the
    // QMenu pointer and not a reference to the struct.
    OutputMenus menus;
    menus.file = menuBar()->addMenu("File");
    menus.previousRun = menuBar()->addMenu("Load  Previous Run");
    menus.run = menuBar()->addMenu("Run");
    menus.results = menuBar()->addMenu("Results");
    menus.summary = menuBar()->addMenu("Summary");
    menus.additional = menuBar()->addMenu("Additional");
    menus.additional->setObjectName("Additional1");
    menus.graph = menuBar()->addMenu("Graph");
    menus.spreadsheet = menuBar()->addMenu("spreadsheet");

    // The order matters: every part takes the state, and the axis panel also takes the charts that
    // the tables and the statistics own, so those two have to exist before it.
    state = new OutputState(project_, links_, this);
    state->screenMetrics = {w, h, dpi};
    runControl = new RunControl(*state, *central, menus);
    tables = new ResultTables(*state, *central, menus);
    statistics = new ResultStatistics(*state, *central, menus);
    axes = new AxisPanel(*state, *central, menus, *tables->timeChart, *statistics->xyChart);
    summaries = new ResultSummaries(*state, *central, menus);
    // Panels are found by name among the children of the client panel, so this has to wait until
    // all parts have made theirs.
    stackPanels(*central);
    applyLayout(w, h, dpi);

    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

// Each raise() puts a panel above all its siblings, so the last name in the list ends on top. A
// name with no direct child of the client panel is passed over, which means a renamed panel
// silently loses its place in the order.
void OutputWindow::stackPanels(QWidget& central) {
    const char* const bottomFirst[] = {"Pruninfo",  "Panelrfro",   "PCcalibration", "Prfrofac", "Panelload",
                                       "SGtotsum",  "StringGrid6", "StringGrid1",   "StringGrid2", "Chart3",
                                       "Chart2",    "Pchart3axis", "Pinputposn",    "BBrtos",   "Panelgraf",
                                       "Pchart4",   "PageControl1", "PanelStat",    "Pelecsummary"};
    for (const char* name : bottomFirst)
        if (QWidget* panel = central.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) panel->raise();
}

void OutputWindow::projectOpened() {
    setWindowTitle(qs("Current project name - " + project_.name()));
    state->resultsCleared();
}

// Leaves a margin that grows with the screen's scaling: 1920 by 1080 gives 1908 by 1030 at 120
// dots per inch. Values between the listed ones, such as 110, take the default margins and give
// 1910 by 1040.
QSize OutputWindow::windowSize(int screenWidth, int screenHeight, int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return {screenWidth - 12, screenHeight - 50};
        case 144: return {screenWidth - 15, screenHeight - 60};
        case 168: return {screenWidth - 17, screenHeight - 70};
        default: return {screenWidth - 10, screenHeight - 40};
    }
}

// Needs the state and the four parts it uses, so it can run only after they are made. The metrics
// are stored first, so nothing placed below works from an earlier screen's figures. The window
// takes the layout's size here, replacing the one set in the constructor.
void OutputWindow::applyLayout(int screenWidth, int screenHeight, int dotsPerInch) {
    state->screenMetrics = {screenWidth, screenHeight, dotsPerInch};
    const OutputLayout layout = ComputeOutputLayout(screenWidth, screenHeight, dotsPerInch);
    resize(layout.window);
    tables->place(layout);
    statistics->place(layout);
    summaries->place(layout);
    axes->place();
}

void OutputWindow::changeEvent(QEvent* event) {
    // The base class sees every event first. An activation change arrives on losing the activation
    // as well as on gaining it, and isActiveWindow() picks out the gain.
    QMainWindow::changeEvent(event);
    // The node editor closes behind the output window only where closing it asks nothing:
    // the way here settled its node first, and a question here would come back each time
    // its box gave the activation back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (links_.nodeEditorShown() && links_.nodeEditorSettled()) links_.closeNodeEditor();
    }
}

void OutputWindow::showOutputHelp(int topic) { state->showHelp(topic); }

}  // namespace hm::fe
