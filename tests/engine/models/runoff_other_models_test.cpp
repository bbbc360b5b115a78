// Tests of the second family of rainfall-runoff models: SDI (daily and sub-daily), V-arid,
// HMfile, Sacramento, HMln and the urban surface runoff. Expected values are worked by hand
// from the models' equations for small cases.

#include "engine/models/runoff_other_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/models/catchment.h"

namespace {

using namespace hm::engine;

constexpr std::int32_t kNone = 9999;
constexpr std::int32_t kSecond = 5;
constexpr float kArea = 1.0e6f;  // 1 mm over the catchment is 1000 kL

CatchmentNode MakeNode(std::initializer_list<float> params, std::int32_t secondNode = kNone) {
    CatchmentNode node;
    std::size_t i = 0;
    for (float p : params) node.parameters[i++] = p;
    node.area = kArea;
    node.evapMultiplier = 1.0f;
    node.saltFactor = 30.0f;
    node.secondNode = secondNode;
    return node;
}

void SetTable(CatchmentNode& node, std::initializer_list<std::array<float, 2>> rows) {
    node.smro.rowCount = static_cast<std::int32_t>(rows.size());
    std::size_t i = 0;
    for (const auto& r : rows) {
        node.smro.soilMoisture[i] = r[0];
        node.smro.runoffCoefficient[i] = r[1];
        ++i;
    }
}

// ---------------------------------------------------------------------------------------
// SDI, daily form. P: SMAX 100, ATHRU 2, BTHRU 1, WET 0.5, WETS 0.01, AEP 1, CEP, KI 0.1,
// KG ln 2 (so that e^-KG = 0.5 and the store drains half its content a day).
CatchmentNode SdiNode(float cep, std::int32_t second) {
    return MakeNode({100, 2, 1, 0.5f, 0.01f, 1, cep, 0.1f, std::log(2.0f)}, second);
}

TEST(SdiDaily, WetDayWithAndWithoutSecondNode) {
    // R 22, E 4, deficit 10, groundwater 100: throughfall 20, Et 4, saturated fraction 0.4,
    // surface 8, infiltration 12, interflow 9, baseflow 50.
    struct Case {
        std::int32_t second;
        float runoff, baseflowVolume, baseflowSalinity;
    };
    for (const Case& c : {Case{kNone, 67.0f, 0.0f, 0.0f}, Case{kSecond, 17.0f, 50000.0f, 13.2f}}) {
        SCOPED_TRACE(c.second);
        CatchmentNode node = SdiNode(0.0f, c.second);
        node.soilStore = 10.0f;
        node.groundStore = 100.0;
        EXPECT_NEAR(SdiRunoff(node, 22.0f, 4.0f), c.runoff, 1e-4);
        EXPECT_NEAR(node.soilStore, 11.0f, 1e-4);
        EXPECT_NEAR(node.groundStore, 50.0, 1e-4);
        EXPECT_NEAR(node.groundStoreReport, 50.0f, 1e-4);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_NEAR(node.baseflowSalinityStep, c.baseflowSalinity, 1e-4);
    }
}

TEST(SdiDaily, SurplusMovesToGroundwaterAndDeficitRestartsFromZero) {
    // Deficit -20 (a surplus of 20), no rain or evaporation. The baseflow of the surplus is
    // capped by the store as it was before the surplus joined it.
    struct Case {
        double ground0;
        float runoff;
        double ground1;
    };
    // c = 1 - 0.5 / ln 2 = 0.278652; with G 10: A = 5.573 + 5 = 10.573, capped at 10.
    for (const Case& c : {Case{0.0, 12.0f, 20.0}, Case{10.0, 22.0f, 20.0}}) {
        CatchmentNode node = SdiNode(0.0f, kNone);
        node.soilStore = -20.0f;
        node.groundStore = c.ground0;
        EXPECT_NEAR(SdiRunoff(node, 0.0f, 0.0f), c.runoff, 1e-4);  // interflow 0.1 x 120 = 12
        EXPECT_NEAR(node.soilStore, 12.0f, 1e-4);                  // 0 plus the interflow
        EXPECT_NEAR(node.groundStore, c.ground1, 1e-4);
    }
}

TEST(SdiDaily, SoilStressAndSaturation) {
    struct Case {
        const char* name;
        float cep, wet, soil, rain, evap;
        float runoff, soilAfter;
    };
    const std::vector<Case> cases{
        // Stress 0.5 at half capacity: Et = 8 x (1 - 0.5 x 0.25) = 7; no rain, interflow 5.
        {"stressed", 0.5f, 0.5f, 50.0f, 0.0f, 8.0f, 5.0f, 62.0f},
        // WET 1.5 - 0.01 x 10 = 1.4 is held at 1: the whole throughfall of 20 runs off.
        {"saturated", 0.0f, 1.5f, 10.0f, 22.0f, 0.0f, 29.0f, 19.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = SdiNode(c.cep, kNone);
        node.parameters[3] = c.wet;
        node.soilStore = c.soil;
        EXPECT_NEAR(SdiRunoff(node, c.rain, c.evap), c.runoff, 1e-4);
        EXPECT_NEAR(node.soilStore, c.soilAfter, 1e-4);
    }
}

TEST(SdiDaily, ZeroCapacityAndZeroRateConstantStayFinite) {
    CatchmentNode node = SdiNode(0.8f, kSecond);
    node.parameters[0] = 0.0f;  // no field capacity
    node.parameters[8] = 0.0f;  // no baseflow rate
    node.soilStore = 30.0f;
    node.groundStore = 40.0;
    const float r = SdiRunoff(node, 10.0f, 5.0f);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_GE(r, 0.0f);
    EXPECT_TRUE(std::isfinite(node.soilStore));
    EXPECT_DOUBLE_EQ(node.groundStore, 40.0);  // nothing drains without a rate
    EXPECT_EQ(node.baseflowVolume, 0.0f);
}

// ---------------------------------------------------------------------------------------
// SDI, sub-daily form. P: level 50, table threshold 5, intensity threshold 2, intensity
// coefficient 10 %/mm, groundwater threshold 20, AEP 1, drainage 10 %, kept 0.9, released
// 0.5, creek 0.5, table scale 1, exponent 1, offset 0.
CatchmentNode SdiSubNode(std::int32_t second) {
    return MakeNode({50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0}, second);
}

TEST(SdiSubDaily, FirstAndLaterSubStepsOfTheDay) {
    // S 80, G 40, 4 calls a day, R 6, E 2. Every call the soil loses the call's demand 2
    // and the creek can take 2 x 0.5 = 1; the groundwater above its threshold releases
    // 1 - 0.5^(1/4) = 0.1591036 of it a call, so that the day's calls release half.
    // k = 0: G 36 (the 4 it does not keep is lost), soil 78, drainage 2.8 halved to 1.4
    //   (G >= 20): S 76.6, G 37.4; baseflow 0.1591036 x 17.4 = 2.7684024, less the creek's
    //   1 = 1.7684024; intensity coefficient 0.4, runoff 2.4; S 80.2.
    // k = 1: no decay or drainage: soil 78; baseflow 0.1591036 x 20 = 3.1820717 less 1 =
    //   2.1820717; S 81.6.
    struct Case {
        std::int32_t k, second;
        float runoff, baseflowVolume, soil, total1;
        double ground;
    };
    const std::vector<Case> cases{
        {0, kNone, 4.1684024f, 0.0f, 80.2f, 7.0f, 34.6315976},
        {0, kSecond, 2.4f, 1768.4024f, 80.2f, 7.0f, 34.6315976},
        {1, kNone, 4.5820717f, 0.0f, 81.6f, 3.0f, 36.8179283},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + "/" + std::to_string(c.second));
        CatchmentNode node = SdiSubNode(c.second);
        node.soilStore = 80.0f;
        node.groundStore = 40.0;
        node.baseflowVolume = 123.0f;  // a stale value is replaced
        const float r = SdiRunoffSubDaily(node, c.k, 6.0f, 2.0f, 4);
        EXPECT_NEAR(r, c.runoff, 1e-4);
        EXPECT_NEAR(node.quickFlow, c.runoff * 1000.0f, 0.05);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_NEAR(node.soilStore, c.soil, 1e-4);
        EXPECT_NEAR(node.soilStoreReport, c.soil, 1e-4);
        EXPECT_NEAR(node.groundStore, c.ground, 1e-4);
        EXPECT_NEAR(node.modelTotal1.Day, c.total1, 1e-4);
    }
}

TEST(SdiSubDaily, TableRunoffScaledBetweenPointsButNotBeyond) {
    // Table (0, 0) (100, 0.5) (200, 0.9) with scale 2, exponent 1, offset 0.1: the points
    // become 0.1, 1.1, 1.9 on and between them, but past the last point 0.9 stays 0.9.
    // k = 1, no groundwater, no evaporation, R 10; intensity coefficient 1 %/mm gives 0.8.
    struct Case {
        float soil;  // index = 5 + soil
        float runoff;
    };
    const std::vector<Case> cases{
        {45.0f, 3.0f},    // index 50: 0.1 + 0.5 x 1.0 = 0.6; 0.6 x (10 - 5)
        {145.0f, 5.0f},   // index 150: 1.5, held at 1
        {300.0f, 4.5f},   // index 305: the last coefficient as read, 0.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soil);
        CatchmentNode node = SdiSubNode(kNone);
        node.parameters[3] = 1.0f;
        node.parameters[10] = 2.0f;
        node.parameters[12] = 0.1f;
        SetTable(node, {{0, 0}, {100, 0.5f}, {200, 0.9f}});
        node.soilStore = c.soil;
        EXPECT_NEAR(SdiRunoffSubDaily(node, 1, 10.0f, 0.0f, 4), c.runoff, 1e-4);
        EXPECT_NEAR(node.soilStore, c.soil + 10.0f - c.runoff, 1e-4);
    }
}

TEST(SdiSubDaily, IntensityRunoffNeedsRainAboveItsThresholdAndIsCapped) {
    struct Case {
        float rain, runoff;
    };
    // Threshold 2: rain 2 gives nothing; rain 3 gives 0.1 x 3; rain 20: coefficient 1.8
    // held at 0.6, 12.
    for (const Case& c : {Case{2.0f, 0.0f}, Case{3.0f, 0.3f}, Case{20.0f, 12.0f}}) {
        SCOPED_TRACE(c.rain);
        CatchmentNode node = SdiSubNode(kNone);
        EXPECT_NEAR(SdiRunoffSubDaily(node, 1, c.rain, 0.0f, 4), c.runoff, 1e-5);
    }
}

// ---------------------------------------------------------------------------------------
// V-arid. Fraction 1 only: a 10, level 5, area 1; P10 1, P13 0.2, P14 0.1.
CatchmentNode VarneNode(std::int32_t second) {
    return MakeNode({10, 0, 0, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0}, second);
}

TEST(Varne, WetStepSharesRunoffWithGroundwater) {
    // D1 2, R 20, E 1: x = 17, r = 17 - 10 tanh 1.7 = 7.645909; D1 = 13.35 capped at 10;
    // G = 100 + 0.2 r = 101.529182, discharge 10.152918.
    struct Case {
        std::int32_t second;
        float runoff, baseflowVolume;
    };
    for (const Case& c : {Case{kNone, 16.269646f, 0.0f}, Case{kSecond, 6.116727f, 10152.918f}}) {
        SCOPED_TRACE(c.second);
        CatchmentNode node = VarneNode(c.second);
        node.varne.fractionStore = {2.0f, 7.0f, 7.0f};
        node.groundStore = 100.0;
        EXPECT_NEAR(VarneRunoff(node, 0, 20.0f, 1.0f, 1), c.runoff, 1e-4);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_NEAR(node.varne.fractionStore[0], 10.0f, 1e-5);
        // Fractions without a factor take no part in a wet step, not even evaporation.
        EXPECT_EQ(node.varne.fractionStore[1], 7.0f);
        EXPECT_EQ(node.varne.fractionStore[2], 7.0f);
        EXPECT_NEAR(node.varne.wholeStore, 11.354091f, 1e-4);
        EXPECT_NEAR(node.soilStoreReport, 11.354091f, 1e-4);
        EXPECT_NEAR(node.groundStore, 91.376264, 1e-4);
        EXPECT_NEAR(node.groundStoreReport, 91.376264f, 1e-3);
        EXPECT_EQ(node.varne.dayRain, 20.0f);
        EXPECT_EQ(node.modelTotal1.Day, 0.0f);
    }
}

TEST(Varne, DryStepEvaporatesEveryStoreAndStillDischarges) {
    CatchmentNode node = VarneNode(kNone);
    node.parameters[9] = 2.0f;  // store evaporation = 2 x E
    node.varne.fractionStore = {3.0f, 0.5f, 2.0005f};
    node.varne.wholeStore = 1.5f;
    node.groundStore = 50.0;
    // Rain of exactly 0.0001 is a dry step.
    EXPECT_NEAR(VarneRunoff(node, 0, 0.0001f, 1.0f, 1), 5.0f, 1e-5);
    EXPECT_NEAR(node.varne.fractionStore[0], 1.0f, 1e-6);
    EXPECT_EQ(node.varne.fractionStore[1], 0.0f);
    EXPECT_EQ(node.varne.fractionStore[2], 0.0f);  // 0.0005 left is below 0.001: emptied
    EXPECT_EQ(node.varne.wholeStore, 0.0f);
    EXPECT_NEAR(node.groundStore, 45.0, 1e-6);
}

TEST(Varne, PreferredPathRechargesFirst) {
    // The same wet step as above gives Q = 7.645909 before sharing.
    struct Case {
        float path;
        float result;
        double recharge;
    };
    const std::vector<Case> cases{
        {10.0f, 0.0f, 7.645909},          // all of Q within the path
        {5.0f, 2.116727f, 5.529182},      // 5 + 2.645909 x 0.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CatchmentNode node = VarneNode(kSecond);
        node.parameters[13] = 0.0f;  // no discharge, so the store shows the recharge
        node.parameters[14] = c.path;
        node.varne.fractionStore[0] = 2.0f;
        EXPECT_NEAR(VarneRunoff(node, 0, 20.0f, 1.0f, 1), c.result, 1e-4);
        EXPECT_NEAR(node.groundStore, c.recharge, 1e-4);
    }
}

TEST(Varne, LossFactorForms) {
    // One fraction, R 20, E 0.5 (store evaporation 0.5), D1 0 unless stated.
    struct Case {
        const char* name;
        float a, antecedentFactor, variation, store, previousRain;
        float q;  // runoff of the fraction before sharing (P13 0, no discharge)
    };
    const std::vector<Case> cases{
        // Antecedent form, loss L = 5: x = 15, r = 15 - 10 tanh 1.5.
        {"antecedent off", -10.0f, 0.0f, 0.0f, 0.0f, 4.0f, 5.948517f},
        // P11 > 0.5: loss = max(E, 5 - 4) = 1, x = 19.
        {"antecedent on", -10.0f, 1.0f, 0.0f, 0.0f, 4.0f, 9.437625f},
        // Loss 5 - 10 is below E: loss = 0.5, x = 19.5.
        {"antecedent floor", -10.0f, 1.0f, 0.0f, 0.0f, 10.0f, 9.896806f},
        // Store 20 above level 5: a' = 10 - 1 x 15, held at 5; x = R = 20.
        {"variation floor", 10.0f, 0.0f, 1.0f, 20.0f, 0.0f, 15.003354f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = VarneNode(kNone);
        node.parameters[0] = c.a;
        node.parameters[10] = c.antecedentFactor;
        node.parameters[11] = c.variation;
        node.parameters[12] = 0.0f;
        node.parameters[13] = 0.0f;
        node.varne.fractionStore[0] = c.store;
        node.varne.dayRain = c.previousRain;  // the day before's rain
        EXPECT_NEAR(VarneRunoff(node, 0, 20.0f, 0.5f, 1), c.q, 1e-4);
    }
}

// ---------------------------------------------------------------------------------------
// HMfile. P: MSM 50, IS 2, CD 10, GW split 0.6, AD 0.9, discharges 0.4 and 0.2, evaporation
// factor 1, IS kept 0.5, SPLIT 0.5, FGL 0.1, creek 0.25.
CatchmentNode HmFileNode(std::int32_t second) {
    return MakeNode({50, 2, 10, 0.6f, 0.9f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f}, second);
}

TEST(HmFile, NormalModeStepWithAndWithoutSecondNode) {
    // I 1, S 40, G1 100, G2 50, Ai 10; k 0, 2 calls a day, R 11, E 4 (the call's own).
    // The stores discharge 0.4 and 0.2 a day: 1 - 0.6^(1/2) and 1 - 0.8^(1/2) a call,
    // 22.54033 + 5.27864, less creek 1 = 26.81897. H = 46.5, z = 0.35, O = 0.3821. Excess
    // 10: S 46.179, recharge 1.9105 (0.19105 lost), direct 1.9105. The interception store
    // keeps 0.5 a day, 0.5 to the power 1/2 a call: it drains 0.58579 of its 2; Et 4:
    // S 42.76479. Model total 1 holds Et 4 and the recharge's 0.19105; the call's report of
    // what it lost holds the creek's 1 taken from the discharge too.
    struct Case {
        std::int32_t second;
        float runoff, baseflowVolume;
    };
    for (const Case& c : {Case{kNone, 28.72947f, 0.0f}, Case{kSecond, 1.9105f, 26818.97f}}) {
        SCOPED_TRACE(c.second);
        CatchmentNode node = HmFileNode(c.second);
        node.hmfile.interceptionStore = 1.0f;
        node.soilStore = 40.0f;
        node.groundStore = 100.0;
        node.hmfile.groundStore2 = 50.0;
        node.antecedentIndex = 10.0f;
        node.stepsPerDay = 2;  // two records a day: the model runs at both sub-steps
        const float r = HmFileRunoff(node, 0, 11.0f, 4.0f, 2);
        EXPECT_NEAR(r, c.runoff, 1e-4);
        EXPECT_NEAR(node.quickFlow, c.runoff * 1000.0f, 0.1);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_NEAR(node.antecedentIndex, 20.0f, 1e-5);
        EXPECT_NEAR(node.hmfile.interceptionStore, 1.41421f, 1e-5);
        EXPECT_NEAR(node.soilStore, 42.76479f, 1e-4);
        EXPECT_NEAR(node.groundStore, 78.49134, 1e-4);
        EXPECT_NEAR(node.hmfile.groundStore2, 45.40914, 1e-4);
        EXPECT_NEAR(node.groundStoreReport, 123.90048f, 1e-3);
        EXPECT_NEAR(node.soilStoreReport, 44.179f, 1e-4);
        EXPECT_NEAR(node.modelTotal1.Day, 4.19105f, 1e-4);
        EXPECT_NEAR(node.runoffReport.lost, 1.19105f, 1e-4);
    }
}

TEST(HmFile, CreekLossBeyondTheDischargeTakesNoMoreThanTheRunoff) {
    // No groundwater; E 40 of the call: creek 10, demand 40. Direct runoff 1.9105 < 10: the
    // creek loss takes it all and counts what it took, not the 10 it could have taken.
    CatchmentNode node = HmFileNode(kNone);
    node.hmfile.interceptionStore = 1.0f;
    node.soilStore = 40.0f;
    node.stepsPerDay = 2;
    EXPECT_EQ(HmFileRunoff(node, 0, 11.0f, 40.0f, 2), 0.0f);
    EXPECT_EQ(node.quickFlow, 0.0f);
    EXPECT_NEAR(node.modelTotal1.Day, 0.19105f + 40.0f + 1.9105f, 1e-4);
    EXPECT_NEAR(node.soilStore, 6.76479f, 1e-4);
}

TEST(HmFile, TableModeContributingFraction) {
    // Table index S + I + 0.05 R with S 48, I 1, R 20 = 50. Excess 19; no groundwater or
    // evaporation. Direct runoff = O x 19 x 0.5.
    struct Case {
        const char* name;
        std::int32_t mode;
        float firstPoint, lastCoefficient, soil;
        float runoff;
    };
    const std::vector<Case> cases{
        {"between points", 1, 0.0f, 0.9f, 48.0f, 2.375f},      // O 0.25
        {"past the last point, held at 1", 1, 0.0f, 1.2f, 300.0f, 9.5f},
        {"below the first point", 1, 60.0f, 0.9f, 48.0f, 0.0f},
        {"unknown mode", 2, 0.0f, 0.9f, 48.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = HmFileNode(kNone);
        node.parameters[2] = 0.05f;
        node.smroInUse = c.mode;
        SetTable(node, {{c.firstPoint, 0.0f}, {100.0f, 0.5f}, {200.0f, c.lastCoefficient}});
        node.hmfile.interceptionStore = 1.0f;
        node.soilStore = c.soil;
        const float r = HmFileRunoff(node, 1, 20.0f, 0.0f, 1);
        EXPECT_NEAR(r, c.runoff, 1e-4);
        // Whatever does not contribute infiltrates: S + 19 (1 - O) + drained interception 1.
        const float o = c.runoff / 9.5f;
        EXPECT_NEAR(node.soilStore, c.soil + 19.0f * (1.0f - o) + 1.0f, 1e-3);
    }
}

TEST(HmFile, LaterSubStepsOnlyGrowTheAntecedentIndex) {
    CatchmentNode node = HmFileNode(kNone);
    node.antecedentIndex = 10.0f;
    HmFileRunoff(node, 1, 11.0f, 0.0f, 24);
    EXPECT_NEAR(node.antecedentIndex, 21.0f, 1e-5);
}

TEST(HmFile, NormalDistributionTableAndZeroSpread) {
    // Rain 4 on an empty interception of capacity 2 leaves an excess of 2, so the direct
    // runoff O x 2 x 0.5 shows O itself; the index is H = S + 0.5 x 4 against the median 50.
    struct Case {
        float spread, soil, o;
    };
    const std::vector<Case> cases{
        {10.0f, 48.0f, 0.5f},      // H = median
        {10.0f, 58.0f, 0.8413f},   // z = 1.0 above the median
        {10.0f, 28.0f, 0.0228f},   // z = 2.0 below
        {10.0f, 18.0f, 0.0013f},   // z = 3.0, the table's last value
        {10.0f, 17.0f, 0.0f},      // z = 3.1: within 3.101, but (3.1 + 0.025) x 10 gives 31
        {10.0f, 16.98f, 0.0f},     // z = 3.102: beyond the table
        {0.0f, 48.0f, 0.5f},       // no spread, exactly at the median
        {0.0f, 48.5f, 1.0f},       // no spread: all contributes above the median
        {0.0f, 47.5f, 0.0f},       // nothing below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spread) + " " + std::to_string(c.soil));
        CatchmentNode node = HmFileNode(kNone);
        node.parameters[2] = c.spread;
        node.soilStore = c.soil;
        EXPECT_NEAR(HmFileRunoff(node, 1, 4.0f, 0.0f, 1), c.o, 1e-4);
    }
}

// ---------------------------------------------------------------------------------------
// HMln. P: median 60, IS 2, CD 10, GW split 0.6, GW weight 0.1, discharges 0.4 and 0.2,
// evaporation factor 1, IS kept 0.5, SPLIT 0.5, FGL 0.1, creek 0.25.
CatchmentNode HmLnNode(std::int32_t second) {
    return MakeNode({60, 2, 10, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f}, second);
}

TEST(HmLn, NormalModeStepWithAndWithoutSecondNode) {
    // I 1, S 40, G1 100, G2 50; R 11, E 4. Discharge 40 + 10 less creek 1 = 49. Wetness
    // 10 + 11 + 40 + 2 = 63, z 0.3 above the median: O = 0.6179; excess 10, Q 6.179.
    struct Case {
        std::int32_t second;
        float runoff, baseflowVolume;
    };
    for (const Case& c : {Case{kNone, 52.0895f, 0.0f}, Case{kSecond, 3.0895f, 49000.0f}}) {
        SCOPED_TRACE(c.second);
        CatchmentNode node = HmLnNode(c.second);
        node.hmln.interceptionStore = 1.0f;
        node.soilStore = 40.0f;
        node.groundStore = 100.0;
        node.hmln.groundStore2 = 50.0;
        node.baseflowSalinityStep = 77.0f;
        const float r = HmLnRunoff(node, 0, 11.0f, 4.0f, 1);
        EXPECT_NEAR(r, c.runoff, 1e-4);
        EXPECT_NEAR(node.quickFlow, c.runoff * 1000.0f, 0.1);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_EQ(node.baseflowSalinityStep, 0.0f);
        EXPECT_NEAR(node.groundStore, 61.66833, 1e-4);
        EXPECT_NEAR(node.hmln.groundStore2, 41.11222, 1e-4);
        EXPECT_NEAR(node.groundStoreReport, 61.66833f, 1e-4);
        EXPECT_NEAR(node.soilStore, 40.821f, 1e-4);
        EXPECT_NEAR(node.soilStoreReport, 40.821f, 1e-4);
        EXPECT_NEAR(node.hmln.interceptionStore, 1.0f, 1e-6);
        // Creek 1 + Et 4 + the recharge's loss 0.1 x 0.5 x 6.179.
        EXPECT_NEAR(node.modelTotal1.Day, 5.30895f, 1e-4);
    }
}

TEST(HmLn, TableModeRaisesInterpolatedCoefficientsOnly) {
    // No interception capacity, no groundwater or evaporation; S 48 (or 300), R 2: index
    // 50 (or 302). Runoff = 0.5 x 2 x O.
    struct Case {
        const char* name;
        float soil, midCoefficient, lastCoefficient;
        float runoff;
    };
    const std::vector<Case> cases{
        {"between", 48.0f, 0.5f, 0.9f, 0.25025f},     // 0.25 x 1.001
        {"past the last", 300.0f, 0.5f, 0.9f, 0.9f},  // 0.9 as read
        {"raised past 1 is held at 1", 148.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = HmLnNode(kNone);
        node.parameters[1] = 0.0f;
        node.smroInUse = 1;
        SetTable(node, {{0, 0}, {100, c.midCoefficient}, {200, c.lastCoefficient}});
        node.soilStore = c.soil;
        EXPECT_NEAR(HmLnRunoff(node, 0, 2.0f, 0.0f, 1), c.runoff, 1e-5);
    }
}

TEST(HmLn, FullDischargeEmptiesTheFirstStore) {
    CatchmentNode node = HmLnNode(kSecond);
    node.parameters[5] = 1.0f;
    node.parameters[11] = 0.0f;
    node.groundStore = 30.0;
    HmLnRunoff(node, 0, 0.0f, 0.0f, 1);
    EXPECT_EQ(node.groundStore, 0.0);
    EXPECT_NEAR(node.baseflowVolume, 30000.0f, 0.01);
}

// ---------------------------------------------------------------------------------------
// HMfile's and HMln's interception store takes at most its capacity of a day's rain in all,
// however often it drains within the day. A store of 0.5 mm that keeps nothing, over a soil
// far above the median (all of the excess contributes and runs off, none recharges), no
// groundwater, no evaporation: a day of 24 mm runs off 23.5 mm and drains 0.5 mm into the
// soil, whether it comes as one call or as 24 calls of 1 mm, day after day.
TEST(InterceptionStore, TakesAtMostItsCapacityOfADaysRainAtAnyCalls) {
    using Run = std::function<float(CatchmentNode&, std::int32_t, float, std::int32_t)>;
    struct Model {
        const char* name;
        Run run;
        float* (*store)(CatchmentNode&);
    };
    const Model models[] = {
        {"HMfile", [](CatchmentNode& n, std::int32_t k, float r, std::int32_t c) { return HmFileRunoff(n, k, r, 0.0f, c); },
         [](CatchmentNode& n) { return &n.hmfile.interceptionStore; }},
        {"HMln", [](CatchmentNode& n, std::int32_t k, float r, std::int32_t c) { return HmLnRunoff(n, k, r, 0.0f, c); },
         [](CatchmentNode& n) { return &n.hmln.interceptionStore; }},
    };
    for (const Model& m : models) {
        for (const std::int32_t calls : {1, 24}) {
            SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(calls) + " calls a day");
            CatchmentNode node = MakeNode({0, 0.5f, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0});
            node.soilStore = 100.0f;
            for (int day = 1; day <= 2; ++day) {
                float runoff = 0.0f;
                float most = 0.0f;
                for (std::int32_t k = 0; k < calls; ++k) {
                    runoff += m.run(node, k, 24.0f / static_cast<float>(calls), calls);
                    most = std::max(most, *m.store(node));
                }
                EXPECT_NEAR(runoff, 23.5f, 1e-4) << "day " << day;
                EXPECT_NEAR(node.soilStore, 100.0f + 0.5f * static_cast<float>(day), 1e-4) << "day " << day;
                EXPECT_LE(most, 0.5f);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sacramento. P: LZTWM 100, UZFWM 40, UZK 0.3, REXP 2, UZTWM 50, PFREE 0.2, ZPERC 10,
// LZFPM 200, LZSK 0.1, PCTIM 0.02, LZFSM 50, LZPK 0.01, ADIMP 0.1, RSERV 0.3, POWER 1.
CatchmentNode SacNode(std::int32_t second) {
    return MakeNode({100, 40, 0.3f, 2, 50, 0.2f, 10, 200, 0.1f, 0.02f, 50, 0.01f, 0.1f, 0.3f, 1},
                    second);
}

struct SacStores {
    float uztwc, uzfwc, lztwc, adimc;
    double lzfpc, lzfsc;
};

void SetStores(CatchmentNode& node, const SacStores& s) {
    node.sacramento.uztwc = s.uztwc;
    node.sacramento.uzfwc = s.uzfwc;
    node.sacramento.lztwc = s.lztwc;
    node.sacramento.adimc = s.adimc;
    node.sacramento.lzfpc = s.lzfpc;
    node.sacramento.lzfsc = s.lzfsc;
}

TEST(Sacramento, DryStepGivesBaseflowOnly) {
    // TWX 0, one increment of a whole call: over a day's calls, once a day or in 24 calls,
    // primary 1, supplementary 2.5 of baseflow 3.5 (each call drains its share of the day's
    // LZPK and LZSK); runoff, or the base flow to the second node, 0.88 x 3.5 off the pervious
    // share; the free stores stay empty, no percolation.
    struct Case {
        std::int32_t second;
        std::int32_t calls;
        float runoff, baseflowVolume;
    };
    for (const Case& c : {Case{kNone, 1, 3.08f, 0.0f}, Case{kSecond, 1, 0.0f, 3080.0f}, Case{kNone, 24, 3.08f, 0.0f},
                          Case{kSecond, 24, 0.0f, 3080.0f}}) {
        SCOPED_TRACE(std::to_string(c.second) + " calls " + std::to_string(c.calls));
        CatchmentNode node = SacNode(c.second);
        SetStores(node, {25, 0, 50, 0, 100, 25});
        float runoff = 0.0f;
        float baseflowVolume = 0.0f;
        for (std::int32_t k = 0; k < c.calls; ++k) {
            runoff += SacramentoRunoff(node, 0.0f, 0.0f, c.calls);
            baseflowVolume += node.baseflowVolume;
        }
        EXPECT_NEAR(runoff, c.runoff, 1e-4);
        EXPECT_NEAR(baseflowVolume, c.baseflowVolume, 0.05);
        EXPECT_NEAR(node.sacramento.lzfpc, 99.0, 1e-6);
        EXPECT_NEAR(node.sacramento.lzfsc, 22.5, 1e-6);
        EXPECT_NEAR(node.groundStoreReport, 171.5f, 1e-4);
        EXPECT_NEAR(node.soilStoreReport, 25.0f, 1e-5);
    }
}

TEST(Sacramento, WorkedSteps) {
    struct Case {
        const char* name;
        SacStores start;
        float rain, evap;
        std::int32_t n;
        float runoff, total1, uztwc, uzfwc, lztwc, adimc;
        double lzfpc, lzfsc;
    };
    const std::vector<Case> cases{
        // TWX 10: duration 0.5 sqrt(10 / 25.4), one increment (N 24), the drainage shares a
        // call's: 1 - (1 - share)^(1/24) of the day's.
        // The additional impervious store takes the 0 mm that the full tension water took,
        // then the increment less its runoff: 10 - 10 x (0 - 50)^2 / 100^2 = 7.5.
        {"wet, sub-daily", {50, 20, 100, 0, 100, 25}, 10.0f, 0.0f, 24, 0.5732653f, 0.0f, 50.0f,
         29.799358f, 100.0f, 7.5f, 100.073297, 24.987268},
        // The same with N 1: two passes, the first in 5 increments.
        {"wet, daily", {50, 20, 100, 0, 100, 25}, 10.0f, 0.0f, 1, 9.699853f, 0.0f, 50.0f,
         14.79157f, 100.0f, 7.77305f, 105.431488, 24.234717},
        // TWX 38.2 (duration 0.6675), evaporation 3 from the upper zone: 0.88 x 3 off the
        // pervious share, 0.1 x 1.5 from the additional impervious store, 0.03 of channel loss.
        {"storm with evaporation, daily", {30, 10, 60, 5, 80, 30}, 60.0f, 3.0f, 1, 11.632904f, 2.83f,
         50.0f, 24.181106f, 71.862399f, 62.692031f, 81.931269, 27.216014},
        // Demand 6: 3.6 from the tension water, 2.4 from the free water (0.88 x 6), 3.2 from
        // the additional impervious store (0.1 x 3.2), 0.06 of channel loss.
        {"evaporation only", {30, 10, 60, 5, 80, 30}, 0.0f, 6.0f, 24, 0.1810505f, 5.66f, 26.4f,
         7.281039f, 60.167957f, 1.8f, 80.006714, 29.870369},
        // The lower tension water is resupplied: 25 from the supplementary store down to its
        // reserve of 15, the other 4.09 from the primary store.
        {"resupply", {30, 10, 20, 5, 150, 40}, 0.0f, 0.0f, 24, 0.2388357f, 0.0f, 30.0f,
         9.658381f, 49.248516f, 5.0f, 145.865562, 14.956137},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = SacNode(kNone);
        SetStores(node, c.start);
        const float r = SacramentoRunoff(node, c.rain, c.evap, c.n);
        EXPECT_NEAR(r, c.runoff, 2e-4);
        EXPECT_NEAR(node.quickFlow, c.runoff * 1000.0f, 0.2);
        EXPECT_NEAR(node.modelTotal1.Day, c.total1, 1e-4);
        EXPECT_NEAR(node.sacramento.uztwc, c.uztwc, 1e-4);
        EXPECT_NEAR(node.sacramento.uzfwc, c.uzfwc, 2e-4);
        EXPECT_NEAR(node.sacramento.lztwc, c.lztwc, 2e-4);
        EXPECT_NEAR(node.sacramento.adimc, c.adimc, 2e-4);
        EXPECT_NEAR(node.sacramento.lzfpc, c.lzfpc, 2e-4);
        EXPECT_NEAR(node.sacramento.lzfsc, c.lzfsc, 2e-4);
    }
}

// Hand-worked steps of one increment (N 24) with no drainage rates (UZK, LZPK, LZSK 0) and a
// full lower zone, so neither baseflow, interflow nor percolation moves water: what changes
// is the additional impervious store (capacity UZTWM + LZTWM = 150) and the direct runoff.
TEST(Sacramento, HandWorkedAdditionalImperviousStore) {
    struct Case {
        const char* name;
        float uzfwm;
        SacStores start;
        float rain, evap;
        float runoff, total1, uztwc, uzfwc, adimc;
    };
    const std::vector<Case> cases{
        // TWX 10 = PINC; ADDRO = 10 x ((120 - 50) / 100)^2 = 4.9; no surplus; ADIMC = 120 +
        // (10 - 10) + 10 - 4.9 = 125.1; runoff 0.02 x 10 + 0.1 x 4.9.
        {"increment", 40, {50, 0, 100, 120, 200, 50}, 10.0f, 0.0f, 0.69f, 0.0f, 50.0f, 10.0f, 125.1f},
        // UZFWC 36 + 10 leaves a surplus of 6; ADSUR = (1 - 4.9 / 10) x 6 = 3.06; ADIMC = 120 +
        // 10 - 4.9 - 3.06 = 122.04; runoff 0.2 + 0.1 x (4.9 + 3.06) + 0.88 x 6.
        {"surplus", 40, {50, 36, 100, 120, 200, 50}, 10.0f, 0.0f, 6.276f, 0.0f, 50.0f, 40.0f, 122.04f},
        // The tension water takes all 10 (TWX 0) and so does the store: 158, held at 150, the
        // 8 above run off: 0.2 + 0.1 x 8.
        {"capacity at the filling", 40, {40, 0, 100, 148, 200, 50}, 10.0f, 0.0f, 1.0f, 0.0f, 50.0f, 0.0f, 150.0f},
        // TWX 60 with room in the free store (UZFWM 100): ADDRO = 60 x 0.9^2 = 48.6; 140 + 60 -
        // 48.6 = 151.4, held at 150, the 1.4 above run off: 0.02 x 60 + 0.1 x (48.6 + 1.4).
        {"capacity in the increment", 100, {50, 0, 100, 140, 200, 50}, 60.0f, 0.0f, 6.2f, 0.0f, 50.0f, 60.0f, 150.0f},
        // Demand 6: E1 = 6 x 10 / 50 = 1.2, the free water's 1 all taken, E3 = 3.8 x 100 / 150
        // of the lower tension water; E5 = 1.2 + (10 - 1.2 - 8.8) x 4.8 / 150 = 1.2. Total 1 =
        // 0.88 x (1.2 + 1 + 2.5333) + 0.1 x 1.2; no runoff, so no channel loss.
        {"evaporation empties the free water", 40, {10, 1, 100, 10, 200, 50}, 0.0f, 6.0f, 0.0f, 4.285333f, 8.8f, 0.0f,
         8.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = SacNode(kNone);
        node.parameters[1] = c.uzfwm;
        node.parameters[2] = 0.0f;   // UZK
        node.parameters[8] = 0.0f;   // LZSK
        node.parameters[11] = 0.0f;  // LZPK
        SetStores(node, c.start);
        EXPECT_NEAR(SacramentoRunoff(node, c.rain, c.evap, 24), c.runoff, 1e-4);
        EXPECT_NEAR(node.modelTotal1.Day, c.total1, 1e-4);
        EXPECT_NEAR(node.sacramento.uztwc, c.uztwc, 1e-4);
        EXPECT_NEAR(node.sacramento.uzfwc, c.uzfwc, 1e-4);
        EXPECT_NEAR(node.sacramento.adimc, c.adimc, 1e-4);
    }
}

// Ten years of daily or hourly steps: the rain equals the runoff, the base flow, model total
// 1 and the change in the stores, each store weighted by the share of the catchment it
// lies on, within 1e-3 of the rain.
TEST(Sacramento, TenYearBalanceClosesOnTheRain) {
    struct Case {
        const char* name;
        std::int32_t second, n;
    };
    for (const Case& c : {Case{"daily", kNone, 1}, Case{"daily, base flow to a second node", kSecond, 1},
                          Case{"hourly", kNone, 24}, Case{"hourly, base flow to a second node", kSecond, 24}}) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = SacNode(c.second);
        SetStores(node, {20, 5, 60, 30, 80, 20});
        const SacramentoState& s = node.sacramento;
        const double pervious = 1.0 - 0.02 - 0.1;
        auto stored = [&] {
            return pervious * (s.uztwc + s.uzfwc + s.lztwc + s.lzfpc + s.lzfsc) + 0.1 * s.adimc;
        };
        const double start = stored();
        double rain = 0.0, out = 0.0;
        std::mt19937 gen(3);
        std::exponential_distribution<float> storm(0.05f);
        for (int day = 0; day < 3650; ++day) {
            // Rain on a third of the days, some storms far above the tension capacities.
            const float r = gen() % 3 == 0 ? storm(gen) : 0.0f;
            const float e = 1.0f + 6.0f * static_cast<float>(gen() % 100) / 100.0f;
            for (std::int32_t k = 0; k < c.n; ++k) {
                node.modelTotal1.Day = 0.0f;
                const float runoff = SacramentoRunoff(node, r / static_cast<float>(c.n), e / static_cast<float>(c.n), c.n);
                rain += r / static_cast<float>(c.n);
                out += runoff + node.baseflowVolume * 1000.0 / kArea + node.modelTotal1.Day;
            }
            ASSERT_LE(s.adimc, 150.0f);
            ASSERT_GE(s.adimc, 0.0f);
        }
        EXPECT_GT(rain, 5000.0);
        EXPECT_NEAR(rain, out + stored() - start, 1e-3 * rain);
    }
}

TEST(Sacramento, WithoutSupplementaryStoreAllPercolationGoesToPrimary) {
    CatchmentNode node = SacNode(kNone);
    node.parameters[10] = 0.0f;  // LZFSM
    node.parameters[8] = 0.0f;   // LZSK
    SetStores(node, {50, 30, 100, 0, 10, 0});
    SacramentoRunoff(node, 0.0f, 0.0f, 24);
    EXPECT_EQ(node.sacramento.lzfsc, 0.0);
    EXPECT_GT(node.sacramento.lzfpc, 10.0 * 0.99);  // grew by percolation beyond its drainage
}

TEST(Sacramento, ZeroCapacitiesStayFinite) {
    CatchmentNode node = SacNode(kSecond);
    node.parameters[0] = 0.0f;
    node.parameters[1] = 0.0f;
    node.parameters[4] = 0.0f;
    for (float rain : {0.0f, 30.0f, 0.0f}) {
        const float r = SacramentoRunoff(node, rain, 5.0f, 1);
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_GE(r, 0.0f);
        EXPECT_TRUE(std::isfinite(node.sacramento.adimc));
        EXPECT_TRUE(std::isfinite(node.baseflowVolume));
    }
}

// ---------------------------------------------------------------------------------------
// Urban surfaces: connected roof 1600, paved 500, pervious 3000 of 6000 m2. Roof loss 1,
// fraction 0.9; paved 2 and 0.8; pervious 10 and 0.3; retention factors 0.7 and 0.5.
CatchmentNode TownNode() {
    CatchmentNode node = MakeNode({1, 0.9f, 0.7f, 2, 0.8f, 0.5f, 10, 0.3f, 0.5f});
    node.area = 6000.0f;
    node.roofArea = 1600.0f;
    node.pavedArea = 500.0f;
    node.perviousArea = 3000.0f;
    return node;
}

TEST(UrbanSurface, RunoffOfTheThreeSurfaces) {
    struct Case {
        float rain, runoff;
    };
    const std::vector<Case> cases{
        {2.0f, 0.24f},  // only the roof: 0.9 x 1600 x 1 / 6000; 2 mm on the paved 2 mm loss
        {20.0f, 7.26f}, // (0.9 x 1600 x 19 + 0.8 x 500 x 18 + 0.3 x 3000 x 10) / 6000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rain);
        CatchmentNode node = TownNode();
        node.groundStoreReport = 3.0f;
        node.soilStoreReport = 3.0f;
        // The full initial loss applies again on every day.
        for (int day = 0; day < 2; ++day) {
            EXPECT_NEAR(UrbanSurfaceRunoff(node, 0, c.rain), c.runoff, 1e-5);
        }
        EXPECT_NEAR(node.modelTotal1.Day, 2.0f * (c.rain - c.runoff), 1e-4);
        EXPECT_EQ(node.parameters[2], 0.0f);
        EXPECT_EQ(node.parameters[5], 0.0f);
        EXPECT_EQ(node.parameters[8], 0.0f);
        EXPECT_EQ(node.groundStoreReport, 0.0f);
        EXPECT_EQ(node.soilStoreReport, 0.0f);
        EXPECT_EQ(node.baseflowVolume, 0.0f);
    }
}

// The initial loss is filled once a day: in steps of a day the rain of the earlier steps
// counts against it, so a day's rain in 24 equal steps or in 6 steps makes the runoff the
// same rain makes in one step, and the next day starts with the full loss again.
TEST(UrbanSurface, InitialLossIsFilledOnceADay) {
    for (const int steps : {1, 6, 24}) {
        SCOPED_TRACE(steps);
        CatchmentNode node = TownNode();
        for (int day = 0; day < 2; ++day) {
            float runoff = 0.0f;
            for (int k = 0; k < steps; ++k) runoff += UrbanSurfaceRunoff(node, k, 20.0f / static_cast<float>(steps));
            EXPECT_NEAR(runoff, 7.26f, 1e-4);
        }
        EXPECT_NEAR(node.modelTotal1.Day, 2.0f * (20.0f - 7.26f), 1e-3);
    }
    // A roof of 1 mm initial loss under 0.35 mm an hour sheds from the third hour on.
    CatchmentNode roofOnly = TownNode();
    roofOnly.pavedArea = 0.0f;
    roofOnly.perviousArea = 0.0f;
    std::vector<float> hours;
    for (int k = 0; k < 4; ++k) hours.push_back(UrbanSurfaceRunoff(roofOnly, k, 0.35f));
    EXPECT_EQ(hours[0], 0.0f);
    EXPECT_EQ(hours[1], 0.0f);
    EXPECT_NEAR(hours[2], 0.9f * 1600.0f * 0.05f / 6000.0f, 1e-6);
    EXPECT_NEAR(hours[3], 0.9f * 1600.0f * 0.35f / 6000.0f, 1e-6);
}

TEST(UrbanSurface, NoRainOrNoAreaGivesNoRunoff) {
    CatchmentNode dry = TownNode();
    EXPECT_EQ(UrbanSurfaceRunoff(dry, 0, 0.00001f), 0.0f);
    EXPECT_EQ(dry.parameters[2], 0.7f);  // a dry step leaves the retention factors
    EXPECT_EQ(dry.modelTotal1.Day, 0.0f);

    CatchmentNode bare = TownNode();
    bare.area = 0.0f;
    EXPECT_EQ(UrbanSurfaceRunoff(bare, 0, 20.0f), 0.0f);
    EXPECT_NEAR(bare.modelTotal1.Day, 20.0f, 1e-6);
}

// ---------------------------------------------------------------------------------------
// Every model over a run of extreme steps: no NaN, no negative runoff or store.
TEST(OtherModels, ExtremeInputsKeepStoresFiniteAndNonNegative) {
    const std::vector<std::array<float, 2>> steps{
        {0.0f, 0.0f},  {1.0e4f, 0.0f}, {0.0f, 1.0e4f}, {1.0e-7f, 0.0f},
        {500.0f, 5.0f}, {0.0f, 0.0f},  {3.0e3f, 2.0e3f}};
    struct Model {
        const char* name;
        CatchmentNode node;
        std::function<float(CatchmentNode&, std::int32_t, float, float)> run;
        bool deficitSoil;  // the daily SDI soil store is a deficit and may go below 0
    };
    auto sdiNode = SdiNode(0.5f, kSecond);
    auto sdiSub = SdiSubNode(kNone);
    SetTable(sdiSub, {{0, 0}, {100, 0.5f}, {200, 0.9f}});
    auto hmfileTable = HmFileNode(kNone);
    hmfileTable.parameters[2] = 0.05f;
    hmfileTable.smroInUse = 1;
    SetTable(hmfileTable, {{0, 0}, {100, 0.5f}, {200, 0.9f}});
    std::vector<Model> models{
        {"sdi", sdiNode, [](CatchmentNode& n, std::int32_t, float r, float e) { return SdiRunoff(n, r, e); }, true},
        {"sdi sub-daily", sdiSub,
         [](CatchmentNode& n, std::int32_t k, float r, float e) { return SdiRunoffSubDaily(n, k, r, e, 4); }, false},
        {"varne", VarneNode(kNone), [](CatchmentNode& n, std::int32_t, float r, float e) { return VarneRunoff(n, 0, r, e, 1); }, false},
        {"hmfile", HmFileNode(kSecond),
         [](CatchmentNode& n, std::int32_t k, float r, float e) { return HmFileRunoff(n, k, r, e, 4); }, false},
        {"hmfile table", hmfileTable,
         [](CatchmentNode& n, std::int32_t k, float r, float e) { return HmFileRunoff(n, k, r, e, 4); }, false},
        {"sacramento daily", SacNode(kSecond),
         [](CatchmentNode& n, std::int32_t, float r, float e) { return SacramentoRunoff(n, r, e, 1); }, false},
        {"sacramento sub-daily", SacNode(kNone),
         [](CatchmentNode& n, std::int32_t, float r, float e) { return SacramentoRunoff(n, r, e, 24); }, false},
        {"hmln", HmLnNode(kNone), [](CatchmentNode& n, std::int32_t k, float r, float e) { return HmLnRunoff(n, k, r, e, 1); }, false},
        {"urban", TownNode(), [](CatchmentNode& n, std::int32_t k, float r, float) { return UrbanSurfaceRunoff(n, k, r); }, false},
    };
    for (Model& m : models) {
        SCOPED_TRACE(m.name);
        std::int32_t k = 0;
        for (const auto& s : steps) {
            const float r = m.run(m.node, k, s[0], s[1]);
            k = (k + 1) % 4;
            const CatchmentNode& n = m.node;
            ASSERT_TRUE(std::isfinite(r));
            EXPECT_GE(r, 0.0f);
            EXPECT_TRUE(std::isfinite(n.quickFlow));
            EXPECT_GE(n.quickFlow, 0.0f);
            EXPECT_TRUE(std::isfinite(n.baseflowVolume));
            EXPECT_GE(n.baseflowVolume, 0.0f);
            EXPECT_TRUE(std::isfinite(n.soilStore));
            if (!m.deficitSoil) {
                EXPECT_GE(n.soilStore, 0.0f);
            }
            EXPECT_TRUE(std::isfinite(n.groundStore));
            EXPECT_GE(n.groundStore, 0.0);
            for (float d : n.varne.fractionStore) EXPECT_GE(d, 0.0f);
            EXPECT_GE(n.varne.wholeStore, 0.0f);
            EXPECT_GE(n.hmfile.interceptionStore, 0.0f);
            EXPECT_GE(n.hmfile.groundStore2, 0.0);
            EXPECT_GE(n.hmln.interceptionStore, 0.0f);
            EXPECT_GE(n.hmln.groundStore2, 0.0);
            const SacramentoState& sc = n.sacramento;
            for (double v : {double(sc.uztwc), double(sc.uzfwc), double(sc.lztwc), double(sc.adimc), sc.lzfpc, sc.lzfsc}) {
                EXPECT_TRUE(std::isfinite(v));
                EXPECT_GE(v, 0.0);
            }
            EXPECT_TRUE(std::isfinite(n.modelTotal1.Day));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Water balance of each model over a run of wet and dry steps: the rain equals the runoff,
// the base flow handed to the second node, the losses the model counts in model total 1 and
// the change in the water it holds. Each case's parameters switch off the losses that a
// model does not count, and the case says which:
// - SDI daily: rain outside the throughfall line and the evapotranspiration;
// - V-arid: the evaporation from its stores;
// - Sacramento: the impervious areas (their water is weighted by area, not held), the
//   evaporation and the channel loss of 1 percent of the demand.
struct BalanceCase {
    const char* name;
    CatchmentNode node;
    std::function<float(CatchmentNode&, std::int32_t, float, float)> run;
    std::function<double(const CatchmentNode&)> held;  // water held, mm
    float evap;  // evaporation of every step
};

double SacramentoHeld(const CatchmentNode& n) {
    const SacramentoState& s = n.sacramento;
    return static_cast<double>(s.uztwc) + s.uzfwc + s.lztwc + s.lzfpc + s.lzfsc;
}

std::vector<BalanceCase> BalanceCases() {
    // SDI daily: no throughfall loss (slope 1, intercept 0).
    CatchmentNode sdi = MakeNode({100, 0, 1, 0.5f, 0.01f, 1, 0.5f, 0.1f, std::log(2.0f)});
    sdi.soilStore = 20.0f;  // a deficit of 20 mm
    sdi.groundStore = 30.0;
    // SDI sub-daily: the groundwater keeps 80 percent of its water from day to day.
    CatchmentNode sdiSub = MakeNode({50, 5, 2, 10, 20, 1, 10, 0.8f, 0.5f, 0.5f, 1, 1, 0});
    sdiSub.soilStore = 60.0f;
    sdiSub.groundStore = 30.0;
    // V-arid: no evaporation from the stores.
    CatchmentNode varne = MakeNode({10, 20, 5, 5, 10, 2, 0.5f, 0.3f, 0.2f, 0, 0, 0, 0.2f, 0.1f, 0});
    varne.groundStore = 15.0;
    CatchmentNode varnePath = varne;
    varnePath.parameters[14] = 3.0f;  // a preferred path to groundwater
    // Sacramento: pervious only.
    CatchmentNode sac = MakeNode({100, 40, 0.3f, 2, 50, 0.2f, 10, 200, 0.1f, 0, 50, 0.01f, 0, 0.3f, 1});
    sac.sacramento.uztwc = 25.0f;
    sac.sacramento.lztwc = 50.0f;
    sac.sacramento.lzfpc = 100.0;
    sac.sacramento.lzfsc = 25.0;
    // HMln, losing 20 percent of its recharge.
    CatchmentNode hmln = MakeNode({60, 2, 10, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.2f, 0.25f});
    hmln.soilStore = 10.0f;
    hmln.groundStore = 20.0;
    hmln.hmln.groundStore2 = 5.0;

    auto sdiDaily = [](CatchmentNode& n, std::int32_t, float r, float e) { return SdiRunoff(n, r, e); };
    auto sdiSubDaily = [](CatchmentNode& n, std::int32_t k, float r, float e) {
        return SdiRunoffSubDaily(n, k, r, e, 4);
    };
    auto varneRun = [](CatchmentNode& n, std::int32_t, float r, float e) { return VarneRunoff(n, 0, r, e, 1); };
    auto hmlnRun = [](CatchmentNode& n, std::int32_t k, float r, float e) { return HmLnRunoff(n, k, r, e, 1); };
    auto urbanRun = [](CatchmentNode& n, std::int32_t k, float r, float) { return UrbanSurfaceRunoff(n, k, r); };
    auto deficitHeld = [](const CatchmentNode& n) { return n.groundStore - static_cast<double>(n.soilStore); };
    auto soilAndGround = [](const CatchmentNode& n) { return static_cast<double>(n.soilStore) + n.groundStore; };
    auto varneHeld = [](const CatchmentNode& n) { return static_cast<double>(n.varne.wholeStore) + n.groundStore; };
    auto hmlnHeld = [](const CatchmentNode& n) {
        return static_cast<double>(n.hmln.interceptionStore) + n.soilStore + n.groundStore + n.hmln.groundStore2;
    };
    auto nothingHeld = [](const CatchmentNode&) { return 0.0; };

    std::vector<BalanceCase> cases{
        {"sdi daily", sdi, sdiDaily, deficitHeld, 0.0f},
        {"sdi sub-daily", sdiSub, sdiSubDaily, soilAndGround, 4.0f},
        {"varne", varne, varneRun, varneHeld, 0.0f},
        {"varne preferred path", varnePath, varneRun, varneHeld, 0.0f},
        {"sacramento daily", sac, [](CatchmentNode& n, std::int32_t, float r, float e) { return SacramentoRunoff(n, r, e, 1); },
         SacramentoHeld, 0.0f},
        {"sacramento sub-daily", sac,
         [](CatchmentNode& n, std::int32_t, float r, float e) { return SacramentoRunoff(n, r, e, 24); }, SacramentoHeld,
         0.0f},
        {"hmln", hmln, hmlnRun, hmlnHeld, 3.0f},
        {"urban", TownNode(), urbanRun, nothingHeld, 2.0f},
    };
    // Each case once without and once with a second node for the base flow.
    const std::size_t plain = cases.size();
    for (std::size_t i = 0; i < plain; ++i) {
        BalanceCase withSecond = cases[i];
        withSecond.node.secondNode = kSecond;
        cases.push_back(withSecond);
    }
    return cases;
}

TEST(OtherModelBalance, RainEqualsRunoffBaseFlowCountedLossesAndStoreChange) {
    const std::vector<float> rains{0, 30, 80, 2, 0, 0, 150, 5, 0, 40, 0, 0, 12, 0};
    for (BalanceCase& c : BalanceCases()) {
        SCOPED_TRACE(std::string(c.name) + (c.node.secondNode == kSecond ? ", second node" : ""));
        CatchmentNode& node = c.node;
        const double start = c.held(node);
        double rain = 0.0;
        double out = 0.0;
        std::int32_t k = 0;
        for (float r : rains) {
            node.baseflowVolume = 0.0f;  // the release clears it each sub-step
            rain += r;
            out += c.run(node, k, r, c.evap);
            out += static_cast<double>(node.baseflowVolume) * 1000.0 / node.area;
            k = (k + 1) % 4;
        }
        const double counted = node.modelTotal1.Day;
        EXPECT_GT(out, 0.0);
        EXPECT_NEAR(rain, out + counted + c.held(node) - start, 1e-3 * (1.0 + rain));
    }
}

}  // namespace
