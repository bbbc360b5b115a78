// Tests of the treatment plant: its node file and cost line, the treatment of the drainage
// it takes in, the product store and its overflow, the release to its two downstream
// nodes, receipt, its supply request, draw and intake, its offer and debit as a source,
// its own electricity, and its daily roll-up and period totals.

#include "engine/models/treatment.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/models/supply_draw.h"
#include "platform/core/messages.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-3f;

// Lines 0 to 35 of a treatment node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines(36, "0");
    const std::map<int, std::string> base{
        {0, "12"},   {1, "2020"}, {2, "10.5"}, {3, "20"},  {4, "5"},    {5, "treatment"}, {7, "203"},
        {8, "3"},    {9, "2"},    {15, "9999"}, {17, "4,1:"}, {18, "8"}, {19, "9"},       {20, "0.8"},
        {22, "100"}, {23, "none"}, {24, "1500"}, {25, "50"}, {27, "4.7"}, {30, "60,80:"}, {31, "3"},
        {32, "1"},   {34, "1"},   {35, "0"}};
    for (const auto& [line, text] : base) lines[static_cast<std::size_t>(line)] = text;
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// usedistribution.txt: hourly energy set 2 on line 21, monthly energy set 2 on line 31,
// sale-price set 3 on line 42.
std::vector<std::string> distributionFile() {
    std::vector<std::string> lines(50, "0,0,0,0,0,0,0,0,0,0,0,0:");
    lines[21] = "0,0,0,0,0,0,0.5,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0:";
    lines[31] = "2,2,2,2,2,2,2,2,2,2,2,2:";
    lines[42] = "1,1,1,3,1,1,1,1,1,1,1,1:";
    return lines;
}

class TreatmentReader : public hmtest::ReaderFixture<TreatmentNode> {
protected:
    void SetUp() override { hmtest::writeLines(dir.path() / "usedistribution.txt", distributionFile()); }

    TreatmentNode read(const std::vector<std::string>& lines) {
        return readNodeFile("trt_a.txt", lines, [](TreatmentNode& t, const auto& loaded,
                                                   const auto& folder, const auto& name) {
            InitTreatmentNode(t);
            ReadTreatmentNode(t, loaded, folder, name, 2, 24);
        });
    }
};

