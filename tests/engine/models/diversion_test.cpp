// Tests of the diversion node: its node file reader, the split of a sub-step's inflow into
// the water diverted and the water passed on (baseflow, fraction, rate, month mask, limits,
// pumping sump), what it hands on in the outflow record, what it receives, and its totals.

#include "engine/models/diversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-4f;

// Lines 0 to 37 of a diversion node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "4",    "2020", "150.5", "250.25", "8.5", "Diversion", "WEIR", "155", "12", "3",
        "none", "none", "obs.csv", "", "", "", "2.5", "1,2:", "1", "2",
        "0",    "0",    "",      "x",      "1500", "3",       "",     "",    "",   "",
        "",     "",     "",      "2",      "4095", "1,1,1,1,1,1,1,1,1,1,1,1,1:",
        "0,1,1,1,1,1,1,1,1,1,1,1,1:", "1,1,1,1,1,1,1,1,1,1,1,1,1:"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

class DiversionReader : public hmtest::ReaderFixture<DiversionNode> {
protected:
    DiversionNode read(const std::vector<std::string>& lines, std::int32_t steps = 1) {
        return readNodeFile("div_a.txt", lines, [&](DiversionNode& d, const auto& loaded,
                                                    const auto&, const auto& name) {
            InitDiversionNode(d);
            ReadDiversionNode(d, loaded, name, 0, steps, stations);
        });
    }
};

