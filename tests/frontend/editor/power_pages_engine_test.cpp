// The example's power node edited through the power page, then the real engine run on the
// project: it ends with exit code 0 and reads every item the page wrote; the diesel the page
// included supplies, its code put on the supply order.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/text_lines.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/power_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendPowerPagesEngine : public PowerEditorTest {};

TEST_F(FrontendPowerPagesEngine, EditedPowerNodeRuns) {
    open("elc_grid.txt");
    tool("TBelec");
    PowerPage& p = page();
    box(p.solarCheck);
    type(p.panelAreaEdit, "1500");
    type(p.panelShadeEdits[1], "1-90-30-10-2");
    save();
    box(p.batteryCheck);
    type(p.batterySizeEdit, "100");
    save();
    box(p.windCheck);
    save();
    box(p.networkCheck);
    type(p.gridShoulderPriceEdit, "0.25");
    save();
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    // The diesel included goes on the supply order at its place, which the page says once.
    box(p.dieselCheck);
    p.includedCheck->click();
    type(p.dieselGeneratorEdit, "100");
    type(p.dieselEfficiencyEdit, "30");
    type(p.dieselEnergyEdit, "10");
    save();
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"elc_grid.txt line 40: the Diesel is put on the supply order "
                                                         "at its place (4,6,9:) - it supplies from the next run"}));
    const auto l = lines("elc_grid.txt");
    EXPECT_NE(l[19].find(",ar1500,"), std::string::npos) << l[19];
    EXPECT_NE(l[24].find("on01,ti100,"), std::string::npos) << l[24];
    EXPECT_NE(l[38].find(",ts0.25,"), std::string::npos) << l[38];
    EXPECT_EQ(l[hm::nodefile::power::supplyOrder], "4,6,9:");

    const std::filesystem::path run = dir_.path() / "run";
    std::filesystem::create_directories(run);
    writeLines(run / "program_init.txt", {run.string(), data_.string(), data_.string(), "example"});
    ProcessResult result = runProgram(HM_ENGINE_PATH, run, {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.err.find("Incorrect or Missing Identifier"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Null found in list"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("on no supply order"), std::string::npos) << result.err;
    // The diesel supplies: the power summary's year carries its energy under its column.
    const auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::istringstream in(row);
        for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
        return out;
    };
    hm::TextLines summary;
    ASSERT_TRUE(summary.load(project_ / "powersummary.csv"));
    std::vector<std::string> heads, year;
    for (const std::string& row : summary.lines()) {
        if (row.find("$FossilNrg") != std::string::npos) heads = cells(row);
        if (row.starts_with("Annual,")) year = cells(row);
    }
    const auto fossil = std::find(heads.begin(), heads.end(), "$FossilNrg");
    ASSERT_NE(fossil, heads.end());
    ASSERT_LT(static_cast<std::size_t>(fossil - heads.begin()), year.size());
    EXPECT_GT(std::stod(year[static_cast<std::size_t>(fossil - heads.begin())]), 0.0) << summary.lines().back();
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, data_ / "example");
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

}  // namespace
}  // namespace hmtest
