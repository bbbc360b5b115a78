// The engine run on a town supplied by a reservoir (node 1) and draining its storm
// and quality exits to a junction (node 3). Every day the town's water must balance from
// the result file alone: runoff made, supply received and inflow in; the four exits, the
// garden's use and the change in the tanks out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// The series of projectmeta.txt line 16, in the order they stand in adaily.csv.
struct Day {
    std::string date;
    double runoff, supplied, inflow, storm, quality, grey, sewer, tanks, gardenExternal, gardenInternal,
        internalSupply, totalDemand, externalDemand, rain, reservoirGave;
};

std::vector<Day> dailyRows(const fs::path& file) {
    std::vector<Day> days;
    for (const hmtest::ResultRow& row : hmtest::resultRows(file)) {
        const std::vector<double>& v = row.values;
        EXPECT_EQ(v.size(), 15u) << row.date;
        if (v.size() < 15) break;
        days.push_back({row.date, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                        v[13], v[14]});
    }
    return days;
}

}  // namespace

TEST(TownRun, TheTownsWaterBalancesEveryDay) {
    hmtest::E2eProject p("town");
    p.write("rain.rai", hmtest::townRain());

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_NE(result.status.find("Program completed correctly"), std::string::npos) << result.status;

    const std::vector<Day> days = dailyRows(p / "adaily.csv");
    ASSERT_GE(days.size(), 365u);

    // The rounding of the written numbers: one decimal on nine series, two on the garden's.
    constexpr double kRounding = 9 * 0.05 + 2 * 0.005;
    // Used water drawn in a day's last sub-step drains in the next day's first sub-step: the
    // indoor uses (2.5 + 12.5 + 7.5 kL a day, always met) leave a quarter of a day's water
    // waiting at the end of every day, so only the first day's balance carries it.
    constexpr double kWaitingAtDayEnd = 22.5 / 4.0;
    double previousTanks = 200.0;  // the start volume: 2 kL in tank 1 of each of 100 dwellings
    double totalIn = 0.0, totalOut = 0.0;
    int wetDays = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& d = days[i];
        const double in = d.runoff + d.supplied + d.inflow;
        const double out = d.storm + d.quality + d.grey + d.sewer + d.gardenExternal + d.gardenInternal;
        const double change = d.tanks - previousTanks;
        const double waiting = i == 0 ? kWaitingAtDayEnd : 0.0;
        EXPECT_NEAR(in, out + change + waiting, 1e-3 * (in + out) + kRounding) << d.date;
        // What the reservoir gave is what the town received.
        EXPECT_NEAR(d.reservoirGave, d.supplied, 0.1) << d.date;
        // Every demand is met: what was asked of outside sources came from them or the tanks'
        // top-ups came on top.
        EXPECT_GE(d.supplied + 0.1, d.externalDemand) << d.date;
        EXPECT_NEAR(d.totalDemand, d.externalDemand + d.internalSupply, 0.15) << d.date;
        previousTanks = d.tanks;
        totalIn += in;
        totalOut += out;
        if (d.rain > 0.0) {
            ++wetDays;
            EXPECT_GT(d.runoff, 0.0) << d.date;
        }
    }
    EXPECT_GT(wetDays, 50);
    EXPECT_NEAR(totalIn, totalOut + (previousTanks - 200.0) + kWaitingAtDayEnd, 1e-3 * (totalIn + totalOut));
}

// A town linked to no supply draws its uses' water from its own tanks all the same: every
// day's demand is what the tanks gave plus what was left unmet, and the town's water closes.
TEST(TownRun, ATownWithoutSupplyLinksDrawsOnItsTanks) {
    hmtest::E2eProject p("town");
    p.write("rain.rai", hmtest::townRain());
    p.write("source.txt", {"0"});
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    const std::vector<Day> days = dailyRows(p / "adaily.csv");
    ASSERT_GE(days.size(), 365u);
    double fromTanks = 0.0;
    for (const Day& d : days) {
        EXPECT_NEAR(d.supplied, 0.0, 1e-9) << d.date;
        EXPECT_GT(d.totalDemand, 0.0) << d.date;
        EXPECT_NEAR(d.totalDemand, d.externalDemand + d.internalSupply, 0.15) << d.date;
        fromTanks += d.internalSupply;
    }
    EXPECT_GT(fromTanks, 0.0);
    const hmtest::AuditReport report = p.audit();
    EXPECT_TRUE(report.failures.empty()) << report.failureText(4);
}

namespace {

// The town's rain station with each day's rain given as 24 equal hourly records.
std::vector<std::string> townRainHourly() {
    std::vector<std::string> lines{"#rain,hourly,mm"};
    for (const std::string& day : hmtest::townRain()) {
        if (day.empty() || day[0] == '#') continue;
        // "d,m,y,rain"
        const std::size_t first = day.find(','), last = day.rfind(',');
        const double rain = std::strtod(day.c_str() + last + 1, nullptr);
        for (int h = 0; h < 24; ++h)
            lines.push_back(day.substr(0, first) + "," + std::to_string(h) + day.substr(first, last - first) + "," +
                            hm::formatPrintf("%.6g", rain / 24.0));
    }
    return lines;
}

// The town's runoff made and what leaves it by its storm and quality exits over the run,
// with its rain as one record a day or as 24; the continuity audit closes.
std::pair<double, double> townRunoffAndExits(int records) {
    hmtest::E2eProject p("town");
    p.write("rain.rai", records == 1 ? hmtest::townRain() : townRainHourly());
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, "24");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    double runoff = 0.0, exits = 0.0;
    for (const Day& d : dailyRows(p / "adaily.csv")) {
        runoff += d.runoff;
        exits += d.storm + d.quality;
    }
    const hmtest::AuditReport audit = p.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    return {runoff, exits};
}

}  // namespace

// The town's roofs, pavements and pervious area make from 24 equal hourly records of each
// day's rain within 5 percent of the runoff they make from the day's rain, and hand it on.
TEST(TownRun, HourlyRecordsOfTheDaysRainMakeTheDailyRunoff) {
    const auto [dailyRunoff, dailyExits] = townRunoffAndExits(1);
    const auto [hourlyRunoff, hourlyExits] = townRunoffAndExits(24);
    EXPECT_GT(dailyRunoff, 0.0);
    EXPECT_NEAR(hourlyRunoff, dailyRunoff, 0.05 * dailyRunoff);
    EXPECT_NEAR(hourlyExits, dailyExits, 0.05 * dailyExits + 1.0);
}