TEST_F(TreatmentReader, ReadsTheNodeFile) {
    const TreatmentNode t = read(nodeFile());
    EXPECT_EQ(t.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(t.kindIndex, 2);
    EXPECT_EQ(t.stepsPerDay, 24);
    EXPECT_EQ(t.typeCode, 203);
    EXPECT_EQ(t.calibrationFlag, 4);
    EXPECT_EQ(t.observedKind, 1);
    EXPECT_EQ(t.bypassNode, 8);
    EXPECT_EQ(t.overflowNode, 9);
    EXPECT_FLOAT_EQ(t.capacity, 100.0f);
    EXPECT_FLOAT_EQ(t.storeLimit, 80.0f);
    EXPECT_FLOAT_EQ(t.maxIntakeSalinity, 1500.0f);
    EXPECT_FLOAT_EQ(t.productSalinity, 50.0f);
    EXPECT_EQ(t.supplyOrder, 4);
    EXPECT_FLOAT_EQ(t.recoveryFraction, 0.6f);
    EXPECT_FLOAT_EQ(t.yieldFraction, 0.8f);
    EXPECT_FLOAT_EQ(t.maxIntakeQuality, 3.0f);
    EXPECT_FLOAT_EQ(t.productQuality, 1.0f);
    EXPECT_TRUE(t.treatsInflow);
    EXPECT_FALSE(t.desalination);
    EXPECT_FALSE(t.hasPowerLink);
    // No costs: no price, the default patterns; the store starts empty.
    EXPECT_FLOAT_EQ(t.costs.SalePrice, 0.0f);
    EXPECT_FLOAT_EQ(t.salePriceFactors[5], 1.0f);
    EXPECT_FLOAT_EQ(t.dailyEnergyPattern[23], 0.0417f);
    EXPECT_FLOAT_EQ(t.monthlyEnergyFactors[0], 1.0f);
    EXPECT_FLOAT_EQ(t.storedVolume, 0.0f);
}

TEST_F(TreatmentReader, LimitsAndSwitches) {
    struct Case {
        std::map<int, std::string> changes;
        float recovery, yield, storeLimit;
        bool treats, desal, power;
    };
    const Case cases[] = {
        // Percentages below 5 come up to 0.05, above 100 down to 1.
        {{{30, "3,250:"}}, 0.05f, 1.0f, 80.0f, true, false, false},
        // A store fraction of 1 or more keeps the whole product; a fraction of 0 gives no store
        // limit and keeps no product, one of 0.001 keeps it.
        {{{20, "1.5"}}, 0.6f, 0.8f, 100.0f, true, false, false},
        {{{20, "1"}}, 0.6f, 0.8f, 100.0f, true, false, false},
        {{{20, "0"}}, 0.6f, 0.8f, 0.0f, true, false, false},
        {{{20, "0.001"}}, 0.6f, 0.8f, 0.1f, true, false, false},
        // Only 1 switches on; a power node from 1 to 9998 counts.
        {{{34, "2"}, {35, "1"}, {15, "5"}}, 0.6f, 0.8f, 80.0f, false, true, true},
        {{{34, "0"}, {35, "2"}, {15, "9998"}}, 0.6f, 0.8f, 80.0f, false, false, true},
        {{{15, "0"}}, 0.6f, 0.8f, 80.0f, true, false, false},
    };
    for (const Case& c : cases) {
        const TreatmentNode t = read(nodeFile(c.changes));
        EXPECT_FLOAT_EQ(t.recoveryFraction, c.recovery);
        EXPECT_FLOAT_EQ(t.yieldFraction, c.yield);
        EXPECT_FLOAT_EQ(t.storeLimit, c.storeLimit);
        EXPECT_EQ(t.keepsProduct, c.storeLimit > 0.0f);
        EXPECT_EQ(t.keepsWholeProduct, c.storeLimit == t.capacity);
        EXPECT_EQ(t.treatsInflow, c.treats);
        EXPECT_EQ(t.desalination, c.desal);
        EXPECT_EQ(t.hasPowerLink, c.power);
    }
}

TEST_F(TreatmentReader, CostLineAndItsSets) {
    const TreatmentNode t = read(nodeFile({{23, "sp2;sd3;op0.5;wp1.5;wd24;hd2;md2;ii5;cc1000;cl20:"}}));
    EXPECT_FLOAT_EQ(t.costs.SalePrice, 2.0f);
    EXPECT_EQ(t.costs.SalePriceSet, 3);
    EXPECT_FLOAT_EQ(t.salePriceFactors[3], 3.0f);
    EXPECT_FLOAT_EQ(t.costs.OperatingCostPerKl, 0.5f);
    EXPECT_FLOAT_EQ(t.costs.EnergyPerKl, 1.5f);
    EXPECT_FLOAT_EQ(t.costs.DailyEnergy, 24.0f);
    EXPECT_FLOAT_EQ(t.dailyEnergyPattern[6], 0.5f);
    EXPECT_FLOAT_EQ(t.monthlyEnergyFactors[0], 2.0f);
    EXPECT_NEAR(t.costs.DailyAssetCost, 0.21969f, 1e-4f);
    EXPECT_TRUE(sink.texts.empty());
    // Capital without a life or an interest rate: both reported with the plant's prefix,
    // led by the node file and its cost line.
    read(nodeFile({{23, "cc1000:"}}));
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[0], "trt_a.txt line 24: Treat - Life of capital missing (Error I2)");
    EXPECT_EQ(sink.texts[1], "trt_a.txt line 24: Treat - Missing interest rate - (error I2)");
}

TEST_F(TreatmentReader, ShortOrMissingFilesStopTheReading) {
    std::vector<std::string> lines = nodeFile();
    lines.pop_back();
    EXPECT_THROW(read(lines), hm::FileError);
    TreatmentNode t;
    EXPECT_THROW(ReadTreatmentNode(t, hm::TextLines{}, dir.path().string(), "none.txt", 0, 1), hm::FileError);
}

// A plant with a product store of capacity 10, limit 10, empty.
TreatmentNode plant(bool desalination, float fraction) {
    TreatmentNode t;
    t.capacity = 10.0f;
    t.storeLimit = 10.0f;
    t.bypassNode = 4;
    t.overflowNode = 5;
    t.desalination = desalination;
    t.recoveryFraction = fraction;
    t.yieldFraction = fraction;
    t.productSalinity = 100.0f;
    t.productQuality = 1.0f;
    t.treatsInflow = true;
    return t;
}

