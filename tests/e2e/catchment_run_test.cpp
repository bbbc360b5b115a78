// The engine run on catchments: two text inflow nodes, one releasing a series' flow at a
// constant salinity, the other a constant inflow into the first, which mixes the two; every
// kind of text inflow at one and at 24 records a day; a catchment of each rainfall-runoff
// model with hourly records; and a catchment of each routing line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/run_context.h"
#include "engine/models/catchment.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/water_summary_columns.h"
#include "platform/core/hourly_allowances.h"
#include "support/catchment_node_run.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

TEST(CatchmentRun, TextInflowsReleaseAndMix) {
    hmtest::E2eProject p("catchment");
    // The flow series: 100, 0 and 25 on the first three days, then 50 a day to the end of 1991.
    p.write("flow.rai", hmtest::dailyStation("#rain,daily,kL", {20, 12, 1990}, {31, 12, 1991},
                                             [](const hmtest::StationDay& d) {
                                                 const char* flows[] = {"100", "0", "25"};
                                                 return std::string(d.index < 3 ? flows[d.index] : "50");
                                             }));

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;

    // Series: node 1 items 1, 2, 3 and 24, node 2 item 2. Node 1 takes the series times 2
    // at 400 mg/L (its rain, item 1, is none: the series holds its flow); node 2 adds 50 kL
    // at 1000 mg/L. A day without series flow carries the constant inflow's salinity alone.
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    ASSERT_GE(daily.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(daily.begin(), daily.begin() + 3),
              (std::vector<std::string>{"20-12-1990,0.00,250.0,520,50.0, 50.0,",
                                        "21-12-1990,0.00,50.0,1000,50.0, 50.0,",
                                        "22-12-1990,0.00,100.0,700,50.0, 50.0,"}));
    // The month mixes the days by their flow: 1060000 / 1750 = 605.7.
    const std::vector<std::string> monthly = hmtest::resultLines(p / "amonthly.csv");
    ASSERT_FALSE(monthly.empty());
    EXPECT_EQ(monthly.front(), "12-1990,0.0, 1750.0, 606, 600.0, 600.0, ");
}

namespace {

namespace nf = hm::nodefile;

// Rainfall-runoff parameter sets of catch.txt, one per model: the model type, then its
// parameters.
struct ModelSet {
    int type;
    const char* values;
};
const ModelSet kModelSets[] = {
    {1, "100,5,20,0.05,0.5,1,0,0.5,0.5,0,0.7,0,0,0,0"},
    {2, "100,2,200,1.5,0.3,0.2,0.1,5,0,0,0,0,0,0,0"},
    {3, "10,50,100,0.2,0.3,1,0.5,0.4,0.9,0,0,5,0.5,0.9,0"},
    {4, "400,5,5,2,200,1,1,0.1,1,50,0,0,0,0,0"},
    {5, "20,10,1,0.25,0.1,0.8,2,0,0,0,0,0,0,0,0"},
    {6, "50,5,2,10,20,1,10,0.9,0.5,0.5,1,1,0,0,0"},
    {7, "10,0,0,5,0,0,1,0,0,1,0,0,0.2,0.1,0"},
    {8, "50,2,10,0.6,0.9,0.4,0.2,1,0.5,0.5,0.1,0.25,0,0,0"},
    {9, "100,40,0.3,2,50,0.2,10,200,0.1,0.02,50,0.01,0.1,0.3,1"},
    {10, "60,2,10,0.6,0.1,0.4,0.2,1,0.5,0.5,0.1,0.25,0,0,0"},
};
constexpr int kUrbanNode = 11;  // the urban surfaces, model 99

// A station of hourly records from 1991 to the first days of 1992 ("d,h,m,y,rain,evap"): a storm of 3 mm an hour
// from 6:00 to 18:00 every fourth day, evaporation of 0.25 mm an hour by day.
std::vector<std::string> hourlyStormStation() {
    std::vector<std::string> lines{"#rain evap,hourly,mm,mm"};
    for (const std::string& day : hmtest::dailyStation("", {1, 1, 1991}, {10, 1, 1992},
                                                       [](const hmtest::StationDay& d) {
                                                           return std::string(d.index % 4 == 0 ? "1" : "0");
                                                       })) {
        // "d,m,y,storm": the day's date and whether it has a storm.
        const std::size_t first = day.find(','), last = day.rfind(',');
        const std::string date = day.substr(first + 1, last - first - 1);
        const bool storm = day.substr(last + 1) == "1";
        for (int h = 0; h < 24; ++h) {
            const bool wet = storm && h >= 6 && h < 18;
            const bool light = h >= 8 && h < 18;
            lines.push_back(day.substr(0, first) + "," + std::to_string(h) + "," + date + (wet ? ",3" : ",0") +
                            (light ? ",0.25" : ",0"));
        }
    }
    return lines;
}

// The daily form of the storm station: 36 mm every fourth day, evaporation of 2.5 mm a day.
std::vector<std::string> dailyStormStation() {
    return hmtest::dailyStation("#rain evap,daily,mm,mm", {1, 1, 1991}, {10, 1, 1992}, [](const hmtest::StationDay& d) {
        return std::string(d.index % 4 == 0 ? "36,2.5" : "0,2.5");
    });
}

// The node-file lines of catchment `node` (1 to 10: rural, of the model of catch.txt set
// `node`; 11: urban surfaces), on the storm station, draining out of the project with no
// second node, with the routing line `routing`.
std::map<std::size_t, std::string> modelCatchmentLines(int node, const std::string& routing) {
    std::map<std::size_t, std::string> lines{
        {nf::head::formatYear, "2020"},  {nf::head::kindWord, "catchment"}, {nf::head::rainFile, "storm.rai"},
        {nf::head::evapFile, "none"},    {nf::head::calibrationFile, "none"}, {nf::head::fevaFile, "none"},
        {nf::head::powerNode, "9999"},   {nf::head::rainFactor, "1.0"},     {nf::head::dataFileFlags, "0,1:"},
        {nf::head::drainTo, "9999"},     {nf::rural::secondNode, "9999"},
        {nf::catchment::routing, routing},
    };
    lines[nf::head::nodeNumber] = std::to_string(node);
    if (node < kUrbanNode) {
        lines[nf::head::keyword] = "rural";
        lines[nf::rural::areaHa] = "100";
        lines[nf::rural::parameterSet] = std::to_string(node);
        lines[nf::rural::salinityCoefficients] = "0,0,0:";
        lines[nf::rural::constantSalinity] = "300";
        lines[nf::rural::qualityCode] = "1";
        lines[nf::rural::soilStore] = "20";
        lines[nf::rural::groundStore] = "10";
        lines[nf::rural::baseflowSalinity] = "500";
        lines[nf::rural::saltFactor] = "30";
    } else {
        lines[nf::head::keyword] = "urban_ro";
        lines[nf::urban::runoffModel] = "99";
        lines[nf::urban::houses] = "100";
        lines[nf::urban::roofArea] = "200";
        lines[nf::urban::roofLosses] = "0.9,1,0.9,0.7:";
        lines[nf::urban::pavedArea] = "100";
        lines[nf::urban::pavedLosses] = "0.9,2,0.8,0.5:";
        lines[nf::urban::perviousArea] = "500";
        lines[nf::urban::perviousLosses] = "10,0.3,0.5:";
        lines[nf::urban::salinity] = "0,0,0,0:";
        lines[nf::urban::constantSalinity] = "200";
        lines[nf::urban::qualityCode] = "1";
    }
    return lines;
}

// catch.txt with the models' sets on its lines 1 to 10, and the run's settings: the year 1991
// at `records` records a day of the storm station, with the result series `series` (their
// count first).
void writeModelRun(const hmtest::E2eProject& p, int records, const std::string& series) {
    std::vector<std::string> catchTxt{"20"};
    for (const ModelSet& m : kModelSets) catchTxt.push_back(std::to_string(m.type) + "," + m.values + ",model set");
    while (catchTxt.size() <= 20) catchTxt.push_back("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,spare set");
    p.write("catch.txt", catchTxt);
    p.write("storm.rai", records == 1 ? dailyStormStation() : hourlyStormStation());
    p.write("source.txt", {"0"});
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, series + ":");
}

