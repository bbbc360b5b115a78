// The treatment plant's row of the node kind table.

#include "engine/kinds/node_kinds.h"
#include "engine/models/treatment.h"

namespace hm::engine {
namespace {

TreatmentNode& plant(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Treatments, ctx, node); }

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Treatments, kTreatmentKindRow);
    TreatmentNode& t = ctx.Nodes.Treatments.back();
    InitTreatmentNode(t);
    ReadTreatmentNode(t, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, SharedUseDistribution(ctx));
    return index;
}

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
    .Links = RecordLinks<&NodeArrays::Treatments>,
    // Untreated inflow and reject water to the bypass node, product above the store limit
    // to the overflow node.
    .Downstream = RecordDownstream<&NodeArrays::Treatments, &TreatmentNode::bypassNode, &TreatmentNode::overflowNode>,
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