OutflowRecord inflowOf(float amount, float salinity, float quality) {
    OutflowRecord r;
    r.Count = 1;
    r.Destination[0] = 7;
    r.Amount[0] = amount;
    r.Salinity[0] = salinity;
    r.Quality[0] = quality;
    return r;
}

TEST(TreatmentRelease, TreatsTheInflowAndPassesOnTheRest) {
    struct Case {
        const char* name;
        bool desal, treats;
        float fraction, storeLimit, inflow, stored;
        float bypass, bypassSalinity, overflow, storedAfter, storedSalinity;
    };
    const Case cases[] = {
        // Off: all passes to the bypass node unchanged.
        {"off", false, false, 0.5f, 10.0f, 30.0f, 0.0f, 30.0f, 1000.0f, 0.0f, 0.0f, 0.0f},
        // Plain, yield 0.5: up to 2 x capacity is taken in, then everything above the limit
        // spills at the stored salinity.
        {"plain", false, true, 0.5f, 10.0f, 30.0f, 0.0f, 10.0f, 1000.0f, 10.0f, 10.0f, 1000.0f},
        // Desalination: 5 kL product at 100 stays, 5 kL reject at 1800 goes to the bypass.
        {"desal", true, true, 0.5f, 10.0f, 10.0f, 0.0f, 5.0f, 1800.0f, 0.0f, 5.0f, 100.0f},
        // Full recovery: the treated water leaves the inflow, only the untreated rest goes
        // on, carrying the salt removed: (900 x 10 + 1000 x 5) / 5.
        {"full recovery", true, true, 1.0f, 20.0f, 15.0f, 0.0f, 5.0f, 2800.0f, 0.0f, 10.0f, 100.0f},
        // A store limit of 0 sends the whole product on.
        {"no store", false, true, 0.5f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreatmentNode t = plant(c.desal, c.fraction);
        t.treatsInflow = c.treats;
        t.storeLimit = c.storeLimit;
        t.storedVolume = c.stored;
        ReceiveTreatmentInflow(t, StepClock{.SubStep = 1}, 0, inflowOf(c.inflow, 1000.0f, 3.0f));
        OutflowRecord out;
        // The day's first release of a day of one sub-step: its whole room.
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .BadQualityDay = false}, out);
        EXPECT_EQ(out.Count, 2);
        EXPECT_EQ(out.Destination[0], 4);
        EXPECT_EQ(out.Destination[1], 5);
        EXPECT_NEAR(out.Amount[0], c.bypass, kTol);
        if (c.bypass > 0.0f) {
            EXPECT_NEAR(out.Salinity[0], c.bypassSalinity, 0.1f);
        }
        // The product above the store's limit overflows in the release that makes it; the
        // rest stays in the store through the day, for the day's supply.
        EXPECT_NEAR(out.Amount[1], c.overflow, kTol);
        const float bypass = out.Amount[0];
        const float overflow = out.Amount[1];
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 1, .SubSteps = 2, .BadQualityDay = false}, out);
        EXPECT_NEAR(out.Amount[1], 0.0f, kTol);
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .BadQualityDay = false}, out);
        EXPECT_NEAR(out.Amount[0], 0.0f, kTol);
        EXPECT_NEAR(out.Amount[1], 0.0f, kTol);
        EXPECT_NEAR(t.storedVolume, c.storedAfter, kTol);
        if (c.storedAfter > 0.0f) {
            EXPECT_NEAR(t.storedSalinity, c.storedSalinity, 0.1f);
        }
        // No water made or lost: product kept, overflow and bypass add up to what came, the
        // reject and the product of desalination included.
        EXPECT_NEAR(bypass + overflow + t.storedVolume, c.inflow, kTol);
        EXPECT_FLOAT_EQ(t.inflow, 0.0f);
        EXPECT_NEAR(t.drainOut.Day, c.bypass, kTol);
    }
}

