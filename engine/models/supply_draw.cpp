#include "engine/models/supply_draw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace hm::engine {
namespace {

// A source holds water for the draw when its available amount is above this.
constexpr float kHolds = 0.00001f;
// Nothing is drawn for a request at or below this.
constexpr float kSmallestRequest = 0.00001f;
// A level whose usable sources offer this much or less is passed over.
constexpr float kSmallestOffer = 0.000001f;

int slotCount(const SupplyLink& link) { return std::clamp(link.SourceCount, 0, 10); }

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Hands one take to the node. A take of nothing is not handed on: it would change nothing
// but could make a mixing of an empty node divide 0 by 0.
void give(const SupplyTake& take, const SupplyLink& link, int i, float amount) {
    if (amount > 0.0f) take(amount, link.SourceSalinity[at(i)], link.SourceQuality[at(i)], link.SourcePrice[at(i)]);
}

// A source offers its water once for the node's draw: what slot i of `from` took lowers what
// every other slot that names the same source, at any priority, may still take.
void lowerSharedOffers(std::vector<SupplyLink>& links, std::int32_t node, const SupplyLink& from, int i,
                       float amount) {
    const std::int32_t source = from.SourceNode[at(i)];
    for (SupplyLink& l : links) {
        if (l.SuppliedNode != node) continue;
        for (int j = 0; j < slotCount(l); ++j)
            if (l.SourceNode[at(j)] == source && !(&l == &from && j == i))
                l.Available[at(j)] = std::max(l.Available[at(j)] - amount, 0.0f);
    }
}

// Whether a source is named by two slots of the node's links, at one priority or two: only
// then does a take lower another slot's offer.
bool namesASourceTwice(const std::vector<SupplyLink>& links, std::int32_t node) {
    // Ten priorities of ten slots at most; no allocation in the draw.
    std::array<std::int32_t, 100> sources{};
    std::size_t count = 0;
    for (const SupplyLink& l : links) {
        if (l.SuppliedNode != node) continue;
        for (int j = 0; j < slotCount(l); ++j) {
            const std::int32_t source = l.SourceNode[at(j)];
            if (std::find(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(count), source) !=
                sources.begin() + static_cast<std::ptrdiff_t>(count))
                return true;
            if (count == sources.size()) return true;  // beyond the table: share as if named twice
            sources[count++] = source;
        }
    }
    return false;
}

// The node's draw: its links, its number, the kind's rules, its take, and whether a source
// is named twice among its links.
struct Draw {
    std::vector<SupplyLink>& links;
    std::int32_t node;
    const SupplyDrawRules& rules;
    const SupplyTake& take;
    bool sharedSources;
};

// What slot i of `link` took lowers the other offers of its source, when a source is named
// twice.
void lowerSharedOffers(const Draw& d, const SupplyLink& link, int i, float amount) {
    if (d.sharedSources) lowerSharedOffers(d.links, d.node, link, i, amount);
}

// The slots that pass the node's limits at the level being drawn.
using Eligible = std::array<bool, 10>;

bool holds(const SupplyLink& link, const Eligible& eligible, int i) {
    return eligible[at(i)] && link.Available[at(i)] > kHolds;
}

// Whether a slot before slot i of the link names the same source.
bool namedEarlier(const SupplyLink& link, int i) {
    for (int k = 0; k < i; ++k)
        if (link.SourceNode[at(k)] == link.SourceNode[at(i)]) return true;
    return false;
}

// The weight sum of the slots that still hold water; the others lose their working weight.
// When the slots that hold water all have weight 0 they share alike: each gets weight 1, so
// no share is ever 0/0 and water offered at the level is not left untouched.
float reweigh(SupplyLink& link, const Eligible& eligible) {
    float sum = 0.0f;
    int holding = 0;
    for (int i = 0; i < slotCount(link); ++i) {
        if (holds(link, eligible, i)) {
            sum += link.WorkingWeight[at(i)];
            ++holding;
        } else {
            link.WorkingWeight[at(i)] = 0.0f;
        }
    }
    if (sum > 0.0f || holding == 0) return sum;
    for (int i = 0; i < slotCount(link); ++i)
        if (holds(link, eligible, i)) link.WorkingWeight[at(i)] = 1.0f;
    return static_cast<float>(holding);
}

// Shares `remaining` among the slots that hold water, by weight, in up to ten passes.
void share(const Draw& d, SupplyLink& link, const Eligible& eligible, float remaining, float weightSum) {
    const SupplyDrawRules& rules = d.rules;
    for (int pass = 0; pass < rules.maxPasses; ++pass) {
        const float r = remaining;
        float passTotal = 0.0f;
        for (int i = 0; i < slotCount(link); ++i) {
            float& available = link.Available[at(i)];
            if (!holds(link, eligible, i)) continue;
            float amount = r * link.WorkingWeight[at(i)] / weightSum;
            if (amount > available) amount = available;
            link.Used = true;
            link.Taken[at(i)] += amount;
            available -= amount;
            if (!rules.keepSmallRest && available < kHolds) available = 0.0f;
            lowerSharedOffers(d, link, i, amount);
            give(d.take, link, i, amount);
            passTotal += amount;
        }
        remaining -= passTotal;
        if (remaining < kHolds) remaining = 0.0f;
        if (remaining <= rules.stopAtOrBelow) return;
        weightSum = reweigh(link, eligible);
    }
}

}  // namespace

