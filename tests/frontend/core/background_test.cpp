// The background settings of a project: where the picture is found and the scale kept
// within what the drawing can use.

#include <gtest/gtest.h>

#include "frontend/core/project_open.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

TEST(FrontendBackgroundSetting, PictureFoundAndScaleHeld) {
    TempDir dir;
    const std::filesystem::path program = dir / "program", project = dir / "proj";
    writeFile(program / "nobackground.bmp", "BM");
    writeFile(project / "map.bmp", "BM");
    struct Case {
        std::string stored, scale;
        std::string file;
        float held;
    } cases[] = {
        {"nobackground.bmp", "1", "nobackground.bmp", 1.0f},
        {"\\map.bmp", "0.75", (project / "map.bmp").string(), 0.75f},
        {"map.bmp", "7", (project / "map.bmp").string(), 5.0f},
        {"C:\\old\\maps\\MAP.bmp", "0", (project / "map.bmp").string(), 0.1f},
        {"gone.bmp", "0.05", (project / "gone.bmp").string(), 0.1f},
    };
    for (const Case& c : cases) {
        hm::TextLines lines({c.stored, "793", "1121", "341641", "1764531", "1", "4", "-2", c.scale});
        hm::fe::BackgroundSetting b = hm::fe::readBackground(lines, project.string(), program.string());
        EXPECT_EQ(std::filesystem::path(b.file), std::filesystem::path(c.file)) << c.stored;
        EXPECT_FLOAT_EQ(b.scale, c.held) << c.stored;
        EXPECT_EQ(b.offsetX, 4);
        EXPECT_EQ(b.offsetY, -2);
    }
}

}  // namespace
}  // namespace hmtest
