// The store's row of the node kind table, with its result cells, column heads and water
// summary row: reservoirs, tanks, off-stream and external stores.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/storage_kind.h"
#include "engine/models/step_clock.h"
#include "platform/core/node_layout.h"

namespace hm::engine {
namespace {

// Takes a node number and finds the record through the feature table, whereas resultCell,
// hourlyValue, clearStepValues and summaryRow further down take the record's index in the store
// table. The two numberings differ, so passing one for the other reaches a different store or
// none. The reference points into the kind's table, which create makes longer, so don't hold it
// while nodes are still being added.
StorageNode& store(RunContext& ctx, std::int32_t node) { return NodeRecord(StorageRecords(ctx), ctx, node); }

// A sale income or cost of water of a year beyond any result ends the run, naming the cost line.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const StorageNode& n = store(ctx, node);
    // Each entry points at the record's own total and copies nothing, so the list is good only as
    // long as n. The cost of water also passes its daily asset cost, widened to double; the sale
    // income has no such part.
    const PricedTotal priced[] = {{&n.recoveredCost, "sale income", hm::nodefile::costs::costLine},
                                  {&n.costOfWater, "cost of water", hm::nodefile::costs::costLine, hm::nodefile::costs::costLine,
                                   static_cast<double>(n.costs.DailyAssetCost)}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}
// The calibration readers get the context as const and so take this overload; the phases that
// change a store take the one above.
const StorageNode& store(const RunContext& ctx, std::int32_t node) { return NodeRecord(StorageRecords(ctx), ctx, node); }

// Makes the record of one store and reads its node file into it. The record joins the table before
// the file is read, because both readers are given its index.
std::int32_t create(RunContext& ctx, const std::string& keyword, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(StorageRecords(ctx), kStorageKindRow, node);
    StorageNode& st = StorageRecords(ctx).back();
    // Comes before either reader, so that whatever the file doesn't set keeps its initial value
    // and nothing the file does set is overwritten.
    InitStorageNode(st);
    // Only the word external has a reader of its own. Reservoir, tank and offstream share
    // ReadStorageNode, which is also given the node number and the station tables.
    if (keyword == "external")
        ReadExternalStore(st, lines, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, SharedUseDistribution(ctx));
    else
        ReadStorageNode(st, lines, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations,
                        SharedUseDistribution(ctx));
    // Set after InitStorageNode and the reader, so neither can undo it. In an ordinary run
    // PlainHeldSums is false and the held volume keeps its rounding carry.
    st.volumeCarry.plain = ctx.PlainHeldSums;
    return index;
}

// A store compares its outflow, its volume held or its stored salinity.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const StorageNode& st = store(ctx, node);
    // The flow is the day's total, while volume and salinity are what the store holds at the
    // moment of the call. Any other observed kind gives 0, which a caller can't tell from a true
    // zero.
    switch (observedKind) {
        case kObservedFlow: return st.outflow.Day;
        case kObservedVolume: return st.volume;
        case kObservedSalinity: return st.salinity;
        default: return 0.0f;
    }
}

// An empty result means the store has no value for that sub-step, so a real 0 stays distinct.
// Salinity has no array by sub-step and comes back empty here, although calibrationValue answers
// it for the day.
std::optional<float> subStepCalibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind,
                                             std::int32_t subStep) {
    const StorageNode& st = store(ctx, node);
    // The arrays are indexed from 0 to kHoursPerDay - 1. The test stands before the cast because a
    // negative sub-step cast to size_t would become a huge index.
    if (subStep < 0 || subStep >= kHoursPerDay) return std::nullopt;
    const auto k = static_cast<std::size_t>(subStep);
    switch (observedKind) {
        case kObservedFlow: return st.subStepOutflows[k];
        case kObservedVolume: return st.subStepVolumes[k];
        default: return std::nullopt;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    StorageNode& st = store(ctx, node);
    // The starting point of the summary's store change. The row below hands the same
    // StorageWarmUpVolume to the period roll-up that fills assessedVolume, so both ends of the
    // change are measured alike; change the measure in one place and the other must follow.
    st.warmUpVolume = StorageWarmUpVolume(st);
}

void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(StorageRecords(ctx), records, [&](StorageNode& st) {
        // Runs before the inflow fields are cleared: with the clearing moved above it, the step
        // would be handed zeros in place of what they held. Rain and evaporation are looked up
        // separately, since a store may name a different station for each.
        StepStorageNode(st, clock, ctx.Stations.ClimateAt(st.climateStation), ctx.Stations.EvapAt(st.evapStation));
        // The sub-step's inflow starts afresh for the routing.
        st.stepInflow = 0.0f;
        st.stepInflowSalinity = 0.0f;
        st.stepInflowQuality = 0.0f;
    });
}

