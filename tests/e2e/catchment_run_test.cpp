// The engine run on two text inflow nodes: one releases a series' flow at a constant
// salinity, the other a constant inflow into the first, which mixes the two.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e_project.h"

TEST(CatchmentRun, TextInflowsReleaseAndMix) {
    hmtest::E2eProject p("catchment");
    // The flow series: 100, 0 and 25 on the first three days, then 50 a day to the end of 1991.
    p.write("flow.rai", hmtest::dailyStation("#rain,daily,mm", {20, 12, 1990}, {31, 12, 1991},
                                             [](const hmtest::StationDay& d) {
                                                 const char* flows[] = {"100", "0", "25"};
                                                 return std::string(d.index < 3 ? flows[d.index] : "50");
                                             }));

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;

    // Series: node 1 items 1, 2, 3 and 24, node 2 item 2. Node 1 takes the series times 2
    // at 400 mg/L; node 2 adds 50 kL at 1000 mg/L. A day without series flow carries the
    // constant inflow's salinity alone.
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    ASSERT_GE(daily.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(daily.begin(), daily.begin() + 3),
              (std::vector<std::string>{"20-12-1990,200.00,250.0,520,50.0, 50.0,",
                                        "21-12-1990,0.00,50.0,1000,50.0, 50.0,",
                                        "22-12-1990,50.00,100.0,700,50.0, 50.0,"}));
    // The month mixes the days by their flow: 1060000 / 1750 = 605.7.
    const std::vector<std::string> monthly = hmtest::resultLines(p / "amonthly.csv");
    ASSERT_FALSE(monthly.empty());
    EXPECT_EQ(monthly.front(), "12-1990,1150.0, 1750.0, 606, 600.0, 600.0, ");
}
