// The example project run with every project and station file saved by another editor: with a
// UTF-8 byte-order mark at its start, with CR alone ending its lines, or with CR CR LF (a CR LF
// file converted once more). Every result file of the run is byte for byte the example's own;
// a file read with CR CR LF ends is named once. So is it with a blank after each comma of its
// list lines, as people type lists: a number field is read with its blanks trimmed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/text_lines.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// Every file the run left in the project folder that was not there before it, by name.
std::map<std::string, std::string> runResults(const hmtest::E2eProject& p, std::string* messages = nullptr) {
    std::set<std::string> inputs;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) inputs.insert(e.path().filename());
    const hmtest::EngineRunResult result = p.run();
    if (messages) *messages = result.messages;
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

// Every line end (CR LF, or LF alone) becomes CR CR LF.
std::string crCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? std::string("\r\r\n") : std::string(1, text[i]);
    }
    return out;
}

std::string blankAfterEach(const std::string& text, char separator) {
    std::string out;
    for (const char c : text) out += c == separator ? std::string(1, c) + " " : std::string(1, c);
    return out;
}

std::string blankAfterEachComma(const std::string& text) { return blankAfterEach(text, ','); }

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LineEnds, AByteOrderMarkOrCrLineEndsGiveTheExamplesResults) {
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    const std::map<std::string, std::string> expected = runResults(plain);
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> change;
        bool named;  // each file read is named once for its CR CR LF ends
    };
    const Case cases[] = {
        {"a byte-order mark", [](const std::string& text) { return std::string(hm::kByteOrderMark) + text; }, false},
        {"CR line ends", crOnly, false},
        {"CR CR LF line ends", crCrLf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        rewriteTextFiles(p, c.change);
        std::string messages;
        const std::map<std::string, std::string> got = runResults(p, &messages);
        for (const char* file : {"example.rai", "example.evp", "catch.txt", "features.txt", "ct_rural.txt"})
            EXPECT_EQ(occurrences(messages, std::string(file) + ": its lines end in CR CR LF"), c.named ? 1u : 0u)
                << file << "\n" << messages;
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [name, text] : expected) {
            const auto found = got.find(name);
            ASSERT_NE(found, got.end()) << name;
            EXPECT_TRUE(found->second == text) << name << " differs from the example's";
        }
    }
}

// The industry's crop factors, the town's use lines, every catch.txt set (its model field
// among them) and every tagged line of the power node (its source, cost and network lines)
// written with a blank after each comma, and the plant's cost line with one after each ";":
// every value and every tag is read as it was, with no message, and every result file is
// the example's.
TEST(LineEnds, ABlankAfterEachCommaOfAListLineGivesTheExamplesResults) {
    namespace nf = hm::nodefile;
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    std::string plainMessages;
    const std::map<std::string, std::string> expected = runResults(plain, &plainMessages);
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const auto spaced = [&p](const std::string& file, std::size_t line) {
        p.setLine(file, line, blankAfterEachComma(p.lines(file).at(line)));
    };
    spaced("in_works.txt", nf::industry::cropFactors.index);
    for (std::size_t line = nf::town::useElementLines.index; line <= nf::town::useElementLines.last(); ++line)
        spaced("twn2_town.txt", line);
    hmtest::writeFile(p / "catch.txt", blankAfterEachComma(hmtest::readFile(p / "catch.txt")));
    for (const nf::NodeLine& line : nf::power::kLines)
        if (line.kind == nf::FieldKind::Tagged)
            for (std::size_t at = line.index; at <= line.last(); ++at) spaced("elc_grid.txt", at);
    const std::string costs = p.lines("tp_works.txt").at(nf::costs::costLine.index);
    ASSERT_NE(costs.find(';'), std::string::npos);
    p.setLine("tp_works.txt", nf::costs::costLine.index, blankAfterEach(costs, ';'));
    std::string messages;
    const std::map<std::string, std::string> got = runResults(p, &messages);
    EXPECT_EQ(messages, plainMessages);
    EXPECT_EQ(got.size(), expected.size());
    for (const auto& [name, text] : expected) {
        const auto found = got.find(name);
        ASSERT_NE(found, got.end()) << name;
        EXPECT_TRUE(found->second == text) << name << " differs from the example's";
    }
}
