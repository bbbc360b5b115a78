// The energy users' side of the driver's energy charging: how a store, aquifer, wetland,
// industry, treatment plant or town charges its sub-step's energy to its power node, and
// how it books that energy at the power node's price and CO2 per kWh afterwards. Hourly
// prices are taken as their mean over the hours the sub-step covers.

#include <algorithm>

#include "engine/kinds/node_kinds.h"
#include "engine/models/town_energy.h"

namespace hm::engine {
namespace {

constexpr float kBooked = 0.00001f;
constexpr float kCharged = 0.0001f;

// Positive energy is demand on the power node; energy of 0 or less is fed to it.
void chargeOrCredit(PowerNode& p, float e) {
    if (e > 0.0f)
        p.chargedDemand += e;
    else
        p.chargedCredit -= e;
}

// What a water user books of its energy: the energy drawn, its CO2, its cost, and the cost
// added to the node's running cost of water; with the day's transmission cost at the day's
// first sub-step, whatever the energy (dailyChargeAlways) or only with energy drawn.
struct WaterUserTotals {
    float& stepEnergy;
    PeriodTotal& energy;
    PeriodTotal& co2;
    PeriodTotal& energyCost;
    PeriodTotal& waterCost;
};

void bookWaterUser(WaterUserTotals t, const StepClock& clock, PowerNode& p, const EnergyShares& shares,
                   bool dailyChargeAlways) {
    const float e = t.stepEnergy;
    t.stepEnergy = 0.0f;
    const float price = MeanOverStep(p.energySalePrice, clock);
    const bool drawn = e > kBooked;
    if (drawn) {
        t.waterCost.Day += e * price;
        t.energyCost.Day += e * price;
        p.userEnergyCost.Day += e * price;
        t.energy.Day += e;
        t.co2.Day += e * (shares.co2PerKwh + shares.embodiedPerKwh);
    }
    if (clock.SubStep == 0 && (drawn || dailyChargeAlways)) {
        t.waterCost.Day += p.saleTransmissionCost;
        t.energyCost.Day += p.saleTransmissionCost;
        p.userEnergyCost.Day += p.saleTransmissionCost;
    }
}

// ---- Stores ----
void storeCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    chargeOrCredit(p, NodeRecord(ctx.Nodes.Stores, ctx, node).stepEnergy);
}
void storeBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    StorageNode& s = NodeRecord(ctx.Nodes.Stores, ctx, node);
    bookWaterUser({s.stepEnergy, s.energyUsed, s.co2Produced, s.energyCost, s.costOfWater}, clock, p, shares, true);
}

// ---- Aquifers ----
void aquiferCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    chargeOrCredit(p, NodeRecord(ctx.Nodes.Aquifers, ctx, node).energyDemand);
}
void aquiferBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    AquiferNode& a = NodeRecord(ctx.Nodes.Aquifers, ctx, node);
    bookWaterUser({a.energyDemand, a.energyUsed, a.co2, a.energyCost, a.cost}, clock, p, shares, true);
}

// ---- Wetlands ----
void wetlandCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    chargeOrCredit(p, NodeRecord(ctx.Nodes.Wetlands, ctx, node).stepEnergy);
}
void wetlandBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    WetlandNode& w = NodeRecord(ctx.Nodes.Wetlands, ctx, node);
    bookWaterUser({w.stepEnergy, w.energyUsed, w.co2Produced, w.energyCost, w.costOfWater}, clock, p, shares, true);
}

// ---- Treatment plants: the process energy joins the pumping energy drawn from them ----
void treatmentCharge(RunContext& ctx, std::int32_t node, const StepClock&, PowerNode& p) {
    chargeOrCredit(p, NodeRecord(ctx.Nodes.Treatments, ctx, node).treatmentEnergy);
}
void treatmentBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p,
                   const EnergyShares& shares) {
    TreatmentNode& t = NodeRecord(ctx.Nodes.Treatments, ctx, node);
    bookWaterUser({t.treatmentEnergy, t.energy, t.co2, t.energyCost, t.waterCost}, clock, p, shares, true);
}

