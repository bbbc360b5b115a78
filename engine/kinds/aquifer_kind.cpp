// The aquifer's row of the node kind table, with its result cells, column heads and water
// summary row ("ASR_bore").

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/aquifer_kind.h"
#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"

namespace hm::engine {
namespace {

AquiferNode& aquifer(RunContext& ctx, std::int32_t node) { return NodeRecord(AquiferRecords(ctx), ctx, node); }
const AquiferNode& aquifer(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(AquiferRecords(ctx), ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t) {
    const std::int32_t index = AddNodeRecord(AquiferRecords(ctx), kAquiferKindRow);
    AquiferNode& a = AquiferRecords(ctx).back();
    InitAquiferNode(a);
    ReadAquiferNode(a, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations,
                    SharedUseDistribution(ctx));
    return index;
}

// An aquifer compares its release (flow), its volume held or the salinity of the water it
// gave.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const AquiferNode& a = aquifer(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return a.release.Day;
        case kObservedVolume: return a.volume;
        case kObservedSalinity: return a.supplyGivenSalinity.Day;
        default: return 0.0f;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    AquiferNode& a = aquifer(ctx, node);
    a.initialVolume = AquiferWarmUpVolume(a);
}

// The own step, then the sub-step's inflow starts afresh for the routing.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(AquiferRecords(ctx), records, [&](AquiferNode& a) {
        StepAquiferNode(a, clock);
        a.inflow = 0.0f;
        a.inflowSalinity = 0.0f;
        a.inflowQuality = 0.0f;
    });
}

void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) {
    aquifer(ctx, node).extractionThisStep = 0.0f;
}
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    AquiferNode& a = aquifer(ctx, node);
    if (a.hasPowerLink) SetAquiferStepEnergy(a, clock);
}
// The aquifer gives its newest water, whatever salinity it offered.
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float) {
    DebitAquiferSource(aquifer(ctx, node), clock, amount);
}

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnitThreshold = 0.00001;

