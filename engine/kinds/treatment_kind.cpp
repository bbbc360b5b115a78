// The treatment plant's row of the node kind table.

#include "engine/kinds/node_kinds.h"
#include "engine/models/treatment.h"

namespace hm::engine {
namespace {

TreatmentNode& plant(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Treatments, ctx, node); }
const TreatmentNode& plant(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Treatments, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Treatments, kTreatmentKindRow);
    TreatmentNode& t = ctx.Nodes.Treatments.back();
    InitTreatmentNode(t);
    ReadTreatmentNode(t, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, SharedUseDistribution(ctx));
    return index;
}

// Untreated inflow and reject water to the bypass node, product above the store limit to
// the overflow node.
DownstreamLinks downstream(const RunContext& ctx, std::int32_t node) {
    DownstreamLinks l;
    l.Count = 2;
    l.Node[0] = plant(ctx, node).bypassNode;
    l.Node[1] = plant(ctx, node).overflowNode;
    return l;
}

// A treatment plant has no observed-data file: a calibration series on it is removed.
ObservedData observed(const RunContext& ctx, std::int32_t node) {
    return ObservedData{false, std::string(), plant(ctx, node).observedKind};
}

std::int32_t* supplyLinkCount(RunContext& ctx, std::int32_t node) { return &plant(ctx, node).supplyLinkCount; }
std::int32_t supplyOrder(const RunContext& ctx, std::int32_t node) { return plant(ctx, node).supplyOrder; }

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    TreatmentNode& t = plant(ctx, node);
    t.storedAtStart = t.storedVolume;
}

// The own step, then the network values the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Treatments, records, [&](TreatmentNode& t) {
        StepTreatmentNode(t, clock);
        t.carriedArea = 0.0f;
        t.carriedRain = 0.0f;
    });
}

void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    TreatmentNode& t = plant(ctx, node);
    if (t.hasPowerLink) SetTreatmentStepEnergy(t, clock);
}
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float salinity) {
    DebitTreatmentSource(plant(ctx, node), clock, amount, salinity);
}

}  // namespace

// A plant takes no rain and gives no modelled value to a calibration.
const NodeKindRow kTreatmentKindRow{
    .Kind = NodeKind::Treatment,
    .Name = "treatment",
    .Keywords = {"treatment"},
    .TableLimit = kTreatmentTableSize,
    .Roles = kRoleSupplied | kRoleSupplies | kRolePowered,
    .Create = create,
    .Downstream = downstream,
    .Observed = observed,
    .SupplyLinkCount = supplyLinkCount,
    .SupplyOrder = supplyOrder,
    .RollUpDay = RecordDayPhase<&NodeArrays::Treatments, RollUpTreatmentDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Treatments, RollTreatmentPeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Treatments, ReleaseTreatmentOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Treatments, ReceiveTreatmentInflow>,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<&NodeArrays::Treatments, RequestTreatmentSupply>,
    .DrawSupply = RecordDrawPhase<&NodeArrays::Treatments, DrawTreatmentSupply>,
    .OfferSupply = RecordOfferPhase<&NodeArrays::Treatments, OfferTreatmentSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = &kTreatmentEnergyUser,
};

}  // namespace hm::engine
