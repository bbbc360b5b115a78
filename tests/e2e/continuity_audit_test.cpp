// The continuity audit on every end-to-end fixture and on the example project: each is run
// again with the daily series that the water balances need, and every node's balance and
// the network's must close day by day, or close under a rule of the model that the case
// names.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/records_of_each_kind.h"
#include "platform/core/node_layouts/town.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace {

// A flow series over the fixtures' run periods (December 1990 to the end of 1991): a wet
// start, a dry day, a flood, then a steady flow.
void writeFlowSeries(const fs::path& file) {
    hmtest::writeLines(file, hmtest::dailyStation("#rain,daily,kL", {1, 12, 1990}, {31, 12, 1991},
                                                  [](const hmtest::StationDay& d) {
                                                      const char* start[] = {"100", "0", "400"};
                                                      if (d.year == 1990) return std::string(d.index < 3 ? start[d.index] : "150");
                                                      return std::string(d.day % 7 == 0 ? "600" : "80");
                                                  }));
}

// A model rule seen breaking a balance, and the node file of the node that breaks it.
struct NodeRule {
    std::string file;
    std::string rule;
};

struct AuditCase {
    std::string name;
    fs::path source;                             // the project folder copied for the run
    std::function<void(const fs::path&)> extra;  // files the fixture's own tests write
    std::vector<NodeRule> knownRules;            // the model rules seen breaking a balance
    int nodes;                                   // the nodes audited; kEveryListedNode: all features.txt lists
};

constexpr int kEveryListedNode = -1;

std::string printName(const testing::TestParamInfo<AuditCase>& info) { return info.param.name; }
void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

// The second station of the series project and the town fixture's rain, as their own tests
// write them.
void writeLateStation(const fs::path& project) {
    hmtest::writeLines(project / "raindata" / "hourly.rai", hmtest::seriesProjectLateStation());
}
void writeTownRain(const fs::path& project) { hmtest::writeLines(project / "rain.rai", hmtest::townRain()); }

using hmtest::kIndustryLag;
using hmtest::kTownLag;
using hmtest::kTreatmentOverflow;
using hmtest::kWetlandRain;

// The example as it ran before it was set to 24 sub-steps a day: one sub-step.
void oneSubStep(const fs::path& project) { hmtest::setLine(project / "projectmeta.txt", 9, "1"); }

// The example with the wetland draining through the bore's aquifer to the treatment plant,
// so the aquifer recharges from and releases a stream.
void wetlandThroughTheBore(const fs::path& project) {
    hmtest::setLine(project / "wt_marsh.txt", 18, std::to_string(hmtest::projectNodeNumber(project, "aq_bore.txt")));
    hmtest::setLine(project / "aq_bore.txt", 18, std::to_string(hmtest::projectNodeNumber(project, "tp_works.txt")));
}

// The example's reservoir with a seepage of 2 mm a day over its water surface, on top of its
// rain and evaporation.
void storeSeepage(const fs::path& project) { hmtest::setLine(project / "rs_main.txt", 30, "3,2,0,0,0"); }

// The example's aquifer with a natural recharge of 40 kL a day at 900 mg/l.
void aquiferNaturalRecharge(const fs::path& project) {
    hmtest::setLine(project / "aq_bore.txt", 24, "40");
    hmtest::setLine(project / "aq_bore.txt", 32, "900");
}

// The example's aquifer with a natural recharge that fills it within months: from then on it
// takes only what it has room for.
void aquiferFilledByNaturalRecharge(const fs::path& project) { hmtest::setLine(project / "aq_bore.txt", 24, "5000"); }

// The example's town with tank 1 out of use: roof 1 drains to the storm exit and the uses
// that drew on the tank keep their links to it.
void townTankOutOfUse(const fs::path& project) {
    const std::size_t layout = hm::nodefile::town::layoutLines.index;
    hmtest::setLine(project / "twn2_town.txt", layout, "0;1;40;30;14;99;99;99;99:");
    hmtest::setLine(project / "twn2_town.txt", layout + 4, "4;0;40;95;99;8;9;10;11:");
}