// One catchment of each rainfall-runoff model, each draining out of the project with no
// second node, on an hourly station run at 24 records a day: nodes 1 to 10 rural catchments
// of the models 1 to 10, node 11 urban surfaces. Results: items 2 and 8 of every node.
// `routing`: their routing line (implicit routing lagged by two sub-steps unless given).
void writeModelCatchments(const hmtest::E2eProject& p, const std::string& routing = "1,0.5,1.0,0.0,2:") {
    std::vector<std::string> features{std::to_string(kUrbanNode)};
    std::string series = std::to_string(2 * kUrbanNode);
    for (int node = 1; node <= kUrbanNode; ++node) {
        const std::map<std::size_t, std::string> lines = modelCatchmentLines(node, routing);
        const std::string file = "ct_" + std::to_string(node) + ".txt";
        p.write(file, hmtest::nodeFileLines(37, lines));
        features.push_back(file);
        series += "," + std::to_string(node * 100 + 2) + "," + std::to_string(node * 100 + 8);
    }
    p.write("features.txt", features);
    writeModelRun(p, 24, series);
}

}  // namespace

// With 24 hourly records a day every model's runoff leaves its catchment: its runoff made
// (item 8) is above 0, and what it hands on (item 2, with no second node) is its runoff made
// less what its routing store and lag line still hold at the end of the run.
TEST(CatchmentRun, EveryModelHandsOnItsRunoffMadeWithHourlyRecords) {
    hmtest::E2eProject p("catchment");
    writeModelCatchments(p);
    std::map<int, double> held;
    const hmtest::EngineRunResult result = hmtest::runEngineIn(
        p.root(), [&](const hm::engine::RunContext& ctx) { held = hmtest::routingHeldAtEnd(ctx); });
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;

    // The days of the run, to its last: what is held at the end is the run's.
    const std::vector<hmtest::ResultRow> daily = hmtest::resultRows(p / "adaily.csv");
    ASSERT_GE(daily.size(), 365u);
    std::vector<double> sums(static_cast<std::size_t>(2 * kUrbanNode), 0.0);
    for (const hmtest::ResultRow& row : daily) {
        ASSERT_EQ(row.values.size(), sums.size()) << row.date;
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += row.values[i];
    }
    for (int node = 1; node <= kUrbanNode; ++node) {
        SCOPED_TRACE("node " + std::to_string(node));
        const double handedOn = sums[static_cast<std::size_t>(2 * (node - 1))];
        const double made = sums[static_cast<std::size_t>(2 * (node - 1) + 1)];
        EXPECT_GT(made, 0.0);
        EXPECT_GT(handedOn, 0.0);
        EXPECT_NEAR(handedOn, made - held.at(node), 1e-3 * made);
    }
    // The routing carries the runoff of the models that set no quick flow of their own.
    for (int node : {1, 2, 3, 4, 5, 7, kUrbanNode}) EXPECT_GT(held.at(node), 0.0) << "node " << node;
    for (int node : {6, 8, 9, 10}) EXPECT_EQ(held.at(node), 0.0) << "node " << node;

    // The continuity audit holds each catchment's routing day by day.
    const hmtest::AuditReport audit = p.audit();
    EXPECT_EQ(audit.nodesChecked, kUrbanNode);
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(audit.rulesSeen(), std::vector<std::string>{});
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}

