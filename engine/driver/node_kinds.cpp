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

CatchmentNode& catchment(RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Catchments[at(indexOf(ctx, node))];
}
const CatchmentNode& catchment(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Catchments[at(indexOf(ctx, node))];
}

JunctionNode& junction(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Junctions[at(indexOf(ctx, node))]; }
const JunctionNode& junction(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Junctions[at(indexOf(ctx, node))];
}

DiversionNode& diversion(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Diversions[at(indexOf(ctx, node))]; }
const DiversionNode& diversion(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Diversions[at(indexOf(ctx, node))];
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
        case kCatchment: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Catchments.size());
            CatchmentNode& c = addRecord(ctx.Nodes.Catchments, static_cast<std::size_t>(kCatchmentTableSize),
                                         "catchment");
            InitCatchmentNode(c);
            if (keyword == "urban_ro")
                ReadUrbanCatchment(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            else if (keyword == "textinflow")
                ReadTextInflow(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            else
                ReadRuralCatchment(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        case kJunction: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Junctions.size());
            JunctionNode& j = addRecord(ctx.Nodes.Junctions, 100, "routing");
            InitJunctionNode(j);
            ReadJunctionNode(j, ctx.ProjectFolder, fileName, nodeNumber, count, steps, ctx.Stations);
            return count;
        }
        case kDiversion: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Diversions.size());
            DiversionNode& d = addRecord(ctx.Nodes.Diversions, 100, "diversion");
            InitDiversionNode(d);
            ReadDiversionNode(d, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        default:
            throw std::runtime_error("Node kind " + keyword + " is not available yet (" + fileName + ")");
    }
}

DownstreamLinks DownstreamLinksOf(const RunContext& ctx, std::int32_t node) {
    DownstreamLinks l;
    switch (kindOf(ctx, node)) {
        case kCatchment:
            l.Count = 2;
            l.Node[0] = catchment(ctx, node).drainTo;
            l.Node[1] = catchment(ctx, node).secondNode;
            break;
        case kJunction:
            l.Count = 1;
            l.Node[0] = junction(ctx, node).drainTo;
            break;
        case kDiversion:
            l.Count = 2;
            l.Node[0] = diversion(ctx, node).drainTo;
            l.Node[1] = diversion(ctx, node).divertTo;
            break;
        default:
            break;
    }
    return l;
}

ObservedData ObservedDataOf(const RunContext& ctx, std::int32_t node) {
    ObservedData o;
    switch (kindOf(ctx, node)) {
        case kCatchment:
            o.HasPath = true;
            o.Path = catchment(ctx, node).calibrationFile;
            o.Kind = catchment(ctx, node).ObservedDataKind;
            break;
        case kJunction:
            o.HasPath = true;
            o.Path = junction(ctx, node).calibrationFile;
            o.Kind = junction(ctx, node).ObservedDataKind;
            break;
        case kDiversion:
            o.HasPath = true;
            o.Path = diversion(ctx, node).calibrationFile;
            o.Kind = diversion(ctx, node).ObservedDataKind;
            break;
        default:
            break;
    }
    return o;
}

void RollUpNodeDay(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kCatchment: RollUpCatchmentDay(catchment(ctx, node)); break;
        case kJunction: RollUpJunctionDay(junction(ctx, node)); break;
        case kDiversion: RollUpDiversionDay(diversion(ctx, node)); break;
        default: break;
    }
}

void RollNodePeriodTotals(RunContext& ctx, std::int32_t node, bool annualDue, std::int32_t, bool warmUpOver) {
    switch (kindOf(ctx, node)) {
        case kCatchment: RollCatchmentPeriodTotals(catchment(ctx, node), annualDue, warmUpOver); break;
        case kJunction: RollJunctionPeriodTotals(junction(ctx, node), annualDue, warmUpOver); break;
        case kDiversion: RollDiversionPeriodTotals(diversion(ctx, node), annualDue, warmUpOver); break;
        default: break;
    }
}

