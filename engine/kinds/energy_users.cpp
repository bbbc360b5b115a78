/*
 * Charges a user's sub-step energy to the power node as demand or credit, then books it at the
 * node's sale price; booking zeroes that energy, so charging must come first.
 */
#include "engine/kinds/energy_users.h"

#include "engine/models/power.h"

namespace hm::engine {

void ChargeOrCredit(PowerNode& p, float e) {
    // An energy of -2 raises the credit by 2.
    if (e > 0.0f)
        p.chargedDemand += e;
    else
        p.chargedCredit -= e;
}

void BookWaterUser(WaterUserTotals t, const StepClock& clock, PowerNode& p, const EnergyShares& shares,
                   bool dailyChargeAlways) {
    const float e = t.stepEnergy;
    t.stepEnergy = 0.0f;
    const float price = MeanOverStep(p.energySalePrice, clock);
    const bool drawn = e > kEnergyBooked;
    if (drawn) {
        t.waterCost.Day += e * price;
        t.energyCost.Day += e * price;
        p.userEnergyCost.Day += e * price;
        t.energy.Day += e;
        t.co2.Day += e * (shares.co2PerKwh + shares.embodiedPerKwh);
    }
    // Without dailyChargeAlways, a user drawing nothing in sub-step 0 bears no transmission cost
    // that day, even if it draws later.
    if (clock.SubStep == 0 && (drawn || dailyChargeAlways)) {
        t.waterCost.Day += p.saleTransmissionCost;
        t.energyCost.Day += p.saleTransmissionCost;
        p.userEnergyCost.Day += p.saleTransmissionCost;
    }
}

}  // namespace hm::engine
