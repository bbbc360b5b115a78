#pragma once
// The supply draw by priority shared by stores, aquifers and wetlands: how much of a
// supplied node's request comes from which source of its supply links, level by level from
// priority 1 to 10, taking all or sharing by weight. Each take is handed to the node's own
// function, which puts the water into the node; the links keep what was taken from each
// source for the driver to debit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/models/supply_link.h"

namespace hm::engine {

// Where the three kinds' draws differ.
struct SupplyDrawRules {
    // Take-all step: a slot gives when its working weight (instead of its available
    // amount) is above 0.00001.
    bool takeAllTestsWeight = false;
    // Sharing passes: the rest left in a slot after a share is kept however small (instead
    // of a rest below 0.00001 becoming 0).
    bool keepSmallRest = false;
    // Sharing passes stop when the remaining request is not above this.
    float stopAtOrBelow = 0.0001f;
    // Sharing passes at most.
    int maxPasses = 10;
    // A source above the limits is only left out of this draw: its available amount stays
    // for the node's other askers (the town's uses and tanks) instead of being emptied.
    bool screenWithoutEmptying = false;
    // The takes and drawn flags of earlier draws are kept, so that several askers of one
    // node in one sub-step add up on the links; the caller clears them before the first.
    bool addToEarlierDraws = false;
};

// One take: the amount drawn from a source, the salinity and quality code of its water and
// its price per unit.
using SupplyTake = std::function<void(float amount, float salinity, float quality, float price)>;

// Clears the drawn flags of every link and the drawn amounts of this node's links, then
// draws `request` for node `node` from its links, screening out sources whose salinity or
// quality code is above the node's limits. Calls `take` for every amount drawn.
// Priorities 1 to 10 are served in turn: a level that cannot meet what is left of the
// request gives all it has; a level that can shares the request by weight (weights below 0
// count as 0; when the sources that still hold water all weigh 0 they share alike) and ends
// the draw. A source named by several slots, at one priority or several, offers its water
// once: a take from one slot lowers what the others may take, so the node never draws more
// than the source offered.
void DrawBySupplyPriority(std::vector<SupplyLink>& links, std::int32_t node, float request,
                          float maxSalinity, float maxQuality, const SupplyDrawRules& rules,
                          const SupplyTake& take);

}  // namespace hm::engine
