// Every value the engine reads has a declared domain in its kind's layout, and a value outside
// it is held or refused by name. The cases are made from the layouts themselves: for each line
// the engine reads, each field's domain gives its outside values (below the lowest, beyond the
// largest, a code not in the set, a whole number out of its range, a node number that is no
// node), and each is put into the example's node of that kind (or the kind's template, added
// to the example) before the engine's set-up runs on it. The set-up must then name that file
// and its editor line, in a message or in the refusal that ends it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/run/drainage.h"
#include "engine/run/energy.h"
#include "engine/run/node_setup.h"
#include "engine/run/supply_links.h"
#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/domains.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"
#include "support/engine_setup.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;
using namespace hm::engine;

namespace {

using hmtest::ExampleCopy;
using hmtest::KindFile;
using hmtest::kindFileOf;

// One value put outside a field's domain.
struct OutsideValue {
    std::string text;
    const char* what;  // which end of the domain, for the failure's trace
};

std::string number(double v) { return hm::formatPrintf("%.17g", v); }

std::vector<OutsideValue> outsideValues(const nf::FieldBound& b) {
    std::vector<OutsideValue> out;
    switch (b.domain) {
        case nf::Domain::Quantity: {
            const nf::QuantityBound q = nf::BoundOf(b.holds);
            if (q.lowest > nf::kAnySign) out.push_back({number(q.lowest - 1.0), "below the lowest"});
            out.push_back({number(q.largest * 10.0), "beyond the largest"});
            if (q.lowest <= nf::kAnySign) out.push_back({number(-q.largest * 10.0), "beyond the largest, below 0"});
            break;
        }
        case nf::Domain::Code: {
            const int highest = *std::max_element(b.codes.begin(), b.codes.end());
            const int lowest = *std::min_element(b.codes.begin(), b.codes.end());
            out.push_back({std::to_string(highest + 1), "a code above the set"});
            out.push_back({std::to_string(lowest - 1), "a code below the set"});
            out.push_back({number(lowest + 0.5), "a code that is no whole number"});
            break;
        }
        case nf::Domain::Count:
        case nf::Domain::Year:
            out.push_back({number(b.to + 1.0), "above the range"});
            out.push_back({number(b.from - 1.0), "below the range"});
            out.push_back({number(b.from + 0.5), "no whole number"});
            break;
        case nf::Domain::NodeLink:
            // No project numbers a node this high, and it lies below the numbers that mean no link.
            out.push_back({number(std::min(b.from, 9000.0) - 1.0), "a node number that is no node"});
            break;
        case nf::Domain::AnyValue:
            out.push_back({number(nf::kAnyValueBound.largest * 10.0), "beyond the bound of any value"});
            break;
        case nf::Domain::FileName:
            break;  // the reader's open names a file that is not there
        case nf::Domain::Word:
            break;  // a word no kind knows picks no kind: the node is another's or none
    }
    return out;
}

// One value put inside a field's domain: a value the reader takes as it stands or as its
// reading makes it.
struct InsideValue {
    std::string text;
    std::string what;
};

// Each code of a code set, each end of a count or year, and the ends moved by 0.005 where the
// field's reading takes them back to the end (a value read + 0.01 takes 5.995 as 6; one cut
// toward zero takes 6.005 as 6; one converted strictly takes no fraction, and the 32-bit float
// a reader holds keeps no such fraction of a number beyond a million).
std::vector<InsideValue> insideValues(const nf::FieldBound& b) {
    std::vector<double> wholes;
    switch (b.domain) {
        case nf::Domain::Code:
            for (int c : b.codes) wholes.push_back(c);
            break;
        case nf::Domain::Count:
        case nf::Domain::Year:
            wholes = {b.from, b.to};
            break;
        default:
            return {};
    }
    std::vector<InsideValue> out;
    for (double whole : wholes) {
        out.push_back({number(whole), "a value of the domain"});
        if (b.reading == nf::WholeReading::Strict || std::fabs(whole) >= 1.0e6) continue;
        for (double moved : {whole - 0.005, whole + 0.005})
            if (static_cast<double>(nf::WholeReadingOf(b, moved)) == whole)
                out.push_back({hm::formatPrintf("%.10g", moved), "a value its reading takes to " + number(whole)});
    }
    return out;
}

// Inside values a rule beyond the field's own domain refuses, each with its cause: the set-up
// may end with that refusal (a fragment of its text) in place of a run, and with no other.
struct InsideRefusal {
    std::string_view line;   // the line's name
    std::string_view field;  // the field's name
    std::string_view because;
};
constexpr InsideRefusal kInsideRefusals[]{
    // A set number the domain holds that the example's catch.txt (20 sets) does not.
    {"parameterSet", "rainfall-runoff parameter set of catch.txt", "catch.txt has no parameter set"},
    {"perviousElementValues", "runoff set", "catch.txt has no parameter set"},
    // Method 2, the FEVA table, needs the FEVA file the example's stores do not name.
    {"volumeArea", "volume-area method", "Cant open (feva) none"},
    // The town's drainage rule: an element in use drains to a tank in use or an exit, and one
    // out of use is drained into by none.
    {"layoutLines", "drain target", "an element in use drains to a tank in use or an exit"},
    {"layoutLines", "in use (1)", "an element in use drains to a tank in use or an exit"},
};

const InsideRefusal* insideRefusalOf(const nf::NodeLine& line, const nf::FieldBound& b) {
    for (const InsideRefusal& r : kInsideRefusals)
        if (r.line == line.name && r.field == nf::FieldName(line, b)) return &r;
    return nullptr;
}

// Line `text` with field `field` (or the item of tag `tag`) replaced by `value`, the fields
// before it filled with 0 where the line holds fewer.
std::string withField(const nf::NodeLine& line, const std::string& text, const nf::FieldBound& b,
                      const std::string& value) {
    if (line.kind == nf::FieldKind::Tagged) return std::string(b.tag.empty() ? "zz" : b.tag) + value + ":";
    if (line.kind != nf::FieldKind::List) return value;
    std::vector<std::string> fields;
    if (!text.empty())
        for (const hm::LineField& field : hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine))
            fields.emplace_back(field.text);
    const std::size_t k = b.field == nf::kEveryField ? fields.size() : b.field;
    if (fields.size() <= k) fields.resize(k + 1, "0");
    fields[k] = value;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
    return out + ":";
}

