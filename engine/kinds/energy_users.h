#pragma once
// What the kinds that draw energy from a power node share in their charging and booking
// (NodeKindRow::EnergyUser): the charge of an energy to the power node and the booking of a
// water user's energy at the power node's price and CO2 per kWh. Hourly prices are taken as
// their mean over the hours the sub-step covers.

#include "engine/kinds/node_kinds.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

// What a water user's booking drops below: an energy at most this is not booked as drawn.
inline constexpr float kEnergyBooked = 0.00001f;

// Positive energy is demand on the power node; energy of 0 or less is fed to it.
void ChargeOrCredit(PowerNode& power, float energy);

// What a water user books of its energy: the energy drawn, its CO2, its cost, and the cost
// added to the node's running cost of water.
struct WaterUserTotals {
    float& stepEnergy;
    PeriodTotal& energy;
    PeriodTotal& co2;
    PeriodTotal& energyCost;
    PeriodTotal& waterCost;
};

// Books the sub-step's energy (and clears it), with the day's transmission cost at the day's
// first sub-step, whatever the energy (dailyChargeAlways) or only with energy drawn.
void BookWaterUser(WaterUserTotals totals, const StepClock& clock, PowerNode& power, const EnergyShares& shares,
                   bool dailyChargeAlways);

}  // namespace hm::engine
