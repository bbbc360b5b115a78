// The diversion's row of the node kind table.

#include "engine/kinds/node_kinds.h"
#include "engine/models/diversion.h"

namespace hm::engine {
namespace {

DiversionNode& diversion(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Diversions, ctx, node); }
const DiversionNode& diversion(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Diversions, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Diversions, kDiversionKindRow);
    DiversionNode& d = ctx.Nodes.Diversions.back();
    InitDiversionNode(d);
    ReadDiversionNode(d, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// A diversion compares only a flow: the day's water passed on downstream.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    return observedKind == kObservedFlow ? diversion(ctx, node).passedOn.Day : 0.0f;
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    DiversionNode& d = diversion(ctx, node);
    d.warmUpVolume = DiversionWarmUpVolume(d);
}

// A diversion's own step only starts the network values the routing gathers afresh: all
// its work is in its release.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock&) {
    ForEachRecord(ctx.Nodes.Diversions, records, [&](DiversionNode& d) {
        d.contributingArea = 0.0f;
        d.contributingRain = 0.0f;
    });
}

}  // namespace

const NodeKindRow kDiversionKindRow{
    .Kind = NodeKind::Diversion,
    .Name = "diversion",
    .Keywords = {"diversion"},
    .TableLimit = kDiversionTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Diversions>,
    // The pass-on to the downstream node, the diverted water to the second destination.
    .Downstream = RecordDownstream<&NodeArrays::Diversions, &DiversionNode::drainTo, &DiversionNode::divertTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Diversions, RollUpDiversionDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Diversions, RollDiversionPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Diversions, ReleaseDiversionOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Diversions, ReceiveDiversionInflow>,
};

}  // namespace hm::engine
