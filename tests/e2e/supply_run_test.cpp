// The engine run on a supply network: a text inflow fills a reservoir (node 2), and
// a tank (node 3) draws 200 kL a day from the reservoir at priority 1 and from an external
// store (node 4, up to 1000 kL a day) at priority 2. Every kilolitre the tank receives must have
// left one of its sources on the same day. And the water a source gives by the day at every
// sub-step count: an aquifer's scheduled extraction, a treatment plant's day of treatment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace {

// The series of projectmeta.txt line 16, in the order they stand in adaily.csv.
struct Day {
    std::string date;
    double reservoirVolume;     // 212
    double reservoirInflow;     // 224
    double reservoirSupplied;   // 215, supply from
    double tankSalinity;        // 313
    double tankReceived;        // 317, supply to
    double tankReceivedSalt;    // 318
    double tankVolume;          // 312
    double externalSupplied;    // 415, supply from
};

std::vector<Day> dailyRows(const fs::path& file) {
    std::vector<Day> days;
    for (const hmtest::ResultRow& row : hmtest::resultRows(file)) {
        const std::vector<double>& v = row.values;
        EXPECT_EQ(v.size(), 8u) << row.date;
        if (v.size() < 8) break;
        days.push_back({row.date, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return days;
}

// The flow series: 100, 0 and 400 kL on the first three days of December 1990, then
// 150 kL a day to the end of 1991.
std::vector<std::string> flowSeries() {
    return hmtest::dailyStation("#rain,daily,kL", {1, 12, 1990}, {31, 12, 1991}, [](const hmtest::StationDay& d) {
        const char* flows[] = {"100", "0", "400"};
        return std::string(d.index < 3 ? flows[d.index] : "150");
    });
}

}  // namespace

TEST(SupplyRun, TankDrawsFromReservoirThenExternalStore) {
    hmtest::E2eProject p("supply");
    p.write("flow.rai", flowSeries());

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_NE(result.status.find("Program completed correctly"), std::string::npos) << result.status;

    // Only the tank has supply links; its sequence number is 1.
    const std::vector<std::string> setup = p.lines("asetup.csv");
    const std::vector<std::string> expectedTrace{"Supply Path Sequence", "number of nodes being supplied = 1",
                                                 "nodesupplied,weight", "3,1"};
    auto at = std::find(setup.begin(), setup.end(), expectedTrace[0]);
    ASSERT_NE(at, setup.end());
    ASSERT_GE(setup.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at, at + 4), expectedTrace);

    const std::vector<Day> days = dailyRows(p / "adaily.csv");
    ASSERT_GE(days.size(), 365u);

    // The first eight days worked by hand. The tank asks 200 kL a day. Day 1: the
    // reservoir holds the 100 kL that arrived, too little, so it gives all and the external
    // store the other 100. Day 2: the reservoir is empty; the external store gives all 200.
    // From day 3 the reservoir can meet the request alone and priority 2 is not visited,
    // until day 8 when it holds only the day's 150 again. Salinities: inflow 400 mg/L,
    // external 200.
    struct Expected {
        const char* date;
        double resVolume, resIn, resOut, tankIn, tankVolume, extOut;
    };
    const Expected hand[] = {
        {"1-12-1990", 0, 100, 100, 200, 200, 100}, {"2-12-1990", 0, 0, 0, 200, 400, 200},
        {"3-12-1990", 200, 400, 200, 200, 600, 0}, {"4-12-1990", 150, 150, 200, 200, 800, 0},
        {"5-12-1990", 100, 150, 200, 200, 1000, 0}, {"6-12-1990", 50, 150, 200, 200, 1200, 0},
        {"7-12-1990", 0, 150, 200, 200, 1400, 0},  {"8-12-1990", 0, 150, 150, 200, 1600, 50},
    };
    for (std::size_t i = 0; i < std::size(hand); ++i) {
        const Expected& e = hand[i];
        const Day& d = days[i];
        SCOPED_TRACE(e.date);
        EXPECT_EQ(d.date, e.date);
        EXPECT_DOUBLE_EQ(d.reservoirVolume, e.resVolume);
        EXPECT_DOUBLE_EQ(d.reservoirInflow, e.resIn);
        EXPECT_DOUBLE_EQ(d.reservoirSupplied, e.resOut);
        EXPECT_DOUBLE_EQ(d.tankReceived, e.tankIn);
        EXPECT_DOUBLE_EQ(d.tankVolume, e.tankVolume);
        EXPECT_DOUBLE_EQ(d.externalSupplied, e.extOut);
    }
    // Mixed salinities: day 1 half and half, 300; day 2 the external water alone joins
    // 200 kL at 300; day 3 the reservoir's water joins 400 kL at 250; day 8 the two sources
    // again, (150 x 400 + 50 x 200) / 200. The external store keeps its salinity from day
    // to day.
    const double received[][2] = {{300, 300}, {200, 250}, {400, 300}};
    for (std::size_t i = 0; i < std::size(received); ++i) {
        EXPECT_EQ(days[i].tankReceivedSalt, received[i][0]) << days[i].date;
        EXPECT_EQ(days[i].tankSalinity, received[i][1]) << days[i].date;
    }
    EXPECT_EQ(days[7].tankReceivedSalt, 350);
    EXPECT_EQ(days.back().tankReceivedSalt, 350);

    // Every day of the run: what the tank received left its two sources that day, the
    // reservoir's volume moves by its inflow less its supply, the tank's by what it received.
    for (std::size_t i = 1; i < days.size(); ++i) {
        const Day& d = days[i];
        const Day& before = days[i - 1];
        SCOPED_TRACE(d.date);
        EXPECT_NEAR(d.tankReceived, d.reservoirSupplied + d.externalSupplied, 0.15);
        EXPECT_NEAR(d.reservoirVolume, before.reservoirVolume + d.reservoirInflow - d.reservoirSupplied, 0.15);
        EXPECT_NEAR(d.tankVolume, before.tankVolume + d.tankReceived, 0.15);
        EXPECT_NEAR(d.tankReceived, 200, 0.05);
    }
}

// A source.txt whose count disagrees with the links below it (a count of 0 or -1 left by an
// editor, one above their number) runs with every link below it and one message naming the
// file: the tank draws from both sources as with the right count.
TEST(SupplyRun, ALinkCountThatDisagreesGetsOneMessageAndEveryLinkIsRead) {
    hmtest::E2eProject right("supply");
    right.write("flow.rai", flowSeries());
    ASSERT_EQ(right.run().exitCode, 0);
    const std::string expected = right.read("adaily.csv");
    for (const char* count : {"0", "-1", "3"}) {
        SCOPED_TRACE(count);
        hmtest::E2eProject p("supply");
        p.write("flow.rai", flowSeries());
        p.write("source.txt", {count, "2,3,1,1", "4,3,2,1", ""});
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.messages, std::string("source.txt line 1: the count of supply links is ") + count +
                                       " but 2 links stand below it - every link below it is read\n");
        EXPECT_EQ(p.read("adaily.csv"), expected);
    }
}