namespace {

// What the example's rural catchment hands on downstream over the assessed years: the sum of
// its item 2 in aannual.csv.
double ruralCatchmentHandsOn(const hmtest::E2eProject& p) {
    // One assessed year without a warm-up year keeps the run short under the sanitizers.
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine,
              "1," + std::to_string(hmtest::exampleNodeNumber("ct_rural.txt") * 100 + 2) + ":");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    double total = 0.0;
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "aannual.csv"))
        if (!row.values.empty()) total += row.values[0];
    return total;
}

}  // namespace

// The example's rain given as hourly records runs off as the daily rain does: its rural
// catchment hands on at least half of what it hands on with daily records, and every
// balance of the network still closes.
TEST(CatchmentRun, ExampleWithHourlyRecordsHandsOnAtTheRuralCatchment) {
    const hmtest::E2eProject daily = hmtest::E2eProject::example();
    const double withDailyRecords = ruralCatchmentHandsOn(daily);
    ASSERT_GT(withDailyRecords, 0.0);

    const hmtest::E2eProject hourly = hmtest::E2eProject::example();
    hmtest::giveExampleHourlyRecords(hourly);
    const double withHourlyRecords = ruralCatchmentHandsOn(hourly);
    EXPECT_GE(withHourlyRecords, 0.5 * withDailyRecords);

    // The town makes with hourly records at least 80 percent of the water it makes with daily
    // records (the water summary's Water Gain, column 2) and sends on at least 80 percent of
    // what it sends on (Node Outflow and Divert/Sewer, columns 9 and 10). The treatment plant
    // below it gains nothing of its own: it takes in (Node Inflow, column 1) and sends on at
    // least 80 percent of what it does with daily records. Which of its two ways the plant's
    // water leaves by follows the hours it comes in: more of it is treated when it comes in
    // through the day.
    const std::vector<double> dayTown = hmtest::summaryColumns(daily, "twn2_town");
    const std::vector<double> hourTown = hmtest::summaryColumns(hourly, "twn2_town");
    const std::vector<double> dayPlant = hmtest::summaryColumns(daily, "tp_works");
    const std::vector<double> hourPlant = hmtest::summaryColumns(hourly, "tp_works");
    ASSERT_EQ(dayTown.size(), 20u);
    ASSERT_EQ(hourTown.size(), 20u);
    ASSERT_EQ(dayPlant.size(), 20u);
    ASSERT_EQ(hourPlant.size(), 20u);
    EXPECT_GT(dayTown[1], 0.0);
    EXPECT_GE(hourTown[1], 0.8 * dayTown[1]);
    EXPECT_GT(dayTown[8] + dayTown[9], 0.0);
    EXPECT_GE(hourTown[8] + hourTown[9], 0.8 * (dayTown[8] + dayTown[9]));
    EXPECT_GE(hourTown[8], 0.8 * dayTown[8]);
    EXPECT_GT(dayPlant[0], 0.0);
    EXPECT_GE(hourPlant[0], 0.8 * dayPlant[0]);
    EXPECT_GE(hourPlant[8] + hourPlant[9], 0.8 * (dayPlant[8] + dayPlant[9]));

    const hmtest::AuditReport audit = hourly.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(hourly.nonFiniteLines(), std::vector<std::string>{});
}

// The example's rural catchment on an HM-1 set with an interception store of 1, 2 and 5 mm
// hands on at hourly records what it hands on at daily records, within 5 %: the store takes
// at most its capacity of a day's rain, and its drainage and the soil's discharge are the day's.
TEST(CatchmentRun, HmOneHandsOnItsDailyWaterAtHourlyRecords) {
    for (const char* is : {"1", "2", "5"}) {
        SCOPED_TRACE(std::string("IS ") + is);
        const std::string set = std::string("1,150,") + is + ",80,0.05,0.3,1,0,1,0.5,0,0.5,0,0,0,0,rural HM-1:";
        const hmtest::E2eProject daily = hmtest::E2eProject::example();
        daily.setLine("catch.txt", 1, set);
        const hmtest::E2eProject hourly = hmtest::E2eProject::example();
        hourly.setLine("catch.txt", 1, set);
        hmtest::giveExampleHourlyRecords(hourly);
        const double withDailyRecords = ruralCatchmentHandsOn(daily);
        ASSERT_GT(withDailyRecords, 1000.0);
        const double withHourlyRecords = ruralCatchmentHandsOn(hourly);
        EXPECT_GE(withHourlyRecords, 0.95 * withDailyRecords);
        EXPECT_LE(withHourlyRecords, 1.05 * withDailyRecords);
    }
}

// Water that a catchment or a junction sends out of the project is its "Node Outflow". Every
// model's catchment drains to no node (the first through a junction that drains to no node),
// with one record a day and with 24: each row's node outflow is the water it made or took in
// less what its routing kept (the store change), nothing goes to Divert/Sewer, and every row
// of the summary closes by its formula.
TEST(CatchmentRun, WaterSentOutOfTheProjectIsTheNodeOutflow) {
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        hmtest::E2eProject p("catchment");
        writeModelCatchments(p);
        if (records == 1) {
            p.write("storm.rai", dailyStormStation());
            p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, "1");
        }
        p.setLine("ct_1.txt", nf::head::drainTo, "12");
        p.write("jn_out.txt",
                hmtest::nodeFileLines(37, {{nf::head::nodeNumber, "12"}, {nf::head::formatYear, "2020"},
                                           {nf::head::keyword, "confluence"}, {nf::head::kindWord, "none"},
                                           {nf::head::typeCode, "30"}, {nf::head::rainFile, "none"},
                                           {nf::head::evapFile, "none"}, {nf::head::calibrationFile, "none"},
                                           {nf::head::fevaFile, "none"}, {nf::head::powerNode, "9999"},
                                           {nf::head::rainFactor, "1.0"}, {nf::head::dataFileFlags, "0,0:"},
                                           {nf::head::drainTo, "9999"}, {nf::junction::iconChoice, "9999"},
                                           {nf::junction::evapAreaExponent, "1.0"},
                                           {nf::junction::junctionFlags, "8"},
                                           {nf::junction::salinity, "0,0.000,0.000,0.000:"},
                                           {nf::junction::routing, "1,1.000,1.000,0.000,0.0:"},
                                           {nf::junction::drainDecay, "0.5"}}));
        std::vector<std::string> features = p.lines("features.txt");
        features[0] = std::to_string(std::stoi(features[0]) + 1);
        features.push_back("jn_out.txt");
        p.write("features.txt", features);

        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        for (int node = 1; node <= kUrbanNode; ++node) {
            SCOPED_TRACE("node " + std::to_string(node));
            const std::vector<double> c = hmtest::summaryColumns(p, node == kUrbanNode ? "ct_11" : "ct_" + std::to_string(node));
            ASSERT_EQ(c.size(), 20u);
            const double made = c[1], kept = c[7], out = c[8], diverted = c[9];
            EXPECT_GT(out, 0.0);
            EXPECT_NEAR(out, made - kept, 1e-3 * made + 0.1);
            EXPECT_EQ(diverted, 0.0);
        }
        const std::vector<double> j = hmtest::summaryColumns(p, "jn_out");
        ASSERT_EQ(j.size(), 20u);
        const std::vector<double> first = hmtest::summaryColumns(p, "ct_1");
        ASSERT_EQ(first.size(), 20u);
        EXPECT_GT(j[8], 0.0);
        EXPECT_NEAR(j[0], first[8], 0.1);               // the junction takes in what the catchment sends
        EXPECT_NEAR(j[8], j[0] - j[6] - j[7], 0.1 + 1e-3 * j[0]);  // and sends out what it does not lose
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

