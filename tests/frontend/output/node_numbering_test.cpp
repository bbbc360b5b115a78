// One node numbering in both programs: the example with a node of a kind only the pages open
// added (an operation, an in-stream reach) and two junctions after it, the dam's drain line
// set to the first junction's number as the layout window shows it. The front end's node
// table, the engine's run and the front end's water summary of that run agree on every
// number, and the dam and the aquifer give what they give in the same project without the
// added node, its later nodes renumbered.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/water_summary.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_lines.h"
#include "support/continuity_audit.h"
#include "support/example_project.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;
namespace head = hm::nodefile::head;

constexpr std::size_t kDrainLine = 18;  // a store's drainage outlet (the layout's link line 19)

struct NumberedProject {
    fs::path folder;
    int junctionA = 0, junctionB = 0;
};

std::vector<std::string> numberedTemplate(const std::string& file, int number) {
    std::vector<std::string> lines = hm::TextLines::fromText(readFile(fs::path(HM_EXAMPLES) / "data" / "files" / file)).lines();
    lines.at(head::nodeNumber.index) = std::to_string(number);
    return lines;
}

// The example in data/<name>, with a node file of kind word `pagesOnly` appended (none for
// ""), then the junctions jn_a and jn_b; the dam drains to jn_a.
NumberedProject numberedExample(const fs::path& data, const std::string& name, const std::string& pagesOnly) {
    NumberedProject p{data / name};
    fs::create_directories(p.folder);
    fs::copy(exampleFolder(), p.folder, fs::copy_options::recursive);
    std::vector<std::string> features = hm::TextLines::fromText(readFile(p.folder / "features.txt")).lines();
    if (!pagesOnly.empty()) {
        std::vector<std::string> lines = numberedTemplate("ops_base.txt", static_cast<int>(features.size()));
        lines.at(head::keyword.index) = lines.at(head::kindWord.index) = pagesOnly;
        writeLines(p.folder / "pages_only.txt", lines);
        features.push_back("pages_only.txt");
    }
    p.junctionA = static_cast<int>(features.size());
    writeLines(p.folder / "jn_a.txt", numberedTemplate("con_base.txt", p.junctionA));
    features.push_back("jn_a.txt");
    p.junctionB = static_cast<int>(features.size());
    writeLines(p.folder / "jn_b.txt", numberedTemplate("con_base.txt", p.junctionB));
    features.push_back("jn_b.txt");
    features.at(0) = std::to_string(features.size() - 1);
    writeLines(p.folder / "features.txt", features);
    std::vector<std::string> dam = hm::TextLines::fromText(readFile(p.folder / "rs_main.txt")).lines();
    dam.at(kDrainLine) = std::to_string(p.junctionA);
    writeLines(p.folder / "rs_main.txt", dam);
    return p;
}

std::array<hm::fe::UnitTexts, hm::fe::kUnitQuantityCount> initialUnits() {
    std::array<hm::fe::UnitTexts, hm::fe::kUnitQuantityCount> u;
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q)
        u[static_cast<std::size_t>(q)] = hm::fe::unitQuantities()[static_cast<std::size_t>(q)].initial;
    return u;
}

// The engine run on the project, then its water summary as the output window reads it.
hm::fe::TextTable runAndReadSummary(const fs::path& runFolder, const fs::path& data, const std::string& name) {
    fs::create_directories(runFolder);
    writeLines(runFolder / "program_init.txt", {runFolder.string(), data.string(), data.string(), name});
    const ProcessResult run = runProgram(HM_ENGINE_PATH, runFolder, {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "Program completed correctly\n") << run.err;
    return hm::fe::BuildWaterSummary(hm::TextLines::fromText(readFile(data / name / "asummary_new.csv")),
                                     hm::fe::LoadUnitFactors(initialUnits()));
}

// The summary table's row of node `node` (row node + 1), its values from column 2 on.
std::vector<std::string> summaryValues(const hm::fe::TextTable& t, int node) {
    std::vector<std::string> v;
    for (int j = 2; j < t.columns(); ++j) v.push_back(t.cell(j, node + 1));
    return v;
}

TEST(NodeNumbering, PagesOnlyNodesKeepTheirNumberInBothPrograms) {
    const TempDir dir;
    const fs::path data = dir / "data";
    const NumberedProject plain = numberedExample(data, "plain", "");
    const hm::fe::TextTable reference = runAndReadSummary(dir / "run_plain", data, "plain");
    const int dam = projectNodeNumber(plain.folder, "rs_main.txt");
    const int bore = projectNodeNumber(plain.folder, "aq_bore.txt");
    ASSERT_LT(dam, plain.junctionA);
    ASSERT_LT(bore, plain.junctionA);
    for (const char* word : {"operation", "instream"}) {
        SCOPED_TRACE(word);
        const std::string name = std::string("with_") + word;
        const NumberedProject p = numberedExample(data, name, word);
        ASSERT_EQ(p.junctionA, plain.junctionA + 1);

        // The front end's node table: node k is features.txt line k.
        auto table = std::make_unique<hm::fe::NodeTableEntries>();
        std::int32_t count = 0;
        const hm::fe::NodeTableBuild built = hm::fe::BuildNodeTable(
            *table, count, hm::TextLines::fromText(readFile(p.folder / "features.txt")), {p.folder.string(), "", ""});
        ASSERT_EQ(built.result, hm::fe::NodeTableResult::Built);
        EXPECT_FALSE(built.countMessage);
        EXPECT_EQ(count, p.junctionB);
        EXPECT_EQ((*table)[static_cast<std::size_t>(p.junctionA - 1)]->FileName, "pages_only.txt");
        EXPECT_EQ((*table)[static_cast<std::size_t>(p.junctionA)]->FileName, "jn_a.txt");

        // The engine's run, through the front end's water summary: one row per number, the
        // added node's of zeros, and jn_a under the number the front end gives it.
        const hm::fe::TextTable t = runAndReadSummary(dir / ("run_" + name), data, name);
        ASSERT_EQ(t.rows(), p.junctionB + 2);
        EXPECT_EQ(t.cell(0, p.junctionA + 1), std::to_string(p.junctionA));
        EXPECT_EQ(t.cell(1, p.junctionA + 1).rfind("jn_a.", 0), 0u) << t.cell(1, p.junctionA + 1);
        EXPECT_EQ(t.cell(1, p.junctionA).rfind("pages_only.", 0), 0u) << t.cell(1, p.junctionA);
        for (const std::string& v : summaryValues(t, p.junctionA - 1)) EXPECT_EQ(std::stod(v), 0.0) << v;
        // The dam's water reaches jn_a, none jn_b; the dam, the aquifer and both junctions
        // give what they give without the added node.
        EXPECT_GT(std::stod(t.cell(2, p.junctionA + 1)), 0.0);
        EXPECT_EQ(std::stod(t.cell(2, p.junctionB + 1)), 0.0);
        EXPECT_EQ(summaryValues(t, dam), summaryValues(reference, dam));
        EXPECT_EQ(summaryValues(t, bore), summaryValues(reference, bore));
        EXPECT_EQ(summaryValues(t, p.junctionA), summaryValues(reference, plain.junctionA));
        EXPECT_EQ(summaryValues(t, p.junctionB), summaryValues(reference, plain.junctionB));
        EXPECT_EQ(readFile(p.folder / "aannual.csv"), readFile(plain.folder / "aannual.csv"));
    }
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, data / "with_operation");
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

}  // namespace
}  // namespace hmtest