namespace {

namespace nf = hm::nodefile;

// Every sub-step count of daily records: the day shared out in equal and unequal hours, one
// sub-step and 24.
const std::vector<int> kSubStepCounts = hmtest::everySubStepCount();

// The year 1991 of daily records at `subSteps` sub-steps a day, with the result series
// `codes` (node x 100 + item).
void supplyYear(const hmtest::E2eProject& p, int subSteps, const std::vector<int>& codes) {
    std::string series = std::to_string(codes.size());
    for (int code : codes) series += "," + std::to_string(code);
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(subSteps));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, series + ":");
}

// The yearly sums of the columns of a run's annual results.
std::vector<double> yearSums(const hmtest::E2eProject& p) {
    std::vector<double> sums;
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "aannual.csv")) {
        sums.resize(std::max(sums.size(), row.values.size()), 0.0);
        for (std::size_t i = 0; i < row.values.size(); ++i) sums[i] += row.values[i];
    }
    return sums;
}

// The fixture's text inflow (node 1) as a constant inflow of `kL` a day at 400 mg/L to the
// node `drainTo`; its station gives the run's days.
void writeConstantInflow(const hmtest::E2eProject& p, const std::string& kL, const std::string& drainTo) {
    p.write("flow.rai", flowSeries());
    std::vector<std::string> inflow = p.lines("ti_in.txt");
    inflow[nf::head::drainTo] = drainTo;
    inflow[nf::inflow::inflowModel] = "104";
    inflow[nf::inflow::constantInflow] = kL;
    inflow[nf::inflow::baseflowSalinity] = "400";
    p.write("ti_in.txt", inflow);
}

