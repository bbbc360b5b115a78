// The engine run on a small network of junctions: the drainage order it finds and the
// set-up trace it writes; the example's junction on the weir's diverted branch, credited
// the area above it at every sub-step count; and a junction that routes, whose row closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace {

namespace nf = hm::nodefile;

// Node 1 receives nodes 2 and 3, so it comes after them.
const std::string kJunctionsTrace = "Drainage Path Sequence\r\n2\r\n3\r\n1\r\n"
                                    "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n";

}  // namespace

TEST(JunctionNetwork, RunsAndWritesTheSetUpTrace) {
    struct Case {
        const char* name;
        std::vector<std::string> source;  // source.txt, none when empty
    };
    // A junction can neither supply nor be supplied: a supply link between two is kept, its
    // node never enters the supply sequence, and the run completes.
    const Case cases[] = {{"no supply links", {}}, {"a supply link between junctions", {"1", "2,1,1,1.00:"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("junctions");
        if (!c.source.empty()) p.write("source.txt", c.source);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.status, "Program completed correctly\n");
        EXPECT_EQ(p.read("asetup.csv"), kJunctionsTrace);
    }
}

TEST(JunctionNetwork, RefusesWhatItCannotRunYet) {
    struct Case {
        const char* name;
        const char* northTo;  // line 18 of jn_north.txt
        const char* southTo;  // line 18 of jn_south.txt, unchanged when null
        const char* status;
    };
    const Case cases[] = {
        // Two junctions that drain into each other and nothing else.
        {"a cycle", "2", "1",
         "Drainage loop: node 1 (jn_north.txt line 19) drains to node 2 (jn_south.txt line 19), which drains to "
         "node 1 again - water would go round the loop at every sub-step\n"},
        {"a node draining to itself", "1", nullptr, "Node 1 drains to itself (jn_north.txt line 19)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("junctions");
        p.write("features.txt", {"2", "jn_north.txt", "jn_south.txt"});
        p.setLine("jn_north.txt", 18, c.northTo);
        if (c.southTo) p.setLine("jn_south.txt", 18, c.southTo);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status, c.status);
    }
}

// A loop of drainage links in a stored project stops the run before its day loop, naming the
// loop's nodes and the line of each that drains on: the example's treatment plant sending its
// bypass or its overflow back to the wetland that feeds it.
TEST(DrainageLoopRun, StopsTheExampleBeforeItsDayLoop) {
    const std::string wetland = std::to_string(hmtest::exampleNodeNumber("wt_marsh.txt"));
    const std::string plant = std::to_string(hmtest::exampleNodeNumber("tp_works.txt"));
    for (const std::size_t line : {nf::treatment::bypassNode.index, nf::treatment::overflowNode.index}) {
        SCOPED_TRACE(line);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine("tp_works.txt", line, wetland);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status, "Drainage loop: node " + wetland + " (wt_marsh.txt line " +
                                     std::to_string(nf::head::drainTo.index + 1) + ") drains to node " + plant +
                                     " (tp_works.txt line " + std::to_string(line + 1) + "), which drains to node " +
                                     wetland + " again - water would go round the loop at every sub-step\n");
        EXPECT_FALSE(std::filesystem::exists(p / "asetup.csv"));
    }
}

// A node's number is its line in features.txt for every link; line 1 of its file only names a
// difference, once, read as a number ("4," is 4), and never stops the run. A catchment whose
// line 1 holds the number of the node it drains to (a file copied by hand), a number beyond
// any node's, a negative one, a fraction, a word or nothing runs as the example, with one
// message; one that drains to its own number is refused by the loop check, as a node of any
// kind is.
TEST(DrainTarget, IsTheFeaturesLineWhateverLineOneHolds) {
    const int rural = hmtest::exampleNodeNumber("ct_rural.txt");
    const std::string target = hmtest::E2eProject::example().lines("ct_rural.txt").at(nf::head::drainTo);
    auto oneYear = [](const hmtest::E2eProject& p) {
        p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    };
    const hmtest::E2eProject example = hmtest::E2eProject::example();
    oneYear(example);
    const hmtest::EngineRunResult asShipped = example.run();
    ASSERT_EQ(asShipped.exitCode, 0) << asShipped.status << asShipped.messages;
    struct Case {
        const char* name;
        std::string lineOne, drainTo;
        int exitCode;
        std::string status, messages;
    };
    const std::string lineOne = "ct_rural.txt " + hm::LineName(nf::head::nodeNumber);
    const std::string itself =
        "Node " + std::to_string(rural) + " drains to itself (ct_rural.txt " + hm::LineName(nf::head::drainTo) + ")\n";
    const std::string saysOther = lineOne + ": the node's number is " + std::to_string(rural) +
                                  ", its line in features.txt; ";
    const Case cases[] = {
        {"line 1 holds the drain target", target, target, 0, asShipped.status,
         saysOther + "the file says " + target + "\n"},
        {"line 1 beyond any node", "10000", target, 0, asShipped.status, saysOther + "the file says 10000\n"},
        {"line 1 negative", "-3", target, 0, asShipped.status, saysOther + "the file says -3\n"},
        {"line 1 a fraction", "4.6", target, 0, asShipped.status, saysOther + "the file says 4.6\n"},
        {"line 1 a word", "abc", target, 0, asShipped.status, saysOther + "the file says abc\n"},
        {"line 1 empty", "", target, 0, asShipped.status, saysOther + "the line is empty\n"},
        {"line 1 its number closed by a comma", std::to_string(rural) + ",", target, 0, asShipped.status, ""},
        {"line 1 its number as a decimal", std::to_string(rural) + ".0", target, 0, asShipped.status, ""},
        {"line 1 holds its own number, drained to", std::to_string(rural), std::to_string(rural), 1, itself, itself},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        oneYear(p);
        p.setLine("ct_rural.txt", nf::head::nodeNumber, c.lineOne);
        p.setLine("ct_rural.txt", nf::head::drainTo, c.drainTo);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.messages, c.messages + asShipped.messages);
        if (c.exitCode == 0)
            EXPECT_EQ(p.read("asummary_new.csv"), example.read("asummary_new.csv"));
        else
            EXPECT_FALSE(std::filesystem::exists(p / "asetup.csv"));
    }
}

