// The example project run with every project and station file saved by another editor: with a
// UTF-8 byte-order mark at its start, or with CR alone ending its lines. Every result file of
// the run is byte for byte the example's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/text_lines.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// Every file the run left in the project folder that was not there before it, by name.
std::map<std::string, std::string> runResults(const hmtest::E2eProject& p) {
    std::set<std::string> inputs;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) inputs.insert(e.path().filename());
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
        const std::string name = e.path().filename();
        if (!inputs.contains(name) && e.is_regular_file()) out[name] = hmtest::readFile(e.path());
    }
    return out;
}

// The example's text files (every file but its background picture), each rewritten by `change`.
void rewriteTextFiles(const hmtest::E2eProject& p, const std::function<std::string(const std::string&)>& change) {
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
        if (e.path().extension() == ".bmp") continue;
        hmtest::writeFile(e.path(), change(hmtest::readFile(e.path())));
    }
}

std::string crOnly(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) out += text[i] == '\n' ? '\r' : text[i];
    return out;
}

}  // namespace

TEST(LineEnds, AByteOrderMarkOrCrLineEndsGiveTheExamplesResults) {
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    const std::map<std::string, std::string> expected = runResults(plain);
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> change;
    };
    const Case cases[] = {
        {"a byte-order mark", [](const std::string& text) { return std::string(hm::kByteOrderMark) + text; }},
        {"CR line ends", crOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        rewriteTextFiles(p, c.change);
        const std::map<std::string, std::string> got = runResults(p);
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [name, text] : expected) {
            const auto found = got.find(name);
            ASSERT_NE(found, got.end()) << name;
            EXPECT_TRUE(found->second == text) << name << " differs from the example's";
        }
    }
}
