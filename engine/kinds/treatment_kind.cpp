// The treatment plant's row of the node kind table, with its result cells, column heads and
// water summary row.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/treatment_kind.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/treatment.h"

namespace hm::engine {
namespace {

TreatmentNode& plant(RunContext& ctx, std::int32_t node) { return NodeRecord(TreatmentRecords(ctx), ctx, node); }

// A sale income or cost of water of a year beyond any result ends the run, naming the cost line.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const TreatmentNode& n = plant(ctx, node);
    const PricedTotal priced[] = {{&n.revenue, "sale income", hm::nodefile::costs::costLine},
                                  {&n.waterCost, "cost of water", hm::nodefile::costs::costLine, hm::nodefile::costs::costLine,
                                   static_cast<double>(n.costs.DailyAssetCost)}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(TreatmentRecords(ctx), kTreatmentKindRow, node);
    TreatmentNode& t = TreatmentRecords(ctx).back();
    InitTreatmentNode(t);
    ReadTreatmentNode(t, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, SharedUseDistribution(ctx));
    return index;
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    TreatmentNode& t = plant(ctx, node);
    t.storedAtStart = TreatmentStoredVolume(t);
}

// The own step, then the network values the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(TreatmentRecords(ctx), records, [&](TreatmentNode& t) {
        StepTreatmentNode(t, clock);
        t.carriedArea = 0.0f;
        t.carriedRain = 0.0f;
    });
}

void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    TreatmentNode& t = plant(ctx, node);
    if (t.hasPowerLink) SetTreatmentStepEnergy(t, clock);
}
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float salinity) {
    DebitTreatmentSource(plant(ctx, node), clock, amount, salinity);
}

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnitThreshold = 0.00001;