std::vector<std::string> fileLines(const KindFile& file) {
    hm::TextLines lines;
    lines.load((file.added ? hmtest::nodeTemplatesFolder() : hmtest::shippedExampleFolder()) / file.name);
    // A template is read as the node the set-up adds to the example holds it (setUpWith writes
    // these lines after adding the node).
    return file.added ? hmtest::asAddedNode(lines.lines(), hmtest::shippedExampleFolder()) : lines.lines();
}

bool names(const std::vector<std::string>& said, const std::string& fileLine) {
    for (const std::string& text : said)
        if (text.find(fileLine + ":") != std::string::npos || text.find(fileLine + " ") != std::string::npos ||
            text.find(fileLine + ")") != std::string::npos)
            return true;
    return false;
}

std::vector<const nf::KindLayout*> engineLayouts() {
    std::vector<const nf::KindLayout*> out;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        if (layout.engineModel) out.push_back(&layout);
    return out;
}

class EveryDomain : public ::testing::TestWithParam<const nf::KindLayout*> {};

std::string layoutName(const ::testing::TestParamInfo<const nf::KindLayout*>& info) {
    std::string name(info.param->keywords.front());
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace

// Every line the engine reads declares the domain of each of its fields: a number line its one
// field, a list line at least its first field, a text line its file name or word.
TEST_P(EveryDomain, EveryLineTheEngineReadsHasADomain) {
    const nf::KindLayout& layout = *GetParam();
    for (const auto& [index, line] : hmtest::engineReadLines(layout)) {
        SCOPED_TRACE(std::string(layout.title) + ": " + hm::FileLine(std::string(line->name), index));
        EXPECT_NE(nf::FieldBoundOf(*line, 0, line->kind == nf::FieldKind::Tagged ? "zz" : ""), nullptr)
            << "no domain declared for line " << index << " (" << line->name << ")";
    }
}

// Each declared domain's outside values, put into the example's node of the kind, are named
// by the set-up with that file and editor line.
TEST_P(EveryDomain, AValueOutsideItsDomainIsNamedByFileAndLine) {
    const nf::KindLayout& layout = *GetParam();
    const std::optional<KindFile> file = kindFileOf(layout);
    ASSERT_TRUE(file) << "no node of " << layout.title << " in the example or the templates";
    const std::vector<std::string> original = fileLines(*file);
    ExampleCopy project;
    {
        // The node as it stands sets up without naming any of its lines.
        const std::vector<std::string> said = project.setUpWith(*file, original);
        for (const auto& [index, line] : hmtest::engineReadLines(layout))
            ASSERT_FALSE(names(said, hm::FileLine(file->name, index)))
                << file->name << " as shipped: " << ::testing::PrintToString(said);
    }
    for (const auto& [index, line] : hmtest::engineReadLines(layout)) {
        for (const nf::FieldBound& b : line->bounds) {
            for (const OutsideValue& value : outsideValues(b)) {
                std::vector<std::string> lines = original;
                if (lines.size() <= index) lines.resize(index + 1, "0");
                lines[index] = withField(*line, lines[index], b, value.text);
                const std::string fileLine = hm::FileLine(file->name, index);
                SCOPED_TRACE(fileLine + " (" + std::string(line->name) + ", " + std::string(nf::FieldName(*line, b)) +
                             "): " + value.what + ": '" + lines[index] + "'");
                const std::vector<std::string> said = project.setUpWith(*file, lines);
                EXPECT_TRUE(names(said, fileLine)) << ::testing::PrintToString(said);
            }
        }
    }
}

// Each declared domain's inside values, put into the example's node of the kind, run through
// the set-up: none is refused.
TEST_P(EveryDomain, AValueInsideItsDomainRuns) {
    const nf::KindLayout& layout = *GetParam();
    const std::optional<KindFile> file = kindFileOf(layout);
    ASSERT_TRUE(file) << "no node of " << layout.title << " in the example or the templates";
    const std::vector<std::string> original = fileLines(*file);
    ExampleCopy project;
    for (const auto& [index, line] : hmtest::engineReadLines(layout)) {
        for (const nf::FieldBound& b : line->bounds) {
            for (const InsideValue& value : insideValues(b)) {
                std::vector<std::string> lines = original;
                if (lines.size() <= index) lines.resize(index + 1, "0");
                lines[index] = withField(*line, lines[index], b, value.text);
                SCOPED_TRACE(hm::FileLine(file->name, index) + " (" + std::string(line->name) + ", " +
                             std::string(nf::FieldName(*line, b)) + "): " + value.what + ": '" + lines[index] + "'");
                const std::vector<std::string> said = project.setUpWith(*file, lines);
                if (const InsideRefusal* allowed = insideRefusalOf(*line, b); allowed && project.refused())
                    EXPECT_NE(said.front().find(allowed->because), std::string::npos) << ::testing::PrintToString(said);
                else
                    EXPECT_FALSE(project.refused()) << ::testing::PrintToString(said);
            }
        }
    }
}

// The kind's node file cut to the lines its layout marks as read by the engine (what the front
// end asks of a node file) sets up as the whole file does: the lines after them are the pages'.
TEST_P(EveryDomain, AFileOfTheLinesTheEngineReadsRuns) {
    const nf::KindLayout& layout = *GetParam();
    const std::optional<KindFile> file = kindFileOf(layout);
    ASSERT_TRUE(file) << "no node of " << layout.title << " in the example or the templates";
    std::vector<std::string> lines = fileLines(*file);
    ASSERT_GE(lines.size(), nf::LinesTheEngineReads(layout));
    lines.resize(nf::LinesTheEngineReads(layout));
    ExampleCopy project;
    const std::vector<std::string> said = project.setUpWith(*file, lines);
    EXPECT_FALSE(project.refused()) << ::testing::PrintToString(said);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryDomain, ::testing::ValuesIn(engineLayouts()), layoutName);

namespace {

// One field of a node file set to a text.
struct FieldEdit {
    const nf::NodeLine* line;
    std::size_t field;
    std::string text;
};

// A value the reading of its field moves, or a code a reader gives a meaning, put into the
// example's node of a kind (or its template): the one message it gives (naming `namedLine`),
// none, or the refusal that ends the set-up.
struct ReadingCase {
    std::string_view keyword;
    std::vector<FieldEdit> edits;
    enum class Outcome { Silent, Named, Refused } outcome;
    const nf::NodeLine* namedLine = nullptr;
    std::string message{};  // after "<file> line <n>: "; a refused case's reading named before it
    // The model field written into the catch.txt set the node's urban set edit names, where
    // the case writes one: the message or refusal then names that line of catch.txt.
    std::string urbanSetModel{};
};

std::vector<ReadingCase> readingCases() {
    using O = ReadingCase::Outcome;
    return {
        // The readings' own edge cases, moved by 0.01 or less: they run silently.
        {"rural", {{&nf::catchment::routing, 0, "5.995"}}, O::Silent},
        {"rural", {{&nf::catchment::routing, 4, "2.995"}}, O::Silent},
        // (1.99995 is the FEVA table's 2, which needs the store's FEVA file.)
        {"reservoir", {{&nf::store::volumeArea, 0, "0.99995"}}, O::Silent},
        // Moved by more: they run as read, named once.
        {"textinflow", {{&nf::inflow::salinityMethod, 0, "2.7"}}, O::Named, &nf::inflow::salinityMethod,
         "salinity method 2.7 is read as 2"},
        {"reservoir", {{&nf::store::seepageLine, 0, "1.95"}}, O::Named, &nf::store::seepageLine,
         "seepage model 1.95 is read as 2"},
        {"total_urban", {{&nf::town::useElementLines, 3, "2.95"}}, O::Named, &nf::town::useElementLines,
         "distribution set 2.95 is read as 3"},
        // A lenient line's reading takes the decimal number (1.9 + 0.1 is 2), and a value it
        // takes beyond the domain is refused; a node link is read as its reader reads it.
        {"indust", {{&nf::industry::shareSet, 0, "1.9"}}, O::Named, &nf::industry::shareSet,
         "distribution set 1.9 is read as 2"},
        {"indust", {{&nf::industry::shareSet, 0, "10.9"}}, O::Refused, &nf::industry::shareSet},
        {"confluence", {{&nf::junction::drainTo, 0, "6.95"}}, O::Named, &nf::junction::drainTo,
         "node 6.95 is read as 6"},
        // The store is node 6: the reader's 6 is named, and so is the link it makes.
        {"reservoir", {{&nf::store::drainTo, 0, "5.95"}}, O::Refused, &nf::store::drainTo, "node 5.95 is read as 6"},
        // A single-value line is read without the blanks at its ends, a number in exponent form
        // as its number; text that is no number is refused naming the line.
        {"rural", {{&nf::rural::parameterSet, 0, " 1"}}, O::Silent},
        {"rural", {{&nf::rural::groundStore, 0, " 5e1 "}}, O::Silent},
        {"textinflow", {{&nf::inflow::salinityMethod, 0, " 0"}}, O::Silent},
        {"textinflow", {{&nf::inflow::salinityMethod, 0, "0x"}}, O::Refused, &nf::inflow::salinityMethod},
        {"power", {{&nf::power::supplyOrder, 1, "9e0"}}, O::Silent},
        {"power", {{&nf::power::supplyOrder, 1, "9.5"}}, O::Refused, &nf::power::supplyOrder},
        // An urban set replaces the model type: the node's own 0 is judged by the set's.
        {"urban_ro", {{&nf::urban::runoffModel, 0, "0"}, {&nf::urban::urbanSet, 0, "1"}}, O::Silent},
        {"urban_ro", {{&nf::urban::runoffModel, 0, "0"}, {&nf::urban::urbanSet, 0, "0"}}, O::Refused,
         &nf::urban::runoffModel},
        // The set's model is judged as the model type it replaces: the urban surfaces run, a
        // rural model or none is refused by the set's line.
        {"urban_ro", {{&nf::urban::urbanSet, 0, "1"}}, O::Silent, nullptr, {}, "99"},
        {"urban_ro", {{&nf::urban::urbanSet, 0, "1"}}, O::Named, nullptr, "model 99.3 is read as 99", "99.3"},
        {"urban_ro", {{&nf::urban::runoffModel, 0, "0"}, {&nf::urban::urbanSet, 0, "1"}}, O::Refused, nullptr, {},
         "1"},
        {"urban_ro", {{&nf::urban::runoffModel, 0, "99"}, {&nf::urban::urbanSet, 0, "1"}}, O::Refused, nullptr, {},
         "0"},
        // Codes the readers give a meaning.
        {"rural", {{&nf::catchment::routing, 0, "3"}}, O::Named, &nf::catchment::routing,
         "routing method 3 is none of the routing methods (0 no routing, 1, 6 and 8) - the runoff is handed on "
         "unrouted"},
        {"rural", {{&nf::rural::salinityMethod, 0, "-1"}}, O::Silent},
        {"rural", {{&nf::head::dataFileFlags, 0, "4"}, {&nf::head::dataFileFlags, 1, "4"}}, O::Silent},
        {"reservoir", {{&nf::head::dataFileFlags, 0, "12"}, {&nf::head::dataFileFlags, 1, "3"}}, O::Silent},
        {"textinflow", {{&nf::inflow::inflowModel, 0, "103"}, {&nf::inflow::salinityMethod, 0, "103"}}, O::Silent},
        {"textinflow", {{&nf::inflow::inflowModel, 0, "102"}}, O::Refused, &nf::inflow::inflowModel},
        {"ASR_bore", {{&nf::aquifer::rechargeLine, 0, "5"}}, O::Silent},
        // After the example's battery and grid (in place of one of them, that source is named).
        {"power", {{&nf::power::supplyOrder, 2, "12"}}, O::Silent},
    };
}

}  // namespace

TEST(FieldReadings, EachRunsAsItsReaderReadsIt) {
    ExampleCopy project;
    for (const ReadingCase& c : readingCases()) {
        const nf::KindLayout* layout = nf::LayoutForKeyword(c.keyword);
        ASSERT_NE(layout, nullptr) << c.keyword;
        const std::optional<KindFile> file = kindFileOf(*layout);
        ASSERT_TRUE(file) << c.keyword;
        std::vector<std::string> lines = fileLines(*file);
        std::string shown;
        for (const FieldEdit& e : c.edits) {
            const std::size_t index = e.line == &nf::town::useElementLines ? e.line->last() : e.line->index;
            if (lines.size() <= index) lines.resize(index + 1, "0");
            lines[index] = withField(*e.line, lines[index], nf::CountField(e.field, {}, 0, 0), e.text);
            shown += hm::FileLine(file->name, index) + ": '" + lines[index] + "' ";
        }
        // The urban set the case's edit names, its model field rewritten in the project's catch.txt.
        std::string namedFileLine;
        const fs::path catchFile = project.folder() / "catch.txt";
        const std::string catchText = hmtest::readFile(catchFile);
        if (!c.urbanSetModel.empty()) {
            const auto set = std::find_if(c.edits.begin(), c.edits.end(),
                                          [](const FieldEdit& e) { return e.line == &nf::urban::urbanSet; });
            ASSERT_NE(set, c.edits.end());
            const std::size_t setLine = nf::catchset::kFirstUrbanSetLine - 1 + std::stoul(set->text);
            std::vector<std::string> sets = fileLines(KindFile{"catch.txt", false});
            ASSERT_GT(sets.size(), setLine);
            sets[setLine] = withField(nf::catchset::line, sets[setLine], nf::CountField(0, {}, 0, 0), c.urbanSetModel);
            hmtest::writeLines(catchFile, sets);
            namedFileLine = hm::FileLine("catch.txt", setLine);
            shown += namedFileLine + ": '" + sets[setLine] + "'";
        } else if (c.namedLine) {
            namedFileLine = hm::FileLine(
                file->name, c.namedLine == &nf::town::useElementLines ? c.namedLine->last() : c.namedLine->index);
        }
        SCOPED_TRACE(shown);
        const std::vector<std::string> said = project.setUpWith(*file, lines);
        hmtest::writeFile(catchFile, catchText);
        switch (c.outcome) {
            case ReadingCase::Outcome::Silent:
                EXPECT_FALSE(project.refused()) << ::testing::PrintToString(said);
                for (const FieldEdit& e : c.edits)
                    EXPECT_FALSE(names(said, hm::FileLine(file->name, e.line->index))) << ::testing::PrintToString(said);
                if (!namedFileLine.empty()) {
                    EXPECT_FALSE(names(said, namedFileLine)) << ::testing::PrintToString(said);
                }
                break;
            case ReadingCase::Outcome::Named: {
                EXPECT_FALSE(project.refused()) << ::testing::PrintToString(said);
                const std::string expected = namedFileLine + ": " + c.message;
                EXPECT_EQ(std::count(said.begin(), said.end(), expected), 1) << ::testing::PrintToString(said);
                break;
            }
            case ReadingCase::Outcome::Refused: {
                EXPECT_TRUE(project.refused()) << ::testing::PrintToString(said);
                EXPECT_TRUE(names(said, namedFileLine)) << ::testing::PrintToString(said);
                // A value read as another before the refusal is named once too.
                if (!c.message.empty()) {
                    const std::string readAs = namedFileLine + ": " + c.message;
                    EXPECT_EQ(std::count(said.begin(), said.end(), readAs), 1) << ::testing::PrintToString(said);
                }
                break;
            }
        }
    }
}

// A catch.txt set's model field 1.5 is read as model 2 (+ 0.5, cut), named once by catch.txt's line.
TEST(FieldReadings, ACatchSetModelMovedByItsReadingIsNamed) {
    const nf::KindLayout* layout = nf::LayoutForKeyword("rural");
    ASSERT_NE(layout, nullptr);
    const std::optional<KindFile> node = kindFileOf(*layout);
    ASSERT_TRUE(node);
    const std::size_t setLine = static_cast<std::size_t>(std::stoi(fileLines(*node).at(nf::rural::parameterSet)));
    const KindFile catchFile{"catch.txt", false};
    std::vector<std::string> lines = fileLines(catchFile);
    ASSERT_GT(lines.size(), setLine);
    lines[setLine] = withField(nf::catchset::line, lines[setLine], nf::CountField(0, {}, 0, 0), "1.5");
    ExampleCopy project;
    const std::vector<std::string> said = project.setUpWith(catchFile, lines);
    EXPECT_FALSE(project.refused()) << ::testing::PrintToString(said);
    const std::string expected = hm::FileLine("catch.txt", setLine) + ": model 1.5 is read as 2";
    EXPECT_EQ(std::count(said.begin(), said.end(), expected), 1) << ::testing::PrintToString(said);
}