// Starts the count of what this store was supplied at zero for the sub-step; otherwise the amount
// of the sub-step before would still be in it.
void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) { store(ctx, node).suppliedThisStep = 0.0f; }
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    StorageNode& st = store(ctx, node);
    // A store without a power link skips the calculation, so its stepEnergy, which storeCharge and
    // storeBook read, isn't updated here.
    if (st.hasPowerLink) SetStorageStepEnergy(st, clock);
}
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float salinity) {
    DebitStorageSource(store(ctx, node), clock, amount, salinity);
}

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnitThreshold = 0.00001;

// A quantity per kilolitre supplied from the store (cost, revenue, carbon dioxide): "0.00, "
// in every line when nothing was supplied.
ValueCell perUnitSupplied(const PeriodTotal& numerator, const PeriodTotal& supplied) {
    // Each line divides the totals of its own period, so the month and year are weighted by volume
    // and are no mean of the daily ratios. With a cost of 10 for 10 supplied on one day and 10 for
    // 40 on the next, the days give 1 and 0.25 and the two together 20 / 50 = 0.4, not 0.625.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {supplied.Day, supplied.Month, supplied.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// The volume held in the daily and monthly lines, the year's mean volume in the annual line.
ValueCell volumeCell(const StorageNode& s) {
    ValueCell c = Held(s.volume, Fmt::F1c, Fmt::F1, Fmt::F0);
    // Held puts the present volume in all three lines, and only the annual value is replaced, its
    // format staying as set. A store holding 80 at the year's end with a mean of 65 shows 80 in
    // the daily and monthly lines and 65 in the annual one.
    c.Lines[kAnnualLine].Value = s.averageVolume;
    return c;
}

// Carbon dioxide is held in kilograms and written in tonnes.
ValueCell tonnes(const PeriodTotal& kg) {
    // Each period is divided on its own: 2500 kg gives 2.5 tonnes. With three decimals, a day of
    // 0.4 kg is 0.0004 tonnes and shows as zero, though it still counts in the month and year.
    return ValueCell{{LineValue{Fmt::F3, kg.Day / 1000.0f}, LineValue{Fmt::F3, kg.Month / 1000.0f},
                      LineValue{Fmt::F3, kg.Year / 1000.0f}}};
}


// Turns one result item of a store into its daily, monthly and annual values. It is empty both
// when the index has no record and when a store has no such item.
std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const StorageNode* s = ResultRecord<StorageKindStore>(ctx, index);
    if (!s) return std::nullopt;
    const float area = s->contributingArea;
    switch (item) {
        case item::nodeRain: return Totals(s->rainDepth, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(s->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(s->outflowSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::drainOutQuality: return Totals(s->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedVolume: return Totals(s->inflowKept, Fmt::F1, Fmt::F1, Fmt::F1c);
        case item::divertedSalinity: return Totals(s->inflowKeptSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::nodeDrainage: return Totals(s->rainGain, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::volumeHeld: return volumeCell(*s);
        case item::storeSalinity: return Held(s->salinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::supplyOut: return Totals(s->supplyOut, Fmt::F1c, Fmt::F2, Fmt::F0);
        case item::supplyOutSalinity: return Totals(s->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(s->supplyIn, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(s->supplyInSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        // The losses already include the seepage of the next item, so the two must not be added
        // together. The evaporation item after them is a depth, not a volume.
        case item::waterLoss: return Totals(s->losses, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::seepage: return Totals(s->seepage, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::evaporation: return Totals(s->evapDepth, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::catchmentRainDepth: return CatchmentRainDepth(s->contributingRain, area);
        case item::catchmentRunoffDepth: return CatchmentRunoffDepth(s->outflow, area);
        case item::drainTo: return Totals(s->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueWaterCost: return Totals(s->costOfWater, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::recoveredWaterCost: return Totals(s->recoveredCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueCostPerKl: return perUnitSupplied(s->costOfWater, s->supplyOut);
        case item::recoveredCostPerKl: return perUnitSupplied(s->recoveredCost, s->supplyOut);
        case item::trueDrainOut: return Totals(s->calibrationOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        // The observed values belong to the run's one calibration series, not to this store; only
        // the area that turns them into a depth is the store's own.
        case item::observedRunoffDepth: return ObservedDepth(ctx.CalibrationValues, area);
        case item::energySupply: return Totals(s->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced: return tonnes(s->co2Produced);
        // Divides by the energy used and not by the water supplied, with formats of its own, so
        // perUnitSupplied doesn't fit it.
        case item::energyCostPerKwh:
            return Ratios({s->energyCost.Day, s->energyCost.Month, s->energyCost.Year},
                          {s->energyUsed.Day, s->energyUsed.Month, s->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::energyCost: return Totals(s->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        // Uses the kilograms as held, without the division by 1000 that tonnes makes, so this item
        // is in kilograms per kilolitre while co2Produced is in tonnes.
        case item::co2PerKl: return perUnitSupplied(s->co2Produced, s->supplyOut);
        default: return std::nullopt;
    }
}

// Mixes two sorts of value. Those from step fields and lastInflow belong to the sub-step, and
// those ending in Day are the day's figure as it stands when the line is written. Items that
// resultCell knows but this switch doesn't, such as energyCost and co2Produced, have no hourly
// value and come back empty.
std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const StorageNode* s = ResultRecord<StorageKindStore>(ctx, index);
    if (!s) return std::nullopt;
    const float area = s->contributingArea;
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, s->stationStepRain};
        case item::drainOut: return LineValue{Fmt::F1c, s->stepOutflow};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, s->stepOutflowSalinity};
        case item::drainOutQuality: return LineValue{Fmt::F1, s->outflowQuality.Day};
        case item::divertedVolume: return LineValue{Fmt::F1c, s->stepInflowKept};
        case item::divertedSalinity: return LineValue{Fmt::F0, s->inflowKeptSalinity.Day};
        case item::nodeDrainage: return LineValue{Fmt::F1, s->rainGain.Day};
        case item::volumeHeld: return LineValue{Fmt::F1c, s->volume};
        case item::storeSalinity: return LineValue{Fmt::F0c, s->salinity};
        case item::supplyOut: return LineValue{Fmt::F1c, s->stepSupplyOut};
        case item::supplyOutSalinity: return LineValue{Fmt::F0, s->stepSupplyOutSalinity};
        case item::supplyTo: return LineValue{Fmt::F1c, s->stepSupplyIn};
        case item::supplyToSalinity: return LineValue{Fmt::F0, s->stepSupplyInSalinity};
        case item::waterLoss: return LineValue{Fmt::F1c, s->losses.Day};
        case item::seepage: return LineValue{Fmt::F1, s->seepage.Day};
        case item::evaporation: return LineValue{Fmt::F1, s->evapDepth.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, s->contributingRain.Day, true, area, 0.0001, Fmt::F1};
        // The value is divided by the area when it is written: an outflow of 50 from an area of
        // 10000 gives 1000 * 50 / 10000 = 5. The area goes along as the divisor so that an area of
        // zero can be caught there.
        case item::catchmentRunoffDepth: return LineValue{Fmt::F3, 1000.0f * s->outflow.Day, true, area, 0.0, Fmt::F1};
        case item::drainTo: return LineValue{Fmt::F1c, s->lastInflow};
        case item::trueWaterCost: return LineValue{Fmt::F1, s->costOfWater.Day};
        case item::recoveredWaterCost: return LineValue{Fmt::F1, s->recoveredCost.Day};
        case item::trueCostPerKl: return LineValue{Fmt::F3, s->costOfWater.Day, true, s->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case item::recoveredCostPerKl: return LineValue{Fmt::F3, s->recoveredCost.Day, true, s->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case item::energySupply: return LineValue{Fmt::F1c, s->energyUsed.Day};
        default: return std::nullopt;
    }
}

// Zeroes the sub-step figures that hourlyValue reads, all but the station's rain. The volume, the
// salinity and the day's totals stay, because they carry on from one sub-step to the next.
void clearStepValues(RunContext& ctx, std::int32_t index) {
    // An index outside the table is ignored. The negative test comes first because the cast would
    // turn -1 into a very large number.
    if (index < 0 || static_cast<std::size_t>(index) >= StorageRecords(ctx).size()) return;
    StorageNode& s = StorageRecords(ctx)[static_cast<std::size_t>(index)];
    s.stepOutflow = s.stepOutflowSalinity = 0.0f;
    s.stepInflowKept = 0.0f;
    s.stepSupplyOut = s.stepSupplyOutSalinity = 0.0f;
    s.stepSupplyIn = s.stepSupplyInSalinity = 0.0f;
    s.lastInflow = 0.0f;
}

// How the summary writes its catchment columns.
constexpr SummaryCatchmentRule kStoreLike{0.0001, ",%0.1f", 1.0};

// Item 39's unit of an observed volume: a tank's is the one of tanks.
std::int32_t observedVolumeUnit(const RunContext& ctx, std::int32_t index) {
    const StorageNode* s = ResultRecord<StorageKindStore>(ctx, index);
    // The null test belongs to the condition, so an index without a record gets the common unit,
    // as does every store that isn't a tank.
    return s && s->StorageType == kStorageTank ? 2 : kObservedVolumeUnit;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const StorageNode* s = ResultRecord<StorageKindStore>(ctx, index);
    if (!s) return std::nullopt;
    SummaryRowHead head;
    // The head is chosen before any column is filled, so a type without a row returns with r
    // untouched. A new storage type needs a case here or its stores are left out of the summary.
    switch (s->StorageType) {
        case 0: head = {"Reservoir", "-Reservoir,"}; break;
        case 1: head = {"Tank", "-Tank,"}; break;
        case 2: head = {"Offstream", "-OffstrmStore,"}; break;
        case 6: head = {"External", "-External,"}; break;
        case 14: head = {"StreamStore", "-Streamstore,"}; break;
        default: return std::nullopt;
    }
    const bool external = s->StorageType == 6;
    r.perYear(Col::nodeInflow, RunTotal(s->inflow));
    r.perYear(Col::waterGain, RunTotal(s->rainGain));
    r.perYear(Col::drainExtract, RunTotal(s->inflowKept));
    r.perYear(Col::supplyIn, RunTotal(s->supplyIn));
    r.perYear(Col::supplyOut, RunTotal(s->supplyOut));
    // An external store gets no water use or loss figure, and its store change is a fixed 0 in
    // place of a difference of volumes.
    if (!external) {
        r.perYear(Col::waterUse, RunTotal(s->scheduledRelease));
        r.perYear(Col::lossReuse, RunTotal(s->losses));
        // Positive when the store ends fuller than it began: 400 after the warm-up and 460 at the
        // end give +60, and the reverse gives -60.
        r.perYear(Col::storeChange, s->assessedVolume - s->warmUpVolume);
    } else {
        r.filePerYear(Col::storeChange, 0.0);
    }
    r.perYear(Col::nodeOutflow, RunTotal(s->outflow));
    // Seepage has its own column and is taken out of the losses below, so the two columns add up
    // to the losses: losses of 12 with a seepage of 5 give 5 here and 7 as evaporation.
    r.perYear(Col::seepageLoss, RunTotal(s->seepage));
    // The store's losses are its evaporation and its seepage: Evap Loss is the evaporation.
    r.perYear(Col::evapLoss, RunTotal(s->losses) - RunTotal(s->seepage));
    SummaryCostColumns(r, s->costOfWater, s->recoveredCost, s->supplyOut);
    r.perYear(Col::localRain, RunTotal(s->rainDepth));
    r.catchment(static_cast<double>(s->contributingArea), RunTotal(s->contributingRain), RunTotal(s->outflow), kStoreLike);
    return head;
}

// The column heads of the store's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 3}},
    {item::soilStore, {"Seep_depth", 5}},
    {item::co2PerKl, {"BattSupply", 20}},  // no name of its own: that of the first kind with the column
};

// The store's pumping energy: charged to its power node, then booked at its prices.
void storeCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    // Reads the energy that the stepEnergy phase worked out, so that phase has to run first in the
    // sub-step.
    ChargeOrCredit(p, NodeRecord(StorageRecords(ctx), ctx, node).stepEnergy);
}
void storeBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    StorageNode& s = NodeRecord(StorageRecords(ctx), ctx, node);
    // The cost of water is handed over along with the energy totals, so the price of pumping can
    // count in the cost per kilolitre as well as in the energy cost.
    BookWaterUser({s.stepEnergy, s.energyUsed, s.co2Produced, s.energyCost, s.costOfWater}, clock, p, shares, true);
}

// The node reads its rain and evaporation as depths from the columns headed rain and evap.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) {
    StationColumnsRead r;
    // Every store reads the same two columns in the same way, so neither the node nor the context
    // is consulted; the other columns keep their defaults.
    r.quantity[kRainColumn] = r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    r.oneOf[kRainColumn] = r.oneOf[kEvapColumn] = true;
    r.what[kRainColumn] = r.what[kEvapColumn] =
        "a store reads its rain and evaporation as depths from the columns headed rain and evap";
    return r;
}

}  // namespace

// The run reaches the functions above through this row. Phases that need only the record and the
// clock are the model's functions wrapped by templates; those written out above also need the
// stations, the power node or a condition. The keyword external is compared again in create, so a
// change to it here must be made there too, or such a node would be read by ReadStorageNode.
const NodeKindRow kStorageKindRow{
    .Kind = StorageKindStore::kKind,
    .Name = "storage",
    .Keywords = {"reservoir", "tank", "external", "offstream"},
    .TableLimit = kStorageTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated | kRoleHydroStore,
    .MakeStore = MakeKindStore<StorageKindStore>,
    .Create = create,
    .Links = RecordLinks<StorageKindStore>,
    .StationColumns = stationColumns,
    .Downstream = RecordDownstream<StorageKindStore, Outlet<&StorageNode::drainTo, hm::nodefile::head::drainTo>>,
    .CalibrationValue = calibrationValue,
    .SubStepCalibrationValue = subStepCalibrationValue,
    .RollUpDay = RecordDayPhase<StorageKindStore, RollUpStorageDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<StorageKindStore, RollStoragePeriodTotals, StorageWarmUpVolume,
                                                     &StorageNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = refuseYearCostBeyondReach,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<StorageKindStore, ReleaseStorageOutflow>,
    .Receive = RecordReceivePhase<StorageKindStore, ReceiveStorageInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<StorageKindStore, RequestStorageSupply>,
    .DrawSupply = RecordDrawPhase<StorageKindStore, DrawStorageSupply>,
    .OfferSupply = RecordOfferPhase<StorageKindStore, OfferStorageSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = {storeCharge, storeBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<StorageKindStore>,
                .NodeObservedVolumeUnit = observedVolumeUnit,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
