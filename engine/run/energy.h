#pragma once
// The energy charging of each sub-step, after the supply: every energy user charges its
// sub-step's energy to its power node (a town after its houses' panels and battery), each
// power node meets that demand from its sources (moving the pumped hydro's water between
// its two stores), and every user books its energy at its power node's price and CO2 per
// kWh.

#include <cstdint>

#include "engine/kinds/run_context.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

struct StorageNode;

// Lists the nodes whose power link names node 1 to 9997, in node-number order. A link to a
// node that is not a power node is reported once and leaves the node out.
void BuildEnergyUserList(RunContext& ctx);

// The energy charging of one sub-step.
void ChargeEnergy(RunContext& ctx, const StepClock& clock);

// Names once each power node whose linked users drew no energy in the run: it supplies
// nothing, and its costs stand ("elc_grid.txt: its links go to twn2_town.txt and tp_works.txt,
// which drew no energy in the run - it supplies nothing and its costs stand").
void NamePowerNodesWithoutUse(const RunContext& ctx);

// Moves the pumped hydro's water of the sub-step between its stores: released water (a
// positive amount) from the upper to the lower store, pumped water (negative) back up, with
// the receiving store's salinity and quality mixed by volume. Amounts of 0.00001 or less
// in size move nothing.
void MovePumpedWater(float moved, StorageNode& upper, StorageNode& lower);

}  // namespace hm::engine
