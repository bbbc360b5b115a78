// The example project with its store, wetland, aquifer and treatment plant on its power
// node, each with a daily energy of its own
// spread over the day by one 24-hour pattern of little energy at night and most in the
// evening. Run at 1, 13, 16 and 24 sub-steps a day, each node is charged its whole daily
// energy every day: the pattern's hours are shared out among the sub-steps, whatever their
// number.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/project_files.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace {

struct EnergyUser {
    const char* name;
    const char* file;
    double dailyEnergy;  // kWh
    std::string costLine;
};

// Only a daily energy and its pattern (set 10) on each cost line: no energy per kL, so each
// node's energy is its own daily energy alone.
const std::vector<EnergyUser>& users() {
    static const std::vector<EnergyUser> u{
        {"store", "rs_main.txt", 100.0, "wd100;hd10:"},
        {"wetland", "wt_marsh.txt", 200.0, "wd200;hd10:"},
        {"aquifer", "aq_bore.txt", 300.0, "wd300;hd10:"},
        {"treatment plant", "tp_works.txt", 400.0, "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd400;hd10:"},
    };
    return u;
}

// Hours 0-11 0.02 each, 12-15 0.05, 16-23 0.07: the shares add to 1.
std::string eveningPattern() {
    std::ostringstream line;
    for (int h = 0; h < 24; ++h) line << (h < 12 ? "0.02" : (h < 16 ? "0.05" : "0.07")) << (h < 23 ? "," : ":");
    return line.str();
}

// Each node's energy over the run (the sum of its daily energy column) and the days run.
struct EnergyRun {
    std::vector<double> energy;
    std::size_t days = 0;
};

EnergyRun runAt(int subSteps, bool auditWater) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    // The energy (item 70) of the store, the wetland, the aquifer and the treatment plant, in
    // that order.
    std::string series = std::to_string(users().size());
    for (const EnergyUser& u : users()) {
        p.setLine(u.file, hm::nodefile::head::powerNode, std::to_string(hmtest::exampleNodeNumber("elc_grid.txt")));
        p.setLine(u.file, hm::nodefile::costs::costLine, u.costLine);
        series += "," + std::to_string(hmtest::exampleNodeNumber(u.file) * 100 + 70);
    }
    p.setLine("usedistribution.txt", 29, eveningPattern());  // hourly energy set 10
    p.setLine("projectmeta.txt", 9, std::to_string(subSteps));
    // One assessed year without a warm-up year: four runs of the whole example would take
    // minutes under the sanitizers.
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", 16, series + ":");

    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});

    EnergyRun run;
    run.energy.assign(users().size(), 0.0);
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "adaily.csv")) {
        EXPECT_EQ(row.values.size(), users().size()) << row.date;
        for (std::size_t k = 0; k < users().size() && k < row.values.size(); ++k) run.energy[k] += row.values[k];
        ++run.days;
    }
    // The water of the same project closes (the audit runs it again with series of its own).
    if (auditWater) {
        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << subSteps << " sub-steps: " << audit.failureText();
    }
    return run;
}

}  // namespace

TEST(OwnEnergyRun, StoresAquifersWetlandsAndTreatmentPlantsTakeTheirWholeDailyEnergyAtAnySubStepCount) {
    std::map<int, EnergyRun> runs;
    // The water is audited at 24 sub-steps and at 13, where the hours of a sub-step are shared
    // out unevenly.
    for (int n : {24, 1, 13, 16}) runs[n] = runAt(n, n == 24 || n == 13);
    const EnergyRun& hourly = runs[24];
    ASSERT_GT(hourly.days, 300u);
    for (const auto& [n, run] : runs) {
        ASSERT_EQ(run.days, hourly.days) << n << " sub-steps";
        for (std::size_t k = 0; k < users().size(); ++k) {
            const EnergyUser& u = users()[k];
            const double whole = u.dailyEnergy * static_cast<double>(run.days);
            EXPECT_NEAR(run.energy[k], whole, 0.01 * whole) << u.name << " at " << n << " sub-steps";
            EXPECT_NEAR(run.energy[k], hourly.energy[k], 0.01 * hourly.energy[k]) << u.name << " at " << n;
        }
    }
}