// A node file of the example, with the given lines replaced.
std::vector<std::string> exampleNodeFile(const std::string& file, const std::map<std::size_t, std::string>& changes) {
    std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(hmtest::exampleFolder() / file));
    for (const auto& [line, text] : changes) lines.at(line) = text;
    return lines;
}

// A run that completes and whose continuity audit closes with no rule excused but
// `allowedRules` (as the audit names them); its yearly sums of the series. `beforeAudit` is
// given the run's results before the audit runs the project again.
std::vector<double> auditedYear(const hmtest::E2eProject& p, const std::vector<std::string>& allowedRules = {},
                                const std::function<void()>& beforeAudit = {}) {
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    if (beforeAudit) beforeAudit();
    const std::vector<double> sums = yearSums(p);
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    const hmtest::AuditReport audit = p.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    for (const std::string& rule : audit.rulesSeen())
        EXPECT_NE(std::find(allowedRules.begin(), allowedRules.end(), rule), allowedRules.end()) << rule;
    return sums;
}

// The fixture as a treatment plant (node 2) of capacity 400 kL (yield 100 %, store fraction
// `storeFraction`) fed 1000 kL a day by the text inflow, passing nothing on; with `tank` the
// tank (node 3) draws up to 100 kL a day from its store.
void writeTreatmentPlant(const hmtest::E2eProject& p, const char* storeFraction, bool tank) {
    writeConstantInflow(p, "1000", "2");
    p.write("tp_plant.txt", exampleNodeFile("tp_works.txt", {{nf::head::nodeNumber, "2"},
                                                              {nf::head::powerNode, "9999"},
                                                              {nf::treatment::bypassNode, "9999"},
                                                              {nf::treatment::overflowNode, "9999"},
                                                              {nf::treatment::storeFraction, storeFraction},
                                                              {nf::treatment::capacity, "400"},
                                                              {nf::treatment::fractions, "100,100:"},
                                                              {nf::treatment::treatsInflow, "1"},
                                                              {nf::treatment::desalination, "0"}}));
    std::vector<std::string> tankLines = p.lines("tk_a.txt");
    tankLines[nf::store::supplyInLimit] = "100,1,1,1,1,1,1,1,1,1,1,1,1:";
    p.write("tk_a.txt", tankLines);
    if (tank) {
        p.write("features.txt", {"3", "ti_in.txt", "tp_plant.txt", "tk_a.txt"});
        p.write("source.txt", {"1", "2,3,1,1"});
    } else {
        p.write("features.txt", {"2", "ti_in.txt", "tp_plant.txt"});
        p.write("source.txt", {"0"});
    }
}

}  // namespace

