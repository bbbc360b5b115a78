// The aquifer's row of the node kind table, with its result cells, column heads and water
// summary row ("ASR_bore").

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/aquifer_kind.h"
#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"
#include "platform/core/node_layout.h"

namespace hm::engine {
namespace {

// Takes a node number and finds the record through the node's KindIndex, whereas the result
// functions further down take the record's index itself; both are plain integers, so the compiler
// will not catch one passed for the other. The reference points into a vector and does not survive
// the adding of another aquifer.
AquiferNode& aquifer(RunContext& ctx, std::int32_t node) { return NodeRecord(AquiferRecords(ctx), ctx, node); }

// A sale income or cost of water of a year beyond any result ends the run, naming the cost line.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const AquiferNode& n = aquifer(ctx, node);
    // Both entries point at the record's own totals and name costLine, so a refusal of either
    // sends the user to the same line of the node file. Only the cost entry also hands over the
    // daily asset cost.
    const PricedTotal priced[] = {{&n.revenue, "sale income", hm::nodefile::costs::costLine},
                                  {&n.cost, "cost of water", hm::nodefile::costs::costLine, hm::nodefile::costs::costLine,
                                   static_cast<double>(n.costs.DailyAssetCost)}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}

// The overload for a const context, which calibrationValue uses: comparing with observed data can
// read a record but not change it.
const AquiferNode& aquifer(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(AquiferRecords(ctx), ctx, node);
}

// The keyword is left unnamed because the kind has only one, ASR_bore, so there is no choice of
// reader to make here.
std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    // The record joins the table before it is read, so that back() is this node's record and the
    // reader can be given its index.
    const std::int32_t index = AddNodeRecord(AquiferRecords(ctx), kAquiferKindRow, node);
    AquiferNode& a = AquiferRecords(ctx).back();
    // Initialising comes before reading: the other way round, the starting values could wipe out
    // what the file gave.
    InitAquiferNode(a);
    ReadAquiferNode(a, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations,
                    SharedUseDistribution(ctx));
    // Set after both the initialising and the reading, so that neither can replace the run's own
    // setting.
    a.volumeCarry.plain = ctx.PlainHeldSums;
    return index;
}

// An aquifer compares its release (flow), its volume held or the salinity of the water it
// gave.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const AquiferNode& a = aquifer(ctx, node);
    // Release and salinity are the day's figures, so they mean something only once the day has
    // been summed, while the volume is the level at the moment of the call. A kind of observation
    // the aquifer does not have compares as 0 and raises no error.
    switch (observedKind) {
        case kObservedFlow: return a.release.Day;
        case kObservedVolume: return a.volume;
        case kObservedSalinity: return a.supplyGivenSalinity.Day;
        default: return 0.0f;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    AquiferNode& a = aquifer(ctx, node);
    // This is the starting level that summaryRow later takes from assessedVolume to give the store
    // change. The kind's row passes the same AquiferWarmUpVolume to the period phase that keeps
    // assessedVolume, so both ends of the run are measured alike; change one measure and the other
    // must follow.
    a.initialVolume = AquiferWarmUpVolume(a);
}

// The own step, then the sub-step's inflow starts afresh for the routing.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(AquiferRecords(ctx), records, [&](AquiferNode& a) {
        StepAquiferNode(a, clock);
        // Cleared only after the step, so that StepAquiferNode still finds the inflow of the
        // routing before it. Salinity and quality go with the volume they describe and must be
        // cleared together with it. The hourly inflow column is not affected, as it reads
        // lastInflow.
        a.inflow = 0.0f;
        a.inflowSalinity = 0.0f;
        a.inflowQuality = 0.0f;
    });
}

