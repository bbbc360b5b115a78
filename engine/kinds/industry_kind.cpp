// The industry's row of the node kind table, with its result cells, column heads and water
// summary row: industries ("indust") and demand series ("textdemand").

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/energy_users.h"
#include "engine/kinds/industry_kind.h"
#include "engine/kinds/node_kinds.h"
#include "engine/models/power.h"
#include "engine/models/step_clock.h"
#include "engine/models/step_evaporation.h"
#include "platform/core/node_layout.h"

namespace hm::engine {
namespace {

// The industry writes these columns under codes the general list names otherwise (their heads
// are in kItemHeads): its own names for what it writes there. It has no panels or battery of
// its own, so its solar, battery and bought-energy columns hold 0.
constexpr std::int32_t kDemandNotMet = item::recoveredCostPerKl;
constexpr std::int32_t kReferenceCo2 = item::costRecoveredPerKl;
constexpr std::int32_t kPvTotal = item::internalPower;
constexpr std::int32_t kPvSupply = item::internalPowerCost;
constexpr std::int32_t kBatterySupply = item::co2PerKl;
constexpr std::int32_t kSolarExport = item::hydrogenCost;
constexpr std::int32_t kBoughtEnergy = item::hydroSupply;
constexpr std::int32_t kBatteryStore = item::hydroCost;

IndustryNode& industry(RunContext& ctx, std::int32_t node) { return NodeRecord(IndustryRecords(ctx), ctx, node); }

// A cost of a year beyond any result ends the run, naming the cost line (its running cost and
// its energy per kL and per day).
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const IndustryNode& n = industry(ctx, node);
    const PricedTotal priced[] = {{&n.waterCost, "cost of water", hm::nodefile::costs::costLine},
                                  {&n.energyCost, "cost of energy", hm::nodefile::costs::costLine},
                                  {&n.refEnergyCost, "reference energy cost", hm::nodefile::costs::costLine}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}

// The water the node holds: what it drew in the last sub-step, used at the next own step.
float industryHeldWater(const IndustryNode& n) { return n.suppliedWater; }

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    IndustryNode& n = industry(ctx, node);
    n.warmUpVolume = industryHeldWater(n);
}
const IndustryNode& industry(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(IndustryRecords(ctx), ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(IndustryRecords(ctx), kIndustryKindRow, node);
    IndustryNode& in = IndustryRecords(ctx).back();
    InitIndustryNode(in);
    ReadIndustryNode(in, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// An industry compares its effluent released (flow) or the energy it drew.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const IndustryNode& in = industry(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return in.drainOut.Day;
        case kObservedEnergy: return in.energy.Day;
        default: return 0.0f;
    }
}

// The own step, then the network values the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(IndustryRecords(ctx), records, [&](IndustryNode& in) {
        StepIndustryNode(in, clock, ctx.Stations.ClimateAt(in.climateStation));
        in.carriedArea = 0.0f;
        in.carriedRain = 0.0f;
    });
}

// The industry's energy starts every sub-step at 0; its request and draw set it.
void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) { industry(ctx, node).stepEnergy = 0.0f; }
// The request follows the day's rain and evaporation: the climate station's evaporation
// column, or else the evaporation station's monthly total spread over the month's days.
void requestSupply(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    IndustryNode& in = industry(ctx, node);
    const ClimateStation& station = ctx.Stations.ClimateAt(in.climateStation);
    const float evaporation = DayEvaporation(station, ctx.Stations.EvapAt(in.evapStation), clock.Month);
    RequestIndustrySupply(in, clock, station, station.RainDay, evaporation);
}

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnitThreshold = 0.00001;

// Kilograms held, tonnes written.
ValueCell tonnes(const PeriodTotal& kg, Fmt daily, Fmt monthly, Fmt annual) {
    return ValueCell{{LineValue{daily, kg.Day / 1000.0f}, LineValue{monthly, kg.Month / 1000.0f},
                      LineValue{annual, kg.Year / 1000.0f}}};
}

ValueCell perUnit(const PeriodTotal& numerator, const PeriodTotal& divisor, Fmt format,
                  const std::array<Fmt, 3>& zero) {
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {divisor.Day, divisor.Month, divisor.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {format, format, format}, zero);
}


