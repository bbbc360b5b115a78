// The power node's rows of the result value table: which day values each item writes with
// which format, its ratios' zero texts, its held values and its hourly values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/power_kind.h"
#include "engine/models/power.h"
#include "engine/results/result_values.h"

namespace hm::engine {
namespace {

// A run holding the power node `n` alone, whose row's results are asked.
const RunContext& runWith(const PowerNode& n) {
    static const std::unique_ptr<RunContext> ctx = std::make_unique<RunContext>();
    PowerRecords(*ctx).assign(1, n);
    return *ctx;
}

std::string line(const PowerNode& n, std::int32_t item, ResultLine l) {
    const auto c = kPowerKindRow.Results.Cell(runWith(n), 0, item);
    return c ? RenderValue(c->Lines[l]) : "<none>";
}

void set(PeriodTotal& t, float day, float month, float year) {
    t.Day = day;
    t.Month = month;
    t.Year = year;
}

TEST(PowerResultValues, CellsRatiosAndHeldValues) {
    PowerNode n;
    set(n.energySupplied, 100.0f, 3000.0f, 0.0f);
    set(n.userEnergyCost, 30.0f, 900.0f, 0.0f);
    set(n.totalCo2, 1234.0f, 0.0f, 0.0f);
    set(n.pvCost, 2.0f, 0.0f, 0.0f);
    set(n.pvDirect, 8.0f, 0.000001f, 0.0f);
    set(n.windDirect, 0.0f, 0.000002f, 0.0f);
    set(n.totalCost, 50.0f, 1000.0f, 12000.0f);
    set(n.saleIncome, 5.0f, 100.0f, 1000.0f);
    set(n.surplus, 12.34f, 0.0f, 0.0f);
    n.sources[kBatterySource].stored = 42.26f;
    n.sources[kHydroSource].stored = 1000.0f;
    n.sources[kHydroSource].fuelEnergy = 0.25f;
    struct Case {
        std::int32_t item;
        std::string daily, monthly, annual;
    };
    const std::vector<Case> cases{
        {70, "100.0, ", "3000.0, ", "0, "},
        {71, "1.234, ", "0.000, ", "0.000, "},       // kilograms written as tonnes
        {72, "0.300, ", "0.300, ", "0.0, "},         // revenue per kWh; no energy, no ratio
        // The total cost already holds the export income (saleIncome is taken off it as it is
        // earned): the production cost per kWh and the electricity cost are the total cost as
        // it stands, the income never taken off a second time.
        {73, "0.500, ", "0.333, ", "0.0, "},
        {75, "0.250, ", "0.0, ", "0.0, "},           // solar cost per kWh used directly
        {79, "0.00, ", "0.0, ", "0.0, "},
        {91, "12.3, ", "0.0, ", "0.0, "},
        {95, "8.0, ", "0.0, ", "0.0, "},             // monthly and annual only above 0.00001
        {96, "42.3, ", "42.3, ", "42.3, "},          // the battery store, held
        {97, "50.00, ", "1000.0, ", "12000, "},
        {98, "250.0, ", "250.0, ", "250.0, "},       // the pumped hydro's stored energy
        {22, "0.0, ", "0.0, ", "0.0, "},
        {23, "0.0, ", "0.000, ", "0.000, "},
        {2, "<none>", "<none>", "<none>"},           // a power node carries no water
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line(n, c.item, kDailyLine), c.daily) << c.item;
        EXPECT_EQ(line(n, c.item, kMonthlyLine), c.monthly) << c.item;
        EXPECT_EQ(line(n, c.item, kAnnualLine), c.annual) << c.item;
    }
}

TEST(PowerResultValues, HourlyValuesAndTheirClearing) {
    PowerNode n;
    n.stepSupplied = 3.26f;
    n.stepSurplus = 1.5f;
    n.stepImported = 2.0f;
    n.stepGridBought = 4.0f;
    n.sources[kBatterySource].stored = 9.0f;
    auto hourly = [&n](std::int32_t item) {
        const auto v = kPowerKindRow.Results.Hourly(runWith(n), 0, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    EXPECT_EQ(hourly(70), "3.3,");
    EXPECT_EQ(hourly(91), "1.5,");
    EXPECT_EQ(hourly(92), "2.0,");
    EXPECT_EQ(hourly(88), "4.0,");
    EXPECT_EQ(hourly(96), "9.0,");
    EXPECT_EQ(hourly(75), "<none>");
    ClearPowerStepValues(n);
    EXPECT_EQ(hourly(70), "0.0,");
    EXPECT_EQ(hourly(91), "0.0,");
    EXPECT_EQ(hourly(92), "2.0,");  // the credit of the sub-step stays for the next line
    EXPECT_EQ(hourly(96), "9.0,");  // the battery keeps its energy
}

}  // namespace
}  // namespace hm::engine
