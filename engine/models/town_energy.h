#pragma once
// The town houses' own energy in each sub-step: rooftop panels and a house battery against
// the house demand, what is left to buy from the power node and what is exported to it.

#include <cstdint>

#include "engine/input/stations.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

struct TownNode;

// Runs the panels and battery of the town for the sub-step. demand is the house demand of
// the sub-step on entry; a grid charge of the house battery raises it. Sets the town's
// stepEnergyWork (demand met by panels and battery) and exportCredit (panel output sent to
// the power node) and books the panel and battery day values.
void TownStepEnergy(TownNode& node, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station,
                     float& demand);

}  // namespace hm::engine