std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const IndustryNode* n = ResultRecord<IndustryKindStore>(ctx, index);
    if (!n) return std::nullopt;
    switch (item) {
        case item::nodeRain: return Totals(n->rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(n->drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(n->drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::nodeDrainage: return Totals(n->effluent, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::nodeSalinity: return Totals(n->effluentSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(n->supplyDay, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(n->supplyDaySalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::catchmentRainDepth: return NoAreaRainDepth();
        case item::catchmentRunoffDepth: return NoAreaRunoffDepth();
        case item::drainTo: return Totals(n->received, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueWaterCost: return Totals(n->waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueCostPerKl: return perUnit(n->waterCost, n->supplyDay, Fmt::F3, {Fmt::F1, Fmt::F1, Fmt::F1});
        case kDemandNotMet: {
            // Supply received less demand, with no test.
            const PeriodTotal& s = n->supplyDay;
            const PeriodTotal& d = n->demand;
            return ValueCell{{LineValue{Fmt::F2, s.Day - d.Day}, LineValue{Fmt::F1, s.Month - d.Month},
                              LineValue{Fmt::F1, s.Year - d.Year}}};
        }
        case item::demand: return Totals(n->demand, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::trueDrainOut: return Totals(n->comparisonDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return NoAreaObservedDepth();
        case item::energySupply: return Totals(n->energy, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced:
        case item::co2Out: return tonnes(n->co2, Fmt::F3, Fmt::F3, Fmt::F3);
        case kReferenceCo2:
        case item::co2Reference: return tonnes(n->refCo2, Fmt::F2, Fmt::F1, Fmt::F1);
        case item::energyCostPerKwh: return perUnit(n->energyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::energyCost: return Totals(n->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case item::referenceEnergyPerKwh: return perUnit(n->refEnergyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F2, Fmt::F2});
        case item::referenceEnergyCost: return Totals(n->refEnergyCost, Fmt::F2, Fmt::F1, Fmt::F0);
        // The solar and battery quantities: an industry has no panels or battery of its own.
        case kPvTotal: return Zeros(Fmt::F2, Fmt::F1, Fmt::F0);
        case kPvSupply:
        case kBatterySupply:
        case kSolarExport:
        case kBoughtEnergy:
        case kBatteryStore: return Zeros(Fmt::F1, Fmt::F1, Fmt::F0);
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const IndustryNode* n = ResultRecord<IndustryKindStore>(ctx, index);
    if (!n) return std::nullopt;
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, n->stationStepRain};
        case item::drainOut: return LineValue{Fmt::F1c, n->hourDrainOut};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, n->drainOutSalinity.Day};
        case item::nodeDrainage: return LineValue{Fmt::F1, n->effluent.Day};
        case item::nodeSalinity: return LineValue{Fmt::F0, n->effluentSalinity.Day};
        case item::supplyTo: return LineValue{Fmt::F1c, n->supplyRunning};
        case item::supplyToSalinity: return LineValue{Fmt::F0, n->supplyDaySalinity.Day};
        case item::catchmentRainDepth:
        case item::catchmentRunoffDepth: return LineValue{Fmt::F1, 0.0f};
        case item::drainTo: return LineValue{Fmt::F1c, n->hourReceived};
        case item::trueWaterCost: return LineValue{Fmt::F1, n->waterCost.Day};
        case item::trueCostPerKl: return LineValue{Fmt::F3, n->waterCost.Day, true, n->supplyDay.Day, 0.00001, Fmt::F1};
        case kDemandNotMet: return LineValue{Fmt::F2, n->supplyDay.Day - n->demand.Day};
        case item::demand: return LineValue{Fmt::F1, n->demand.Day / static_cast<float>(kHoursPerDay)};
        case item::energySupply: return LineValue{Fmt::F1c, n->energy.Day};
        case kPvTotal: return LineValue{Fmt::F2c, 0.0f};
        case kPvSupply:
        case kBatterySupply:
        case kSolarExport:
        case kBoughtEnergy: return LineValue{Fmt::F1c, 0.0f};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= IndustryRecords(ctx).size()) return;
    IndustryNode& n = IndustryRecords(ctx)[static_cast<std::size_t>(index)];
    n.hourDrainOut = 0.0f;
    n.hourReceived = 0.0f;
    n.supplyRunning = 0.0f;
}

// How the summary writes its catchment columns.
constexpr SummaryCatchmentRule kIndustryRule{0.0001, ",%0.1f", 100.0};

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const IndustryNode* n = ResultRecord<IndustryKindStore>(ctx, index);
    if (!n) return std::nullopt;
    const bool demandSeries = n->subtype == kDemandSeriesSubtype;
    if (!demandSeries && n->subtype != kIndustrySubtype) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(n->received));
    r.perYear(Col::supplyIn, RunTotal(n->supplyDay));
    // The water the node consumed is its use; it loses none besides.
    r.perYear(Col::waterUse, RunTotal(n->consumed));
    r.perYear(Col::storeChange, static_cast<double>(n->assessedVolume) - static_cast<double>(n->warmUpVolume));
    r.perYear(Col::nodeOutflow, RunTotal(n->drainOut));
    r.ratio(Col::costToSupply, RunTotal(n->waterCost), RunTotal(n->supplyDay));
    r.perYear(Col::localRain, RunTotal(n->rain));
    if (demandSeries) r.fileText(Col::localRain, "0,");
    r.catchment(static_cast<double>(n->dayCarriedArea), RunTotal(n->carriedRainTotal), RunTotal(n->drainOut), kIndustryRule);
    return demandSeries ? SummaryRowHead{"TextDem", "-TextDem,"} : SummaryRowHead{"Industry", "-Industry,"};
}

// The column heads of the industry's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {kDemandNotMet, {"DemdNotMet", 12}},
    {kReferenceCo2, {"CO2_Ref", 21}},
    {item::referenceEnergyPerKwh, {"EnergyRef", 22}},
    {item::referenceEnergyCost, {"EnergyRef$", 17}},
    {kPvTotal, {"PVTotalkWh", 20}},
    {kPvSupply, {"PVsupply", 20}},
    {kBatterySupply, {"BattSupply", 20}},
    {kSolarExport, {"SolrExport", 20}},
    {kBoughtEnergy, {"ExtElec_kWh", 20}},
    {kBatteryStore, {"BattStore", 20}},
};

// The industry's energy: charged to its power node with what it would have cost from the
// grid, then booked at the power node's prices.
void industryCharge(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p) {
    IndustryNode& in = NodeRecord(IndustryRecords(ctx), ctx, node);
    const float e = in.stepEnergy;
    ChargeOrCredit(p, e);
    const EnergySource& grid = p.sources[kGridSource];
    const float used = std::max(e, 0.0f);
    in.refEnergyCost.Day += used * MeanOverStep(grid.gridPrice, clock);
    if (clock.SubStep == 0) in.refEnergyCost.Day += grid.gridTransmissionCost;
    in.refCo2.Day += used * grid.co2Factor;
}
void industryBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p,
                  const EnergyShares& shares) {
    IndustryNode& in = NodeRecord(IndustryRecords(ctx), ctx, node);
    BookWaterUser({in.stepEnergy, in.energy, in.co2, in.energyCost, in.waterCost}, clock, p, shares, false);
}

// Every industry reads its local rain; an industry's irrigation its rain and evaporation; a
// demand series its water demand (which it must have) and its energy demand.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view keyword) {
    StationColumnsRead r;
    r.quantity[kRainColumn] = ColumnQuantity::Depth;
    if (keyword == "textdemand") {
        r.what[kRainColumn] = "a demand series reads its local rain as a depth from the column headed rain";
        r.quantity[kWaterDemandColumn] = ColumnQuantity::Flow;
        r.needed[kWaterDemandColumn] = true;
        r.what[kWaterDemandColumn] =
            "a demand series reads its water demand as a flow or a volume a day from the column headed waterdemand";
        r.quantity[kEnergyDemandColumn] = ColumnQuantity::Energy;
        r.what[kEnergyDemandColumn] = "a demand series reads its energy demand from the column headed energydemand";
        return r;
    }
    r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    r.what[kRainColumn] = r.what[kEvapColumn] =
        "an industry's irrigation reads its rain and evaporation as depths from the columns headed rain and evap";
    return r;
}

}  // namespace

// An industry keeps no water, so it has no warm-up volume.
const NodeKindRow kIndustryKindRow{
    .Kind = IndustryKindStore::kKind,
    .Name = "industry",
    .Keywords = {"indust", "textdemand"},
    .TableLimit = kIndustryTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleCalibrated | kRolePowered,
    .MakeStore = MakeKindStore<IndustryKindStore>,
    .Create = create,
    .Links = RecordLinks<IndustryKindStore>,
    .StationColumns = stationColumns,
    .Downstream = RecordDownstream<IndustryKindStore, Outlet<&IndustryNode::drainTo, hm::nodefile::head::drainTo>>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<IndustryKindStore, RollUpIndustryDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<IndustryKindStore, RollIndustryPeriodTotals, industryHeldWater,
                                                     &IndustryNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = refuseYearCostBeyondReach,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<IndustryKindStore, ReleaseIndustryOutflow>,
    .Receive = RecordReceivePhase<IndustryKindStore, ReceiveIndustryInflow>,
    .StartSupplyStep = startSupplyStep,
    .RequestSupply = requestSupply,
    .DrawSupply = RecordDrawPhase<IndustryKindStore, DrawIndustrySupply>,
    .EnergyUser = {industryCharge, industryBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<IndustryKindStore>,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
