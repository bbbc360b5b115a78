// Tests of the receive every receiving kind shares: which slot it reads, the least amount it
// takes, the mixing of salinity and quality by volume (with and without an empty total kept),
// and where it adds the network totals a record carries.

#include "engine/models/outflow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using namespace hm::engine;

// A record whose slot 1 brings `amount` at salinity 300 and quality 2, with an upstream area
// of 50 and rainfall volume of 7; the other slots bring 4 at salinity 10 and quality 1.
OutflowRecord recordWith(float amount) {
    OutflowRecord r;
    r.Amount = {4.0f, amount, 4.0f, 4.0f};
    r.Salinity = {10.0f, 300.0f, 10.0f, 10.0f};
    r.Quality = {1.0f, 2.0f, 1.0f, 1.0f};
    r.NetworkTotal = {20.0f, 10.0f, 50.0f, 7.0f};
    return r;
}

struct Gathered {
    float Amount = 0.0f, Salinity = 0.0f, Quality = 0.0f;
    float Area = 0.0f, Rain = 0.0f, RainDay = 0.0f;
    float Took = 0.0f;  // what the node's own account was given
    int TookCalls = 0;
};

struct ReceiveCase {
    const char* Name;
    float Gathered, GatheredSalinity, GatheredQuality;
    float Amount;  // slot 1's amount
    std::int32_t Slot, SubStep;
    double Least;
    ReceiveMix Mix;
    bool AreaEverySubStep;
    bool KeepsRainDay;
    // Expected
    std::optional<float> Returned;
    float Amount2, Salinity, Quality, Area, Rain, RainDay;
    int TookCalls;
};

