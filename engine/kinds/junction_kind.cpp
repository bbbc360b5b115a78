// The junction's row of the node kind table, with its result cells, column heads and water
// summary row: splitters, confluences and controllers.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/junction_kind.h"
#include "engine/kinds/node_kinds.h"
#include "platform/core/node_layout.h"

namespace hm::engine {
namespace {

// Takes the run's node number, while the result functions further down take the index within the
// junction table; the two numbers must not be swapped.
JunctionNode& junction(RunContext& ctx, std::int32_t node) { return NodeRecord(JunctionRecords(ctx), ctx, node); }

// Appends a record, fills it from the node's lines and hands back its place in the junction table.
// The first string is left unnamed because nothing here uses it.
std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    // The record must be added before back() is taken, as the reference below relies on the new
    // record being the last. Adding another junction while that reference is held could move the
    // vector's storage and leave it dangling.
    const std::int32_t index = AddNodeRecord(JunctionRecords(ctx), kJunctionKindRow, node);
    JunctionNode& j = JunctionRecords(ctx).back();
    // Initialising comes before reading, since the other way round it could wipe values just read
    // from the file.
    InitJunctionNode(j);
    ReadJunctionNode(j, lines, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// A junction keeps observed data but gives no modelled value to compare.
float calibrationValue(const RunContext&, std::int32_t, std::int32_t) { return 0.0f; }

// Notes the volume held at the moment of the call, the starting point that summaryRow later
// subtracts from assessedVolume. The kind's row gives the same JunctionWarmUpVolume to the period
// roll, so both ends of the store change are measured alike.
void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    JunctionNode& j = junction(ctx, node);
    j.warmUpVolume = JunctionWarmUpVolume(j);
}

// The junction's own model works only at the day's first sub-step; then the network values
// the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(JunctionRecords(ctx), records, [&](JunctionNode& j) {
        if (clock.SubStep == 0)
            StepJunctionNode(j, clock, ctx.Stations.ClimateAt(j.climateStation), ctx.Stations.EvapAt(j.evapStation));
        // These resets stand outside the sub-step test, so they also run in the sub-steps where
        // the model itself does not. The results read lastContributingArea instead, which is not
        // touched here.
        j.contributingArea = 0.0f;
        j.contributingRain = 0.0f;
    });
}

// ---- Result cells, hourly values and water summary row ----

// The area drained to the junction: the catchment area its last release handed on.
float junctionArea(const JunctionNode& j) { return j.lastContributingArea; }

// Nothing is returned for an item the junction does not write, which differs from a cell holding
// the number 0. The choice between Totals and Held matters too: flows have day, month and year
// sums, whereas a store is one present value for all three lines.
std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const JunctionNode* j = ResultRecord<JunctionKindStore>(ctx, index);
    if (!j) return std::nullopt;
    switch (item) {
        case item::drainOut: return Totals(j->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(j->outflowSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::drainOutQuality: return Totals(j->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::volumeHeld: return Held(j->reportedStore, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::waterLoss: return Totals(j->loss, Fmt::F1c, Fmt::F1, Fmt::F1);
        // With no area drained to the junction the depth is not divided but written as 0.0.
        case item::catchmentRainDepth: return CatchmentRainDepth(j->contributingRainTotal, junctionArea(*j));
        case item::catchmentRunoffDepth: return CatchmentRunoffDepth(j->outflow, junctionArea(*j));
        case item::drainTo: return Totals(j->inflow, Fmt::F1c, Fmt::F1, Fmt::F1);
        case item::trueDrainOut: return Totals(j->trueOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        // The observed values come from the run context and not from the junction's record, which
        // gives only the area.
        case item::observedRunoffDepth: return ObservedDepth(ctx.CalibrationValues, junctionArea(*j));
        case item::groundStore: return Held(j->groundStore1 + j->groundStore2 + j->groundStore3, Fmt::F1, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

// Only stepOutflow and lastInflow are sub-step figures; salinity, quality, loss and the two depths
// take the Day member of their totals, and the store is the held value.
std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const JunctionNode* j = ResultRecord<JunctionKindStore>(ctx, index);
    if (!j) return std::nullopt;
    const float area = junctionArea(*j);
    switch (item) {
        case item::drainOut: return LineValue{Fmt::F1c, j->stepOutflow};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, j->outflowSalinity.Day};
        case item::drainOutQuality: return LineValue{Fmt::F1, j->outflowQuality.Day};
        case item::volumeHeld: return LineValue{Fmt::F1c, j->reportedStore};
        case item::waterLoss: return LineValue{Fmt::F1c, j->loss.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, j->contributingRainTotal.Day, true, area, 0.0001, Fmt::F1};
        // The factor 1000 turns kilolitres over the area into millimetres: a day's outflow of 2 on
        // an area of 4000 gives 0.500. The threshold is 0 here, against 0.0001 for the rain depth,
        // so even a tiny positive area divides.
        case item::catchmentRunoffDepth: return LineValue{Fmt::F3, 1000.0f * j->outflow.Day, true, area, 0.0, Fmt::F1};
        case item::drainTo: return LineValue{Fmt::F1c, j->lastInflow};
        default: return std::nullopt;
    }
}

// Clears the two fields that hourlyValue reads as sub-step figures; another such field added there
// needs its reset here as well.
void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= JunctionRecords(ctx).size()) return;
    JunctionNode& j = JunctionRecords(ctx)[static_cast<std::size_t>(index)];
    j.stepOutflow = 0.0f;
    j.lastInflow = 0.0f;
}

// Fills only the columns a junction has. The others keep the zero text that SummaryRow's
// constructor gave them.
std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const JunctionNode* j = ResultRecord<JunctionKindStore>(ctx, index);
    if (!j) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(j->inflow));
    r.perYear(Col::lossReuse, RunTotal(j->loss));
    // Both volumes are widened before the subtraction, so the difference is not rounded to float
    // again. A start of 120 and an end of 150 over 10 years give 3.0 a year; a store that fell
    // gives a negative figure.
    r.perYear(Col::storeChange, static_cast<double>(j->assessedVolume) - static_cast<double>(j->warmUpVolume));
    r.perYear(Col::nodeOutflow, RunTotal(j->outflow));
    r.catchment(static_cast<double>(j->lastContributingArea), RunTotal(j->contributingRainTotal), RunTotal(j->outflow),
                kNetworkSummaryRule);
    // The file head ends in its own comma because file cells carry their separator behind the
    // number, while list cells carry it in front.
    return SummaryRowHead{"FlowModification", "-FlowModification,"};
}

// The column heads of the junction's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 3}},
};

