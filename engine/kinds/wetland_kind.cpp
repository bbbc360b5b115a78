// The wetland's row of the node kind table, with its result cells, column heads and water
// summary row.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/wetland_kind.h"
#include "platform/core/node_layout.h"

namespace hm::engine {
namespace {

WetlandNode& wetland(RunContext& ctx, std::int32_t node) { return NodeRecord(WetlandRecords(ctx), ctx, node); }

// A sale income or cost of water of a year beyond any result ends the run, naming the cost line.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    const WetlandNode& n = wetland(ctx, node);
    const PricedTotal priced[] = {{&n.supplyIncome, "sale income", hm::nodefile::costs::costLine},
                                  {&n.costOfWater, "cost of water", hm::nodefile::costs::costLine, hm::nodefile::costs::costLine,
                                   static_cast<double>(n.costs.DailyAssetCost)}};
    RefuseYearCostBeyondReach(ctx, node, priced);
}

const WetlandNode& wetland(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(WetlandRecords(ctx), ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(WetlandRecords(ctx), kWetlandKindRow, node);
    WetlandNode& w = WetlandRecords(ctx).back();
    InitWetlandNode(w);
    ReadWetlandNode(w, lines, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations);
    w.volumeCarry.plain = ctx.PlainHeldSums;
    return index;
}

// A wetland compares its release (flow), its volume held or, for salinity, the initial
// salinity of its node file, which no step changes.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const WetlandNode& w = wetland(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return w.outflow.Day;
        case kObservedVolume: return w.volume;
        case kObservedSalinity: return w.initialSalinity;
        default: return 0.0f;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    WetlandNode& w = wetland(ctx, node);
    w.warmUpVolume = WetlandWarmUpVolume(w);
}

void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(WetlandRecords(ctx), records, [&](WetlandNode& w) {
        StepWetlandNode(w, clock, ctx.Stations.ClimateAt(w.climateStation), ctx.Stations.EvapAt(w.evapStation));
        // Then only the network values start afresh for the routing: drainage gathered, or
        // water a supply draw spilled, waits in the sub-step inflow for the wetland's release.
        w.stepUpstreamArea = 0.0f;
        w.stepUpstreamRain = 0.0f;
    });
}

void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) { wetland(ctx, node).suppliedToday = 0.0f; }
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    WetlandNode& w = wetland(ctx, node);
    if (w.hasPowerLink) SetWetlandStepEnergy(w, clock);
}
// The wetland gives its oldest water, whose salinity it offered.
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float) {
    DebitWetlandSource(wetland(ctx, node), clock, amount);
}

// ---- Result cells, hourly values and water summary row ----

constexpr double kPerUnitThreshold = 0.00001;

