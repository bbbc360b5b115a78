// Renders the power page with each of its four sub-panels shown (the shading dial with
// wedges) offscreen to PNGs. Runs only when HM_SCREENSHOT_DIR names the folder
// (scripts/screenshots).

#include <QListWidget>
#include <QPixmap>

#include <cstdlib>

#include "frontend/gui/editor/power_sub_panels.h"
#include "tests/frontend/editor/power_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendScreenshotsPowerPanels : public PowerEditorTest {
protected:
    void shoot(const char* name) {
        std::filesystem::path file = out_ / (std::string("power_panel_") + name + ".png");
        EXPECT_TRUE(saveWindowPicture(nodeEditor, file)) << file;
    }
    std::filesystem::path out_;
};

TEST_F(FrontendScreenshotsPowerPanels, RenderEachSubPanel) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    out_ = dir;
    std::filesystem::create_directories(out_);
    writeLines(project_ / "elc_all.txt", powerNodeLines({{39, "1,4,3,9,5:"}}));
    openPower();
    PowerSubPanels& panels = *page().subPanels;
    click(page().supplyOrderButton);
    panels.supplyOrderPanel->nameList->setCurrentRow(2);
    shoot("supply_order");
    click(page().salePriceButton);
    shoot("sale_price");

    box(page().solarCheck);
    panels.shadePanel->loadShadeTexts({"1-45-45-20-0", "1-150-40-10-3", "1-230-50-30-6", "1-320-35-15-9"});
    click(page().shadingButton);
    shoot("shading_dial");

    box(page().batteryCheck);
    click(page().cheapEnergyButton);
    panels.gridTimingPanel->showGridRechargeRule();
    shoot("grid_timing");
}

}  // namespace
}  // namespace hmtest