namespace {

// A routing line of a catchment and what it does with the runoff. A method number that is none
// of the methods ends the set-up (the generated domain test puts each into the example).
struct RoutingCase {
    const char* line;  // node-file line 32
    bool routed;       // held in a routing store; otherwise handed on unrouted
};
const RoutingCase kRoutingCases[] = {
    {"0,0.000,1.000,0.000,0.0:", false}, {"1,0,1,0,0:", false},        {"6,0,0.5,1,0:", false},
    {"1,0.5,1.0,0.0,2:", true},          {"6,0.5,1.0,0.0,2:", true},   {"8,0,0,0,2:", true},
};

// One HM-1 catchment of 100 ha per routing case, node i + 1 of case i (ct_r<i + 1>.txt),
// each draining out of the project; the table method reads reach.fev of the project.
void writeRoutingCatchments(const hmtest::E2eProject& p, int records) {
    std::vector<std::string> features{std::to_string(std::size(kRoutingCases))};
    for (std::size_t i = 0; i < std::size(kRoutingCases); ++i) {
        const int node = static_cast<int>(i) + 1;
        std::map<std::size_t, std::string> lines = modelCatchmentLines(1, kRoutingCases[i].line);
        lines[nf::head::nodeNumber] = std::to_string(node);
        if (kRoutingCases[i].line[0] == '8') lines[nf::head::fevaFile] = (p / "reach.fev").string();
        const std::string file = "ct_r" + std::to_string(node) + ".txt";
        p.write(file, hmtest::nodeFileLines(37, lines));
        features.push_back(file);
    }
    p.write("features.txt", features);
    // Release flows in kilolitres a call against the volume held.
    p.write("reach.fev", {"*FEVA reach", "routing table", "kL,m,kL,m2", "3", "0,0,0,0", "50,1,2000,0",
                          "5000,2,100000,0"});
    writeModelRun(p, records, "1,102:");
}

}  // namespace

// Every routing line of a catchment hands its runoff on: "No Routing" (method 0) and a power
// law whose first parameter is 0 hand it on unrouted without a word; the methods there are
// route it. With one record a day and with 24, each catchment's water summary row closes
// under the continuity audit, which excuses none of them.
TEST(CatchmentRun, EveryRoutingLineHandsTheRunoffOn) {
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        hmtest::E2eProject p("catchment");
        writeRoutingCatchments(p, records);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.messages, "") << result.messages;

        const hmtest::AuditReport audit = p.audit();
        EXPECT_EQ(audit.nodesChecked, static_cast<int>(std::size(kRoutingCases)));
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(audit.rulesSeen(), std::vector<std::string>{});
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});

        const std::vector<double> noRouting = hmtest::summaryColumns(p, "ct_r1");
        ASSERT_EQ(noRouting.size(), 20u);
        for (std::size_t i = 0; i < std::size(kRoutingCases); ++i) {
            const RoutingCase& c = kRoutingCases[i];
            const std::string name = "ct_r" + std::to_string(i + 1);
            SCOPED_TRACE(std::string(c.line));
            const std::vector<double> row = hmtest::summaryColumns(p, name);
            ASSERT_EQ(row.size(), 20u);
            const double made = row[1], kept = row[7], out = row[8];
            EXPECT_GT(made, 0.0);
            EXPECT_NEAR(made, noRouting[1], 1e-5 * made + 0.2);  // the same runoff whatever the routing
            if (c.routed) {
                EXPECT_GT(kept, 0.0);
                EXPECT_LT(out, made);
            } else {
                EXPECT_EQ(kept, 0.0);
                EXPECT_NEAR(out, made, 1e-5 * made + 0.2);
            }
        }
    }
}

