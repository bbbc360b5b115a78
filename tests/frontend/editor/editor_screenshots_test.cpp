// Renders the node editor's node page and catchment pages offscreen to PNGs, on the example
// project. Runs only when HM_SCREENSHOT_DIR names the folder (scripts/screenshots).

#include <QPixmap>

#include <cstdlib>

#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

// The test must set `out_` before the first `shoot`, which saves whatever page the editor shows at
// that moment as, for example, node_editor_rural.png.
class FrontendScreenshotsEditor : public EditorTest {
protected:
    void shoot(const char* name) {
        std::filesystem::path file = out_ / (std::string("node_editor_") + name + ".png");
        EXPECT_TRUE(saveWindowPicture(nodeEditor, file)) << file;
    }
    std::filesystem::path out_;
};

TEST_F(FrontendScreenshotsEditor, RenderEachPage) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    // An unset and an empty variable both skip. The skip returns from the test, so no folder is
    // created.
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    out_ = dir;
    std::filesystem::create_directories(out_);
    open("ct_rural.txt");
    shoot("node_page");
    click(nodeEditor->toolButton("TBlayout"));
    shoot("rural");
    click(nodeEditor->ruralPage->runoffModelButton);
    shoot("runoff_model");
    // Each page is reached by reopening the node, since the previous clicks have moved the editor
    // away from its node page.
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBlayout"));
    click(nodeEditor->ruralPage->salinityModelButton);
    // The function is chosen and redrawn before the picture, so the plot shows the logarithmic
    // curve.
    nodeEditor->salinityPage->logFunctionRadio->setChecked(true);
    click(nodeEditor->salinityPage->redrawButton);
    shoot("salinity");
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBcalibrate"));
    shoot("calibration");
    open("ur_estate.txt", 12);
    click(nodeEditor->toolButton("TBlayout"));
    shoot("urban_runoff");
    open("ti_creek.txt", 13);
    shoot("inflow_node_page");
    click(nodeEditor->toolButton("TBlayout"));
    shoot("inflow");
}

}  // namespace
}  // namespace hmtest
