// The engine run for a year on a power node (node 4) with rooftop-size PV, a
// battery and the grid, serving a town (node 2) and an industry (node 5) that the
// reservoir (node 1) supplies with water. The power node's energy balance closes every day
// and over the year from the daily result file alone:
//
//   generated (PV) + bought (grid) = used (delivered to the users) + change in the battery
//                                    + sold and lost (surplus exported) + battery losses
//
// The battery losses follow the battery's rule: it stores 90 % of what it takes in (from a
// surplus or from the grid) and gives 90 % of what it takes out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace {

constexpr double kIn = 0.9;   // battery charging efficiency
constexpr double kOut = 0.9;  // battery discharging efficiency
constexpr double kGridChargeRate = 10.0;
constexpr int kGridChargeHours = 2;  // gt1: hours 0 and 1

// The series of the run, in their order in the result line.
struct Day {
    std::string date;
    double direct, supplied, pv, battery, grid, surplus, store, industryEnergy, townEnergy;
};

std::vector<Day> resultRows(const fs::path& file) {
    std::vector<Day> days;
    for (const hmtest::ResultRow& row : hmtest::resultRows(file)) {
        const std::vector<double>& v = row.values;
        EXPECT_EQ(v.size(), 9u) << row.date;
        if (v.size() < 9) break;
        days.push_back({row.date, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
    }
    return days;
}

// A year of daily rain: 15 mm every ninth day.
std::vector<std::string> rain() {
    return hmtest::dailyStation("#rain,daily,mm", {1, 12, 1990}, {31, 1, 1992}, [](const hmtest::StationDay& d) {
        // The day's place in 1991: the station begins with December 1990.
        return std::string(d.year == 1991 && (d.index - 31) % 9 == 0 ? "15" : "0");
    });
}

std::vector<std::string> powerNodeFile() {
    return hmtest::nodeFileLines(
        43, {{0, "4"}, {1, "2020"}, {2, "300"}, {3, "300"}, {4, "0"}, {5, "power"}, {6, "power"}, {7, "500"},
             {8, "20"}, {9, "265"}, {10, "rain.rai"}, {11, "none"}, {12, "none"}, {15, "tp0.28:"}, {16, "1:"},
             {17, "0;0;"}, {18, "-35,150:"},
             {19, "on01,sw1,eo18,dr40,is4,ar200,ag0,tl35,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:"},
             {20, "on00:"}, {21, "on00:"}, {22, "on00:"}, {23, "ii5,cc60000,cl25,mn600:"},
             {24, "on01,ti100,ei90,eo90,li1,rr50,dr50,bf0,gi0.3,gr10,gt1:"}, {25, "ii5,cc40000,cl12,mn300:"},
             {26, "on00:"}, {28, "on00:"}, {30, "on00,hw0,tw0:"}, {32, "on00:"}, {34, "on00:"}, {36, "on00:"},
             {38, "tp0.3,gg0.8,xt0.05:"}, {39, "4,9:"}});
}

std::vector<std::string> industryFile() {
    return hmtest::nodeFileLines(
        43, {{0, "5"}, {1, "2020"}, {2, "400"}, {3, "300"}, {4, "0"}, {5, "indust"}, {6, ""}, {7, "6"}, {8, "3"},
             {9, "0"}, {10, "none"}, {11, "none"}, {12, "none"}, {15, "4"}, {16, "1"}, {17, "0;0;"}, {18, "9999"},
             {20, "1"}, {21, "0"}, {22, "3650"}, {23, "wd240;wp0.5:"}, {24, "0,0,0,0,0,0,0,0,0,0,0,0:"}, {27, "0"},
             {29, "0.5"}, {30, "0,0,0:"}, {31, "0"}, {39, "5000"}, {40, "10"}});
}

// The town fixture with the power node (node 4) and the industry (node 5) added, both
// supplied by the reservoir, and the town on the power node.
struct PowerProject : hmtest::E2eProject {
    explicit PowerProject(const std::vector<std::string>& power) : hmtest::E2eProject("town") {
        write("rain.rai", rain());
        write("elc_pwr.txt", power);
        write("ind_fact.txt", industryFile());
        write("features.txt", {"5", "rs_main.txt", "twn2_main.txt", "jn_out.txt", "elc_pwr.txt", "ind_fact.txt"});
        write("source.txt", {"2", "1,2,1,1:", "1,5,1,1:"});
        setLine("twn2_main.txt", 15, "4");
    }
};

}  // namespace

TEST(PowerRun, ThePowerNodesEnergyBalancesEveryDayAndOverTheYear) {
    const PowerProject p(powerNodeFile());
    // 24 sub-steps a day; the power node's direct use, energy delivered, PV, battery
    // supply, grid bought, surplus and battery store, the industry's and the town's energy
    // drawn.
    p.setLine("projectmeta.txt", 9, "24");
    p.setLine("projectmeta.txt", 16, "9,469,470,474,478,488,491,496,570,270:");

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_NE(result.status.find("Program completed correctly"), std::string::npos) << result.status;

    const std::vector<Day> days = resultRows(p / "adaily.csv");
    ASSERT_GE(days.size(), 365u);

    constexpr double kRounding = 0.05;  // every series is written with one decimal
    double previousStore = 0.0;
    double pv = 0.0, grid = 0.0, used = 0.0, lost = 0.0, losses = 0.0, gridCharged = 0.0;
    int sunnyDays = 0, exportDays = 0, gridChargeDays = 0;
    for (const Day& d : days) {
        const double tol = 1e-3 * (d.pv + d.grid + d.supplied) + 12 * kRounding;
        // The users took what the power node delivered: every deficit is bought.
        EXPECT_NEAR(d.supplied, d.industryEnergy + d.townEnergy, 2 * kRounding + 1e-3 * d.supplied) << d.date;
        EXPECT_GT(d.industryEnergy, 240.0) << d.date;  // its own 240 kWh a day and its pumping
        // The generation was used directly or was surplus.
        EXPECT_NEAR(d.pv, d.direct + d.surplus, 3 * kRounding + 1e-3 * d.pv) << d.date;
        // What the grid sold beyond the demand charged the battery, in its hours only.
        const double gridForDemand = d.supplied - d.direct - d.battery;
        const double gridCharge = d.grid - gridForDemand;
        EXPECT_GE(gridCharge, -tol) << d.date;
        EXPECT_LE(gridCharge, kGridChargeHours * kGridChargeRate / kIn + tol) << d.date;
        // The battery: it keeps 90 % of what it takes in and gives 90 % of what it takes out.
        const double change = d.store - previousStore;
        EXPECT_GE(d.store, -kRounding) << d.date;
        EXPECT_LE(d.store, 100.0 + kRounding) << d.date;
        const double fromSurplus = (change + d.battery / kOut) / kIn - gridCharge;
        EXPECT_GE(fromSurplus, -tol / kIn) << d.date;
        const double exported = d.surplus - fromSurplus;
        EXPECT_GE(exported, -tol / kIn) << d.date;
        const double batteryLosses = (1.0 - kIn) * (fromSurplus + gridCharge) + d.battery * (1.0 / kOut - 1.0);
        EXPECT_NEAR(d.pv + d.grid, d.supplied + change + exported + batteryLosses, tol) << d.date;

        pv += d.pv;
        grid += d.grid;
        used += d.supplied;
        lost += exported;
        losses += batteryLosses;
        gridCharged += gridCharge;
        if (d.pv > 50.0) ++sunnyDays;
        if (exported > 1.0) ++exportDays;
        if (gridCharge > 1.0) ++gridChargeDays;
        previousStore = d.store;
    }
    // Over the year.
    EXPECT_NEAR(pv + grid, used + previousStore + lost + losses, 1e-3 * (pv + grid));
    // The fixture exercises what it is meant to: the sun, exports, the battery and its grid
    // charging.
    EXPECT_GT(sunnyDays, 300);
    EXPECT_GT(exportDays, 0);
    EXPECT_GT(gridChargeDays, 0);
    EXPECT_GT(losses, 0.0);
    EXPECT_GT(grid, 0.0);

    // No result file holds a number that is not finite.
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});

    // The water of the same run: every balance closes, or closes under a named rule.
    const hmtest::AuditReport audit = p.audit();
    EXPECT_EQ(audit.nodesChecked, 5);
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(audit.rulesSeen(), std::vector<std::string>{});
}

