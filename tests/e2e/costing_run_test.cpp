// The engine run on the costing fixture over two assessment years (1993 and 1994,
// 365 days each, no rain): an external store (node 1) supplies a town (node 2) and an
// industry (node 3). The four summary files are compared whole with values worked by hand
// from the fixture's node files:
//
// - The town: 10 dwellings of 2.5 persons, only its drinking use shown, 0.2 kL a person a
//   day: 10 x 2.5 x 0.2 = 5 kL a day drawn from the store, 5 x 365 = 1825.0 a year. The used
//   water drains to the sewer exit the next day, so the sewer takes 5 x (730 - 1) kL over the
//   two years: 3645 / 2 = 1822.5 a year. No rain, no tanks, no losses.
// - The industry: 3650 kL a year spread over the months by their days (set 1 of
//   usedistribution.txt, days / 365): 10 kL a day, 3650.0 a year. Half of it returns as
//   effluent the next day: 5 x 729 / 2 = 1822.5 a year; the other half is its water use,
//   counted the same day as the effluent: 1822.5 a year. Its water costs the store's price,
//   2 per kL: 20 a day for 10 kL, a true cost of 2.00 per kL supplied.
// - The store (external, full every day): it supplies 5 + 10 = 15 kL a day, 5475.0 a year.
//   Its cost line sp2;mn365.25;op0.5: gives an asset cost of 365.25 / 365.25 = 1 a day and
//   0.5 per kL: 1 + 0.5 x 15 = 8.5 a day, 3102.5 a year, 3102.5 / 5475 = 0.57 per kL; it
//   recovers 2 x 15 = 30 a day, 10950 a year, 2.00 per kL, and 10950 / 3102.5 = 3.53 per
//   unit of cost.
// - The town has no power node: its electricity block is twelve months of zeros; the
//   project has no power node: the power summary is its head alone.
// - The period: assessment from January 1993 for two years: 1993-1995, over 2 yrs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "support/e2e_project.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> zeroMonths() {
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",  "July",
                            "August",  "September", "October", "November", "December", "Annual"};
    std::vector<std::string> lines;
    for (const char* m : months) lines.push_back(std::string(m) + ",0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0");
    return lines;
}

// The named rules that the costing fixture's balances close under.
const std::vector<std::string> kCostingRules{};

}  // namespace

TEST(CostingRun, SummaryFilesOfAStoreATownAndAnIndustry) {
    hmtest::E2eProject p("costing");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(result.status, "Program completed correctly\n");

    // Columns: inflow, gain, drain extract, supply in, supply out, use, loss, store change,
    // outflow, divert/sewer, seepage, evaporation, $ to supply, $ returned, return/cost,
    // local rain, catchment rain, runoff, runoff coefficient, catchment area.
    EXPECT_EQ(p.read("asummary.csv"),
              crlf({"HollowmereOutput", "TotalSummary", "3",
                    "ex_src.-External,0.0,0.0,0.0,0.0,5475.0,0,0,0.0,0.0,0,0.0,0.0,0.57, 2.00, 3.53, 0.0,0,0,0,0.00",
                    "twn2_homes.-City,0.0,0.0,0,1825.0,0,0.0,0.0,2.5,0.0,1822.5,0,0,0,0,0,0.0,0,0,0,0.00",
                    "in_mill.-Industry,0.0,0,0,3650.0,0,1822.5,0,5.0,1822.5,0,0,0,2.00, 0,0,0.0,0,0,0,0.00"}));
    EXPECT_EQ(p.read("asummary_new.csv"),
              crlf({"Hollowmere-e Output", "TotalSummary", "3", "21,1993-1995,over 2 yrs",
                    "ex_src.  External,0.0,0.0,0.0,0.0,5475.0,0,0,0,0.0,0,0.0,0.0,0.57,2.00,3.53,0.0,0,0,0,0.0",
                    "twn2_homes.  City,0.0,0.0,0,1825.0,0,0.0,0.0,2.5,0.0,1822.5,0,0,0,0,0,0.0,0,0,0,0.0",
                    "in_mill.  Industry,0.0,0,0,3650.0,0,1822.5,0,5.0,1822.5,0,0,0,2.00,0,0,0.0,0,0,0,0.0"}));

    std::vector<std::string> elec{"Hollowmere-e Output", "ElectricalSummary", "1993-1995,over 2 yrs",
                                  " ,TotalEnergy,EnergyTo,PVdirect,BattEnergy,SolarXport,PVtotal,$Energyto,$PVexport,"
                                  "$Intnenergy,$Totalenergy,$Paid,$Refprice,$NoRenew",
                                  "period,kWh,kWh,kWh,kWh,kWh,kWh,$,$,$,$,$,$,$", "2,twn2_homes."};
    for (const std::string& line : zeroMonths()) elec.push_back(line);
    EXPECT_EQ(p.read("elecsummary.csv"), crlf(elec));
    EXPECT_EQ(p.read("powersummary.csv"),
              crlf({"Hollowmere-e Output", "PowerSummary", "1993-1995,over 2 yrs",
                    " ,TotalEnergy,ToStore,Failure,PVSolar,WindEnergy,ImportNrg,BatteryNrg,HydroNrg,HydrogenNrg,"
                    "$FossilNrg,$TotalCO2,$TotalCost,LostNrg,FailDays,$Gencost",
                    "period,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,tonnes,$,kWh,days,$"}));
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});

    // Every water balance of the fixture closes, or closes under the rule that the town's
    // used water drains the next sub-step.
    const hmtest::AuditReport audit = p.audit();
    EXPECT_EQ(audit.nodesChecked, 3);
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(audit.rulesSeen(), kCostingRules);
}