// Result item 9, the runoff depth, is the runoff the catchment made over its area: for every
// model, with one record a day and with 24, without routing and without a second node (so
// that the runoff made is what is handed on, item 8).
TEST(CatchmentRun, RunoffDepthIsTheRunoffMadeOverTheArea) {
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        hmtest::E2eProject p("catchment");
        writeModelCatchments(p, "0,0.000,1.000,0.000,0.0:");
        std::string series = std::to_string(2 * kUrbanNode);
        for (int node = 1; node <= kUrbanNode; ++node)
            series += "," + std::to_string(node * 100 + 8) + "," + std::to_string(node * 100 + 9);
        writeModelRun(p, records, series);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        const std::vector<hmtest::ResultRow> annual = hmtest::resultRows(p / "aannual.csv");
        ASSERT_EQ(annual.size(), 1u);
        ASSERT_EQ(annual[0].values.size(), static_cast<std::size_t>(2 * kUrbanNode));
        for (int node = 1; node <= kUrbanNode; ++node) {
            SCOPED_TRACE("node " + std::to_string(node));
            // 100 ha; the urban surfaces: 100 houses of 200 + 100 + 500 m2.
            const double area = node == kUrbanNode ? 80000.0 : 1.0e6;
            const double made = annual[0].values[static_cast<std::size_t>(2 * (node - 1))];
            const double depth = annual[0].values[static_cast<std::size_t>(2 * (node - 1) + 1)];
            EXPECT_GT(made, 0.0);
            EXPECT_NEAR(depth * area / 1000.0, made, 1e-3 * made + 0.005 * area / 1000.0 + 0.5);
        }
    }
}

// An urban runoff node on an urban set of catch.txt runs the set's surfaces (its houses times
// the set's area per house), and its area is theirs: it reports what a node of the same
// surfaces on its own lines reports (its area, rain and runoff depths, coefficient and the
// water it hands on), its runoff never more than its rain. Its own lines (200 + 100 + 500 m2 a
// house) would give 80,000 m2 for the set's 100,000, and a runoff depth a quarter above the
// water it hands on.
TEST(CatchmentRun, AnUrbanNodeOnAnUrbanSetTakesTheSetsSurfacesForItsArea) {
    using Col = hm::summary::Column;
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        hmtest::E2eProject p("catchment");
        std::map<std::size_t, std::string> own = modelCatchmentLines(kUrbanNode, "0,0.000,1.000,0.000,0.0:");
        std::map<std::size_t, std::string> onSet = own;
        own[nf::head::nodeNumber] = "1";
        own[nf::urban::roofArea] = "250";
        own[nf::urban::pavedArea] = "150";
        own[nf::urban::perviousArea] = "600";
        onSet[nf::head::nodeNumber] = "2";
        onSet[nf::urban::urbanSet] = "1";
        p.write("ct_own.txt", hmtest::nodeFileLines(37, own));
        p.write("ct_set.txt", hmtest::nodeFileLines(37, onSet));
        p.write("features.txt", {"2", "ct_own.txt", "ct_set.txt"});
        writeModelRun(p, records, "2,102,202:");
        // Urban set 1 (catch.txt line 17): the own node's surfaces and losses.
        p.setLine("catch.txt", 16, "99,250,0.9,1,0.9,0.7,150,0.9,2,0.8,0.5,600,10,0.3,0.5,0,urban set 1");

        const hmtest::AuditReport audit = p.audit();
        EXPECT_EQ(audit.nodesChecked, 2);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
        const std::vector<double> ownRow = hmtest::summaryColumns(p, "ct_own");
        const std::vector<double> setRow = hmtest::summaryColumns(p, "ct_set");
        ASSERT_EQ(ownRow.size(), hm::summary::kColumnCount);
        ASSERT_EQ(setRow.size(), hm::summary::kColumnCount);
        const auto at = [](const std::vector<double>& row, Col c) { return row[hm::summary::NumberOf(c) - 1]; };
        EXPECT_DOUBLE_EQ(at(setRow, Col::catchArea), 10.0);  // ha: 100 houses of 1,000 m2
        EXPECT_GT(at(setRow, Col::catchRunoff), 0.0);
        EXPECT_LE(at(setRow, Col::catchRunoff), at(setRow, Col::catchRain));
        EXPECT_LE(at(setRow, Col::runoffCoefficient), 1.0);
        for (const Col c : {Col::waterGain, Col::nodeOutflow, Col::catchRain, Col::catchRunoff, Col::runoffCoefficient,
                            Col::catchArea})
            EXPECT_DOUBLE_EQ(at(setRow, c), at(ownRow, c)) << hm::summary::HeadOf(c);
    }
}

namespace {

// Text inflows draining out of the project, each of 2400 kL a day: node 1 a series at a
// constant salinity (100), node 2 a series with its salinity (101), node 3 a series whose
// salinity follows its flow (103), node 4 a constant inflow (104). The series gives the day's
// 2400 kL in one record a day or in 24 of 100 kL, at 300 mg/L; the project runs with
// `records` records a day and as many sub-steps. Results: item 2 of each, then item 3 of
// node 2 (the salinity its series gives).
void writeTextInflows(const hmtest::E2eProject& p, int stationRecords, int records) {
    std::vector<std::string> series{stationRecords == 1 ? "#rain cloud,daily,kL,none" : "#rain cloud,hourly,kL,none"};
    for (const std::string& day : hmtest::dailyStation("", {1, 1, 1991}, {10, 1, 1992},
                                                       [](const hmtest::StationDay&) { return std::string("0"); })) {
        // "d,m,y,0": the day's date.
        const std::size_t first = day.find(','), last = day.rfind(',');
        const std::string date = day.substr(first + 1, last - first - 1);
        if (stationRecords == 1)
            series.push_back(day.substr(0, last) + ",2400,300");
        else
            for (int h = 0; h < 24; ++h)
                series.push_back(day.substr(0, first) + "," + std::to_string(h) + "," + date + ",100,300");
    }
    p.write("inflow.rai", series);
    const int options[] = {100, 101, 103, 104};
    std::vector<std::string> features{"4"};
    for (int node = 1; node <= 4; ++node) {
        const std::string file = "ti_" + std::to_string(node) + ".txt";
        p.write(file, hmtest::nodeFileLines(
                          36, {{nf::head::nodeNumber, std::to_string(node)}, {nf::head::formatYear, "2020"},
                               {nf::head::keyword, "textinflow"}, {nf::head::kindWord, "catchment"},
                               {nf::head::iconCode, "1"}, {nf::head::rainFile, "inflow.rai"},
                               {nf::head::evapFile, "none"}, {nf::head::calibrationFile, "none"},
                               {nf::head::fevaFile, "none"}, {nf::head::rainFactor, "1.0"},
                               {nf::head::dataFileFlags, "0,1:"}, {nf::head::drainTo, "9999"},
                               {nf::inflow::secondNode, "9999"},
                               {nf::inflow::inflowModel, std::to_string(options[node - 1])},
                               {nf::inflow::salinityMethod, "2"}, {nf::inflow::constantInflow, "2400"},
                               {nf::inflow::constantSalinity, "400"}, {nf::inflow::qualityCode, "1"},
                               {nf::inflow::baseflowSalinity, "500"}, {nf::inflow::salinityA, "600"},
                               {nf::inflow::salinityB, "100"}, {nf::inflow::salinityC, "1"},
                               {nf::inflow::areaHa, "10"}}));
        features.push_back(file);
    }
    p.write("features.txt", features);
    p.write("source.txt", {"0"});
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, "5,102,202,302,402,203:");
}

