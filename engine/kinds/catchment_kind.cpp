// The catchment's row of the node kind table, with its result cells, column heads and water
// summary row: rural and urban runoff catchments and text inflows share one record and one
// set of phases; only their readers differ.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_failures.h"
#include "engine/models/step_clock.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

CatchmentNode& catchment(RunContext& ctx, std::int32_t node) { return NodeRecord(CatchmentRecords(ctx), ctx, node); }
const CatchmentNode& catchment(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(CatchmentRecords(ctx), ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string& keyword, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(CatchmentRecords(ctx), kCatchmentKindRow, node);
    CatchmentNode& c = CatchmentRecords(ctx).back();
    InitCatchmentNode(c);
    const std::int32_t steps = ctx.Settings.StepsPerDay;
    if (keyword == "urban_ro")
        ReadUrbanCatchment(c, lines, ctx.ProjectFolder, fileName, index, steps, ctx.Stations, SharedCatchSetReader(ctx));
    else if (keyword == "textinflow") {
        // Its series holds a flow in the rain column, checked as a flow, not as rain.
        ctx.Stations.CurrentNamer.FlowSeries = true;
        ReadTextInflow(c, lines, fileName, index, steps, ctx.Stations);
    }
    else
        ReadRuralCatchment(c, lines, ctx.ProjectFolder, fileName, index, steps, ctx.Stations, SharedCatchSetReader(ctx));
    // Routing by a table that is not there would hold all the runoff: the run ends naming the
    // file, as for a missing station.
    if (CatchmentRoutingTableMissing(c)) {
        const std::string& named = lines.at(hm::nodefile::head::fevaFile);
        const std::string text =
            FevaFileMissingText(named, FevaOpenFailureReason(named, ctx.ProjectFolder), node, fileName);
        throw RunFailure(text, text);
    }
    return index;
}

// A catchment compares only a flow: the day's quick flow released downstream.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    return observedKind == kObservedFlow ? catchment(ctx, node).quickFlowOut.Day : 0.0f;
}

std::optional<float> subStepCalibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind,
                                             std::int32_t subStep) {
    if (observedKind != kObservedFlow || subStep < 0 || subStep >= kHoursPerDay) return std::nullopt;
    return catchment(ctx, node).subStepOutflows[static_cast<std::size_t>(subStep)];
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    CatchmentNode& c = catchment(ctx, node);
    c.warmUpVolume = CatchmentWarmUpVolume(c);
}

// The own step, then the area the routing gathers starts afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(CatchmentRecords(ctx), records, [&](CatchmentNode& c) {
        StepCatchmentNode(c, clock, ctx.Stations.ClimateAt(c.climateStation), ctx.Stations.EvapAt(c.evapStation));
        c.contributingArea = 0.0f;
    });
}

// ---- Result cells, hourly values and water summary row ----

// The area drained through the catchment, as its release at the day's first sub-step
// handed it on.
float catchmentArea(const CatchmentNode& c) { return c.firstStepContributingArea; }

