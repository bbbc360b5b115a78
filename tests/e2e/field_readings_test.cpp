// Every whole-number field of every layout, written with a fraction, in the example's node of
// the kind or in the kind's template added to the example. A field whose reader takes a
// fraction (a list reader's 32-bit float plus an addend, a lenient line's decimal number + 0.1,
// a junction's link cut toward zero) is written with a fraction its reading takes back to the
// whole number the example's node holds there: the set-up names the number it is read as
// once, and the run's result files are the example's, byte for byte, so the number the set-up
// names is the number the reader runs. A field declared strict is written with a fraction too:
// the set-up refuses it, naming its file and line, so a reader that takes a fraction its
// declaration says is refused fails the sweep. The rows are made from the layouts.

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
    std::size_t field = 0;  // on a list line; 0 on a number line
    std::string moved;      // the field's text
    std::string readAs;     // the end of the set-up's message: "<moved> is read as <whole>"; empty
                            // for a field declared strict, whose fraction the set-up refuses
    bool strict() const { return readAs.empty(); }
};

// Whether field `b` holds a whole number: a code, a count, a year or a node link.
bool holdsWhole(const nf::FieldBound& b) {
    return (nf::HoldsWholeNumber(b) || b.domain == nf::Domain::NodeLink) && b.tag.empty();
}

// A value the field's reading takes to `whole`, moved from it by more than 0.01: a tenth below
// it first, which only a reading of the decimal number with + 0.1 takes back to most numbers
// (the 32-bit float of 0.9 + 0.1 is below 1).
std::optional<double> movedValue(const nf::FieldBound& b, double whole) {
    for (double step : {-0.1, 0.5, -0.5, 0.3, -0.3, 0.6, -0.6})
        if (static_cast<double>(nf::WholeReadingOf(b, whole + step)) == whole) return whole + step;
    return std::nullopt;
}

// The place of the field the bound names on the line, if the line holds it: on a list line
// the bound's own field, or for a bound of every field the first field no other bound names.
std::optional<std::size_t> fieldIndexOf(const nf::NodeLine& line, const std::string& text, const nf::FieldBound& b) {
    if (line.kind == nf::FieldKind::Number) return 0;
    if (line.kind != nf::FieldKind::List) return std::nullopt;
    const std::size_t count = hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine).size();
    for (std::size_t k = 0; k < count; ++k)
        if (nf::FieldBoundOf(line, k) == &b) return k;
    return std::nullopt;
}

// Field `k` of line `text`: the whole text on a number line.
hm::LineField fieldAt(const std::string& text, bool numberLine, std::size_t k) {
    if (numberLine) return hm::LineField{0, text};
    return hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine).at(k);
}

// Each whole-number field of the node's lines, once per line kind and field (the first line
// of a run of lines that holds one), moved: by a fraction its reading takes back, or, for a
// field declared strict, by a twentieth below it (which a reading of + 0.1 would take back).
std::vector<MovedField> movedFields(const nf::KindLayout& layout, const std::vector<std::string>& lines) {
    std::vector<MovedField> out;
    std::set<std::pair<std::string_view, const nf::FieldBound*>> done;
    for (const auto& [index, line] : hmtest::engineReadLines(layout)) {
        if (index >= lines.size()) continue;
        for (const nf::FieldBound& b : line->bounds) {
            if (!holdsWhole(b) || done.contains({line->name, &b})) continue;
            const std::optional<std::size_t> k = fieldIndexOf(*line, lines[index], b);
            if (!k) continue;
            const hm::LineField field = fieldAt(lines[index], line->kind == nf::FieldKind::Number, *k);
            const std::optional<double> whole = nf::NumberOfFieldText(field.text);
            if (!whole || *whole != static_cast<double>(nf::WholeReadingOf(b, *whole))) continue;
            const bool strict = b.reading == nf::WholeReading::Strict;
            const std::optional<double> moved = strict ? *whole - 0.05 : movedValue(b, *whole);
            if (!moved) continue;
            done.insert({line->name, &b});
            const std::string movedText = hm::formatPrintf("%.10g", *moved);
            out.push_back({index, line->kind == nf::FieldKind::Number ? 0 : *k, movedText,
                           strict ? std::string() : movedText + " is read as " + hm::formatPrintf("%.0f", *whole)});
        }
    }
    return out;
}