TEST(ReceiveAndMix, TakesMixesAndAddsTheNetworkTotalsAsEachNodeKeepsThem) {
    const ReceiveMix always = ReceiveMix::Always, kept = ReceiveMix::WhenTotalAboveZero;
    const ReceiveCase cases[] = {
        // 6 at 100 and quality 1 joined by 2 at 300 and quality 2: 8 at 150 and quality 1.25.
        {"mixed by volume", 6.0f, 100.0f, 1.0f, 2.0f, 1, 3, 0.00001, always, false, true,
         2.0f, 8.0f, 150.0f, 1.25f, 0.0f, 7.0f, 7.0f, 1},
        {"nothing gathered takes the slot's concentrations", 0.0f, 0.0f, 0.0f, 2.0f, 1, 3, 0.00001, kept, false,
         true, 2.0f, 2.0f, 300.0f, 2.0f, 0.0f, 7.0f, 7.0f, 1},
        {"the area is taken at the day's first sub-step", 6.0f, 100.0f, 1.0f, 2.0f, 1, 0, 0.00001, always, false,
         true, 2.0f, 8.0f, 150.0f, 1.25f, 50.0f, 7.0f, 7.0f, 1},
        {"or at every sub-step", 6.0f, 100.0f, 1.0f, 2.0f, 1, 3, 0.00001, always, true, true,
         2.0f, 8.0f, 150.0f, 1.25f, 50.0f, 7.0f, 7.0f, 1},
        {"no day total of rain where the node keeps none", 6.0f, 100.0f, 1.0f, 2.0f, 1, 3, 0.00001, always, false,
         false, 2.0f, 8.0f, 150.0f, 1.25f, 0.0f, 7.0f, 0.0f, 1},
        {"an amount at the least is not taken, the totals still are", 6.0f, 100.0f, 1.0f, 0.00001f, 1, 0, 0.00001,
         always, false, true, 0.00001f, 6.0f, 100.0f, 1.0f, 50.0f, 7.0f, 7.0f, 0},
        {"an amount just above it is", 0.0f, 0.0f, 0.0f, 0.00002f, 1, 0, 0.00001, always, false, true, 0.00002f,
         0.00002f, 300.0f, 2.0f, 50.0f, 7.0f, 7.0f, 1},
        {"a least of 0 takes any positive amount", 0.0f, 0.0f, 0.0f, 1e-30f, 1, 0, 0.0, always, false, true,
         1e-30f, 1e-30f, 300.0f, 2.0f, 50.0f, 7.0f, 7.0f, 1},
        {"nothing negative is taken", 6.0f, 100.0f, 1.0f, -2.0f, 1, 0, 0.0, always, false, true, -2.0f, 6.0f,
         100.0f, 1.0f, 50.0f, 7.0f, 7.0f, 0},
        // A gathered amount below 0 (a negative constant inflow) whose total is empty.
        {"an empty total keeps the concentrations where asked", -2.0f, 100.0f, 1.0f, 2.0f, 1, 3, 0.00001, kept,
         false, true, 2.0f, 0.0f, 100.0f, 1.0f, 0.0f, 7.0f, 7.0f, 1},
        {"a slot before the record brings nothing", 6.0f, 100.0f, 1.0f, 2.0f, -1, 0, 0.00001, always, false, true,
         std::nullopt, 6.0f, 100.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0},
        {"a slot beyond it neither", 6.0f, 100.0f, 1.0f, 2.0f, 4, 0, 0.00001, always, false, true, std::nullopt,
         6.0f, 100.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Gathered g;
        g.Amount = c.Gathered;
        g.Salinity = c.GatheredSalinity;
        g.Quality = c.GatheredQuality;
        const GatheredTotals totals{g.Area, g.Rain, c.KeepsRainDay ? &g.RainDay : nullptr, c.AreaEverySubStep};
        const std::optional<float> got =
            ReceiveAndMix(recordWith(c.Amount), c.Slot, c.SubStep, c.Least, c.Mix, {g.Amount, g.Salinity, g.Quality},
                          &totals, [&](float a, float s, float q) {
                              g.Took = a;
                              ++g.TookCalls;
                              EXPECT_FLOAT_EQ(s, 300.0f);
                              EXPECT_FLOAT_EQ(q, 2.0f);
                          });
        EXPECT_EQ(got.has_value(), c.Returned.has_value());
        if (got && c.Returned) {
            EXPECT_FLOAT_EQ(*got, *c.Returned);
        }
        EXPECT_FLOAT_EQ(g.Amount, c.Amount2);
        EXPECT_FLOAT_EQ(g.Salinity, c.Salinity);
        EXPECT_FLOAT_EQ(g.Quality, c.Quality);
        EXPECT_FLOAT_EQ(g.Area, c.Area);
        EXPECT_FLOAT_EQ(g.Rain, c.Rain);
        EXPECT_FLOAT_EQ(g.RainDay, c.RainDay);
        EXPECT_EQ(g.TookCalls, c.TookCalls);
        if (c.TookCalls > 0) {
            EXPECT_FLOAT_EQ(g.Took, c.Amount);
        }
    }
}

// Without totals the record's network totals go nowhere (a town's slots after the first).
TEST(ReceiveAndMix, WithoutTotalsOnlyTheWaterIsTaken) {
    float amount = 2.0f, salinity = 0.0f, quality = 0.0f;
    const std::optional<float> got = ReceiveAndMix(recordWith(2.0f), 1, 0, 0.0, ReceiveMix::WhenTotalAboveZero,
                                                   {amount, salinity, quality}, nullptr, [](float, float, float) {});
    ASSERT_TRUE(got.has_value());
    EXPECT_FLOAT_EQ(amount, 4.0f);
    EXPECT_FLOAT_EQ(salinity, 150.0f);
    EXPECT_FLOAT_EQ(quality, 1.0f);
}

// Mixing by volume, with an empty or negative total keeping the concentration.
TEST(ReceiveAndMix, MixIntoKeepsTheConcentrationOfAnEmptyTotal) {
    struct Case {
        float Amount, Concentration, Added, AddedConcentration, Total, Mixed;
    } cases[] = {
        {3.0f, 10.0f, 1.0f, 50.0f, 4.0f, 20.0f},
        {0.0f, 10.0f, 2.0f, 50.0f, 2.0f, 50.0f},
        {0.0f, 10.0f, 0.0f, 50.0f, 0.0f, 10.0f},   // nothing at all: kept
        {2.0f, 10.0f, -2.0f, 50.0f, 0.0f, 10.0f},  // emptied: kept
        {1.0f, 10.0f, -3.0f, 50.0f, -2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        float amount = c.Amount, concentration = c.Concentration;
        MixInto(amount, concentration, c.Added, c.AddedConcentration);
        EXPECT_FLOAT_EQ(amount, c.Total);
        EXPECT_FLOAT_EQ(concentration, c.Mixed);
        EXPECT_FALSE(std::isnan(concentration));
    }
}

}  // namespace
