// The industry's row of the node kind table: industries ("indust") and demand series
// ("textdemand").

#include <algorithm>

#include "engine/kinds/node_kinds.h"
#include "engine/models/industry.h"

namespace hm::engine {
namespace {

IndustryNode& industry(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Industries, ctx, node); }
const IndustryNode& industry(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(ctx.Nodes.Industries, ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t) {
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Industries, kIndustryKindRow);
    IndustryNode& in = ctx.Nodes.Industries.back();
    InitIndustryNode(in);
    ReadIndustryNode(in, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// An industry compares its effluent released (flow) or the energy it drew.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    const IndustryNode& in = industry(ctx, node);
    switch (observedKind) {
        case kObservedFlow: return in.drainOut.Day;
        case kObservedEnergy: return in.energy.Day;
        default: return 0.0f;
    }
}

// The own step, then the network values the routing gathers start afresh for the sub-step.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Industries, records, [&](IndustryNode& in) {
        StepIndustryNode(in, clock, ctx.Stations.ClimateAt(in.climateStation));
        in.carriedArea = 0.0f;
        in.carriedRain = 0.0f;
    });
}

// The industry's energy starts every sub-step at 0; its request and draw set it.
void startSupplyStep(RunContext& ctx, std::int32_t node, const StepClock&) { industry(ctx, node).stepEnergy = 0.0f; }
// The request follows the day's rain and evaporation: the climate station's evaporation
// column, or else the evaporation station's monthly total spread over the month's days.
void requestSupply(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    IndustryNode& in = industry(ctx, node);
    const ClimateStation& station = ctx.Stations.ClimateAt(in.climateStation);
    const auto m = static_cast<std::size_t>(std::clamp(clock.Month, 1, 12) - 1);
    const float evaporation =
        station.HasEvap ? station.EvapDay : ctx.Stations.EvapAt(in.evapStation).MonthlyEvap[m] / kDaysOfMonth[m];
    RequestIndustrySupply(in, clock, station, station.RainDay, evaporation);
}

}  // namespace

// An industry keeps no water, so it has no warm-up volume.
const NodeKindRow kIndustryKindRow{
    .Kind = NodeKind::Industry,
    .Name = "industry",
    .Keywords = {"indust", "textdemand"},
    .TableLimit = kIndustryTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRoleCalibrated | kRolePowered,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Industries>,
    .Downstream = RecordDownstream<&NodeArrays::Industries, &IndustryNode::drainTo>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<&NodeArrays::Industries, RollUpIndustryDay>,
    .RollPeriodTotals = RecordPeriodPhase<&NodeArrays::Industries, RollIndustryPeriodTotals>,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<&NodeArrays::Industries, ReleaseIndustryOutflow>,
    .Receive = RecordReceivePhase<&NodeArrays::Industries, ReceiveIndustryInflow>,
    .StartSupplyStep = startSupplyStep,
    .RequestSupply = requestSupply,
    .DrawSupply = RecordDrawPhase<&NodeArrays::Industries, DrawIndustrySupply>,
    .EnergyUser = &kIndustryEnergyUser,
};

}  // namespace hm::engine