// A day takes the room it starts with whatever its sub-steps: a sub-step may take all the
// day has left of it, and the product above the store's limit overflows in that release.
TEST(TreatmentRelease, ASubStepTakesWhatTheDayHasLeftOfItsRoom) {
    for (const int subSteps : {1, 4, 24}) {
        SCOPED_TRACE(std::to_string(subSteps) + " sub-steps");
        TreatmentNode t = plant(false, 0.5f);  // room 20 a day
        t.storeLimit = 5.0f;
        float bypass = 0.0f, overflow = 0.0f;
        for (int k = 0; k < subSteps; ++k) {
            // All of the day's inflow comes in its last sub-step.
            if (k == subSteps - 1) ReceiveTreatmentInflow(t, StepClock{.SubStep = k}, 0, inflowOf(30.0f, 1000.0f, 3.0f));
            OutflowRecord out;
            ReleaseTreatmentOutflow(t, StepClock{.SubStep = k, .SubSteps = subSteps}, out);
            bypass += out.Amount[0];
            overflow += out.Amount[1];
        }
        EXPECT_NEAR(t.storedVolume, 5.0f, kTol);
        EXPECT_NEAR(bypass, 10.0f, kTol);
        EXPECT_NEAR(overflow, 15.0f, kTol);
        OutflowRecord out;
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .SubSteps = subSteps}, out);
        EXPECT_NEAR(out.Amount[1], 0.0f, kTol);
        EXPECT_NEAR(t.storedVolume, 5.0f, kTol);
    }
}

// A store fraction of 0 keeps no product: what the plant treats overflows in the release
// that treats it, and its users are offered none; a fraction of 0.01 keeps its limit for them,
// and a fraction of 1 or more the whole product through the day: the next day's first
// release spills what is above the capacity.
TEST(TreatmentRelease, AStoreFractionKeepsItsShareOfTheCapacity) {
    struct Case {
        float fraction;
        float kept, spilledNextDay;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.01f, 0.1f, 0.0f}, Case{0.5f, 5.0f, 0.0f},
                          Case{1.0f, 16.0f, 6.0f}}) {
        SCOPED_TRACE(c.fraction);
        TreatmentNode t = plant(false, 0.5f);  // capacity 10, room 20 a day
        t.storeLimit = c.fraction * t.capacity;
        t.keepsProduct = c.fraction > 0.0f;
        t.keepsWholeProduct = c.fraction >= 1.0f;
        ReceiveTreatmentInflow(t, StepClock{.SubStep = 0}, 0, inflowOf(16.0f, 1000.0f, 3.0f));
        OutflowRecord out;
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .SubSteps = 1}, out);
        const SourceOffer offer = OfferTreatmentSupply(t, StepClock{.Month = 1});
        EXPECT_NEAR(out.Amount[0], 0.0f, kTol);
        EXPECT_NEAR(out.Amount[1], 16.0f - c.kept, kTol);
        if (c.kept < 16.0f) {
            EXPECT_NEAR(out.Salinity[1], 1000.0f, 0.1f);
        }
        EXPECT_NEAR(t.storedVolume, c.kept, kTol);
        EXPECT_NEAR(offer.Available, c.kept, kTol);
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .SubSteps = 1}, out);
        EXPECT_NEAR(out.Amount[1], c.spilledNextDay, kTol);
        EXPECT_NEAR(t.storedVolume, c.kept - c.spilledNextDay, kTol);
    }
}

// The users of a day get at most the store limit, whatever the sub-steps: at each release the
// store keeps the limit less what they drew since the day began, and what the plant's intake
// adds above it in a supply phase is not offered.
TEST(TreatmentRelease, TheStoreLimitHoldsForADay) {
    for (const int subSteps : {1, 4, 24}) {
        SCOPED_TRACE(std::to_string(subSteps) + " sub-steps");
        TreatmentNode t = plant(false, 0.5f);  // room 20 a day
        t.storeLimit = 3.0f;
        float drawn = 0.0f, overflow = 0.0f, kept = 0.0f;
        for (int day = 0; day < 3; ++day) {
            float drawnToday = 0.0f;
            for (int k = 0; k < subSteps; ++k) {
                const StepClock clock{.SubStep = k, .SubSteps = subSteps, .Month = 1};
                ReceiveTreatmentInflow(t, clock, 0, inflowOf(8.0f / static_cast<float>(subSteps), 500.0f, 3.0f));
                OutflowRecord out;
                ReleaseTreatmentOutflow(t, clock, out);
                overflow += out.Amount[1];
                // The plant's own intake comes before its users in the supply phase.
                t.retainedFraction = 1.0f;
                TakeTreatmentIntake(t, 1.0f, 500.0f, 3.0f);
                const float offered = OfferTreatmentSupply(t, clock).Available;
                DebitTreatmentSource(t, clock, offered, 500.0f);
                drawnToday += offered;
            }
            EXPECT_LE(drawnToday, 3.0f + kTol) << "day " << day;
            drawn += drawnToday;
        }
        kept = t.storedVolume;
        EXPECT_NEAR(drawn, 9.0f, kTol);
        // No water made or lost: what came in (drainage and intake) is drawn, spilled or held.
        EXPECT_NEAR(drawn + overflow + kept, 3.0f * (8.0f + static_cast<float>(subSteps)), 10.0f * kTol);
    }
}

