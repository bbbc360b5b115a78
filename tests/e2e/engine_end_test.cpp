// The engine program run as a real process, headless, on small project folders: how each
// kind of run ends, what it prints and its exit code, and that the end-to-end tests' run
// in-process ends each the same way.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/kind_words.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// The kind words the engine builds a node of, in the order of the table of kind words, as the
// message of an unknown kind word lists them.
std::string everyKindWord() {
    std::string words;
    for (const hm::KindWord& k : hm::kKindWords) words += (words.empty() ? "" : ", ") + std::string(k.word);
    return words;
}

}  // namespace

TEST(EngineEnd, WaysARunEnds) {
    struct Case {
        const char* name;
        bool init;
        bool features;
        std::vector<std::string> extraFiles;  // name=first lines, '|' separated
        int exitCode;
        std::string out;  // expected status line on standard output
        const char* err;  // text expected among the messages on standard error
    };
    const Case cases[] = {
        {"empty node list", true, true, {}, 0, "Program completed correctly\n", ""},
        {"no program_init.txt", false, true, {}, 3, "",
         "Cant open features.txt in project folder: No such file or directory"},
        {"no features.txt", true, false, {}, 3, "", "Cant open features.txt in project folder: No such file or directory"},
        {"bad projectmeta line", true, true, {"projectmeta.txt=x"}, 1,
         "Cannot read the project settings: 'x' is not a valid integer value (projectmeta.txt line 11)\n",
         "'x' is not a valid integer value"},
        {"missing node file", true, true, {"features.txt=1|nothere.txt"}, 1,
         "Missing Specific Feature File \n Cant open nothere.txt: No such file or directory\n",
         "Missing Specific Feature File \n Cant open nothere.txt: No such file or directory"},
        // A kind word no program knows ends the set-up (a skip would renumber every later
        // node); a kind only the front end's pages open is skipped.
        {"unknown keyword refused", true, true,
         {"features.txt=1|odd.txt", "odd.txt=1|2020|0|0|0|Reservoir"}, 1,
         "odd.txt line 6: the kind word 'Reservoir' is no kind of node - the word is one of these, exactly as "
         "written here: " + everyKindWord() + "\n",
         "odd.txt line 6: the kind word 'Reservoir'"},
        {"operation skipped", true, true,
         {"features.txt=1|ops.txt", "ops.txt=1|2020|0|0|0|operation"}, 0,
         "Program completed correctly\n", ""},
        {"bad node count", true, true, {"features.txt=two"}, 1,
         "Error in features.txt line 1: 'two' is not a valid integer value\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("empty_project");
        if (!c.init) p.removeInit();
        if (!c.features) fs::remove(p / "features.txt");
        for (const std::string& spec : c.extraFiles) {
            auto eq = spec.find('=');
            std::string file = spec.substr(0, eq);
            std::string body = spec.substr(eq + 1);
            if (file == "projectmeta.txt") {
                // Replace the run mode line.
                p.setLine(file, 10, body);
                continue;
            }
            std::vector<std::string> lines;
            std::size_t start = 0, bar;
            while ((bar = body.find('|', start)) != std::string::npos) {
                lines.push_back(body.substr(start, bar - start));
                start = bar + 1;
            }
            lines.push_back(body.substr(start));
            p.write(file, lines);
        }
        const hmtest::ProcessResult result = p.runProgram();
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // The same run in-process, as the other end-to-end tests run the engine.
        const hmtest::EngineRunResult inProcess = p.run();
        EXPECT_EQ(inProcess.exitCode, result.exitCode);
        EXPECT_EQ(inProcess.status, result.out);
        EXPECT_EQ(inProcess.messages, result.err);
    }
}

// A node file short of the lines its kind's reader reads (here only its head lines) is refused
// naming the file, the lines it holds and needs and the lines to add, for every kind word the
// engine builds a node of.
TEST(EngineEnd, AShortNodeFileIsRefusedNamingTheLinesToAdd) {
    const std::vector<std::string> head{"1", "2020", "0", "0", "0"};
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts()) {
        if (!layout.engineModel) continue;
        const std::size_t needed = hm::nodefile::LinesTheEngineReads(layout);
        for (const std::string_view word : layout.keywords) {
            SCOPED_TRACE(word);
            hmtest::E2eProject p("empty_project");
            p.write("features.txt", {"1", "n1.txt"});
            std::vector<std::string> file = head;
            file.emplace_back(word);
            p.write("n1.txt", file);
            const hmtest::EngineRunResult result = p.run();
            EXPECT_EQ(result.exitCode, 1);
            // The template of the word is named as the front end names it on opening the file.
            const std::string text = hm::TooFewLinesText("n1.txt", file.size(), needed, hm::KindWordTemplate(word));
            EXPECT_NE(text.find(std::string(" (") + std::string(hm::KindWordTemplate(word)) +
                                " in the data folder's files folder holds them)"),
                      std::string::npos)
                << text;
            EXPECT_NE(result.status.find(text), std::string::npos) << result.status;
            EXPECT_NE(result.messages.find(text), std::string::npos) << result.messages;
        }
    }
}

// Started by the front end (with its switch), the engine shows no window and no box even
// where a display is asked for: it runs as without one, its status on standard output. The
// same start without the switch tries the display (which does not exist here) and fails.
TEST(EngineEnd, TheFrontEndsSwitchKeepsEveryWindowAway) {
    struct Case {
        const char* arguments;
        bool runs;
    };
    const Case cases[] = {{" --no-windows", true}, {"", false}};
    // Without the window module beside it the engine runs as without a display anyway.
    const bool windowModule = fs::exists(fs::path(HM_ENGINE_PATH).parent_path() / "libhmmain2h_window.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        if (!c.runs && !windowModule) continue;
        hmtest::E2eProject p("empty_project");
        const fs::path start = p.root() / "start.sh";
        hmtest::writeFile(start, std::string("#!/bin/sh\nQT_QPA_PLATFORM=xcb DISPLAY=:97 WAYLAND_DISPLAY= exec '") +
                                     HM_ENGINE_PATH + "'" + c.arguments + "\n");
        fs::permissions(start, fs::perms::owner_all);
        const hmtest::ProcessResult result = hmtest::runProgram(start, p.root(), {}, 60);
        EXPECT_FALSE(result.timedOut);
        if (c.runs) {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.out, "Program completed correctly\n");
        } else {
            EXPECT_NE(result.exitCode, 0) << result.out;
        }
    }
}
