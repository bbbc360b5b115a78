// Every page of every example node, and of a node made from each node template, opened and
// applied without an edit leaves the node file byte for byte as it was, and the apply says
// nothing. Every line an apply writes is one the node-file layout names for the node's kind.

#include <QAbstractButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <tuple>

#include "frontend/gui/editor/power_page.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "platform/core/node_layout.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// One page of one node: the file (in the example, or a node template copied in), and the
// buttons pressed in order from the node page: toolbar buttons and page buttons (and
// boxes) by name; the last press is the apply.
struct NoOpCase {
    std::string file;
    int number = 40;  // the node's number in the example; a template node is none of them
    bool fromTemplate = false;
    std::vector<std::string> presses;
    std::string problem;  // a page no case knows how to apply, named for the failure
};

std::string caseName(const NoOpCase& c) {
    std::string name = c.file.substr(0, c.file.find('.'));
    for (const std::string& p : c.presses) name += "_" + p;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The pages a node offers, each as its presses after opening the node: its node page, then
// for each toolbar button its type's row shows (node_kind_pages), the presses of that button's
// page. A page a new type's tool bar brings that no entry here knows becomes a case that fails
// naming the type and the button.
using Pages = std::vector<std::vector<std::string>>;

// Each energy source shown by its box, then "Save page showing".
Pages powerSources(const char* tool, const std::vector<const char*>& boxes) {
    Pages p;
    for (const char* box : boxes) p.push_back({tool, box, "BBpupdate"});
    return p;
}

// The pages behind one toolbar button of a node of type `t`; nothing for a button no entry
// knows.
std::optional<Pages> buttonPages(std::string_view button, const NodeType& t) {
    if (button == "TBlayout") {
        switch (t.mainPage) {
            case MainPage::RuralCatchment:
                return Pages{{"TBlayout", "Bcatchapply"},
                             {"TBlayout", "BBtorfromodel", "BBsaveruralpar"},
                             {"TBlayout", "BBsalmodel", "BitBtn28"}};
            case MainPage::UrbanRunoff:
                return Pages{{"TBlayout", "BBurosave"}, {"TBlayout", "BBsalmodcoeff", "BitBtn28"}};
            case MainPage::Inflow: return Pages{{"TBlayout", "BBaac"}, {"TBlayout", "BitBtn26", "BitBtn28"}};
            case MainPage::Town: return Pages{{"TBlayout", "BBtownapply"}};
            case MainPage::None: return std::nullopt;
        }
        return std::nullopt;
    }
    if (button == "TBelec" && t.code == kTypePower) {
        Pages p{{"TBelec", "BBaddsupplyprice", "BBspsave"}, {"TBelec", "BBeorder", "BBeord"}};
        const Pages sources = powerSources("TBelec", {"CBpvsolar", "CBbattery", "CBwind", "CBhydro", "CBhydrogen",
                                                      "CBdiesel", "CBnatgas", "CBpotenergy", "CBnetwork"});
        p.insert(p.end(), sources.begin(), sources.end());
        return p;
    }
    if (button == "TBhousesolar") return powerSources("TBhousesolar", {"CBpvsolar", "CBbattery"});
    // The junctions' surcharge page applies with its own button where it shows one.
    if (button == "TBsurcharge" && t.outputGroup == kTypeConfluence) return Pages{{"TBsurcharge", "BBldm|BBrac"}};
    if (button == "TBvolarea" && t.code == kTypeAquifer) return Pages{{"TBvolarea", "BBaqusave"}};
    static const std::pair<std::string_view, std::string_view> applies[] = {
        {"TBvolume", "BBsac"},       {"TBvolarea", "BBvac"},         {"TBdemand", "BBdemapply"},
        {"TBdivert", "BBacceptdiv"}, {"TBsurcharge", "BBrac"},       {"TBcost", "BBcostapply"},
        {"TBcalibrate", "BBcalaccept"}, {"TBtreat", "BBtreatsave"},  {"TBelec", "BBcostapply"}};
    for (const auto& [tool, apply] : applies)
        if (tool == button) return Pages{{std::string(tool), std::string(apply)}};
    return std::nullopt;
}

void PrintTo(const NoOpCase& c, std::ostream* out) { *out << caseName(c); }

std::vector<std::string> fileLinesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The cases of one node file: its node page and the pages of the tool bar it opens with.
void addCasesOf(std::vector<NoOpCase>& cases, const std::filesystem::path& path, int number, bool fromTemplate) {
    const std::string file = path.filename().string();
    const std::vector<std::string> lines = fileLinesOf(path);
    hm::TextLines opened;
    for (const std::string& l : lines) opened.add(l);
    cases.push_back({file, number, fromTemplate, {"BBacceptnodeinfo"}, ""});
    namespace nf = hm::nodefile;
    const NodeType* t = nullptr;
    if (lines.size() > nf::head::typeCode.index) {
        try {
            t = nodeType(std::stoi(lines[nf::head::typeCode]));
        } catch (const std::exception&) {
            t = nullptr;
        }
    }
    for (const std::string& button : nodeKindView(opened).buttons) {
        const std::optional<Pages> pages = t ? buttonPages(button, *t) : std::nullopt;
        if (!pages) {
            cases.push_back({file, number, fromTemplate, {button},
                             (t ? std::string(t->name) : "no type") + " shows " + button +
                                 ", whose page no case here applies"});
            continue;
        }
        for (const auto& presses : *pages) cases.push_back({file, number, fromTemplate, presses, ""});
    }
}

std::vector<NoOpCase> noOpCases() {
    std::vector<NoOpCase> cases;
    // The example's nodes by their numbers in features.txt.
    const std::filesystem::path example = std::filesystem::path(HM_EXAMPLES) / "data" / "example";
    const std::vector<std::string> features = fileLinesOf(example / "features.txt");
    const std::size_t count = features.empty() ? 0 : static_cast<std::size_t>(std::stoi(features.front()));
    for (std::size_t n = 1; n <= count && n < features.size(); ++n)
        addCasesOf(cases, example / features[n], static_cast<int>(n), false);
    // A node made from each template the type table places from.
    std::set<std::string_view> templates;
    for (const NodeType& t : nodeTypes())
        if (!t.templateName.empty() && templates.insert(t.templateName).second)
            addCasesOf(cases, std::filesystem::path(HM_EXAMPLES) / "data" / "files" / t.templateName, 40, true);
    return cases;
}

// The lines that differ, one text per line.
std::vector<std::string> lineChanges(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> out;
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < before.size() ? before[i] : std::string("<none>");
        const std::string b = i < after.size() ? after[i] : std::string("<none>");
        if (a != b) out.push_back("line " + std::to_string(i) + ": '" + a + "' -> '" + b + "'");
    }
    return out;
}