// Cost or revenue per kilolitre given: "0.00, " in every line when nothing was given.
ValueCell perUnitGiven(const PeriodTotal& numerator, const PeriodTotal& given) {
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {given.Day, given.Month, given.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// Items 57 to 59: the second to fourth newest parcel, its salinity in the daily line and its
// volume in the monthly and annual lines; a parcel that is not there writes 0.
ValueCell parcelCell(const AquiferNode& a, std::size_t slot) {
    const AquiferParcel p = slot < a.parcels.size() ? a.parcels[slot] : AquiferParcel{};
    ValueCell c;
    c.Lines[kDailyLine] = {Fmt::F0, p.salinity};
    c.Lines[kMonthlyLine] = {Fmt::W6, p.volume};
    c.Lines[kAnnualLine] = {Fmt::W6, p.volume};
    return c;
}


std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case 1: return Totals(a->rainfall, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(a->release, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(a->releaseSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 5: return Totals(a->recharge, Fmt::F1, Fmt::F1, Fmt::F1);
        case 6: return Totals(a->rechargeSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case 12: return Held(a->volume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 13: return Held(a->salinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(a->supplyGiven, Fmt::F1, Fmt::F2, Fmt::F0);
        case 16: return Totals(a->supplyGivenSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(a->supplyReceived, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(a->supplyReceivedSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 19: return Totals(a->loss, Fmt::F1, Fmt::F1, Fmt::F0);
        case 22: return NoAreaRainDepth();
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(a->inflowTotal, Fmt::F1, Fmt::F1, Fmt::F1);
        case 25: return Totals(a->cost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 26: return Totals(a->revenue, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnitGiven(a->cost, a->supplyGiven);
        case 28: return perUnitGiven(a->revenue, a->supplyGiven);
        case 35: return Totals(a->unflaggedRelease, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 57:
        case 58:
        case 59: return parcelCell(*a, static_cast<std::size_t>(item - 56));
        case 70: return Totals(a->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71:
            return ValueCell{{LineValue{Fmt::F3, a->co2.Day / 1000.0f}, LineValue{Fmt::F3, a->co2.Month / 1000.0f},
                              LineValue{Fmt::F3, a->co2.Year / 1000.0f}}};
        case 74:
            return Ratios({a->energyCost.Day, a->energyCost.Month, a->energyCost.Year},
                          {a->energyUsed.Day, a->energyUsed.Month, a->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(a->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case 80:
            return Ratios({a->co2.Day, a->co2.Month, a->co2.Year},
                          {a->supplyGiven.Day, a->supplyGiven.Month, a->supplyGiven.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                          {Fmt::F2, Fmt::F2, Fmt::F2});
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, 0.0f};  // station 0: an aquifer takes no rain
        case 2: return LineValue{Fmt::F1c, a->release.Step};
        case 3: return LineValue{Fmt::F0c, a->stepReleaseSalinity};
        case 5: return LineValue{Fmt::F1c, a->recharge.Step};
        case 6: return LineValue{Fmt::F0, a->rechargeSalinity.Day};
        case 12: return LineValue{Fmt::F1c, a->volume};
        case 13: return LineValue{Fmt::F0c, a->salinity};
        case 15: return LineValue{Fmt::F1c, a->supplyGiven.Step};
        case 16: return LineValue{Fmt::F0, a->supplyGivenSalinity.Day};
        case 17: return LineValue{Fmt::F1c, a->supplyReceived.Step};
        case 18: return LineValue{Fmt::F0, a->supplyReceivedSalinity.Day};
        case 19: return LineValue{Fmt::F1c, a->loss.Day};
        case 22: return LineValue{Fmt::F1, 0.0f};
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, a->lastInflow};
        case 25: return LineValue{Fmt::F1, a->cost.Day};
        case 26: return LineValue{Fmt::F1, a->revenue.Day};
        case 27: return LineValue{Fmt::F3, a->cost.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case 28: return LineValue{Fmt::F3, a->revenue.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case 70: return LineValue{Fmt::F1c, a->energyUsed.Day};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= AquiferRecords(ctx).size()) return;
    AquiferNode& a = AquiferRecords(ctx)[static_cast<std::size_t>(index)];
    for (PeriodTotal* t : {&a.release, &a.releaseSalinity, &a.recharge, &a.supplyGiven, &a.supplyGivenSalinity,
                           &a.supplyReceived, &a.supplyReceivedSalinity})
        t->Step = 0.0f;
    a.lastInflow = 0.0f;
    a.lastInflowSalinity = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    if (!a) return std::nullopt;
    r.perYear(1, RunTotal(a->inflowTotal));
    r.perYear(4, RunTotal(a->supplyReceived));
    r.perYear(5, RunTotal(a->supplyGiven));
    r.perYear(7, RunTotal(a->loss));
    r.perYear(8, static_cast<double>(a->assessedVolume) - static_cast<double>(a->initialVolume));
    r.perYear(9, RunTotal(a->release));
    r.perYear(10, RunTotal(a->recharge));
    SummaryCostColumns(r, a->cost, a->revenue, a->supplyGiven);
    return SummaryRowHead{"  Aquifer", "-Aquifer,"};
}

// The column heads of the aquifer's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {12, {"Store", 4}},
    {50, {"Sal(0)", 12}},
    {51, {"Sal(1)", 10}},
    {52, {"Sal(2)", 10}},
    {53, {"Sal(3)", 10}},
    {54, {"Sal(4)", 10}},
    {55, {"Sal(5)", 10}},
    {56, {"Sal(6)", 10}},
    {57, {"Sal(7)", 10}},
    {58, {"Sal(8)", 10}},
    {59, {"Sal(9)", 10}},
    {80, {"BattSupply", 20}},  // no name of its own: that of the first kind with the column
};

// The aquifer's pumping energy: charged to its power node, then booked at its prices.
void aquiferCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    ChargeOrCredit(p, NodeRecord(AquiferRecords(ctx), ctx, node).energyDemand);
}
void aquiferBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    AquiferNode& a = NodeRecord(AquiferRecords(ctx), ctx, node);
    BookWaterUser({a.energyDemand, a.energyUsed, a.co2, a.energyCost, a.cost}, clock, p, shares, true);
}

}  // namespace

// An aquifer takes no rain: its rain station is never shifted.
const NodeKindRow kAquiferKindRow{
    .Kind = NodeKind::Aquifer,
    .Name = "aquifer",
    .Keywords = {"ASR_bore"},
    .TableLimit = kAquiferTableSize,
    .Roles = kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<AquiferKindStore>,
    .Downstream = RecordDownstream<AquiferKindStore, &AquiferNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<AquiferKindStore, RollUpAquiferDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<AquiferKindStore, RollAquiferPeriodTotals, AquiferWarmUpVolume,
                                                     &AquiferNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = RecordDayPhase<AquiferKindStore, RefreshAquiferAtDayEnd>,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<AquiferKindStore, ReleaseAquiferOutflow>,
    .Receive = RecordReceivePhase<AquiferKindStore, ReceiveAquiferInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<AquiferKindStore, RequestAquiferSupply>,
    .DrawSupply = RecordDrawPhase<AquiferKindStore, DrawAquiferSupply>,
    .OfferSupply = RecordOfferPhase<AquiferKindStore, OfferAquiferSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = {aquiferCharge, aquiferBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<AquiferKindStore>,
                .ObservedVolumeUnit = 4,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