std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const CatchmentNode* c = ResultRecord<CatchmentKindStore>(ctx, index);
    if (!c) return std::nullopt;
    switch (item) {
        case item::nodeRain: return Totals(c->rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(c->quickFlowOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(c->quickFlowOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::drainOutQuality: return Totals(c->quickFlowOutQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::nodeDrainage: return Totals(c->totalOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::nodeRunoffDepth: return Totals(c->runoffDepthTotal, Fmt::F2, Fmt::F2, Fmt::F2);
        case item::nodeSalinity: return Totals(c->totalOutflowSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::evaporation: return Totals(c->evaporation, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::catchmentRainDepth: return CatchmentRainDepth(c->rainVolume, catchmentArea(*c));
        case item::catchmentRunoffDepth: return CatchmentRunoffDepth(c->quickFlowOut, catchmentArea(*c));
        case item::drainTo: return Totals(c->inflowReceived, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueDrainOut: return Totals(c->calibrationFlow, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return ObservedDepth(ctx.CalibrationValues, catchmentArea(*c));
        case item::antecedentIndex: return Held(c->antecedentIndex, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::soilStore: return Held(c->soilStoreReport, Fmt::F2, Fmt::F1, Fmt::F1);
        case item::groundStore: return Held(c->groundStoreReport, Fmt::F2, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const CatchmentNode* c = ResultRecord<CatchmentKindStore>(ctx, index);
    if (!c) return std::nullopt;
    const float area = catchmentArea(*c);
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, c->stationStepRain};
        case item::drainOut: return LineValue{Fmt::F1c, c->quickFlowOut.Step};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, c->quickFlowOutSalinity.Step};
        case item::drainOutQuality: return LineValue{Fmt::F1, c->quickFlowOutQuality.Day};
        case item::nodeDrainage: return LineValue{Fmt::F1, c->totalFlow};
        case item::nodeRunoffDepth: return LineValue{Fmt::F2, c->runoffDepthTotal.Day};
        case item::nodeSalinity: return LineValue{Fmt::F0, c->totalFlowSalinity};
        case item::evaporation: return LineValue{Fmt::F1, c->evaporation.Day};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, c->rainVolume.Day, true, area, 0.0001, Fmt::F1};
        case item::catchmentRunoffDepth: return LineValue{Fmt::F3, 1000.0f * c->quickFlowOut.Day, true, area, 0.0, Fmt::F1};
        case item::drainTo: return LineValue{Fmt::F1c, 0.0f};  // a catchment keeps no last inflow
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= CatchmentRecords(ctx).size()) return;
    CatchmentNode& c = CatchmentRecords(ctx)[static_cast<std::size_t>(index)];
    c.quickFlowOut.Step = 0.0f;
    c.quickFlowOutSalinity.Step = 0.0f;
    c.totalFlow = 0.0f;
    c.totalFlowSalinity = 0.0f;
    c.stationStepRain = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const CatchmentNode* c = ResultRecord<CatchmentKindStore>(ctx, index);
    if (!c) return std::nullopt;
    SummaryRowHead head;
    switch (c->OutputSubtype) {
        case 7: head = {"RuralCatch", "-RuralCatch,"}; break;
        case 8: head = {"UrbanCatch", "-UrbanCatch,"}; break;
        case 9: head = {"FileInput", "-FileInput,"}; break;
        default: return std::nullopt;
    }
    r.perYear(Col::nodeInflow, RunTotal(c->inflowReceived));
    // The runoff made as it enters the routing; the routing store's change is the store change.
    r.perYear(Col::waterGain, RunTotal(c->totalOutflow) + RunTotal(c->routingKept));
    r.perYear(Col::storeChange, static_cast<double>(c->assessedVolume) - static_cast<double>(c->warmUpVolume));
    // Base flow goes to the second node (Divert/Sewer); without one it leaves the project
    // with the quick flow, as the node's outflow.
    const bool secondNode = !IsNoNode(c->secondNode);
    r.perYear(Col::nodeOutflow, RunTotal(c->quickFlowOut) + (secondNode ? 0.0 : RunTotal(c->baseflowOut)));
    r.perYear(Col::divertSewer, secondNode ? RunTotal(c->baseflowOut) : 0.0);
    r.perYear(Col::localRain, RunTotal(c->rain));
    r.catchment(static_cast<double>(c->firstStepContributingArea), RunTotal(c->rainVolume), RunTotal(c->quickFlowOut),
                kNetworkSummaryRule);
    return head;
}

// The catchment's own area and the rainfall volume on it in the sub-step (selected months).
std::array<float, 2> ownNetworkShare(const RunContext& ctx, std::int32_t node) {
    const CatchmentNode& c = NodeRecord(CatchmentRecords(ctx), ctx, node);
    return {c.area, c.ownRain};
}

// A catchment sending all its water into one junction, both models called directly on the
// records the turn holds.
void catchmentToJunctionTurn(RunContext& ctx, const RouteStep& step, const StepClock& clock) {
    ReleaseCatchmentOutflow(*static_cast<CatchmentNode*>(step.Record), clock, ctx.Outflow);
    ReceiveJunctionInflow(*static_cast<JunctionNode*>(step.Destinations[0].Record), clock, 0, ctx.Outflow);
}
constexpr DirectTurn kDirectTurns[]{{&kJunctionKindRow, catchmentToJunctionTurn}};

// The base flow's node is read from the same line by the rural and the inflow readers.
static_assert(hm::nodefile::rural::secondNode.index == hm::nodefile::inflow::secondNode.index);

// A text inflow reads its flow from the rain column and, where its salinity is a series, its
// salinity from the cloud column; a rural or urban catchment its rain, and its evaporation where
// the station gives it.
StationColumnsRead stationColumns(const RunContext& ctx, std::int32_t node, std::string_view keyword) {
    StationColumnsRead r;
    r.needed[kRainColumn] = true;
    if (keyword == "textinflow") {
        r.quantity[kRainColumn] = ColumnQuantity::Flow;
        r.what[kRainColumn] = "a text inflow reads its flow from the column headed rain";
        if (ReadsSalinitySeries(catchment(ctx, node))) {
            r.quantity[kCloudColumn] = ColumnQuantity::Salinity;
            r.what[kCloudColumn] = "a text inflow reads its salinity from the column headed cloud";
        }
        return r;
    }
    r.quantity[kRainColumn] = r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    r.what[kRainColumn] = "a catchment reads its rain as a depth from the column headed rain";
    r.what[kEvapColumn] = "a catchment reads its evaporation as a depth from the column headed evap";
    return r;
}

}  // namespace

const NodeKindRow kCatchmentKindRow{
    .Kind = CatchmentKindStore::kKind,
    .Name = "catchment",
    .Keywords = {"urban_ro", "rural", "textinflow"},
    .TableLimit = kCatchmentTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .MakeStore = MakeKindStore<CatchmentKindStore>,
    .Create = create,
    .Links = RecordLinks<CatchmentKindStore>,
    .StationColumns = stationColumns,
    // Quick flow to the downstream node, base flow to the second node.
    .Downstream = RecordDownstream<CatchmentKindStore, Outlet<&CatchmentNode::drainTo, hm::nodefile::head::drainTo>,
                                   Outlet<&CatchmentNode::secondNode, hm::nodefile::rural::secondNode>>,
    .CalibrationValue = calibrationValue,
    .SubStepCalibrationValue = subStepCalibrationValue,
    .RollUpDay = RecordDayPhase<CatchmentKindStore, RollUpCatchmentDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<CatchmentKindStore, RollCatchmentPeriodTotals, CatchmentWarmUpVolume,
                                                     &CatchmentNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<CatchmentKindStore, ReleaseCatchmentOutflow>,
    .Receive = RecordReceivePhase<CatchmentKindStore, ReceiveCatchmentInflow>,
    .ReleaseRecord = RecordIndexReleasePhase<CatchmentKindStore, ReleaseCatchmentOutflow>,
    .ReceiveRecord = RecordIndexReceivePhase<CatchmentKindStore, ReceiveCatchmentInflow>,
    .RecordCount = RecordTableSize<CatchmentKindStore>,
    .OwnNetworkShare = ownNetworkShare,
    .DirectTurns = kDirectTurns,
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<CatchmentKindStore>,
                .Summary = summaryRow},
};

}  // namespace hm::engine