// ---- Industries: also what the energy would have cost from the grid ----
void industryCharge(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p) {
    IndustryNode& in = NodeRecord(ctx.Nodes.Industries, ctx, node);
    const float e = in.stepEnergy;
    chargeOrCredit(p, e);
    const EnergySource& grid = p.sources[kGridSource];
    const float used = std::max(e, 0.0f);
    in.refEnergyCost.Day += used * MeanOverStep(grid.gridPrice, clock);
    if (clock.SubStep == 0) in.refEnergyCost.Day += grid.gridTransmissionCost;
    in.refCo2.Day += used * grid.co2Factor;
}
void industryBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p,
                  const EnergyShares& shares) {
    IndustryNode& in = NodeRecord(ctx.Nodes.Industries, ctx, node);
    bookWaterUser({in.stepEnergy, in.energy, in.co2, in.energyCost, in.waterCost}, clock, p, shares, false);
}

// ---- Towns: the houses' panels and battery first; the rest is bought, a panel surplus
// exported ----
void townCharge(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p) {
    TownNode& u = NodeRecord(ctx.Nodes.Towns, ctx, node);
    float demand = u.stepEnergyDemand;
    TownStepEnergy(u, clock, ctx.Day.DayOfYear, ctx.Stations.ClimateAt(u.climateStation), demand);
    float purchase = demand - u.stepEnergyWork;
    if (purchase < 0.0f) purchase = 0.0f;
    // What the town buys in the sub-step (a grid charge of its battery included); its
    // booking prices exactly this.
    u.purchaseStep = purchase > kCharged ? purchase : 0.0f;
    p.chargedDemand += u.purchaseStep;
    p.chargedCredit += u.exportCredit;
    u.refEnergy.Day += purchase * MeanOverStep(u.houseEnergyPrice, clock) - u.exportCredit * u.houseSolarRebate;
    if (clock.SubStep == 0) u.refEnergy.Day += u.houseTransmissionCost;
    u.refCo2.Day += u.stepEnergyDemand * p.sources[kGridSource].co2Factor;
}
void townBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    TownNode& u = NodeRecord(ctx.Nodes.Towns, ctx, node);
    const float price = MeanOverStep(p.energySalePrice, clock);
    const float rebate = u.exportCredit * p.saleSolarRebate;
    u.demandCost.Day += u.stepEnergyDemand * price;
    u.stepEnergyDemand = 0.0f;
    const float e = u.purchaseStep;
    if (e > kBooked) {
        u.energyTo.Day += e;
        u.purchaseCo2.Day += e * (shares.co2PerKwh + shares.embodiedPerKwh);
        u.energyCost.Day += e * price;
        u.waterCost.Day += e * price - rebate;
        p.userEnergyCost.Day += e * price;
    } else {
        u.intnEnergyCost.Day -= rebate;
        u.waterCost.Day -= rebate;
        p.userEnergyCost.Day -= rebate;
        u.pvExportValue.Day += rebate;
    }
    if (clock.SubStep == 0) {
        u.energyCost.Day += p.saleTransmissionCost;
        u.waterCost.Day += p.saleTransmissionCost;
        u.demandCost.Day += p.saleTransmissionCost;
        p.userEnergyCost.Day += p.saleTransmissionCost;
    }
}

}  // namespace

const EnergyUserPhases kStoreEnergyUser{storeCharge, storeBook};
const EnergyUserPhases kAquiferEnergyUser{aquiferCharge, aquiferBook};
const EnergyUserPhases kWetlandEnergyUser{wetlandCharge, wetlandBook};
const EnergyUserPhases kIndustryEnergyUser{industryCharge, industryBook};
const EnergyUserPhases kTreatmentEnergyUser{treatmentCharge, treatmentBook};
const EnergyUserPhases kTownEnergyUser{townCharge, townBook};

}  // namespace hm::engine
