// Every page of every example node, and of a node made from each node template, opened and
// applied without an edit leaves the node file byte for byte as it was, and the apply says
// nothing. Every line an apply writes is one the node-file layout names for the node's kind.

#include <QAbstractButton>

#include <cmath>
#include <span>
#include <sstream>
#include <tuple>

#include "frontend/gui/editor/power_page.h"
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
};

std::string caseName(const NoOpCase& c) {
    std::string name = c.file.substr(0, c.file.find('.'));
    for (const std::string& p : c.presses) name += "_" + p;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The pages a node of each kind offers, each as its presses after opening the node.
using Pages = std::vector<std::vector<std::string>>;

const Pages& storePages() {
    static const Pages p{{"TBvolume", "BBsac"},  {"TBvolarea", "BBvac"},   {"TBdemand", "BBdemapply"},
                         {"TBdivert", "BBacceptdiv"}, {"TBsurcharge", "BBrac"}, {"TBcost", "BBcostapply"},
                         {"TBcalibrate", "BBcalaccept"}};
    return p;
}

// Each energy source shown by its box, then "Save page showing".
Pages powerSources(const char* tool, const std::vector<const char*>& boxes) {
    Pages p;
    for (const char* box : boxes) p.push_back({tool, box, "BBpupdate"});
    return p;
}

Pages pagesOf(const std::string& kind) {
    const std::vector<std::string> node{"BBacceptnodeinfo"};
    Pages p{node};
    auto add = [&p](const Pages& more) { p.insert(p.end(), more.begin(), more.end()); };
    if (kind == "rural")
        add({{"TBlayout", "Bcatchapply"},
             {"TBlayout", "BBtorfromodel", "BBsaveruralpar"},
             {"TBlayout", "BBsalmodel", "BitBtn28"},
             {"TBcalibrate", "BBcalaccept"},
             {"TBsurcharge", "BBrac"}});
    else if (kind == "urban")
        add({{"TBlayout", "BBurosave"},
             {"TBlayout", "BBsalmodcoeff", "BitBtn28"},
             {"TBcalibrate", "BBcalaccept"},
             {"TBsurcharge", "BBrac"}});
    else if (kind == "inflow")
        add({{"TBlayout", "BBaac"}, {"TBlayout", "BitBtn26", "BitBtn28"}});
    else if (kind == "junction")
        add({{"TBsurcharge", "BBldm|BBrac"}, {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "store")
        add(storePages());
    else if (kind == "external")
        add({{"TBvolume", "BBsac"}, {"TBcost", "BBcostapply"}});
    else if (kind == "aquifer")
        add({{"TBvolume", "BBsac"},
             {"TBdemand", "BBdemapply"},
             {"TBvolarea", "BBaqusave"},
             {"TBtreat", "BBtreatsave"},
             {"TBcost", "BBcostapply"},
             {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "wetland")
        add({{"TBvolume", "BBsac"},
             {"TBdemand", "BBdemapply"},
             {"TBvolarea", "BBvac"},
             {"TBtreat", "BBtreatsave"},
             {"TBcost", "BBcostapply"},
             {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "diversion")
        add({{"TBdivert", "BBacceptdiv"}, {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "industry")
        add({{"TBdemand", "BBdemapply"}, {"TBelec", "BBcostapply"}, {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "textdemand")
        add({{"TBdemand", "BBdemapply"}, {"TBelec", "BBcostapply"}});
    else if (kind == "treatment")
        add({{"TBtreat", "BBtreatsave"}, {"TBcost", "BBcostapply"}, {"TBcalibrate", "BBcalaccept"}});
    else if (kind == "town") {
        add({{"TBlayout", "BBtownapply"}, {"TBelec", "BBcostapply"}});
        add(powerSources("TBhousesolar", {"CBpvsolar", "CBbattery"}));
    } else if (kind == "power") {
        add({{"TBcalibrate", "BBcalaccept"},
             {"TBelec", "BBaddsupplyprice", "BBspsave"},
             {"TBelec", "BBeorder", "BBeord"}});
        add(powerSources("TBelec", {"CBpvsolar", "CBbattery", "CBwind", "CBhydro", "CBhydrogen", "CBdiesel",
                                    "CBnatgas", "CBpotenergy", "CBnetwork"}));
    }
    return p;
}

void PrintTo(const NoOpCase& c, std::ostream* out) { *out << caseName(c); }

std::vector<NoOpCase> noOpCases() {
    // The example's nodes by their numbers in features.txt.
    const std::tuple<const char*, int, const char*> example[] = {
        {"jn_conf.txt", 1, "junction"}, {"jn_north.txt", 2, "junction"}, {"jn_south.txt", 3, "none"},
        {"ct_rural.txt", 4, "rural"},   {"dv_weir.txt", 5, "diversion"}, {"rs_main.txt", 6, "store"},
        {"wt_marsh.txt", 7, "wetland"}, {"tk_town.txt", 8, "store"},     {"aq_bore.txt", 9, "aquifer"},
        {"in_works.txt", 10, "industry"}, {"tp_works.txt", 11, "treatment"}, {"twn2_town.txt", 12, "town"},
        {"elc_grid.txt", 13, "power"}};
    const std::pair<const char*, const char*> templates[] = {
        {"asr_base.txt", "aquifer"},   {"cat_base.txt", "rural"},       {"con_base.txt", "junction"},
        {"dam_base.txt", "store"},     {"div_base.txt", "diversion"},   {"elc_base.txt", "power"},
        {"env_base.txt", "junction"},  {"ext_base.txt", "external"},    {"fop_base.txt", "textdemand"},
        {"ind_base.txt", "industry"},  {"ops_base.txt", "none"},        {"str_base.txt", "none"},
        {"stw_base.txt", "treatment"}, {"tan_base.txt", "store"},       {"twn2_base.txt", "town"},
        {"txt_base.txt", "inflow"},    {"urb_base.txt", "urban"},       {"wet_base.txt", "wetland"}};
    std::vector<NoOpCase> cases;
    for (const auto& [file, number, kind] : example)
        for (const auto& presses : pagesOf(kind)) cases.push_back({file, number, false, presses});
    for (const auto& [file, kind] : templates)
        for (const auto& presses : pagesOf(kind)) cases.push_back({file, 40, true, presses});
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
