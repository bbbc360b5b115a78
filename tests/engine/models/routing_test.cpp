// Tests of the storage routing methods: the lag line, the explicit and implicit power laws,
// the outflow table, their quality forms and the store outflow functions; the routing calls
// of a sub-step, which make a day route alike at every sub-step count.

#include "engine/models/routing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-4f;

// Feeds a series of inflows through the explicit plain form and returns the outflows.
std::vector<float> explicitSeries(const std::vector<float>& inflows, std::int32_t lag, float F1,
                                  float F2, float F3, RoutingState& s) {
    std::vector<float> out;
    for (float q : inflows) out.push_back(RouteExplicitStorage(q, s, lag, F1, F2, F3));
    return out;
}

TEST(RoutingLag, InflowArrivesAfterTheLagAndCapsAtTheLastSlot) {
    struct Case {
        std::int32_t lag;
        int arrival;  // call at which the inflow first leaves the store
    };
    const std::vector<Case> cases{{0, 0}, {3, 3}, {24, 24}, {30, 24}, {-1, 0}, {-500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lag " + std::to_string(c.lag));
        RoutingState s;
        std::vector<float> inflows(30, 0.0f);
        inflows[0] = 48.0f;
        const auto out = explicitSeries(inflows, c.lag, 1.0f, 1.0f, 0.0f, s);
        for (int t = 0; t < c.arrival; ++t) EXPECT_EQ(out[static_cast<std::size_t>(t)], 0.0f) << t;
        // F1 = 1, F2 = 1: the whole store per day, 1/24 per call.
        EXPECT_NEAR(out[static_cast<std::size_t>(c.arrival)], 2.0f, kTol);
        EXPECT_NEAR(out[static_cast<std::size_t>(c.arrival) + 1], 46.0f / 24.0f, kTol);
    }
}

TEST(RoutingLag, ExplicitFromAnEmptyStoreWithNoLag) {
    RoutingState s;
    EXPECT_NEAR(RouteExplicitStorage(100.0f, s, 0, 1.0f, 1.0f, 0.0f), 100.0f / 24.0f, kTol);
    EXPECT_NEAR(s.routingStore, 100.0f - 100.0f / 24.0f, kTol);
}

TEST(RoutingLag, StoreKeepsReleasingWhileTheLaggedInflowTravels) {
    RoutingState s;
    s.routingStore = 24.0f;
    // Inflow 100 at call 0 with lag 3: calls 0 to 2 drain only the 24 already held.
    const auto out = explicitSeries({100.0f, 0.0f, 0.0f, 0.0f}, 3, 1.0f, 1.0f, 0.0f, s);
    EXPECT_NEAR(out[0], 1.0f, kTol);
    EXPECT_NEAR(out[1], 23.0f / 24.0f, kTol);
    const float held = 23.0f - 23.0f / 24.0f;
    EXPECT_NEAR(out[2], held / 24.0f, kTol);
    EXPECT_NEAR(out[3], (held - held / 24.0f + 100.0f) / 24.0f, kTol);
}

TEST(RoutingLag, PlainFormsDropTinyInflowsAndKeepTheSlot) {
    RoutingState s;
    // The tiny inflow never enters; a later tiny one does not wipe a waiting slot either.
    EXPECT_EQ(RouteExplicitStorage(0.00001f, s, 0, 1.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(s.routingStore, 0.0f);
    RouteExplicitStorage(50.0f, s, 2, 1.0f, 1.0f, 0.0f);
    RouteExplicitStorage(0.000001f, s, 1, 1.0f, 1.0f, 0.0f);  // slot 1 now holds the 50
    EXPECT_NEAR(RouteExplicitStorage(0.0f, s, 2, 1.0f, 1.0f, 0.0f), 50.0f / 24.0f, kTol);
}

TEST(RoutingExplicit, LargestOutflowLimitsDifferBetweenForms) {
    struct Case {
        float F3;
        float plain;
        float quality;
    };
    // Store of 1 with F1 = 1, F2 = 1: an outflow of 1 per day before any cap.
    const std::vector<Case> cases{
        {0.0005f, 0.0005f / 24.0f, 1.0f / 24.0f},  // only the plain form caps below 0.001
        {0.002f, 0.002f / 24.0f, 0.002f / 24.0f},
        {0.000005f, 1.0f / 24.0f, 1.0f / 24.0f},  // at or below both limits: no cap
        {5.0f, 1.0f / 24.0f, 1.0f / 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.F3);
        RoutingState p;
        EXPECT_NEAR(RouteExplicitStorage(1.0f, p, 0, 1.0f, 1.0f, c.F3), c.plain, 1e-7f);
        QualityRoutingState q;
        EXPECT_NEAR(RouteExplicitStorageQuality(1.0f, 0.0f, 0.0f, q, 0, 1.0f, 1.0f, c.F3),
                    c.quality, 1e-7f);
    }
}

TEST(RoutingExplicit, PowerLawAndSmallValues) {
    // 0.02 x 100^1.5 = 20 per day.
    RoutingState s;
    s.routingStore = 100.0f;
    EXPECT_NEAR(RouteExplicitStorage(0.0f, s, 0, 0.02f, 1.5f, 0.0f), 20.0f / 24.0f, kTol);
    EXPECT_NEAR(s.routingStore, 100.0f - 20.0f / 24.0f, kTol);
    // More than the store per day: the store itself per day.
    s.routingStore = 10.0f;
    EXPECT_NEAR(RouteExplicitStorage(0.0f, s, 0, 5.0f, 1.0f, 0.0f), 10.0f / 24.0f, kTol);
    // A store of 0.000001 or less empties without outflow.
    s.routingStore = 0.000001f;
    EXPECT_EQ(RouteExplicitStorage(0.0f, s, 0, 1.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(s.routingStore, 0.0f);
    // An outflow per day below 0.00001 is none.
    s.routingStore = 0.001f;
    EXPECT_EQ(RouteExplicitStorage(0.0f, s, 0, 0.001f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(s.routingStore, 0.001f);
}

TEST(RoutingImplicit, KnownSolutions) {
    struct Case {
        float V, F1, F2, out;
    };
    const std::vector<Case> cases{
        {48.0f, 1.0f, 1.0f, 1.0f},            // R = V / 2 at the first correction
        {100.0f, 1.0f, 2.0f, 9.532465f / 24.0f},  // R + R^2 = 100 within 1 %
        // R + R^0.5 = 100 oscillates: the tenth corrected R (93.88, not the 90.49 that
        // solves it) is used.
        {100.0f, 1.0f, 0.5f, 93.880463f / 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.F2);
        RoutingState s;
        const float out = RouteImplicitStorage(c.V, s, 0, c.F1, c.F2, 0.0f);
        EXPECT_NEAR(out, c.out, 2e-4f);
        EXPECT_NEAR(s.routingStore, c.V - out, 2e-4f);
        QualityRoutingState q;
        EXPECT_NEAR(RouteImplicitStorageQuality(c.V, 1.0f, 1.0f, q, 0, c.F1, c.F2, 0.0f), c.out,
                    2e-4f);
    }
}

TEST(RoutingImplicit, LargestOutflowLimitsAreTheOtherWayRound) {
    // V = 48, F1 = F2 = 1 gives R = 24 per day; F3 = 0.0005 caps only the quality form.
    RoutingState p;
    EXPECT_NEAR(RouteImplicitStorage(48.0f, p, 0, 1.0f, 1.0f, 0.0005f), 1.0f, kTol);
    QualityRoutingState q;
    EXPECT_NEAR(RouteImplicitStorageQuality(48.0f, 0.0f, 0.0f, q, 0, 1.0f, 1.0f, 0.0005f),
                0.0005f / 24.0f, 1e-8f);
}

TEST(RoutingImplicit, ZeroDivisorsReleaseNothingAndKeepTheStore) {
    struct Case {
        std::string name;
        float V, F1, F2;
    };
    const std::vector<Case> cases{
        {"F1 of 0", 100.0f, 0.0f, 1.0f},
        {"F2 of 0", 100.0f, 1.0f, 0.0f},
        {"start at R = 0 (large F1, small store)", 0.01f, 1.0e6f, 1.0f},
        {"negative F1", 100.0f, -2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingState s;
        EXPECT_EQ(RouteImplicitStorage(c.V, s, 0, c.F1, c.F2, 0.0f), 0.0f);
        EXPECT_EQ(s.routingStore, c.V);
        EXPECT_EQ(StorageOutflowImplicit(c.V, c.F1, c.F2, 0.0f), 0.0f);
        QualityRoutingState q;
        EXPECT_EQ(RouteImplicitStorageQuality(c.V, 3.0f, 4.0f, q, 0, c.F1, c.F2, 0.0f), 0.0f);
        EXPECT_EQ(q.routingStore, c.V);
        EXPECT_FLOAT_EQ(q.routingStoreSalinity, 3.0f);
    }
}

TEST(RoutingExplicit, OverflowingPowerTimesZeroReleasesNothing) {
    RoutingState s;
    EXPECT_EQ(RouteExplicitStorage(10.0f, s, 0, 0.0f, 1.0e30f, 0.0f), 0.0f);
    EXPECT_EQ(s.routingStore, 10.0f);
    // A power beyond the float range with a positive F1 empties the store at 1/24 a call.
    EXPECT_NEAR(RouteExplicitStorage(0.0f, s, 0, 1.0f, 1.0e30f, 0.0f), 10.0f / 24.0f, kTol);
    EXPECT_TRUE(std::isfinite(s.routingStore));
}

struct TableCase {
    std::string name;
    std::vector<float> volume;
    std::vector<float> outflow;
    std::int32_t rows;
    float store;
    float out;
    float left;
};

TEST(RoutingTable, InterpolatesWithinZeroAndTheStore) {
    const std::vector<float> v3{0.0f, 1000.0f, 3000.0f};
    const std::vector<float> q3{0.0f, 10.0f, 50.0f};
    const std::vector<TableCase> cases{
        {"between rows", v3, q3, 3, 2000.0f, 30.0f, 1970.0f},
        {"on a row", v3, q3, 3, 1000.0f, 10.0f, 990.0f},
        {"at the last row", v3, q3, 3, 3000.0f, 50.0f, 2950.0f},
        {"above the last row", v3, q3, 3, 9000.0f, 50.0f, 8950.0f},
        {"more than the store empties it", {0.0f, 10.0f}, {0.0f, 100.0f}, 2, 5.0f, 5.0f, 0.0f},
        {"below row 0, clamped at 0", {100.0f, 200.0f}, {0.0f, 10.0f}, 2, 50.0f, 0.0f, 50.0f},
        {"below row 0, extrapolated", {100.0f, 200.0f}, {10.0f, 20.0f}, 2, 50.0f, 5.0f, 45.0f},
        {"empty table", v3, q3, 0, 500.0f, 0.0f, 500.0f},
        {"one row", v3, q3, 1, 500.0f, 0.0f, 500.0f},
        {"negative row count", v3, q3, -4, 500.0f, 0.0f, 500.0f},
        {"row count beyond the columns", v3, q3, 99, 2000.0f, 30.0f, 1970.0f},
        {"zero-width first interval skipped", {100.0f, 100.0f, 200.0f}, {1.0f, 3.0f, 5.0f}, 3,
         50.0f, 2.0f, 48.0f},
        {"all rows at one volume", {100.0f, 100.0f, 100.0f}, {1.0f, 3.0f, 7.0f}, 3, 50.0f, 7.0f,
         43.0f},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingState s;
        s.routingStore = c.store;
        const float out = RouteTableStorage(0.0f, s, 0, c.rows, c.outflow, c.volume);
        EXPECT_NEAR(out, c.out, kTol);
        EXPECT_NEAR(s.routingStore, c.left, kTol);
        QualityRoutingState q;
        q.routingStore = c.store;
        EXPECT_NEAR(RouteTableStorageQuality(0.0f, 0.0f, 0.0f, q, 0, c.rows, c.outflow, c.volume),
                    c.out, kTol);
    }
}

TEST(RoutingTable, SmallStoreEmptiesAndTakesNoOutflowPerDay) {
    RoutingState s;
    s.routingStore = 0.0000005f;
    const std::array<float, 2> v{0.0f, 10.0f};
    const std::array<float, 2> q{5.0f, 5.0f};
    EXPECT_EQ(RouteTableStorage(0.0f, s, 0, 2, q, v), 0.0f);
    EXPECT_EQ(s.routingStore, 0.0f);
    // The table's outflow is an hour's call: no division by 24; a sub-step of several hours
    // makes as many calls, each from what the last left.
    s.routingStore = 8.0f;
    EXPECT_NEAR(RouteTableStorage(0.0f, s, 0, 2, q, v), 5.0f, kTol);
    s.routingStore = 8.0f;
    EXPECT_NEAR(RouteTableStorage(0.0f, s, 0, 2, q, v, 3), 8.0f, kTol);
    EXPECT_EQ(s.routingStore, 0.0f);
}

TEST(RoutingQuality, StoreMixesSalinityAndQualityByVolume) {
    // F1 = 0 releases nothing, so the store only gathers.
    QualityRoutingState q;
    RouteExplicitStorageQuality(100.0f, 200.0f, 2.0f, q, 0, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.routingStore, 100.0f);
    EXPECT_FLOAT_EQ(q.routingStoreSalinity, 200.0f);
    RouteExplicitStorageQuality(300.0f, 600.0f, 6.0f, q, 0, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.routingStore, 400.0f);
    EXPECT_FLOAT_EQ(q.routingStoreSalinity, 500.0f);
    EXPECT_FLOAT_EQ(q.routingStoreQuality, 5.0f);
}

TEST(RoutingQuality, ConcentrationsTravelWithTheLagLine) {
    QualityRoutingState q;
    q.routingStore = 100.0f;
    q.routingStoreSalinity = 100.0f;
    RouteExplicitStorageQuality(100.0f, 900.0f, 9.0f, q, 2, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.routingStoreSalinity, 100.0f);  // still in the line
    RouteExplicitStorageQuality(0.0f, 0.0f, 0.0f, q, 2, 0.0f, 1.0f, 0.0f);
    RouteExplicitStorageQuality(0.0f, 0.0f, 0.0f, q, 2, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.routingStore, 200.0f);
    EXPECT_FLOAT_EQ(q.routingStoreSalinity, 500.0f);
    EXPECT_FLOAT_EQ(q.routingStoreQuality, 4.5f);
}

TEST(RoutingQuality, NearlyEmptyStoreLosesItsConcentrations) {
    QualityRoutingState q;
    q.routingStore = 0.000004f;
    q.routingStoreSalinity = 123.0f;
    q.routingStoreQuality = 7.0f;
    EXPECT_EQ(RouteExplicitStorageQuality(0.000005f, 50.0f, 1.0f, q, 0, 1.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(q.routingStoreSalinity, 0.0f);
    EXPECT_EQ(q.routingStoreQuality, 0.0f);
}

TEST(RoutingCalls, ASubStepMakesTheCallsOfTheHoursItCovers) {
    // Every count of sub-steps makes the day's 24 calls, at least one a sub-step.
    for (std::int32_t n = 1; n <= 24; ++n) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        std::int32_t day = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t calls = RoutingCallsOfStep(i, n);
            EXPECT_GE(calls, 1) << i;
            day += calls;
        }
        EXPECT_EQ(day, 24);
    }
    // floor(24(i+1)/N) - floor(24i/N): the shorter sub-steps come first.
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> cases{
        {1, {24}}, {5, {4, 5, 5, 5, 5}}, {7, {3, 3, 4, 3, 4, 3, 4}}, {24, std::vector<std::int32_t>(24, 1)}};
    for (const auto& [n, want] : cases) {
        std::vector<std::int32_t> got;
        for (std::int32_t i = 0; i < n; ++i) got.push_back(RoutingCallsOfStep(i, n));
        EXPECT_EQ(got, want) << n << " sub-steps";
    }
    // Counts and sub-steps outside the day are held to it.
    EXPECT_EQ(RoutingCallsOfStep(0, 0), 24);
    EXPECT_EQ(RoutingCallsOfStep(30, 24), 1);
    EXPECT_EQ(RoutingCallsOfStep(-1, 2), 12);
}

// A table of an hour's flow of 0.5 / 24 of the volume held: the linear law of F1 = 0.5 a day.
const std::array<float, 2> kLinearTableVolume{0.0f, 100000.0f};
const std::array<float, 2> kLinearTableFlow{0.0f, 100000.0f * 0.5f / 24.0f};

// The water a power-law reach or a store's outlet hands on in each of `days` days at `n`
// sub-steps a day, after 100 kL entered at the first sub-step of the first day.
using DayRouting = std::function<float(float inflow, std::int32_t calls)>;

std::vector<float> daysOfRouting(const DayRouting& route, std::int32_t n, std::size_t days) {
    std::vector<float> out(days, 0.0f);
    for (std::size_t d = 0; d < days; ++d)
        for (std::int32_t i = 0; i < n; ++i)
            out[d] += route(d == 0 && i == 0 ? 100.0f : 0.0f, RoutingCallsOfStep(i, n));
    return out;
}

TEST(RoutingCalls, ADayRoutesByTheDayLawAtEverySubStepCount) {
    struct Law {
        std::string name;
        std::function<DayRouting()> make;  // a reach or outlet with its own state
    };
    auto plain = [](bool implicit) {
        return [implicit]() -> DayRouting {
            auto s = std::make_shared<RoutingState>();
            return [s, implicit](float q, std::int32_t calls) {
                return implicit ? RouteImplicitStorage(q, *s, 3, 0.5f, 1.0f, 0.0f, calls)
                                : RouteExplicitStorage(q, *s, 3, 0.5f, 1.0f, 0.0f, calls);
            };
        };
    };
    auto quality = [](bool implicit) {
        return [implicit]() -> DayRouting {
            auto s = std::make_shared<QualityRoutingState>();
            return [s, implicit](float q, std::int32_t calls) {
                return implicit ? RouteImplicitStorageQuality(q, 300.0f, 1.0f, *s, 3, 0.5f, 1.0f, 0.0f, calls)
                                : RouteExplicitStorageQuality(q, 300.0f, 1.0f, *s, 3, 0.5f, 1.0f, 0.0f, calls);
            };
        };
    };
    // A store's outlet: the volume above it takes the inflow and loses the outflow.
    auto outlet = [](bool implicit) {
        return [implicit]() -> DayRouting {
            auto above = std::make_shared<float>(0.0f);
            return [above, implicit](float q, std::int32_t calls) {
                *above += q;
                const float out = implicit ? StorageOutflowImplicit(*above, 0.5f, 1.0f, 0.0f, calls)
                                           : StorageOutflowPower(*above, 1.5f, 1.0f, 0.0f, calls);
                *above -= out;
                return out;
            };
        };
    };
    // The table: an hour's flow of 0.5 / 24 of the volume, the linear law of F1 = 0.5 a day.
    auto table = [](int form) {
        return [form]() -> DayRouting {
            auto s = std::make_shared<RoutingState>();
            auto q = std::make_shared<QualityRoutingState>();
            auto above = std::make_shared<float>(0.0f);
            return [s, q, above, form](float in, std::int32_t calls) {
                if (form == 0) return RouteTableStorage(in, *s, 3, 2, kLinearTableFlow, kLinearTableVolume, calls);
                if (form == 1)
                    return RouteTableStorageQuality(in, 300.0f, 1.0f, *q, 3, 2, kLinearTableFlow, kLinearTableVolume,
                                                    calls);
                *above += in;
                const float out = StorageOutflowTable(*above, *above, 2, kLinearTableFlow, kLinearTableVolume, calls);
                *above -= out;
                return out;
            };
        };
    };
    const std::vector<Law> laws{{"implicit reach", plain(true)},          {"explicit reach", plain(false)},
                                {"implicit junction reach", quality(true)}, {"explicit junction reach", quality(false)},
                                {"implicit outlet", outlet(true)},         {"power outlet", outlet(false)},
                                {"table reach", table(0)},                 {"table junction reach", table(1)},
                                {"table outlet", table(2)}};
    constexpr std::size_t kDays = 20;
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        const std::vector<float> hourly = daysOfRouting(law.make(), 24, kDays);
        // The law gives each day its share: most of the 100 kL leaves within the days.
        EXPECT_GT(hourly[0], 10.0f);
        float total = 0.0f;
        for (float q : hourly) total += q;
        EXPECT_GT(total, 99.0f);
        EXPECT_LE(total, 100.0f + kTol);
        for (std::int32_t n = 1; n < 24; ++n) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            const std::vector<float> days = daysOfRouting(law.make(), n, kDays);
            for (std::size_t d = 0; d < kDays; ++d) EXPECT_NEAR(days[d], hourly[d], 1e-4f) << "day " << d;
        }
    }
}

// A sub-step's share of the day's calls' outflow that waits for the next sub-step: none at
// a count that divides 24; otherwise at most the largest lead of the sub-steps' calls over
// their time, which the day's last sub-step holds back.
TEST(RoutingCalls, TheHandOverIsTheLeadOfTheCallsOverTheSubStepsTime) {
    for (std::int32_t n = 1; n <= 24; ++n) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        std::int32_t gcd = 1;
        for (std::int32_t g = 1; g <= n; ++g)
            if (24 % g == 0 && n % g == 0) gcd = g;
        const float lead = static_cast<float>(n - gcd) / static_cast<float>(n);
        std::int32_t callsSoFar = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const float share = RoutingHandOverOfStep(i, n);
            callsSoFar += RoutingCallsOfStep(i, n);
            // The sub-step hands on up to d hours behind its end, d the day's largest lead:
            // what of its last call lies beyond that waits.
            const float end = 24.0f * static_cast<float>(i + 1) / static_cast<float>(n);
            EXPECT_NEAR(share, static_cast<float>(callsSoFar) - (end - lead), 1e-5f) << "sub-step " << i;
            EXPECT_GE(share, 0.0f);
            EXPECT_LT(share, 1.0f);
            if (24 % n == 0) {
                EXPECT_EQ(share, 0.0f);
            }
        }
        EXPECT_NEAR(RoutingHandOverOfStep(n - 1, n), lead, 1e-6f);
    }
    EXPECT_EQ(RoutingHandOverOfStep(3, 24), 0.0f);
    EXPECT_NEAR(RoutingHandOverOfStep(1, 16), 0.5f, 1e-6f);
    EXPECT_NEAR(RoutingHandOverOfStep(0, 16), 0.0f, 1e-6f);
}

// A steady 1000 kL a day, shared over the sub-steps, through each power law: once the reach
// or the outlet stands steady, every sub-step hands on the outflow of its own time (1000/N),
// at every sub-step count, though a sub-step of a count that does not divide 24 makes one
// routing call and the next two. Nothing is lost: what entered is what left and what the
// state still holds.
TEST(RoutingCalls, ASubStepHandsOnTheOutflowOfItsOwnTime) {
    using StepRouting = std::function<float(float inflow, std::int32_t subStep, std::int32_t subSteps)>;
    struct Law {
        std::string name;
        std::function<std::pair<StepRouting, std::function<float()>>()> make;  // routing and what it holds
    };
    // A reach of the plain or the quality forms, and the water its state holds.
    auto reach = [](auto state, bool implicit) {
        return [implicit]() {
            auto s = std::make_shared<decltype(state)>();
            StepRouting route = [s, implicit](float q, std::int32_t i, std::int32_t n) {
                const std::int32_t calls = RoutingCallsOfStep(i, n);
                const float share = RoutingHandOverOfStep(i, n);
                if constexpr (std::is_same_v<decltype(state), RoutingState>)
                    return implicit ? RouteImplicitStorage(q, *s, 2, 0.5f, 1.0f, 0.0f, calls, share)
                                    : RouteExplicitStorage(q, *s, 2, 0.5f, 1.0f, 0.0f, calls, share);
                else
                    return implicit
                               ? RouteImplicitStorageQuality(q, 300.0f, 1.0f, *s, 2, 0.5f, 1.0f, 0.0f, calls, share)
                               : RouteExplicitStorageQuality(q, 300.0f, 1.0f, *s, 2, 0.5f, 1.0f, 0.0f, calls, share);
            };
            std::function<float()> held = [s]() {
                float h = s->routingStore + s->handOver;
                for (float slot : s->lagSlots) h += slot;
                return h;
            };
            return std::make_pair(route, held);
        };
    };
    auto plain = [reach](bool implicit) { return reach(RoutingState{}, implicit); };
    auto quality = [reach](bool implicit) { return reach(QualityRoutingState{}, implicit); };
    // A store's outlet: the volume above it takes the inflow and loses the outflow; what
    // waits is still in that volume.
    auto outlet = [](bool implicit) {
        return [implicit]() {
            auto above = std::make_shared<float>(0.0f);
            auto waiting = std::make_shared<float>(0.0f);
            StepRouting route = [above, waiting, implicit](float q, std::int32_t i, std::int32_t n) {
                *above += q;
                const std::int32_t calls = RoutingCallsOfStep(i, n);
                const float share = RoutingHandOverOfStep(i, n);
                const float out = implicit ? StorageOutflowImplicit(*above, 0.5f, 1.0f, 0.0f, calls, share, waiting.get())
                                           : StorageOutflowPower(*above, 1.5f, 1.0f, 0.0f, calls, share, waiting.get());
                *above -= out;
                return out;
            };
            std::function<float()> held = [above]() { return *above; };
            return std::make_pair(route, held);
        };
    };
    // The table of the linear law, as a reach of either form and as a store's outlet.
    auto table = [](int form) {
        return [form]() {
            auto s = std::make_shared<RoutingState>();
            auto q = std::make_shared<QualityRoutingState>();
            auto above = std::make_shared<float>(0.0f);
            auto waiting = std::make_shared<float>(0.0f);
            StepRouting route = [s, q, above, waiting, form](float in, std::int32_t i, std::int32_t n) {
                const std::int32_t calls = RoutingCallsOfStep(i, n);
                const float share = RoutingHandOverOfStep(i, n);
                if (form == 0)
                    return RouteTableStorage(in, *s, 2, 2, kLinearTableFlow, kLinearTableVolume, calls, share);
                if (form == 1)
                    return RouteTableStorageQuality(in, 300.0f, 1.0f, *q, 2, 2, kLinearTableFlow, kLinearTableVolume,
                                                    calls, share);
                *above += in;
                const float out = StorageOutflowTable(*above, *above, 2, kLinearTableFlow, kLinearTableVolume, calls,
                                                      share, waiting.get());
                *above -= out;
                return out;
            };
            std::function<float()> held = [s, q, above, form]() {
                if (form == 2) return *above;
                float h = form == 0 ? s->routingStore + s->handOver : q->routingStore + q->handOver;
                for (float slot : form == 0 ? s->lagSlots : q->lagSlots) h += slot;
                return h;
            };
            return std::make_pair(route, held);
        };
    };
    const std::vector<Law> laws{{"implicit reach", plain(true)},          {"explicit reach", plain(false)},
                                {"implicit junction reach", quality(true)}, {"explicit junction reach", quality(false)},
                                {"implicit outlet", outlet(true)},         {"power outlet", outlet(false)},
                                {"table reach", table(0)},                 {"table junction reach", table(1)},
                                {"table outlet", table(2)}};
    constexpr float kDay = 1000.0f;
    constexpr int kDays = 40;
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        for (std::int32_t n = 1; n <= 24; ++n) {
            SCOPED_TRACE(std::to_string(n) + " sub-steps");
            auto [route, held] = law.make();
            const float in = kDay / static_cast<float>(n);
            double entered = 0.0, left = 0.0;
            std::vector<float> lastDay;
            for (int d = 0; d < kDays; ++d) {
                lastDay.clear();
                for (std::int32_t i = 0; i < n; ++i) {
                    const float out = route(in, i, n);
                    entered += in;
                    left += out;
                    lastDay.push_back(out);
                }
            }
            // A sub-step's inflow enters at its first call, so the store of a sub-step of two
            // calls sways by a little: within 3 % of the share (a sub-step handing on what its
            // calls release stands at one or two hours' worth, a third off).
            for (std::size_t i = 0; i < lastDay.size(); ++i)
                EXPECT_NEAR(lastDay[i], in, 0.03f * in) << "sub-step " << i;
            EXPECT_NEAR(entered, left + held(), 1e-3 * entered);
        }
    }
}

TEST(RoutingStoreOutflow, FunctionsOfTheVolume) {
    const std::array<float, 3> v{0.0f, 1000.0f, 3000.0f};
    const std::array<float, 3> q{0.0f, 10.0f, 50.0f};
    struct Case {
        std::string name;
        float got, want;
    };
    const std::vector<Case> cases{
        {"implicit", StorageOutflowImplicit(48.0f, 1.0f, 1.0f, 0.0f), 1.0f},
        {"implicit capped above 0.001", StorageOutflowImplicit(48.0f, 1.0f, 1.0f, 0.002f),
         0.002f / 24.0f},
        {"implicit not capped at 0.0005", StorageOutflowImplicit(48.0f, 1.0f, 1.0f, 0.0005f), 1.0f},
        {"implicit tiny volume", StorageOutflowImplicit(0.0000005f, 1.0f, 1.0f, 0.0f), 0.0f},
        {"power", StorageOutflowPower(48.0f, 1.0f, 1.0f, 0.0f), 2.0f},
        {"power capped", StorageOutflowPower(48.0f, 1.0f, 1.0f, 0.0005f), 0.0005f / 24.0f},
        {"power at most the volume", StorageOutflowPower(48.0f, 3.0f, 1.0f, 0.0f), 2.0f},
        {"power small volume", StorageOutflowPower(0.00001f, 1.0f, 1.0f, 0.0f), 0.0f},
        {"table", StorageOutflowTable(2000.0f, 100.0f, 3, q, v), 30.0f},
        {"table capped", StorageOutflowTable(2000.0f, 25.0f, 3, q, v), 25.0f},
        {"table negative cap", StorageOutflowTable(2000.0f, -5.0f, 3, q, v), 0.0f},
        {"table one row", StorageOutflowTable(2000.0f, 100.0f, 1, q, v), 0.0f},
        {"table above the last row", StorageOutflowTable(5000.0f, 100.0f, 3, q, v), 50.0f},
        // Two hours' calls: 30 from 2,000, then 29.4 from 1,970 (10 + 970 x 40 / 2000).
        {"table of two calls", StorageOutflowTable(2000.0f, 100.0f, 3, q, v, 2), 30.0f + 29.4f},
        {"table of two calls capped", StorageOutflowTable(2000.0f, 40.0f, 3, q, v, 2), 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, 1e-6f);
    }
}

}  // namespace
