// The engine run headless on a small network of routing junctions: the drainage order it
// finds and the set-up trace it writes.

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(JunctionNetwork, RunsAndWritesTheSetUpTrace) {
    hmtest::TempDir dir;
    fs::path project = dir / "data" / "proj";
    hmtest::copyFixture("junctions", project);
    hmtest::writeLines(dir / "program_init.txt",
                       {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    auto result = hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "Program completed correctly\n");
    // Node 1 receives nodes 2 and 3, so it comes after them.
    EXPECT_EQ(hmtest::readFile(project / "asetup.csv"),
              "Drainage Path Sequence\r\n2\r\n3\r\n1\r\n"
              "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n");
}

TEST(JunctionNetwork, KeepsASupplyLinkBetweenJunctionsUnused) {
    // A junction can neither supply nor be supplied: the link is kept, its node never enters
    // the supply sequence, and the run completes.
    hmtest::TempDir dir;
    fs::path project = dir / "data" / "proj";
    hmtest::copyFixture("junctions", project);
    hmtest::writeLines(dir / "program_init.txt",
                       {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    hmtest::writeLines(project / "source.txt", {"1", "2,1,1,1.00:"});
    auto result = hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "Program completed correctly\n");
    EXPECT_EQ(hmtest::readFile(project / "asetup.csv"),
              "Drainage Path Sequence\r\n2\r\n3\r\n1\r\n"
              "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n");
}

TEST(JunctionNetwork, RefusesWhatItCannotRunYet) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::string> lines;
        const char* status;
    };
    const Case cases[] = {
        {"a cycle", "features.txt", {"2", "jn_north.txt", "jn_south.txt"},
         "Drainage path cannot be ordered - nodes still waiting: 1 2\n"},
        {"a node draining to itself", "features.txt", {"2", "jn_north.txt", "jn_south.txt"},
         "Node 1 drains to itself\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        fs::path project = dir / "data" / "proj";
        hmtest::copyFixture("junctions", project);
        hmtest::writeLines(dir / "program_init.txt",
                           {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
        hmtest::writeLines(project / c.file, c.lines);
        std::string north = hmtest::readFile(project / "jn_north.txt");
        std::string south = hmtest::readFile(project / "jn_south.txt");
        auto relink = [](std::string text, const char* to) {
            std::size_t pos = 0;
            for (int line = 0; line < 18; ++line) pos = text.find("\r\n", pos) + 2;
            std::size_t end = text.find("\r\n", pos);
            return text.substr(0, pos) + to + text.substr(end);
        };
        if (std::string(c.name) == "a cycle") {
            // Two junctions that drain into each other and nothing else.
            hmtest::writeFile(project / "jn_north.txt", relink(north, "2"));
            hmtest::writeFile(project / "jn_south.txt", relink(south, "1"));
        } else if (std::string(c.name) == "a node draining to itself") {
            hmtest::writeFile(project / "jn_north.txt", relink(north, "1"));
        }
        auto result = hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, c.status);
    }
}
