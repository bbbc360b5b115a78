// The continuity audit on every end-to-end fixture and on the example project: each is run
// again with the daily series that the water balances need, and every node's balance and
// the network's must close day by day, or close under a rule of the model that the case
// names.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/continuity_audit.h"
#include "support/result_scan.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A flow series over the fixtures' run periods (December 1990 to the end of 1991): a wet
// start, a dry day, a flood, then a steady flow.
void writeFlowSeries(const fs::path& file) {
    std::vector<std::string> flow{"#rain,daily,mm"};
    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int d = 1; d <= 31; ++d)
        flow.push_back(std::to_string(d) + ",12,1990," + (d == 1 ? "100" : d == 2 ? "0" : d == 3 ? "400" : "150"));
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= monthDays[m - 1]; ++d)
            flow.push_back(std::to_string(d) + "," + std::to_string(m) + ",1991," + (d % 7 == 0 ? "600" : "80"));
    hmtest::writeLines(file, flow);
}

struct AuditCase {
    std::string name;
    fs::path source;                             // the project folder copied for the run
    std::function<void(const fs::path&)> extra;  // files the fixture's own tests write
    std::vector<std::string> knownRules;         // the model rules seen breaking a balance
    int nodes;
};

std::string printName(const testing::TestParamInfo<AuditCase>& info) { return info.param.name; }
void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

// The hourly station of the series project, as its own tests write it: 0.1 mm an hour from
// hour 7 of 24 December 1990 to 5 January 1991.
void writeHourlyStation(const fs::path& project) {
    std::vector<std::string> hourly{"#rain,hourly,mm"};
    for (int day = 24; day <= 36; ++day)
        for (int h = day == 24 ? 7 : 0; h < 24; ++h) {
            const int d = day <= 31 ? day : day - 31;
            const char* my = day <= 31 ? ",12,1990," : ",1,1991,";
            hourly.push_back(std::to_string(d) + "," + std::to_string(h) + my + "0.1");
        }
    hmtest::writeLines(project / "raindata" / "hourly.rai", hourly);
}

// The town fixture's rain, as its own tests write it: 20 mm every fifth day of 1991 and
// 60 mm every thirteenth, dry otherwise, with dry months around it.
void writeTownRain(const fs::path& project) {
    std::vector<std::string> rain{"#rain,daily,mm"};
    for (int d = 1; d <= 31; ++d) rain.push_back(std::to_string(d) + ",12,1990,0");
    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= monthDays[m - 1]; ++d, ++day) {
            const int mm = day % 13 == 0 ? 60 : day % 5 == 0 ? 20 : 0;
            rain.push_back(std::to_string(d) + "," + std::to_string(m) + ",1991," + std::to_string(mm));
        }
    for (int d = 1; d <= 31; ++d) rain.push_back(std::to_string(d) + ",1,1992,0");
    hmtest::writeLines(project / "rain.rai", rain);
}

const std::string kWetlandRain =
    "a wetland's rain on its water surface has no volume item: what is left on a day with rain is taken as that rain";
const std::string kIndustryLag =
    "an industry returns the effluent of a sub-step's supply in the next sub-step, the next day in a run of one sub-step";
const std::string kTreatmentOverflow =
    "a treatment plant's overflow above its store limit leaves for its overflow node in no result item";
const std::string kTownLag =
    "a town's used water drains in the next sub-step: what its uses took in a day's last sub-step leaves the next day";

// The example as it ran before it was set to 24 sub-steps a day: one sub-step.
void oneSubStep(const fs::path& project) {
    std::vector<std::string> meta;
    {
        std::string text = hmtest::readFile(project / "projectmeta.txt");
        std::size_t start = 0, end;
        while ((end = text.find("\r\n", start)) != std::string::npos) {
            meta.push_back(text.substr(start, end - start));
            start = end + 2;
        }
    }
    meta.at(9) = "1";
    hmtest::writeLines(project / "projectmeta.txt", meta);
}

