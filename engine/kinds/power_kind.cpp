// The power node's row of the node kind table ("power"). A power node takes no water: it
// has no downstream links, releases nothing and takes nothing in. Its own step runs in the
// driver's energy charging, after its users have charged their energy to it.

#include "engine/kinds/node_kinds.h"
#include "engine/models/power.h"

namespace hm::engine {
namespace {

PowerNode& power(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.PowerNodes, ctx, node); }
const PowerNode& power(const RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.PowerNodes, ctx, node); }

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.PowerNodes, kPowerKindRow);
    PowerNode& p = ctx.Nodes.PowerNodes.back();
    InitPowerNode(p);
    ReadPowerNode(p, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// The day's solar supply, or the battery's energy held.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const PowerNode& p = power(ctx, node);
    switch (observedKind) {
        case kObservedEnergy: return p.pvEnergy.Day;
        case kObservedStoredEnergy: return p.sources[kBatterySource].stored;
        default: return 0.0f;
    }
}

void rollPeriodTotals(RunContext& ctx, std::int32_t node, const StepClock& clock, bool annualDue, bool warmUpOver) {
    const std::int32_t endedMonth = clock.Month <= 1 ? 12 : clock.Month - 1;
    RollPowerPeriodTotals(power(ctx, node), annualDue, endedMonth, warmUpOver);
}

// A power node is no part of the drainage: its release names no destination.
void releaseNothing(RunContext& ctx, std::int32_t, const StepClock&) { ctx.Outflow.ResetForRelease(); }
void receiveNothing(RunContext&, std::int32_t, const StepClock&, std::int32_t) {}

}  // namespace

const NodeKindRow kPowerKindRow{
    .Kind = NodeKind::Power,
    .Name = "power",
    .Keywords = {"power"},
    .TableLimit = kPowerTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated | kRolePowerSource,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::PowerNodes>,
    .Downstream = RecordDownstream<&NodeArrays::PowerNodes>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::PowerNodes, RollUpPowerDay>,
    .RollPeriodTotals = rollPeriodTotals,
    .Release = releaseNothing,
    .Receive = receiveNothing,
};

}  // namespace hm::engine