// Rain from 1991 to the first days of 2001: 15 mm every third day, 40 mm every seventh (55
// when both), nothing in between.
float comparisonRain(const hmtest::StationDay& d) {
    return (d.index % 3 == 0 ? 15.0f : 0.0f) + (d.index % 7 == 0 ? 40.0f : 0.0f);
}

// The weather of a comparison: daily records "d,m,y,rain,evap", the station's head and the
// run period (projectmeta.txt line 7).
struct ComparisonWeather {
    std::string name;
    std::vector<std::string> days;
    std::string head;
    std::string period;
};

// The comparison rain with a constant 4 mm of evaporation a day, ten assessed years.
ComparisonWeather constantEvaporationWeather() {
    return {"comparison rain, 4 mm evaporation a day",
            hmtest::dailyStation("", {1, 1, 1991}, {10, 1, 2001},
                                 [](const hmtest::StationDay& d) {
                                     return hm::formatPrintf("%.6g,4", static_cast<double>(comparisonRain(d)));
                                 }),
            "#rain evap,daily,mm,mm", "011991011991010"};
}

// The example's daily rain and evaporation, its five assessed years.
ComparisonWeather exampleWeather() {
    const hmtest::E2eProject example = hmtest::E2eProject::example();
    std::vector<std::string> lines = example.lines("example.rai");
    const std::string head = lines.front();
    lines.erase(lines.begin());
    return {"the example's rain and evaporation", lines, head, "011990011991005"};
}

// The weather as one record a day, or as 24 equal hourly records of each day's rain and
// evaporation.
std::vector<std::string> comparisonStation(const ComparisonWeather& w, int records) {
    std::string head = w.head;
    if (records > 1) head.replace(head.find("daily"), 5, "hourly");
    std::vector<std::string> lines{head};
    for (const std::string& day : w.days) {
        // "d,m,y,rain,evap"
        std::vector<std::string> f;
        for (std::size_t start = 0;;) {
            const std::size_t comma = day.find(',', start);
            f.push_back(day.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (f.size() < 5) continue;
        if (records == 1) {
            lines.push_back(day);
            continue;
        }
        const double rain = std::strtod(f[3].c_str(), nullptr), evap = std::strtod(f[4].c_str(), nullptr);
        for (int h = 0; h < 24; ++h)
            lines.push_back(f[0] + "," + std::to_string(h) + "," + f[1] + "," + f[2] + "," +
                            hm::formatPrintf("%.6g", rain / 24.0) + "," + hm::formatPrintf("%.6g", evap / 24.0));
    }
    return lines;
}

// What one model's catchment did over the assessed years: what it sent out of the project
// (the summary's Node Outflow) and its soil store at the end of the run.
struct HandedOn {
    double outflow = 0.0;
    double soilStore = 0.0;
};

// Each model's catchment, on its set of kModelSets as it stands, in the weather `w` given as
// `records` records a day.
std::map<int, HandedOn> modelCatchmentsHandOn(const ComparisonWeather& w, int records) {
    hmtest::E2eProject p("catchment");
    writeModelCatchments(p);
    p.write("storm.rai", comparisonStation(w, records));
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, w.period);
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(records));
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(records));
    std::map<int, HandedOn> out;
    const hmtest::EngineRunResult result = hmtest::runEngineIn(p.root(), [&](const hm::engine::RunContext& ctx) {
        for (const hm::engine::CatchmentNode& c : hm::engine::CatchmentRecords(ctx))
            out[c.nodeNumber].soilStore = c.soilStore;
    });
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    for (int node = 1; node <= kUrbanNode; ++node) {
        const std::vector<double> c = hmtest::summaryColumns(p, "ct_" + std::to_string(node));
        EXPECT_EQ(c.size(), 20u) << "node " << node;
        out[node].outflow = c.size() == 20u ? c[8] : 0.0;
    }
    return out;
}

}  // namespace