// A value per kilolitre given: "0.00, " in every line when nothing was given.
ValueCell perUnitGiven(const PeriodTotal& numerator, const PeriodTotal& given) {
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {given.Day, given.Month, given.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// The wetland writes the volumes of its newest, second and third newest parcels under the
// codes the general list gives the town's tank volumes (heads Vol(2) to Vol(4)): its own
// names for them.
constexpr std::int32_t kNewestParcelVolume = item::tank1Volume;
constexpr std::int32_t kSecondParcelVolume = item::tank2Volume;
constexpr std::int32_t kThirdParcelVolume = item::tank3Volume;

// The volume of a parcel (0 the newest); a parcel that is not in use holds nothing.
ValueCell parcelVolume(const WetlandNode& w, std::size_t slot) {
    const float v = slot < w.parcels.size() ? w.parcels[slot].volume : 0.0f;
    return Held(v, Fmt::F0, Fmt::W6, Fmt::W6);
}

// Item 7: the quality code of the water the wetland gives as a source, its newest parcel's.
float heldQuality(const WetlandNode& w) { return w.parcels.empty() ? 0.0f : w.parcels.front().qualityCode; }


std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const WetlandNode* w = ResultRecord<WetlandKindStore>(ctx, index);
    if (!w) return std::nullopt;
    const float area = w->upstreamArea;
    switch (item) {
        case item::nodeRain: return Totals(w->rainDepth, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(w->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(w->outflowSalinity, Fmt::F0c, Fmt::F0c, Fmt::F0c);
        case item::drainOutQuality: return Totals(w->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedQuality: return Held(heldQuality(*w), Fmt::F1, Fmt::F1, Fmt::F1);
        case item::volumeHeld: return Held(w->volume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::storeSalinity: return Held(w->storedSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::supplyOut: return Totals(w->supplyOut, Fmt::F1, Fmt::F2, Fmt::F0);
        case item::supplyOutSalinity: return Totals(w->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(w->supplyIn, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(w->supplyInSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::waterLoss: return Totals(w->evaporationLoss, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::seepage: return Totals(w->seepage, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::catchmentRainDepth: return CatchmentRainDepth(w->upstreamRain, area);
        case item::catchmentRunoffDepth: return CatchmentRunoffDepth(w->outflow, area);
        case item::drainTo: return Totals(w->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueWaterCost: return Totals(w->costOfWater, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::recoveredWaterCost: return Totals(w->supplyIncome, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueCostPerKl: return perUnitGiven(w->costOfWater, w->supplyOut);
        case item::recoveredCostPerKl: return perUnitGiven(w->supplyIncome, w->supplyOut);
        case item::trueDrainOut: return Totals(w->calibrationOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return ObservedDepth(ctx.CalibrationValues, area);
        case kNewestParcelVolume: return parcelVolume(*w, 0);
        case kSecondParcelVolume: return parcelVolume(*w, 1);
        case kThirdParcelVolume: return parcelVolume(*w, 2);
        case item::energySupply: return Totals(w->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::co2Produced: {
            // Kilograms held, tonnes written.
            const PeriodTotal& c = w->co2Produced;
            return ValueCell{{LineValue{Fmt::F3, c.Day / 1000.0f}, LineValue{Fmt::F3, c.Month / 1000.0f},
                              LineValue{Fmt::F3, c.Year / 1000.0f}}};
        }
        case item::energyCostPerKwh:
            return Ratios({w->energyCost.Day, w->energyCost.Month, w->energyCost.Year},
                          {w->energyUsed.Day, w->energyUsed.Month, w->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case item::energyCost: return Totals(w->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case item::referenceEnergyPerKwh: return Totals(w->supplyIncome, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::referenceEnergyCost: return Totals(w->costOfWater, Fmt::F0, Fmt::F02, Fmt::F2);
        case item::co2PerKl: return perUnitGiven(w->co2Produced, w->supplyOut);
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const WetlandNode* w = ResultRecord<WetlandKindStore>(ctx, index);
    if (!w) return std::nullopt;
    const float area = w->upstreamArea;
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, w->hourRain};
        case item::drainOut: return LineValue{Fmt::F1c, w->hourOutflow};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, w->outflowSalinity.Day};
        case item::drainOutQuality: return LineValue{Fmt::F1, w->outflowQuality.Day};
        case item::divertedQuality: return LineValue{Fmt::F1, heldQuality(*w)};
        case item::volumeHeld: return LineValue{Fmt::F1c, w->volume};
        case item::storeSalinity: return LineValue{Fmt::F0c, w->storedSalinity};
        case item::supplyOut: return LineValue{Fmt::F1c, w->hourWithdrawal};
        case item::supplyOutSalinity: return LineValue{Fmt::F0, w->supplyOutSalinity.Day};
        case item::supplyTo: return LineValue{Fmt::F1c, w->hourSupplyIn};
        case item::supplyToSalinity: return LineValue{Fmt::F0, w->supplyInSalinity.Day};
        case item::waterLoss: return LineValue{Fmt::F1c, w->evaporationLoss.Day};
        case item::seepage: return LineValue{Fmt::F1, w->seepage.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, w->upstreamRain.Day, true, area, 0.0001, Fmt::F1};
        case item::catchmentRunoffDepth: return LineValue{Fmt::F3, 1000.0f * w->outflow.Day, true, area, 0.0, Fmt::F1};
        case item::drainTo: return LineValue{Fmt::F1c, w->hourInflow};
        case item::trueWaterCost: return LineValue{Fmt::F1, w->costOfWater.Day};
        case item::recoveredWaterCost: return LineValue{Fmt::F1, w->supplyIncome.Day};
        case item::trueCostPerKl: return LineValue{Fmt::F3, w->costOfWater.Day, true, w->supplyOut.Day, 0.00001, Fmt::F2};
        case item::recoveredCostPerKl: return LineValue{Fmt::F3, w->supplyIncome.Day, true, w->supplyOut.Day, 0.00001, Fmt::F2};
        case item::energySupply: return LineValue{Fmt::F1c, w->energyUsed.Day};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= WetlandRecords(ctx).size()) return;
    WetlandNode& w = WetlandRecords(ctx)[static_cast<std::size_t>(index)];
    w.hourRain = 0.0f;
    w.hourInflow = w.hourInflowSalinity = 0.0f;
    w.hourOutflow = w.hourOutflowSalinity = 0.0f;
    w.hourSupplyIn = w.hourSupplyInSalinity = 0.0f;
    w.hourWithdrawal = w.hourWithdrawalSalinity = 0.0f;
    w.stepSeepage = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const WetlandNode* w = ResultRecord<WetlandKindStore>(ctx, index);
    if (!w) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(w->inflow));
    r.perYear(Col::waterGain, RunTotal(w->rainGain));
    r.perYear(Col::supplyIn, RunTotal(w->supplyIn));
    r.perYear(Col::supplyOut, RunTotal(w->supplyOut));
    // The water lost leaves by evaporation and by seepage; Evap Loss and SeepageLoss show
    // each part.
    r.perYear(Col::lossReuse, RunTotal(w->evaporationLoss) + RunTotal(w->seepage));
    r.perYear(Col::storeChange, w->assessedVolume - w->warmUpVolume);
    r.perYear(Col::nodeOutflow, RunTotal(w->outflow));
    r.perYear(Col::divertSewer, 0.0);  // a wetland diverts nothing
    r.perYear(Col::seepageLoss, RunTotal(w->seepage));
    r.perYear(Col::evapLoss, RunTotal(w->evaporationLoss));
    SummaryCostColumns(r, w->costOfWater, w->supplyIncome, w->supplyOut);
    r.perYear(Col::localRain, RunTotal(w->rainDepth));
    return SummaryRowHead{"Wetland", "-Wetland,"};
}

// The column heads of the wetland's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 2}},
    {item::gardenExternalSupply, {"Qc(0)", 18}},
    {item::industryExternalSupply, {"Qc(1)", 18}},
    {item::drinkInternalSupply, {"Qc(2)", 18}},
    {item::washInternalSupply, {"Qc(3)", 18}},
    {item::toiletInternalSupply, {"Qc(4)", 18}},
    {item::gardenInternalSupply, {"Vol(0)", 2}},
    {item::industryInternalSupply, {"Vol(1)", 2}},
    {kNewestParcelVolume, {"Vol(2)", 2}},
    {kSecondParcelVolume, {"Vol(3)", 2}},
    {kThirdParcelVolume, {"Vol(4)", 2}},
    {item::referenceEnergyPerKwh, {"EnergyRef", 22}},  // no name of its own: that of the first kind with the column
    {item::referenceEnergyCost, {"EnergyRef$", 17}},  // no name of its own: that of the first kind with the column
    {item::co2PerKl, {"BattSupply", 20}},  // no name of its own: that of the first kind with the column
};

// The wetland's pumping energy: charged to its power node, then booked at its prices.
void wetlandCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    ChargeOrCredit(p, NodeRecord(WetlandRecords(ctx), ctx, node).stepEnergy);
}
void wetlandBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    WetlandNode& w = NodeRecord(WetlandRecords(ctx), ctx, node);
    BookWaterUser({w.stepEnergy, w.energyUsed, w.co2Produced, w.energyCost, w.costOfWater}, clock, p, shares, true);
}

// The day's end: the offered water refreshed, then the year's costs checked.
void dayEnd(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    RecordClockPhase<WetlandKindStore, RefreshWetlandOfferedSalinity>(ctx, node, clock);
    refuseYearCostBeyondReach(ctx, node, clock);
}

}  // namespace


namespace {

// The node reads its rain and evaporation as depths from the columns headed rain and evap.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) {
    StationColumnsRead r;
    r.quantity[kRainColumn] = r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    r.oneOf[kRainColumn] = r.oneOf[kEvapColumn] = true;
    r.what[kRainColumn] = r.what[kEvapColumn] =
        "a wetland reads its rain and evaporation as depths from the columns headed rain and evap";
    return r;
}

}  // namespace

const NodeKindRow kWetlandKindRow{
    .Kind = WetlandKindStore::kKind,
    .Name = "wetland",
    .Keywords = {"wetland"},
    .TableLimit = kWetlandTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated,
    .MakeStore = MakeKindStore<WetlandKindStore>,
    .Create = create,
    .Links = RecordLinks<WetlandKindStore>,
    .StationColumns = stationColumns,
    .Downstream = RecordDownstream<WetlandKindStore, Outlet<&WetlandNode::drainTo, hm::nodefile::head::drainTo>>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<WetlandKindStore, RollUpWetlandDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<WetlandKindStore, RollWetlandPeriodTotals, WetlandWarmUpVolume,
                                                     &WetlandNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = dayEnd,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<WetlandKindStore, ReleaseWetlandOutflow>,
    .Receive = RecordReceivePhase<WetlandKindStore, ReceiveWetlandInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<WetlandKindStore, RequestWetlandSupply>,
    .DrawSupply = RecordDrawPhase<WetlandKindStore, DrawWetlandSupply>,
    .OfferSupply = RecordOfferPhase<WetlandKindStore, OfferWetlandSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = {wetlandCharge, wetlandBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<WetlandKindStore>,
                .ObservedVolumeUnit = 2,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
