// The power node's row of the node kind table, with its result cells, column heads and water
// summary row ("power"). A power node takes no water: it has no downstream links, releases
// nothing and takes nothing in. Its own step runs in the driver's energy charging, after its
// users have charged their energy to it.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/power_kind.h"
#include "platform/core/node_layouts/power.h"

namespace hm::engine {
namespace {

PowerNode& power(RunContext& ctx, std::int32_t node) { return NodeRecord(PowerRecords(ctx), ctx, node); }
const PowerNode& power(const RunContext& ctx, std::int32_t node) { return NodeRecord(PowerRecords(ctx), ctx, node); }

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(PowerRecords(ctx), kPowerKindRow, node);
    PowerNode& p = PowerRecords(ctx).back();
    InitPowerNode(p);
    ReadPowerNode(p, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// The day's solar supply, or the battery's energy held.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const PowerNode& p = power(ctx, node);
    switch (observedKind) {
        case kObservedEnergy: return p.pvEnergy.Day;
        case kObservedStoredEnergy: return p.sources[kBatterySource].stored;
        default: return 0.0f;
    }
}

void rollPeriodTotals(RunContext& ctx, std::int32_t node, const StepClock& clock, bool annualDue, bool warmUpOver) {
    const std::int32_t endedMonth = clock.Month <= 1 ? 12 : clock.Month - 1;
    RollPowerPeriodTotals(power(ctx, node), annualDue, endedMonth, warmUpOver);
}

// The capital items the day's cost takes from the cost lines of the sources that are on:
// their cost a day, and the line of the source whose items cost the most.
struct CapitalCost {
    std::size_t Line = 0;
    double PerDay = 0.0;
};
CapitalCost capitalCostOf(const PowerNode& p) {
    namespace nf = hm::nodefile;
    struct Source {
        std::int32_t Code;
        std::size_t CostLine;
    };
    const Source sources[] = {{kPvSource0, nf::power::panelCosts},        {kWindSource, nf::power::windCosts},
                              {kHydroSource, nf::power::hydroCosts},      {kBatterySource, nf::power::batteryCosts},
                              {kHydrogenSource, nf::power::hydrogenCosts}, {kDieselSource, nf::power::dieselCosts},
                              {kGasSource, nf::power::gasCosts}};
    CapitalCost c;
    double most = -1.0;
    for (const Source& s : sources) {
        const EnergySource& source = p.sources[static_cast<std::size_t>(s.Code)];
        if (!source.on) continue;
        const double perDay = static_cast<double>(source.dailyAssetCost);
        c.PerDay += perDay;
        if (std::fabs(perDay) > most) {
            most = std::fabs(perDay);
            c.Line = s.CostLine;
        }
    }
    return c;
}

// A cost or income of a year beyond any result ends the run, naming the price line, or for
// the cost the capital line whose items carry it.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const PowerNode& p = power(ctx, node);
    namespace nf = hm::nodefile;
    const CapitalCost capital = capitalCostOf(p);
    const PricedTotal priced[] = {{&p.gridCost, "grid cost", nf::power::gridCosts},
                                  {&p.totalCost, "cost", nf::power::gridCosts, capital.Line, capital.PerDay},
                                  {&p.saleIncome, "sale income", nf::power::salePrice},
                                  {&p.userEnergyCost, "charge to its energy users", nf::power::salePrice}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}

// A power node is no part of the drainage: its release names no destination, and its row has
// no receive, so it takes no water (a link to it is named and passed over).
void releaseNothing(RunContext& ctx, std::int32_t, const StepClock&) { ctx.Outflow.ResetForRelease(); }

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnit = 0.00001;

std::array<float, 3> periods(const PeriodTotal& t) { return {t.Day, t.Month, t.Year}; }

std::array<float, 3> sum(std::initializer_list<const PeriodTotal*> totals) {
    std::array<float, 3> v{};
    for (const PeriodTotal* t : totals) {
        v[0] += t->Day;
        v[1] += t->Month;
        v[2] += t->Year;
    }
    return v;
}

ValueCell threeValues(const std::array<float, 3>& v, Fmt daily, Fmt monthly, Fmt annual) {
    return ValueCell{{LineValue{daily, v[0]}, LineValue{monthly, v[1]}, LineValue{annual, v[2]}}};
}

// Kilograms held, tonnes written.
ValueCell tonnes(const PeriodTotal& kg, Fmt daily, Fmt monthly, Fmt annual) {
    return ValueCell{{LineValue{daily, kg.Day / 1000.0f}, LineValue{monthly, kg.Month / 1000.0f},
                      LineValue{annual, kg.Year / 1000.0f}}};
}

ValueCell perUnit(const std::array<float, 3>& numerator, const PeriodTotal& divisor, const std::array<Fmt, 3>& formats,
                  const std::array<Fmt, 3>& zero) {
    return Ratios(numerator, periods(divisor), {kPerUnit, kPerUnit, kPerUnit}, formats, zero);
}

// A source's cost per kWh it supplied.
ValueCell costPerKwh(const PeriodTotal& cost, const PeriodTotal& supplied, Fmt daily) {
    return perUnit(periods(cost), supplied, {daily, Fmt::F3, Fmt::F3}, {Fmt::F2, Fmt::F1, Fmt::F1});
}

constexpr std::array<Fmt, 3> kThreeDecimals{Fmt::F3, Fmt::F3, Fmt::F3};
constexpr std::array<Fmt, 3> kZeroOne{Fmt::F1, Fmt::F1, Fmt::F1};


std::optional<ValueCell> recordCell(const PowerNode& n, std::int32_t item) {
    switch (item) {
        case item::catchmentRainDepth: return NoAreaRainDepth();
        case item::catchmentRunoffDepth: return NoAreaRunoffDepth();
        case item::observedRunoffDepth: return NoAreaObservedDepth();
        case item::power::directSupply: return Totals(n.directUse, Fmt::F1, Fmt::F2, Fmt::F1);
        case item::energySupply: return Totals(n.energySupplied, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced: return tonnes(n.totalCo2, Fmt::F3, Fmt::F3, Fmt::F3);
        case item::power::costRecoveredPerKwh: return perUnit(periods(n.userEnergyCost), n.energySupplied, kThreeDecimals, kZeroOne);
        // The node's total cost already holds the income of the exported surplus, taken off as
        // it was earned: the production cost per kWh and the electricity cost (powerCost) are
        // that cost, net of the income.
        case item::power::productionCostPerKwh: return perUnit(periods(n.totalCost), n.energySupplied, kThreeDecimals, kZeroOne);
        case item::power::solarSupply: return Totals(n.pvEnergy, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::power::solarCost:
            return perUnit(periods(n.pvCost), n.pvDirect, kThreeDecimals, {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::power::windSupply: return Totals(n.windEnergy, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::power::windCost:
            return perUnit(periods(n.windCost), n.windDirect, kThreeDecimals, {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::power::batterySupply: return Totals(n.batteryOut, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::power::batteryCost: return costPerKwh(n.batteryCost, n.batteryOut, Fmt::F2);
        case item::power::hydrogenSupply: return Totals(n.hydrogenOut, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::hydrogenCost: return costPerKwh(n.hydrogenCost, n.hydrogenOut, Fmt::F2);
        case item::hydroSupply: return Totals(n.hydroOut, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::hydroCost: return costPerKwh(n.hydroCost, n.hydroOut, Fmt::F2);
        case item::greenCo2: return tonnes(n.renewableCo2, Fmt::F2, Fmt::F2, Fmt::F2);
        case item::fossilSupply: return Totals(n.fossilOut, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::power::fossilCost: return costPerKwh(n.fossilCost, n.fossilOut, Fmt::F2);
        case item::power::fossilCo2: return tonnes(n.fossilCo2, Fmt::F2, Fmt::F2, Fmt::F2);
        case item::backupSupply: return Totals(n.gridBought, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::backupCost: return costPerKwh(n.gridCost, n.gridBought, Fmt::F2);
        case item::backupCo2: return tonnes(n.gridCo2, Fmt::F2, Fmt::F2, Fmt::F2);
        case item::excessPower: return Totals(n.surplus, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::renewableEnergyCost: return threeValues(sum({&n.pvCost, &n.windCost}), Fmt::F1, Fmt::F1, Fmt::F1);
        case item::power::storageEnergyCost:
            return threeValues(sum({&n.batteryCost, &n.hydrogenCost, &n.hydroCost}), Fmt::F1, Fmt::F1, Fmt::F1);
        case item::power::fossilEnergyCost: return Totals(n.fossilCost, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::power::excessFeedIn: {
            // The daily line writes the sum as it is; the monthly and annual lines only above
            // 0.00001.
            const std::array<float, 3> v = sum({&n.pvDirect, &n.windDirect});
            const auto above = [](float x) { return x > 0.00001f ? x : 0.0f; };
            return ValueCell{{LineValue{Fmt::F1, v[0]}, LineValue{Fmt::F1, above(v[1])}, LineValue{Fmt::F1, above(v[2])}}};
        }
        case item::power::batteryStore: return Held(n.sources[kBatterySource].stored, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::power::powerCost: return threeValues(periods(n.totalCost), Fmt::F2, Fmt::F1, Fmt::F0);
        case item::power::hydroStore: return Held(HydroStoredEnergy(n), Fmt::F1, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

std::optional<LineValue> recordHourly(const PowerNode& n, std::int32_t item) {
    switch (item) {
        case item::catchmentRainDepth:
        case item::catchmentRunoffDepth: return LineValue{Fmt::F1, 0.0f};
        case item::power::directSupply: return LineValue{Fmt::F1c, n.stepDirectUse};
        case item::energySupply: return LineValue{Fmt::F1c, n.stepSupplied};
        case item::power::solarSupply: return LineValue{Fmt::F1c, n.stepPv};
        case item::power::windSupply: return LineValue{Fmt::F0c, n.stepWind};
        case item::power::batterySupply: return LineValue{Fmt::F1c, n.stepBattery};
        case item::power::hydrogenSupply: return LineValue{Fmt::F0c, n.stepHydrogen};
        case item::hydroSupply: return LineValue{Fmt::F0c, n.stepHydro};
        case item::fossilSupply: return LineValue{Fmt::F0c, n.stepFossilAndGrid};
        case item::backupSupply: return LineValue{Fmt::F1c, n.stepGridBought};
        case item::excessPower: return LineValue{Fmt::F1c, n.stepSurplus};
        case item::renewableEnergyCost: return LineValue{Fmt::F1c, n.stepImported};
        case item::power::batteryStore: return LineValue{Fmt::F1c, n.sources[kBatterySource].stored};
        default: return std::nullopt;
    }
}

std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const PowerNode* n = ResultRecord<PowerKindStore>(ctx, index);
    return n ? recordCell(*n, item) : std::nullopt;
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const PowerNode* n = ResultRecord<PowerKindStore>(ctx, index);
    return n ? recordHourly(*n, item) : std::nullopt;
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= PowerRecords(ctx).size()) return;
    ClearPowerStepValues(PowerRecords(ctx)[static_cast<std::size_t>(index)]);
}

// A power node holds no water: every column is the zero text, the file row's column 13
// that of a ratio.
std::optional<SummaryRowHead> summaryRow(const RunContext&, std::int32_t, SummaryRow& r) {
    r.fileText(Col::costToSupply, "0.00, ");
    return SummaryRowHead{"Power", "-Power,"};
}

// The power node's block of the power summary: its period blocks 1 to 12.
std::optional<PowerMonths> powerSummary(const RunContext& ctx, std::int32_t index) {
    const PowerNode* p = ResultRecord<PowerKindStore>(ctx, index);
    if (!p) return std::nullopt;
    PowerMonths t{};
    for (std::size_t m = 0; m < 12; ++m) t[m] = p->periodBlocks[m + 1];
    return t;
}

// The column heads of the power node's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::panelOutput, {"PanelOut", 20}},
    {item::power::directSupply, {"NRGdirect", 20}},
    {item::energySupply, {"EnergyFrm", 20}},
    {item::co2Produced, {"CO2_total", 21}},
    {item::power::costRecoveredPerKwh, {"Recovered", 22}},
    {item::power::productionCostPerKwh, {"Production", 22}},
    {item::power::solarSupply, {"SolarSupply", 20}},
    {item::power::solarCost, {"SolarCost", 22}},
    {item::power::windSupply, {"WindSupply", 20}},
    {item::power::windCost, {"WindCost", 22}},
    {item::power::batterySupply, {"BattSupply", 20}},
    {item::power::batteryCost, {"BattCost", 22}},
    {item::power::hydrogenSupply, {"H2supply", 20}},
    {item::hydrogenCost, {"H2cost", 22}},
    {item::hydroSupply, {"HydroSupply", 20}},
    {item::hydroCost, {"Hydro Cost", 22}},
    {item::greenCo2, {"greenCO2", 21}},
    {item::fossilSupply, {"FossilSupply", 20}},
    {item::power::fossilCost, {"FossilCost", 22}},
    {item::power::fossilCo2, {"FossilCO2", 21}},
    {item::backupSupply, {"BkupSupply", 20}},
    {item::backupCost, {"BkupCost", 22}},
    {item::backupCo2, {"BkupCO2", 21}},
    {item::excessPower, {"NonDirectGen", 20}},
    {item::renewableEnergyCost, {"PV+WindEnergy $", 17}},
    {item::power::storageEnergyCost, {"EnergyStorage $", 17}},
    {item::power::fossilEnergyCost, {"FossilEnergy $", 17}},
    {item::power::excessFeedIn, {"PV+WindDirect", 20}},
    {item::power::batteryStore, {"BattStore", 20}},
    {item::power::powerCost, {"ElecCost_$", 17}},
    {item::power::hydroStore, {"HydroStore", 20}},
};

// The panels read the cloud cover, the turbine the wind run; no model reads Tmax, Tmin or
// PVin.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) {
    StationColumnsRead r;
    r.quantity[kCloudColumn] = ColumnQuantity::Fraction;
    r.what[kCloudColumn] = "a power node's panels read the cloud cover as a fraction from the column headed cloud";
    r.quantity[kWindColumn] = ColumnQuantity::WindRun;
    r.what[kWindColumn] = "a power node's turbine reads the day's wind run from the column headed wind";
    return r;
}

}  // namespace

const NodeKindRow kPowerKindRow{
    .Kind = PowerKindStore::kKind,
    .Name = "power",
    .Keywords = {"power"},
    .TableLimit = kPowerTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated | kRolePowerSource,
    .MakeStore = MakeKindStore<PowerKindStore>,
    .Create = create,
    .Links = RecordLinks<PowerKindStore>,
    .StationColumns = stationColumns,
    .Downstream = RecordDownstream<PowerKindStore>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<PowerKindStore, RollUpPowerDay>,
    .RollPeriodTotals = rollPeriodTotals,
    .DayEnd = refuseYearCostBeyondReach,
    .Release = releaseNothing,
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<PowerKindStore>,
                .ObservedFlowUnit = 20,
                .Summary = summaryRow,
                .PowerSummary = powerSummary,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
