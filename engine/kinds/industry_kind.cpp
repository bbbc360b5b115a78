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

namespace hm::engine {
namespace {

IndustryNode& industry(RunContext& ctx, std::int32_t node) { return NodeRecord(IndustryRecords(ctx), ctx, node); }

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
                    std::int32_t) {
    const std::int32_t index = AddNodeRecord(IndustryRecords(ctx), kIndustryKindRow);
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
    const auto m = static_cast<std::size_t>(std::clamp(clock.Month, 1, 12) - 1);
    const float evaporation =
        station.HasEvap ? station.EvapDay : ctx.Stations.EvapAt(in.evapStation).MonthlyEvap[m] / kDaysOfMonth[m];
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
        case 1: return Totals(n->rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(n->drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(n->drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 8: return Totals(n->effluent, Fmt::F1, Fmt::F0, Fmt::F0);
        case 10: return Totals(n->effluentSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(n->supplyDay, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(n->supplyDaySalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 22: return NoAreaRainDepth();
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(n->received, Fmt::F1, Fmt::F0, Fmt::F0);
        case 25: return Totals(n->waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnit(n->waterCost, n->supplyDay, Fmt::F3, {Fmt::F1, Fmt::F1, Fmt::F1});
        case 28: {
            // Supply received less demand, with no test.
            const PeriodTotal& s = n->supplyDay;
            const PeriodTotal& d = n->demand;
            return ValueCell{{LineValue{Fmt::F2, s.Day - d.Day}, LineValue{Fmt::F1, s.Month - d.Month},
                              LineValue{Fmt::F1, s.Year - d.Year}}};
        }
        case 29: return Totals(n->demand, Fmt::F1, Fmt::F1, Fmt::F0);
        case 35: return Totals(n->comparisonDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 70: return Totals(n->energy, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71:
        case 86: return tonnes(n->co2, Fmt::F3, Fmt::F3, Fmt::F3);
        case 72:
        case 87: return tonnes(n->refCo2, Fmt::F2, Fmt::F1, Fmt::F1);
        case 74: return perUnit(n->energyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(n->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case 76: return perUnit(n->refEnergyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F2, Fmt::F2});
        case 77: return Totals(n->refEnergyCost, Fmt::F2, Fmt::F1, Fmt::F0);
        // The solar and battery quantities: an industry has no panels or battery of its own.
        case 78: return Zeros(Fmt::F2, Fmt::F1, Fmt::F0);
        case 79:
        case 80:
        case 81:
        case 82:
        case 83: return Zeros(Fmt::F1, Fmt::F1, Fmt::F0);
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const IndustryNode* n = ResultRecord<IndustryKindStore>(ctx, index);
    if (!n) return std::nullopt;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, n->stationStepRain};
        case 2: return LineValue{Fmt::F1c, n->hourDrainOut};
        case 3: return LineValue{Fmt::F0c, n->drainOutSalinity.Day};
        case 8: return LineValue{Fmt::F1, n->effluent.Day};
        case 10: return LineValue{Fmt::F0, n->effluentSalinity.Day};
        case 17: return LineValue{Fmt::F1c, n->supplyRunning};
        case 18: return LineValue{Fmt::F0, n->supplyDaySalinity.Day};
        case 22:
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, n->hourReceived};
        case 25: return LineValue{Fmt::F1, n->waterCost.Day};
        case 27: return LineValue{Fmt::F3, n->waterCost.Day, true, n->supplyDay.Day, 0.00001, Fmt::F1};
        case 28: return LineValue{Fmt::F2, n->supplyDay.Day - n->demand.Day};
        case 29: return LineValue{Fmt::F1, n->demand.Day / 24.0f};
        case 70: return LineValue{Fmt::F1c, n->energy.Day};
        case 78: return LineValue{Fmt::F2c, 0.0f};
        case 79:
        case 80:
        case 81:
        case 82: return LineValue{Fmt::F1c, 0.0f};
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
    r.perYear(1, RunTotal(n->received));
    r.perYear(4, RunTotal(n->supplyDay));
    // The water the node consumed is its use; it loses none besides.
    r.perYear(6, RunTotal(n->consumed));
    r.perYear(8, static_cast<double>(n->assessedVolume) - static_cast<double>(n->warmUpVolume));
    r.perYear(9, RunTotal(n->drainOut));
    r.ratio(13, RunTotal(n->waterCost), RunTotal(n->supplyDay));
    r.perYear(16, RunTotal(n->rain));
    if (demandSeries) r.fileText(16, "0,");
    r.catchment(static_cast<double>(n->dayCarriedArea), RunTotal(n->carriedRainTotal), RunTotal(n->drainOut), kIndustryRule);
    return demandSeries ? SummaryRowHead{"  TextDem", "-TextDem,"} : SummaryRowHead{"  Industry", "-Industry,"};
}

// The column heads of the industry's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {28, {"DemdNotMet", 12}},
    {72, {"CO2_Ref", 21}},
    {76, {"EnergyRef", 22}},
    {77, {"EnergyRef$", 17}},
    {78, {"PVTotalkWh", 20}},
    {79, {"PVsupply", 20}},
    {80, {"BattSupply", 20}},
    {81, {"SolrExport", 20}},
    {82, {"ExtElec_kWh", 20}},
    {83, {"BattStore", 20}},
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

}  // namespace

// An industry keeps no water, so it has no warm-up volume.
const NodeKindRow kIndustryKindRow{
    .Kind = NodeKind::Industry,
    .Name = "industry",
    .Keywords = {"indust", "textdemand"},
    .TableLimit = kIndustryTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleCalibrated | kRolePowered,
    .Create = create,
    .Links = RecordLinks<IndustryKindStore>,
    .Downstream = RecordDownstream<IndustryKindStore, &IndustryNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<IndustryKindStore, RollUpIndustryDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<IndustryKindStore, RollIndustryPeriodTotals, industryHeldWater,
                                                     &IndustryNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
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
