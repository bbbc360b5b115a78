// The engine run on a town supplied by a reservoir (node 1) and draining its storm
// and quality exits to a junction (node 3). Every day the town's water must balance from
// the result file alone: runoff made, supply received and inflow in; the four exits, the
// garden's use and the change in the tanks out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/hourly_allowances.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_lines.h"
#include "platform/core/water_summary_columns.h"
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

// Sets whose stores once gave more than they held, run through the engine on the example's
// year: the town's pervious area on catch.txt line 2 (a Sacramento whose lower supplementary
// capacity of 30 mm is no share of the rain, SDI sets whose evapotranspiration would turn
// negative, a Hydlog whose soil would fill past its capacity) and the rural catchment on line
// 1 (Hydlog sets of a 1 mm soil that takes recharge and interflow side by side). Each hands on
// no more than the run in which line 1 and line 2 run all their rain off and what its stores
// held at the start: the town's and the catchment's Water Gain are at most those of that run
// (the catchment starting empty; an SDI soil starts at its field capacity, holding it).
TEST(TownRun, SetsHandOnNoMoreThanTheirRain) {
    const std::string allRunsOff = "5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,all rain runs off:";
    const std::vector<std::string> catchmentSets{
        "4,1,0,0,2,1000,0.5,0,0.1,0.5,0,0,0,0,0,0,Hydlog of 1 mm:",
        "4,1,0,0,2,1000,1,0,0.1,1,0,0,0,0,0,0,Hydlog of 1 mm with whole shares:",
    };
    const std::vector<std::string> townSets{
        "9,25,50,2,1.5,150,50,30,0.15,0.02,0.01,0.3,0,1,0,0,town Sacramento:",
        "6,107,0.6,1,0.06,0,0.89,10,0.00002,0.15,0,0,0,0,0,0,town SDI stress 10:",
        "6,300,0,1,1,0.1,1,100,1,5,1,1,1,0,0,0,town SDI end set:",
        "4,400,5,5,2,200,1,1,0.1,1,50,0,0,0,0,0,town Hydlog:",
    };
    const auto waterGains = [](const std::string& line1, const std::string& line2) {
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        std::string meta = p.read("projectmeta.txt");
        const std::string period = "011990011991005";
        meta.replace(meta.find(period), period.size(), "011990011990001");
        hmtest::writeFile(p / "projectmeta.txt", meta);
        p.setLine("ct_rural.txt", hm::nodefile::rural::soilStore, "0");
        p.setLine("ct_rural.txt", hm::nodefile::rural::groundStore, "0");
        p.setLine("catch.txt", 1, line1);
        p.setLine("catch.txt", 2, line2);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages;
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
        const std::size_t gain = hm::summary::NumberOf(hm::summary::Column::waterGain) - 1;
        const std::vector<double> town = hmtest::summaryColumns(p, "twn2_town");
        const std::vector<double> rural = hmtest::summaryColumns(p, "ct_rural");
        EXPECT_EQ(town.size(), hm::summary::kColumnCount);
        EXPECT_EQ(rural.size(), hm::summary::kColumnCount);
        return std::pair<double, double>{town.size() > gain ? town[gain] : 0.0, rural.size() > gain ? rural[gain] : 0.0};
    };
    // The pervious area, m2: the second value of its element line.
    const hmtest::E2eProject example = hmtest::E2eProject::example();
    const std::string element = hm::TextLines::fromText(example.read("twn2_town.txt")).at(hm::nodefile::town::perviousElementLine);
    const double perviousArea = std::stod(element.substr(element.find(',') + 1));
    const auto [townRain, ruralRain] = waterGains(allRunsOff, allRunsOff);
    EXPECT_GT(townRain, 0.0);
    EXPECT_GT(ruralRain, 0.0);
    for (std::size_t i = 0; i < townSets.size(); ++i) {
        const std::string line1 = i < catchmentSets.size() ? catchmentSets[i] : allRunsOff;
        SCOPED_TRACE(line1 + " / " + townSets[i]);
        const auto [town, rural] = waterGains(line1, townSets[i]);
        const double heldAtStart =
            townSets[i].front() == '6' ? std::stod(townSets[i].substr(2)) * perviousArea / 1000.0 : 0.0;
        EXPECT_LE(town, townRain * (1.0 + 1e-4) + heldAtStart + 1.0);
        EXPECT_LE(rural, ruralRain * (1.0 + 1e-4) + 1.0);
    }
}

