/*
 * Each sub-step is settled in three passes over shared records: the listed users add their demand
 * to their power nodes, each power node is stepped and its hydro water moved, and that node's
 * users then book at the resulting shares. BuildEnergyUserList has to run first, because the later
 * passes follow each listed node's power link without checking it again. A flag on each power node
 * gathers over the sub-steps whether its users drew energy, and the closing messages read it, so
 * they belong after the last sub-step.
 */
#include "engine/run/energy.h"

#include <algorithm>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/power_kind.h"
#include "engine/kinds/storage_kind.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

constexpr float kMoved = 0.00001f;

// Whether node number `node` is a node of the project whose kind has `role`.
bool hasRole(const RunContext& ctx, std::int32_t node, NodeRole role) {
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    return row && (row->Roles & role) != 0;
}

bool isPowerNode(const RunContext& ctx, std::int32_t node) { return hasRole(ctx, node, kRolePowerSource); }

bool isHydroStore(const RunContext& ctx, std::int32_t node) { return hasRole(ctx, node, kRoleHydroStore); }

// Makes no check of the node's kind, so callers test isHydroStore first; in the sub-step,
// prepareHydro does this by clearing h.on.
StorageNode& storeOf(RunContext& ctx, std::int32_t node) { return NodeRecord(StorageRecords(ctx), ctx, node); }

PowerNode& powerOf(RunContext& ctx, std::int32_t powerNodeNumber) {
    return NodeRecord(PowerRecords(ctx), ctx, powerNodeNumber);
}

// Gives 0 for a node without a kind row or whose kind has no Charge function. The number is
// otherwise unchecked, and BuildEnergyUserList tests its range and kind.
std::int32_t powerLinkOf(const RunContext& ctx, std::int32_t node) {
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    return row && row->EnergyUser.Charge ? row->Links.OfConst(ctx, node).powerNode : 0;
}

// Before the power node's step: the pumped hydro sees its stores' water, or is switched off
// for the run when either named node is not a store.
void prepareHydro(RunContext& ctx, PowerNode& p) {
    EnergySource& h = p.sources[kHydroSource];
    if (h.on) {
        if (!isHydroStore(ctx, h.upperStoreNode) || !isHydroStore(ctx, h.lowerStoreNode)) {
            h.on = false;
        } else {
            const StorageNode& upper = storeOf(ctx, h.upperStoreNode);
            // Read afresh every sub-step, since MovePumpedWater changes the stores directly. When
            // two power nodes share a store, the later one sees the volume the earlier one left.
            h.stored = upper.volume;
            h.upperLimit = upper.fullVolume;
            h.lowerWater = storeOf(ctx, h.lowerStoreNode).volume;
        }
    }
    h.waterMoved = 0.0f;
}

// Volume-weighted mean: 30 at 200 with 10 added at 600 gives (6000 + 6000) / 40 = 300. With no
// water in total the old value stays, which avoids a division by zero.
float mixed(float volume, float value, float added, float addedValue) {
    const float total = volume + added;
    return total > 0.0f ? (volume * value + added * addedValue) / total : value;
}

}  // namespace

void MovePumpedWater(float moved, StorageNode& upper, StorageNode& lower) {
    if (moved > kMoved) {
        // Mixing comes before the volumes change, because mixed() needs the receiving store's
        // volume without the added water. The giving store keeps its own concentrations.
        lower.salinity = mixed(lower.volume, lower.salinity, moved, upper.salinity);
        lower.qualityCode = mixed(lower.volume, lower.qualityCode, moved, upper.qualityCode);
        upper.volume -= moved;
        lower.volume += moved;
    } else if (moved < -kMoved) {
        const float up = -moved;
        upper.salinity = mixed(upper.volume, upper.salinity, up, lower.salinity);
        upper.qualityCode = mixed(upper.volume, upper.qualityCode, up, lower.qualityCode);
        upper.volume += up;
        lower.volume -= up;
    }
}

void BuildEnergyUserList(RunContext& ctx) {
    ctx.EnergyUsers.clear();
    for (std::int32_t n = 1; n <= ctx.FeatureCount; ++n) {
        const std::int32_t p = powerLinkOf(ctx, n);
        if (p < 1 || p > 9997) continue;
        if (!isPowerNode(ctx, p)) {
            // A number that makes no node is named as such; a node of another kind as not a power node.
            const std::string end = NodeAsLinkEnd(ctx, p) + (NodeKindRowOfNode(ctx, p) ? ", not a power node" : "");
            showMessage(FileLine(ctx.Features.FileName[static_cast<std::size_t>(n)], hm::nodefile::head::powerNode) +
                        ": " + end + " - the power link is passed over and the node's energy is not charged");
            continue;
        }
        // Every node listed here has a link to a real power node, which is what lets ChargeEnergy
        // use the link and the kind row without a test.
        ctx.EnergyUsers.push_back(n);
    }
}

