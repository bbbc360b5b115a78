// The town's row of the node kind table ("total_urban").

#include "engine/kinds/node_kinds.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

TownNode& town(RunContext& ctx, std::int32_t node) { return NodeRecord(ctx.Nodes.Towns, ctx, node); }

// The towns take catch.txt and usedistribution.txt as the run has read them; where either
// is missing, the first town's loading reports it.
std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, std::int32_t node) {
    if (!ctx.TownTables) {
        const TextLines* catchSets = SharedCatchSets(ctx);
        const TextLines* useDistribution = SharedUseDistribution(ctx);
        ctx.TownTables = catchSets && useDistribution ? TownProjectTables{*catchSets, *useDistribution}
                                                      : LoadTownProjectTables(ctx.ProjectFolder);
    }
    const std::int32_t index = AddNodeRecord(ctx.Nodes.Towns, kTownKindRow);
    TownNode& u = ctx.Nodes.Towns.back();
    InitTownNode(u);
    u.nodeNumber = node;
    ReadTownNode(u, ctx.ProjectFolder, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations, *ctx.TownTables);
    return index;
}

void rollUpDay(RunContext& ctx, std::int32_t node, const StepClock&) { RollUpTownDay(town(ctx, node)); }
// The month change comes with the clock of the new month's first day; the month that ended
// is the one before it.
void rollPeriodTotals(RunContext& ctx, std::int32_t node, const StepClock& clock, bool annualDue, bool warmUpOver) {
    const std::int32_t endedMonth = clock.Month <= 1 ? 12 : clock.Month - 1;
    RollTownPeriodTotals(town(ctx, node), annualDue, endedMonth, warmUpOver);
}

// The water in the tanks when the warm-up ended, for the store change of the water summary.
void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    TownNode& u = town(ctx, node);
    u.warmUpVolume = TownTankVolume(u);
}

void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(ctx.Nodes.Towns, records, [&](TownNode& u) {
        StepTownNode(u, clock, ctx.Day.Weekday, ctx.Stations.ClimateAt(u.climateStation),
                      ctx.Stations.EvapAt(u.evapStation));
        // The network values the routing gathers start afresh for the sub-step.
        u.rfroUpstreamArea = 0.0f;
        u.rfroUpstreamRain = 0.0f;
    });
}
void release(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    ReleaseTownOutflow(town(ctx, node), clock, ctx.Outflow);
}
void receive(RunContext& ctx, std::int32_t node, const StepClock& clock, std::int32_t slot) {
    ReceiveTownInflow(town(ctx, node), clock, slot, ctx.Outflow);
}

// A town asks nothing of its own: its step set each use's demand, which the draw serves.
void requestSupply(RunContext&, std::int32_t, const StepClock&) {}
void drawSupply(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    DrawTownSupply(town(ctx, node), clock.SubSteps, ctx.SupplyLinks, node);
}

}  // namespace

// The houses' energy demand is worked out in the town's own step; the panels, battery and
// the charge to the power node run in the driver's energy charging (kTownEnergyUser).
const NodeKindRow kTownKindRow{
    .Kind = NodeKind::Town,
    .Name = "town",
    .Keywords = {"total_urban"},
    .TableLimit = kTownTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRolePowered,
    .Create = create,
    .Links = RecordLinks<&NodeArrays::Towns>,
    // The exits in record order: grey, sewer, storm, quality.
    .Downstream = RecordDownstream<&NodeArrays::Towns, &TownNode::greyDestination, &TownNode::blackDestination,
                                   &TownNode::stormDestination, &TownNode::drainDestination>,
    .CalibrationValue = nullptr,
    .RollUpDay = rollUpDay,
    .RollPeriodTotals = rollPeriodTotals,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = nullptr,
    .OwnStep = ownStep,
    .Release = release,
    .Receive = receive,
    .StartSupplyStep = nullptr,
    .StepEnergy = nullptr,
    .RequestSupply = requestSupply,
    .DrawSupply = drawSupply,
    .OfferSupply = nullptr,
    .DebitSupply = nullptr,
    .EnergyUser = &kTownEnergyUser,
};

}  // namespace hm::engine