TEST(TreatmentRelease, SmallSpillLeavesTheStoreUnreleasedAndRejectJoinsTheBypass) {
    TreatmentNode t = plant(false, 0.5f);
    t.storedVolume = 10.00005f;
    t.storedSalinity = 300.0f;
    t.rejectVolume = 2.0f;
    t.rejectSalinity = 600.0f;
    t.rejectQuality = 4.0f;
    OutflowRecord out;
    ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .BadQualityDay = true}, out);
    EXPECT_FLOAT_EQ(t.storedVolume, 10.0f);
    EXPECT_FLOAT_EQ(out.Amount[1], 0.0f);
    EXPECT_FLOAT_EQ(out.Amount[0], 2.0f);
    EXPECT_FLOAT_EQ(out.Salinity[0], 600.0f);
    EXPECT_FLOAT_EQ(out.Quality[0], 4.0f);
    EXPECT_FLOAT_EQ(t.rejectVolume, 0.0f);
    // The observation of the day is excluded: its comparison drain is -1.
    EXPECT_FLOAT_EQ(t.comparisonDrain.Day, -1.0f);
    EXPECT_FLOAT_EQ(t.comparisonDrain.Month, 0.0f);
}

TEST(TreatmentReceive, MixesEverySlotAndCarriesTheNetworkTotals) {
    TreatmentNode t;
    OutflowRecord r = inflowOf(2.0f, 100.0f, 1.0f);
    r.Amount[1] = 6.0f;
    r.Salinity[1] = 500.0f;
    r.Quality[1] = 3.0f;
    r.NetworkTotal[2] = 1000.0f;
    r.NetworkTotal[3] = 7.0f;
    ReceiveTreatmentInflow(t, StepClock{.SubStep = 0}, 0, r);
    ReceiveTreatmentInflow(t, StepClock{.SubStep = 0}, 1, r);
    ReceiveTreatmentInflow(t, StepClock{.SubStep = 0}, 4, r);  // no such slot
    EXPECT_FLOAT_EQ(t.inflow, 8.0f);
    EXPECT_FLOAT_EQ(t.inflowSalinity, 400.0f);
    EXPECT_FLOAT_EQ(t.inflowQuality, 2.5f);
    EXPECT_FLOAT_EQ(t.hourInflow, 8.0f);
    EXPECT_FLOAT_EQ(t.received.Day, 8.0f);
    EXPECT_FLOAT_EQ(t.lastInflow, 6.0f);
    EXPECT_FLOAT_EQ(t.carriedArea, 2000.0f);
    EXPECT_FLOAT_EQ(t.carriedRain, 14.0f);
    // After the first sub-step the area is no longer added; the rain is.
    ReceiveTreatmentInflow(t, StepClock{.SubStep = 1}, 2, r);
    EXPECT_FLOAT_EQ(t.carriedArea, 2000.0f);
    EXPECT_FLOAT_EQ(t.carriedRain, 21.0f);
    EXPECT_FLOAT_EQ(t.lastInflow, 0.0f);
}

