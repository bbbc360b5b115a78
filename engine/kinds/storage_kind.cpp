// The store's row of the node kind table: reservoirs, tanks, off-stream and external stores.

#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/models/storage.h"

namespace hm::engine {
namespace {

StorageNode& store(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Stores, ctx, node); }
const StorageNode& store(const RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Stores, ctx, node); }

std::int32_t create(RunContext& ctx, const std::string& keyword, const std::string& fileName, std::int32_t node) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Stores, kStoreKindRow);
    StorageNode& st = ctx.Nodes.Stores.back();
    InitStorageNode(st);
    if (keyword == "external")
        ReadExternalStore(st, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, SharedUseDistribution(ctx));
    else
        ReadStorageNode(st, ctx.ProjectFolder, fileName, node, index, ctx.Settings.StepsPerDay, ctx.Stations,
                        SharedUseDistribution(ctx));
    return index;
}

// A store compares its outflow, its volume held or its stored salinity.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const StorageNode& st = store(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return st.outflow.Day;
        case kObservedVolume: return st.volume;
        case kObservedSalinity: return st.salinity;
        default: return 0.0f;
    }
}

std::optional<float> subStepCalibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind,
                                             std::int32_t subStep) {
    const StorageNode& st = store(ctx, node);
    if (subStep < 0 || subStep >= 24) return std::nullopt;
    const auto k = static_cast<std::size_t>(subStep);
    switch (observedKind) {
        case kObservedFlow: return st.subStepOutflows[k];
        case kObservedVolume: return st.subStepVolumes[k];
        default: return std::nullopt;
    }
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    StorageNode& st = store(ctx, node);
    st.warmUpVolume = StorageWarmUpVolume(st);
}

void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Stores, records, [&](StorageNode& st) {
        StepStorageNode(st, clock, ctx.Stations.ClimateAt(st.climateStation), ctx.Stations.EvapAt(st.evapStation));
        // The sub-step's inflow starts afresh for the routing.
        st.stepInflow = 0.0f;
        st.stepInflowSalinity = 0.0f;
        st.stepInflowQuality = 0.0f;
    });
}

void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) { store(ctx, node).suppliedThisStep = 0.0f; }
void stepEnergy(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    StorageNode& st = store(ctx, node);
    if (st.hasPowerLink) SetStorageStepEnergy(st, clock);
}
void debitSupply(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float salinity) {
    DebitStorageSource(store(ctx, node), clock, amount, salinity);
}

}  // namespace

const NodeKindRow kStoreKindRow{
    .Kind = NodeKind::Store,
    .Name = "storage",
    .Keywords = {"reservoir", "tank", "external", "offstream"},
    .TableLimit = kStorageTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleSupplies | kRolePowered | kRoleCalibrated | kRoleHydroStore,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Stores>,
    .Downstream = RecordDownstream<&NodeArrays::Stores, &StorageNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .SubStepCalibrationValue = subStepCalibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Stores, RollUpStorageDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Stores, RollStoragePeriodTotals>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Stores, ReleaseStorageOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Stores, ReceiveStorageInflow>,
    .StartSupplyStep = startSupplyStep,
    .StepEnergy = stepEnergy,
    .RequestSupply = RecordClockPhase<&NodeArrays::Stores, RequestStorageSupply>,
    .DrawSupply = RecordDrawPhase<&NodeArrays::Stores, DrawStorageSupply>,
    .OfferSupply = RecordOfferPhase<&NodeArrays::Stores, OfferStorageSupply>,
    .DebitSupply = debitSupply,
    .EnergyUser = &kStoreEnergyUser,
};

}  // namespace hm::engine