TEST_F(DiversionReader, ReadsTheNodeFile) {
    const DiversionNode d = read(nodeFile({{21, "50"}, {35, "10,1,2,3,4,5,6,7,8,9,10,11,12:"},
                                           {36, "4,0.5,1,1,1,1,1,1,1,1,1,1,2:"},
                                           {37, "0.5,1,1,1,1,1,1,1,1,1,1,1,0.2:"}}),
                                 4);
    EXPECT_EQ(d.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(d.formatYear, 2020);
    EXPECT_FLOAT_EQ(d.positionX, 150.5f);
    EXPECT_FLOAT_EQ(d.positionY, 250.25f);
    EXPECT_FLOAT_EQ(d.elevation, 8.5f);
    EXPECT_EQ(d.weirCode, 13);
    EXPECT_EQ(d.typeCode, 155);
    EXPECT_EQ(d.iconCode, 12);
    EXPECT_EQ(d.zone, 3);
    EXPECT_EQ(d.calibrationFile, "obs.csv");
    EXPECT_FLOAT_EQ(d.keptFactor, 2.5f);
    EXPECT_EQ(d.calibrationCode, 1);
    EXPECT_EQ(d.observedKind, 2);
    EXPECT_EQ(d.drainTo, 1);
    EXPECT_EQ(d.divertTo, 2);
    EXPECT_FLOAT_EQ(d.sumpSize, 50.0f);
    EXPECT_FLOAT_EQ(d.salinityLimit, 1500.0f);
    EXPECT_FLOAT_EQ(d.qualityLimit, 3.0f);
    EXPECT_EQ(d.options, 2);
    EXPECT_EQ(d.stepsPerDay, 4);
    EXPECT_EQ(d.climateStation, 0);
    // Each monthly value is the month's factor times the leading value.
    EXPECT_FLOAT_EQ(d.maxDivertRate, 10.0f);
    EXPECT_FLOAT_EQ(d.monthlyMaxRate[0], 10.0f);
    EXPECT_FLOAT_EQ(d.monthlyMaxRate[11], 120.0f);
    EXPECT_FLOAT_EQ(d.monthlyBaseflow[0], 2.0f);
    EXPECT_FLOAT_EQ(d.monthlyBaseflow[11], 8.0f);
    EXPECT_FLOAT_EQ(d.monthlyDivertFraction[0], 0.5f);
    EXPECT_FLOAT_EQ(d.monthlyDivertFraction[11], 0.1f);
    EXPECT_FLOAT_EQ(d.sumpContent, 0.0f);
}

TEST_F(DiversionReader, MonthMaskBitsRunFromJanuaryDown) {
    struct Case {
        const char* line;
        std::array<float, 12> mask;
    };
    const Case cases[] = {
        {"4095", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"2048", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"1040", {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},  // 1024 + 16: February and August
        {"0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DiversionNode d = read(nodeFile({{34, c.line}}));
        for (std::size_t m = 0; m < 12; ++m) EXPECT_EQ(d.monthMask[m], c.mask[m]) << "month " << m + 1;
    }
}

TEST_F(DiversionReader, ALineWithoutALeadingValueTakesOne) {
    // A label in the first field leaves the leading value at 1.
    const DiversionNode d = read(nodeFile({{35, "rate,5,6,7,8,9,10,11,12,13,14,15,16:"}}));
    EXPECT_FLOAT_EQ(d.maxDivertRate, 1.0f);
    EXPECT_FLOAT_EQ(d.monthlyMaxRate[0], 5.0f);
    EXPECT_FLOAT_EQ(d.monthlyMaxRate[11], 16.0f);
}

TEST_F(DiversionReader, RefusesTextThatIsNoNumberAndShortFiles) {
    const std::map<int, std::string> bad[] = {
        {{2, "east"}}, {{18, "1.5"}}, {{21, ""}}, {{24, "high"}}, {{34, "all"}},
    };
    // Line 1 is not the node's number (its features.txt line is): text there reads on.
    EXPECT_NO_THROW(read(nodeFile({{0, "x4"}})));
    for (const auto& change : bad) {
        SCOPED_TRACE(change.begin()->first);
        EXPECT_THROW(read(nodeFile(change)), hm::ConversionError);
    }
    std::vector<std::string> shortFile = nodeFile();
    shortFile.resize(37);
    EXPECT_THROW(read(shortFile), hm::FileError);
}

TEST_F(DiversionReader, RegistersItsRainFile) {
    const DiversionNode d = read(nodeFile({{10, "rain.csv"}}));
    EXPECT_EQ(d.climateStation, 1);
    EXPECT_EQ(stations.ClimateStationNames[1], "rain.csv");
}

// A diversion whose rule is the same in every month.
DiversionNode rule(float baseflow, float fraction, float rate, float sump = 0.0f) {
    DiversionNode d;
    d.drainTo = 1;
    d.divertTo = 2;
    d.sumpSize = sump;
    d.salinityLimit = 1000.0f;
    d.qualityLimit = 2.0f;
    d.monthMask.fill(1.0f);
    d.monthlyBaseflow.fill(baseflow);
    d.monthlyDivertFraction.fill(fraction);
    d.monthlyMaxRate.fill(rate);
    return d;
}

struct Split {
    float passed;
    float diverted;
};

Split release(DiversionNode& d, float inflow, std::int32_t subSteps = 1, std::int32_t month = 3,
              float salinity = 100.0f, float quality = 1.0f) {
    d.stepInflow = inflow;
    d.stepSalinity = salinity;
    d.stepQuality = quality;
    OutflowRecord r;
    ReleaseDiversionOutflow(d, StepClock{.SubStep = 0, .SubSteps = subSteps, .Month = month, .BadQualityDay = false}, r);
    EXPECT_EQ(r.Count, 2);
    EXPECT_EQ(r.Destination[0], 1);
    EXPECT_EQ(r.Destination[1], 2);
    return {r.Amount[0], r.Amount[1]};
}

TEST(DiversionRelease, SplitsTheInflow) {
    struct Case {
        const char* name;
        DiversionNode node;
        float inflow;
        std::int32_t subSteps;
        float salinity;
        float quality;
        float passed;
        float diverted;
        float sumpAfter;
    };
    auto withMonthMasked = [] {
        DiversionNode d = rule(40, 0.5f, 1000);
        d.monthMask[2] = 0.0f;  // March
        return d;
    };
    auto withSump = [](float content, float rate) {
        DiversionNode d = rule(0, 1.0f, rate, 50);
        d.sumpContent = content;
        return d;
    };
    const Case cases[] = {
        {"fraction of the flow above the baseflow", rule(40, 0.5f, 1000), 100, 1, 100, 1, 70, 30, 0},
        {"the rate caps it", rule(40, 0.5f, 20), 100, 1, 100, 1, 80, 20, 0},
        {"inflow below the baseflow", rule(40, 0.5f, 1000), 30, 1, 100, 1, 30, 0, 0},
        {"masked month", withMonthMasked(), 100, 1, 100, 1, 100, 0, 0},
        {"salinity above the limit", rule(40, 0.5f, 1000), 100, 1, 1000.5f, 1, 100, 0, 0},
        {"salinity at the limit", rule(40, 0.5f, 1000), 100, 1, 1000, 1, 70, 30, 0},
        {"quality above the limit", rule(40, 0.5f, 1000), 100, 1, 100, 2.5f, 100, 0, 0},
        // Four sub-steps: baseflow 10 and rate 5 per sub-step.
        {"baseflow and rate per sub-step", rule(40, 0.5f, 20), 100, 4, 100, 1, 95, 5, 0},
        // Sump of 50: W is 5 in these three, 60 in the last.
        {"sump makes up the pump's rate", withSump(20, 20), 5, 1, 100, 1, 0, 20, 5},
        {"sump too low for the rate", withSump(5, 20), 5, 1, 100, 1, 0, 10, 0},
        {"sump takes what the pump cannot", withSump(0, 20), 60, 1, 100, 1, 0, 20, 40},
        {"sump fills to its size", withSump(40, 20), 100, 1, 100, 1, 70, 20, 50},
        {"sump drains with no inflow", withSump(30, 20), 0, 1, 100, 1, 0, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiversionNode d = c.node;
        const Split s = release(d, c.inflow, c.subSteps, 3, c.salinity, c.quality);
        EXPECT_NEAR(s.passed, c.passed, kTol);
        EXPECT_NEAR(s.diverted, c.diverted, kTol);
        EXPECT_NEAR(d.sumpContent, c.sumpAfter, kTol);
    }
}

TEST(DiversionRelease, SumpCaseOfAPartlyDivertedStream) {
    // Sump of 50 holding 20, rate 20 and a wanted diversion of 5 out of an inflow of 100.
    DiversionNode d = rule(90, 0.5f, 20, 50);
    d.sumpContent = 20.0f;
    const Split s = release(d, 100);
    EXPECT_NEAR(s.diverted, 20.0f, kTol);
    EXPECT_NEAR(s.passed, 95.0f, kTol);
    EXPECT_NEAR(d.sumpContent, 5.0f, kTol);
}

TEST(DiversionRelease, UsesTheMonthsOwnValues) {
    DiversionNode d = rule(0, 0.5f, 1000);
    d.monthlyDivertFraction[6] = 0.25f;  // July
    d.monthlyBaseflow[6] = 20.0f;
    EXPECT_NEAR(release(d, 100, 1, 7).diverted, 20.0f, kTol);
    EXPECT_NEAR(release(d, 100, 1, 6).diverted, 50.0f, kTol);
}

TEST(DiversionRelease, NeverSendsMoreThanArrived) {
    struct Case {
        const char* name;
        float baseflow;
        float fraction;
        float rate;
    };
    const Case cases[] = {
        {"fraction above 1", 0, 2.0f, 1000},
        {"negative baseflow", -100, 1.0f, 1000},
        {"negative fraction", 0, -0.5f, 1000},
        {"negative rate", 0, 0.5f, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float sump : {0.0f, 50.0f}) {
            DiversionNode d = rule(c.baseflow, c.fraction, c.rate, sump);
            const Split s = release(d, 100);
            EXPECT_GE(s.passed, 0.0f);
            EXPECT_GE(s.diverted, 0.0f);
            EXPECT_NEAR(s.passed + s.diverted + d.sumpContent, 100.0f, kTol);
        }
    }
}

TEST(DiversionRelease, CarriesSalinityQualityAndNetworkTotals) {
    DiversionNode d = rule(40, 0.5f, 1000);
    d.contributingArea = 5000.0f;
    d.contributingRain = 70.0f;
    d.stepInflow = 100.0f;
    d.stepSalinity = 300.0f;
    d.stepQuality = 1.5f;
    OutflowRecord r;
    r.NetworkTotal = {20.0f, 5.0f, 1.0f, 1.0f};
    ReleaseDiversionOutflow(d, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 3, .BadQualityDay = false}, r);
    EXPECT_FLOAT_EQ(r.Salinity[0], 300.0f);
    EXPECT_FLOAT_EQ(r.Salinity[1], 300.0f);
    EXPECT_FLOAT_EQ(r.Quality[0], 1.5f);
    EXPECT_FLOAT_EQ(r.Quality[1], 1.5f);
    EXPECT_FLOAT_EQ(r.Amount[2], 0.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[0], 0.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[1], 0.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[2], 5000.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[3], 70.0f);
    EXPECT_FLOAT_EQ(d.areaOfDay, 5000.0f);
    // The sub-step's inflow and network values are spent.
    EXPECT_FLOAT_EQ(d.stepInflow, 0.0f);
    EXPECT_FLOAT_EQ(d.contributingArea, 0.0f);
    EXPECT_FLOAT_EQ(d.contributingRain, 0.0f);
    EXPECT_FLOAT_EQ(d.diverted.Day, 30.0f);
    EXPECT_FLOAT_EQ(d.divertedSalinity.Day, 300.0f);
    EXPECT_FLOAT_EQ(d.passedOn.Day, 70.0f);
    EXPECT_FLOAT_EQ(d.passedOnQuality.Day, 1.5f);

    // A later sub-step does not move the day's area; a dry one sends no amounts.
    d.contributingArea = 9.0f;
    ReleaseDiversionOutflow(d, StepClock{.SubStep = 1, .SubSteps = 1, .Month = 3, .BadQualityDay = false}, r);
    EXPECT_FLOAT_EQ(d.areaOfDay, 5000.0f);
    EXPECT_FLOAT_EQ(r.Amount[0], 0.0f);
    EXPECT_FLOAT_EQ(r.Amount[1], 0.0f);
}

TEST(DiversionRelease, DayTotalsMixAndCountForCalibration) {
    DiversionNode d = rule(0, 0.5f, 1000);
    d.qualityLimit = 5.0f;
    release(d, 100, 2, 3, 100.0f, 1.0f);
    release(d, 300, 2, 3, 500.0f, 3.0f);
    EXPECT_NEAR(d.passedOn.Day, 200.0f, kTol);
    EXPECT_NEAR(d.passedOnSalinity.Day, 400.0f, kTol);  // (50*100 + 150*500) / 200
    EXPECT_NEAR(d.passedOnQuality.Day, 2.5f, kTol);
    EXPECT_NEAR(d.diverted.Day, 200.0f, kTol);
    // The calibration day value is the day's pass-on; the day goes into its month and year
    // at the day's roll-up.
    EXPECT_NEAR(d.trueOutflow.Day, 200.0f, kTol);
    // The peak is the larger pass-on as a rate per second: 150 × 2 sub-steps / 86400.
    EXPECT_NEAR(d.peakFlow.Day, 150.0f * 2.0f / 86400.0f, 1e-7f);
    RollUpDiversionDay(d);
    EXPECT_NEAR(d.trueOutflow.Month, 200.0f, kTol);
    EXPECT_NEAR(d.trueOutflow.Year, 200.0f, kTol);

    // A flagged day marks the calibration value missing and adds nothing to its month.
    d.stepInflow = 100.0f;
    OutflowRecord r;
    ReleaseDiversionOutflow(d, StepClock{.SubStep = 0, .SubSteps = 2, .Month = 3, .BadQualityDay = true}, r);
    EXPECT_FLOAT_EQ(d.trueOutflow.Day, -1.0f);
    RollUpDiversionDay(d);
    EXPECT_NEAR(d.trueOutflow.Month, 200.0f, kTol);
}

TEST(DiversionReceive, MixesInflowAndTakesTheAreaAtEverySubStep) {
    DiversionNode d;
    RollUpDiversionDay(d);  // the day starts with an inflow salinity of 50 and nothing held
    OutflowRecord r;
    r.Amount = {0.0f, 60.0f, 40.0f, 0.0f};
    r.Salinity = {0.0f, 100.0f, 600.0f, 0.0f};
    r.Quality = {0.0f, 1.0f, 3.5f, 0.0f};
    r.NetworkTotal = {0.0f, 0.0f, 2000.0f, 30.0f};
    ReceiveDiversionInflow(d, StepClock{.SubStep = 0}, 1, r);
    ReceiveDiversionInflow(d, StepClock{.SubStep = 0}, 2, r);
    EXPECT_NEAR(d.stepInflow, 100.0f, kTol);
    EXPECT_NEAR(d.stepSalinity, 300.0f, kTol);
    EXPECT_NEAR(d.stepQuality, 2.0f, kTol);
    EXPECT_NEAR(d.inflow.Day, 100.0f, kTol);
    EXPECT_FLOAT_EQ(d.lastInflow, 40.0f);
    EXPECT_FLOAT_EQ(d.contributingArea, 4000.0f);
    EXPECT_FLOAT_EQ(d.contributingRain, 60.0f);

    // A later sub-step takes the area and the rain as the first does (a join's way, so the
    // nodes below a branch are credited the area at every sub-step); an empty slot adds no
    // water.
    ReceiveDiversionInflow(d, StepClock{.SubStep = 3}, 0, r);
    EXPECT_NEAR(d.stepInflow, 100.0f, kTol);
    EXPECT_FLOAT_EQ(d.contributingArea, 6000.0f);
    EXPECT_FLOAT_EQ(d.contributingRain, 90.0f);
    EXPECT_FLOAT_EQ(d.contributingRainTotal.Day, 90.0f);

    // A slot number outside the record is passed over.
    ReceiveDiversionInflow(d, StepClock{.SubStep = 0}, 4, r);
    ReceiveDiversionInflow(d, StepClock{.SubStep = 0}, -1, r);
    EXPECT_NEAR(d.stepInflow, 100.0f, kTol);
}

TEST(DiversionTotals, RollUpAndPeriodTotals) {
    DiversionNode d;
    d.diverted = {0.0f, 10.0f, 30.0f, 30.0f, 0.0f};
    d.divertedSalinity = {0.0f, 400.0f, 100.0f, 100.0f, 0.0f};
    d.divertedQuality = {0.0f, 3.0f, 1.0f, 1.0f, 0.0f};
    d.passedOn = {0.0f, 0.000005f, 50.0f, 50.0f, 0.0f};  // below the smallest flow
    d.passedOnSalinity = {0.0f, 900.0f, 200.0f, 200.0f, 0.0f};
    d.inflow = {0.0f, 7.0f, 0.0f, 0.0f, 0.0f};
    d.contributingRainTotal = {0.0f, 2.0f, 1.0f, 1.0f, 0.0f};
    d.trueOutflow = {0.0f, 5.0f, 5.0f, 5.0f, 0.0f};
    d.sumpContent = 12.0f;
    d.areaOfDay = 100.0f;
    RollUpDiversionDay(d);
    EXPECT_NEAR(d.diverted.Month, 40.0f, kTol);
    EXPECT_NEAR(d.divertedSalinity.Month, 175.0f, kTol);  // (30*100 + 10*400) / 40
    EXPECT_NEAR(d.divertedQuality.Year, 1.5f, kTol);
    EXPECT_FLOAT_EQ(d.passedOn.Month, 50.0f);
    EXPECT_FLOAT_EQ(d.passedOnSalinity.Month, 200.0f);
    EXPECT_FLOAT_EQ(d.inflow.Year, 7.0f);
    EXPECT_FLOAT_EQ(d.contributingRainTotal.Month, 3.0f);
    for (float v : {d.diverted.Day, d.divertedSalinity.Day, d.passedOn.Day, d.inflow.Day, d.trueOutflow.Day})
        EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(d.stepSalinity, 50.0f);
    EXPECT_FLOAT_EQ(d.sumpContent, 12.0f);  // the sump carries over
    EXPECT_FLOAT_EQ(d.areaOfDay, 100.0f);  // the month's, the year's and the run's depths divide by it

    // Month change in the warm-up: months cleared, years and runs untouched.
    RollDiversionPeriodTotals(d, false, false);
    EXPECT_FLOAT_EQ(d.diverted.Month, 0.0f);
    EXPECT_FLOAT_EQ(d.trueOutflow.Month, 0.0f);
    EXPECT_NEAR(d.diverted.Year, 40.0f, kTol);
    // A close during the warm-up clears the years without carrying them.
    DiversionNode w = d;
    RollDiversionPeriodTotals(w, true, false);
    EXPECT_FLOAT_EQ(w.diverted.Year, 0.0f);
    EXPECT_FLOAT_EQ(w.diverted.Run, 0.0f);
    // A close after it carries the year into the run; the calibration flow has no run value.
    RollDiversionPeriodTotals(d, true, true);
    EXPECT_NEAR(d.diverted.Run, 40.0f, kTol);
    EXPECT_NEAR(d.divertedSalinity.Run, 175.0f, kTol);
    EXPECT_FLOAT_EQ(d.inflow.Run, 7.0f);
    EXPECT_FLOAT_EQ(d.contributingRainTotal.Run, 3.0f);
    EXPECT_FLOAT_EQ(d.diverted.Year, 0.0f);
    EXPECT_FLOAT_EQ(d.trueOutflow.Year, 0.0f);
    EXPECT_FLOAT_EQ(d.trueOutflow.Run, 0.0f);
    // The quality means keep their last value.
    EXPECT_NEAR(d.divertedQuality.Month, 1.5f, kTol);
    EXPECT_FLOAT_EQ(DiversionWarmUpVolume(d), 12.0f);
}

}  // namespace