// A quantity per kilolitre supplied from the plant (cost, revenue, carbon dioxide): "0.00, "
// in every line when nothing was supplied.
ValueCell perUnitSupplied(const PeriodTotal& numerator, const PeriodTotal& supplied) {
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {supplied.Day, supplied.Month, supplied.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// Carbon dioxide is held in kilograms and written in tonnes.
ValueCell tonnes(const PeriodTotal& kg) {
    return ValueCell{{LineValue{Fmt::F3, kg.Day / 1000.0f}, LineValue{Fmt::F3, kg.Month / 1000.0f},
                      LineValue{Fmt::F3, kg.Year / 1000.0f}}};
}


std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TreatmentNode* t = ResultRecord<TreatmentKindStore>(ctx, index);
    if (!t) return std::nullopt;
    switch (item) {
        case item::drainOut: return Totals(t->drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(t->drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        // The quality code of the product water, as it stands.
        case item::drainOutQuality: return Held(t->storedQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        // The plant diverts nothing: its diverted volume and salinity stay 0.
        case item::divertedVolume: return Zeros(Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedSalinity: return Zeros(Fmt::F0, Fmt::F1, Fmt::F1);
        case item::volumeHeld: return Held(t->storedVolume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::storeSalinity: return Held(t->storedSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::supplyOut: return Totals(t->supplyOut, Fmt::F1, Fmt::F2, Fmt::F0);
        case item::supplyOutSalinity: return Totals(t->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(t->intakeDay, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(t->intakeDaySalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::catchmentRainDepth: return NoAreaRainDepth();
        case item::catchmentRunoffDepth: return NoAreaRunoffDepth();
        case item::drainTo: return Totals(t->received, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueWaterCost: return Totals(t->waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::recoveredWaterCost: return Totals(t->revenue, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueCostPerKl: return perUnitSupplied(t->waterCost, t->supplyOut);
        case item::recoveredCostPerKl: return perUnitSupplied(t->revenue, t->supplyOut);
        case item::trueDrainOut: return Totals(t->comparisonDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return NoAreaObservedDepth();
        case item::energySupply: return Totals(t->energy, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced: return tonnes(t->co2);
        case item::energyCostPerKwh:
            return Ratios({t->energyCost.Day, t->energyCost.Month, t->energyCost.Year},
                          {t->energy.Day, t->energy.Month, t->energy.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::energyCost: return Totals(t->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case item::co2PerKl: return perUnitSupplied(t->co2, t->supplyOut);
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TreatmentNode* t = ResultRecord<TreatmentKindStore>(ctx, index);
    if (!t) return std::nullopt;
    switch (item) {
        case item::drainOut: return LineValue{Fmt::F1c, t->hourOutflow};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, t->drainOutSalinity.Day};
        case item::drainOutQuality: return LineValue{Fmt::F1, t->storedQuality};
        case item::divertedVolume: return LineValue{Fmt::F1c, 0.0f};
        case item::divertedSalinity: return LineValue{Fmt::F0, 0.0f};
        case item::volumeHeld: return LineValue{Fmt::F1c, t->storedVolume};
        case item::storeSalinity: return LineValue{Fmt::F0c, t->storedSalinity};
        case item::supplyOut: return LineValue{Fmt::F1c, t->hourSupplyOut};
        case item::supplyOutSalinity: return LineValue{Fmt::F0, t->supplyOutSalinity.Day};
        case item::supplyTo: return LineValue{Fmt::F1c, t->intakeStep};
        case item::supplyToSalinity: return LineValue{Fmt::F0, t->intakeDaySalinity.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, 0.0f};
        case item::catchmentRunoffDepth: return LineValue{Fmt::F1, 0.0f};
        case item::drainTo: return LineValue{Fmt::F1c, t->lastInflow};
        case item::trueWaterCost: return LineValue{Fmt::F1, t->waterCost.Day};
        case item::recoveredWaterCost: return LineValue{Fmt::F1, t->revenue.Day};
        case item::trueCostPerKl: return LineValue{Fmt::F3, t->waterCost.Day, true, t->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case item::recoveredCostPerKl: return LineValue{Fmt::F3, t->revenue.Day, true, t->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case item::energySupply: return LineValue{Fmt::F1c, t->energy.Day};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= TreatmentRecords(ctx).size()) return;
    TreatmentNode& t = TreatmentRecords(ctx)[static_cast<std::size_t>(index)];
    t.hourInflow = t.hourInflowSalinity = 0.0f;
    t.hourOutflow = t.hourOutflowSalinity = 0.0f;
    t.intakeStep = 0.0f;
    t.hourSupplyOut = 0.0f;
    t.lastInflow = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const TreatmentNode* t = ResultRecord<TreatmentKindStore>(ctx, index);
    if (!t) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(t->received));
    r.perYear(Col::supplyIn, RunTotal(t->intakeDay));
    r.perYear(Col::supplyOut, RunTotal(t->supplyOut));
    r.perYear(Col::storeChange, static_cast<double>(t->assessedVolume) - static_cast<double>(t->storedAtStart));
    r.perYear(Col::nodeOutflow, RunTotal(t->drainOut));
    r.perYear(Col::divertSewer, RunTotal(t->overflowOut));
    SummaryCostColumns(r, t->waterCost, t->revenue, t->supplyOut);
    return SummaryRowHead{"Treatment", "-Treatment,"};
}

// The column heads of the treatment plant's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 3}},  // no name of its own: that of the first kind with the column
    {item::co2PerKl, {"BattSupply", 20}},  // no name of its own: that of the first kind with the column
};

// The plant's energy, its process energy joined by the pumping energy drawn from it:
// charged to its power node, then booked at its prices.
void treatmentCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    ChargeOrCredit(p, NodeRecord(TreatmentRecords(ctx), ctx, node).treatmentEnergy);
}
void treatmentBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p,
                   const EnergyShares& shares) {
    TreatmentNode& t = NodeRecord(TreatmentRecords(ctx), ctx, node);
    BookWaterUser({t.treatmentEnergy, t.energy, t.co2, t.energyCost, t.waterCost}, clock, p, shares, true);
}

}  // namespace

// A plant takes no rain and gives no modelled value to a calibration.
const NodeKindRow kTreatmentKindRow{
    .Kind = TreatmentKindStore::kKind,
    .Name = "treatment",
    .Keywords = {"treatment"},
    .TableLimit = kTreatmentTableSize,
    .Roles = kRoleSupplied | kRoleSupplies | kRolePowered,
    .MakeStore = MakeKindStore<TreatmentKindStore>,
    .Create = create,
    .Links = RecordLinks<TreatmentKindStore>,
    // Untreated inflow and reject water to the bypass node, product above the store limit
    // to the overflow node.
    .Downstream = RecordDownstream<TreatmentKindStore, Outlet<&TreatmentNode::bypassNode, hm::nodefile::treatment::bypassNode>,
                                   Outlet<&TreatmentNode::overflowNode, hm::nodefile::treatment::overflowNode>>,
    .RollUpDay = RecordDayPhase<TreatmentKindStore, RollUpTreatmentDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<TreatmentKindStore, RollTreatmentPeriodTotals, TreatmentStoredVolume,
                                                     &TreatmentNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = refuseYearCostBeyondReach,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<TreatmentKindStore, ReleaseTreatmentOutflow>,
    .Receive = RecordReceivePhase<TreatmentKindStore, ReceiveTreatmentInflow>,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<TreatmentKindStore, RequestTreatmentSupply>,
    .DrawSupply = RecordDrawPhase<TreatmentKindStore, DrawTreatmentSupply>,
    .OfferSupply = RecordOfferPhase<TreatmentKindStore, OfferTreatmentSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = {treatmentCharge, treatmentBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<TreatmentKindStore>,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