TEST(TreatmentSupply, RequestTowardsTheCapacity) {
    struct Case {
        bool desal;
        float recovery, yield, stored;
        int subSteps;
        float request, retained;
    };
    const Case cases[] = {
        {false, 0.2f, 0.5f, 4.0f, 4, 16.0f, 0.5f},  // 10 / 0.5 - 4: a sub-step may take the day's room
        {true, 0.2f, 0.5f, 0.0f, 1, 50.0f, 0.2f},   // the smaller fraction in desalination
        {false, 0.5f, 0.5f, 10.0f, 0, 10.0f, 0.5f},  // no sub-steps counts as one
        {false, 0.5f, 0.5f, 10.5f, 1, 0.0f, 0.0f},   // above the capacity: nothing
        {false, 1.0f, 1.0f, 10.0f, 1, 0.0f, 1.0f},   // full: nothing
    };
    for (const Case& c : cases) {
        TreatmentNode t = plant(c.desal, 0.5f);
        t.recoveryFraction = c.recovery;
        t.yieldFraction = c.yield;
        t.storedVolume = c.stored;
        t.storeLimit = 100.0f;  // nothing overflows: the request alone is judged
        t.treatsInflow = false;
        OutflowRecord out;
        ReleaseTreatmentOutflow(t, StepClock{.SubStep = 0, .SubSteps = c.subSteps}, out);  // sets the day's room
        RequestTreatmentSupply(t, StepClock{.SubSteps = c.subSteps});
        EXPECT_NEAR(t.supplyRequest, c.request, kTol) << c.stored;
        EXPECT_FLOAT_EQ(t.retainedFraction, c.retained);
    }
    TreatmentNode none = plant(false, 0.5f);
    none.capacity = 0.0f;
    OutflowRecord out;
    ReleaseTreatmentOutflow(none, StepClock{.SubStep = 0}, out);
    RequestTreatmentSupply(none, StepClock{.SubSteps = 1});
    EXPECT_FLOAT_EQ(none.supplyRequest, 0.0f);
}

// One link of priority 1 into node 6 with two sources.
std::vector<SupplyLink> twoSources(float a0, float s0, float a1, float s1) {
    SupplyLink l;
    l.SuppliedNode = 6;
    l.Priority = 1;
    l.SourceCount = 2;
    l.SourceNode = {2, 3};
    l.SourceWeight = {1.0f, 1.0f};
    l.Available = {a0, a1};
    l.SourceSalinity = {s0, s1};
    l.SourceQuality = {1.0f, 3.0f};
    l.SourcePrice = {2.0f, 1.0f};
    return {l};
}

TEST(TreatmentSupply, DrawTakesTheIntakeIntoTheStore) {
    // Plain: 10 kL drawn at 400 mg/L, yield 0.5: 5 kL into the store at 400, 5 kL reject.
    TreatmentNode t = plant(false, 0.5f);
    t.maxIntakeSalinity = 1000.0f;
    t.maxIntakeQuality = 5.0f;
    t.costs.EnergyPerKl = 0.5f;
    t.retainedFraction = 0.5f;
    t.supplyRequest = 10.0f;
    auto links = twoSources(100.0f, 200.0f, 100.0f, 600.0f);
    DrawTreatmentSupply(t, links, 6);
    EXPECT_FLOAT_EQ(links[0].Taken[0], 5.0f);
    EXPECT_FLOAT_EQ(links[0].Taken[1], 5.0f);
    EXPECT_FLOAT_EQ(t.intakeStep, 10.0f);
    EXPECT_FLOAT_EQ(t.intakeDay.Day, 10.0f);
    EXPECT_FLOAT_EQ(t.intakeDaySalinity.Day, 400.0f);
    EXPECT_FLOAT_EQ(t.waterCost.Day, 15.0f);
    EXPECT_FLOAT_EQ(t.storedVolume, 5.0f);
    EXPECT_FLOAT_EQ(t.storedSalinity, 400.0f);
    EXPECT_FLOAT_EQ(t.storedQuality, 1.0f);
    EXPECT_FLOAT_EQ(t.rejectVolume, 5.0f);
    EXPECT_FLOAT_EQ(t.rejectQuality, 2.0f);
    EXPECT_FLOAT_EQ(t.rejectTotal.Day, 5.0f);
    EXPECT_FLOAT_EQ(t.treatmentEnergy, 5.0f);

    // Desalination, recovery 0.4, one source too salty: its water is left out.
    TreatmentNode d = plant(true, 0.4f);
    d.maxIntakeSalinity = 1000.0f;
    d.maxIntakeQuality = 5.0f;
    d.retainedFraction = 0.4f;
    d.supplyRequest = 10.0f;
    auto salty = twoSources(100.0f, 1000.0f, 100.0f, 1000.5f);
    DrawTreatmentSupply(d, salty, 6);
    EXPECT_FLOAT_EQ(salty[0].Taken[0], 10.0f);
    EXPECT_FLOAT_EQ(salty[0].Taken[1], 0.0f);
    EXPECT_FLOAT_EQ(d.storedVolume, 4.0f);
    EXPECT_FLOAT_EQ(d.storedSalinity, 100.0f);
    EXPECT_FLOAT_EQ(d.rejectVolume, 6.0f);
    EXPECT_FLOAT_EQ(d.rejectSalinity, 1500.0f);  // (1000 - 100) x 10 / 6
    // The water is kept: what stays and what is rejected make up what came in.
    EXPECT_FLOAT_EQ(d.storedVolume + d.rejectVolume, 10.0f);

    // A request at or below 0.00001 draws nothing.
    TreatmentNode idle = plant(false, 0.5f);
    idle.maxIntakeSalinity = 1000.0f;
    idle.maxIntakeQuality = 5.0f;
    auto spare = twoSources(100.0f, 200.0f, 100.0f, 200.0f);
    DrawTreatmentSupply(idle, spare, 6);
    EXPECT_FLOAT_EQ(idle.intakeStep, 0.0f);
    EXPECT_FLOAT_EQ(idle.storedVolume, 0.0f);
}

