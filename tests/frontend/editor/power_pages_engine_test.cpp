// The example's power node edited through the power page, then the real engine run on the
// project: it ends with exit code 0 and reads every item the page wrote.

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
    type(p.batterySizeEdit, "800");
    save();
    box(p.windCheck);
    save();
    box(p.networkCheck);
    type(p.gridShoulderPriceEdit, "0.25");
    save();
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    const auto l = lines("elc_grid.txt");
    EXPECT_NE(l[19].find(",ar1500,"), std::string::npos) << l[19];
    EXPECT_NE(l[24].find("on01,ti800,"), std::string::npos) << l[24];
    EXPECT_NE(l[38].find(",ts0.25,"), std::string::npos) << l[38];

    const std::filesystem::path run = dir_.path() / "run";
    std::filesystem::create_directories(run);
    writeLines(run / "program_init.txt", {run.string(), data_.string(), data_.string(), "example"});
    ProcessResult result = runProgram(HM_ENGINE_PATH, run, {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.err.find("Incorrect or Missing Identifier"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Null found in list"), std::string::npos) << result.err;
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, data_ / "example");
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

}  // namespace
}  // namespace hmtest
