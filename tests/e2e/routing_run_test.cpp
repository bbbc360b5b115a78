// The engine run on routing by a power law per day: a catchment's reach and a store's spill
// outlet hand on the same water, day by day, at every sub-step count of daily records; and
// a catchment that routes by a table it does not have ends the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "support/e2e_project.h"

namespace {

namespace nf = hm::nodefile;

// The day of the year's results that the pulse of rain falls on (10 January 1991).
constexpr std::size_t kPulseDay = 9;

// The year 1991 of daily records at `subSteps` sub-steps a day, with the result series `codes`
// (node x 100 + item).
void runYear(const hmtest::E2eProject& p, int subSteps, const std::vector<int>& codes) {
    std::string series = std::to_string(codes.size());
    for (int code : codes) series += "," + std::to_string(code);
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(subSteps));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, series + ":");
}

// A rural catchment of 100 ha (node 1) on the station pulse.rai, of catch.txt's HM-1 set,
// draining out of the project, with the routing line `routing` and the FEVA line `feva`.
std::vector<std::string> pulseCatchment(const std::string& routing, const std::string& feva = "none") {
    return hmtest::nodeFileLines(37, {{nf::head::nodeNumber, "1"},
                                      {nf::head::formatYear, "2020"},
                                      {nf::head::keyword, "rural"},
                                      {nf::head::kindWord, "catchment"},
                                      {nf::head::rainFile, "pulse.rai"},
                                      {nf::head::evapFile, "none"},
                                      {nf::head::calibrationFile, "none"},
                                      {nf::head::fevaFile, feva},
                                      {nf::head::powerNode, "9999"},
                                      {nf::head::rainFactor, "1.0"},
                                      {nf::head::dataFileFlags, "0,1:"},
                                      {nf::head::drainTo, "9999"},
                                      {nf::rural::secondNode, "9999"},
                                      {nf::rural::areaHa, "100"},
                                      {nf::rural::parameterSet, "1"},
                                      {nf::rural::salinityCoefficients, "0,0,0:"},
                                      {nf::rural::constantSalinity, "300"},
                                      {nf::rural::qualityCode, "1"},
                                      {nf::rural::soilStore, "20"},
                                      {nf::rural::groundStore, "10"},
                                      {nf::rural::baseflowSalinity, "500"},
                                      {nf::rural::saltFactor, "30"},
                                      {nf::catchment::routing, routing}});
}

// The project of the pulse: the catchment alone, 100 mm of rain on 10 January 1991 and none
// on any other day, 4 mm of evaporation every day.
void writePulseProject(const hmtest::E2eProject& p, const std::string& routing, const std::string& feva = "none") {
    p.write("catch.txt", {"1", "1,100,5,20,0.05,0.5,1,0,0.5,0.5,0,0.7,0,0,0,0,pulse set"});
    p.write("pulse.rai", hmtest::dailyStation("#rain evap,daily,mm,mm", {1, 1, 1991}, {10, 1, 1992},
                                              [](const hmtest::StationDay& d) {
                                                  return std::string(d.index == kPulseDay ? "100,4" : "0,4");
                                              }));
    p.write("features.txt", {"1", "ct_pulse.txt"});
    p.write("source.txt", {"0"});
    p.write("ct_pulse.txt", pulseCatchment(routing, feva));
}

// One column of a run's daily results.
std::vector<double> dailyColumn(const hmtest::E2eProject& p, std::size_t column) {
    std::vector<double> values;
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "adaily.csv"))
        values.push_back(column < row.values.size() ? row.values[column] : 0.0);
    return values;
}

// The days from the pulse's to the one by whose end half of what leaves from the pulse's
// day on has gone.
std::size_t halfLife(const std::vector<double>& daily) {
    double whole = 0.0;
    for (std::size_t d = kPulseDay; d < daily.size(); ++d) whole += daily[d];
    double sum = 0.0;
    for (std::size_t d = kPulseDay; d < daily.size(); ++d) {
        sum += daily[d];
        if (sum >= 0.5 * whole) return d - kPulseDay;
    }
    return daily.size();
}

// A run that completes, every number of its results finite.
void expectRunCompletes(const hmtest::E2eProject& p) {
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}

// The continuity audit of the project, which must close with no rule excused.
void expectAuditCloses(const hmtest::E2eProject& p) {
    const hmtest::AuditReport audit = p.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(audit.rulesSeen(), std::vector<std::string>{});
}

}  // namespace

