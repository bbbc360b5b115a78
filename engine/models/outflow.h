#pragma once
// The record by which a node hands its outflow of one sub-step to up to four destination
// nodes. One record serves the whole run; each release fills it and the driver delivers
// each slot to its destination's receive.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// Mixing by volume: an amount Q at concentration C joined by a at c is at
// (Q*C + a*c) / (Q + a), where `total` is Q + a.
inline float MixedOver(float total, float amount, float concentration, float added, float addedConcentration) {
    return (amount * concentration + added * addedConcentration) / total;
}

// The same where the total may be empty: an empty (or not positive) total keeps the old
// concentration.
inline float Mixed(float amount, float concentration, float added, float addedConcentration) {
    const float total = amount + added;
    return total > 0.0f ? MixedOver(total, amount, concentration, added, addedConcentration) : concentration;
}

// The same, with the added amount joining the amount.
inline void MixInto(float& amount, float& concentration, float added, float addedConcentration) {
    concentration = Mixed(amount, concentration, added, addedConcentration);
    amount += added;
}

// The water a receiving node gathers over a sub-step: its amount, and the salinity and
// quality mixed into it by volume.
struct GatheredWater {
    float& Amount;
    float& Salinity;
    float& Quality;
};

// Where a receiving node adds the network totals a record carries: the catchment area
// upstream (at every sub-step, or at the day's first only, as the node hands it on) and the
// rainfall volume upstream in the sub-step and, where the node keeps one, in the day.
struct GatheredTotals {
    float& Area;
    float& Rain;
    float* RainDay = nullptr;
    bool AreaEverySubStep = false;
};

// How a receive mixes the water it takes into what the node gathered: `Always`, for nodes whose
// gathered water only grows by what they take (the total is then above 0), or `WhenTotalAboveZero`,
// which keeps the gathered concentrations when the total is not above 0.
enum class ReceiveMix { Always, WhenTotalAboveZero };

// The receive of every receiving kind: slot `slot` of the record. Water of more than `least`
// joins `water` and is then handed to `took(amount, salinity, quality)` for the node's own
// account of it; the network totals are added to `totals` where the node keeps them. Returns
// the slot's amount (whatever its size), or nothing for a slot outside the record.
template <class Took>
std::optional<float> ReceiveAndMix(const OutflowRecord& record, std::int32_t slot, std::int32_t subStep, double least,
                                   ReceiveMix mix, GatheredWater water, const GatheredTotals* totals, Took&& took) {
    if (slot < 0 || slot >= static_cast<std::int32_t>(record.Amount.size())) return std::nullopt;
    const auto d = static_cast<std::size_t>(slot);
    const float a = record.Amount[d];
    // Read before the node is written: the compiler cannot tell the record from the node.
    const float area = record.NetworkTotal[2];
    const float rain = record.NetworkTotal[3];
    if (static_cast<double>(a) > least) {
        const float s = record.Salinity[d];
        const float q = record.Quality[d];
        const float total = water.Amount + a;
        if (mix == ReceiveMix::Always || total > 0.0f) {
            water.Salinity = MixedOver(total, water.Amount, water.Salinity, a, s);
            water.Quality = MixedOver(total, water.Amount, water.Quality, a, q);
        }
        water.Amount = total;
        took(a, s, q);
    }
    if (totals) {
        if (totals->AreaEverySubStep || subStep == 0) totals->Area += area;
        totals->Rain += rain;
        if (totals->RainDay) *totals->RainDay += rain;
    }
    return a;
}

}  // namespace hm::engine