namespace {

// One run of the power project at a number of sub-steps a day: the daily PV, energy
// delivered and grid energy of the power node, the town's energy demand, and the
// FailDays column of powersummary.csv (January to December, then Annual).
struct SubStepRun {
    std::vector<double> pv, supplied, grid, townEnergy;
    std::vector<double> failDays;
};

SubStepRun runAtSubSteps(int subSteps) {
    std::vector<std::string> power = powerNodeFile();
    power[24] = "on01,ti100,ei90,eo90,li1,rr50,dr50,bf0:";  // a battery without grid charging
    const PowerProject p(power);
    // A town of one dwelling whose houses heat with 30 kWh a day, on the power node.
    p.setLine("twn2_main.txt", 22, "1");
    p.setLine("twn2_main.txt", 23, "wh30:");
    p.setLine("projectmeta.txt", 9, std::to_string(subSteps));
    p.setLine("projectmeta.txt", 16, "4,470,474,488,269:");

    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;

    SubStepRun run;
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "adaily.csv")) {
        const std::vector<double>& v = row.values;
        if (v.size() < 4) continue;
        run.supplied.push_back(v[0]);
        run.pv.push_back(v[1]);
        run.grid.push_back(v[2]);
        run.townEnergy.push_back(v[3]);
    }
    // FailDays is found by its head on line 4.
    const auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) out.push_back(field);
        return out;
    };
    const std::vector<std::string> summary = p.lines("powersummary.csv");
    EXPECT_GE(summary.size(), 19u);
    if (summary.size() < 19) return run;
    const std::vector<std::string> heads = fields(summary[3]);
    const auto failDays = static_cast<std::size_t>(std::find(heads.begin(), heads.end(), "FailDays") - heads.begin());
    EXPECT_LT(failDays, heads.size());
    for (std::size_t i = 6; i < 19; ++i) {
        const std::vector<std::string> line = fields(summary[i]);
        if (failDays < line.size()) run.failDays.push_back(std::strtod(line[failDays].c_str(), nullptr));
    }
    return run;
}

