// The engine run as a real process, headless, on small project folders: how each kind of
// run ends, what it prints and its exit code.

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct EngineRun {
    hmtest::TempDir dir;
    fs::path project() const { return dir / "data" / "proj"; }

    void writeInit() {
        hmtest::writeLines(dir / "program_init.txt",
                           {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    }
    hmtest::ProcessResult run() {
        return hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    }
};

}  // namespace

TEST(EngineEnd, WaysARunEnds) {
    struct Case {
        const char* name;
        bool init;
        bool features;
        std::vector<std::string> extraFiles;  // name=first lines, '|' separated
        int exitCode;
        const char* out;  // expected status line on standard output
        const char* err;  // text expected among the messages on standard error
    };
    const Case cases[] = {
        {"empty node list", true, true, {}, 0, "Program completed correctly\n", ""},
        {"no program_init.txt", false, true, {}, 3, "", "Cant open features.txt in project folder"},
        {"no features.txt", true, false, {}, 3, "", "Cant open features.txt in project folder"},
        {"bad projectmeta line", true, true, {"projectmeta.txt=x"}, 1,
         "Cannot read the project settings: 'x' is not a valid integer value (projectmeta.txt line 10)\n",
         "'x' is not a valid integer value"},
        {"missing node file", true, true, {"features.txt=1|nothere.txt"}, 1,
         "Missing Specific Feature File \n Cant open nothere.txt\n",
         "Missing Specific Feature File \n Cant open nothere.txt"},
        {"unknown keyword skipped", true, true,
         {"features.txt=1|odd.txt", "odd.txt=1|2020|0|0|0|Reservoir"}, 0,
         "Program completed correctly\n", ""},
        {"bad node count", true, true, {"features.txt=two"}, 1,
         "Error in features.txt line 0: 'two' is not a valid integer value\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRun r;
        hmtest::copyFixture("empty_project", r.project());
        if (c.init) r.writeInit();
        if (!c.features) fs::remove(r.project() / "features.txt");
        for (const std::string& spec : c.extraFiles) {
            auto eq = spec.find('=');
            std::string file = spec.substr(0, eq);
            std::string body = spec.substr(eq + 1);
            if (file == "projectmeta.txt") {
                // Replace the run mode line.
                std::string meta = hmtest::readFile(r.project() / file);
                std::vector<std::string> lines;
                std::size_t start = 0, nl;
                while ((nl = meta.find("\r\n", start)) != std::string::npos) {
                    lines.push_back(meta.substr(start, nl - start));
                    start = nl + 2;
                }
                lines[10] = body;
                hmtest::writeLines(r.project() / file, lines);
                continue;
            }
            std::vector<std::string> lines;
            std::size_t start = 0, bar;
            while ((bar = body.find('|', start)) != std::string::npos) {
                lines.push_back(body.substr(start, bar - start));
                start = bar + 1;
            }
            lines.push_back(body.substr(start));
            hmtest::writeLines(r.project() / file, lines);
        }
        auto result = r.run();
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

TEST(EngineEnd, AShortPowerNodeFileIsRefusedByName) {
    EngineRun r;
    hmtest::copyFixture("empty_project", r.project());
    r.writeInit();
    hmtest::writeLines(r.project() / "features.txt", {"1", "pw1.txt"});
    hmtest::writeLines(r.project() / "pw1.txt", {"1", "2020", "0", "0", "0", "power"});
    auto result = r.run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("pw1.txt"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("(39)"), std::string::npos) << result.out;  // the power node file's last line
}