// Every kind of text inflow hands on the same kilolitres a day with one record a day and with
// 24 (a constant inflow is a flow per day, in equal shares over the day's sub-steps), and
// counts them as its Water Gain: each summary row closes under the continuity audit. A
// series' salinity is a concentration: the same whatever the records a day of the run and of
// its station.
TEST(CatchmentRun, TextInflowsHandOnTheirDayAtEveryRecordCount) {
    struct Case {
        int stationRecords, records;
    };
    for (const Case c : {Case{1, 1}, Case{24, 24}, Case{1, 24}, Case{1, 4}}) {
        SCOPED_TRACE(std::to_string(c.stationRecords) + " station records a day in a run of " +
                     std::to_string(c.records));
        hmtest::E2eProject p("catchment");
        writeTextInflows(p, c.stationRecords, c.records);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        const std::vector<hmtest::ResultRow> annual = hmtest::resultRows(p / "aannual.csv");
        ASSERT_EQ(annual.size(), 1u);
        ASSERT_EQ(annual[0].values.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(annual[0].values[i], 365 * 2400.0, 1.0) << "node " << i + 1;
        EXPECT_NEAR(annual[0].values[4], 300.0, 0.01);

        const hmtest::AuditReport audit = p.audit();
        EXPECT_EQ(audit.nodesChecked, 4);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(audit.rulesSeen(), std::vector<std::string>{});
        for (int node = 1; node <= 4; ++node) {
            const std::vector<double> row = hmtest::summaryColumns(p, "ti_" + std::to_string(node));
            ASSERT_EQ(row.size(), 20u);
            EXPECT_NEAR(row[1], 365 * 2400.0, 1.0) << "node " << node;  // Water Gain
        }
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

namespace {

// What a model's catchment hands on with 24 hourly records a day against its daily run:
// within 5 percent, but where the model's own working differs by the step. SimHyd's
// interception store evaporates at every call while the rain refills it, so a wet day loses
// more than the store's capacity to it; AWBM's initial loss with its direct runoff works
// only when the model runs more than once a day; Hydlog's depression store takes less of a
// smaller excess; SFB's surface store drains and evaporates through the day and spills less;
// V-arid's stores lose each call's evaporation while the day's rain comes in; HMln's
// contributing fraction follows each call's rain. SDI runs two different models, its
// daily form and its sub-daily form, on the same set: it only has to hand on water.
struct HourlyBand {
    int node;
    double low, high;
};
constexpr HourlyBand kHourlyBands[] = {
    {1, 0.95, 1.05}, {2, 0.90, 1.05}, {3, 0.95, 1.10}, {4, 0.95, 1.07}, {5, 0.85, 1.05}, {6, 0.0, 1e9},
    {7, 0.93, 1.05}, {8, 0.95, 1.05}, {9, 0.95, 1.05}, {10, 0.94, 1.05}, {kUrbanNode, 0.95, 1.05},
};

}  // namespace

// The same rain and evaporation given as 24 equal hourly records a day run off as the daily
// records do: every model's catchment, on its set as it stands, hands on what its daily run
// hands on (kHourlyBands), in the example's weather and in a weather of constant
// evaporation, and no soil store grows where the daily run's stays small.
TEST(CatchmentRun, EveryModelHandsOnWithHourlyRecordsWhatItHandsOnWithDailyRecords) {
    for (const ComparisonWeather& w : {exampleWeather(), constantEvaporationWeather()}) {
        const std::map<int, HandedOn> daily = modelCatchmentsHandOn(w, 1);
        const std::map<int, HandedOn> hourly = modelCatchmentsHandOn(w, 24);
        for (const HourlyBand& band : kHourlyBands) {
            SCOPED_TRACE(w.name + ", node " + std::to_string(band.node));
            const HandedOn& d = daily.at(band.node);
            const HandedOn& h = hourly.at(band.node);
            EXPECT_GT(d.outflow, 0.0);
            EXPECT_GT(h.outflow, 0.0);
            EXPECT_GE(h.outflow, band.low * d.outflow);
            EXPECT_LE(h.outflow, band.high * d.outflow);
            if (d.soilStore < 10.0) {
                EXPECT_LE(h.soilStore, 100.0);
            }
        }
    }
}

// The catchment node the hourly table is measured on (tests/support/catchment_node_run.h)
// hands on what the engine's run of the same node hands on: each of the table's catchment sets
// on a rural catchment of 100 ha, unrouted, with no second node and empty stores, in the
// example's 1990 as one record a day and as 24 equal records a day. A catchment's SDI runs
// its daily form at one record a day and its sub-daily form at 24, in both.
TEST(CatchmentRun, TheHourlyTablesCatchmentNodeHandsOnWhatTheEngineHandsOn) {
    std::vector<const hm::runoff::HourlySet*> sets;
    for (const hm::runoff::HourlySet& s : hm::runoff::HourlySets())
        if (s.reader == hm::runoff::Reader::Catchment) sets.push_back(&s);
    ASSERT_FALSE(sets.empty());
    ASSERT_LE(sets.size(), 20u) << "catch.txt holds 20 sets";
    const std::vector<hmtest::WeatherDay> weather =
        hmtest::readDailyWeather((hmtest::exampleFolder() / "example.rai").string());
    ASSERT_GE(weather.size(), 365u);
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        hmtest::E2eProject p("catchment");
        std::vector<std::string> catchTxt{"20"}, features{std::to_string(sets.size())};
        for (std::size_t i = 0; i < sets.size(); ++i) {
            std::string line = std::to_string(sets[i]->model);
            for (const float v : sets[i]->values) line += "," + hm::formatPrintf("%.9g", static_cast<double>(v));
            catchTxt.push_back(line + ",table set");
            const int node = static_cast<int>(i) + 1;
            std::map<std::size_t, std::string> lines = modelCatchmentLines(1, "0,0,0,0,0:");
            lines[nf::head::nodeNumber] = std::to_string(node);
            lines[nf::rural::parameterSet] = std::to_string(node);
            lines[nf::rural::soilStore] = "0";
            lines[nf::rural::groundStore] = "0";
            const std::string file = "ct_" + std::to_string(node) + ".txt";
            p.write(file, hmtest::nodeFileLines(37, lines));
            features.push_back(file);
        }
        while (catchTxt.size() <= 20) catchTxt.push_back("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,spare set");
        p.write("catch.txt", catchTxt);
        p.write("features.txt", features);
        p.write("storm.rai", comparisonStation(exampleWeather(), records));
        p.write("source.txt", {"0"});
        p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011990011990001");
        p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(records));
        p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(records));
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            SCOPED_TRACE(std::string(sets[i]->name));
            hm::engine::CatchmentNode node = hmtest::hourlyTestCatchment(sets[i]->model, sets[i]->values, false);
            const double tableNode = hmtest::runCatchmentNode(node, weather, 365, records).handedOn *
                                     static_cast<double>(hmtest::kCatchmentNodeArea) / 1000.0;  // kL
            const std::vector<double> row = hmtest::summaryColumns(p, "ct_" + std::to_string(i + 1));
            ASSERT_EQ(row.size(), 20u);
            EXPECT_NEAR(row[hm::summary::NumberOf(hm::summary::Column::nodeOutflow) - 1], tableNode,
                        std::max(1.0, 1e-4 * tableNode));
        }
    }
}