// The node's lines with the fields `moved` written in.
std::vector<std::string> withMoved(std::vector<std::string> lines, const nf::KindLayout& layout,
                                   const std::vector<const MovedField*>& moved) {
    for (const MovedField* m : moved) {
        const nf::NodeLine* line = nf::BoundedLineAt(layout, m->line);
        std::string& text = lines.at(m->line);
        const hm::LineField field = fieldAt(text, line && line->kind == nf::FieldKind::Number, m->field);
        text = text.substr(0, field.offset) + m->moved + text.substr(field.end());
    }
    return lines;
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

TEST_P(ReadingSweep, EachFractionIsRefusedOrRunsAsTheNumberTheSetUpNames) {
    const nf::KindLayout& layout = *GetParam();
    const std::optional<hmtest::KindFile> file = hmtest::kindFileOf(layout);
    ASSERT_TRUE(file) << "no node of " << layout.title << " in the example or the templates";
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    addKindFile(plain, *file);
    const std::vector<std::string> original = plain.lines(file->name);
    const std::vector<MovedField> moved = movedFields(layout, original);
    ASSERT_FALSE(moved.empty()) << layout.title << " holds no whole-number field";
    auto traced = [&](const MovedField& m) {
        return hm::FileLine(file->name, m.line) + ": '" + withMoved(original, layout, {&m})[m.line] + "'";
    };
    // A fraction of a field declared strict: the set-up alone refuses it, by its file and line.
    hmtest::ExampleCopy setUp;
    std::vector<const MovedField*> taken;
    for (const MovedField& m : moved) {
        if (!m.strict()) {
            taken.push_back(&m);
            continue;
        }
        SCOPED_TRACE(traced(m));
        const std::vector<std::string> said = setUp.setUpWith(*file, withMoved(original, layout, {&m}));
        if (!setUp.refused())
            ADD_FAILURE() << "declared strict, but the set-up takes the fraction: " << ::testing::PrintToString(said);
        else
            EXPECT_NE(said.front().find(hm::FileLine(file->name, m.line) + ": "), std::string::npos) << said.front();
    }
    if (taken.empty()) return;
    // The fractions the readings take, all in one run: each named once, and the result files
    // those of the whole numbers. Where they differ, each field runs alone to find which.
    std::string plainMessages;
    const std::map<std::string, std::string> expected = hmtest::runResultFiles(plain, &plainMessages);
    ASSERT_FALSE(expected.empty());
    auto runWith = [&](const std::vector<const MovedField*>& fields, std::string* messages) {
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        addKindFile(p, *file);
        p.write(file->name, withMoved(original, layout, fields));
        return hmtest::runResultFiles(p, messages);
    };
    std::string messages;
    const std::map<std::string, std::string> got = runWith(taken, &messages);
    const std::vector<std::string> said = messageLines(messages);
    auto namedBy = [&](const MovedField& m) {
        const std::string fileLine = hm::FileLine(file->name, m.line);
        return [fileLine, end = " " + m.readAs](const std::string& s) {
            return s.starts_with(fileLine + ": ") && s.ends_with(end);
        };
    };
    for (const MovedField* m : taken) {
        SCOPED_TRACE(traced(*m));
        // Fields of one line moved alike are named alike.
        const auto alike = std::count_if(taken.begin(), taken.end(), [&](const MovedField* o) {
            return o->line == m->line && o->readAs == m->readAs;
        });
        EXPECT_EQ(std::count_if(said.begin(), said.end(), namedBy(*m)), alike) << messages;
    }
    if (got == expected) return;
    for (const MovedField* m : taken) {
        SCOPED_TRACE(traced(*m));
        const std::map<std::string, std::string> alone = runWith({m}, nullptr);
        EXPECT_EQ(alone.size(), expected.size());
        for (const auto& [name, text] : expected) {
            const auto found = alone.find(name);
            ASSERT_NE(found, alone.end()) << name;
            EXPECT_TRUE(found->second == text) << name << " differs from the run of the whole number";
        }
    }
    ADD_FAILURE() << "the result files of the fractions read differ from those of the whole numbers";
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
