// Tests of the town's draw: the uses' own tanks first, then each use and each tank's
// top-up on the supply links by priority, take-all and sharing by weight.

#include <gtest/gtest.h>

#include <vector>

#include "engine/models/town.h"

namespace {

using namespace hm::engine;

constexpr std::int32_t kTown = 5;
constexpr float kTol = 1e-5f;

struct Source {
    float available;
    float weight = 1.0f;
    float salinity = 0.0f;
};

SupplyLink link(std::int32_t priority, const std::vector<Source>& sources) {
    SupplyLink l;
    l.SuppliedNode = kTown;
    l.Priority = priority;
    l.SourceCount = static_cast<std::int32_t>(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        l.SourceNode[i] = 20 + 10 * priority + static_cast<std::int32_t>(i);  // a source of its own
        l.Available[i] = sources[i].available;
        l.SourceWeight[i] = sources[i].weight;
        l.SourceSalinity[i] = sources[i].salinity;
    }
    return l;
}

// One drinking use of the given step demand, its own tank 1 holding `tankVolume`.
TownNode oneUse(float demand, float tankVolume = 0.0f) {
    TownNode n;
    TownElement& use = n.elements[kDrinking];
    use.shown = true;
    use.stepDemand = demand;
    use.supplyFrom[0] = kTank1;
    use.internalFraction = 0.5f;
    use.demandedSalinity = 1000.0f;
    use.demandedQualityCode = 10.0f;
    use.outflowSalinityMultiplier = 1.5f;
    TownElement& tank = n.elements[kTank1];
    tank.shown = true;
    tank.capacity = 100.0f;
    tank.heldVolume = tankVolume;
    tank.heldSalinity = 100.0f;
    tank.demandedSalinity = 1000.0f;
    tank.demandedQualityCode = 10.0f;
    return n;
}

// The uses' own tanks (taken in the town's own step), then the draw on the links.
void drawAsTheStepDoes(TownNode& n, std::vector<SupplyLink>& links) {
    FillUsesFromTanks(n);
    DrawTownSupply(n, 24, links, kTown);
}

TEST(TownDraw, TankFirstThenTheLinks) {
    TownNode n = oneUse(1.0f, 10.0f);
    std::vector<SupplyLink> links{link(1, {{100.0f, 1.0f, 50.0f}})};
    drawAsTheStepDoes(n, links);
    const TownElement& use = n.elements[kDrinking];
    EXPECT_NEAR(use.internalSupplied.Day, 0.5f, kTol);
    EXPECT_NEAR(n.elements[kTank1].heldVolume, 9.5f, kTol);
    EXPECT_NEAR(n.elements[kTank1].internalSupplied.Day, 0.5f, kTol);
    EXPECT_NEAR(links[0].Taken[0], 0.5f, kTol);
    EXPECT_TRUE(links[0].Used);
    EXPECT_NEAR(use.externalSupplied.Day, 0.5f, kTol);
    EXPECT_NEAR(n.totalDemand.Day, 1.0f, kTol);
    EXPECT_NEAR(n.externalDemand.Day, 0.5f, kTol);
    EXPECT_NEAR(n.internalSupply.Day, 0.5f, kTol);
    EXPECT_NEAR(n.supplyTo.Day, 0.5f, kTol);
    EXPECT_NEAR(n.supplyToSalinity.Day, 50.0f, kTol);
    // Used water: the tank's half at its salinity times 1.5, the linked half at its own.
    EXPECT_NEAR(use.usedWater, 1.0f, kTol);
    EXPECT_NEAR(use.generatedSalinity, (0.5f * 150.0f + 0.5f * 50.0f) / 1.0f, 1e-3f);
}

TEST(TownDraw, SaltyTankWaterIsPassedOver) {
    TownNode n = oneUse(1.0f, 10.0f);
    n.elements[kTank1].heldSalinity = 2000.0f;
    std::vector<SupplyLink> links{link(1, {{100.0f}})};
    drawAsTheStepDoes(n, links);
    EXPECT_NEAR(n.elements[kTank1].heldVolume, 10.0f, kTol);
    EXPECT_NEAR(n.externalDemand.Day, 1.0f, kTol);
    EXPECT_NEAR(links[0].Taken[0], 1.0f, kTol);
}

// One source named at priorities 1 and 2 offers its 8 kL once to all the town's askers:
// drinking and washing ask 6 kL each and get 8 between them.
TEST(TownDraw, ASourceNamedAtTwoPrioritiesIsSharedByEveryAsker) {
    TownNode n = oneUse(6.0f);
    n.elements[kTank1].shown = false;
    n.elements[kWashing] = n.elements[kDrinking];
    std::vector<SupplyLink> links{link(1, {{8.0f}}), link(2, {{8.0f}})};
    links[0].SourceNode[0] = links[1].SourceNode[0] = 77;
    drawAsTheStepDoes(n, links);
    EXPECT_NEAR(links[0].Taken[0] + links[1].Taken[0], 8.0f, kTol);
    EXPECT_NEAR(n.supplyTo.Day, 8.0f, kTol);
    EXPECT_NEAR(n.elements[kDrinking].externalSupplied.Day + n.elements[kWashing].externalSupplied.Day, 8.0f, kTol);
}

TEST(TownDraw, TakeAllAndSharing) {
    struct Case {
        const char* name;
        float request;
        std::vector<SupplyLink> links;
        std::vector<float> takenFirstLink;
        float takenSecondLink;
    };
    const std::vector<Case> cases{
        {"take all, then the next priority", 10.0f, {link(1, {{4.0f}}), link(2, {{100.0f}})}, {4.0f}, 6.0f},
        {"equal to what is there", 4.0f, {link(1, {{4.0f}}), link(2, {{100.0f}})}, {4.0f}, 0.0f},
        {"weights 1 and 3", 8.0f, {link(1, {{100.0f, 1.0f}, {100.0f, 3.0f}}), link(2, {{100.0f}})}, {2.0f, 6.0f}, 0.0f},
        {"weights 0 and 0 share alike", 8.0f, {link(1, {{100.0f, 0.0f}, {100.0f, 0.0f}}), link(2, {{100.0f}})},
         {4.0f, 4.0f}, 0.0f},
        {"second pass", 10.0f, {link(1, {{2.0f, 1.0f}, {100.0f, 1.0f}}), link(2, {{100.0f}})}, {2.0f, 8.0f}, 0.0f},
        {"priority 0 and 11 never", 3.0f, {link(0, {{100.0f}}), link(11, {{100.0f}})}, {0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        TownNode n = oneUse(c.request);
        n.elements[kTank1].shown = false;
        std::vector<SupplyLink> links = c.links;
        drawAsTheStepDoes(n, links);
        for (std::size_t i = 0; i < c.takenFirstLink.size(); ++i)
            EXPECT_NEAR(links[0].Taken[i], c.takenFirstLink[i], 1e-4f) << c.name << " source " << i;
        EXPECT_NEAR(links[1].Taken[0], c.takenSecondLink, 1e-4f) << c.name;
    }
}

TEST(TownDraw, UsesAndTanksShareTheLinksInTurn) {
    TownNode n = oneUse(3.0f);
    TownElement& washing = n.elements[kWashing];
    washing.shown = true;
    washing.stepDemand = 4.0f;
    washing.demandedSalinity = 100.0f;  // stricter than the source
    washing.lossFraction = 0.25f;
    TownElement& tank = n.elements[kTank1];
    tank.fillToFraction = 0.5f;
    tank.fillRate = 48.0f;  // 2 per sub-step
    tank.heldVolume = 0.0f;
    std::vector<SupplyLink> links{link(1, {{6.0f, 1.0f, 200.0f}})};
    drawAsTheStepDoes(n, links);
    // Drinking takes 3; washing may not have water of 200 mg/L, which stays for the tank;
    // the tank tops up by its rate.
    EXPECT_NEAR(n.elements[kDrinking].externalSupplied.Day, 3.0f, kTol);
    EXPECT_NEAR(washing.externalSupplied.Day, 0.0f, kTol);
    EXPECT_NEAR(tank.heldVolume, 2.0f, kTol);
    EXPECT_NEAR(tank.heldSalinity, 200.0f, kTol);
    EXPECT_NEAR(links[0].Taken[0], 5.0f, kTol);  // the sum of both takes
    EXPECT_NEAR(links[0].Available[0], 1.0f, kTol);
    EXPECT_NEAR(n.externalDemand.Day, 7.0f, kTol);  // washing's unmet demand stays in it

    // A tank filled to its fill-to share asks nothing.
    TownNode full = oneUse(0.0f, 50.0f);
    full.elements[kTank1].fillToFraction = 0.5f;
    full.elements[kTank1].fillRate = 48.0f;
    std::vector<SupplyLink> more{link(1, {{6.0f}})};
    drawAsTheStepDoes(full, more);
    EXPECT_NEAR(more[0].Taken[0], 0.0f, kTol);
    EXPECT_NEAR(full.elements[kTank1].heldVolume, 50.0f, kTol);
}

TEST(TownDraw, LossesAndUsedWater) {
    TownNode n = oneUse(2.0f);
    n.elements[kTank1].shown = false;
    n.elements[kDrinking].lossFraction = 0.25f;
    std::vector<SupplyLink> links{link(1, {{100.0f, 1.0f, 80.0f}})};
    drawAsTheStepDoes(n, links);
    EXPECT_NEAR(n.losses.Day, 0.5f, kTol);
    EXPECT_NEAR(n.elements[kDrinking].usedWater, 1.5f, kTol);
    EXPECT_NEAR(n.elements[kDrinking].generatedSalinity, 80.0f, kTol);
    // Water balance of the draw: what the links gave is lost or waits as used water.
    EXPECT_NEAR(links[0].Taken[0], n.losses.Day + n.elements[kDrinking].usedWater, kTol);
}

}  // namespace