// An aquifer of 500,000 kL whose scheduled extraction is 3650 kL a year (line 31
// `3650,0:`, the months' shares of usedistribution.txt line 0) takes its 3650 kL a year at
// every sub-step count.
TEST(SupplyRun, AnAquifersScheduledExtractionTakesTheYearsAmountAtEverySubStepCount) {
    for (const int n : kSubStepCounts) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        hmtest::E2eProject p("supply");
        // The run's days come from the station of a text inflow that gives no water.
        writeConstantInflow(p, "0", "9999");
        p.write("aq_bore.txt", exampleNodeFile("aq_bore.txt", {{nf::head::nodeNumber, "2"},
                                                                {nf::head::powerNode, "9999"},
                                                                {nf::head::drainTo, "9999"},
                                                                {nf::aquifer::capacity, "1000000"},
                                                                {nf::aquifer::scheduledExtraction, "3650,0:"},
                                                                {nf::aquifer::startVolume, "500000"}}));
        p.write("features.txt", {"2", "ti_in.txt", "aq_bore.txt"});
        p.write("source.txt", {"0"});
        supplyYear(p, n, {200 + hm::item::supplyOut});
        const std::vector<double> year = auditedYear(p);
        ASSERT_EQ(year.size(), 1u);
        EXPECT_NEAR(year[0], 3650.0, 0.01 * 3650.0);
    }
}

// A treatment plant of capacity 400 kL (yield 100 %) fed 1000 kL a day treats the room the
// day starts with, whatever its sub-steps: with its store limit at 300 kL (the product above
// it leaving by the overflow) 100 kL a day; with the limit at the capacity and a tank
// drawing 100 kL a day from its store, that 100 kL. The year's water treated (taken in less
// passed on) and passed on untreated stand within 1 % of one sub-step's at every count.
TEST(SupplyRun, ATreatmentPlantTreatsADaysRoomAtEverySubStepCount) {
    struct Case {
        const char* name;
        const char* storeFraction;
        bool tank;
        // The rules the audit may name: the overflow leaves in no daily result item.
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        {"store limit below the capacity", "0.75", false, {"node 2: " + hmtest::kTreatmentOverflow}},
        {"a tank draws from the store", "1", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::vector<double>> years;
        for (const int n : kSubStepCounts) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            hmtest::E2eProject p("supply");
            writeTreatmentPlant(p, c.storeFraction, c.tank);
            supplyYear(p, n, {200 + hm::item::drainTo, 200 + hm::item::drainOut, 200 + hm::item::supplyOut});
            years[n] = auditedYear(p, c.rules);
            ASSERT_EQ(years[n].size(), 3u);
        }
        // 365,000 kL in; 100 kL a day treated (with the 300 kL that first fill the store).
        const std::vector<double>& one = years.at(1);
        EXPECT_NEAR(one[0], 365000.0, 1.0);
        EXPECT_NEAR(one[0] - one[1], 36800.0, 0.01 * 36800.0);
        if (c.tank) {
            EXPECT_NEAR(one[2], 36500.0, 0.01 * 36500.0);
        }
        for (const auto& [n, year] : years) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            EXPECT_NEAR(year[0], one[0], 1.0);
            EXPECT_NEAR(year[0] - year[1], one[0] - one[1], 0.01 * (one[0] - one[1]));
            EXPECT_NEAR(year[1], one[1], 0.01 * one[1]);
            EXPECT_NEAR(year[2], one[2], 0.01 * one[2] + 1.0);
        }
    }
}

// A treatment plant of capacity 400 kL (yield 100 %) fed 1000 kL a day, whose product store a
// tank draws up to 100 kL a day from: at each release the store keeps its limit less what the
// tank drew since the day began, so the tank gets at most the limit a day (none at a store
// fraction of 0, 4 kL at 0.01) and the same water at 1 and 24 sub-steps, within 1 %; the rest
// overflows and every balance closes.
TEST(SupplyRun, APlantsStoreLimitHoldsForADay) {
    struct Case {
        const char* storeFraction;
        double perDay;  // what the tank gets a day
    };
    const Case cases[] = {{"0", 0.0}, {"0.01", 4.0}, {"0.5", 100.0}, {"1", 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("store fraction ") + c.storeFraction);
        const double limit = std::stod(c.storeFraction) * 400.0;
        std::map<int, double> years;
        for (const int n : {1, 24}) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            hmtest::E2eProject p("supply");
            writeTreatmentPlant(p, c.storeFraction, true);
            supplyYear(p, n, {200 + hm::item::supplyOut});
            const std::vector<double> year = auditedYear(p, {"node 2: " + hmtest::kTreatmentOverflow}, [&] {
                // The daily file gives one decimal.
                for (const hmtest::ResultRow& day : hmtest::resultRows(p / "adaily.csv"))
                    EXPECT_LE(day.values.at(0), limit + 0.05) << day.date;
            });
            ASSERT_EQ(year.size(), 1u);
            years[n] = year[0];
        }
        EXPECT_NEAR(years.at(1), 365.0 * c.perDay, 0.01 * 365.0 * c.perDay);
        EXPECT_NEAR(years.at(24), years.at(1), 0.01 * years.at(1));
    }
}

