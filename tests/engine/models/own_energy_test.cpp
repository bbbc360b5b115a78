// The own daily energy of the stores, aquifers, wetlands and treatment plants on a power node,
// taken sub-step by sub-step as the power node's charge takes it: a day of any number of
// sub-steps charges the whole day's energy once, and from 13 sub-steps on each sub-step
// charges the hours of the 24-hour pattern it covers.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/models/aquifer.h"
#include "engine/models/storage.h"
#include "engine/models/treatment.h"
#include "engine/models/wetland.h"

namespace {

using namespace hm::engine;

constexpr float kDailyEnergy = 240.0f;

// Little energy in the night hours, most in the evening: hours 0-11 0.02 each, 12-15 0.05,
// 16-23 0.07 (the shares add to 1).
std::array<float, 24> eveningPattern() {
    std::array<float, 24> p{};
    for (std::size_t h = 0; h < 24; ++h) p[h] = h < 12 ? 0.02f : (h < 16 ? 0.05f : 0.07f);
    return p;
}

StepClock clockAt(std::int32_t subStep, std::int32_t subSteps) {
    StepClock c;
    c.SubStep = subStep;
    c.SubSteps = subSteps;
    c.Month = 3;
    return c;
}

// One kind's sub-step: works out its own energy and hands back what the power node takes
// (and clears it, as the charge does).
using StepOfKind = std::function<float(const StepClock&)>;

// A node of a kind on a power node, with the daily energy, month factors of 1 and the evening
// pattern, stepped by the kind's own energy function.
template <class Node>
StepOfKind stepOf(void (*setEnergy)(Node&, const StepClock&), std::array<float, 12> Node::*months,
                  std::array<float, 24> Node::*hours, float Node::*energy) {
    auto n = std::make_shared<Node>();
    n->hasPowerLink = true;
    n->costs.DailyEnergy = kDailyEnergy;
    ((*n).*months).fill(1.0f);
    (*n).*hours = eveningPattern();
    return [n, setEnergy, energy](const StepClock& c) {
        setEnergy(*n, c);
        const float e = (*n).*energy;
        (*n).*energy = 0.0f;
        return e;
    };
}

struct Kind {
    const char* name;
    std::function<StepOfKind()> make;
};

std::vector<Kind> kinds() {
    return {
        {"store",
         [] {
             return stepOf(SetStorageStepEnergy, &StorageNode::monthEnergyFactor, &StorageNode::hourEnergyShare,
                           &StorageNode::stepEnergy);
         }},
        {"aquifer",
         [] {
             return stepOf(SetAquiferStepEnergy, &AquiferNode::monthlyEnergyFactors,
                           &AquiferNode::hourlyEnergyFractions, &AquiferNode::energyDemand);
         }},
        {"wetland",
         [] {
             return stepOf(SetWetlandStepEnergy, &WetlandNode::energyMonthFactor, &WetlandNode::energyHourFraction,
                           &WetlandNode::stepEnergy);
         }},
        {"treatment plant",
         [] {
             return stepOf(SetTreatmentStepEnergy, &TreatmentNode::monthlyEnergyFactors,
                           &TreatmentNode::dailyEnergyPattern, &TreatmentNode::treatmentEnergy);
         }},
    };
}

TEST(OwnEnergy, ADayOfAnyNumberOfSubStepsChargesTheWholeDaysEnergyOnce) {
    for (const Kind& kind : kinds()) {
        for (std::int32_t n = 1; n <= 24; ++n) {
            const StepOfKind step = kind.make();
            float day = 0.0f;
            for (std::int32_t s = 0; s < n; ++s) day += step(clockAt(s, n));
            EXPECT_NEAR(day, kDailyEnergy, 1e-4f * kDailyEnergy) << kind.name << " at " << n << " sub-steps";
        }
    }
}

TEST(OwnEnergy, FromThirteenSubStepsEachSubStepTakesTheHoursItCovers) {
    const std::array<float, 24> pattern = eveningPattern();
    struct Case {
        std::int32_t subStep, subSteps;
        float share;  // of the day's energy
    };
    const std::vector<Case> cases{
        // Up to 12 sub-steps the day is shared out evenly, whatever the pattern.
        {0, 1, 1.0f},
        {3, 4, 0.25f},
        {11, 12, 1.0f / 12.0f},
        // 13 sub-steps: the first covers hours 0 and 1, the seventh hour 12 alone, the
        // ninth hours 15 and 16, the last hour 23 alone.
        {0, 13, 0.04f},
        {6, 13, 0.05f},
        {8, 13, 0.12f},
        {12, 13, 0.07f},
        // 16 sub-steps: sub-step 14 covers hours 21 and 22, sub-step 15 hour 23.
        {14, 16, 0.14f},
        {15, 16, 0.07f},
        // 24 sub-steps: each its own hour.
        {0, 24, pattern[0]},
        {20, 24, pattern[20]},
    };
    for (const Kind& kind : kinds()) {
        for (const Case& c : cases) {
            const StepOfKind step = kind.make();
            EXPECT_NEAR(step(clockAt(c.subStep, c.subSteps)), kDailyEnergy * c.share, 1e-4f * kDailyEnergy)
                << kind.name << ": sub-step " << c.subStep << " of " << c.subSteps;
        }
    }
}

}  // namespace