TEST(CostingRun, ARunOfNoWholeAssessedYearIsRefusedAndAFailedSaveIsReported) {
    hmtest::E2eProject p("costing");
    // One assessed year, 1993.
    std::string meta = p.read("projectmeta.txt");
    meta.replace(meta.find("011993011993002"), 15, "011993011993001");
    hmtest::writeFile(p / "projectmeta.txt", meta);
    const hmtest::EngineRunResult completed = p.run();
    ASSERT_EQ(completed.exitCode, 0) << completed.status << completed.messages;
    const std::string rows = p.read("asummary.csv");
    const std::string water = p.read("asummary_new.csv"), power = p.read("powersummary.csv");

    // A rain file that starts on 1 March 1993: the run would start there, and its first
    // assessment year on 1 January 1994, when the assessment ends. The run is refused before
    // anything is written, naming the file and the period, and every file stays as it was.
    const std::vector<std::string> wholeRain = p.lines("rain.rai");
    std::vector<std::string> rain = wholeRain;
    const auto march = std::find(rain.begin(), rain.end(), "1,3,1993,0");
    ASSERT_NE(march, rain.end());
    rain.erase(rain.begin() + 1, march);
    p.write("rain.rai", rain);
    const auto folder = hmtest::folderFiles(p.project());
    const hmtest::EngineRunResult refused = p.run();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.status.starts_with("Data sequence rain.rai runs from 1-3-1993 to ")) << refused.status;
    EXPECT_TRUE(refused.status.ends_with(" - the run period 1-3-1993 to 31-12-1993 (" +
                                         hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) +
                                         ") assesses no whole year of its days\n"))
        << refused.status;
    // The fixture's rain.rai holds rain only, and its town has no evaporation file of its own.
    EXPECT_EQ(refused.messages,
              "twn2_homes.txt takes its evaporation from rain.rai, which has no evap column: it runs without "
              "evaporation\nThe run period starts 1-1-1993, before the first day of rain.rai: the run starts "
              "1-3-1993\n" + refused.status);
    EXPECT_TRUE(hmtest::folderFiles(p.project()) == folder);
    p.write("rain.rai", wholeRain);

    // The electricity summary cannot be written: a folder has its name. The run ends with
    // an error, and every result file and summary stays as the completed run wrote it.
    fs::remove(p / "elecsummary.csv");
    fs::create_directory(p / "elecsummary.csv");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 1) << result.status << result.messages;
    EXPECT_EQ(result.status, "elecsummary.csv cannot be written - a folder of that name is in the project folder\n");
    EXPECT_EQ(p.read("asummary_new.csv"), water);
    EXPECT_EQ(p.read("powersummary.csv"), power);
    EXPECT_EQ(p.read("asummary.csv"), rows);
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}