// The example's treatment plant offered to the town's tank at a second priority too.
void sourceAtTwoPriorities(const fs::path& project) {
    std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(project / "source.txt"));
    lines.push_back("11,8,4,1");
    lines[0] = std::to_string(lines.size() - 1);
    hmtest::writeLines(project / "source.txt", lines);
}

class ContinuityAudit : public testing::TestWithParam<AuditCase> {};

TEST_P(ContinuityAudit, EveryBalanceClosesOrNamesItsRule) {
    const AuditCase& c = GetParam();
    const hmtest::E2eProject p = hmtest::E2eProject::copyOf(c.source);
    if (c.extra) c.extra(p.project());

    const hmtest::AuditReport report = p.audit();
    const int nodes =
        c.nodes == kEveryListedNode ? static_cast<int>(hmtest::projectNodeFiles(c.source).size()) : c.nodes;
    EXPECT_EQ(report.nodesChecked, nodes);
    if (nodes > 0) {
        EXPECT_GT(report.daysChecked, 0);
    }
    EXPECT_TRUE(report.failures.empty()) << report.failureText();
    // The rules as the report names them: "node <number>: <rule>", in its order.
    std::vector<std::string> knownRules;
    for (const NodeRule& r : c.knownRules)
        knownRules.push_back("node " + std::to_string(hmtest::projectNodeNumber(c.source, r.file)) + ": " + r.rule);
    std::sort(knownRules.begin(), knownRules.end());
    EXPECT_EQ(report.rulesSeen(), knownRules);
    // No result or summary file holds a number that is not finite.
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}

const fs::path kFixtures = HM_FIXTURES;
const fs::path kExample = hmtest::exampleFolder();

// The rules the example's treatment plant, town and wetland break by; at one sub-step a day
// its industry's too.
std::vector<NodeRule> exampleRules(bool oneSubStepADay = false) {
    std::vector<NodeRule> rules{
        {"tp_works.txt", kTreatmentOverflow}, {"twn2_town.txt", kTownLag}, {"wt_marsh.txt", kWetlandRain}};
    if (oneSubStepADay) rules.push_back({"in_works.txt", kIndustryLag});
    return rules;
}

// A case on the example, with every node that its features.txt lists audited.
AuditCase exampleCase(const std::string& name, std::function<void(const fs::path&)> extra,
                      std::vector<NodeRule> rules) {
    return AuditCase{name, kExample, std::move(extra), std::move(rules), kEveryListedNode};
}

INSTANTIATE_TEST_SUITE_P(
    FixturesAndExample, ContinuityAudit,
    testing::Values(AuditCase{"EmptyProject", kFixtures / "empty_project", nullptr, {}, 0},
                    AuditCase{"Junctions", kFixtures / "junctions", nullptr, {}, 3},
                    AuditCase{"SeriesProject", kFixtures / "series_project", writeLateStation, {}, 3},
                    AuditCase{"Catchment", kFixtures / "catchment",
                              [](const fs::path& p) { writeFlowSeries(p / "flow.rai"); }, {}, 2},
                    AuditCase{"Supply", kFixtures / "supply",
                              [](const fs::path& p) { writeFlowSeries(p / "flow.rai"); }, {}, 4},
                    AuditCase{"Town", kFixtures / "town", writeTownRain, {}, 3},
                    // The example: its water nodes and its power node.
                    exampleCase("Example", nullptr, exampleRules()),
                    exampleCase("ExampleOneSubStep", oneSubStep, exampleRules(true)),
                    exampleCase("ExampleWetlandThroughTheBore", wetlandThroughTheBore, exampleRules()),
                    exampleCase("ExampleAquiferNaturalRecharge", aquiferNaturalRecharge, exampleRules()),
                    exampleCase("ExampleAquiferFilledByNaturalRecharge", aquiferFilledByNaturalRecharge,
                                exampleRules()),
                    exampleCase("ExampleStoreSeepage", storeSeepage, exampleRules()),
                    // With no tank in use the town's balance closes without its rule.
                    exampleCase("ExampleTownTankOutOfUse", townTankOutOfUse,
                                {{"tp_works.txt", kTreatmentOverflow}, {"wt_marsh.txt", kWetlandRain}}),
                    exampleCase("ExampleSourceAtTwoPriorities", sourceAtTwoPriorities, exampleRules()),
                    exampleCase("ExampleStoreSeepageOneSubStep",
                                [](const fs::path& p) {
                                    storeSeepage(p);
                                    oneSubStep(p);
                                },
                                exampleRules(true))),
    printName);

}  // namespace

