// The layout window's delete and renumber box beside the node editor, which stays in front
// of it: on a screen of 1920 by 1080 (set before the application starts, see
// tests/CMakeLists.txt), with the editor at its largest page at the top, middle and bottom
// of the screen, the box lies inside the screen and the editor's frame leaves it uncovered.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include "frontend/core/node_kind_pages.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using hm::fe::DeleteBoxRequest;

class FrontendDeleteBoxFullHd : public EditorTest {
protected:
    FrontendDeleteBoxFullHd() { wholeFrontEnd_ = true; }

    // The node and the toolbar page that make the editor largest.
    struct LargestPage {
        std::string file;
        std::string button;
        int area = 0;
    };
    LargestPage largestPage() {
        LargestPage largest;
        const hm::TextLines& features = projectModel->features();
        for (std::size_t k = 1; k < features.size(); ++k) {
            open(features.at(k), static_cast<int>(k));
            for (const std::string& name : hm::fe::toolbarButtonNames()) {
                if (!nodeEditor->toolButtonShown(name)) continue;
                open(features.at(k), static_cast<int>(k));
                nodeEditor->toolButton(name)->click();
                const QSize size = nodeEditor->frameGeometry().size();
                if (size.width() * size.height() > largest.area) largest = {features.at(k), name, size.width() * size.height()};
            }
        }
        messages_.texts.clear();
        return largest;
    }
};

TEST_F(FrontendDeleteBoxFullHd, TheBoxIsNeverUnderTheEditor) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1920, 1080)) << "run with the screen of screen_1920x1080.json";
    const QRect usable = screen->availableGeometry();
    hm::fe::LayoutEditor* layout = layoutWindow->editor;
    layout->lockCheck->setChecked(false);
    layoutWindow->show();
    const LargestPage page = largestPage();
    ASSERT_FALSE(page.file.empty());
    SCOPED_TRACE(page.file + " " + page.button);
    QSignalSpy requests(nodeEditor, &hm::fe::NodeEditor::deleteBoxRequested);

    struct Place {
        const char* name;
        double down;  // share of the free height above the editor
    };
    for (const Place& place : {Place{"top", 0.0}, Place{"middle", 0.5}, Place{"bottom", 1.0}}) {
        for (const bool renumber : {true, false}) {
            SCOPED_TRACE(std::string(place.name) + (renumber ? " change number" : " delete"));
            open(page.file, 3);
            nodeEditor->toolButton(page.button)->click();
            const QSize size = nodeEditor->frameGeometry().size();
            nodeEditor->move(usable.left() + 100,
                             usable.top() + static_cast<int>(place.down * std::max(0, usable.height() - size.height())));
            ASSERT_TRUE(usable.contains(nodeEditor->frameGeometry())) << place.name;
            if (renumber)
                nodeEditor->askRenumberNode();
            else
                nodeEditor->askDeleteNode();
            ASSERT_EQ(requests.count(), 1);
            const auto request = requests.takeFirst().at(0).value<DeleteBoxRequest>();
            ASSERT_TRUE(layout->deleteBox->isVisible());
            const QRect box(layout->deleteBox->mapToGlobal(QPoint(0, 0)), layout->deleteBox->size());
            EXPECT_TRUE(usable.contains(box)) << box.x() << "," << box.y();
            EXPECT_FALSE(box.intersects(request.editorFrame)) << box.x() << "," << box.y();
            if (renumber) {
                EXPECT_FALSE(box.intersects(nodeEditor->frameGeometry())) << box.x() << "," << box.y();
            }
            EXPECT_EQ(nodeEditor->isVisible(), renumber);
            // Only a delete warns that it cannot be undone.
            EXPECT_EQ(layout->deletionWarningLabel->isVisible(), !renumber);
            layout->deleteNoButton->click();
        }
    }
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

}  // namespace
}  // namespace hmtest