void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) {
    // The water drawn is counted per supply step, so the count goes back to 0 here and nothing
    // drawn earlier is carried into the new step.
    aquifer(ctx, node).extractionThisStep = 0.0f;
}
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    AquiferNode& a = aquifer(ctx, node);
    // An aquifer with no power link is passed over and its energy values stay as they are.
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
    // Each line divides its own period's total by the same period's volume, so a month's figure is
    // not the mean of its days. Costs of 10 and 30 for 10 and 90 kL give 40 / 100 = 0.40 for the
    // two days together, where the mean of 1.00 and 0.33 would be 0.67. The second set of formats,
    // F2, serves the lines in which nothing was given.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {given.Day, given.Month, given.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// The aquifer writes its second to fourth newest parcels under the codes the general list
// gives the town's tank volumes (heads Sal(7) to Sal(9)): its own names for them.
constexpr std::int32_t kSecondParcel = item::tank1Volume;
// These three codes have to follow one another, because resultCell finds the parcel's slot by
// subtracting kSecondParcel from the item.
constexpr std::int32_t kThirdParcel = item::tank2Volume;
constexpr std::int32_t kFourthParcel = item::tank3Volume;

// The second to fourth newest parcel (slots 1 to 3), its salinity in the daily line and its
// volume in the monthly and annual lines; a parcel that is not there writes 0.
ValueCell parcelCell(const AquiferNode& a, std::size_t slot) {
    // The slot is tested against the number of parcels held before it is used: with two parcels,
    // slot 1 shows the older one and slots 2 and 3 fall back to an empty parcel. Slot 0, the
    // newest parcel, is not asked for here.
    const AquiferParcel p = slot < a.parcels.size() ? a.parcels[slot] : AquiferParcel{};
    ValueCell c;
    c.Lines[kDailyLine] = {Fmt::F0, p.salinity};
    c.Lines[kMonthlyLine] = {Fmt::W6, p.volume};
    c.Lines[kAnnualLine] = {Fmt::W6, p.volume};
    return c;
}


