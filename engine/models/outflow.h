#pragma once
// The record by which a node hands its outflow of one sub-step to up to four destination
// nodes. One record serves the whole run; each release fills it and the driver delivers
// each slot to its destination's receive.

#include <array>
#include <cstdint>

namespace hm::engine {

// The node number a link holds when it leads to no node. Every number from
// kFirstNoNodeNumber up names no node either (node files written by hand use 9000).
inline constexpr std::int32_t kNoNode = 9999;
inline constexpr std::int32_t kFirstNoNodeNumber = 9000;
inline constexpr bool IsNoNode(std::int32_t node) { return node >= kFirstNoNodeNumber; }

struct OutflowRecord {
    std::int32_t Count = 1;
    std::array<std::int32_t, 4> Destination{kNoNode, kNoNode, kNoNode, kNoNode};
    std::array<float, 4> Amount{};
    std::array<float, 4> Salinity{};
    std::array<float, 4> Quality{};
    // 0 and 1: markers no receiver reads; 2: catchment area draining through the releasing
    // node; 3: rainfall volume on that area in sub-steps of selected months.
    std::array<float, 4> NetworkTotal{};

    // Before each node's release: one slot, no destinations, no amounts. Concentrations
    // and network totals keep what the previous release left.
    void ResetForRelease() {
        Count = 1;
        Destination.fill(kNoNode);
        Amount.fill(0.0f);
    }
};

// Mixing by volume: a total Q at concentration C joined by a at c becomes Q + a at
// (Q*C + a*c) / (Q + a). An empty result keeps the old concentration.
inline void MixInto(float& amount, float& concentration, float added, float addedConcentration) {
    float total = amount + added;
    if (total > 0.0f) concentration = (amount * concentration + added * addedConcentration) / total;
    amount = total;
}

}  // namespace hm::engine
