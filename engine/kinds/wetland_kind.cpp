// The wetland's row of the node kind table.

#include "engine/kinds/node_kinds.h"
#include "engine/models/wetland.h"

namespace hm::engine {
namespace {

WetlandNode& wetland(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Wetlands, ctx, node); }
const WetlandNode& wetland(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Wetlands, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t node) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Wetlands, kWetlandKindRow);
    WetlandNode& w = ctx.Nodes.Wetlands.back();
    InitWetlandNode(w);
    ReadWetlandNode(w, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations);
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
    ForEachRecord(ctx.Nodes.Wetlands, records, [&](WetlandNode& w) {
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

}  // namespace

const NodeKindRow kWetlandKindRow{
    .Kind = NodeKind::Wetland,
    .Name = "wetland",
    .Keywords = {"wetland"},
    .TableLimit = kWetlandTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Wetlands>,
    .Downstream = RecordDownstream<&NodeArrays::Wetlands, &WetlandNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Wetlands, RollUpWetlandDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Wetlands, RollWetlandPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = RecordClockPhase<&NodeArrays::Wetlands, RefreshWetlandOfferedSalinity>,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Wetlands, ReleaseWetlandOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Wetlands, ReceiveWetlandInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<&NodeArrays::Wetlands, RequestWetlandSupply>,
    .DrawSupply = RecordDrawPhase<&NodeArrays::Wetlands, DrawWetlandSupply>,
    .OfferSupply = RecordOfferPhase<&NodeArrays::Wetlands, OfferWetlandSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = &kWetlandEnergyUser,
};

}  // namespace hm::engine
