// The town's supply: each use first takes what it may from its own tank (in the town's own
// step, before the tanks spill), then the uses and the tanks' top-ups draw on the town's
// supply links by priority, one after another.

#include <algorithm>
#include <cstddef>

#include "engine/models/supply_draw.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

constexpr float kTankTake = 0.0001f;

// Mixes a volume of water into a body holding `volume` at the two concentrations.
void mixTwo(float& volume, float& salinity, float& quality, float added, float addedSalinity, float addedQuality) {
    float v = volume;
    MixInto(v, salinity, added, addedSalinity);
    v = volume;
    MixInto(v, quality, added, addedQuality);
    volume = v;
}

// What a use leaves after the water it took: the lost part is counted, the rest waits as
// used water for the next own step. The garden's water drains nowhere: the garden takes it
// all, so all of it counts in the losses.
void useWater(TownNode& n, TownElement& use, float taken, float salinity, float quality) {
    if (&use == &n.elements[kGarden]) {
        n.losses.Day += taken;
        return;
    }
    n.losses.Day += taken * use.lossFraction;
    const float rest = (1.0f - use.lossFraction) * taken;
    if (rest > 0.0f) mixTwo(use.usedWater, use.generatedSalinity, use.generatedQualityCode, rest, salinity, quality);
}

}  // namespace

void FillUsesFromTanks(TownNode& n) {
    for (std::size_t e = kDrinking; e <= kIndustryUse; ++e) {
        TownElement& use = n.elements[e];
        if (!use.shown) continue;
        n.totalDemand.Day += use.stepDemand;
        const std::int32_t own = use.supplyFrom[0];
        if (own >= static_cast<std::int32_t>(kTank1) && own <= static_cast<std::int32_t>(kTank4)) {
            TownElement& tank = n.elements[static_cast<std::size_t>(own)];
            if (!(tank.heldSalinity > use.demandedSalinity) && !(tank.heldQualityCode > use.demandedQualityCode)) {
                const float take = std::min(use.stepDemand * use.internalFraction, tank.heldVolume);
                if (take > kTankTake) {
                    MixInto(use.internalSupplied.Day, use.internalSuppliedSalinity, take, tank.heldSalinity);
                    tank.internalSupplied.Day += take;
                    MixInto(n.internalSupply.Day, n.internalSupplySalinity.Day, take, tank.heldSalinity);
                    tank.heldVolume -= take;
                    use.stepDemand -= take;
                    useWater(n, use, take, tank.heldSalinity * use.outflowSalinityMultiplier, tank.heldQualityCode);
                }
            }
        }
        n.externalDemand.Day += use.stepDemand;
    }
}

void DrawTownSupply(TownNode& n, std::int32_t subSteps, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    // Every link of the town takes part: the driver debits what all the askers drew.
    for (SupplyLink& l : links) {
        l.Used = false;
        if (l.SuppliedNode == nodeNumber) {
            l.Taken.fill(0.0f);
            l.Used = true;
        }
    }
    SupplyDrawRules rules;
    rules.stopAtOrBelow = 0.00001f;
    rules.maxPasses = 5;
    rules.screenWithoutEmptying = true;
    rules.addToEarlierDraws = true;
    const float steps = static_cast<float>(std::max(subSteps, 1));

    constexpr std::array<std::size_t, 9> kAskers{kDrinking, kWashing, kToilet, kGarden, kIndustryUse,
                                                 kTank1,    kTank1 + 1, kTank1 + 2, kTank4};
    for (std::size_t e : kAskers) {
        TownElement& el = n.elements[e];
        if (!el.shown) continue;
        const bool use = e >= kDrinking;
        float request = 0.0f;
        if (use) {
            request = el.stepDemand;
            el.heldVolume = el.heldSalinity = el.heldQualityCode = 0.0f;
        } else {
            // The fill rate is a day's: each sub-step asks its share of it.
            request = std::min(el.fillRate / steps, std::max(0.0f, el.capacity * el.fillToFraction - el.heldVolume));
        }
        el.drawnStep = 0.0f;
        DrawBySupplyPriority(links, nodeNumber, request, el.demandedSalinity, el.demandedQualityCode, rules,
                             [&n, &el](float amount, float salinity, float quality, float) {
                                 mixTwo(el.heldVolume, el.heldSalinity, el.heldQualityCode, amount, salinity,
                                        quality);
                                 el.externalSupplied.Day += amount;
                                 MixInto(n.supplyTo.Day, n.supplyToSalinity.Day, amount, salinity);
                                 el.drawnStep += amount;
                             });
        if (use) useWater(n, el, el.drawnStep, el.heldSalinity, el.heldQualityCode);
    }
}

}  // namespace hm::engine