namespace {

// The audit itself on made-up series: it must find a node that loses water, find the
// network's loss when every node closes but the links do not, and name a rule only when
// the rule explains the day.
hmtest::DailySeries madeUpSeries(const std::vector<std::pair<int, std::vector<double>>>& columns) {
    hmtest::DailySeries s;
    s.dates = {"1-1-1991", "2-1-1991", "3-1-1991"};
    for (const auto& [code, values] : columns) {
        s.values[{code / 100, code % 100}] = values;
        s.rounding[{code / 100, code % 100}] = 0.05;
    }
    return s;
}

// The audit's store rows hold the volume to its float spacing: run with the rounding carry
// replaced by plain 32-bit addition, the example's reservoir no longer closes.
TEST(ContinuityAuditHelper, TheExamplesStoreFailsWithoutTheRoundingCarry) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const hmtest::AuditReport report = p.audit([](hm::engine::RunContext& ctx) { ctx.PlainHeldSums = true; });
    const int store = hmtest::exampleNodeNumber("rs_main.txt");
    EXPECT_TRUE(std::any_of(report.failures.begin(), report.failures.end(),
                            [&](const hmtest::AuditFinding& f) { return f.node == store; }))
        << report.failureText();
}

TEST(ContinuityAuditHelper, FindsLossesAndNamesOnlyRulesThatExplainThem) {
    // A text inflow (node 1) drains to a junction (node 2), which drains to a reservoir
    // (node 3), which drains out of the project. Every day 50 kL flow through.
    const std::vector<hmtest::AuditNode> nodes{
        {1, "textinflow", 2, 9999}, {2, "confluence", 3, 9999}, {3, "reservoir", 9999, 0}};
    struct Case {
        const char* name;
        double junctionOut;     // days 2 and 3
        double reservoirIn;     // days 2 and 3
        double reservoirRain;   // days 2 and 3
        double reservoirHeld3;  // held at the end of day 3, 100 at the start
        std::size_t failures;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        {"closes", 50, 50, 0, 100, 0, {}},
        {"junction loses 10", 40, 40, 0, 100, 4, {}},  // the junction and the network, days 2 and 3
        {"link loses 10", 50, 40, 0, 100, 2, {}},      // the network, days 2 and 3
        {"rain applied at a 24th", 50, 50, 240, 120, 4, {}},  // the store and the network, days 2 and 3
        {"rain applied otherwise", 50, 50, 240, 150, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double o = c.junctionOut, i = c.reservoirIn, r = c.reservoirRain;
        const double held2 = 100 + (c.reservoirHeld3 - 100) / 2;
        const hmtest::DailySeries s = madeUpSeries({
            {108, {50, 50, 50}},  {124, {0, 0, 0}},   {102, {50, 50, 50}},
            {224, {50, 50, 50}},  {202, {50, o, o}},  {219, {0, 0, 0}},   {212, {0, 0, 0}},
            {324, {50, i, i}},    {308, {0, r, r}},   {302, {50, i, i}},  {319, {0, 0, 0}},
            {315, {0, 0, 0}},     {317, {0, 0, 0}},   {312, {100, held2, c.reservoirHeld3}},
        });
        const hmtest::AuditReport report = hmtest::auditBalances(nodes, s);
        EXPECT_EQ(report.failures.size(), c.failures) << report.failureText();
        EXPECT_EQ(report.rulesSeen(), c.rules);
    }
}

}  // namespace