// A junction sending all its water into one junction, both models called directly on the
// records the turn holds.
void junctionToJunctionTurn(RunContext& ctx, const RouteStep& step, const StepClock& clock) {
    // The casts are right only because kDirectTurns enters this function in the junction's own row
    // and for a junction as destination. Release must run first: both calls share ctx.Outflow,
    // through which the receiver gets what was just released.
    ReleaseJunctionOutflow(*static_cast<JunctionNode*>(step.Record), clock, ctx.Outflow);
    ReceiveJunctionInflow(*static_cast<JunctionNode*>(step.Destinations[0].Record), clock, 0, ctx.Outflow);
}
// The table and the kind's row point at each other. Taking the row's address before its definition
// works because the header declares it extern.
constexpr DirectTurn kDirectTurns[]{{&kJunctionKindRow, junctionToJunctionTurn}};

// A junction reads its evaporation where the station gives it.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) {
    // The parameters are unnamed, so the answer is the same for each junction. Columns other than
    // evaporation keep the defaults of StationColumnsRead.
    StationColumnsRead r;
    r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    r.what[kEvapColumn] = "a junction reads its evaporation as a depth from the column headed evap";
    return r;
}

}  // namespace

// Wires the functions above and the junction model into the shared node table. Release and
// ReleaseRecord, like Receive and ReceiveRecord, wrap the same model function, which the direct
// turn calls as well, so a change in ReleaseJunctionOutflow or ReceiveJunctionInflow reaches all
// these paths. The designated initialisers must keep the order in which NodeKindRow declares its
// members.
const NodeKindRow kJunctionKindRow{
    .Kind = JunctionKindStore::kKind,
    .Name = "junction",
    .Keywords = {"controller", "confluence", "splitter"},
    .TableLimit = kJunctionTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .MakeStore = MakeKindStore<JunctionKindStore>,
    .Create = create,
    .Links = RecordLinks<JunctionKindStore>,
    .StationColumns = stationColumns,
    .Downstream = RecordDownstream<JunctionKindStore, Outlet<&JunctionNode::drainTo, hm::nodefile::head::drainTo>>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<JunctionKindStore, RollUpJunctionDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<JunctionKindStore, RollJunctionPeriodTotals, JunctionWarmUpVolume,
                                                     &JunctionNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<JunctionKindStore, ReleaseJunctionOutflow>,
    .Receive = RecordReceivePhase<JunctionKindStore, ReceiveJunctionInflow>,
    .ReleaseRecord = RecordIndexReleasePhase<JunctionKindStore, ReleaseJunctionOutflow>,
    .ReceiveRecord = RecordIndexReceivePhase<JunctionKindStore, ReceiveJunctionInflow>,
    .RecordCount = RecordTableSize<JunctionKindStore>,
    .DirectTurns = kDirectTurns,
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<JunctionKindStore>,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
