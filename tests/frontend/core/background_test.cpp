// The background settings of a project: where the picture is found and the scale kept
// within what the drawing can use.

#include <gtest/gtest.h>

#include "frontend/core/project_open.h"
#include "platform/core/messages.h"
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

// A value of the layout file the reader cannot take (an empty offset, a scale of "0.5.1") is
// read as 0 and named once with its file and line; the rest is read as it stands.
TEST(FrontendBackgroundSetting, ASlipInTheLayoutFileIsReadAsZeroAndNamed) {
    TempDir dir;
    struct Case {
        const char* file;
        std::size_t line;  // the line given the slip, from 0
        const char* text;
        int offsetX, offsetY;
        float scale;
        std::string message;
    } cases[] = {
        {"imagedata.txt", 6, "", 0, -2, 1.0f, "imagedata.txt line 7: \"\" is no number - the layout reads 0"},
        {"imagedata2.txt", 8, "0.5.1", 4, -2, 0.1f, "imagedata2.txt line 9: \"0.5.1\" is no number - the layout reads 0"},
        {"imagedata.txt", 7, "x", 4, 0, 1.0f, "imagedata.txt line 8: \"x\" is no number - the layout reads 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> text{"map.bmp", "793", "1121", "341641", "1764531", "1", "4", "-2", "1"};
        text.at(c.line) = c.text;
        hm::RecordingMessageSink messages;
        hm::ScopedMessageSink scoped(messages);
        const hm::fe::BackgroundSetting b =
            hm::fe::readBackground(hm::TextLines(text), (dir / "proj").string(), (dir / "program").string(), c.file);
        EXPECT_EQ(b.offsetX, c.offsetX);
        EXPECT_EQ(b.offsetY, c.offsetY);
        EXPECT_FLOAT_EQ(b.scale, c.scale);
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    }
}

}  // namespace
}  // namespace hmtest