// Replaces line `n` (from 0) of a CRLF file of the project.
void setLine(const fs::path& file, std::size_t n, const std::string& text) {
    std::vector<std::string> lines;
    std::string content = hmtest::readFile(file);
    std::size_t start = 0, end;
    while ((end = content.find("\r\n", start)) != std::string::npos) {
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    lines.at(n) = text;
    hmtest::writeLines(file, lines);
}

// The example with the wetland (node 7) draining through the bore's aquifer (node 9) to the
// treatment plant (node 11), so the aquifer recharges from and releases a stream.
void wetlandThroughTheBore(const fs::path& project) {
    setLine(project / "wt_marsh.txt", 18, "9");
    setLine(project / "aq_bore.txt", 18, "11");
}

// The example's reservoir (node 6) with a seepage of 2 mm a day over its water surface, on
// top of its rain and evaporation.
void storeSeepage(const fs::path& project) {
    std::vector<std::string> lines;
    {
        std::string text = hmtest::readFile(project / "rs_main.txt");
        std::size_t start = 0, end;
        while ((end = text.find("\r\n", start)) != std::string::npos) {
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
    }
    lines.at(30) = "3,2,0,0,0";
    hmtest::writeLines(project / "rs_main.txt", lines);
}

// The example's aquifer (node 9) with a natural recharge of 40 kL a day at 900 mg/l.
void aquiferNaturalRecharge(const fs::path& project) {
    setLine(project / "aq_bore.txt", 24, "40");
    setLine(project / "aq_bore.txt", 32, "900");
}

class ContinuityAudit : public testing::TestWithParam<AuditCase> {};

TEST_P(ContinuityAudit, EveryBalanceClosesOrNamesItsRule) {
    const AuditCase& c = GetParam();
    hmtest::TempDir dir;
    const fs::path project = dir / "data" / "proj";
    fs::create_directories(project);
    fs::copy(c.source, project, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    hmtest::writeLines(dir / "program_init.txt",
                       {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    if (c.extra) c.extra(project);

    const hmtest::AuditReport report = hmtest::auditProjectRun(HM_ENGINE_PATH, dir.path(), project);
    EXPECT_EQ(report.nodesChecked, c.nodes);
    if (c.nodes > 0) {
        EXPECT_GT(report.daysChecked, 0);
    }
    EXPECT_TRUE(report.failures.empty()) << report.failureText();
    EXPECT_EQ(report.rulesSeen(), c.knownRules);
    // No result or summary file holds a number that is not finite.
    EXPECT_EQ(hmtest::nonFiniteLines(project), std::vector<std::string>{});
}

const fs::path kFixtures = HM_FIXTURES;
const fs::path kExample = fs::path(HM_EXAMPLES) / "data" / "example";

INSTANTIATE_TEST_SUITE_P(
    FixturesAndExample, ContinuityAudit,
    testing::Values(AuditCase{"EmptyProject", kFixtures / "empty_project", nullptr, {}, 0},
                    AuditCase{"Junctions", kFixtures / "junctions", nullptr, {}, 3},
                    AuditCase{"SeriesProject", kFixtures / "series_project", writeHourlyStation, {}, 2},
                    AuditCase{"Catchment", kFixtures / "catchment",
                              [](const fs::path& p) { writeFlowSeries(p / "flow.rai"); }, {}, 2},
                    AuditCase{"Supply", kFixtures / "supply",
                              [](const fs::path& p) { writeFlowSeries(p / "flow.rai"); }, {}, 4},
                    AuditCase{"Town", kFixtures / "town", writeTownRain, {}, 3},
                    // The example: its twelve water nodes and its power node.
                    AuditCase{"Example", kExample, nullptr,
                              {"node 11: " + kTreatmentOverflow, "node 12: " + kTownLag, "node 7: " + kWetlandRain},
                              13},
                    AuditCase{"ExampleOneSubStep", kExample, oneSubStep,
                              {"node 10: " + kIndustryLag, "node 11: " + kTreatmentOverflow, "node 12: " + kTownLag,
                               "node 7: " + kWetlandRain},
                              13},
                    AuditCase{"ExampleWetlandThroughTheBore", kExample, wetlandThroughTheBore,
                              {"node 11: " + kTreatmentOverflow, "node 12: " + kTownLag, "node 7: " + kWetlandRain},
                              13},
                    AuditCase{"ExampleAquiferNaturalRecharge", kExample, aquiferNaturalRecharge,
                              {"node 11: " + kTreatmentOverflow, "node 12: " + kTownLag, "node 7: " + kWetlandRain},
                              13},
                    AuditCase{"ExampleStoreSeepage", kExample, storeSeepage,
                              {"node 11: " + kTreatmentOverflow, "node 12: " + kTownLag, "node 7: " + kWetlandRain},
                              13},
                    AuditCase{"ExampleStoreSeepageOneSubStep", kExample,
                              [](const fs::path& p) {
                                  storeSeepage(p);
                                  oneSubStep(p);
                              },
                              {"node 10: " + kIndustryLag, "node 11: " + kTreatmentOverflow, "node 12: " + kTownLag,
                               "node 7: " + kWetlandRain},
                              13}),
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
