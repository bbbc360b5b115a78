// Every value the engine reads has a declared domain in its kind's layout, and a value outside
// it is held or refused by name. The cases are made from the layouts themselves: for each line
// the engine reads, each field's domain gives its outside values (below the lowest, beyond the
// largest, a code not in the set, a whole number out of its range, a node number that is no
// node), and each is put into the example's node of that kind (or the kind's template, added
// to the example) before the engine's set-up runs on it. The set-up must then name that file
// and its editor line, in a message or in the refusal that ends it.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/core/feature_list.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;
using namespace hm::engine;

namespace {

const fs::path kExample = fs::path(HM_EXAMPLES) / "data" / "example";
const fs::path kTemplates = fs::path(HM_EXAMPLES) / "data" / "files";

// The example's node file of a kind, or the kind's template (added to the example's
// features.txt as one more node), by the keywords of its layout.
struct KindFile {
    std::string name;   // the file's name in the project folder
    bool added = false; // a template, added to features.txt
};

std::string keywordOf(const fs::path& file) {
    hm::TextLines lines;
    if (!lines.load(file) || lines.size() <= nf::head::keyword) return {};
    return std::string(hm::TrimBlanks(lines.lines()[nf::head::keyword]));
}

std::optional<KindFile> kindFileOf(const nf::KindLayout& layout) {
    auto ofLayout = [&layout](const fs::path& file) {
        const std::string word = keywordOf(file);
        return std::find(layout.keywords.begin(), layout.keywords.end(), word) != layout.keywords.end();
    };
    hm::TextLines features;
    if (features.load(kExample / "features.txt"))
        for (std::size_t i = 1; i < features.size(); ++i)
            if (!features.lines()[i].empty() && ofLayout(kExample / features.lines()[i]))
                return KindFile{features.lines()[i], false};
    std::vector<fs::path> templates;
    for (const auto& entry : fs::directory_iterator(kTemplates)) templates.push_back(entry.path());
    std::sort(templates.begin(), templates.end());
    for (const fs::path& t : templates)
        if (ofLayout(t)) return KindFile{t.filename().string(), true};
    return std::nullopt;
}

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

// Line `text` with field `field` (or the item of tag `tag`) replaced by `value`, the fields
// before it filled with 0 where the line holds fewer.
std::string withField(const nf::NodeLine& line, const std::string& text, const nf::FieldBound& b,
                      const std::string& value) {
    if (line.kind == nf::FieldKind::Tagged) return std::string(b.tag.empty() ? "zz" : b.tag) + value + ":";
    if (line.kind != nf::FieldKind::List) return value;
    std::vector<std::string> fields;
    std::string piece;
    for (char c : text) {
        if (hm::IsFieldSeparator(c)) {
            fields.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) fields.push_back(piece);
    const std::size_t k = b.field == nf::kEveryField ? fields.size() : b.field;
    if (fields.size() <= k) fields.resize(k + 1, "0");
    fields[k] = value;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
    return out + ":";
}

// The example copied once; each case rewrites one node file and puts it back after.
class ExampleCopy {
public:
    ExampleCopy() {
        for (const auto& entry : fs::directory_iterator(kExample))
            fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    const fs::path& folder() const { return dir_.path(); }

    // Every message and the refusal of the set-up with `file` holding `lines`.
    std::vector<std::string> setUpWith(const KindFile& file, const std::vector<std::string>& lines) {
        const fs::path features = dir_.path() / "features.txt";
        const std::string featuresText = hmtest::readFile(features);
        if (file.added) {
            hm::TextLines f;
            f.load(features);
            std::vector<std::string> l = f.lines();
            while (!l.empty() && l.back().empty()) l.pop_back();
            l.push_back(file.name);
            l[0] = std::to_string(l.size() - 1);
            hmtest::writeLines(features, l);
        }
        hmtest::writeLines(dir_.path() / file.name, lines);
        hm::RecordingMessageSink recorder;
        std::vector<std::string> said;
        {
            hm::ScopedMessageSink scoped(recorder);
            RunContext ctx;
            ctx.ProjectFolder = dir_.path().string();
            ctx.Settings.StepsPerDay = 1;
            ctx.Settings.SubSteps = 1;
            try {
                SetUpNodes(ctx);
                BuildDrainageSequence(ctx);
                BuildEnergyUserList(ctx);
                SetUpSupplyLinks(ctx);
            } catch (const std::exception& e) {
                said.push_back(e.what());
            }
        }
        said.insert(said.end(), recorder.texts.begin(), recorder.texts.end());
        hmtest::writeFile(features, featuresText);
        if (file.added)
            fs::remove(dir_.path() / file.name);
        else
            fs::copy_file(kExample / file.name, dir_.path() / file.name, fs::copy_options::overwrite_existing);
        return said;
    }

private:
    hmtest::TempDir dir_;
};

std::vector<std::string> fileLines(const KindFile& file) {
    hm::TextLines lines;
    lines.load((file.added ? kTemplates : kExample) / file.name);
    return lines.lines();
}

bool names(const std::vector<std::string>& said, const std::string& fileLine) {
    for (const std::string& text : said)
        if (text.find(fileLine + ":") != std::string::npos || text.find(fileLine + " ") != std::string::npos ||
            text.find(fileLine + ")") != std::string::npos)
            return true;
    return false;
}

// The lines of a layout the engine reads, each with the line it is judged as (a bounded part
// of a run of lines in place of the run).
std::vector<std::pair<std::size_t, const nf::NodeLine*>> readLines(const nf::KindLayout& layout) {
    std::vector<std::pair<std::size_t, const nf::NodeLine*>> out;
    for (const nf::NodeLine& line : layout.lines) {
        if (!line.readByEngine) continue;
        for (std::size_t i = line.index; i <= line.last(); ++i) {
            const nf::NodeLine* judged = nf::BoundedLineAt(layout, i);
            out.emplace_back(i, judged ? judged : &line);
        }
    }
    return out;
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
    for (const auto& [index, line] : readLines(layout)) {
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
    std::vector<std::string> original = fileLines(*file);
    // A node made from a template takes its features.txt line on its line 1, as the layout
    // window writes it.
    if (file->added) {
        hm::TextLines features;
        ASSERT_TRUE(features.load(kExample / "features.txt"));
        original.at(nf::head::nodeNumber) = std::to_string(hm::ReadFeatureList(features).Highest() + 1);
    }
    ExampleCopy project;
    {
        // The node as it stands sets up without naming any of its lines.
        const std::vector<std::string> said = project.setUpWith(*file, original);
        for (const auto& [index, line] : readLines(layout))
            ASSERT_FALSE(names(said, hm::FileLine(file->name, index)))
                << file->name << " as shipped: " << ::testing::PrintToString(said);
    }
    for (const auto& [index, line] : readLines(layout)) {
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

INSTANTIATE_TEST_SUITE_P(Layouts, EveryDomain, ::testing::ValuesIn(engineLayouts()), layoutName);