double total(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s;
}

}  // namespace

TEST(PowerRun, AnyNumberOfSubStepsGivesTheDaysWholeEnergyAndSunshineAndCountsFailedDays) {
    const int counts[] = {1, 4, 24};
    std::map<int, SubStepRun> runs;
    for (int n : counts) runs[n] = runAtSubSteps(n);
    const SubStepRun& hourly = runs[24];
    ASSERT_GE(hourly.pv.size(), 365u);
    ASSERT_EQ(hourly.failDays.size(), 13u);
    EXPECT_GT(total(hourly.pv) / static_cast<double>(hourly.pv.size()), 50.0);  // the sun shines

    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int n : counts) {
        SCOPED_TRACE("sub-steps " + std::to_string(n));
        const SubStepRun& r = runs[n];
        ASSERT_EQ(r.pv.size(), hourly.pv.size());
        // Every day's sunshine, whatever the sub-steps.
        for (std::size_t d = 0; d < r.pv.size(); ++d) EXPECT_NEAR(r.pv[d], hourly.pv[d], 0.02 * hourly.pv[d] + 0.1) << d;
        // The energy of a day: the town's heating whole, the energy delivered the same.
        for (std::size_t d = 0; d < r.townEnergy.size(); ++d) EXPECT_NEAR(r.townEnergy[d], 30.0, 0.1) << d;
        EXPECT_NEAR(total(r.supplied), total(hourly.supplied), 0.02 * total(hourly.supplied));
        // FailDays counts days: no month has more than its days, and the year adds up.
        ASSERT_EQ(r.failDays.size(), 13u);
        double year = 0.0;
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_GE(r.failDays[m], 0.0) << m;
            EXPECT_LE(r.failDays[m], monthDays[m] + 0.005) << m;
            year += r.failDays[m];
        }
        EXPECT_NEAR(r.failDays[12], year, 0.07);
    }
    // With one sub-step a day each day the grid sells on is one failed day.
    const SubStepRun& daily = runs[1];
    double gridDays = 0.0;
    for (std::size_t d = 0; d < 365 && d < daily.grid.size(); ++d)
        if (daily.grid[d] > 0.05) gridDays += 1.0;
    EXPECT_GT(gridDays, 0.0);
    EXPECT_NEAR(daily.failDays[12], gridDays, 0.01);
    // Hour by hour the sun and the battery carry more of the day: fewer failed days.
    EXPECT_LT(hourly.failDays[12], daily.failDays[12]);
}

// A power node whose linked users draw no energy is named once by the run: it supplies nothing
// and its costs stand. The example's own users (the town and the plant) draw energy: nothing
// is said of them.
TEST(PowerRun, APowerNodeWhoseUsersDrawNoEnergyIsNamedOnce) {
    const std::string said =
        "elc_grid.txt: its links go to rs_main.txt, which drew no energy in the run - it supplies nothing and its "
        "costs stand (a node draws energy by its cost line's energy per kL \"wp\" and daily energy \"wd\", on its "
        "Costs page)";
    const hmtest::E2eProject example = hmtest::E2eProject::example();
    const hmtest::EngineRunResult shipped = example.run();
    ASSERT_EQ(shipped.exitCode, 0);
    EXPECT_EQ(shipped.messages.find("which drew no energy"), std::string::npos) << shipped.messages;

    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const std::string power = std::to_string(hmtest::exampleNodeNumber("elc_grid.txt"));
    p.setLine("rs_main.txt", hm::nodefile::head::powerNode, power);
    p.setLine("tp_works.txt", hm::nodefile::head::powerNode, "9999");
    p.setLine("twn2_town.txt", hm::nodefile::head::powerNode, "9999");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_EQ(result.messages, said + "\n");
}
