// Tests of the town's pervious-area runoff models, each on a day worked by hand, and of
// the parameter sets with a 0 that a model divides by, which run.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/models/town.h"

namespace {

using namespace hm::engine;

struct Case {
    const char* name;
    std::int32_t type;
    std::array<float, 15> params;
    std::array<float, 7> stores;
    float rain;
    std::int32_t steps;
    float depth;
    std::size_t store;  // one store checked after the day
    float storeValue;
};

TEST(TownPervious, EachModelOnAWorkedDay) {
    const std::vector<Case> cases{
        // HM-1 with the storage at the mean: half the area saturated.
        {"HM-1", 1, {10, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {}, 20.0f, 1, 10.0f, 2, 10.0f},
        // Simhyd: baseflow 1, interflow 0.1 x 20 x 0.5; the soil keeps the rest but recharge.
        {"Simhyd", 2, {100, 5, 100, 2, 0.1f, 0.1f, 0.1f, 0.1f, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 10, 0}, 25.0f,
         1, 2.0f, 2, 68.05f},
        // AWBM: excess 0.2 x 15 + 0.3 x 5, half of it to baseflow; baseflow 0.1 x 10.
        {"AWBM", 3, {10, 20, 30, 0.2f, 0.3f, 1, 0, 0.5f, 0.9f, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 10, 0}, 25.0f, 1,
         3.25f, 5, 11.25f},
        // Hydlog: infiltration excess over a full depression store, interflow and groundwater.
        {"Hydlog", 4, {100, 2, 1, 1, 10, 0.1f, 0, 0.1f, 0.1f, 5, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 10, 0}, 32.0f, 1,
         25.23796f, 2, 55.45878f},
        // SFB: 10 mm over the surface store; 5 mm drains to groundwater.
        {"SFB", 5, {50, 5, 0.5f, 0.2f, 0.1f, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 60.0f, 1, 10.0f, 5, 5.0f},
        // SDI: saturated runoff 3, interflow 8, groundwater 10 x (1 - 1/e).
        {"SDI", 6, {100, 1, 1, 0.5f, 0.01f, 1, 0, 0.1f, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 20, 0, 0, 10, 0}, 11.0f, 1,
         17.32121f, 2, 21.0f},
        {"V-arid", 7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, 50.0f, 1, 0.0f, 2, 1.0f},
        // HMfile: the two groundwater stores drain 5 and 2; all saturated excess recharges.
        {"HMfile", 8, {10, 0, 5, 0.5f, 0, 0.5f, 0.2f, 0, 1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 10, 10}, 20.0f, 1, 7.0f,
         6, 13.0f},
        // HMln with a storage below 5 mm: one trapezoid, (0 + p(2)) x 2 / 2.
        {"HMln", 10, {10, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {}, 4.0f, 1, 0.0887371f, 2, 3.91126f},
        {"no model", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, 50.0f, 1, 0.0f, 2, 1.0f},
        {"type 11", 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, 50.0f, 1, 0.0f, 2, 1.0f},
    };
    for (const Case& c : cases) {
        TownNode n;
        n.perviousModelType = c.type;
        n.perviousModelParams = c.params;
        n.perviousStores = c.stores;
        const float depth = PerviousRunoff(n, 0, c.rain, 0.0f, c.steps);
        EXPECT_NEAR(depth, c.depth, 2e-4f) << c.name;
        EXPECT_NEAR(n.perviousStores[c.store], c.storeValue, 2e-4f) << c.name;
    }
}

// SFB's groundwater depletion is a day's: a dry day of 24 sub-daily calls leaves the store
// and its base flow as the one call of a day with daily rain does.
TEST(TownPervious, SfbDepletesItsGroundwaterByTheDay) {
    const std::array<float, 15> sfb{50, 5, 0.5f, 0.2f, 0.1f, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    TownNode daily;
    daily.perviousModelType = 5;
    daily.perviousModelParams = sfb;
    daily.perviousStores[5] = 40.0f;
    daily.stepsPerDay = 1;
    TownNode hourly = daily;
    hourly.stepsPerDay = 24;
    // Base flow 0.5 x 0.1 x (40 - 25); the store loses that and 0.1 x 40 x 0.5.
    EXPECT_NEAR(PerviousRunoff(daily, 0, 0.0f, 0.0f, ModelCallsPerDay(daily.stepsPerDay, 24)), 0.75f, 1e-5f);
    EXPECT_NEAR(daily.perviousStores[5], 37.25f, 1e-4f);
    float baseflow = 0.0f;
    for (int k = 0; k < 24; ++k) baseflow += PerviousRunoff(hourly, k, 0.0f, 0.0f, ModelCallsPerDay(hourly.stepsPerDay, 24));
    EXPECT_NEAR(baseflow, 0.75f, 0.05f * 0.75f);  // the store falls through the day
    EXPECT_NEAR(hourly.perviousStores[5], 37.25f, 0.05f);
}

// SDI's interflow never draws more than the soil holds once its surplus has drained, with
// the call's infiltration, and its throughfall never passes the rain.
TEST(TownPervious, SdiHandsOnNoMoreThanItsRainAndSoil) {
    TownNode n;
    n.perviousModelType = 6;
    // Field capacity 50, throughfall 2 x rain, interflow factor 0.85, no groundwater drain.
    n.perviousModelParams = {50, 0, 2, 0, 0, 1, 0, 0.85f, 1, 0, 0, 0, 0, 0, 0};
    n.perviousStores[2] = -30.0f;  // 30 mm above field capacity
    const float depth = PerviousRunoff(n, 0, 10.0f, 0.0f, 1);
    // Throughfall 10 (not 20), all infiltrating; interflow at most 50 + 10, not 0.85 x 80;
    // the surplus 30 goes to the empty groundwater store, which gives nothing this call.
    EXPECT_NEAR(depth, 60.0f, 1e-4f);
    EXPECT_NEAR(n.perviousStores[2], 50.0f, 1e-4f);  // the soil is empty: its deficit is its capacity
    EXPECT_NEAR(n.perviousStores[5], 30.0f, 1e-4f);
}

TEST(TownPervious, SacramentoStaysFiniteWithFullLowerStores) {
    TownNode n;
    n.perviousModelType = 9;
    // Ut 10, Uf 10, Z 0, X 1, Lt 10, Lp 10, Ls 10, Ku 0, Kp 0, Ks 0, Pf 1.
    n.perviousModelParams = {10, 10, 0, 1, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0};
    // Both lower free stores full; the upper free store holds 4 mm that percolation can take.
    n.perviousStores = {10, 0, 4, 10, 0, 10, 10};
    const float depth = PerviousRunoff(n, 0, 0.0f, 0.0f, 1);
    // No drainage rates: no percolation demand, so the upper free water stays; nothing flows.
    EXPECT_NEAR(depth, 0.0f, 1e-6f);
    EXPECT_FALSE(std::isnan(n.perviousStores[5]));
    EXPECT_FALSE(std::isnan(n.perviousStores[6]));

    // With drainage, percolation reaches full lower stores: what enters is split equally
    // and the stores stay finite.
    n.perviousModelParams = {10, 10, 0, 1, 10, 10, 10, 0, 1, 1, 1, 0, 0, 0, 0};
    n.perviousStores = {0, 0, 10, 10, 0, 10, 10};
    const float depth2 = PerviousRunoff(n, 0, 0.0f, 0.0f, 1);
    EXPECT_FALSE(std::isnan(depth2));
    EXPECT_NEAR(n.perviousStores[5], n.perviousStores[6], 1e-5f);
}

// A 0 that a model divides by runs: each model guards the division as the catchment's form
// of it does. A year of showers and dry spells with evaporation leaves every result and store
// a number, no store below 0.
TEST(TownPervious, ZeroDivisorsRun) {
    struct Zero {
        std::int32_t type;
        std::size_t zeroParam;  // P1..P15; 0: the log-normal spread with a mean of 0
    };
    for (const Zero& z : {Zero{1, 3}, Zero{2, 1}, Zero{4, 1}, Zero{6, 1}, Zero{6, 9}, Zero{8, 3}, Zero{9, 1},
                          Zero{9, 2}, Zero{9, 5}, Zero{9, 6}, Zero{9, 7}, Zero{10, 3}, Zero{10, 0}, Zero{3, 6},
                          Zero{5, 1}, Zero{5, 4}}) {
        TownNode n;
        n.perviousModelType = z.type;
        n.perviousModelParams.fill(1.0f);
        n.perviousModelParams[13] = z.zeroParam == 0 ? 1.0f : 0.0f;  // HMln: log-normal only for the mean
        n.perviousModelParams[z.zeroParam == 0 ? 0 : z.zeroParam - 1] = 0.0f;
        n.perviousStores = {5, 0, 5, 5, 0, 5, 5};
        n.panFactor = 1.0f;
        for (int day = 0; day < 60; ++day) {
            const float depth = PerviousRunoff(n, 0, day % 3 == 0 ? 12.0f : 0.0f, 4.0f, 1);
            ASSERT_TRUE(std::isfinite(depth)) << z.type << " P" << z.zeroParam << " day " << day;
            for (std::size_t k = 0; k < n.perviousStores.size(); ++k) {
                const float s = n.perviousStores[k];
                // SDI's soil store is a deficit: below 0 it is a surplus.
                const bool signed_ = z.type == 6 && k == 2;
                ASSERT_TRUE(std::isfinite(s) && (signed_ || s >= 0.0f))
                    << z.type << " P" << z.zeroParam << " day " << day << " store " << k;
            }
        }
    }
}

}  // namespace