TEST(TreatmentSource, OfferAndDebit) {
    TreatmentNode t = plant(false, 0.5f);
    t.storedVolume = 8.0f;
    t.storedSalinity = 250.0f;
    t.storedQuality = 2.0f;
    t.costs.SalePrice = 2.0f;
    t.salePriceFactors.fill(1.0f);
    t.salePriceFactors[3] = 1.5f;
    t.costs.OperatingCostPerKl = 0.25f;
    t.costs.EnergyPerKl = 0.5f;
    const SourceOffer o = OfferTreatmentSupply(t, StepClock{.Month = 4});
    EXPECT_FLOAT_EQ(o.Available, 8.0f);
    EXPECT_FLOAT_EQ(o.Salinity, 250.0f);
    EXPECT_FLOAT_EQ(o.Quality, 2.0f);
    EXPECT_FLOAT_EQ(o.Price, 3.0f);

    DebitTreatmentSource(t, StepClock{.Month = 4}, 3.0f, 250.0f);
    EXPECT_FLOAT_EQ(t.storedVolume, 5.0f);
    EXPECT_FLOAT_EQ(t.storedSalinity, 250.0f);
    EXPECT_FLOAT_EQ(t.supplyOut.Day, 3.0f);
    EXPECT_FLOAT_EQ(t.supplyOutSalinity.Day, 250.0f);
    EXPECT_FLOAT_EQ(t.hourSupplyOut, 3.0f);
    EXPECT_FLOAT_EQ(t.revenue.Day, 9.0f);
    EXPECT_FLOAT_EQ(t.waterCost.Day, 0.75f);
    EXPECT_FLOAT_EQ(t.treatmentEnergy, 1.5f);
    // Emptied to 0.0001 or less: the store and its salinity are 0.
    DebitTreatmentSource(t, StepClock{.Month = 4}, 4.99995f, 250.0f);
    EXPECT_FLOAT_EQ(t.storedVolume, 0.0f);
    EXPECT_FLOAT_EQ(t.storedSalinity, 0.0f);
    EXPECT_FLOAT_EQ(OfferTreatmentSupply(t, StepClock{.Month = 13}).Available, 0.0f);
}

