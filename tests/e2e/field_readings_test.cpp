// Every whole-number field whose reader takes a fraction (a list reader's 32-bit float plus an
// addend, a lenient line's decimal number + 0.1, a junction's link cut toward zero), written
// with a fraction its reading takes back to the whole number the example's node holds there:
// the set-up names the number it is read as once, and the run's result files are the
// example's, byte for byte, so the number the set-up names is the number the reader runs. The
// rows are made from the layouts: each such field of each kind, in the example's node of the
// kind or in the kind's template added to the example.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "support/e2e_project.h"
#include "support/engine_setup.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;

namespace {

// One field of a node file written with a fraction.
struct MovedField {
    std::size_t line = 0;
    std::string text;    // the line with the field moved
    std::string readAs;  // the end of the set-up's message: "<moved> is read as <whole>"
};

// Whether the reading of field `b` makes a whole number of a fraction.
bool readsAFraction(const nf::FieldBound& b) {
    const bool whole = nf::HoldsWholeNumber(b) || b.domain == nf::Domain::NodeLink;
    return whole && b.reading != nf::WholeReading::Strict && b.field != nf::kEveryField && b.tag.empty();
}

// A value the field's reading takes to `whole`, moved from it by more than 0.01: a tenth below
// it first, which only a reading of the decimal number with + 0.1 takes back to most numbers
// (the 32-bit float of 0.9 + 0.1 is below 1).
std::optional<double> movedValue(const nf::FieldBound& b, double whole) {
    for (double step : {-0.1, 0.5, -0.5, 0.3, -0.3, 0.6, -0.6})
        if (static_cast<double>(nf::WholeReadingOf(b, whole + step)) == whole) return whole + step;
    return std::nullopt;
}

// The field of `text` the bound names, if the line holds it.
std::optional<hm::LineField> fieldOf(const nf::NodeLine& line, const std::string& text, const nf::FieldBound& b) {
    if (line.kind == nf::FieldKind::Number) return hm::LineField{0, text};
    const std::vector<hm::LineField> fields = hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine);
    if (line.kind != nf::FieldKind::List || b.field >= fields.size()) return std::nullopt;
    return fields[b.field];
}

// Each field of the node's lines that reads a fraction and holds a whole number, once per
// line kind and field (the first line of a run of lines that holds one), moved.
std::vector<MovedField> movedFields(const nf::KindLayout& layout, const std::vector<std::string>& lines) {
    std::vector<MovedField> out;
    std::set<std::pair<std::string_view, std::size_t>> done;
    for (const auto& [index, line] : hmtest::engineReadLines(layout)) {
        if (index >= lines.size()) continue;
        for (const nf::FieldBound& b : line->bounds) {
            if (!readsAFraction(b) || done.contains({line->name, b.field})) continue;
            const std::optional<hm::LineField> field = fieldOf(*line, lines[index], b);
            const std::optional<double> whole = field ? nf::NumberOfFieldText(field->text) : std::nullopt;
            if (!whole || *whole != static_cast<double>(nf::WholeReadingOf(b, *whole))) continue;
            const std::optional<double> moved = movedValue(b, *whole);
            if (!moved) continue;
            done.insert({line->name, b.field});
            const std::string movedText = hm::formatPrintf("%.10g", *moved);
            const std::string& text = lines[index];
            out.push_back({index, text.substr(0, field->offset) + movedText + text.substr(field->end()),
                           movedText + " is read as " + hm::formatPrintf("%.0f", *whole)});
        }
    }
    return out;
}

// The messages of a run, one a line.
std::vector<std::string> messageLines(const std::string& messages) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t end = messages.find('\n'); end != std::string::npos; end = messages.find('\n', from)) {
        std::string line = messages.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        from = end + 1;
    }
    return out;
}

std::vector<const nf::KindLayout*> engineLayouts() {
    std::vector<const nf::KindLayout*> out;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        if (layout.engineModel) out.push_back(&layout);
    return out;
}

