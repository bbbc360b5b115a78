// The junction's row of the node kind table: splitters, confluences and controllers.

#include "engine/kinds/node_kinds.h"
#include "engine/models/junction.h"

namespace hm::engine {
namespace {

JunctionNode& junction(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Junctions, ctx, node); }

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t node) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Junctions, kJunctionKindRow);
    JunctionNode& j = ctx.Nodes.Junctions.back();
    InitJunctionNode(j);
    ReadJunctionNode(j, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// A junction keeps observed data but gives no modelled value to compare.
float calibrationValue(const RunContext&, std::int32_t, std::int32_t) { return 0.0f; }

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    JunctionNode& j = junction(ctx, node);
    j.initialGroundStore = JunctionWarmUpVolume(j);
}

// The junction's own model works only at the day's first sub-step; then the network values
// the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Junctions, records, [&](JunctionNode& j) {
        if (clock.SubStep == 0)
            StepJunctionNode(j, clock, ctx.Stations.ClimateAt(j.climateStation), ctx.Stations.EvapAt(j.evapStation));
        j.contributingArea = 0.0f;
        j.contributingRain = 0.0f;
    });
}

}  // namespace

const NodeKindRow kJunctionKindRow{
    .Kind = NodeKind::Junction,
    .Name = "junction",
    .Keywords = {"controller", "confluence", "splitter"},
    .TableLimit = kJunctionTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Junctions>,
    .Downstream = RecordDownstream<&NodeArrays::Junctions, &JunctionNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Junctions, RollUpJunctionDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Junctions, RollJunctionPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Junctions, ReleaseJunctionOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Junctions, ReceiveJunctionInflow>,
    .ReleaseRecord = RecordIndexReleasePhase<&NodeArrays::Junctions, ReleaseJunctionOutflow>,
    .ReceiveRecord = RecordIndexReceivePhase<&NodeArrays::Junctions, ReceiveJunctionInflow>,
    .RecordCount = RecordTableSize<&NodeArrays::Junctions>,
};

}  // namespace hm::engine
