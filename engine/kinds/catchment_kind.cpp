// The catchment's row of the node kind table: rural and urban runoff catchments and text
// inflows share one record and one set of phases; only their readers differ.

#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/models/catchment.h"

namespace hm::engine {
namespace {

CatchmentNode& catchment(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Catchments, ctx, node); }
const CatchmentNode& catchment(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Catchments, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string& keyword, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Catchments, kCatchmentKindRow);
    CatchmentNode& c = ctx.Nodes.Catchments.back();
    InitCatchmentNode(c);
    const std::int32_t steps = ctx.Settings.StepsPerDay;
    if (keyword == "urban_ro")
        ReadUrbanCatchment(c, ctx.ProjectFolder, fileName, index, steps, ctx.Stations, SharedCatchSets(ctx));
    else if (keyword == "textinflow")
        ReadTextInflow(c, ctx.ProjectFolder, fileName, index, steps, ctx.Stations);
    else
        ReadRuralCatchment(c, ctx.ProjectFolder, fileName, index, steps, ctx.Stations, SharedCatchSets(ctx));
    return index;
}

// A catchment compares only a flow: the day's quick flow released downstream.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    return observedKind == kObservedFlow ? catchment(ctx, node).quickFlowOut.Day : 0.0f;
}

std::optional<float> subStepCalibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind,
                                             std::int32_t subStep) {
    if (observedKind != kObservedFlow || subStep < 0 || subStep >= 24) return std::nullopt;
    return catchment(ctx, node).subStepOutflows[static_cast<std::size_t>(subStep)];
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    CatchmentNode& c = catchment(ctx, node);
    c.warmUpVolume = CatchmentWarmUpVolume(c);
}

// The own step, then the area the routing gathers starts afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Catchments, records, [&](CatchmentNode& c) {
        StepCatchmentNode(c, clock, ctx.Stations.ClimateAt(c.climateStation), ctx.Stations.EvapAt(c.evapStation));
        c.contributingArea = 0.0f;
    });
}

}  // namespace

const NodeKindRow kCatchmentKindRow{
    .Kind = NodeKind::Catchment,
    .Name = "catchment",
    .Keywords = {"urban_ro", "rural", "textinflow"},
    .TableLimit = kCatchmentTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Catchments>,
    // Quick flow to the downstream node, base flow to the second node.
    .Downstream = RecordDownstream<&NodeArrays::Catchments, &CatchmentNode::drainTo, &CatchmentNode::secondNode>,
    .CalibrationValue = calibrationValue,
    .SubStepCalibrationValue = subStepCalibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Catchments, RollUpCatchmentDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Catchments, RollCatchmentPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Catchments, ReleaseCatchmentOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Catchments, ReceiveCatchmentInflow>,
    .ReleaseRecord = RecordIndexReleasePhase<&NodeArrays::Catchments, ReleaseCatchmentOutflow>,
    .ReceiveRecord = RecordIndexReceivePhase<&NodeArrays::Catchments, ReceiveCatchmentInflow>,
    .RecordCount = RecordTableSize<&NodeArrays::Catchments>,
};

}  // namespace hm::engine