// The same project with a power node (node 4) that buys everything from the grid at 0.2 per
// kWh and sells it at 0.3, the town and the industry charging their energy to it:
// - the industry's own 10 kWh a day (wd10) costs 3 a day: its water costs 20 + 3 = 23 a
//   day for 10 kL, 2.30 per kL;
// - the town's 8 kWh a day for each of its 10 dwellings (wd8), 80 kWh a day, all bought
//   (no panels or battery): 24 a day; January's block, an average over the two Januaries,
//   is 80 x 31 = 2480.0 kWh and 24 x 31 = 744.0; the houses' own price line is 0, so the
//   reference price is 0;
// - the power node supplies 90 kWh a day, all from the grid (the failure column), at
//   0.2: 18 a day; January 2790.0 kWh and 558.0, with 31 grid sub-steps of one a day:
//   31 failed days; the year 32850.0 kWh, 6570.0 and 365 failed days.
namespace {

// A power node's file with its diesel line, network line, supply order, battery line and first
// panel set as given.
std::vector<std::string> builtPowerNode(const std::string& diesel, const std::string& network, const std::string& order,
                                        const std::string& battery = "on00:", const std::string& panels = "on00:") {
    return hmtest::nodeFileLines(43, {{0, "4"}, {1, "2020"}, {2, "600"}, {3, "500"}, {4, "60"}, {5, "power"},
                                      {6, "power"}, {7, "500"}, {8, "20"}, {9, "265"}, {10, "rain.rai"},
                                      {11, "none"}, {12, "none"}, {15, "tp0.3,tm0:"}, {16, "1:"}, {17, "0;0;"},
                                      {18, "-33.9,151.2:"}, {19, panels}, {20, "on00:"}, {21, "on00:"},
                                      {22, "on00:"}, {24, battery}, {26, "on00:"}, {28, "on00:"},
                                      {30, "on00,hw0,tw0:"}, {32, "on00:"}, {34, diesel}, {36, "on00:"},
                                      {38, network}, {39, order}});
}

// The power node template's file as a new project's node takes it; `order` (where given) in
// place of its supply order.
std::vector<std::string> templatePowerNode(const char* order) {
    std::vector<std::string> lines =
        hmtest::crlfLines(hmtest::readFile(fs::path(HM_EXAMPLES) / "data" / "files" / "elc_base.txt"));
    if (order) lines.at(hm::nodefile::power::supplyOrder) = order;
    return lines;
}

// The costing fixture with the power node `node` (node 4) that the town and the industry draw on.
void addPowerNode(const hmtest::E2eProject& p, const std::vector<std::string>& node) {
    p.write("features.txt", {"4", "ex_src.txt", "twn2_homes.txt", "in_mill.txt", "elc_net.txt"});
    p.write("elc_net.txt", node);
    for (const char* name : {"twn2_homes.txt", "in_mill.txt"}) p.setLine(name, 15, "4");
}

// The power node's series that carry its year's figures beside the power summary's: the energy
// supplied (item 70), the CO2 (71), the production cost per kWh (73) and the electricity cost
// (97).
constexpr const char* kPowerYearSeries = "4,470,471,473,497:";

// The fields of a summary line after its label.
std::vector<double> summaryFields(const std::string& line) {
    std::vector<double> fields;
    for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', comma + 1))
        fields.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
    return fields;
}

// The fields of powersummary.csv's lines after the label, by their heads.
enum PowerField : std::size_t {
    kTotalEnergy = 0,
    kFailure = 2,
    kTotalCo2 = 10,
    kTotalCost = 11,
    kLostEnergy = 12,
    kGenerationCost = 14,
    kChargeEnergy = 15,
    kChargeCost = 16,
    // A run in which no battery bought from the grid writes the file without the two
    // grid-charging columns.
    kPowerFieldsWithoutCharging = 15,
    kPowerFields = 17
};

// The power page's cost excluding the network from the annual line, as the page shows it; the
// grid-charging columns a file does not hold are 0.
std::string costExcludingNetwork(const std::vector<double>& annual) {
    const auto field = [&annual](std::size_t k) { return k < annual.size() ? annual[k] : 0.0; };
    const double own = field(kTotalEnergy) - field(kFailure) + field(kChargeEnergy);
    return hm::formatPrintf("%0.2f", own > 0.00001 ? (field(kGenerationCost) + field(kChargeCost)) / own : 0.0);
}

// The node's year series hold the power summary's year: the mean of the two assessed years'
// CO2 (item 71) is $TotalCO2 and their electricity cost (item 97) $TotalCost, the cost net of
// the export income as the summary's; the production cost per kWh (item 73) is that cost over
// the energy supplied (item 70). The allowances are the rounding of the figures written: the
// summary's one decimal, item 71's three, item 97's none (annual) and item 73's three.
void expectYearSeriesAsTheSummary(const hmtest::E2eProject& p, const std::vector<double>& annual) {
    double co2 = 0.0, cost = 0.0;
    int years = 0;
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / "aannual.csv")) {
        if (row.values.size() != 4) continue;
        const double supplied = row.values[0], yearCost = row.values[3];
        if (supplied > 0.5) {
            EXPECT_NEAR(row.values[2], yearCost / supplied, 0.0005 + 0.5 / supplied) << row.date;
        }
        co2 += row.values[1];
        cost += yearCost;
        ++years;
    }
    ASSERT_EQ(years, 2);
    EXPECT_NEAR(co2 / years, annual[kTotalCo2], 0.05 + 0.0005);
    EXPECT_NEAR(cost / years, annual[kTotalCost], 0.05 + 0.5);
}

}  // namespace

TEST(CostingRun, WithAPowerNodeTheElectricityAndPowerSummaries) {
    hmtest::E2eProject p("costing");
    addPowerNode(p, builtPowerNode("on00:", "tp0.2:", "9:"));
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;

    const std::string water = p.read("asummary_new.csv");
    EXPECT_NE(water.find("\r\nin_mill.  Industry,0.0,0,0,3650.0,0,1822.5,0,5.0,1822.5,0,0,0,2.30,0,0,0.0,0,0,0,0.0\r\n"),
              std::string::npos)
        << water;
    EXPECT_NE(water.find("\r\nelc_net.  Power" + std::string(",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0") + "\r\n"),
              std::string::npos)
        << water;

    const std::string elec = p.read("elecsummary.csv");
    EXPECT_NE(elec.find("\r\n2,twn2_homes.\r\nJanuary,2480.0,2480.0,0.0,0.0,0.0,0.0,744.0,0.0,0.0,744.0,744.0,0.0,744.0\r\n"
                        "February,2240.0,2240.0,0.0,0.0,0.0,0.0,672.0,0.0,0.0,672.0,672.0,0.0,672.0\r\n"),
              std::string::npos)
        << elec;
    EXPECT_NE(elec.find("\r\nAnnual,29200.0,29200.0,0.0,0.0,0.0,0.0,8760.0,0.0,0.0,8760.0,8760.0,0.0,8760.0\r\n"),
              std::string::npos)
        << elec;

    const std::string power = p.read("powersummary.csv");
    EXPECT_NE(power.find("\r\n4,elc_net.\r\nJanuary,2790.0,0.0,2790.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,558.0,0.0,31.00,0.0\r\n"),
              std::string::npos)
        << power;
    EXPECT_NE(power.find("\r\nAnnual,32850.0,0.0,32850.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,6570.0,0.0,365.00,0.0\r\n"),
              std::string::npos)
        << power;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}

// The power node's 90 kWh a day met by a diesel generator of 2 kW (48 kWh a day at one
// sub-step; 4.8 L of fuel of 10 kWh at 100 %, $1 and 2.5 kg of CO2 a litre: $4.8 and 12 kg a
// day, $0.10 a kWh) and then by the grid at 0.2 and 0.8 kg a kWh where the supply order
// reaches it. With the grid left out of the run, or left out of the order, the 42 kWh a day
// nothing supplies are the failure: 1302.0 in January, 31 failed days; the cost and the CO2
// are the diesel's alone, and the total is the energy sought, 90 kWh a day as with the grid
// in. The total less the failure is then the diesel's supply, and the power page's cost
// excluding the network the diesel's $0.10 a kWh. The grid included and left out of the
// order is named once at set-up, as the run gives it.
// A battery of 100 kWh (efficiencies 100 %) first in the order, charging from the grid at
// 10 kWh an hour in hours 0 and 1 up to half its size: from the second day of the run it
// gives the 20 kWh it bought the day before, the diesel 48 and the grid 22 (42 on the first
// day); the failure holds the grid's 22 and the battery's 20 a day, $TotalCost the diesel's
// $4.8, the grid's $4.4 and the battery's purchase of $4.0 a day, and $TotalCO2 the diesel's
// 12 kg, the grid's 17.6 and the battery's 16 a day; GridCharge and $GridCharge the battery's
// 20 kWh and $4.0 a day. January is the mean of 1993's (battery 600, failure 702 + 620,
// $148.8 + 140.4 + 124.0, 372 + 561.6 + 496 kg) and 1994's (620, 682 + 620, $148.8 + 136.4 +
// 124.0, 372 + 545.6 + 496 kg). The cost excluding the network is that of the own sources,
// the battery among them: ($1752 + $1460) over the diesel's 17520 and the battery's 7290 kWh.
// The same battery at 80 % in and out: it buys 25 kWh a day ($5.0, 20 kg) to store 20 and
// gives 16, the grid 26 (42 on the first day). January: battery 488, failure (822 + 806) / 2
// + 775, $148.8 + 162.8 + 155.0, 372 + 651.2 + 620 kg; the year: battery (5824 + 5840) / 2,
// failure (9506 + 9490) / 2 + 9125, $1752 + 1899.6 + 1825, 4380 + 7598.4 + 7300 kg. The own
// sources cost ($1752 + $1825) over the diesel's 17520 and the battery's 5832 kWh: $0.15 a
// kWh. With the grid off the order the 26 kWh a day are unmet, and the grid, still charging
// the battery, is named as supplying only that: the cost and CO2 lose the backup's.
// The power node of a new project (the template's, its grid included with no tariff) meets
// the whole 90 kWh a day from the grid, its purchases under Failure; with its supply order
// `0` it supplies nothing, the whole demand unmet and sought.
TEST(CostingRun, EnergyTheSupplyOrderLeavesUnmetIsAFailure) {
    const std::string diesel = "on01,dr2,eo100,fe10,fc1,gg2.5:";
    const std::string battery = "on01,ti100,ei100,eo100,gi0.5,gr10,gt1:";
    const std::string lossyBattery = "on01,ti100,ei80,eo80,gi0.5,gr10,gt1:";
    const std::string named = "elc_net.txt line 40: the Network is included but on no supply order - it supplies ";
    struct Case {
        const char* name;
        std::vector<std::string> node;
        const char* january;
        const char* annual;
        const char* gridNamedAs;  // what the set-up names the grid as supplying, or none
        const char* excluding;    // the power page's cost excluding the network, $ a kWh
    };
    const Case cases[] = {
        {"the grid in the order", builtPowerNode(diesel, "tp0.2,gg0.8:", "6,9:"),
         "January,2790.0,0.0,1302.0,0.0,0.0,0.0,0.0,0.0,0.0,1488.0,1.4,409.2,0.0,31.00,148.8",
         "Annual,32850.0,0.0,15330.0,0.0,0.0,0.0,0.0,0.0,0.0,17520.0,16.6,4818.0,0.0,365.00,1752.0", nullptr,
         "0.10"},
        {"the grid left out of the run", builtPowerNode(diesel, "on00,tp0.2,gg0.8:", "6,9:"),
         "January,2790.0,0.0,1302.0,0.0,0.0,0.0,0.0,0.0,0.0,1488.0,0.4,148.8,0.0,31.00,148.8",
         "Annual,32850.0,0.0,15330.0,0.0,0.0,0.0,0.0,0.0,0.0,17520.0,4.4,1752.0,0.0,365.00,1752.0", nullptr,
         "0.10"},
        {"the grid missing from the order", builtPowerNode(diesel, "tp0.2,gg0.8:", "6:"),
         "January,2790.0,0.0,1302.0,0.0,0.0,0.0,0.0,0.0,0.0,1488.0,0.4,148.8,0.0,31.00,148.8",
         "Annual,32850.0,0.0,15330.0,0.0,0.0,0.0,0.0,0.0,0.0,17520.0,4.4,1752.0,0.0,365.00,1752.0", "nothing",
         "0.10"},
        {"a battery charging from the grid", builtPowerNode(diesel, "tp0.2,gg0.8:", "4,6,9:", battery),
         "January,2790.0,0.0,1312.0,0.0,0.0,0.0,610.0,0.0,0.0,1488.0,1.4,411.2,0.0,31.00,148.8,620.0,124.0",
         "Annual,32850.0,0.0,15340.0,0.0,0.0,0.0,7290.0,0.0,0.0,17520.0,16.7,4820.0,0.0,365.00,1752.0,7300.0,1460.0",
         nullptr, "0.13"},
        {"a battery of 80 % in and out charging from the grid", builtPowerNode(diesel, "tp0.2,gg0.8:", "4,6,9:", lossyBattery),
         "January,2790.0,0.0,1589.0,0.0,0.0,0.0,488.0,0.0,0.0,1488.0,1.6,466.6,0.0,31.00,148.8,775.0,155.0",
         "Annual,32850.0,0.0,18623.0,0.0,0.0,0.0,5832.0,0.0,0.0,17520.0,19.3,5476.6,0.0,365.00,1752.0,9125.0,1825.0",
         nullptr, "0.15"},
        {"the grid off the order charging a battery of 80 %", builtPowerNode(diesel, "tp0.2,gg0.8:", "4,6:", lossyBattery),
         "January,2790.0,0.0,1589.0,0.0,0.0,0.0,488.0,0.0,0.0,1488.0,1.0,303.8,0.0,31.00,148.8,775.0,155.0",
         "Annual,32850.0,0.0,18623.0,0.0,0.0,0.0,5832.0,0.0,0.0,17520.0,11.7,3577.0,0.0,365.00,1752.0,9125.0,1825.0",
         "only the battery's charging", "0.15"},
        {"the template's power node", templatePowerNode(nullptr),
         "January,2790.0,0.0,2790.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,31.00,0.0",
         "Annual,32850.0,0.0,32850.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,365.00,0.0", nullptr, "0.00"},
        {"the template's power node with its supply order 0", templatePowerNode("0"),
         "January,2790.0,0.0,2790.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,31.00,0.0",
         "Annual,32850.0,0.0,32850.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,365.00,0.0", "nothing", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("costing");
        addPowerNode(p, c.node);
        p.setLine("projectmeta.txt", 16, kPowerYearSeries);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.status, "Program completed correctly\n");
        std::size_t times = 0;
        for (std::size_t at = result.messages.find(named); at != std::string::npos; at = result.messages.find(named, at + 1))
            ++times;
        EXPECT_EQ(times, c.gridNamedAs ? 1u : 0u) << result.messages;
        if (c.gridNamedAs) {
            EXPECT_NE(result.messages.find(named + c.gridNamedAs + "\n"), std::string::npos) << result.messages;
        }
        const std::string power = p.read("powersummary.csv");
        EXPECT_NE(power.find("\r\n4,elc_net.\r\n" + std::string(c.january) + "\r\n"), std::string::npos) << power;
        EXPECT_NE(power.find("\r\n" + std::string(c.annual) + "\r\n"), std::string::npos) << power;
        const std::vector<double> annual = summaryFields(c.annual);
        // The grid-charging columns stand in the file where a battery bought from the grid.
        const bool charging = annual.size() == std::size_t{kPowerFields};
        ASSERT_EQ(annual.size(), charging ? std::size_t{kPowerFields} : std::size_t{kPowerFieldsWithoutCharging});
        EXPECT_EQ(power.find(",GridCharge,$GridCharge\r\n") != std::string::npos, charging) << power;
        EXPECT_EQ(costExcludingNetwork(annual), c.excluding);
        expectYearSeriesAsTheSummary(p, annual);
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// The power node's panels export what the day's demand leaves, at 0.05 a kWh; the grid sells
// the rest at 0.2. The income is taken off the cost once, as it is earned: $TotalCost is the
// purchases' 0.2 a kWh of the failure less 0.05 a kWh of the energy exported (LostNrg), and
// the electricity cost (item 97) holds the same net cost, the production cost (item 73) that
// cost per kWh supplied.
TEST(CostingRun, TheExportIncomeIsTakenOffTheCostOnce) {
    hmtest::E2eProject p("costing");
    const std::string panels = "on01,sw1,eo18,dr40,is4,ar100,ag0,tl35,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:";
    addPowerNode(p, builtPowerNode("on00:", "tp0.2,xt0.05:", "9:", "on00:", panels));
    p.setLine("projectmeta.txt", 16, kPowerYearSeries);
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    const std::vector<std::string> lines = p.lines("powersummary.csv");
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(lines.back().starts_with("Annual,")) << lines.back();
    const std::vector<double> annual = summaryFields(lines.back());
    ASSERT_EQ(annual.size(), std::size_t{kPowerFieldsWithoutCharging});
    // The fixture exports and buys.
    EXPECT_GT(annual[kLostEnergy], 1000.0);
    EXPECT_GT(annual[kFailure], 100.0);
    // The rounding of the three figures written with one decimal.
    EXPECT_NEAR(annual[kTotalCost], 0.2 * annual[kFailure] - 0.05 * annual[kLostEnergy], 0.05 * (1.0 + 0.2 + 0.05));
    expectYearSeriesAsTheSummary(p, annual);
}
