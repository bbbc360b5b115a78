// The windows' life with the example open: each window shown, the program ended from each
// state by "End Hollowmere" or the main window's close box, and message boxes shown in front
// of the window that raised them. The sanitizer tree runs these too, so that a window's
// destruction is checked for undefined behaviour.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "tests/support/build_paths.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/preset_panel.h"
#include "platform/qt/message_box.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

class FrontendWindowLife : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
        startOnExample();
    }

    void startOnExample() {
        start();
        openExisting("example");
        ASSERT_TRUE(projectModel->isOpen()) << (messages_.texts.empty() ? std::string() : messages_.texts.back());
        messages_.texts.clear();
    }

    // The windows shown through the controls a person uses: the layout window from the main
    // window (with its output options panel when `presets`), the node editor on node 1 as a
    // click on the layout does, the output window from the layout's menu (it is modal), the
    // help window.
    void showWindows(bool editor, bool output, bool help, bool presets = false) {
        QTest::mouseClick(mainWindow->toLayoutButton, Qt::LeftButton);
        ASSERT_TRUE(layoutWindow->isVisible());
        if (presets) showOutputOptions();
        if (editor) {
            nodeEditor->openNode(1, QRect());
            ASSERT_TRUE(nodeEditor->isVisible());
        }
        if (help) helpWindow->show();
        if (output) {
            QAction* toOutput = layoutWindow->findChild<QAction*>("Run1");
            ASSERT_NE(toOutput, nullptr);
            toOutput->trigger();
            ASSERT_TRUE(outputWindow->isVisible());
        }
    }

    // The layout's "Output Options" view: the preset panel shown on the example's first preset,
    // and a press on its second row, which the panel reads through its watch on the list.
    void showOutputOptions() {
        QTest::mouseClick(layoutWindow->editor->outputOptionsRadio, Qt::LeftButton);
        ASSERT_TRUE(layoutWindow->presetDisplayPanel->isVisible());
        QListWidget* list = layoutWindow->presetPanel->entryTextList;
        ASSERT_GE(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(layoutWindow->presetPanel->moveCursor, 1);
    }

    // Runs the event loop with `action` queued; true when the loop ended by itself, false when
    // it was still running after the time limit.
    static bool loopEndsAfter(const std::function<void()>& action) {
        bool limitReached = false;
        QTimer::singleShot(0, action);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&limitReached] {
            limitReached = true;
            QApplication::exit(1);
        });
        limit.start(20000);
        const int code = QApplication::exec();
        return !limitReached && code == 0;
    }

    static std::vector<std::string> shownWindows() {
        std::vector<std::string> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.push_back(w->objectName().toStdString() + " " + w->windowTitle().toStdString());
        return shown;
    }
};

TEST_F(FrontendWindowLife, EndingClosesEveryWindowAndReturnsFromTheEventLoop) {
    struct Case {
        const char* name;
        bool layout, editor, output, help, presets;
        bool closeBox;  // the main window's close box; else "End Hollowmere"
    };
    const Case cases[] = {
        {"main window alone", false, false, false, false, false, false},
        {"layout shown", true, false, false, false, false, false},
        {"layout shown, close box", true, false, false, false, false, true},
        {"output options shown", true, false, false, false, true, false},
        {"output options shown, close box", true, false, false, false, true, true},
        {"node editor shown", true, true, false, false, false, false},
        {"node editor shown, close box", true, true, false, false, false, true},
        {"output shown", true, false, true, false, false, false},
        {"every window shown, close box", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.layout) showWindows(c.editor, c.output, c.help, c.presets);
        // The node editor's close comes first, while the other windows are still there.
        bool editorClosed = false, layoutShownAtEditorClose = false;
        QObject::connect(nodeEditor, &hm::fe::NodeEditor::closed, nodeEditor, [&] {
            editorClosed = true;
            layoutShownAtEditorClose = layoutWindow->isVisible();
        });
        EXPECT_TRUE(loopEndsAfter([this, &c] {
            if (c.closeBox)
                mainWindow->close();
            else
                mainWindow->endButton->click();
        }));
        EXPECT_EQ(shownWindows(), std::vector<std::string>{});
        if (c.editor) {
            EXPECT_TRUE(editorClosed);
            EXPECT_TRUE(layoutShownAtEditorClose);
        }
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        // The windows go as the program's end takes them.
        stop();
        startOnExample();
    }
}

TEST_F(FrontendWindowLife, EveryWindowShownAndTheFrontEndEndedWhileShown) {
    showWindows(true, true, true, true);
    for (QWidget* w : std::initializer_list<QWidget*>{mainWindow, layoutWindow, nodeEditor, outputWindow, helpWindow})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // Destroyed with every window shown, as a program ends when its loop is left otherwise.
    stop();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{});
}

// The output options panel watches its list's presses for as long as the layout window
// exists: closed by its close box and shown again, the window's list still moves the cursor.
// Its end, with the panel shown, reaches no part of the panel.
TEST_F(FrontendWindowLife, OutputOptionsOutliveALayoutCloseAndGoWithTheWindow) {
    showWindows(false, false, false, true);
    layoutWindow->close();
    EXPECT_FALSE(layoutWindow->isVisible());
    QTest::mouseClick(mainWindow->toLayoutButton, Qt::LeftButton);
    ASSERT_TRUE(layoutWindow->isVisible());
    QListWidget* list = layoutWindow->presetPanel->entryTextList;
    ASSERT_TRUE(layoutWindow->presetDisplayPanel->isVisible());
    ASSERT_GE(list->count(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(layoutWindow->presetPanel->moveCursor, 2);
    stop();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{});
}

// A message box's parent and stacking, checked while it is shown.
struct BoxSeen {
    bool shown = false;
    QWidget* parent = nullptr;
    bool staysOnTop = false;
};

BoxSeen showAndCloseMessage(const char* text) {
    BoxSeen seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.parent = box->parentWidget();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->buttons().front()->click();
    });
    hm::showMessage(text);
    return seen;
}

TEST_F(FrontendWindowLife, MessageBoxesShowInFrontOfTheWindowThatRaisedThem) {
    hm::QtMessageSink boxes;
    hm::ScopedMessageSink scoped(boxes);
    showWindows(true, false, false);

    // Raised from the node editor, which keeps itself above the other windows.
    nodeEditor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nodeEditor));
    BoxSeen seen = showAndCloseMessage("from the node editor");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, nodeEditor);
    EXPECT_TRUE(seen.staysOnTop);

    // Raised from the layout window while the editor is shown: in front of both.
    layoutWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(layoutWindow));
    seen = showAndCloseMessage("from the layout window");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, layoutWindow);
    EXPECT_TRUE(seen.staysOnTop);

    // Raised from the modal output window.
    nodeEditor->close();
    QAction* toOutput = layoutWindow->findChild<QAction*>("Run1");
    ASSERT_NE(toOutput, nullptr);
    toOutput->trigger();
    seen = showAndCloseMessage("from the output window");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, outputWindow);
    outputWindow->close();

    // With only the main window active, the box is the main window's and does not stay on top.
    layoutWindow->close();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
    seen = showAndCloseMessage("from the main window");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.parent, mainWindow);
    EXPECT_FALSE(seen.staysOnTop);
}

}  // namespace
}  // namespace hmtest