void ChargeEnergy(RunContext& ctx, const StepClock& clock) {
    if (PowerRecords(ctx).empty()) return;
    for (PowerNode& p : PowerRecords(ctx)) {
        p.chargedDemand = 0.0f;
        p.chargedCredit = 0.0f;
    }
    // All users charge before any power node is stepped, so each step meets the whole demand of
    // the sub-step.
    for (std::int32_t n : ctx.EnergyUsers) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, n);
        row->EnergyUser.Charge(ctx, n, clock, powerOf(ctx, row->Links.OfConst(ctx, n).powerNode));
    }
    // Only ever set here, so a single sub-step with a charge or credit is enough to keep the node
    // out of NamePowerNodesWithoutUse.
    for (PowerNode& p : PowerRecords(ctx))
        if (p.chargedDemand != 0.0f || p.chargedCredit != 0.0f) p.usersDrewEnergy = true;
    const std::int32_t subSteps = std::max(clock.SubSteps, 1);
    for (std::size_t i = 0; i < PowerRecords(ctx).size(); ++i) {
        PowerNode& p = PowerRecords(ctx)[i];
        prepareHydro(ctx, p);
        StepPowerNode(p, clock, ctx.Day.DayOfYear, ctx.Stations.ClimateAt(p.climateStation));
        const EnergySource& h = p.sources[kHydroSource];
        if (h.on) MovePumpedWater(h.waterMoved, storeOf(ctx, h.upperStoreNode), storeOf(ctx, h.lowerStoreNode));
        // At a generation of 0.0001 or less the shares keep their defaults, as dividing by almost
        // nothing would give huge values per kWh.
        EnergyShares shares;
        const float generated = p.stepGeneration;
        if (generated > 0.0001f) {
            shares.co2PerKwh = p.stepCo2 / generated;
            // The embodied CO2 of a day spread over its sub-steps.
            shares.embodiedPerKwh = p.embodiedTotal / (static_cast<float>(subSteps) * generated);
        }
        // Cleared only after the shares are worked out; Book therefore receives p with both at
        // zero and gets the CO2 rates through shares.
        p.stepGeneration = 0.0f;
        p.stepCo2 = 0.0f;
        for (std::int32_t n : ctx.EnergyUsers) {
            const NodeKindRow* row = NodeKindRowOfNode(ctx, n);
            const std::int32_t link = row->Links.OfConst(ctx, n).powerNode;
            // KindIndex is the position within the records of the node's own kind, so it can be
            // compared with i only because listed links are known to be power nodes.
            if (ctx.Features.KindIndex[static_cast<std::size_t>(link)] != static_cast<std::int32_t>(i)) continue;
            row->EnergyUser.Book(ctx, n, clock, p, shares);
        }
    }
}

void NamePowerNodesWithoutUse(const RunContext& ctx) {
    for (std::int32_t p = 1; p <= ctx.FeatureCount; ++p) {
        if (!isPowerNode(ctx, p)) continue;
        std::vector<std::string> users;
        for (const std::int32_t n : ctx.EnergyUsers)
            if (powerLinkOf(ctx, n) == p) users.push_back(ctx.Features.FileName[static_cast<std::size_t>(n)]);
        const PowerNode& power = PowerRecords(ctx)[static_cast<std::size_t>(ctx.Features.KindIndex[static_cast<std::size_t>(p)])];
        if (users.empty() || power.usersDrewEnergy) continue;
        std::string named;
        // Joins the names as a sentence would: two give "a and b", three give "a, b and c".
        for (std::size_t i = 0; i < users.size(); ++i)
            named += (i == 0 ? "" : i + 1 == users.size() ? " and " : ", ") + users[i];
        showMessage(ctx.Features.FileName[static_cast<std::size_t>(p)] + ": its links go to " + named +
                    ", which drew no energy in the run - it supplies nothing and its costs stand (a node draws "
                    "energy by its cost line's energy per kL \"wp\" and daily energy \"wd\", on its Costs page)");
    }
}

}  // namespace hm::engine