std::string layoutName(const ::testing::TestParamInfo<const nf::KindLayout*>& info) {
    std::string name(info.param->keywords.front());
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// The kind's template added to the example `p` where the example has no node of the kind.
void addKindFile(const hmtest::E2eProject& p, const hmtest::KindFile& file) {
    if (!file.added) return;
    fs::copy_file(hmtest::nodeTemplatesFolder() / file.name, p / file.name);
    hmtest::addNode(p.project(), file.name);
}

class ReadingSweep : public ::testing::TestWithParam<const nf::KindLayout*> {};

}  // namespace

TEST_P(ReadingSweep, EachFractionRunsAsTheNumberTheSetUpNames) {
    const nf::KindLayout& layout = *GetParam();
    const std::optional<hmtest::KindFile> file = hmtest::kindFileOf(layout);
    ASSERT_TRUE(file) << "no node of " << layout.title << " in the example or the templates";
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    addKindFile(plain, *file);
    const std::vector<MovedField> moved = movedFields(layout, plain.lines(file->name));
    if (moved.empty()) GTEST_SKIP() << layout.title << " reads no field that takes a fraction";
    std::string plainMessages;
    const std::map<std::string, std::string> expected = hmtest::runResultFiles(plain, &plainMessages);
    ASSERT_FALSE(expected.empty());
    for (const MovedField& m : moved) {
        const std::string fileLine = hm::FileLine(file->name, m.line);
        SCOPED_TRACE(fileLine + ": '" + m.text + "'");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        addKindFile(p, *file);
        p.setLine(file->name, m.line, m.text);
        std::string messages;
        const std::map<std::string, std::string> got = hmtest::runResultFiles(p, &messages);
        const std::vector<std::string> said = messageLines(messages);
        const auto named = std::count_if(said.begin(), said.end(), [&](const std::string& s) {
            return s.starts_with(fileLine + ": ") && s.ends_with(" " + m.readAs);
        });
        EXPECT_EQ(named, 1) << messages;
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [name, text] : expected) {
            const auto found = got.find(name);
            ASSERT_NE(found, got.end()) << name;
            EXPECT_TRUE(found->second == text) << name << " differs from the run of the whole number";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadingSweep, ::testing::ValuesIn(engineLayouts()), layoutName);

// Values a reading moves, each run against the same node with the number named written: the
// set-up names the number once, and the two runs' result files are the same, byte for byte.
// (A lenient line reads 1.9 + 0.1 as 2; a junction cuts its link to the node below.)
TEST(ReadingRuns, AMovedValueRunsAsTheNumberNamed) {
    struct Case {
        std::string file;
        const nf::NodeLine* line;
        std::string written, runsAs, said;
    };
    const Case cases[] = {
        {"in_works.txt", &nf::industry::shareSet, "1.9", "2", "distribution set 1.9 is read as 2"},
        {"jn_south.txt", &nf::junction::drainTo, "6.95", "6", "node 6.95 is read as 6"},
    };
    for (const Case& c : cases) {
        const std::string fileLine = hm::FileLine(c.file, c.line->index);
        SCOPED_TRACE(fileLine + ": " + c.written);
        const hmtest::E2eProject whole = hmtest::E2eProject::example();
        whole.setLine(c.file, c.line->index, c.runsAs);
        const std::map<std::string, std::string> expected = hmtest::runResultFiles(whole);
        const hmtest::E2eProject moved = hmtest::E2eProject::example();
        moved.setLine(c.file, c.line->index, c.written);
        std::string messages;
        const std::map<std::string, std::string> got = hmtest::runResultFiles(moved, &messages);
        const std::vector<std::string> said = messageLines(messages);
        EXPECT_EQ(std::count(said.begin(), said.end(), fileLine + ": " + c.said), 1) << messages;
        EXPECT_TRUE(got == expected) << "the result files differ from those of " << c.runsAs;
    }
}
