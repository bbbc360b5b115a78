// Renders the cost page offscreen to PNGs in its arrangements: the infrastructure tab of a
// store, the energy demand tab of an industry and of a text demand node, and a town's
// energy demand and heating-cooling tabs. Runs only when HM_SCREENSHOT_DIR names the folder
// (scripts/screenshots).

#include <QPixmap>
#include <QTabWidget>

#include <cstdlib>

#include "frontend/gui/editor/cost_page.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

class FrontendScreenshotsCostPage : public JunctionEditorTest {};

TEST_F(FrontendScreenshotsCostPage, RenderEachArrangement) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const std::filesystem::path out = dir;
    std::filesystem::create_directories(out);
    writeLines(project_ / "c_res.txt",
               reservoirLines({{23, "sp3.2;ii7;sd2;cc25000;cl30;rc5000;rl10;mn150;op0.05;wd12.5;hd1;md2;wp0.4:"}}));
    writeLines(project_ / "c_ind.txt", industryLines({{6, "industry"}, {23, "wd10;wp0.5;hd2;wf3;sf4;md5:"}}));
    writeLines(project_ / "c_file.txt", fileDemandLines({{6, "industry"}, {23, "wp0.5;hd2:"}}));
    std::vector<std::string> town = lines("twn2_town.txt");
    town[6] = "town";
    town[23] = "wd2.5;wh1.25;wc0.75;we3;hd1;wf2;sf3;hg4;wg5;sg6;du5;md7;mg8;dh9;dr10;dc1;hm2;cm3;vm4;ev5:";
    writeLines(project_ / "c_town.txt", town);
    hm::fe::CostPage& p = *nodeEditor->costPage;
    struct Shot {
        const char* file;
        const char* tool;
        QWidget* tab;
        const char* name;
    };
    const Shot shots[] = {{"c_res.txt", "TBcost", nullptr, "cost_page_infrastructure"},
                          {"c_ind.txt", "TBelec", nullptr, "cost_page_industry_energy"},
                          {"c_file.txt", "TBelec", nullptr, "cost_page_text_demand_energy"},
                          {"c_town.txt", "TBelec", nullptr, "cost_page_town_energy"},
                          {"c_town.txt", "TBelec", p.heatingTab, "cost_page_town_heating"}};
    for (const Shot& s : shots) {
        open(s.file);
        click(nodeEditor->toolButton(s.tool));
        if (s.tab) p.costTabs->setCurrentWidget(s.tab);
        const std::string name = std::string("node_editor_") + s.name + ".png";
        EXPECT_TRUE(saveWindowPicture(nodeEditor, out / name)) << name;
    }
}

}  // namespace
}  // namespace hmtest