void SetNodeWarmUpVolume(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            c.warmUpVolume = CatchmentWarmUpVolume(c);
            break;
        }
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            j.initialGroundStore = JunctionWarmUpVolume(j);
            break;
        }
        case kDiversion: {
            DiversionNode& d = diversion(ctx, node);
            d.warmUpVolume = DiversionWarmUpVolume(d);
            break;
        }
        default: break;
    }
}

void StepNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            StepCatchmentNode(c, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(c.climateStation),
                              ctx.Stations.EvapAt(c.evapStation), ctx.Settings.SubSteps, ctx.Day.MonthFlag);
            break;
        }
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
        case kCatchment: catchment(ctx, node).contributingArea = 0.0f; break;
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            j.contributingArea = 0.0f;
            j.contributingRain = 0.0f;
            break;
        }
        case kDiversion: {
            DiversionNode& d = diversion(ctx, node);
            d.contributingArea = 0.0f;
            d.contributingRain = 0.0f;
            break;
        }
        default: break;
    }
}

void ReleaseNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kCatchment:
            ReleaseCatchmentOutflow(catchment(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay,
                                    ctx.Outflow);
            break;
        case kJunction:
            ReleaseJunctionOutflow(junction(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        case kDiversion:
            ReleaseDiversionOutflow(diversion(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.RecordMonth,
                                    ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        default: break;
    }
}

void ReceiveNode(RunContext& ctx, std::int32_t node, std::int32_t s, std::int32_t slot) {
    switch (kindOf(ctx, node)) {
        case kCatchment:
            ReceiveCatchmentInflow(catchment(ctx, node), s, ctx.Settings.SubSteps, slot, ctx.Outflow);
            break;
        case kJunction: ReceiveJunctionInflow(junction(ctx, node), s, slot, ctx.Outflow); break;
        case kDiversion: ReceiveDiversionInflow(diversion(ctx, node), s, slot, ctx.Outflow); break;
        default: break;
    }
}

void ShiftClimateStationIndex(RunContext& ctx, std::int32_t node, std::int32_t gridCellCount) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            if (c.stationRainfall && c.climateStation != 0) c.climateStation += gridCellCount;
            break;
        }
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            if (j.stationRainfall && j.climateStation != 0) j.climateStation += gridCellCount;
            break;
        }
        case kDiversion: {
            // A diversion's rain file is always a station file, never a grid cell.
            DiversionNode& d = diversion(ctx, node);
            if (d.climateStation != 0) d.climateStation += gridCellCount;
            break;
        }
        default: break;
    }
}

float CalibrationModelValue(const RunContext& ctx, std::int32_t node, std::int32_t observedDataKind) {
    switch (kindOf(ctx, node)) {
        // A catchment compares only a flow: the day's quick flow released downstream.
        case kCatchment: return observedDataKind == 1 ? catchment(ctx, node).quickFlowOut.Day : 0.0f;
        // A diversion compares only a flow: the day's water passed on downstream.
        case kDiversion: return observedDataKind == 1 ? diversion(ctx, node).passedOn.Day : 0.0f;
        // Routing junctions keep observed data but give no modelled value to compare.
        default: return 0.0f;
    }
}

void ClearNodeSuppliedThisStep(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

void SetNodeStepEnergy(RunContext& ctx, std::int32_t node, std::int32_t) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

void RequestNodeSupply(RunContext& ctx, std::int32_t node, std::int32_t) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

SourceOffer OfferFromSource(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        default: return SourceOffer{};
    }
}

void DrawNodeSupply(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

void DebitSource(RunContext& ctx, std::int32_t node, float, float) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

void RefreshNodeAtDayEnd(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        default: break;
    }
}

std::int32_t* SuppliedLinkCountOf(RunContext&, std::int32_t) { return nullptr; }

std::int32_t SupplySequenceNumberOf(const RunContext&, std::int32_t) { return 0; }

}  // namespace hm::engine