// An empty result means either that there is no aquifer at this index or that the item has no cell
// for this kind. The three formats of a cell are for the daily, monthly and annual lines in that
// order; Totals gives each line its own period's figure, Held the one level for all three.
std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case item::nodeRain: return Totals(a->rainfall, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(a->release, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(a->releaseSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::divertedVolume: return Totals(a->recharge, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedSalinity: return Totals(a->rechargeSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::volumeHeld: return Held(a->volume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::storeSalinity: return Held(a->salinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::supplyOut: return Totals(a->supplyGiven, Fmt::F1, Fmt::F2, Fmt::F0);
        case item::supplyOutSalinity: return Totals(a->supplyGivenSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(a->supplyReceived, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(a->supplyReceivedSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::waterLoss: return Totals(a->loss, Fmt::F1, Fmt::F1, Fmt::F0);
        // An aquifer has no area to spread water over, so the depth columns take the shared cells
        // for nodes without one instead of dividing.
        case item::catchmentRainDepth: return NoAreaRainDepth();
        case item::catchmentRunoffDepth: return NoAreaRunoffDepth();
        case item::drainTo: return Totals(a->inflowTotal, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueWaterCost: return Totals(a->cost, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::recoveredWaterCost: return Totals(a->revenue, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueCostPerKl: return perUnitGiven(a->cost, a->supplyGiven);
        case item::recoveredCostPerKl: return perUnitGiven(a->revenue, a->supplyGiven);
        case item::trueDrainOut: return Totals(a->unflaggedRelease, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return NoAreaObservedDepth();
        case kSecondParcel:
        case kThirdParcel:
        // kSecondParcel gives 0 + 1 = slot 1 and kFourthParcel gives 2 + 1 = slot 3.
        case kFourthParcel: return parcelCell(*a, static_cast<std::size_t>(item - kSecondParcel + 1));
        case item::energySupply: return Totals(a->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced:
            // This column alone shows the CO2 divided by 1000: a day's 2500 in the record is
            // written as 2.5.
            return ValueCell{{LineValue{Fmt::F3, a->co2.Day / 1000.0f}, LineValue{Fmt::F3, a->co2.Month / 1000.0f},
                              LineValue{Fmt::F3, a->co2.Year / 1000.0f}}};
        case item::energyCostPerKwh:
            // The divisor is the energy used, not the energy demanded, period by period.
            return Ratios({a->energyCost.Day, a->energyCost.Month, a->energyCost.Year},
                          {a->energyUsed.Day, a->energyUsed.Month, a->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::energyCost: return Totals(a->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case item::co2PerKl:
            // Uses the record's CO2 undivided, unlike the co2Produced column: 2500 over 500 kL
            // gives 5, not 0.005.
            return Ratios({a->co2.Day, a->co2.Month, a->co2.Year},
                          {a->supplyGiven.Day, a->supplyGiven.Month, a->supplyGiven.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                          {Fmt::F2, Fmt::F2, Fmt::F2});
        default: return std::nullopt;
    }
}

// Mixes two time scales: the water flows other than the loss are those of the sub-step, while the
// loss, the costs, the energy and the salinities of recharge and supply are the Day figures as
// they stand when the line is written. Adding up the hourly values of a Day column would count the
// same amounts repeatedly.
std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, 0.0f};  // station 0: an aquifer takes no rain
        case item::drainOut: return LineValue{Fmt::F1c, a->release.Step};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, a->stepReleaseSalinity};
        case item::divertedVolume: return LineValue{Fmt::F1c, a->recharge.Step};
        case item::divertedSalinity: return LineValue{Fmt::F0, a->rechargeSalinity.Day};
        case item::volumeHeld: return LineValue{Fmt::F1c, a->volume};
        case item::storeSalinity: return LineValue{Fmt::F0c, a->salinity};
        case item::supplyOut: return LineValue{Fmt::F1c, a->supplyGiven.Step};
        case item::supplyOutSalinity: return LineValue{Fmt::F0, a->supplyGivenSalinity.Day};
        case item::supplyTo: return LineValue{Fmt::F1c, a->supplyReceived.Step};
        case item::supplyToSalinity: return LineValue{Fmt::F0, a->supplyReceivedSalinity.Day};
        case item::waterLoss: return LineValue{Fmt::F1c, a->loss.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, 0.0f};
        case item::catchmentRunoffDepth: return LineValue{Fmt::F1, 0.0f};
        // Reads lastInflow because ownStep sets inflow itself back to 0 in each sub-step.
        case item::drainTo: return LineValue{Fmt::F1c, a->lastInflow};
        case item::trueWaterCost: return LineValue{Fmt::F1, a->cost.Day};
        case item::recoveredWaterCost: return LineValue{Fmt::F1, a->revenue.Day};
        // Numerator and divisor are handed over apart, with the threshold and the F2 format that
        // perUnitGiven uses, so the hourly column follows the same rule as the daily line when
        // nothing was given.
        case item::trueCostPerKl: return LineValue{Fmt::F3, a->cost.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case item::recoveredCostPerKl: return LineValue{Fmt::F3, a->revenue.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case item::energySupply: return LineValue{Fmt::F1c, a->energyUsed.Day};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    // This function indexes the table directly, without ResultRecord's check, so an index outside
    // it has to be turned away here. The sign is tested before the cast, which would make -1 a
    // huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= AquiferRecords(ctx).size()) return;
    AquiferNode& a = AquiferRecords(ctx)[static_cast<std::size_t>(index)];
    // Only the Step part is cleared. The day, month and year sums in the same totals must stay, or
    // the daily and longer lines would lose water already counted.
    for (PeriodTotal* t : {&a.release, &a.releaseSalinity, &a.recharge, &a.supplyGiven, &a.supplyGivenSalinity,
                           &a.supplyReceived, &a.supplyReceivedSalinity})
        t->Step = 0.0f;
    // These two are plain values outside the period totals, so the loop cannot reach them; left
    // alone, lastInflow would go on appearing in the hourly inflow column.
    a.lastInflow = 0.0f;
    a.lastInflowSalinity = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const AquiferNode* a = ResultRecord<AquiferKindStore>(ctx, index);
    // With no record the row is left untouched and no head is returned.
    if (!a) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(a->inflowTotal));
    r.perYear(Col::supplyIn, RunTotal(a->supplyReceived));
    r.perYear(Col::supplyOut, RunTotal(a->supplyGiven));
    r.perYear(Col::lossReuse, RunTotal(a->loss));
    // Positive when the aquifer ends the run fuller than it began: 500 at the start and 620 at the
    // end enter as 120, the reverse as -120.
    r.perYear(Col::storeChange, a->assessedVolume - a->initialVolume);
    r.perYear(Col::nodeOutflow, RunTotal(a->release));
    // Recharge goes under the divert column, matching resultCell, which reports it as the diverted
    // volume.
    r.perYear(Col::divertSewer, RunTotal(a->recharge));
    SummaryCostColumns(r, a->cost, a->revenue, a->supplyGiven);
    return SummaryRowHead{"Aquifer", "-Aquifer,"};
}

// The column heads of the aquifer's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 4}},
    {item::gardenExternalSupply, {"Sal(0)", 12}},
    {item::industryExternalSupply, {"Sal(1)", 10}},
    {item::drinkInternalSupply, {"Sal(2)", 10}},
    {item::washInternalSupply, {"Sal(3)", 10}},
    {item::toiletInternalSupply, {"Sal(4)", 10}},
    {item::gardenInternalSupply, {"Sal(5)", 10}},
    {item::industryInternalSupply, {"Sal(6)", 10}},
    {kSecondParcel, {"Sal(7)", 10}},
    {kThirdParcel, {"Sal(8)", 10}},
    {kFourthParcel, {"Sal(9)", 10}},
    {item::co2PerKl, {"BattSupply", 20}},  // no name of its own: that of the first kind with the column
};

// The aquifer's pumping energy: charged to its power node, then booked at its prices.
void aquiferCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    // Passes on the demand alone; the energy used, the CO2 and the cost are left to aquiferBook,
    // which also receives the shares.
    ChargeOrCredit(p, NodeRecord(AquiferRecords(ctx), ctx, node).energyDemand);
}
void aquiferBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    AquiferNode& a = NodeRecord(AquiferRecords(ctx), ctx, node);
    // The water cost total is handed over beside the energy cost, so that pumping can count
    // towards the cost of water and its cost per kilolitre too.
    BookWaterUser({a.energyDemand, a.energyUsed, a.co2, a.energyCost, a.cost}, clock, p, shares, true);
}

// The day's end: the offered water refreshed, then the year's costs checked.
void dayEnd(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    // The refresh goes first, so that the check sees the record as the day leaves it. Checking at
    // each day's end stops the run on the day a year's cost passes its limit, not when the year
    // closes.
    RecordDayPhase<AquiferKindStore, RefreshAquiferAtDayEnd>(ctx, node, clock);
    refuseYearCostBeyondReach(ctx, node, clock);
}

}  // namespace

// An aquifer takes no rain: its rain station is never shifted.
const NodeKindRow kAquiferKindRow{
    .Kind = AquiferKindStore::kKind,
    .Name = "aquifer",
    .Keywords = {"ASR_bore"},
    .TableLimit = kAquiferTableSize,
    .Roles = kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated,
    .MakeStore = MakeKindStore<AquiferKindStore>,
    .Create = create,
    .Links = RecordLinks<AquiferKindStore>,
    .Downstream = RecordDownstream<AquiferKindStore, Outlet<&AquiferNode::drainTo, hm::nodefile::head::drainTo>>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<AquiferKindStore, RollUpAquiferDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<AquiferKindStore, RollAquiferPeriodTotals, AquiferWarmUpVolume,
                                                     &AquiferNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = dayEnd,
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