namespace {

// The example run over the one assessed year 1991 at `subSteps` sub-steps a day, with the
// result series `series` (their count first).
void exampleYear(const hmtest::E2eProject& p, int subSteps, const std::string& series) {
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(subSteps));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, series + ":");
}

// The last field of the water summary row whose name starts with `label`: the area drained
// through the node, ha.
std::string summaryArea(const hmtest::E2eProject& p, const std::string& label) {
    for (const std::string& line : p.lines("asummary_new.csv"))
        if (line.rfind(label, 0) == 0) return line.substr(line.rfind(',') + 1);
    return "no row";
}

}  // namespace

// The example's jn_south is fed only through the weir's diverted branch: at 1, 12 and 24
// sub-steps a day it is credited the 250 ha of the catchment above (the weir hands its area
// on at every sub-step, as a join does), and every balance and summary row of the run closes
// under the continuity audit. The weir's monthly and annual Catch Rain and Catch Runoff are
// its days' depths summed: the three lines divide by the one area.
TEST(JunctionNetwork, ABranchBelowADiversionIsCreditedItsAreaAtEverySubStepCount) {
    for (const int subSteps : {1, 12, 24}) {
        SCOPED_TRACE(std::to_string(subSteps) + " sub-steps a day");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        const int south = hmtest::exampleNodeNumber("jn_south.txt");
        const int weir = hmtest::exampleNodeNumber("dv_weir.txt");
        exampleYear(p, subSteps,
                    "3," + std::to_string(south * 100 + hm::item::catchmentRainDepth) + "," +
                        std::to_string(weir * 100 + hm::item::catchmentRainDepth) + "," +
                        std::to_string(weir * 100 + hm::item::catchmentRunoffDepth));
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(summaryArea(p, "jn_south."), "250.0");
        EXPECT_EQ(summaryArea(p, "dv_weir."), "250.0");
        // The rain over the area is the catchment's: a depth of some hundreds of mm a year.
        const std::vector<hmtest::ResultRow> annual = hmtest::resultRows(p / "aannual.csv");
        ASSERT_FALSE(annual.empty());
        ASSERT_EQ(annual[0].values.size(), 3u);
        EXPECT_GT(annual[0].values[0], 100.0);
        EXPECT_GT(annual[0].values[1], 100.0);
        EXPECT_GT(annual[0].values[2], 1.0);
        // The weir's depths by month, summed from its days (each day written to 0.1 mm and
        // 0.001 mm), and the year's summed from its months.
        std::map<std::string, std::array<double, 3>> days;  // month: rain, runoff, days
        for (const hmtest::ResultRow& day : hmtest::resultRows(p / "adaily.csv")) {
            ASSERT_EQ(day.values.size(), 3u) << day.date;
            std::array<double, 3>& month = days[day.date.substr(day.date.find('-') + 1)];
            month[0] += day.values[1];
            month[1] += day.values[2];
            month[2] += 1.0;
        }
        const std::vector<hmtest::ResultRow> monthly = hmtest::resultRows(p / "amonthly.csv");
        ASSERT_EQ(monthly.size(), 12u);
        std::array<double, 2> year{};
        for (const hmtest::ResultRow& month : monthly) {
            SCOPED_TRACE(month.date);
            const std::array<double, 3>& summed = days[month.date];
            EXPECT_GE(summed[2], 28.0);
            EXPECT_NEAR(month.values[1], summed[0], 0.05 * summed[2] + 0.05);
            EXPECT_NEAR(month.values[2], summed[1], 0.0005 * summed[2] + 0.0005);
            year[0] += month.values[1];
            year[1] += month.values[2];
        }
        EXPECT_NEAR(annual[0].values[1], year[0], 0.65);
        EXPECT_NEAR(annual[0].values[2], year[1], 0.0065);

        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        for (const std::string& rule : audit.rulesSeen())
            EXPECT_EQ(rule.find("node " + std::to_string(south) + ":"), std::string::npos) << rule;
    }
}

