/*
 * Checks how a stored path, possibly written with backslashes or a drive letter, is joined to a
 * folder and then found on disk. joinPath only builds the path, while locateIn needs real files,
 * so those tests create them in a temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(Paths, JoinAcceptsBackslashes) {
    EXPECT_EQ(hm::joinPath("/data/proj", "raindata\\x.rai"), fs::path("/data/proj/raindata/x.rai"));
    EXPECT_EQ(hm::joinPath("/data/proj/", "x.txt"), fs::path("/data/proj/x.txt"));
    EXPECT_EQ(hm::joinPath("C:\\data", "x.txt"), fs::path("C:/data/x.txt"));
    EXPECT_EQ(hm::joinPath("", "x.txt"), fs::path("x.txt"));
}

TEST(Paths, LocateFallsBackToCaseInsensitiveMatch) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "RainData" / "Station1.RAI", "x");
    std::string folder = dir.path().string();
    struct Case {
        const char* stored;
        bool found;
    };
    // The last case fails although RainData holds the file: only its bare name is tried, directly
    // in the project folder.
    const Case cases[] = {
        {"RainData/Station1.RAI", true},
        {"raindata\\station1.rai", true},
        {"RAINDATA/STATION1.rai", true},
        {"raindata/station2.rai", false},
        {"C:\\Users\\someone\\RainData\\station1.rai", false},  // not in the project folder by name
        {"C:\\Users\\someone\\station1.rai", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto p = hm::locateIn(folder, c.stored);
        EXPECT_EQ(p.has_value(), c.found);
        if (p) {
            // The result carries the spelling on disk, not the stored one.
            EXPECT_EQ(*p, dir / "RainData" / "Station1.RAI");
        }
    }
}

TEST(Paths, DriveLetterPathTriedByFileNameInProjectFolder) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "flows.csv", "x");
    auto p = hm::locateIn(dir.path().string(), "D:\\old\\machine\\Flows.csv");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, dir / "flows.csv");
    // An empty name finds nothing, rather than the folder itself.
    EXPECT_FALSE(hm::locateIn(dir.path().string(), "").has_value());
}