// 100 mm of rain on one day through the template's routing `1,0.5,1,0,0`: the runoff drains
// from the reach with the same half-life at every sub-step count of daily records, within a
// day of 24 sub-steps', and every day hands on what it hands on at 24 sub-steps. At a count
// that does not divide 24 a sub-step hands on the outflow of its own time, behind its
// routing calls by less than an hour, so a day's end may still hold less than an hour of
// the day's outflow for the next day.
TEST(RoutingRun, APulseDrainsAlikeAtEverySubStepCount) {
    const std::vector<int> codes{100 + hm::item::drainOut, 100 + hm::item::nodeDrainage};
    std::map<int, std::vector<double>> outflow;
    for (const int n : hmtest::everySubStepCount()) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        hmtest::E2eProject p("catchment");
        writePulseProject(p, "1,0.5,1,0,0:");
        runYear(p, n, codes);
        expectRunCompletes(p);
        outflow[n] = dailyColumn(p, 0);
        expectAuditCloses(p);
    }
    const std::vector<double>& hourly = outflow.at(24);
    ASSERT_GE(hourly.size(), 365u);
    double whole = 0.0;
    for (double v : hourly) whole += v;
    ASSERT_GT(whole, 1000.0);
    const std::size_t reference = halfLife(hourly);
    EXPECT_LE(reference, 5u);
    for (const auto& [n, days] : outflow) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        ASSERT_EQ(days.size(), hourly.size());
        const std::size_t h = halfLife(days);
        EXPECT_LE(h > reference ? h - reference : reference - h, 1u);
        const bool wholeHours = 24 % n == 0;
        double handedOn = 0.0, handedOnHourly = 0.0;
        for (std::size_t d = 0; d < days.size(); ++d) {
            EXPECT_NEAR(days[d], hourly[d], 1e-3 * whole + 0.1 + (wholeHours ? 0.0 : hourly[d] / 12.0)) << "day " << d;
            // What has been handed on by a day's end: as much, less at most an hour of that
            // day's outflow.
            handedOn += days[d];
            handedOnHourly += hourly[d];
            const double waiting = handedOnHourly - handedOn;
            EXPECT_GE(waiting, -(1e-3 * whole + 0.1)) << "day " << d;
            EXPECT_LE(waiting, 1e-3 * whole + 0.1 + (wholeHours ? 0.0 : hourly[d] / 24.0)) << "day " << d;
        }
    }
}

namespace {

// A constant inflow of 1000 kL a day (node 1) into a reservoir (node 2) held full at
// 10,000 kL whose water above the full volume leaves by the spill outlet `outlet`, out of
// the project.
void writeSpillProject(const hmtest::E2eProject& p, const std::string& outlet) {
    // The inflow's station (no water of its own) gives the run's days.
    p.write("flow.rai", hmtest::dailyStation("#rain,daily,kL", {1, 12, 1990}, {10, 1, 1992},
                                             [](const hmtest::StationDay&) { return std::string("0"); }));
    std::vector<std::string> inflow = p.lines("ti_in.txt");
    inflow[nf::inflow::inflowModel] = "104";
    inflow[nf::inflow::constantInflow] = "1000";
    inflow[nf::inflow::baseflowSalinity] = "400";
    p.write("ti_in.txt", inflow);
    std::vector<std::string> store = p.lines("rs_in.txt");
    store[nf::store::fullVolume] = "10000";
    store[nf::store::startVolume] = "10000";
    store[nf::store::spillOutlet] = outlet;
    p.write("rs_in.txt", store);
    p.write("features.txt", {"2", "ti_in.txt", "rs_in.txt"});
    p.write("source.txt", {"0"});
}

// The largest and the yearly sum of a daily column.
struct ColumnSums {
    double largest = 0.0;
    double sum = 0.0;
};

ColumnSums sumsOf(const std::vector<double>& values) {
    ColumnSums s;
    for (double v : values) {
        s.largest = std::max(s.largest, v);
        s.sum += v;
    }
    return s;
}

}  // namespace

// A store's spill outlet by each power law works off its day's law at every sub-step count:
// over a year of 1000 kL a day it hands on that inflow within 1 % of 24 sub-steps', and the
// store stands above its full volume at a day's end within half a day's inflow of where it
// stands at 24 (the day's inflow comes at once at 1 sub-step, spread over the day at 24).
TEST(RoutingRun, AStoresSpillOutletDrainsAlikeAtEverySubStepCount) {
    const std::vector<int> counts = hmtest::everySubStepCount();
    const std::vector<int> codes{200 + hm::item::drainOut, 200 + hm::item::volumeHeld};
    for (const char* outlet : {"1,0.5,1,0,0:", "6,0.5,1,0,0:"}) {
        SCOPED_TRACE(outlet);
        std::map<int, ColumnSums> outflow, held;
        for (const int n : counts) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            hmtest::E2eProject p("supply");
            writeSpillProject(p, outlet);
            runYear(p, n, codes);
            expectRunCompletes(p);
            outflow[n] = sumsOf(dailyColumn(p, 0));
            held[n] = sumsOf(dailyColumn(p, 1));
            expectAuditCloses(p);
        }
        ASSERT_GT(outflow.at(24).sum, 0.9 * 365000.0);
        ASSERT_GT(held.at(24).largest, 10000.0 + 100.0);
        for (const int n : counts) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            EXPECT_NEAR(outflow.at(n).sum, outflow.at(24).sum, 0.01 * outflow.at(24).sum);
            EXPECT_NEAR(held.at(n).largest, held.at(24).largest, 500.0);
        }
    }
}

// A catchment that routes by the table of a FEVA file (routing method 8) and has none ends
// the run naming the file, its node and the node file's line, as a missing station does.
TEST(RoutingRun, RoutingByAMissingTableEndsTheRun) {
    struct Case {
        const char* name;
        const char* feva;  // line 14
        const char* message;
    };
    const Case cases[] = {
        {"no file named", "none", "Cant open (feva) none: No such file or directory (named by node 1, ct_pulse.txt line 15)"},
        {"a file that is not there", "reach_table.fev",
         "Cant open (feva) reach_table.fev: No such file or directory (named by node 1, ct_pulse.txt line 15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        writePulseProject(p, "8,0,0,0,0:", c.feva);
        runYear(p, 1, {100 + hm::item::drainOut});
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status, std::string(c.message) + "\n");
        EXPECT_EQ(result.messages, std::string(c.message) + "\n");
    }
}
