// Tests of the junction node: its node file reader, the split, loss, evaporation and
// routing of its release, the mixing of what it receives, and its period totals.

#include "engine/models/junction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-4f;

// Lines 0 to 36 of a junction node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "3", "2020", "100.5", "200.25", "12", "splitter", "none", "31", "4", "2",
        "none", "none", "none", "", "none", "", "1.0", "0,3:", "7", "", "",
        "0", "0", "1.0", "0", "0", "0", "0", "0", "0", "",
        "0,0.000,0.000,0.000:", "0,1.000,1.000,0.000,0.0:", "0", "0", "0.5", "0"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

class JunctionReader : public hmtest::ReaderFixture<JunctionNode> {
protected:
    JunctionNode read(const std::vector<std::string>& lines, std::int32_t steps = 24,
                      const std::string& name = "spl_a.txt") {
        return readNodeFile(name, lines, [&](JunctionNode& j, const auto& loaded,
                                             const auto& folder, const auto& file) {
            InitJunctionNode(j);
            ReadJunctionNode(j, loaded, folder, file, 5, 0, steps, stations);
        });
    }
};

TEST_F(JunctionReader, ReadsTheNodeFile) {
    const JunctionNode j = read(nodeFile({{18, "7.9"}, {21, "2.5"}, {22, "40"}, {23, "0.8"},
                                          {33, "12"}, {34, "0.25"}, {36, "3"}}),
                                1, "SPL_A.txt");
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(j.nodeNumber, 5);
    EXPECT_EQ(j.formatYear, 2020);
    EXPECT_FLOAT_EQ(j.positionX, 100.5f);
    EXPECT_FLOAT_EQ(j.positionY, 200.25f);
    EXPECT_FLOAT_EQ(j.elevation, 12.0f);
    EXPECT_EQ(j.iconCode, 4);
    EXPECT_EQ(j.zone, 2);
    EXPECT_EQ(j.observedKind, 3);
    EXPECT_EQ(j.calibrationCode, 0);
    EXPECT_EQ(j.drainTo, 7);
    EXPECT_TRUE(j.stationRain);
    EXPECT_FLOAT_EQ(j.evapMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(j.evapAreaBase, 2.5f);
    EXPECT_FLOAT_EQ(j.evapAreaFactor, 40.0f);
    EXPECT_FLOAT_EQ(j.evapAreaExponent, 0.8f);
    EXPECT_FLOAT_EQ(j.baseRecharge, 12.0f);
    EXPECT_FLOAT_EQ(j.wetnessFactor, 0.25f);
    EXPECT_FLOAT_EQ(j.drainDecay, 0.5f);
    EXPECT_FLOAT_EQ(j.minDailyLoss, 3.0f);
    EXPECT_EQ(j.stepsPerDay, 1);
    EXPECT_EQ(j.climateStation, 0);
    EXPECT_EQ(j.evapStation, 0);
}

TEST_F(JunctionReader, KeepsSharesLossAndRoutingInRange) {
    struct Case {
        std::string name;
        std::map<int, std::string> lines;
        std::function<void(const JunctionNode&)> check;
    };
    const std::vector<Case> cases{
        {"recharge shares 0.6 and 0.7", {{24, "9"}, {25, "0.6"}, {26, "0.7"}},
         [](const JunctionNode& j) {
             EXPECT_FLOAT_EQ(j.rechargeFraction1, 0.6f);
             EXPECT_FLOAT_EQ(j.rechargeFraction2, 0.4f);
         }},
        {"recharge share above 1", {{25, "1.4"}, {26, "0.3"}},
         [](const JunctionNode& j) {
             EXPECT_FLOAT_EQ(j.rechargeFraction1, 1.0f);
             EXPECT_FLOAT_EQ(j.rechargeFraction2, 0.0f);
         }},
        {"negative shares and indexes count as 0",
         {{25, "-0.5"}, {26, "0.7"}, {27, "-1"}, {28, "1.5"}, {29, "0.25"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.rechargeFraction1, 0.0f);
             EXPECT_FLOAT_EQ(j.rechargeFraction2, 0.7f);
             EXPECT_EQ(j.dischargeIndex1, 0.0f);
             EXPECT_FLOAT_EQ(j.dischargeIndex2, 1.0f);
             EXPECT_FLOAT_EQ(j.dischargeIndex3, 0.25f);
         }},
        {"loss model limits", {{33, "20"}, {34, "-2"}, {35, "-1"}, {36, "30"}},
         [](const JunctionNode& j) {
             EXPECT_FLOAT_EQ(j.wetnessFactor, 0.0f);
             EXPECT_FLOAT_EQ(j.drainDecay, 0.5f);
             EXPECT_FLOAT_EQ(j.minDailyLoss, 20.0f);
         }},
        {"negative base recharge and minimum loss", {{33, "-4"}, {36, "-5"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.baseRecharge, 0.0f);
             EXPECT_EQ(j.minDailyLoss, 0.0f);
         }},
        {"small routing exponent", {{32, "0,2,0.005,0,3"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.lag, 3);
             EXPECT_FLOAT_EQ(j.F1, 2.0f);
             EXPECT_FLOAT_EQ(j.F2, 1.0f);
             EXPECT_FLOAT_EQ(j.routingParam2, 1.0f);
             EXPECT_EQ(j.F3, 0.0f);
         }},
        {"routing method and truncated delay", {{32, "6,1.5,0.8,12,2.9:"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.routingMethod, 6);
             EXPECT_EQ(j.lag, 2);
             EXPECT_FLOAT_EQ(j.F2, 0.8f);
             EXPECT_FLOAT_EQ(j.F3, 12.0f);
         }},
        {"salinity option", {{31, "1,2.500,-0.500,900.000:"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.salinityOption, 1);
             EXPECT_FLOAT_EQ(j.salinityF1, 2.5f);
             EXPECT_FLOAT_EQ(j.salinityF2, -0.5f);
             EXPECT_FLOAT_EQ(j.salinityF3, 900.0f);
         }},
        {"non-numeric single values read as 0", {{21, "wide"}, {24, "x"}},
         [](const JunctionNode& j) {
             EXPECT_EQ(j.evapAreaBase, 0.0f);
             EXPECT_EQ(j.junctionFlags, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(nodeFile(c.lines)));
    }
}

TEST_F(JunctionReader, TableRoutingWithoutAFevaFileIsTurnedOff) {
    const JunctionNode j = read(nodeFile({{24, "68"}, {14, "none"}}));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "feva file not provided in routing node \n routing model turned off");
    EXPECT_EQ(j.junctionFlags, 12);
}

TEST_F(JunctionReader, TableRoutingReadsTheFevaTableForTheStep) {
    hmtest::writeLines(dir / "reach.fev",
                       {"*feva reach", "", "cumecs,m,ml,ha", "2", "0,0,0,0", "0.01,1,0.1,1"});
    const JunctionNode j = read(nodeFile({{24, "64"}, {14, (dir / "reach.fev").string()}}), 24);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(j.junctionFlags, 64);
    ASSERT_EQ(j.feva.rowCount, 2);
    EXPECT_FLOAT_EQ(j.feva.releaseFlow[1], 36.0f);  // kilolitres per hour-long step
    EXPECT_FLOAT_EQ(j.feva.volume[1], 100.0f);
    // A table it routes by that cannot be found is refused, naming the file.
    const std::string gone = (dir / "gone.fev").string();
    try {
        (void)read(nodeFile({{24, "64"}, {14, gone}}));
        ADD_FAILURE() << "a missing table was accepted";
    } catch (const FevaFileMissing& e) {
        EXPECT_EQ(e.path(), gone);
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(JunctionReader, RegistersStationsOnce) {
    const JunctionNode a = read(nodeFile({{10, "rain1.csv"}, {11, "evap.txt"}}));
    const JunctionNode b = read(nodeFile({{10, "rain1.csv"}, {11, "none"}}));
    const JunctionNode c = read(nodeFile({{10, "Rain1.csv"}}));
    EXPECT_EQ(a.climateStation, 1);
    EXPECT_EQ(b.climateStation, 1);
    EXPECT_EQ(c.climateStation, 2);  // letter case counts
    EXPECT_EQ(a.evapStation, 1);
    EXPECT_EQ(b.evapStation, 0);
    EXPECT_EQ(a.gridCell, 0);
    EXPECT_EQ(stations.ClimateStationCount, 2);
}

TEST_F(JunctionReader, MissingFileOrLineThrows) {
    JunctionNode j;
    std::int32_t count = 0;
    std::int32_t steps = 1;
    EXPECT_THROW(ReadJunctionNode(j, hm::TextLines{}, dir.path().string(), "empty.txt", 1, count, steps, stations),
                 hm::FileError);
    auto lines = nodeFile();
    lines.resize(30);
    EXPECT_THROW(read(lines), hm::FileError);
}

// A junction ready to step, with no stage switched on.
JunctionNode plainJunction(std::int32_t flags = 0) {
    JunctionNode j;
    j.drainTo = 7;
    j.junctionFlags = flags;
    j.evapMultiplier = 1.0f;
    j.drainDecay = 1.0f;
    j.F2 = 1.0f;
    return j;
}

// One slot of water delivered to the junction, with the network totals of its upstream.
void deliver(JunctionNode& j, float amount, float salinity, float quality, float area = 0.0f,
             float rain = 0.0f, std::int32_t slot = 0) {
    OutflowRecord r;
    r.Amount[static_cast<std::size_t>(slot)] = amount;
    r.Salinity[static_cast<std::size_t>(slot)] = salinity;
    r.Quality[static_cast<std::size_t>(slot)] = quality;
    r.NetworkTotal[2] = area;
    r.NetworkTotal[3] = rain;
    ReceiveJunctionInflow(j, StepClock{.SubStep = 0}, slot, r);
}

OutflowRecord release(JunctionNode& j, std::int32_t k = 0, std::int32_t n = 1, bool bad = false) {
    OutflowRecord r;
    r.ResetForRelease();
    ReleaseJunctionOutflow(j, StepClock{.SubStep = k, .SubSteps = n, .BadQualityDay = bad}, r);
    return r;
}

TEST(JunctionFlow, PassesMixedInflowOnInTheSameStep) {
    for (std::int32_t flags : {0, 8}) {
        SCOPED_TRACE(flags);
        JunctionNode j = plainJunction(flags);
        deliver(j, 30.0f, 100.0f, 1.0f, 5000.0f, 60.0f, 0);
        deliver(j, 10.0f, 500.0f, 5.0f, 2000.0f, 15.0f, 2);
        deliver(j, 0.00001f, 9000.0f, 90.0f, 300.0f, 4.0f, 1);  // dropped, totals kept
        EXPECT_FLOAT_EQ(j.lastInflow, 10.0f);
        const OutflowRecord r = release(j);
        EXPECT_EQ(r.Count, 1);
        EXPECT_EQ(r.Destination[0], 7);
        EXPECT_EQ(r.Destination[1], kNoNode);
        EXPECT_FLOAT_EQ(r.Amount[0], 40.0f);
        EXPECT_FLOAT_EQ(r.Salinity[0], 200.0f);
        EXPECT_FLOAT_EQ(r.Quality[0], 2.0f);
        EXPECT_FLOAT_EQ(r.NetworkTotal[2], 7300.0f);
        EXPECT_FLOAT_EQ(r.NetworkTotal[3], 79.0f);
        EXPECT_FLOAT_EQ(j.lastContributingArea, 7300.0f);
        EXPECT_EQ(j.reportedStore, 0.0f);
        EXPECT_FLOAT_EQ(j.inflow.Day, 40.0f);
        EXPECT_FLOAT_EQ(j.outflow.Day, 40.0f);
        EXPECT_FLOAT_EQ(j.outflowSalinity.Day, 200.0f);
        EXPECT_FLOAT_EQ(j.contributingRainTotal.Day, 79.0f);
        EXPECT_FLOAT_EQ(j.stepOutflow, 40.0f);
        // Everything of the step is handed on.
        EXPECT_EQ(j.stepInflow, 0.0f);
        EXPECT_EQ(j.contributingArea, 0.0f);
        EXPECT_EQ(j.contributingRain, 0.0f);
        EXPECT_EQ(release(j).Amount[0], 0.0f);
    }
}

TEST(JunctionFlow, SlotOutsideTheRecordIsIgnored) {
    JunctionNode j = plainJunction();
    OutflowRecord r;
    r.Amount.fill(5.0f);
    r.NetworkTotal[2] = 100.0f;
    ReceiveJunctionInflow(j, StepClock{.SubStep = 0}, 4, r);
    ReceiveJunctionInflow(j, StepClock{.SubStep = 0}, -1, r);
    EXPECT_EQ(j.stepInflow, 0.0f);
    EXPECT_EQ(j.contributingArea, 0.0f);
}

TEST(JunctionFlow, RoutedReleaseDelaysAndKeepsTheStore) {
    JunctionNode j = plainJunction(kJunctionExplicitRouting);
    j.F1 = 1.0f;
    j.lag = 1;
    // At 24 sub-steps a day, one routing call a sub-step.
    deliver(j, 48.0f, 300.0f, 3.0f);
    EXPECT_EQ(release(j, 0, 24).Amount[0], 0.0f);
    deliver(j, 24.0f, 60.0f, 1.0f);
    const OutflowRecord r = release(j, 1, 24);
    EXPECT_FLOAT_EQ(r.Amount[0], 2.0f);
    // The release carries the concentrations of the step's own inflow.
    EXPECT_FLOAT_EQ(r.Salinity[0], 60.0f);
    EXPECT_FLOAT_EQ(j.reportedStore, 46.0f);
    EXPECT_FLOAT_EQ(j.routing.routingStoreSalinity, 300.0f);
}

// The table's flow is that of an hour's routing call: a sub-step makes the calls of the hours
// it lasts, so a day of 1 sub-step makes the 24 calls a day of 24 makes.
TEST(JunctionFlow, TableRoutingOnTheFevaTable) {
    // A table of 10 % of the store a call: 50 kL leave as 50 (1 - 0.9^calls).
    for (const std::int32_t n : {1, 4, 24}) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        JunctionNode j = plainJunction(kJunctionTableRouting);
        j.feva.rowCount = 2;
        j.feva.volume[1] = 100.0f;
        j.feva.releaseFlow[1] = 10.0f;
        deliver(j, 50.0f, 0.0f, 0.0f);
        const float out = release(j, 0, n).Amount[0];
        const float kept = 50.0f * static_cast<float>(std::pow(0.9, 24 / n));
        EXPECT_NEAR(out, 50.0f - kept, 1e-4f);
        EXPECT_NEAR(j.reportedStore, kept, 1e-4f);
    }
    // An empty table releases nothing and holds the water.
    JunctionNode e = plainJunction(kJunctionTableRouting);
    deliver(e, 50.0f, 0.0f, 0.0f);
    EXPECT_EQ(release(e).Amount[0], 0.0f);
    EXPECT_FLOAT_EQ(e.reportedStore, 50.0f);
}

// The loss model's day is shared over the day's sub-steps: a day of 10 kL an hour loses the
// base recharge of 24 kL at every sub-step count.
TEST(JunctionLoss, TakesTheDaysAmountOverTheDaysSubSteps) {
    for (const std::int32_t n : hmtest::everySubStepCount()) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        JunctionNode j = plainJunction(kJunctionLoss);
        j.baseRecharge = 24.0f;
        float out = 0.0f;
        for (std::int32_t k = 0; k < n; ++k) {
            deliver(j, 240.0f / static_cast<float>(n), 0.0f, 0.0f);
            out += release(j, k, n).Amount[0];
        }
        EXPECT_NEAR(out, 216.0f, 1e-3f);
        EXPECT_NEAR(j.loss.Day, 24.0f, 1e-4f);
        EXPECT_NEAR(j.outflow.Day, 216.0f, 1e-3f);
        // Salinity of the day is weighted by what was released before the loss.
        EXPECT_NEAR(j.dayReleased, 240.0f, 1e-3f);
    }
}

TEST(JunctionLoss, WetnessReducesTheLossAndDrainsAtTheDayStart) {
    JunctionNode j = plainJunction(kJunctionLoss);
    j.baseRecharge = 48.0f;
    j.wetnessFactor = 2.0f;
    j.drainDecay = 0.5f;
    deliver(j, 10.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(release(j, 0, 24).Amount[0], 8.0f);  // 48 / 24 = 2, store 2 then halved
    EXPECT_FLOAT_EQ(j.wetnessStore, 1.0f);
    deliver(j, 10.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(release(j, 1, 24).Amount[0], 10.0f - 46.0f / 24.0f);
    // Not more than the flow.
    deliver(j, 0.5f, 0.0f, 0.0f);
    EXPECT_EQ(release(j, 2, 24).Amount[0], 0.0f);
    EXPECT_FLOAT_EQ(j.loss.Day, 2.0f + 46.0f / 24.0f + 0.5f);
}

// The loss model works by the hour: a sub-step of several hours makes the calls of the hours
// it covers (an hour that a sub-step starts or ends within in two parts, held back by the
// wetness of the hour's start), so the wetness grows within the day and holds back its later
// hours at every sub-step count as at 24. Three days of an even inflow (with the split, of an
// even release), 2,000 kL a day less half the wetness, at least 100, the wetness halved after
// each day's first hour: the loss and the wetness at every count as at 24 (a day's loss taken
// at one sub-step before the wetness held it back lost 4,875 kL at 150 kL an hour, against
// 4,058 by the hour).
TEST(JunctionLoss, TheWetnessHoldsBackTheDaysLaterHoursAtEverySubStepCount) {
    struct Case {
        const char* name;
        std::int32_t flags;
        float perHour;  // the inflow of an hour
    };
    const Case cases[] = {
        {"more than the loss", kJunctionLoss, 150.0f},
        {"the loss limited by the inflow", kJunctionLoss, 50.0f},
        {"after the split", kJunctionGroundwaterSplit | kJunctionLoss, 150.0f},
    };
    for (const Case& c : cases) {
        const auto run = [&](std::int32_t n) {
            JunctionNode j = plainJunction(c.flags);
            j.rechargeFraction1 = 1.0f;
            j.baseRecharge = 2000.0f;
            j.wetnessFactor = 0.5f;
            j.drainDecay = 0.5f;
            j.minDailyLoss = 100.0f;
            float out = 0.0f;
            for (int day = 0; day < 3; ++day)
                for (std::int32_t k = 0; k < n; ++k) {
                    deliver(j, c.perHour * 24.0f / static_cast<float>(n), 0.0f, 0.0f);
                    out += release(j, k, n).Amount[0];
                }
            EXPECT_NEAR(out + j.loss.Day + j.groundStore1, 3.0f * 24.0f * c.perHour, 1e-2f) << "the water";
            return std::pair{j.loss.Day, j.wetnessStore};
        };
        const auto [hourlyLoss, hourlyWetness] = run(24);
        for (const std::int32_t n : hmtest::everySubStepCount()) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " sub-steps");
            const auto [loss, wetness] = run(n);
            EXPECT_NEAR(loss, hourlyLoss, 1e-4f * hourlyLoss);
            EXPECT_NEAR(wetness, hourlyWetness, 1e-4f * hourlyWetness);
        }
    }
}

TEST(JunctionSplit, ThreeStoresRechargeAndDischarge) {
    JunctionNode j = plainJunction(kJunctionGroundwaterSplit);
    j.rechargeFraction1 = 0.5f;
    j.rechargeFraction2 = 0.3f;
    j.dischargeIndex3 = 0.5f;
    deliver(j, 100.0f, 400.0f, 4.0f);
    OutflowRecord r = release(j);
    EXPECT_FLOAT_EQ(r.Amount[0], 90.0f);
    EXPECT_FLOAT_EQ(r.Salinity[0], 400.0f);
    EXPECT_FLOAT_EQ(r.Quality[0], 4.0f);
    EXPECT_EQ(j.groundStore1, 0.0f);
    EXPECT_EQ(j.groundStore2, 0.0f);
    EXPECT_FLOAT_EQ(j.groundStore3, 10.0f);
    EXPECT_FLOAT_EQ(j.reportedStore, 10.0f);
    EXPECT_FLOAT_EQ(JunctionWarmUpVolume(j), 10.0f);
    // The next step mixes new water into the stores; then the stores run dry and lose
    // their salinity.
    deliver(j, 20.0f, 100.0f, 0.0f);
    r = release(j);
    EXPECT_FLOAT_EQ(j.groundSalinity, (20.0f * 100.0f + 10.0f * 400.0f) / 30.0f);
    // Stores 10, 6 and 10 + 4: half of store 3 stays.
    EXPECT_FLOAT_EQ(r.Amount[0], 10.0f + 6.0f + 7.0f);
    EXPECT_FLOAT_EQ(r.Salinity[0], 200.0f);
    EXPECT_FLOAT_EQ(j.outflow.Day, 113.0f);
    EXPECT_FLOAT_EQ(j.outflowSalinity.Day, (90.0f * 400.0f + 23.0f * 200.0f) / 113.0f);
    j.rechargeFraction1 = 1.0f;
    j.rechargeFraction2 = 0.0f;
    j.dischargeIndex3 = 0.0f;
    release(j);
    EXPECT_EQ(j.reportedStore, 0.0f);
    EXPECT_EQ(j.groundSalinity, 0.0f);
}

TEST(JunctionSplit, SalinityOptions) {
    struct Case {
        std::string name;
        std::int32_t option;
        float F1, F2, F3, area;
        float salinity;
        float keptF3;
    };
    // Inflow 100 at salinity 400, shares 0.5 / 0.3, index 0.5 on store 3: releases 90 as
    // 50, 30 and 10 from the three stores.
    const std::vector<Case> cases{
        {"ground salinity", 0, 0.0f, 0.0f, 0.0f, 0.0f, 400.0f, 0.0f},
        // 90 kl over 1e6 m2 is 0.09 mm: 10^(2 - 0.5 log 0.09) = 100 / 0.3.
        {"flow relation, default cap", 1, 2.0f, -0.5f, 0.0f, 1.0e6f, 1000.0f / 3.0f, 60000.0f},
        {"flow relation, capped", 1, 2.0f, -0.5f, 200.0f, 1.0e6f, 200.0f, 200.0f},
        {"flow relation, tiny depth", 1, 2.0f, -0.5f, 0.0f, 1.0e12f, 10000.0f, 60000.0f},
        {"flow relation, no area", 1, 2.0f, -0.5f, 0.0f, 0.05f, 0.0f, 0.0f},
        {"store salinities", 2, 100.0f, 200.0f, 300.0f, 0.0f, 14000.0f / 90.0f, 300.0f},
        {"other option", 5, 100.0f, 200.0f, 300.0f, 0.0f, 0.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunctionNode j = plainJunction(kJunctionGroundwaterSplit);
        j.rechargeFraction1 = 0.5f;
        j.rechargeFraction2 = 0.3f;
        j.dischargeIndex3 = 0.5f;
        j.salinityOption = c.option;
        j.salinityF1 = c.F1;
        j.salinityF2 = c.F2;
        j.salinityF3 = c.F3;
        deliver(j, 100.0f, 400.0f, 4.0f, c.area);
        const OutflowRecord r = release(j);
        EXPECT_FLOAT_EQ(r.Amount[0], 90.0f);
        EXPECT_NEAR(r.Salinity[0], c.salinity, c.salinity * 1e-5f);
        EXPECT_NEAR(j.outflowSalinity.Day, c.salinity, c.salinity * 1e-5f);
        EXPECT_FLOAT_EQ(r.Quality[0], 4.0f);
        EXPECT_FLOAT_EQ(j.salinityF3, c.keptF3);
    }
}

// Each ground store keeps its discharge index of itself over a day, at every sub-step count:
// a sub-step of N keeps index^(1/N). Store 1 takes a day's 100 kL at the first sub-step; the
// day hands on 100 (1 - index), the sub-steps' outflows falling by index^(1/N) each.
TEST(JunctionSplit, AStoreKeepsItsDischargeIndexOverADayAtEverySubStepCount) {
    for (const float index : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        for (const std::int32_t n : {1, 4, 5, 24}) {
            SCOPED_TRACE("index " + std::to_string(index) + ", " + std::to_string(n) + " sub-steps");
            JunctionNode j = plainJunction(kJunctionGroundwaterSplit);
            j.rechargeFraction1 = 1.0f;
            j.dischargeIndex1 = index;
            deliver(j, 100.0f, 400.0f, 4.0f);
            float day = 0.0f;
            float last = release(j, 0, n).Amount[0];
            day += last;
            const double keep = std::pow(static_cast<double>(index), 1.0 / n);
            EXPECT_NEAR(last, 100.0 * (1.0 - keep), 1e-3);
            for (std::int32_t k = 1; k < n; ++k) {
                const float out = release(j, k, n).Amount[0];
                EXPECT_NEAR(out, last * keep, 1e-3) << k;
                last = out;
                day += out;
            }
            EXPECT_NEAR(day, 100.0f * (1.0f - index), 1e-3f);
            EXPECT_NEAR(j.groundStore1, 100.0f * index, 1e-3f);
        }
}

// The flow relation reads the split's outflow as a depth a day over the area credited in the
// sub-step: a sub-step's outflow Q of N a day is a daily flow of Q N.
TEST(JunctionSplit, FlowRelationReadsASubStepsOutflowAsADailyFlow) {
    for (const std::int32_t n : {1, 4, 24}) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        JunctionNode j = plainJunction(kJunctionGroundwaterSplit);
        j.rechargeFraction1 = 1.0f;
        j.dischargeIndex1 = 0.5f;
        j.salinityOption = 1;
        j.salinityF1 = 2.0f;
        j.salinityF2 = -0.5f;
        j.salinityF3 = 0.0f;
        deliver(j, 180.0f, 400.0f, 4.0f, 1.0e6f);
        for (std::int32_t k = 0; k < n; ++k) {
            if (k > 0) deliver(j, 0.0f, 0.0f, 0.0f, 1.0e6f);
            const OutflowRecord r = release(j, k, n);
            ASSERT_GT(r.Amount[0], 0.0f) << k;
            // Q N kL a day over 1e6 m2 is Q N / 1000 mm a day: 10^(2 - 0.5 log x).
            const double x = static_cast<double>(r.Amount[0]) * n / 1000.0;
            EXPECT_NEAR(r.Salinity[0], std::pow(10.0, 2.0 - 0.5 * std::log10(x)), 0.01) << k;
        }
        // At 1 sub-step: 90 kL a day is 0.09 mm: 10^(2 - 0.5 log 0.09) = 100 / 0.3.
        if (n == 1) {
            EXPECT_NEAR(j.outflowSalinity.Day, 1000.0f / 3.0f, 0.01f);
        }
    }
}

TEST(JunctionSplit, EvaporationFromAFlowDependentSurface) {
    struct Case {
        std::string name;
        float base, factor, exponent, dayEvap;
        std::int32_t n;
        float out, loss;
    };
    // Store 1 takes everything and keeps nothing: the release is the inflow before losses,
    // which take the day's evaporation / N.
    const std::vector<Case> cases{
        {"1 ha, 5 mm, 24 steps", 1.0f, 0.0f, 1.0f, 5.0f, 24, 240.0f - 50.0f / 24.0f, 50.0f / 24.0f},
        {"area grows with the flow", 0.0f, 10000.0f, 1.0f, 0.24f, 24, 216.0f, 24.0f},
        {"more than the flow", 1.0f, 0.0f, 1.0f, 6000.0f, 24, 0.0f, 240.0f},
        {"area below 0.0001 ha", 0.00005f, 0.0f, 1.0f, 5.0f, 24, 240.0f, 0.0f},
        {"one step a day", 1.0f, 0.0f, 1.0f, 5.0f, 1, 190.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunctionNode j = plainJunction(kJunctionGroundwaterSplit);
        j.rechargeFraction1 = 1.0f;
        j.evapAreaBase = c.base;
        j.evapAreaFactor = c.factor;
        j.evapAreaExponent = c.exponent;
        j.dayEvaporation = c.dayEvap;
        deliver(j, 240.0f, 0.0f, 0.0f);
        const OutflowRecord r = release(j, 0, c.n);
        EXPECT_NEAR(r.Amount[0], c.out, kTol);
        EXPECT_NEAR(j.loss.Day, c.loss, kTol);
        EXPECT_NEAR(j.stepOutflow, c.out, kTol);
    }
}

TEST(JunctionSplit, LossUsesTheStepCount) {
    JunctionNode j = plainJunction(kJunctionGroundwaterSplit | kJunctionLoss);
    j.rechargeFraction1 = 1.0f;
    j.baseRecharge = 24.0f;
    deliver(j, 240.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(release(j, 1, 4).Amount[0], 240.0f - 6.0f);
}

TEST(JunctionCalibration, FlaggedDayMarksTheOutflowMissing) {
    // Without the split a release of no water does not count; with it every release does.
    JunctionNode j = plainJunction();
    release(j, 0, 4, true);
    EXPECT_EQ(j.trueOutflow.Day, 0.0f);
    deliver(j, 5.0f, 0.0f, 0.0f);
    release(j, 1, 4, true);
    EXPECT_EQ(j.trueOutflow.Day, -1.0f);
    deliver(j, 5.0f, 0.0f, 0.0f);
    release(j, 2, 4, false);
    EXPECT_EQ(j.trueOutflow.Day, -1.0f);
    RollUpJunctionDay(j);
    EXPECT_EQ(j.trueOutflow.Month, 0.0f);

    JunctionNode s = plainJunction(kJunctionGroundwaterSplit);
    release(s, 0, 4, true);
    EXPECT_EQ(s.trueOutflow.Day, -1.0f);

    JunctionNode u = plainJunction();
    deliver(u, 5.0f, 0.0f, 0.0f);
    release(u);
    EXPECT_FLOAT_EQ(u.trueOutflow.Day, 5.0f);
    RollUpJunctionDay(u);  // the day goes into the month and year at its roll-up
    EXPECT_FLOAT_EQ(u.trueOutflow.Month, 5.0f);
    EXPECT_FLOAT_EQ(u.trueOutflow.Year, 5.0f);
}

TEST(JunctionStep, DayEvaporation) {
    // The day's evaporation, also where the station's day is held in several steps.
    ClimateStation withEvap;
    withEvap.HasEvap = true;
    withEvap.EvapDay = 6.5f;
    withEvap.EvapSteps[0] = 0.25f;
    withEvap.EvapSteps[1] = 99.0f;
    ClimateStation without;
    EvapStation monthly;
    for (std::size_t m = 0; m < 12; ++m) monthly.MonthlyEvap[m] = 62.0f;
    monthly.MonthlyEvap[1] = 56.0f;
    struct Case {
        std::string name;
        std::int32_t k, month;
        const ClimateStation* climate;
        float want;
    };
    const std::vector<Case> cases{
        {"climate column", 0, 2, &withEvap, 6.5f},
        {"January", 0, 1, &without, 2.0f},
        {"February has 28 days", 0, 2, &without, 2.0f},
        {"April", 0, 4, &without, 62.0f / 30.0f},
        {"later sub-steps keep the day's value", 3, 1, &withEvap, -7.0f},
        {"month outside the year", 0, 13, &without, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunctionNode j = plainJunction();
        j.dayEvaporation = -7.0f;
        StepJunctionNode(j, StepClock{.SubStep = c.k, .Month = c.month}, *c.climate, monthly);
        EXPECT_FLOAT_EQ(j.dayEvaporation, c.want);
    }
}

TEST(JunctionTotals, DayRollUpMixesTheOutflowSalinity) {
    JunctionNode j = plainJunction();
    j.outflow.Month = 30.0f;
    j.outflowSalinity.Month = 200.0f;
    j.outflowQuality.Month = 2.0f;
    j.outflow.Year = 10.0f;
    j.outflowSalinity.Year = 500.0f;
    j.outflow.Day = 10.0f;
    j.outflowSalinity.Day = 100.0f;
    j.outflowQuality.Day = 6.0f;
    j.inflow.Day = 12.0f;
    j.loss.Day = 2.0f;
    j.contributingRainTotal.Day = 7.0f;
    j.trueOutflow.Day = -1.0f;
    j.stepOutflow = j.lastInflow = j.stepInflow = 1.0f;
    RollUpJunctionDay(j);
    EXPECT_FLOAT_EQ(j.outflowSalinity.Month, 175.0f);
    EXPECT_FLOAT_EQ(j.outflowQuality.Month, 3.0f);
    EXPECT_FLOAT_EQ(j.outflow.Month, 40.0f);
    EXPECT_FLOAT_EQ(j.outflowSalinity.Year, 300.0f);
    EXPECT_FLOAT_EQ(j.outflow.Year, 20.0f);
    EXPECT_FLOAT_EQ(j.inflow.Month, 12.0f);
    EXPECT_FLOAT_EQ(j.loss.Year, 2.0f);
    EXPECT_FLOAT_EQ(j.contributingRainTotal.Month, 7.0f);
    for (float v : {j.outflow.Day, j.outflowSalinity.Day, j.outflowQuality.Day, j.inflow.Day,
                    j.loss.Day, j.contributingRainTotal.Day, j.trueOutflow.Day, j.stepOutflow,
                    j.lastInflow})
        EXPECT_EQ(v, 0.0f);
    // Inflow that came after the day's last release waits for the next one.
    EXPECT_EQ(j.stepInflow, 1.0f);

    // A day of 0.00001 or less is not added, and the means stay.
    j.outflow.Day = 0.00001f;
    j.outflowSalinity.Day = 9000.0f;
    RollUpJunctionDay(j);
    EXPECT_FLOAT_EQ(j.outflow.Month, 40.0f);
    EXPECT_FLOAT_EQ(j.outflowSalinity.Month, 175.0f);
}

TEST(JunctionTotals, MonthChangeCarriesTheYearAfterTheWarmUp) {
    struct Case {
        bool annualDue, warmUpOver;
        float run, year;
    };
    const std::vector<Case> cases{
        {false, true, 1.0f, 5.0f}, {true, false, 1.0f, 0.0f}, {true, true, 6.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.annualDue) + std::to_string(c.warmUpOver));
        JunctionNode j;
        for (PeriodTotal* t : {&j.outflow, &j.outflowSalinity, &j.outflowQuality, &j.loss,
                               &j.inflow, &j.contributingRainTotal, &j.trueOutflow}) {
            t->Month = 3.0f;
            t->Year = 5.0f;
            t->Run = 1.0f;
        }
        RollJunctionPeriodTotals(j, c.annualDue, c.warmUpOver);
        for (const PeriodTotal* t : {&j.outflow, &j.outflowSalinity, &j.outflowQuality, &j.loss,
                                     &j.inflow, &j.contributingRainTotal}) {
            EXPECT_EQ(t->Month, 0.0f);
            EXPECT_FLOAT_EQ(t->Year, c.year);
            EXPECT_FLOAT_EQ(t->Run, c.run);
        }
        EXPECT_EQ(j.trueOutflow.Month, 0.0f);
        EXPECT_FLOAT_EQ(j.trueOutflow.Year, c.year);
        EXPECT_FLOAT_EQ(j.trueOutflow.Run, 1.0f);
    }
}

}  // namespace
