// Renders the town page with each element group's tabs, the town set strip, the water-use
// distribution view, the set editor with 12 and 24 rows, the 12-month value panel and the
// pervious area's salinity curve offscreen to PNGs. Runs only when HM_SCREENSHOT_DIR names
// the folder (scripts/screenshots).

#include <QFrame>
#include <QPixmap>

#include <cstdlib>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

// The pictures share one nodeEditor, and each shows whatever state the steps before it left, so
// moving or dropping a step changes later pictures too.
class FrontendScreenshotsTown : public EditorTest {
protected:
    // Saves the editor window as it stands; shoot("page") writes town_page.png under out_. EXPECT
    // rather than ASSERT lets the remaining pictures be tried after one fails.
    void shoot(const char* name) {
        std::filesystem::path file = out_ / (std::string("town_") + name + ".png");
        EXPECT_TRUE(saveWindowPicture(nodeEditor, file)) << file;
    }
    std::filesystem::path out_;
};

TEST_F(FrontendScreenshotsTown, RenderTownAndDistributionPages) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    // Unset and empty both skip; the null test must come first because *dir reads the string.
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    out_ = dir;
    std::filesystem::create_directories(out_);
    hm::TextLines t;
    ASSERT_TRUE(t.load(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / "twn2_base.txt"));
    writeLines(project_ / "twn2_shot.txt", t.lines());
    open("twn2_shot.txt", 12);
    click(nodeEditor->toolButton("TBlayout"));
    hm::fe::TownPage* page = nodeEditor->townPage;
    shoot("page");
    // Pairs an index into page->elements with a picture name: {4, "tank_tabs"} presses at the
    // coordinates of elements[4] and writes town_tank_tabs.png.
    for (auto [element, name] : std::vector<std::pair<int, const char*>>{
             {0, "roof_tabs"}, {4, "tank_tabs"}, {9, "use_tabs"}, {13, "pervious_tabs"}}) {
        const hm::fe::TownElement& e = page->elements[static_cast<std::size_t>(element)];
        page->drawingPressed(e.X, e.Y);
        shoot(name);
    }
    // Relies on the loop ending with element 13, whose tabs are still the current ones.
    page->elementTabs->setCurrentWidget(page->qualityModelTab);
    shoot("pervious_quality_tab");
    page->openSalinityFactors();
    shoot("salinity_curve");
    click(nodeEditor->toolButton("TBlayout"));
    click(page->setPanel->showSetsButton);
    shoot("sets");

    const hm::fe::TownElement& wash = page->elements[9];
    page->drawingPressed(wash.X, wash.Y);
    // Filled in before the click, so the field already holds 2 when the button's handler runs.
    page->field("Edistrib")->setText("2");
    click(page->demandDistributionButton);
    shoot("distribution_view");
    click(nodeEditor->distributionView->modifyButton);
    shoot("set_editor_12_rows");
    auto& ed = *nodeEditor->distributionEditor;
    // Drives the editor directly instead of through a page's button, setting the variant and
    // return target before openSet.
    ed.energyUseVariant = 1;
    ed.setReturn(hm::fe::kReturnNone, nullptr);
    ed.openSet(5, 1);
    shoot("set_editor_24_rows");

    // A bare frame serves as the page the value panel opens next to; its Qt parent owns and
    // deletes it.
    auto* page2 = new QFrame(nodeEditor->pageHost());
    page2->resize(289, 313);
    nodeEditor->addPage(page2);
    nodeEditor->openPanel(*page2);
    open("rs_main.txt", 2);
    nodeEditor->openPanel(*page2);
    nodeEditor->monthlyValuePanel->openSupplyTo(*page2);
    shoot("monthly_values");
}

}  // namespace
}  // namespace hmtest
