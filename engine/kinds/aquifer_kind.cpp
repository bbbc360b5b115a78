// The aquifer's row of the node kind table ("ASR_bore").

#include "engine/kinds/node_kinds.h"
#include "engine/models/aquifer.h"

namespace hm::engine {
namespace {

AquiferNode& aquifer(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Aquifers, ctx, node); }
const AquiferNode& aquifer(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Aquifers, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Aquifers, kAquiferKindRow);
    AquiferNode& a = ctx.Nodes.Aquifers.back();
    InitAquiferNode(a);
    ReadAquiferNode(a, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations,
                    SharedUseDistribution(ctx));
    return index;
}

// An aquifer compares its release (flow), its volume held or the salinity of the water it
// gave.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const AquiferNode& a = aquifer(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return a.release.Day;
        case kObservedVolume: return a.volume;
        case kObservedSalinity: return a.supplyGivenSalinity.Day;
        default: return 0.0f;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    AquiferNode& a = aquifer(ctx, node);
    a.initialVolume = AquiferWarmUpVolume(a);
}

// The own step, then the sub-step's inflow starts afresh for the routing.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Aquifers, records, [&](AquiferNode& a) {
        StepAquiferNode(a, clock);
        a.inflow = 0.0f;
        a.inflowSalinity = 0.0f;
        a.inflowQuality = 0.0f;
    });
}

void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) {
    aquifer(ctx, node).extractionThisStep = 0.0f;
}
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    AquiferNode& a = aquifer(ctx, node);
    if (a.hasPowerLink) SetAquiferStepEnergy(a, clock);
}
// The aquifer gives its newest water, whatever salinity it offered.
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float) {
    DebitAquiferSource(aquifer(ctx, node), clock, amount);
}

}  // namespace

// An aquifer takes no rain: its rain station is never shifted.
const NodeKindRow kAquiferKindRow{
    .Kind = NodeKind::Aquifer,
    .Name = "aquifer",
    .Keywords = {"ASR_bore"},
    .TableLimit = kAquiferTableSize,
    .Roles = kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Aquifers>,
    .Downstream = RecordDownstream<&NodeArrays::Aquifers, &AquiferNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Aquifers, RollUpAquiferDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Aquifers, RollAquiferPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = RecordDayPhase<&NodeArrays::Aquifers, RefreshAquiferAtDayEnd>,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Aquifers, ReleaseAquiferOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Aquifers, ReceiveAquiferInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<&NodeArrays::Aquifers, RequestAquiferSupply>,
    .DrawSupply = RecordDrawPhase<&NodeArrays::Aquifers, DrawAquiferSupply>,
    .OfferSupply = RecordOfferPhase<&NodeArrays::Aquifers, OfferAquiferSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = &kAquiferEnergyUser,
};

}  // namespace hm::engine
