#include "engine/driver/node_kinds.h"

#include <stdexcept>

#include "engine/driver/node_setup.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

std::int32_t kindOf(const RunContext& ctx, std::int32_t node) {
    if (node < 1 || node > ctx.FeatureCount) return -1;
    return ctx.Features.KindCode[at(node)];
}

std::int32_t indexOf(const RunContext& ctx, std::int32_t node) { return ctx.Features.KindIndex[at(node)]; }

JunctionNode& junction(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Junctions[at(indexOf(ctx, node))]; }
const JunctionNode& junction(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Junctions[at(indexOf(ctx, node))];
}

// Adds a record to its kind's table, refusing one more than the table holds.
template <typename T>
T& addRecord(std::vector<T>& table, std::size_t limit, const char* kindName) {
    if (table.size() >= limit)
        throw std::runtime_error(formatPrintf("Too many %s nodes - maximum of %zu", kindName, limit));
    table.emplace_back();
    return table.back();
}

}  // namespace

std::int32_t CreateNode(RunContext& ctx, const std::string& keyword, std::int32_t kind,
                        const std::string& fileName, std::int32_t nodeNumber) {
    std::int32_t& steps = ctx.Settings.StepsPerDay;
    switch (kind) {
        case kJunction: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Junctions.size());
            JunctionNode& j = addRecord(ctx.Nodes.Junctions, 100, "routing");
            InitJunctionNode(j);
            ReadJunctionNode(j, ctx.ProjectFolder, fileName, nodeNumber, count, steps, ctx.Stations);
            return count;
        }
        default:
            throw std::runtime_error("Node kind " + keyword + " is not available yet (" + fileName + ")");
    }
}

DownstreamLinks DownstreamLinksOf(const RunContext& ctx, std::int32_t node) {
    DownstreamLinks l;
    switch (kindOf(ctx, node)) {
        case kJunction:
            l.Count = 1;
            l.Node[0] = junction(ctx, node).drainTo;
            break;
        default:
            break;
    }
    return l;
}

ObservedData ObservedDataOf(const RunContext& ctx, std::int32_t node) {
    ObservedData o;
    switch (kindOf(ctx, node)) {
        case kJunction:
            o.HasPath = true;
            o.Path = junction(ctx, node).calibrationFile;
            o.Kind = junction(ctx, node).ObservedDataKind;
            break;
        default:
            break;
    }
    return o;
}

void RollUpNodeDay(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kJunction: RollUpJunctionDay(junction(ctx, node)); break;
        default: break;
    }
}

void RollNodePeriodTotals(RunContext& ctx, std::int32_t node, bool annualDue, std::int32_t, bool warmUpOver) {
    switch (kindOf(ctx, node)) {
        case kJunction: RollJunctionPeriodTotals(junction(ctx, node), annualDue, warmUpOver); break;
        default: break;
    }
}

void SetNodeWarmUpVolume(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            j.initialGroundStore = JunctionWarmUpVolume(j);
            break;
        }
        default: break;
    }
}

void StepNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            StepJunctionNode(j, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(j.climateStation),
                             ctx.Stations.EvapAt(j.evapStation));
            break;
        }
        default: break;
    }
}

void ClearNodeNetwork(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            j.contributingArea = 0.0f;
            j.contributingRain = 0.0f;
            break;
        }
        default: break;
    }
}

void ReleaseNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kJunction:
            ReleaseJunctionOutflow(junction(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        default: break;
    }
}

void ReceiveNode(RunContext& ctx, std::int32_t node, std::int32_t s, std::int32_t slot) {
    switch (kindOf(ctx, node)) {
        case kJunction: ReceiveJunctionInflow(junction(ctx, node), s, slot, ctx.Outflow); break;
        default: break;
    }
}

void ShiftClimateStationIndex(RunContext& ctx, std::int32_t node, std::int32_t gridCellCount) {
    switch (kindOf(ctx, node)) {
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            if (j.stationRainfall && j.climateStation != 0) j.climateStation += gridCellCount;
            break;
        }
        default: break;
    }
}

float CalibrationModelValue(const RunContext& ctx, std::int32_t node, std::int32_t) {
    switch (kindOf(ctx, node)) {
        // Routing junctions keep observed data but give no modelled value to compare.
        default: return 0.0f;
    }
}

std::int32_t* SuppliedLinkCountOf(RunContext&, std::int32_t) { return nullptr; }

std::int32_t SupplySequenceNumberOf(const RunContext&, std::int32_t) { return 0; }

}  // namespace hm::engine