namespace {

// The summary-row check on made-up rows: a row of each kind that closes by its formula
// passes, a row that leaves water in no column (a treatment plant without its overflow, a
// town without its garden's water, a catchment without what its routing kept) is found.
TEST(ContinuityAuditHelper, ChecksEveryWaterSummaryRowByItsKindsFormula) {
    struct Case {
        const char* row;
        std::size_t failures;
    };
    const Case cases[] = {
        {"r.  Reservoir,100.0,10.0,40.0,5.0,20.0,20.0,30.0,15.0,50.0,0,0.0,30.0,0,0,0,5.0,0,0,0,1.0", 0},
        {"t.  Tank,0.0,0.0,0.0,80.0,80.0,80.0,0.0,0.0,0.0,0,0.0,0.0,0,0,0,0.0,0,0,0,0.0", 0},
        {"a.  Aquifer,50.0,0,0,30.0,10.0,0,5.0,40.0,30.0,25.0,0,0,0,0,0,0,0,0,0,0", 0},
        {"w.  Wetland,100.0,10.0,0,0.0,0.0,0,20.0,0.0,90.0,0.0,0.0,20.0,0,0,0,5.0,0,0,0,0", 0},
        {"c.  RuralCatch,5.0,100.0,0,0,0,0,0,3.0,80.0,22.0,0,0,0,0,0,900.0,900.0,80.0,0.10,10.0", 0},
        {"c.  RuralCatch,5.0,100.0,0,0,0,0,0,0.0,80.0,22.0,0,0,0,0,0,900.0,900.0,80.0,0.10,10.0", 1},
        {"i.  Industry,0.0,0,0,50.0,0,20.0,0,0,30.0,0,0,0,0.00,0,0,5.0,0,0,0,0.0", 0},
        {"p.  Treatment,100.0,0,0,10.0,5.0,0,0,1.0,20.0,84.0,0,0,0,0,0,0,0,0,0,0", 0},
        {"p.  Treatment,100.0,0,0,10.0,5.0,0,0,1.0,20.0,0,0,0,0,0,0,0,0,0,0,0", 1},
        {"d.  DiversionWeir,100.0,0,30.0,0,0,0,0,0.0,70.0,30.0,0,0,0,0,0,0,900.0,700.0,0.70,10.0", 0},
        {"j.  FlowModification,100.0,0,0,0,0,0,2.0,3.0,95.0,0,0,0,0,0,0,0,0,0,0,0.0", 0},
        {"j.  FlowModification,100.0,0,0,0,0,0,0,3.0,95.0,0,0,0,0,0,0,0,0,0,0,0.0", 1},
        {"u.  City,5.0,30.0,0,10.0,0,20.0,7.0,1.0,20.0,17.0,0,0,0,0,0,900.0,0,0,0,0.0", 0},
        {"u.  City,5.0,30.0,0,10.0,0,20.0,0.0,1.0,20.0,17.0,0,0,0,0,0,900.0,0,0,0,0.0", 1},
        {"e.  Power,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const hmtest::TempDir dir;
        hmtest::writeLines(dir / "asummary_new.csv",
                           {"Hollowmere-e Output", "TotalSummary", "1", "21,1991-1992,over 1 yrs", c.row});
        EXPECT_EQ(hmtest::auditSummaryRows(dir / "asummary_new.csv").size(), c.failures);
    }
}

// Every kind the engine builds has a balance in the audit under each of its keywords, and a
// closing formula for the water summary row a default record of it writes: a new kind that
// lacks either is named here, before any project holding it is run.
TEST(ContinuityAuditHelper, EveryBuiltKindHasItsBalanceAndSummaryFormula) {
    const std::unique_ptr<hm::engine::RunContext> ctx = hmtest::OneRecordOfEachKind();
    int built = 0;
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        if (!row->Create) continue;
        ++built;
        for (std::string_view keyword : row->Keywords) {
            if (keyword.empty()) continue;
            EXPECT_TRUE(hmtest::hasAuditBalance(keyword))
                << row->Name << ": keyword '" << keyword
                << "' has no balance in kindRows() (tests/support/continuity_audit.cpp)";
        }
        if (!row->Results.Summary) continue;  // NodeKindTable.EveryRowIsCompleteForItsRoles names it
        hm::engine::SummaryRow summary(1.0f);
        const std::optional<hm::engine::SummaryRowHead> head = row->Results.Summary(*ctx, 0, summary);
        // A head that follows a subtype the reader sets (a catchment's) is left to the audited
        // runs of the example, which holds every kind.
        if (!head) continue;
        const std::string_view kind = head->ListKind;
        EXPECT_TRUE(hmtest::hasSummaryFormula(kind))
            << row->Name << ": its water summary rows ('" << kind
            << "') have no closing formula in summaryFormulas() (tests/support/continuity_audit.cpp)";
    }
    EXPECT_GT(built, 0);
}

// The example's one catchment reaches its reservoir along three paths (the weir's two
// branches, and the treatment plant's overflow): every node counts its 250 ha once.
TEST(WaterSummaryAreas, ASplitThatRejoinsCountsEachCatchmentOnce) {
    const hmtest::E2eProject p = hmtest::E2eProject::copyOf(kExample);
    ASSERT_EQ(p.run().exitCode, 0);
    const std::vector<std::string> lines = p.lines("asummary_new.csv");
    const std::vector<std::pair<std::string, std::string>> areas{
        {"jn_conf.", "250.0"}, {"jn_north.", "250.0"}, {"ct_rural.", "250.0"},
        {"dv_weir.", "250.0"}, {"rs_main.", "250.0"},
    };
    for (const auto& [label, area] : areas) {
        SCOPED_TRACE(label);
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        ASSERT_NE(row, lines.end());
        EXPECT_EQ(row->substr(row->rfind(',') + 1), area);
    }
}

// A catchment in a run of several records a day holds in its routing what it has not
// handed on: the audit takes the routing store from the daily balances and the run's end,
// and finds water lost or made there, and a store that would go below 0.
TEST(ContinuityAuditHelper, CatchmentRoutingHoldsWhatIsNotHandedOn) {
    struct Case {
        const char* name;
        std::vector<double> made, out;
        bool endKnown;
        double heldAtEnd;
        bool fromRunStart;
        std::size_t failures;
    };
    const Case cases[] = {
        {"closes", {100, 100, 0}, {50, 80, 60}, true, 10, true, 0},
        {"10 lost", {100, 100, 0}, {50, 80, 60}, true, 0, true, 1},
        {"10 made from nothing", {100, 100, 0}, {50, 80, 60}, true, 20, true, 1},
        {"10 held before a warm-up's end", {100, 100, 0}, {50, 80, 60}, true, 20, false, 0},
        {"store below 0", {100, 0, 100}, {0, 150, 0}, true, 50, true, 1},
        {"end not given", {100, 100, 0}, {50, 80, 60}, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::AuditNode node{1, "rural", 9999, 9999};
        node.routesRunoff = true;
        node.resultsFromRunStart = c.fromRunStart;
        hmtest::DailySeries s = madeUpSeries({{108, c.made}, {124, {0, 0, 0}}, {102, c.out}});
        if (c.endKnown) s.routingHeldAtEnd[1] = c.heldAtEnd;
        const hmtest::AuditReport report = hmtest::auditBalances({node}, s);
        EXPECT_EQ(report.failures.size(), c.failures) << report.failureText();
        EXPECT_EQ(report.rulesSeen(), std::vector<std::string>{});
    }
}

}  // namespace
