// Tests of the town's pervious-area runoff models, each on a day worked by hand, and of
// the parameter sets with a 0 that a model divides by, which run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/models/town.h"
#include "support/example_weather.h"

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

namespace {

// What a pervious model on `params` hands on over `years` of the example's weather at `calls`
// calls a day (each on its share of the day), with evaporation or without; its soil store
// at the end and what its stores hold then.
struct ExampleRun {
    double rain = 0.0, handedOn = 0.0;
    float soil = 0.0f;
    double stores = 0.0;
};

ExampleRun runOnExample(std::int32_t type, const std::array<float, 15>& params, std::int32_t calls, int years,
                 bool evaporating, bool raining = true) {
    TownNode n;
    n.perviousModelType = type;
    n.perviousModelParams = params;
    n.panFactor = 1.0f;
    n.stepsPerDay = calls;
    ExampleRun run;
    const std::vector<hmtest::WeatherDay>& days = hmtest::exampleWeather();
    const float share = 1.0f / static_cast<float>(calls);
    for (std::size_t d = 0; d < static_cast<std::size_t>(years) * 365; ++d) {
        const hmtest::WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k) {
            const float rain = raining ? day.rain * share : 0.0f;
            run.rain += rain;
            run.handedOn += PerviousRunoff(n, k, rain, evaporating ? day.evap * share : 0.0f, calls);
        }
    }
    run.soil = n.perviousStores[2];
    for (const PerviousModel& m : PerviousModels())
        if (m.Code == type) run.stores = m.Stores(n);
    return run;
}

}  // namespace

// Sets that handed on nothing, or a fifth, with hourly records: HMfile's and HMln's
// interception store refilled at every call and their contributing fraction followed each
// call's rain, SDI took its throughfall intercept from every call's rain. Ten years of the
// example's weather as 24 hourly records hand on their daily water within 5 %, and no soil
// grows where the daily run's stays small.
TEST(TownPervious, HourlyRecordsHandOnTheDailyWater) {
    struct Case {
        const char* name;
        std::int32_t type;
        std::array<float, 15> params;
        double low;  // the least share of the daily water the hourly run hands on
    };
    const std::vector<Case> cases{
        {"HMfile", 8, {10, 2, 2, 0, 0.5f, 0.01f, 0.01f, 1, 0, 0, 0, 0, 0, 0, 0}, 0.95},
        {"HMfile end set", 8, {10, 0.5f, 2, 0, 0.5f, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0, 0, 0, 0}, 0.95},
        {"HMln", 10, {10, 2, 2, 0, 0.01f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.95},
        {"SDI", 6, {50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0, 0, 0}, 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExampleRun daily = runOnExample(c.type, c.params, 1, 10, true);
        const ExampleRun hourly = runOnExample(c.type, c.params, 24, 10, true);
        EXPECT_GT(daily.handedOn, 1000.0);
        EXPECT_GE(hourly.handedOn, c.low * daily.handedOn);
        EXPECT_LE(hourly.handedOn, 1.05 * daily.handedOn);
        if (c.type != 6 && daily.soil < 10.0f) {
            EXPECT_LE(hourly.soil, 100.0f);
        }
    }
}

// SDI over a deep soil (largest dryness 10,000 mm, starting full) with no rain and no
// evaporation for ten years hands on no more than its soil held, at any calls a day: its
// interflow leaves only as far as the soil's float value falls.
TEST(TownPervious, SdiMakesNoWaterOfADeepSoil) {
    const std::array<float, 15> deep{10000, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0, 0, 0, 0, 0, 0};
    for (const std::int32_t calls : {1, 24}) {
        const ExampleRun run = runOnExample(6, deep, calls, 10, false, false);
        EXPECT_LE(run.handedOn, 10000.0) << calls << " calls a day";
        EXPECT_GT(run.handedOn, 9000.0) << calls << " calls a day";
    }
}

// The town's Sacramento keeps its water: without evaporation it hands on its rain less what
// its stores hold at the end, at one and 24 calls a day; and its lower zone takes part, so
// that a change of a lower zone's capacity or drainage changes what it hands on.
TEST(TownPervious, SacramentoHandsOnItsRainLessWhatItHolds) {
    const std::array<float, 15> set{25, 50, 2, 1.5f, 150, 50, 30, 0.15f, 0.02f, 0.01f, 0.3f, 0, 1, 0, 0};
    for (const std::int32_t calls : {1, 24}) {
        const ExampleRun run = runOnExample(9, set, calls, 10, false);
        EXPECT_GT(run.handedOn, 0.5 * run.rain) << calls << " calls a day";
        EXPECT_NEAR(run.handedOn, run.rain - run.stores, 1e-4 * run.rain) << calls << " calls a day";
    }
    const double base = runOnExample(9, set, 1, 10, true).handedOn;
    struct Change {
        const char* name;
        std::size_t index;
        float value;
    };
    for (const Change& c : {Change{"Lp", 5, 300}, Change{"Ls", 6, 200}, Change{"Kp", 8, 0.2f}, Change{"Ks", 9, 0.2f}}) {
        std::array<float, 15> changed = set;
        changed[c.index] = c.value;
        EXPECT_GT(std::fabs(runOnExample(9, changed, 1, 10, true).handedOn - base), 1.0) << c.name;
    }
}