TEST(TreatmentEnergy, OwnElectricityBySubSteps) {
    struct Case {
        bool power;
        int subStep, subSteps;
        float energy;
    };
    const Case cases[] = {
        {true, 0, 1, 48.0f},  {true, 2, 4, 12.0f},  {true, 6, 24, 24.0f},
        {true, 5, 24, 0.0f},  {true, 30, 48, 0.0f}, {false, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        TreatmentNode t;
        t.hasPowerLink = c.power;
        t.costs.DailyEnergy = 24.0f;
        t.monthlyEnergyFactors.fill(1.0f);
        t.monthlyEnergyFactors[1] = 2.0f;
        t.dailyEnergyPattern[6] = 0.5f;
        SetTreatmentStepEnergy(t, StepClock{.SubStep = c.subStep, .SubSteps = c.subSteps, .Month = 2});
        EXPECT_FLOAT_EQ(t.treatmentEnergy, c.energy) << c.subStep << "/" << c.subSteps;
    }
}

TEST(TreatmentPeriods, RollUpAndPeriodTotals) {
    TreatmentNode t;
    t.hasPowerLink = true;
    t.costs.DailyAssetCost = 2.0f;
    StepTreatmentNode(t, StepClock{.SubStep = 0});
    StepTreatmentNode(t, StepClock{.SubStep = 1});
    EXPECT_FLOAT_EQ(t.waterCost.Day, 2.0f);
    t.drainOut = {0.0f, 10.0f, 10.0f, 10.0f, 0.0f};
    t.drainOutSalinity = {0.0f, 400.0f, 100.0f, 100.0f, 0.0f};
    t.intakeDay = {0.0f, 0.000005f, 4.0f, 4.0f, 0.0f};
    t.intakeDaySalinity = {0.0f, 900.0f, 50.0f, 50.0f, 0.0f};
    t.rejectTotal.Day = 3.0f;
    t.received.Day = 6.0f;
    t.energy.Day = 5.0f;
    t.comparisonDrain = {0.0f, 10.0f, 10.0f, 10.0f, 0.0f};
    t.inflow = 1.0f;
    t.storedVolume = -0.5f;
    t.storedSalinity = 30.0f;
    RollUpTreatmentDay(t);
    EXPECT_FLOAT_EQ(t.drainOut.Month, 20.0f);
    EXPECT_FLOAT_EQ(t.drainOutSalinity.Month, 250.0f);
    // A day's intake of 0.00001 or less moves no mean.
    EXPECT_FLOAT_EQ(t.intakeDaySalinity.Month, 50.0f);
    EXPECT_FLOAT_EQ(t.rejectTotal.Month, 3.0f);
    EXPECT_FLOAT_EQ(t.received.Year, 6.0f);
    EXPECT_FLOAT_EQ(t.waterCost.Month, 2.0f);
    EXPECT_FLOAT_EQ(t.energy.Month, 5.0f);
    // The comparison drain went into its month as it was released.
    EXPECT_FLOAT_EQ(t.comparisonDrain.Month, 10.0f);
    for (float day : {t.drainOut.Day, t.drainOutSalinity.Day, t.received.Day, t.rejectTotal.Day,
                      t.comparisonDrain.Day, t.waterCost.Day, t.energy.Day})
        EXPECT_FLOAT_EQ(day, 0.0f);
    // Inflow that came after the day's last release waits for the next one.
    EXPECT_FLOAT_EQ(t.inflow, 1.0f);
    EXPECT_FLOAT_EQ(t.storedVolume, 0.0f);
    EXPECT_FLOAT_EQ(t.storedSalinity, 0.0f);

    RollTreatmentPeriodTotals(t, false, true);
    EXPECT_FLOAT_EQ(t.drainOut.Month, 0.0f);
    EXPECT_FLOAT_EQ(t.drainOut.Year, 20.0f);
    RollTreatmentPeriodTotals(t, true, true);
    EXPECT_FLOAT_EQ(t.drainOut.Run, 20.0f);
    EXPECT_FLOAT_EQ(t.drainOut.Year, 0.0f);
    EXPECT_FLOAT_EQ(t.comparisonDrain.Year, 0.0f);
    EXPECT_FLOAT_EQ(t.comparisonDrain.Run, 0.0f);
}

}  // namespace

namespace {

TEST(TreatmentSupply, SharingStopsAfterTheGivenPasses) {
    // Weights 1 and 1, request 10, sources of 2 and 100: the first pass takes 2 and 5; the
    // second would take the remaining 3 from the second source.
    for (const auto& [passes, second] : {std::pair{1, 5.0f}, std::pair{5, 8.0f}}) {
        auto links = twoSources(2.0f, 0.0f, 100.0f, 0.0f);
        SupplyDrawRules rules;
        rules.maxPasses = passes;
        DrawBySupplyPriority(links, 6, 10.0f, 1.0f, 5.0f, rules, [](float, float, float, float) {});
        EXPECT_FLOAT_EQ(links[0].Taken[0], 2.0f) << passes;
        EXPECT_FLOAT_EQ(links[0].Taken[1], second) << passes;
    }
}

}  // namespace