// A splitting junction below the weir whose outflow salinity follows its flow over the area
// it is credited: January's outflow at 24 sub-steps a day is that of one sub-step a day within
// 5 % (its store keeps its discharge index over a day at every sub-step count; what the
// store holds at the month's end follows the hours the water came in), and has its salinity
// within 5 %, no longer 0 in every sub-step after the first.
TEST(JunctionNetwork, ASplitBelowADiversionGivesItsFlowSalinityAtEverySubStepCount) {
    struct January {
        double outflow = 0.0, salinity = 0.0;
    };
    auto january = [](int subSteps) {
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        // The groundwater split: all the inflow to store 3, half of which drains in a day;
        // salinity 10^(3 - 0.3 log10 x) for x mm a day over the area, at most 5000 mg/L.
        p.setLine("jn_south.txt", nf::junction::junctionFlags, "9");
        p.setLine("jn_south.txt", nf::junction::dischargeIndex3, "0.5");
        p.setLine("jn_south.txt", nf::junction::salinity, "1,3.0,-0.3,5000:");
        const int south = hmtest::exampleNodeNumber("jn_south.txt");
        exampleYear(p, subSteps,
                    "2," + std::to_string(south * 100 + hm::item::drainOut) + "," +
                        std::to_string(south * 100 + hm::item::drainOutSalinity));
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
        const std::vector<hmtest::ResultRow> monthly = hmtest::resultRows(p / "amonthly.csv");
        January j;
        if (monthly.empty() || monthly[0].values.size() != 2) {
            ADD_FAILURE() << "no January row";
            return j;
        }
        j.outflow = monthly[0].values[0];
        j.salinity = monthly[0].values[1];
        return j;
    };
    const January daily = january(1);
    const January hourly = january(24);
    ASSERT_GT(daily.outflow, 0.0);
    ASSERT_GT(daily.salinity, 0.0);
    EXPECT_NEAR(hourly.outflow, daily.outflow, 0.05 * daily.outflow);
    EXPECT_NEAR(hourly.salinity, daily.salinity, 0.05 * daily.salinity);
}

// The example's jn_north routing its through-flow (line 24 flag 16 with the template's
// routing line `1,0.5,1,0,0`): at 1 and 24 sub-steps a day its water summary row counts what
// its routing store holds in Store Change and closes, and the continuity audit closes every
// balance of the run with no rule excused at the junction.
TEST(JunctionNetwork, ARoutingJunctionsRowCloses) {
    for (const int subSteps : {1, 24}) {
        SCOPED_TRACE(std::to_string(subSteps) + " sub-steps a day");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine("jn_north.txt", nf::junction::junctionFlags, "16");
        p.setLine("jn_north.txt", nf::junction::routing, "1,0.5,1,0,0:");
        const int north = hmtest::exampleNodeNumber("jn_north.txt");
        exampleYear(p, subSteps, "1," + std::to_string(north * 100 + hm::item::drainOut));
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        // The routing store holds water at the year's end, and its change is in the row.
        std::string row;
        for (const std::string& line : p.lines("asummary_new.csv"))
            if (line.rfind("jn_north.", 0) == 0) row = line;
        ASSERT_FALSE(row.empty());
        std::vector<double> columns;
        for (std::size_t comma = row.find(','); comma != std::string::npos; comma = row.find(',', comma + 1))
            columns.push_back(std::strtod(row.c_str() + comma + 1, nullptr));
        const std::size_t storeChange = hm::summary::NumberOf(hm::summary::Column::storeChange);
        ASSERT_GE(columns.size(), storeChange);
        EXPECT_GT(columns[storeChange - 1], 100.0);

        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        for (const std::string& rule : audit.rulesSeen())
            EXPECT_EQ(rule.find("node " + std::to_string(north) + ":"), std::string::npos) << rule;
    }
}

// A drain, bypass or diversion of the example turned to its power node: the run names the
// link and passes it over, the water leaves the project where the link hands it on (as to a
// number that makes no node), and the continuity audit holds.
TEST(JunctionNetwork, ALinkToThePowerNodeIsNamedAndItsWaterLeavesTheProject) {
    struct Case {
        const char* file;
        std::size_t line;
    };
    const Case cases[] = {
        {"jn_north.txt", nf::head::drainTo},
        {"tp_works.txt", nf::treatment::bypassNode},
        {"dv_weir.txt", nf::diversion::divertTo},
    };
    const int power = hmtest::exampleNodeNumber("elc_grid.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine(c.file, c.line, std::to_string(power));
        const hmtest::EngineRunResult run = p.run();
        EXPECT_EQ(run.exitCode, 0) << run.status << run.messages;
        const std::string said = hm::FileLine(c.file, c.line) + ": node " + std::to_string(power) +
                                 " (elc_grid) is a power node, which takes no water - the link is passed over\n";
        EXPECT_NE(run.messages.find(said), std::string::npos) << run.messages;
        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}
