// The rules both readers' rainfall-runoff models share, each on a table of cases.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/models/per_day.h"
#include "engine/models/runoff_rules.h"

namespace {

using namespace hm::engine;

TEST(RunoffRules, NormalSaturatedFractionFollowsTheTableAroundTheMedian) {
    struct Case {
        float wetness, median, spread, expected;
    };
    const std::vector<Case> cases{
        {100.0f, 100.0f, 10.0f, 0.5f},      // at the median
        {99.26f, 100.0f, 10.0f, 0.5f},      // z = 0.074 rounds to 0.0
        {99.24f, 100.0f, 10.0f, 0.4602f},   // z = 0.076 rounds to 0.1
        {90.0f, 100.0f, 10.0f, 0.1587f},    // one deviation below
        {110.0f, 100.0f, 10.0f, 0.8413f},   // one above: the other side
        {80.0f, 100.0f, 10.0f, 0.0228f},    // two below
        {70.0f, 100.0f, 10.0f, 0.0013f},    // three below
        {69.0f, 100.0f, 10.0f, 0.0f},       // 3.1 is past the table
        {60.0f, 100.0f, 10.0f, 0.0f},       // far below: nothing contributes
        {140.0f, 100.0f, 10.0f, 1.0f},      // far above: all contributes
        {50.0f, 100.0f, 0.0f, 0.0f},        // no spread: below the single capacity
        {100.0f, 100.0f, 0.0f, 0.5f},       // no spread: at it
        {150.0f, 100.0f, 0.0f, 1.0f},       // no spread: above it
        {150.0f, 100.0f, -5.0f, 1.0f},      // a negative spread counts as none
        {50.0f, 100.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},  // no number: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wetness " + std::to_string(c.wetness) + " spread " + std::to_string(c.spread));
        EXPECT_NEAR(NormalSaturatedFraction(c.wetness, c.median, c.spread), c.expected, 1e-6f);
    }
}

TEST(RunoffRules, TheCanopyFillsFirstAndDriesItsShareOfTheDay) {
    struct Case {
        const char* name;
        float store, caughtToday;
        bool dayStarts;
        float rain, capacity, drying;
        float throughfall, storeAfter, dried, caughtAfter;
    };
    const std::vector<Case> cases{
        {"fills, passes the rest, dries a call's share", 0.0f, 0.0f, true, 5.0f, 3.0f, 0.125f, 2.0f, 2.875f, 0.125f, 3.0f},
        {"takes a shower whole", 1.0f, 1.0f, false, 0.5f, 3.0f, 0.125f, 0.0f, 1.375f, 0.125f, 1.5f},
        {"dries no more than it holds", 0.0f, 0.0f, true, 0.05f, 3.0f, 0.125f, 0.0f, 0.0f, 0.05f, 0.05f},
        {"once a day: dries its capacity", 0.0f, 0.0f, true, 10.0f, 3.0f, 3.0f, 7.0f, 0.0f, 3.0f, 3.0f},
        {"no capacity: the rain passes", 0.0f, 0.0f, true, 4.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f},
        {"a capacity below 0 is none", 0.0f, 0.0f, true, 4.0f, -2.0f, -2.0f, 4.0f, 0.0f, 0.0f, 0.0f},
        {"a drying below 0 dries nothing", 1.0f, 1.0f, false, 1.0f, 3.0f, -1.0f, 0.0f, 2.0f, 0.0f, 2.0f},
        // 2.5 of the day's 3 mm taken: of its room of 2 it may take 0.5 mm more.
        {"the day's catch spent but half a mm", 1.0f, 2.5f, false, 1.0f, 3.0f, 0.125f, 0.5f, 1.375f, 0.125f, 3.0f},
        {"the day's catch spent", 1.0f, 3.0f, false, 1.0f, 3.0f, 0.125f, 1.0f, 0.875f, 0.125f, 3.0f},
        {"a new day: its capacity again", 1.0f, 3.0f, true, 1.0f, 3.0f, 0.125f, 0.0f, 1.875f, 0.125f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float store = c.store;
        float caught = c.caughtToday;
        float dried = -1.0f;
        EXPECT_FLOAT_EQ(ThroughCanopy(store, caught, c.dayStarts, c.rain, c.capacity, c.drying, dried), c.throughfall);
        EXPECT_FLOAT_EQ(store, c.storeAfter);
        EXPECT_FLOAT_EQ(dried, c.dried);
        EXPECT_FLOAT_EQ(caught, c.caughtAfter);
        // What came in is what passed, dried or stayed.
        EXPECT_NEAR(c.store + c.rain, c.throughfall + c.dried + store, 1e-6f);
    }
}

// HM-1's interception drainage and soil discharge are a day's: a store of 5 mm filled at the
// day's first call drains over 24 calls what one call a day drains (the larger of the day's
// potential and I - I^exponent), and a soil that only gains the drainage and loses the
// discharge discharges the day's factor x drainage x soil, whenever the potential lets the
// drainage come.
TEST(RunoffRules, HmOneDrainsAndDischargesADaysWaterAtAnyCountOfCalls) {
    struct Case {
        const char* name;
        float potential, exponent;
    };
    const std::vector<Case> cases{{"I - I^0.5 drains at the first call", 2.4f, 0.5f},
                                  {"the day's potential drains it through the day", 4.8f, 0.5f},
                                  {"exponent 0: I - 1", 0.0f, 0.0f},
                                  {"exponent 1: the potential alone", 1.2f, 1.0f}};
    constexpr float kFactor = 0.01f;
    const auto rule = [](float drained, float held) { return drained * kFactor * held; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double drained[2] = {0.0, 0.0};
        double discharged[2] = {0.0, 0.0};
        for (const std::int32_t calls : {1, 24}) {
            const std::size_t at = calls == 1 ? 0 : 1;
            DrainageDay day;
            float store = 5.0f, soil = 50.0f;
            for (std::int32_t k = 0; k < calls; ++k) {
                const float x = DayInterceptionDrainage(day, k == 0, store, c.potential / static_cast<float>(calls),
                                                        c.exponent);
                EXPECT_GE(x, 0.0f);
                EXPECT_LE(x, store);
                store -= x;
                soil += x;
                const float d = DaySoilDischarge(day, k == 0, soil, rule);
                EXPECT_GE(d, 0.0f);
                EXPECT_LE(d, soil);
                soil -= d;
                drained[at] += x;
                discharged[at] += d;
            }
        }
        EXPECT_NEAR(drained[1], drained[0], 1e-5);
        EXPECT_NEAR(discharged[1], discharged[0], 1e-5);
        EXPECT_GT(discharged[0], 0.0);
    }
}

// HM-1's interception store fills within the room the daily rule leaves it: a store of 5 mm
// that held 3 at the day's start and has drained 2 since holds 1, but may hold no more than 3
// (with nothing drained it would be full at 5); at the day's first call the day's limit alone.
TEST(RunoffRules, HmOnesDrainageFreesNoRoomForTheSameDaysRain) {
    DrainageDay day;
    day.drained = 2.0f;
    EXPECT_FLOAT_EQ(DayFillLimit(day, false, 1.0f, 5.0f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(DayFillLimit(day, false, 1.0f, 5.0f, 4.5f), 1.5f);  // the day's catch is the tighter
    EXPECT_FLOAT_EQ(DayFillLimit(day, true, 1.0f, 5.0f, 0.0f), 5.0f);
}

// An interception store of 2 mm that drains whole after every call takes 2 mm of a day's rain
// at any count of calls, as one call a day takes it.
TEST(RunoffRules, AnInterceptionStoreTakesAtMostItsCapacityOfADaysRain) {
    struct Case {
        float held, capacity, caughtToday, limit;
    };
    for (const Case& c : {Case{0, 2, 0, 2}, Case{0, 2, 1.5f, 0.5f}, Case{1, 2, 1.5f, 1.5f}, Case{0, 2, 2, 0},
                          Case{1.5f, 2, 3, 1.5f}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.held << " held of " << c.capacity << ", caught " << c.caughtToday);
        EXPECT_FLOAT_EQ(InterceptionLimit(c.held, c.capacity, c.caughtToday), c.limit);
    }
    // Two days, so that the second starts its catch afresh.
    for (const std::int32_t calls : {1, 2, 24}) {
        float store = 0.0f, caught = 0.0f;
        for (std::int32_t day = 0; day < 2; ++day) {
            float taken = 0.0f, spilled = 0.0f;
            for (std::int32_t k = 0; k < calls; ++k) {
                const float before = store;
                spilled += FillDayStore(store, caught, DayStarts(k, calls), 12.0f / static_cast<float>(calls), 2.0f);
                taken += store - before;
                store = 0.0f;  // it drains whole into the soil
            }
            EXPECT_NEAR(taken, 2.0f, 1e-5f) << calls << " calls, day " << day;
            EXPECT_NEAR(spilled, 10.0f, 1e-5f) << calls << " calls, day " << day;
        }
    }
}

// The one rule of every interception and canopy store: the day's first call starts the day's
// catch afresh, the store fills within the day's limit (HM-1's also within the room its day's
// drainage leaves), counts what it took, and spills the rest; nothing is made or lost.
TEST(RunoffRules, ADayStoreFillsWithinTheDaysLimitAndSpillsTheRest) {
    struct Case {
        const char* name;
        float store, caughtToday;
        bool dayStarts;
        float rain, capacity;
        float drained;  // HM-1's day's drainage so far; < 0: a store without one
        float spill, storeAfter, caughtAfter;
    };
    const std::vector<Case> cases{
        {"fills to its capacity, spills the rest", 0.0f, 0.0f, true, 5.0f, 3.0f, -1.0f, 2.0f, 3.0f, 3.0f},
        {"takes a shower whole", 1.0f, 1.0f, false, 0.5f, 3.0f, -1.0f, 0.0f, 1.5f, 1.5f},
        {"no rain: nothing moves", 2.0f, 1.0f, false, 0.0f, 3.0f, -1.0f, 0.0f, 2.0f, 1.0f},
        // 2.5 of the day's 3 mm taken: of its room of 2 it may take 0.5 mm more.
        {"the day's catch spent but half a mm", 1.0f, 2.5f, false, 1.0f, 3.0f, -1.0f, 0.5f, 1.5f, 3.0f},
        {"the day's catch spent", 1.0f, 3.0f, false, 1.0f, 3.0f, -1.0f, 1.0f, 1.0f, 3.0f},
        {"a new day: its capacity again", 1.0f, 3.0f, true, 1.0f, 3.0f, -1.0f, 0.0f, 2.0f, 1.0f},
        {"a capacity below 0 is none", 0.0f, 0.0f, true, 4.0f, -2.0f, -1.0f, 4.0f, 0.0f, 0.0f},
        // Holding 1 of 5 after draining 2 today: the daily rule leaves it room up to 3.
        {"HM-1: the day's drainage frees no room", 1.0f, 0.0f, false, 4.0f, 5.0f, 2.0f, 2.0f, 3.0f, 2.0f},
        {"HM-1: a new day fills to its capacity", 1.0f, 4.0f, true, 6.0f, 5.0f, 2.0f, 2.0f, 5.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrainageDay day;
        day.drained = c.drained;
        float store = c.store;
        float caught = c.caughtToday;
        const float spill = FillDayStore(store, caught, c.dayStarts, c.rain, c.capacity, c.drained < 0.0f ? nullptr : &day);
        EXPECT_FLOAT_EQ(spill, c.spill);
        EXPECT_FLOAT_EQ(store, c.storeAfter);
        EXPECT_FLOAT_EQ(caught, c.caughtAfter);
        EXPECT_NEAR(c.store + c.rain, spill + store, 1e-6f);
    }
}

// The soil's discharge starts its own day: yesterday's discharge does not count against
// today's, whatever the drainage's day holds.
TEST(RunoffRules, HmOnesSoilDischargeStartsItsOwnDay) {
    DrainageDay day;
    day.drained = 1.0f;      // today's drainage so far
    day.discharged = 5.0f;   // yesterday's discharge
    const auto rule = [](float drained, float held) { return drained * 0.1f * held; };
    EXPECT_FLOAT_EQ(DaySoilDischarge(day, true, 10.0f, rule), 1.0f);
    EXPECT_FLOAT_EQ(day.discharged, 1.0f);
    // A later call of the day takes what the daily rule gives less what the day took.
    day.drained = 2.0f;
    EXPECT_FLOAT_EQ(DaySoilDischarge(day, false, 9.0f, rule), 2.0f * 0.1f * 10.0f - 1.0f);
}

// A day's contributing excess: the day's first call splits its own excess; a later call
// brings the day's excess so far to the day's fraction, taking a risen fraction's share of the
// earlier excess back from the soil (never more than it holds) and nothing for a fallen one.
TEST(RunoffRules, ADaysExcessContributesTheDaysFraction) {
    struct Case {
        const char* name;
        bool dayStarts;
        float dayExcess, dayContributed, fraction, excess, soil;
        float share, contributedAfter;
    };
    const std::vector<Case> cases{
        {"the first call: its own fraction", true, 7.0f, 4.0f, 0.3f, 10.0f, 0.0f, 0.3f, 3.0f},
        {"risen: the earlier excess's share from the soil", false, 10.0f, 3.0f, 0.5f, 2.0f, 100.0f, 1.5f, 6.0f},
        {"risen: no more than the soil holds", false, 10.0f, 3.0f, 0.5f, 2.0f, 0.5f, 1.25f, 5.5f},
        {"unchanged: the fraction of the call's", false, 10.0f, 3.0f, 0.3f, 2.0f, 100.0f, 0.3f, 3.6f},
        {"fallen: nothing taken back", false, 10.0f, 5.0f, 0.3f, 2.0f, 100.0f, 0.0f, 5.0f},
        {"no excess: nothing", false, 10.0f, 3.0f, 0.9f, 0.0f, 100.0f, 0.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContributingDay day{50.0f, c.dayExcess, c.dayContributed};
        EXPECT_NEAR(DayContributingShare(day, c.dayStarts, c.fraction, c.excess, c.soil), c.share, 1e-6f);
        EXPECT_NEAR(day.contributed, c.contributedAfter, 1e-5f);
    }
    // A day's 24 mm as one call and as 24 calls of 1 mm on a soil at 4 mm, the fraction read at
    // the soil and half the rain about a median of 10 mm: the day contributes the same water.
    auto dayContributes = [](std::int32_t calls) {
        ContributingDay day;
        float soil = 4.0f, contributed = 0.0f;
        const float rain = 24.0f / static_cast<float>(calls);
        for (std::int32_t k = 0; k < calls; ++k) {
            const bool starts = k == 0;
            const float f = NormalSaturatedFraction(DayWetness(day, starts, soil + 0.5f * rain, 0.5f * rain), 10.0f, 2.0f);
            const float share = DayContributingShare(day, starts, f, rain, soil);
            contributed += share * rain;
            soil += rain * (1.0f - share);
            EXPECT_GE(soil, -1e-5f);
        }
        EXPECT_NEAR(soil + contributed, 28.0f, 1e-4f);  // the water stays
        return contributed;
    };
    EXPECT_GT(dayContributes(1), 20.0f);
    EXPECT_NEAR(dayContributes(24), dayContributes(1), 1e-4f);
}

TEST(RunoffRules, TheSubDailyInitialLossRunsOffItsShareOnceItIsFull) {
    struct Case {
        const char* name;
        float store, throughfall, capacity, ongoing, carried;
        std::int32_t calls;
        float direct, throughfallAfter, storeAfter;
    };
    const std::vector<Case> cases{
        {"once a day: nothing", 0, 10, 5, 0.5f, 1, 1, 0, 10, 0},
        {"fills; half beyond it runs off", 0, 10, 5, 0.5f, 1, 24, 2.5f, 7.5f, 5},
        {"not full: nothing runs off", 0, 3, 5, 0.5f, 1, 24, 0, 3, 3},
        {"keeps a share of what it holds", 2, 1, 5, 0.5f, 0.5f, 24, 0, 1, 1.5f},
        {"an ongoing share above 1 passes no more than the rain", 0, 10, 5, 3, 1, 24, 10, 0, 5},
        {"a capacity below 0 is none", 0, 4, -5, 0.5f, 1, 24, 2, 2, 0},
        {"a carried share beyond 1 keeps all", 1, 1, 5, 0.5f, 3, 24, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float store = c.store, t = c.throughfall;
        EXPECT_FLOAT_EQ(SubDailyInitialLoss(store, t, c.capacity, c.ongoing, c.carried, c.calls), c.direct);
        EXPECT_FLOAT_EQ(t, c.throughfallAfter);
        EXPECT_FLOAT_EQ(store, c.storeAfter);
    }
}

TEST(RunoffRules, AnOutflowNeverTakesMoreThanItsStoreHolds) {
    struct Share {
        float store, share, drawn;
    };
    for (const Share& c : {Share{10, 0.2f, 2}, Share{10, 1.5f, 10}, Share{10, -0.5f, 0}, Share{-3, 0.5f, 0},
                           Share{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.share << " of " << c.store);
        EXPECT_FLOAT_EQ(ShareOfStore(c.store, c.share), c.drawn);
        EXPECT_NEAR(ShareOfStore(static_cast<double>(c.store), static_cast<double>(c.share)),
                    static_cast<double>(c.drawn), 1e-6);
    }
    struct Side {
        float held, a, b, c, a2, b2, c2;
    };
    for (const Side& s : {Side{10, 2, 3, 4, 2, 3, 4}, Side{4.5f, 2, 3, 4, 1, 1.5f, 2}, Side{0, 2, 3, 4, 0, 0, 0},
                          Side{9, 2, 3, 4, 2, 3, 4}}) {
        SCOPED_TRACE(testing::Message() << s.a + s.b + s.c << " from " << s.held);
        float a = s.a, b = s.b, c = s.c;
        HoldToStore(s.held, a, b, c);
        EXPECT_FLOAT_EQ(a, s.a2);
        EXPECT_FLOAT_EQ(b, s.b2);
        EXPECT_FLOAT_EQ(c, s.c2);
        EXPECT_LE(a + b + c, std::max(s.held, s.a + s.b + s.c) * (1.0f + 1e-6f));
    }
}

// The demand: the lower free stores' drainage at capacity (10 x 0.1 + 20 x 0.05 = 2) times
// the upper free store's wetness, raised by Z x deficit^X.
TEST(RunoffRules, SacramentosPercolationDemandFollowsTheLowerZonesDeficit) {
    struct Case {
        const char* name;
        double fraction, upperFree, upperFreeCapacity, deficitRatio, increase, exponent, demand;
    };
    const std::vector<Case> cases{
        {"half-full upper store, full lower zone", 1, 20, 40, 0, 10, 2, 1},
        {"an empty lower zone raises it by 1 + Z", 1, 20, 40, 1, 10, 2, 11},
        {"half a deficit, squared", 1, 20, 40, 0.5, 10, 2, 3.5},
        {"a deficit below 0.0001 raises nothing", 1, 20, 40, 0.00005, 10, 2, 1},
        {"an exponent below 0.01 counts as 0", 1, 20, 40, 0.5, 10, 0.001, 11},
        {"a share of a call", 0.25, 20, 40, 0, 10, 2, 0.25},
        {"no upper free capacity: no demand", 1, 20, 0, 1, 10, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SacramentoPercolationDemand(c.fraction, c.upperFree, c.upperFreeCapacity, 10, 0.1, 20, 0.05,
                                                c.deficitRatio, c.increase, c.exponent),
                    c.demand, 1e-9);
    }
}

}  // namespace