namespace {

// The example's town over the example's first year, its pervious area 100,000 m² on catch.txt
// line 2 `set`, with the example's records daily or as 24 hourly records a day: the town's
// Water Gain (kL).
double exampleTownGain(const std::string& set, bool hourly) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    std::string meta = p.read("projectmeta.txt");
    const std::string period = "011990011991005";
    meta.replace(meta.find(period), period.size(), "011990011990001");
    hmtest::writeFile(p / "projectmeta.txt", meta);
    std::string element = hm::TextLines::fromText(p.read("twn2_town.txt")).at(hm::nodefile::town::perviousElementLine);
    const std::size_t first = element.find(',') + 1;
    element.replace(first, element.find(',', first) - first, "100000");
    p.setLine("twn2_town.txt", hm::nodefile::town::perviousElementLine, element);
    p.setLine("catch.txt", 2, set);
    if (hourly) hmtest::giveExampleHourlyRecords(p);
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    const std::size_t gain = hm::summary::NumberOf(hm::summary::Column::waterGain) - 1;
    const std::vector<double> town = hmtest::summaryColumns(p, "twn2_town");
    return town.size() > gain ? town[gain] : 0.0;
}

}  // namespace

// The example's town with each model of its pervious area, at daily and at hourly records:
// what the pervious area adds to the town's water (its Water Gain beyond that of a pervious
// area that hands on nothing) at hourly records is its daily water, within 5 % or the share
// its model's own working gives (the hourly table's allowance for any of its parameters).
TEST(TownRun, EachPerviousModelHandsOnItsDailyWaterAtHourlyRecords) {
    const std::string nothing = "5,10000,0,0,1,0,0,0,0,0,0,0,0,0,0,0,holds every drop:";
    const std::vector<std::string> cases{
        "1,150,15,25,0.003,0,0.7,0.05,0.9,0.2,0.03,0,0,0,0,0,town HM-1:",
        "1,150,2,80,0.05,0.3,1,0,1,0.5,0,0.5,0,0,0,0,town HM-1 middle:",
        "1,50,1,30,0.1,1,1,0,1,0.3,0,0.3,0,0,0,0,town HM-1 low:",
        "1,300,3,150,0.02,0.1,0.8,0,2,0.7,0,0.7,0,0,0,0,town HM-1 high:",
        "1,150,2,80,0.05,0.3,1,0,1,0.5,0,0.5,1,0,0,0,town HM-1 middle with a canopy:",
        "2,150,1.5,150,2,0.05,0.2,0.3,10,0,0,0,0,0,0,0,town SimHyd:",
        "2,150,1.5,200,1.5,0.1,0.3,0.2,5,0,0,0,0,0,0,0,town SimHyd middle:",
        "3,10,120,270,0.05,0.35,0.65,0,0.9,0.05,0,0,50,0.9,0.95,0,town AWBM:",
        "4,400,5,5,2,200,1,1,0.1,1,50,0,0,0,0,0,town Hydlog:",
        "5,50,5,0.5,0.2,0.1,1,1,0,0,0,0,0,0,0,0,town SFB:",
        "6,50,5,2,10,20,1,10,0.9,0.5,0.5,1,1,0,0,0,town SDI:",
        "8,10,0.5,2,0,0.5,0.01,0.01,0.1,0,0,0,0,0,0,0,town HMfile:",
        "8,10,2,2,0,0.5,0.01,0.01,1,0,0,0,0,0,0,0,town HMfile set:",
        "9,25,50,2,1.5,150,50,30,0.15,0.02,0.01,0.3,0,1,0,0,town Sacramento:",
        "10,10,2,2,0,0.01,1,0,0,0,0,0,0,0,0,0,town HMln:",
    };
    const double baseDaily = exampleTownGain(nothing, false);
    const double baseHourly = exampleTownGain(nothing, true);
    for (const std::string& set : cases) {
        SCOPED_TRACE(set);
        const std::int32_t model = std::stoi(set);
        const hm::runoff::ParameterEndAllowance* allowance =
            hm::runoff::ParameterEndAllowanceOf(hm::runoff::Reader::Town, model, 0, hm::runoff::End::Both);
        const double low = allowance ? allowance->low : hm::runoff::kWithinLow;
        const double high = allowance ? allowance->high : hm::runoff::kWithinHigh;
        const double daily = exampleTownGain(set, false) - baseDaily;
        const double hourly = exampleTownGain(set, true) - baseHourly;
        EXPECT_GT(daily, 100.0);
        EXPECT_GE(hourly, low * daily) << (allowance ? allowance->cause : "within 5 %");
        EXPECT_LE(hourly, high * daily) << (allowance ? allowance->cause : "within 5 %");
    }
}