namespace {

// Sets from both ends of each model's ranges, models 1 to 10 in turn, low then high.
const ModelSet kEndSets[] = {
    {1, "10,0.5,2,0.01,0.01,0.1,0,0.1,0.05,0,0,0,0,0,0"},
    {1, "300,10,100,1,5,1,1,2,1,1,0.99,5,0,0,0"},
    {2, "10,0.5,10,0.5,0.01,0.01,0.01,1,0,0,0,0,0,0,0"},
    {2, "500,5,400,5,1,1,1,10,0,0,0,0,0,0,0"},
    {3, "2,10,30,0.1,0.1,0.5,0,0.1,0.5,0.5,0,1,0.1,0.1,0"},
    {3, "20,50,100,0.4,0.4,0.3,0.99,0.5,0.999,5,0,20,1,1,0.1"},
    {4, "10,0.5,0.1,1,5,0.01,0.1,0.001,0.01,1,0,0,0,0,0"},
    {4, "400,5,5,2,200,1,1,0.1,1,50,0,0,0,0,0"},
    {5, "5,1,0.1,0.05,0.01,0.5,0.5,0,0,0,0,0,0,0,0"},
    {5, "200,50,1,0.95,1,1,5,0,0,0,0,0,0,0,0"},
    {6, "5,0,1,0,0,1,0,0.01,0.01,0,1,1,0,0,0"},
    {6, "300,0,1,1,0.1,1,100,1,5,1,1,1,0,0,0"},
    {7, "2,2,2,1,1,1,0.2,0.3,0.5,0,0,0,0,0.01,0"},
    {7, "50,-50,100,30,20,50,0.4,0.3,0.3,1,1,1,1,1,20"},
    {8, "10,0.5,2,0,0.5,0.01,0.01,0.1,0,0,0,0,0,0,0"},
    {8, "300,10,100,1,1,1,1,2,1,1,0.5,1,0,0,0"},
    {9, "10,5,0.1,1,5,0,1,10,0.01,0,5,0.001,0,0,0.5"},
    {9, "400,150,0.9,5,150,0.9,300,1000,0.9,0.1,500,0.9,0.2,0.9,1"},
    {10, "10,0.5,2,0,0,0.01,0.01,0.1,0,0,0,0,0,0,0"},
    {10, "300,10,100,1,1,1,1,2,1,0.5,0.5,0.1,0,0,0"},
};
constexpr int kEndSetCount = static_cast<int>(std::size(kEndSets));

// A catchment of each set of kEndSets (node i on catch.txt line i) and two urban runoff
// catchments, with few and with large losses, on the example's daily weather at `subSteps`
// sub-steps; the Water Gain of each catchment's summary row, by node.
std::map<int, double> endSetWaterGain(int subSteps) {
    hmtest::E2eProject p("catchment");
    std::vector<std::string> catchTxt{"20"};
    for (const ModelSet& m : kEndSets) catchTxt.push_back(std::to_string(m.type) + "," + m.values + ",end set");
    p.write("catch.txt", catchTxt);
    const int nodes = kEndSetCount + 2;
    std::vector<std::string> features{std::to_string(nodes)};
    for (int node = 1; node <= nodes; ++node) {
        std::map<std::size_t, std::string> lines = modelCatchmentLines(node <= kEndSetCount ? 1 : kUrbanNode, "1,0.5,1.0,0.0,2:");
        lines[nf::head::nodeNumber] = std::to_string(node);
        if (node <= kEndSetCount) lines[nf::rural::parameterSet] = std::to_string(node);
        if (node == nodes) {
            lines[nf::urban::roofLosses] = "1,5,1,0.5:";
            lines[nf::urban::pavedLosses] = "1,10,1,0.5:";
            lines[nf::urban::perviousLosses] = "50,1,1:";
        }
        const std::string file = "ct_" + std::to_string(node) + ".txt";
        p.write(file, hmtest::nodeFileLines(37, lines));
        features.push_back(file);
    }
    p.write("features.txt", features);
    const ComparisonWeather w = exampleWeather();
    p.write("storm.rai", comparisonStation(w, 1));
    p.write("source.txt", {"0"});
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011990011990001");
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(subSteps));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, "1,102:");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    std::map<int, double> gain;
    for (int node = 1; node <= nodes; ++node) {
        const std::vector<double> c = summaryColumns(p, "ct_" + std::to_string(node));
        EXPECT_EQ(c.size(), 20u) << "node " << node;
        gain[node] = c.size() == 20u ? c[1] : 0.0;
    }
    return gain;
}

}  // namespace

// With daily records every model runs once a day on the day's rain and evaporation, whatever
// the sub-steps: each catchment's Water Gain over a year at 2 to 24 sub-steps is its
// 1-sub-step run's, for every model on sets from both ends of its ranges.
TEST(CatchmentRun, EveryModelGainsItsYearAtEverySubStepCountWithDailyRecords) {
    const std::map<int, double> one = endSetWaterGain(1);
    for (const auto& [node, water] : one) EXPECT_GT(water, 0.0) << "node " << node;
    for (const int subSteps : {2, 3, 4, 5, 6, 8, 12, 13, 24}) {
        const std::map<int, double> gain = endSetWaterGain(subSteps);
        for (const auto& [node, water] : one) {
            SCOPED_TRACE("node " + std::to_string(node) + ", " + std::to_string(subSteps) + " sub-steps");
            EXPECT_NEAR(gain.at(node), water, 1e-5 * std::fabs(water) + 0.1);
        }
    }
}
