// The example project run with every project and station file saved by another editor: with a
// UTF-8 byte-order mark at its start, with CR alone ending its lines, or with CR CR LF (a CR LF
// file converted once more). Every result file of the run is byte for byte the example's own;
// a file read with CR CR LF ends is named once. So is it with a blank after each comma of its
// list lines, as people type lists: a number field is read with its blanks trimmed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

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

// Every result file of a run is the example's, byte for byte.
void expectTheExamplesResults(const std::map<std::string, std::string>& got,
                              const std::map<std::string, std::string>& expected) {
    EXPECT_EQ(got.size(), expected.size());
    for (const auto& [name, text] : expected) {
        const auto found = got.find(name);
        ASSERT_NE(found, got.end()) << name;
        EXPECT_TRUE(found->second == text) << name << " differs from the example's";
    }
}

}  // namespace

TEST(LineEnds, AByteOrderMarkOrCrLineEndsGiveTheExamplesResults) {
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    const std::map<std::string, std::string> expected = hmtest::runResultFiles(plain);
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
        const std::map<std::string, std::string> got = hmtest::runResultFiles(p, &messages);
        for (const char* file : {"example.rai", "example.evp", "catch.txt", "features.txt", "ct_rural.txt"})
            EXPECT_EQ(occurrences(messages, std::string(file) + ": its lines end in CR CR LF"), c.named ? 1u : 0u)
                << file << "\n" << messages;
        expectTheExamplesResults(got, expected);
    }
}

// The industry's crop factors, the town's use lines, every catch.txt set (its model field
// among them), every tagged line of the power node (its source, cost and network lines) and
// every record of the rain and evaporation station (its wettest day among them) written with a
// blank after each comma, and the plant's cost line with one after each ";": every value and
// every tag is read as it was, with no message, and every result file is the example's.
TEST(LineEnds, ABlankAfterEachCommaOfAListLineGivesTheExamplesResults) {
    namespace nf = hm::nodefile;
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    std::string plainMessages;
    const std::map<std::string, std::string> expected = hmtest::runResultFiles(plain, &plainMessages);
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const auto spaced = [&p](const std::string& file, std::size_t line) {
        p.setLine(file, line, blankAfterEachComma(p.lines(file).at(line)));
    };
    spaced("in_works.txt", nf::industry::cropFactors.index);
    for (std::size_t line = nf::town::useElementLines.index; line <= nf::town::useElementLines.last(); ++line)
        spaced("twn2_town.txt", line);
    hmtest::writeFile(p / "catch.txt", blankAfterEachComma(hmtest::readFile(p / "catch.txt")));
    // The station's records, after its head line.
    const std::string station = hmtest::readFile(p / "example.rai");
    const std::size_t headEnd = station.find('\n');
    ASSERT_NE(headEnd, std::string::npos);
    hmtest::writeFile(p / "example.rai", station.substr(0, headEnd) + blankAfterEachComma(station.substr(headEnd)));
    for (const nf::NodeLine& line : nf::power::kLines)
        if (line.kind == nf::FieldKind::Tagged)
            for (std::size_t at = line.index; at <= line.last(); ++at) spaced("elc_grid.txt", at);
    const std::string costs = p.lines("tp_works.txt").at(nf::costs::costLine.index);
    ASSERT_NE(costs.find(';'), std::string::npos);
    p.setLine("tp_works.txt", nf::costs::costLine.index, blankAfterEach(costs, ';'));
    std::string messages;
    const std::map<std::string, std::string> got = hmtest::runResultFiles(p, &messages);
    EXPECT_EQ(messages, plainMessages);
    expectTheExamplesResults(got, expected);
}

// Every single-value line the engine reads of every node file of the example, every
// single-value line of projectmeta.txt (the run period among them) and the count line of
// features.txt written with a blank before its value, and the power
// node's supply order written in exponent form ("4e0,9e0:"): every value is read as it was,
// with no message, and every result file is the example's. (Line 1, the node's number, is the
// features.txt line's to compare.)
TEST(LineEnds, ABlankBeforeEachSingleValueGivesTheExamplesResults) {
    namespace nf = hm::nodefile;
    namespace pm = hm::projectmeta;
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    std::string plainMessages;
    const std::map<std::string, std::string> expected = hmtest::runResultFiles(plain, &plainMessages);
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    std::size_t spacedLines = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
        const std::string file = e.path().filename().string();
        std::vector<std::string> lines = p.lines(file);
        if (e.path().extension() != ".txt" || lines.size() <= nf::head::keyword) continue;
        const nf::KindLayout* layout = nf::LayoutForKeyword(hm::TrimBlanks(lines[nf::head::keyword]));
        if (!layout) continue;
        for (const nf::NodeLine& line : layout->lines) {
            if (line.kind != nf::FieldKind::Number || !line.readByEngine || line.index == nf::head::nodeNumber) continue;
            for (std::size_t i = line.index; i <= line.last() && i < lines.size(); ++i)
                if (!lines[i].empty()) {
                    lines[i] = " " + lines[i];
                    ++spacedLines;
                }
        }
        if (file == "elc_grid.txt") {
            std::string order;
            for (const hm::LineField& field :
                 hm::FieldsOfLine(lines.at(nf::power::supplyOrder), hm::TrailingSeparator::ClosesTheLine))
                order += std::string(field.trimmed()) + "e0,";
            lines[nf::power::supplyOrder] = order.substr(0, order.size() - 1) + ":";
        }
        p.write(file, lines);
    }
    EXPECT_GT(spacedLines, 100u);
    std::vector<std::string> meta = p.lines("projectmeta.txt");
    for (std::size_t line : {pm::kMonthMaskLine, pm::kRunPeriodLine, pm::kStepsPerDayLine, pm::kSubStepsLine,
                             pm::kRunModeLine, pm::kHourlyOutputLine, pm::kRunNumberLine, pm::kAppendFlagLine,
                             pm::kOutputPresetLine})
        meta.at(line) = " " + meta.at(line);
    p.write("projectmeta.txt", meta);
    p.setLine("features.txt", hm::kFeatureCountLine, " " + p.lines("features.txt").at(hm::kFeatureCountLine));
    std::string messages;
    const std::map<std::string, std::string> got = hmtest::runResultFiles(p, &messages);
    EXPECT_EQ(messages, plainMessages);
    expectTheExamplesResults(got, expected);
}