void DrawBySupplyPriority(std::vector<SupplyLink>& links, std::int32_t node, float request, float maxSalinity,
                          float maxQuality, const SupplyDrawRules& rules, const SupplyTake& take) {
    if (!rules.addToEarlierDraws) {
        for (SupplyLink& l : links) {
            l.Used = false;
            if (l.SuppliedNode == node) l.Taken.fill(0.0f);
        }
    }
    if (!(request > kSmallestRequest)) return;

    const Draw draw{links, node, rules, take, namesASourceTwice(links, node)};
    float remaining = request;
    for (std::int32_t level = 1; level <= 10; ++level) {
        // Rounding in a take-all can leave the request a hair below 0; a share of a request
        // that is not above 0 would hand the node negative water.
        if (!(remaining > 0.0f)) return;
        auto found = std::find_if(links.begin(), links.end(), [&](const SupplyLink& l) {
            return l.SuppliedNode == node && l.Priority == level;
        });
        if (found == links.end()) continue;
        SupplyLink& link = *found;
        const int n = slotCount(link);

        // A weight below 0 (or no number) counts as 0: a share must never be negative.
        for (int i = 0; i < 10; ++i) {
            const float w = link.SourceWeight[at(i)];
            link.WorkingWeight[at(i)] = w > 0.0f ? w : 0.0f;
        }
        float offer = 0.0f;
        float weightSum = 0.0f;
        Eligible eligible{};
        for (int i = 0; i < n; ++i) {
            float& available = link.Available[at(i)];
            const bool passes =
                !(link.SourceSalinity[at(i)] > maxSalinity) && !(link.SourceQuality[at(i)] > maxQuality);
            if (!passes && !rules.screenWithoutEmptying) available = 0.0f;
            eligible[at(i)] = passes || !rules.screenWithoutEmptying;
            if (holds(link, eligible, i)) {
                // A source named by two slots of the level offers its water once.
                if (!namedEarlier(link, i)) offer += available;
                weightSum += link.WorkingWeight[at(i)];
            } else {
                link.WorkingWeight[at(i)] = 0.0f;
            }
        }
        if (!(offer > kSmallestOffer)) continue;

        if (offer <= remaining) {
            // The level cannot meet the request: every usable source gives all it has.
            for (int i = 0; i < n; ++i) {
                const bool gives = rules.takeAllTestsWeight ? link.WorkingWeight[at(i)] > kHolds
                                                            : holds(link, eligible, i);
                if (!gives) continue;
                const float amount = link.Available[at(i)];
                link.Taken[at(i)] += amount;
                link.Available[at(i)] = 0.0f;
                lowerSharedOffers(draw, link, i, amount);
                give(take, link, i, amount);
                remaining -= amount;
                link.Used = true;
            }
            continue;
        }

        // The level can meet the request: it is shared, and lower levels are not visited.
        if (!(weightSum > 0.0f)) weightSum = reweigh(link, eligible);
        share(draw, link, eligible, remaining, weightSum);
        return;
    }
}

}  // namespace hm::engine