// A town element in use whose water goes anywhere but a tank in use or an exit is refused
// when the town is read, naming the town's file, the element's layout line and the elements
// by the town page's names: roof 1 of the example draining to itself, to no element, to the
// other roof, to a use or to the pervious area, to a tank not in use or into tank 1 taken out
// of use; a tank draining to itself; tanks 1 and 4 draining to each other. An element not in
// use may keep any target.
TEST(TownRun, ADrainTargetThatIsNoTankInUseNorAnExitStopsTheRun) {
    const std::size_t roof1 = hm::nodefile::town::layoutLines.index;
    const std::size_t roof2 = roof1 + 1;
    const std::size_t tank1 = roof1 + 4;
    const std::size_t tank4 = roof1 + 7;
    const std::string rule = " - an element in use drains to a tank in use or an exit (14 to 17, or 18 and above)";
    // The example's layout line with field 1 (in use) and field 4 (the drain target) set.
    auto layout = [](const hmtest::E2eProject& p, std::size_t line, const char* shown, const char* target) {
        std::vector<std::string> fields;
        std::string text = p.lines("twn2_town.txt").at(line);
        std::size_t start = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            const std::size_t end = text.find(';', start);
            fields.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        if (shown) fields[1] = shown;
        if (target) fields[4] = target;
        return fields[0] + ";" + fields[1] + ";" + fields[2] + ";" + fields[3] + ";" + fields[4] + ";" +
               text.substr(start);
    };
    struct Edit {
        std::size_t line;
        const char* shown;
        const char* target;
    };
    struct Case {
        std::vector<Edit> edits;
        std::string status;  // empty: the run completes
        // Set where the message names roof 1's line, left as it was, which drains into the
        // tank the edit takes out of use.
        bool namesRoof1 = false;
    };
    const Case cases[] = {
        {{{roof1, nullptr, "0"}}, "line 30: roof 1 drains to itself" + rule},
        {{{roof1, nullptr, "-1"}}, "line 30: roof 1 drains to element -1" + rule},
        {{{roof1, nullptr, "-9999"}}, "line 30: roof 1 drains to element -9999" + rule},
        {{{roof1, nullptr, "1"}}, "line 30: roof 1 drains to element 1 (roof 2)" + rule},
        {{{roof1, nullptr, "8"}}, "line 30: roof 1 drains to element 8 (drink)" + rule},
        {{{roof1, nullptr, "13"}}, "line 30: roof 1 drains to element 13 (communal)" + rule},
        {{{roof1, nullptr, "7"}}, "line 30: roof 1 drains to element 7 (tank 4), which is not in use" + rule},
        {{{tank1, "0", nullptr}}, "line 30: roof 1 drains to element 4 (tank 1), which is not in use" + rule, true},
        {{{tank1, nullptr, "4"}}, "line 34: tank 1 drains to itself" + rule},
        {{{tank1, nullptr, "7"}, {tank4, "1", "4"}},
         "line 34: tank 1 drains round to itself (tank 1, tank 4, tank 1)" + rule +
             ", and tanks do not drain round to themselves"},
        {{{roof2, nullptr, "5"}}, ""},
        {{{roof2, nullptr, "2"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        // The lines at fault: the edited lines, or roof 1's.
        std::vector<std::string> atFault;
        if (c.namesRoof1) atFault.push_back(p.lines("twn2_town.txt").at(roof1));
        for (const Edit& e : c.edits) {
            atFault.push_back(layout(p, e.line, e.shown, e.target));
            p.setLine("twn2_town.txt", e.line, atFault.back());
        }
        const hmtest::EngineRunResult result = p.run();
        if (c.status.empty()) {
            EXPECT_EQ(result.exitCode, 0) << result.messages;
        } else {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.status, "twn2_town.txt " + c.status + "\n");
            hmtest::expectNamedLinesHold(p, result.status, "twn2_town.txt", atFault);
        }
    }
}
