// The sub-step's time cut at the clock's hour marks, on which the models that work by the hour
// (a junction's loss, an aquifer's natural recharge) make their calls: at every sub-step count
// a day's parts cover its 24 hours once and end each hour once, each sub-step's parts its own
// time.

#include "engine/models/step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using namespace hm::engine;

struct Part {
    float hours, share;
    std::int32_t endedHour;
};

std::vector<Part> partsOf(std::int32_t subStep, std::int32_t subSteps) {
    std::vector<Part> parts;
    ForEachHourPartOfStep(subStep, subSteps, [&](float hours, float share, std::int32_t endedHour) {
        parts.push_back({hours, share, endedHour});
    });
    return parts;
}

TEST(StepHourParts, ADaysPartsCoverItsHoursOnceAtEverySubStepCount) {
    for (const int n : hmtest::everySubStepCount()) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        const bool divides = 24 % n == 0;
        double dayHours = 0.0;
        int partsOfDay = 0;
        std::vector<std::int32_t> ended;  // the hours the day's parts end, in turn
        for (std::int32_t i = 0; i < n; ++i) {
            const std::vector<Part> parts = partsOf(i, n);
            double stepHours = 0.0, stepShare = 0.0;
            for (const Part& p : parts) {
                // A part is at most an hour; at a count that divides 24 every part is one.
                EXPECT_GT(p.hours, 0.0f);
                EXPECT_LE(p.hours, 1.0f);
                if (divides) {
                    EXPECT_EQ(p.hours, 1.0f);
                }
                EXPECT_NEAR(p.share, p.hours * static_cast<float>(n) / 24.0f, 1e-6f);
                stepHours += p.hours;
                stepShare += p.share;
                if (p.endedHour >= 0) ended.push_back(p.endedHour);
                // A part that ends within an hour is the sub-step's last.
                if (p.endedHour < 0) {
                    EXPECT_EQ(&p, &parts.back());
                }
            }
            EXPECT_NEAR(stepHours, 24.0 / n, 1e-5);
            EXPECT_NEAR(stepShare, 1.0, 1e-5);
            // The whole hours within the sub-step and a part at each end where it starts or ends
            // within an hour.
            EXPECT_LE(parts.size(), static_cast<std::size_t>(std::ceil(24.0 / n)) + 1);
            partsOfDay += static_cast<int>(parts.size());
            dayHours += stepHours;
        }
        EXPECT_NEAR(dayHours, 24.0, 1e-4);
        // Every hour of the day is ended once, in turn.
        std::vector<std::int32_t> hours(24);
        std::iota(hours.begin(), hours.end(), 0);
        EXPECT_EQ(ended, hours);
        if (divides) {
            EXPECT_EQ(partsOfDay, 24);
        }
    }
    // A sub-step of 24 is its hour; a count or sub-step outside the day is held to it.
    const std::vector<Part> hour = partsOf(5, 24);
    ASSERT_EQ(hour.size(), 1u);
    EXPECT_EQ(hour[0].share, 1.0f);
    EXPECT_EQ(partsOf(0, 0).size(), 24u);
    EXPECT_EQ(partsOf(30, 24).size(), 1u);
}

}  // namespace