// The example's treatment plant (capacity 400 kL) with a store fraction of 0.01 supplies the
// town's tank at most its 4 kL a day at 1 and at 24 sub-steps.
TEST(SupplyRun, TheExamplesPlantGivesAtMostItsStoreLimitADay) {
    const int plant = hmtest::exampleNodeNumber("tp_works.txt");
    ASSERT_EQ(hmtest::crlfLines(hmtest::readFile(hmtest::exampleFolder() / "tp_works.txt")).at(nf::treatment::capacity),
              "400");
    for (const int n : {1, 24}) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine("tp_works.txt", nf::treatment::storeFraction, "0.01");
        supplyYear(p, n, {plant * 100 + hm::item::supplyOut});
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
        double drawn = 0.0;
        for (const hmtest::ResultRow& day : hmtest::resultRows(p / "adaily.csv")) {
            EXPECT_LE(day.values.at(0), 4.0) << day.date;
            drawn += day.values.at(0);
        }
        EXPECT_GT(drawn, 0.0);
    }
}

// A source offered to the town's tank twice, by a repeated source.txt line or at a second
// priority (the treatment plant, the reservoir with its minimum volume and day limit), offers
// its water once: every node's water summary is the example's, so no source gives more than
// it held, and one message names source.txt and both lines.
TEST(SupplyRun, ASourceOfferedTwiceGivesItsWaterOnce) {
    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    ASSERT_EQ(plain.run().exitCode, 0);
    const struct {
        const char* link;
        const char* message;
    } cases[] = {
        {"11,8,3,1", "source.txt line 8 links source node 11 to node 8 as line 6 does"},
        {"11,8,4,1", "source.txt line 8 links source node 11 to node 8 as line 6 does"},
        {"6,8,1,1", "source.txt line 8 links source node 6 to node 8 as line 2 does"},
        {"6,8,4,1", "source.txt line 8 links source node 6 to node 8 as line 2 does"},
    };
    ASSERT_EQ(hmtest::exampleNodeNumber("tp_works.txt"), 11);
    ASSERT_EQ(hmtest::exampleNodeNumber("rs_main.txt"), 6);
    ASSERT_EQ(hmtest::exampleNodeNumber("tk_town.txt"), 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        std::vector<std::string> lines = p.lines("source.txt");
        ASSERT_EQ(lines.size(), 7u);
        lines.push_back(c.link);
        lines[0] = "7";
        p.write("source.txt", lines);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.messages;
        const std::string message = std::string(c.message) + " - the source offers its water once, shared by both lines";
        EXPECT_NE(result.messages.find(message), std::string::npos) << result.messages;
        hmtest::expectNamedLinesHold(p, message, "source.txt", {c.link});
        EXPECT_EQ(result.messages.find(message), result.messages.rfind(message)) << result.messages;
        for (const std::string& file : hmtest::projectNodeFiles(p.project())) {
            const std::string label = file.substr(0, file.size() - 4);
            SCOPED_TRACE(label);
            const std::vector<double> got = hmtest::summaryColumns(p, label);
            const std::vector<double> want = hmtest::summaryColumns(plain, label);
            ASSERT_EQ(got.size(), want.size());
            // The source's take is shared between two slots: the sums may round apart.
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR(got[k], want[k], 1e-5 * std::max(1.0, std::fabs(want[k]))) << "column " << k + 1;
        }
    }
}