std::string joined(const std::vector<std::string>& texts) {
    std::ostringstream out;
    for (const std::string& t : texts) out << t << "\n";
    return out.str();
}

class FrontendNoOpApply : public EditorTest, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // Opens the case's node (a template copied in first) and presses all but its last button.
    void openPage(const NoOpCase& c) {
        if (c.fromTemplate)
            std::filesystem::copy_file(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / c.file,
                                       project_ / c.file, std::filesystem::copy_options::overwrite_existing);
        open(c.file, c.number);
        for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) press(c.presses[i]);
    }
    void press(const std::string& name) {
        const bool tool = name.rfind("TB", 0) == 0;
        QAbstractButton* b = tool ? nodeEditor->toolButton(name) : visibleButton(name);
        if (tool) {
            ASSERT_TRUE(nodeEditor->toolButtonShown(name)) << name;
        }
        ASSERT_NE(b, nullptr) << name << " is not shown";
        b->click();
    }
    // The shown button of a name, or of the first of "A|B" that is shown.
    QAbstractButton* visibleButton(const std::string& names) {
        std::stringstream cut(names);
        for (std::string name; std::getline(cut, name, '|');)
            for (QAbstractButton* b : nodeEditor->findChildren<QAbstractButton*>(QString::fromStdString(name)))
                if (b->isVisible()) return b;
        return nullptr;
    }
};

TEST_P(FrontendNoOpApply, ChangesNoValue) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    if (c.fromTemplate)
        std::filesystem::copy_file(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / c.file, project_ / c.file,
                                   std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> before = lines(c.file);
    const std::string beforeBytes = bytes(c.file);
    openPage(c);
    press(c.presses.back());
    std::ostringstream said;
    for (const std::string& m : messages_.texts) said << "[" << m << "] ";
    EXPECT_TRUE(messages_.texts.empty()) << said.str();
    const std::vector<std::string> after = lines(c.file);
    EXPECT_EQ(bytes(c.file), beforeBytes) << joined(lineChanges(before, after));

    namespace nf = hm::nodefile;
    ASSERT_GT(after.size(), nf::head::keyword.index);
    const std::string& keyword = after[nf::head::keyword];
    // A kind no program models (the operation node) has only the head lines every node file has.
    static const nf::NodeLine headLines[] = {
        nf::head::nodeNumber,      nf::head::formatYear, nf::head::positionX, nf::head::positionY,
        nf::head::elevation,       nf::head::keyword,    nf::head::kindWord,  nf::head::typeCode,
        nf::head::iconCode,        nf::head::zone,       nf::head::rainFile,  nf::head::evapFile,
        nf::head::calibrationFile, nf::head::fevaFile,   nf::head::powerNode, nf::head::rainFactor,
        nf::head::dataFileFlags,   nf::head::drainTo};
    const nf::KindLayout* layout = nf::LayoutForKeyword(keyword);
    const std::span<const nf::NodeLine> named = layout ? layout->lines : std::span<const nf::NodeLine>(headLines);
    for (std::size_t written : nodeEditor->lastWrittenLines) {
        bool found = false;
        for (const nf::NodeLine& line : named) found = found || (written >= line.index && written <= line.last());
        EXPECT_TRUE(found) << "line " << written << " is not named in the layout of " << keyword;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendNoOpApply, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest
