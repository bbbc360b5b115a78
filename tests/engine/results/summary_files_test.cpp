// The end-of-run summaries: heads, the electricity and power blocks, the water summary rows
// of each kind and the all-or-nothing save of the three files.

#include "engine/kinds/aquifer_kind.h"
#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/industry_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/power_kind.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "engine/kinds/wetland_kind.h"
#include "engine/models/costing.h"
#include "engine/models/power.h"
#include "engine/results/summary_files.h"
#include "engine/results/water_summary.h"
#include "platform/core/messages.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "support/test_support.h"

namespace {

using namespace hm::engine;

bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string repeat(const std::string& text, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += text;
    return out;
}

TEST(SummaryHeads, PeriodTextAndHeadLines) {
    EXPECT_EQ(SummaryPeriodText(1, 1990, 2000), "1990-2000");
    EXPECT_EQ(SummaryPeriodText(4, 1990, 2000), "4/1990-3/2000");
    const std::vector<std::string> elec = ElecSummaryHead("1990-2000", 10.0f);
    ASSERT_EQ(elec.size(), 5u);
    EXPECT_EQ(elec[0], "Hollowmere-e Output");
    EXPECT_EQ(elec[1], "ElectricalSummary");
    EXPECT_EQ(elec[2], "1990-2000,over 10 yrs");
    EXPECT_EQ(elec[4], "period,kWh,kWh,kWh,kWh,kWh,kWh,$,$,$,$,$,$,$");
    // The grid-charging columns stand at the end only when a battery bought from the grid.
    const std::string names =
        " ,TotalEnergy,ToStore,Failure,PVSolar,WindEnergy,ImportNrg,BatteryNrg,HydroNrg,HydrogenNrg,$FossilNrg,"
        "$TotalCO2,$TotalCost,LostNrg,FailDays,$Gencost";
    const std::string units = "period,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,tonnes,$,kWh,days,$";
    const std::vector<std::string> power = PowerSummaryHead("4/1990-3/2000", 2.0f, false);
    EXPECT_EQ(power[1], "PowerSummary");
    EXPECT_EQ(power[2], "4/1990-3/2000,over 2 yrs");
    EXPECT_EQ(power[3], names);
    EXPECT_EQ(power[4], units);
    const std::vector<std::string> charging = PowerSummaryHead("4/1990-3/2000", 2.0f, true);
    EXPECT_EQ(charging[3], names + ",GridCharge,$GridCharge");
    EXPECT_EQ(charging[4], units + ",kWh,$");
}

TEST(SummaryBlocks, ElectricityBlockAveragesEachMonthOverItsCount) {
    MonthTable<15> t{};
    // January added three times: every value a third of its sum.
    t[0] = {3, 60, 30, 0, 0, 0, 0, 9, 15, 3, 6, 12, 0, 0, 0};
    // February never added: zeros, whatever its sums hold.
    t[1] = {0, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 0, 0, 0};
    t[6][0] = 1;
    t[6][1] = 5;
    const std::vector<std::string> b = ElecSummaryBlock(12, "twn2_town1.", t);
    ASSERT_EQ(b.size(), 14u);
    EXPECT_EQ(b[0], "12,twn2_town1.");
    // TotalEnergy, EnergyTo, PVdirect, BattEnergy, SolarXport, PVtotal, $Energyto 9/3,
    // $PVexport 3/3, $Intnenergy 6/3, $Totalenergy (9+6-3)/3, $Paid (9-3)/3, $Refprice 12/3,
    // $NoRenew 15/3.
    EXPECT_EQ(b[1], "January,20.0,10.0,0.0,0.0,0.0,0.0,3.0,1.0,2.0,4.0,2.0,4.0,5.0");
    EXPECT_EQ(b[2], "February" + repeat(",0.0", 13));
    EXPECT_EQ(b[7], "July,5.0" + repeat(",0.0", 12));
    EXPECT_EQ(b[12], "December" + repeat(",0.0", 13));
    EXPECT_EQ(b[13], "Annual,25.0,10.0,0.0,0.0,0.0,0.0,3.0,1.0,2.0,4.0,2.0,4.0,5.0");
}

TEST(SummaryBlocks, PowerBlockFailDaysAndAnnualOfItsOwnNode) {
    PowerMonths first{};
    first[0][0] = 1;
    first[0][4] = 12;  // twelve failed sub-steps in one month: half a day
    PowerMonths second{};
    second[2][0] = 2;
    second[2][4] = 96;
    second[2][13] = 40;
    // The battery's grid-charging purchases, their energy and cost, after $Gencost.
    second[2][16] = 30;
    second[2][17] = 6;
    EXPECT_FALSE(ChargesFromGrid(first));
    EXPECT_TRUE(ChargesFromGrid(second));
    const std::vector<std::string> a = PowerSummaryBlock(3, "pwr_a.", first, 24, false);
    const std::vector<std::string> b = PowerSummaryBlock(4, "pwr_b.", second, 24, true);
    const std::vector<std::string> aWithCharging = PowerSummaryBlock(3, "pwr_a.", first, 24, true);
    EXPECT_EQ(a[1], "January" + repeat(",0.0", 13) + ",0.50,0.0");
    EXPECT_EQ(a[13], "Annual" + repeat(",0.0", 13) + ",0.50,0.0");
    EXPECT_EQ(aWithCharging[1], "January" + repeat(",0.0", 13) + ",0.50,0.0,0.0,0.0");
    EXPECT_EQ(b[3], "March" + repeat(",0.0", 11) + ",20.0,0.0,2.00,0.0,15.0,3.0");
    EXPECT_EQ(b[13], "Annual" + repeat(",0.0", 11) + ",20.0,0.0,2.00,0.0,15.0,3.0");

    // FailDays counts days at any sub-step count: the failed sub-steps over the sub-steps
    // of a day.
    struct Case {
        std::int32_t subSteps;
        float failedSteps;
        const char* failDays;
    };
    const Case cases[] = {{1, 31, "31.00"}, {4, 62, "15.50"}, {24, 744, "31.00"}, {24, 6, "0.25"}, {0, 3, "3.00"}};
    for (const Case& c : cases) {
        PowerMonths t{};
        t[0][0] = 1;
        t[0][4] = c.failedSteps;
        const std::vector<std::string> block = PowerSummaryBlock(3, "pwr_a.", t, c.subSteps, false);
        EXPECT_EQ(block[1], "January" + repeat(",0.0", 13) + "," + c.failDays + ",0.0") << c.subSteps;
    }
}

TEST(SummaryBlocks, AMonthOfCo2InTonnesFromTheGridAndAnEmbodiedCharge) {
    // A battery whose 730.5 tonnes of embodied CO2 are charged over a life of 10 years:
    // 730.5 / (10 x 365.25) = 0.2 t = 200 kg a day. The grid sells 50 kWh a day at 0.8 kg a
    // kWh: 40 kg a day. January, at one sub-step a day: 31 x 240 kg = 7.44 t.
    PowerNode n;
    n.sourceMask = 8 | 256;
    n.sources[kGridSource].on = true;
    n.sourceOrder = {kSupplyGrid};
    EnergySource& battery = n.sources[kBatterySource];
    battery.on = battery.usable = true;
    battery.inEfficiency = battery.outEfficiency = 1.0f;
    EnergySourceCosts costs;
    CostEnergySourceLine("em730.5,cl10:", costs, nullptr);
    battery.embodiedCharge = costs.EmbodiedCharge;
    EXPECT_NEAR(costs.EmbodiedCharge, 200.0f, 1e-3f);
    EnergySourceCosts gridCosts;
    GridTariff grid;
    CostEnergySourceLine("tp0.3,gg0.8:", gridCosts, &grid);
    n.sources[kGridSource].co2Factor = grid.Co2Factor;
    n.sources[kGridSource].gridPrice = grid.Price;

    StepClock clock;
    clock.SubStep = 0;
    clock.SubSteps = 1;
    clock.Month = 1;
    for (int day = 1; day <= 31; ++day) {
        n.chargedDemand = 50.0f;
        StepPowerNode(n, clock, day, ClimateStation{});
        RollUpPowerDay(n);
    }
    EXPECT_NEAR(n.totalCo2.Month, 7440.0f, 0.05f);  // kg
    EXPECT_NEAR(n.gridCo2.Month, 1240.0f, 0.01f);
    RollPowerPeriodTotals(n, false, 1, true);
    PowerMonths table{};
    for (std::size_t m = 0; m < 12; ++m) table[m] = n.periodBlocks[m + 1];
    const std::vector<std::string> block = PowerSummaryBlock(13, "elc_grid.", table, 1, false);
    // TotalEnergy 1550 kWh, all bought; $TotalCO2 7.4 tonnes; $TotalCost 465; FailDays 31.
    EXPECT_EQ(block[1], "January,1550.0,0.0,1550.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,7.4,465.0,0.0,31.00,0.0");
}

// ---- Water summary rows ----

class WaterSummary : public ::testing::Test {
protected:
    std::unique_ptr<RunContext> ctx = std::make_unique<RunContext>();
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};

    template <typename Record>
    Record& add(NodeKind kind, std::vector<Record>& table, const std::string& file) {
        const std::int32_t node = ++ctx->FeatureCount;
        ctx->Features.Kind[static_cast<std::size_t>(node)] = kind;
        ctx->Features.KindIndex[static_cast<std::size_t>(node)] = static_cast<std::int32_t>(table.size());
        ctx->Features.FileName[static_cast<std::size_t>(node)] = file;
        return table.emplace_back();
    }
    WaterSummaryRows rows(std::int32_t node, float years) {
        const std::string label = NodeSummaryLabel(ctx->Features.FileName[static_cast<std::size_t>(node)]);
        auto r = WaterSummaryRowsOf(*ctx, node, label, years);
        EXPECT_TRUE(r.has_value());
        return r ? *r : WaterSummaryRows{};
    }
};

TEST_F(WaterSummary, StoreLossesSeepageAndCosts) {
    StorageNode& s = add(StorageKindStore::kKind, StorageRecords(*ctx), "res1.txt");
    s.losses.Run = 60.0f;
    s.seepage.Run = 20.0f;
    s.volume = 70.0f;           // at the run's end, after the last assessed year
    s.assessedVolume = 90.0f;   // when the last assessed year closed
    s.warmUpVolume = 100.0f;    // holds less than when the warm-up ended
    s.supplyOut.Run = 0.0f;
    s.costOfWater.Run = 50.0f;
    s.recoveredCost.Run = 25.0f;
    const WaterSummaryRows r = rows(1, 2.0f);
    // Loss/Reuse holds the evaporation and the seepage; Evap Loss the evaporation alone in
    // both files.
    EXPECT_EQ(r.List, "res1.  Reservoir,0.0,0.0,0.0,0.0,0.0,0.0,30.0,-5.0,0.0,0,10.0,20.0,0,0,0.50,0.0,0,0,0,0.0");
    EXPECT_EQ(r.File, "res1.-Reservoir,0.0,0.0,0.0,0.0,0.0,0.0,30.0,-5.0,0.0,0,10.0,20.0,0.00, 0.00, 0.50, 0.0,"
                      "0,0,0,0.00\n");
}

// A wetland's Loss/Reuse holds its evaporation and its seepage, as a store's does, so that its
// row closes; Evap Loss is its evaporation alone in both files.
TEST_F(WaterSummary, WetlandLossesHoldItsSeepage) {
    WetlandNode& w = add(WetlandKindStore::kKind, WetlandRecords(*ctx), "wet1.txt");
    w.evaporationLoss.Run = 60.0f;
    w.seepage.Run = 20.0f;
    const WaterSummaryRows r = rows(1, 2.0f);
    const auto field = [](const std::string& row, std::size_t column) {
        std::size_t start = 0;
        for (std::size_t c = 0; c < column; ++c) start = row.find(',', start) + 1;
        return row.substr(start, row.find(',', start) - start);
    };
    for (const std::string& row : {r.List, r.File}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(field(row, hm::summary::NumberOf(hm::summary::Column::lossReuse)), "40.0");
        EXPECT_EQ(field(row, hm::summary::NumberOf(hm::summary::Column::seepageLoss)), "10.0");
        EXPECT_EQ(field(row, hm::summary::NumberOf(hm::summary::Column::evapLoss)), "30.0");
    }
}

// A value that is no finite number is written as 0 with one message per node, and the run
// is marked so that it ends with the error status instead of "Program completed correctly".
TEST_F(WaterSummary, ANonFiniteValueIsWrittenAsZeroAndMarksTheRun) {
    StorageNode& s = add(StorageKindStore::kKind, StorageRecords(*ctx), "res1.txt");
    s.losses.Run = std::numeric_limits<float>::infinity();
    s.seepage.Run = std::numeric_limits<float>::quiet_NaN();
    const WaterSummaryRows r = rows(1, 2.0f);
    EXPECT_EQ(r.List.find("nan"), std::string::npos) << r.List;
    EXPECT_EQ(r.File.find("inf"), std::string::npos) << r.File;
    EXPECT_EQ(sink.texts, std::vector<std::string>{
                              "Node 1: a water summary value is not a finite number and is written as 0"});
    EXPECT_EQ(ctx->NonFiniteReported.size(), 1u);
    rows(1, 2.0f);  // the same node again: still one entry
    EXPECT_EQ(ctx->NonFiniteReported.size(), 1u);
}

TEST_F(WaterSummary, EveryKindsRowHeadAndItsOwnColumns) {
    add(PowerKindStore::kKind, StorageRecords(*ctx), "pwr_p1.txt");  // a power node reads no record
    StorageNode& ext = add(StorageKindStore::kKind, StorageRecords(*ctx), "ext_e.txt");
    ext.StorageType = 6;
    ext.losses.Run = 10.0f;
    CatchmentNode& c = add(CatchmentKindStore::kKind, CatchmentRecords(*ctx), "rur_c.txt");
    c.OutputSubtype = 7;
    c.rainVolume.Run = 0.00005f;  // above 0 (file row), not above 0.0001 (list row)
    c.quickFlowOut.Run = 0.0f;
    IndustryNode& ind = add(IndustryKindStore::kKind, IndustryRecords(*ctx), "ind_i.txt");
    ind.subtype = kIndustrySubtype;
    ind.rain.Run = 3.0f;
    ind.carriedRainTotal.Run = 2000.0f;
    ind.drainOut.Run = 1.0f;
    IndustryNode& dem = add(IndustryKindStore::kKind, IndustryRecords(*ctx), "tdm_d.txt");
    dem.subtype = kDemandSeriesSubtype;
    dem.rain.Run = 3.0f;
    DiversionNode& d = add(DiversionKindStore::kKind, DiversionRecords(*ctx), "div_d.txt");
    d.diverted.Run = 4.0f;
    JunctionNode& j = add(JunctionKindStore::kKind, JunctionRecords(*ctx), "con_j.txt");
    j.loss.Run = 7.0f;
    add(TownKindStore::kKind, TownRecords(*ctx), "twn2_t.txt");
    add(AquiferKindStore::kKind, AquiferRecords(*ctx), "asr");  // no ".t": empty label

    const WaterSummaryRows power = rows(1, 1.0f);
    EXPECT_EQ(power.List, "pwr_p1.  Power" + repeat(",0", 20));
    EXPECT_EQ(power.File, "pwr_p1.-Power," + repeat("0,", 12) + "0.00, " + repeat("0,", 6) + "0\n");

    const WaterSummaryRows e = rows(2, 1.0f);
    EXPECT_EQ(e.List, "ext_e.  External,0.0,0.0,0.0,0.0,0.0,0,0,0,0.0,0,0.0,10.0,0,0,0,0.0,0,0,0,0.0");
    EXPECT_EQ(e.File, "ext_e.-External,0.0,0.0,0.0,0.0,0.0,0,0,0.0,0.0,0,0.0,10.0,0.00, 0.00, 0.00, 0.0,0,0,0,0.00\n");

    // Area 0: no depths; the coefficient only where the rain passes its threshold.
    const WaterSummaryRows cr = rows(3, 1.0f);
    EXPECT_TRUE(endsWith(cr.List, ",0.0,0,0,0,0.0")) << cr.List;
    EXPECT_TRUE(endsWith(cr.File, "0.0,0,0,0.00,0.00\n")) << cr.File;

    // The industry's file row gives its runoff coefficient times 100.
    const WaterSummaryRows in = rows(4, 1.0f);
    EXPECT_TRUE(startsWith(in.List, "ind_i.  Industry,")) << in.List;
    EXPECT_TRUE(endsWith(in.List, ",3.0,0,0,0.5,0.0")) << in.List;
    EXPECT_TRUE(endsWith(in.File, "0.00, 0,0,3.0,0,0,50.00,0.00\n")) << in.File;
    // A demand series writes its rain in the list row only.
    const WaterSummaryRows td = rows(5, 1.0f);
    EXPECT_TRUE(endsWith(td.List, ",3.0,0,0,0,0.0")) << td.List;
    EXPECT_TRUE(endsWith(td.File, "0.00, " + repeat("0,", 6) + "0.00\n")) << td.File;

    const WaterSummaryRows dv = rows(6, 1.0f);
    EXPECT_TRUE(startsWith(dv.File, "div_d.-DiversionWeir,0.0,0,4.0,0,0,0,---,0.0,0.0,4.0,")) << dv.File;
    EXPECT_TRUE(startsWith(dv.List, "div_d.  DiversionWeir,0.0,0,4.0,0,0,0,0,0.0,0.0,4.0,")) << dv.List;
    const WaterSummaryRows jn = rows(7, 1.0f);
    EXPECT_TRUE(startsWith(jn.File, "con_j.-FlowModification,0.0,0,0,0,0,0,7.0,0.0,")) << jn.File;
    EXPECT_TRUE(startsWith(jn.List, "con_j.  FlowModification,0.0,0,0,0,0,0,7.0,0.0,")) << jn.List;
    EXPECT_TRUE(startsWith(rows(8, 1.0f).List, "twn2_t.  City,"));
    const WaterSummaryRows aq = rows(9, 1.0f);
    EXPECT_TRUE(startsWith(aq.List, "  Aquifer,")) << aq.List;
    EXPECT_TRUE(startsWith(aq.File, "-Aquifer,")) << aq.File;
    EXPECT_TRUE(sink.texts.empty());
}

// The run's summaries: every node has its water summary row, a town (and only a town) a
// block of the electricity summary, a power node (and only a power node) a block of the
// power summary; a node whose record is missing has no block.
TEST_F(WaterSummary, TownsAndPowerNodesHaveTheirOwnBlocks) {
    add(StorageKindStore::kKind, StorageRecords(*ctx), "res1.txt");
    TownNode& town = add(TownKindStore::kKind, TownRecords(*ctx), "twn2.txt");
    town.monthlySummary[1][0] = 1.0f;
    town.monthlySummary[1][1] = 155.0f;
    add(PowerKindStore::kKind, PowerRecords(*ctx), "elc3.txt");
    add(TownKindStore::kKind, TownRecords(*ctx), "twn4.txt");
    ctx->Features.KindIndex[4] = 7;  // no such record
    const RunSummaries s = BuildRunSummaries(*ctx);
    const std::size_t head = 5, block = 14;
    ASSERT_EQ(s.Electricity.size(), head + block);
    EXPECT_EQ(s.Electricity[head], "2,twn2.");
    EXPECT_TRUE(startsWith(s.Electricity[head + 1], "January,155.0,")) << s.Electricity[head + 1];
    ASSERT_EQ(s.Power.size(), head + block);
    EXPECT_EQ(s.Power[head], "3,elc3.");
    EXPECT_EQ(s.Water.size(), 4u + 3u);  // the head, and the store's, the town's and the power node's rows
}

TEST_F(WaterSummary, NoAssessmentYearGivesZerosNeverNaN) {
    StorageNode& s = add(StorageKindStore::kKind, StorageRecords(*ctx), "res1.txt");
    s.inflow.Run = 50.0f;
    s.contributingArea = 1.0e6f;
    s.contributingRain.Run = 100.0f;
    s.outflow.Run = 20.0f;
    for (float years : {0.0f, -1.0f}) {
        const WaterSummaryRows r = rows(1, years);
        for (const std::string& text : {r.List, r.File}) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
        EXPECT_EQ(r.List.substr(0, 21), "res1.  Reservoir,0.0,");
    }
}

// ---- Saving the three files ----

TEST(SummarySave, EachFileWrittenIsKept) {
    RunSummaries s;
    s.Electricity = {"Hollowmere-e Output", "ElectricalSummary"};
    s.Power = {"Hollowmere-e Output", "PowerSummary"};
    s.Water = {"Hollowmere-e Output", "TotalSummary"};

    hmtest::TempDir dir;
    EXPECT_EQ(SaveRunSummaries(dir.path().string(), s), "");
    EXPECT_EQ(hmtest::readFile(dir / "powersummary.csv"), "Hollowmere-e Output\r\nPowerSummary\r\n");
    EXPECT_EQ(hmtest::readFile(dir / "asummary_new.csv"), "Hollowmere-e Output\r\nTotalSummary\r\n");

    // The power summary cannot be written (a folder has its name): it is named, the other
    // two are written, and no temporary file stays.
    hmtest::writeFile(dir / "elecsummary.csv", "old\r\n");
    hmtest::writeFile(dir / "asummary_new.csv", "old water\r\n");
    std::filesystem::remove(dir / "powersummary.csv");
    std::filesystem::create_directory(dir / "powersummary.csv");
    EXPECT_EQ(SaveRunSummaries(dir.path().string(), s), "powersummary.csv");
    EXPECT_EQ(hmtest::readFile(dir / "elecsummary.csv"), "Hollowmere-e Output\r\nElectricalSummary\r\n");
    EXPECT_EQ(hmtest::readFile(dir / "asummary_new.csv"), "Hollowmere-e Output\r\nTotalSummary\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "powersummary.csv"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // A link at the name another program's temporary once had is left alone, never written
    // through.
    std::filesystem::remove(dir / "powersummary.csv");
    hmtest::writeFile(dir / "node.txt", "node\r\n");
    std::filesystem::create_symlink(dir / "node.txt", dir / "asummary_new.csv.tmp-save");
    EXPECT_EQ(SaveRunSummaries(dir.path().string(), s), "");
    EXPECT_EQ(hmtest::readFile(dir / "node.txt"), "node\r\n");
    EXPECT_EQ(hmtest::readFile(dir / "asummary_new.csv"), "Hollowmere-e Output\r\nTotalSummary\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "asummary_new.csv"));

    EXPECT_EQ(SaveRunSummaries((dir / "no such folder").string(), s), "elecsummary.csv");
}

}  // namespace
