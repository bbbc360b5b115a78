// Geometry of the layout and output windows, fitted to the screen as they are made.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/main/screen_fit.h"
#include "frontend/gui/output/output_window.h"
#include "tests/frontend/frontend_fixture.h"

namespace {

TEST(FrontendScreenFit, WindowsAndPanelsFitTheScreen) {
    struct Case {
        int w, h, dpi;
        int width, height, paintW, paintH, panel1W, panel1H, pageTop, icon, optionsW, nodesH;
        bool nav;
    };
    const Case cases[] = {
        {800, 600, 96, 795, 560, 625, 450, 545, 415, 42, 16, 620, 512, false},
        {1024, 768, 96, 1019, 728, 849, 618, 769, 583, 42, 16, 780, 600, true},
        {1920, 1080, 120, 1914, 1030, 1744, 920, 1664, 870, 47, 20, 780, 600, true},
        {1920, 1080, 144, 1913, 1020, 1743, 910, 1663, 845, 52, 20, 780, 600, true},
        {1920, 1080, 168, 1912, 1010, 1742, 900, 1662, 820, 57, 20, 780, 600, true},
        {1920, 1080, 192, 1915, 1040, 1745, 930, 1665, 895, 42, 16, 780, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "@" + std::to_string(c.dpi));
        hm::fe::LayoutGeometry g = hm::fe::layoutGeometry(c.w, c.h, c.dpi);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.paintWidth, c.paintW);
        EXPECT_EQ(g.paintHeight, c.paintH);
        EXPECT_EQ(g.panel1Width, c.panel1W);
        EXPECT_EQ(g.panel1Height, c.panel1H);
        EXPECT_EQ(g.panelOptionsTop, 5 + c.panel1H + 5);
        EXPECT_EQ(g.editorPageTop, c.pageTop);
        EXPECT_EQ(g.iconHalfSize, c.icon);
        EXPECT_EQ(g.panelOptionsWidth, c.optionsW);
        EXPECT_EQ(g.panelNodesHeight, c.nodesH);
        EXPECT_EQ(g.navigationShown, c.nav);
    }
}

class FrontendLayoutWindowFrame : public hmtest::FrontEndTest {};

TEST_F(FrontendLayoutWindowFrame, WindowTakesItOnCreation) {
    start();
    hm::fe::LayoutWindow& form = *layoutWindow;
    form.placeForScreen(1920, 1080, 120);
    EXPECT_EQ(form.size(), QSize(1914, 1030));
    EXPECT_EQ(form.paintExtentWidth, 1744);
    EXPECT_EQ(form.paintExtentHeight, 920);
    EXPECT_EQ(form.editorPageTop, 47);
    EXPECT_EQ(form.displaySettings.iconHalfSize, 20);
    EXPECT_EQ(form.displaySettings.hitRadius, 18);
    EXPECT_EQ(form.displaySettings.background1File, "none");
    EXPECT_FALSE(form.gridShown);
}

TEST(FrontendScreenFit, WindowsStayInsideTheFreeArea) {
    struct Case {
        const char* name;
        QRect wanted, available;
        bool mayShrink;
        QRect fitted;
    };
    const Case cases[] = {
        {"fits", {224, 100, 368, 240}, {0, 0, 1920, 1040}, true, {224, 100, 368, 240}},
        // The help window's designed place on a 768-line screen with a 40-pixel task bar.
        {"768 lines", {224, 699, 368, 240}, {0, 0, 1366, 728}, true, {224, 488, 368, 240}},
        // A 1080 screen at 150 %: 720 logical lines.
        {"1080 at 150 %", {224, 699, 368, 240}, {0, 0, 1280, 680}, true, {224, 440, 368, 240}},
        {"past the right", {1200, 10, 300, 200}, {0, 0, 1280, 680}, true, {980, 10, 300, 200}},
        {"free area offset by a dock", {0, 0, 300, 200}, {64, 30, 1216, 650}, true, {64, 30, 300, 200}},
        {"too large, shrinks", {4, 0, 1914, 1030}, {0, 0, 1280, 680}, true, {0, 0, 1280, 680}},
        {"too large, fixed", {4, 0, 1914, 1030}, {0, 0, 1280, 680}, false, {0, 0, 1914, 1030}},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::fe::fitWithin(c.wanted, c.available, c.mayShrink), c.fitted) << c.name;
}

// A content larger than the room scrolls: the clipped side shows a scroll bar, and the other
// side grows by the bar's width where the room allows (or is clipped in turn).
TEST(FrontendScreenFit, ALargerContentScrollsInsideTheRoom) {
    struct Case {
        const char* name;
        QSize content, room, shown;
    };
    const Case cases[] = {
        {"fits", {600, 700}, {1920, 1040}, {600, 700}},
        {"fits exactly", {1920, 1040}, {1920, 1040}, {1920, 1040}},
        {"too tall", {600, 1300}, {1920, 1040}, {616, 1040}},
        {"too wide", {2100, 500}, {1920, 1040}, {1920, 516}},
        {"too tall, the bar makes it too wide", {1910, 1300}, {1920, 1040}, {1920, 1040}},
        {"too wide, the bar makes it too tall", {2100, 1030}, {1920, 1040}, {1920, 1040}},
        {"both", {2500, 2500}, {1280, 680}, {1280, 680}},
        {"no screen", {600, 1300}, {0, 0}, {600, 1300}},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::fe::scrolledSize(c.content, c.room, 16), c.shown) << c.name;
}

