// Renders the power page offscreen to PNGs: each source tab of a power node and the
// domestic page of a town. Runs only when HM_SCREENSHOT_DIR names the folder
// (scripts/screenshots).

#include <QPixmap>

#include <cstdlib>

#include "tests/frontend/editor/power_fixture.h"

namespace hmtest {
namespace {

class FrontendScreenshotsPowerPage : public PowerEditorTest {};

TEST_F(FrontendScreenshotsPowerPage, RenderEachSource) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const std::filesystem::path out = dir;
    std::filesystem::create_directories(out);
    auto shot = [&](const std::string& name) {
        EXPECT_TRUE(saveWindowPicture(nodeEditor, out / (name + ".png"))) << name;
    };
    openPower();
    shot("power_page_opened");
    for (const hm::fe::EnergySource& s : hm::fe::kEnergySources) {
        box(page().box(s));
        shot(std::string("power_page_") + s.tab);
    }
    openTown();
    shot("power_page_domestic");
    box(page().solarCheck);
    shot("power_page_domestic_TSsolar");
    box(page().batteryCheck);
    shot("power_page_domestic_TSbattery");
}

}  // namespace
}  // namespace hmtest
