// Renders each window offscreen to a PNG so that anyone can see what a person would see.
// Runs only when HM_SCREENSHOT_DIR names the folder for the pictures (scripts/screenshots).

#include <gtest/gtest.h>

#include <QMenu>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/output/output_window.h"
#include "tests/frontend/frontend_fixture.h"

namespace hmtest {
namespace {

class FrontendScreenshots : public FrontEndTest {
protected:
    void shoot(QWidget* w, const char* name) {
        std::filesystem::path file = out_ / (std::string(name) + ".png");
        EXPECT_TRUE(saveWindowPicture(w, file)) << file;
    }
    std::filesystem::path out_;
};

TEST_F(FrontendScreenshots, RenderEachWindow) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    out_ = dir;
    std::filesystem::create_directories(out_);
    start();
    shoot(mainWindow, "main_window");
    mainWindow->manageFoldersAction->trigger();
    mainWindow->chooseProjectFolder();
    shoot(mainWindow, "main_window_folders");
    mainWindow->setupMenu->setEnabled(true);
    mainWindow->changeUnitsAction->trigger();
    shoot(mainWindow, "main_window_units");
    mainWindow->showOptionsHelp(3);
    shoot(helpWindow, "help_window");
    shoot(layoutWindow, "layout_window");
    shoot(nodeEditor, "node_editor");
    shoot(outputWindow, "output_window");
}

}  // namespace
}  // namespace hmtest