TEST(FrontendOutputWindow, SizeFollowsTheScreen) {
    EXPECT_EQ(hm::fe::OutputWindow::windowSize(1024, 768, 96), QSize(1014, 728));
    EXPECT_EQ(hm::fe::OutputWindow::windowSize(1920, 1080, 120), QSize(1908, 1030));
    EXPECT_EQ(hm::fe::OutputWindow::windowSize(1920, 1080, 144), QSize(1905, 1020));
    EXPECT_EQ(hm::fe::OutputWindow::windowSize(1920, 1080, 168), QSize(1903, 1010));
}

// Each top-level window the front end opens, shown as a person sees it.
class FrontendWindowScreenFit : public hmtest::FrontEndTest {
protected:
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    static std::string rectText(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
    // The window lies inside the screen's free area, and the lowest and the rightmost of the
    // controls a person acts on (buttons, edits, choices), where it has any, can be brought
    // into view whole: they lie inside the window, or its client panel scrolls them into its
    // view.
    static void expectOnScreenAndInReach(QWidget& window) {
        SCOPED_TRACE(window.objectName().toStdString());
        const QRect free = window.screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window.frameGeometry()))
            << rectText(window.frameGeometry()) << " on " << rectText(free);
        std::vector<QWidget*> controls;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                   qobject_cast<QComboBox*>(w)))
                controls.push_back(w);
        if (controls.empty()) return;  // a window that only shows a text
        auto placeOf = [&window](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
        const auto lowest = std::max_element(controls.begin(), controls.end(), [&](QWidget* a, QWidget* b) {
            return placeOf(a).bottom() < placeOf(b).bottom();
        });
        const auto rightmost = std::max_element(controls.begin(), controls.end(), [&](QWidget* a, QWidget* b) {
            return placeOf(a).right() < placeOf(b).right();
        });
        auto* scroller = qobject_cast<QScrollArea*>(static_cast<QMainWindow&>(window).centralWidget());
        for (QWidget* w : {*lowest, *rightmost}) {
            SCOPED_TRACE(w->objectName().toStdString());
            QWidget* view = &window;
            if (scroller && scroller->widget() && scroller->widget()->isAncestorOf(w)) {
                scroller->ensureWidgetVisible(w, 0, 0);
                settle();
                view = scroller->viewport();
            }
            const QRect seen(w->mapTo(view, QPoint(0, 0)), w->size());
            EXPECT_TRUE(view->rect().contains(seen)) << rectText(seen) << " in " << rectText(view->rect());
        }
    }
};

// Texts that need more room than the screen has: the output window stays modal and inside
// the screen's free area, and its client panel scrolls its lowest and rightmost controls
// into view.
TEST_F(FrontendWindowScreenFit, OutputWindowWithAFontLargerThanTheScreenHoldsScrolls) {
    start();
    frontEnd_->showOutputWindow();
    hm::fe::OutputWindow& out = *outputWindow;
    settle();
    QFont large = out.font();
    large.setPointSizeF(large.pointSizeF() * 2.5);
    out.setFont(large);
    settle();
    EXPECT_TRUE(out.isVisible() && out.isModal());
    // The texts need more than the screen: else the case shows nothing.
    const QRect free = out.screen()->availableGeometry();
    const QWidget* client = out.scroller->widget();
    ASSERT_TRUE(client->height() > free.height() || client->width() > free.width())
        << client->width() << "x" << client->height();
    expectOnScreenAndInReach(out);
}

// Every top-level window at the screen setting the process runs with (CTest runs this also
// at a font density of 144 and a scale of 1.5 together, where the screen has 853 by 480
// logical pixels): the main window with each of its panels, the layout, help and output
// windows.
TEST_F(FrontendWindowScreenFit, EveryWindowStaysOnTheScreenInReach) {
    start();
    settle();
    expectOnScreenAndInReach(*mainWindow);
    for (QAction* panel : {mainWindow->projectInfoAction, mainWindow->manageFoldersAction, mainWindow->changeUnitsAction,
                           mainWindow->aboutAction}) {
        SCOPED_TRACE(panel->text().toStdString());
        panel->trigger();
        settle();
        expectOnScreenAndInReach(*mainWindow);
    }
    layoutWindow->show();
    settle();
    expectOnScreenAndInReach(*layoutWindow);
    mainWindow->showOptionsHelp(3);
    settle();
    expectOnScreenAndInReach(*helpWindow);
    frontEnd_->showOutputWindow();
    settle();
    expectOnScreenAndInReach(*outputWindow);
}

}  // namespace
