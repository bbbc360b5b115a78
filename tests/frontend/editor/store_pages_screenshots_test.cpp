// Renders the storage, volume-area, aquifer, demand, routing, loss and discharge modifier,
// diversion and treatment pages offscreen to PNGs, in each arrangement a node kind gives
// them. Runs only when HM_SCREENSHOT_DIR names the folder (scripts/screenshots).

#include <QPixmap>

#include <cstdlib>

#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

class FrontendScreenshotsStorePages : public JunctionEditorTest {};

TEST_F(FrontendScreenshotsStorePages, RenderEachArrangement) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const std::filesystem::path out = dir;
    std::filesystem::create_directories(out);
    const std::pair<const char*, const char*> shots[] = {
        {"st_res.txt", "TBvolume"},  {"st_ext.txt", "TBvolume"},    {"st_aq.txt", "TBvolume"},
        {"st_wet.txt", "TBvolume"},  {"st_res.txt", "TBvolarea"},   {"st_tank.txt", "TBvolarea"},
        {"st_wet.txt", "TBvolarea"}, {"is_stream.txt", "TBvolarea"}, {"st_aq.txt", "TBvolarea"},
        {"st_res.txt", "TBdemand"},  {"st_aq.txt", "TBdemand"},     {"in_ind.txt", "TBdemand"},
        {"fd_file.txt", "TBdemand"}, {"st_res.txt", "TBsurcharge"}, {"ct_r.txt", "TBsurcharge"},
        {"jn_split.txt", "TBsurcharge"}, {"jn_conf2.txt", "TBsurcharge"}, {"st_res.txt", "TBdivert"},
        {"dv_w.txt", "TBdivert"},    {"tp_t.txt", "TBtreat"},       {"st_wet.txt", "TBtreat"},
        {"st_aq.txt", "TBtreat"}};
    for (const auto& [file, tool] : shots) {
        open(file);
        click(nodeEditor->toolButton(tool));
        std::string name = std::string("node_editor_") + tool + "_" + file;
        name = name.substr(0, name.size() - 4) + ".png";
        EXPECT_TRUE(saveWindowPicture(nodeEditor, out / name)) << name;
    }
}

}  // namespace
}  // namespace hmtest
