// Tests of the first family of rainfall-runoff models (HM-1, SimHyd, AWBM, Hydlog, SFB):
// hand-worked steps, the hand-off of base flow to a second node, the water balance over a
// run of steps, and finite, non-negative stores on extreme inputs.

#include "engine/models/runoff_soil_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/models/catchment.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-4f;
constexpr std::int32_t kSecond = 12;     // a second node
constexpr std::int32_t kNoSecond = 9999;  // none
constexpr float kArea = 1.0e6f;          // 100 ha: 1 mm is 1000 kL

CatchmentNode makeNode(std::initializer_list<float> params, std::int32_t secondNode) {
    CatchmentNode node;
    std::size_t i = 0;
    for (float p : params) node.parameters[i++] = p;
    node.area = kArea;
    node.secondNode = secondNode;
    node.evapMultiplier = 1.0f;
    node.saltFactor = 30.0f;
    return node;
}

// ---------------------------------------------------------------------------------------
// HM-1

// P1 median 100, P2 interception 5, P3 spread 20, P4 discharge 0.1, P5 soil discharge 0.01,
// P6 pan factor 1, P7 recharge loss 0.2, P8 exponent 1, P9 recharge 0.5, P10 creek loss 0.1,
// P11 routing 0.8, P12 no canopy.
CatchmentNode hm1DryNode(std::int32_t second) {
    CatchmentNode node = makeNode(
        {100.0f, 5.0f, 20.0f, 0.1f, 0.01f, 1.0f, 0.2f, 1.0f, 0.5f, 0.1f, 0.8f, 0.0f}, second);
    node.soilStore = 50.0f;
    node.groundStore = 100.0;
    return node;
}

TEST(Hm1Runoff, DryStepDischargeMeetsCreekLossThenGoesToTheSecondNodeOrTheRunoff) {
    struct Case {
        const char* name;
        float evap;
        std::int32_t second;
        float runoff, baseflowVolume, soil, total1;
    };
    // Discharge w = 10 from G = 100. E = 4: creek loss 0.4 leaves 9.6; the soil loses 4.
    // E = 200: creek loss 20 takes the whole discharge; the soil gives all its 50.
    const std::vector<Case> cases{
        {"to second node", 4.0f, kSecond, 0.0f, 9600.0f, 46.0f, 4.0f},
        {"no second node", 4.0f, kNoSecond, 9.6f, 0.0f, 46.0f, 4.0f},
        {"creek takes all", 200.0f, kSecond, 0.0f, 0.0f, 0.0f, 50.0f},
        {"creek takes all, no second", 200.0f, kNoSecond, 0.0f, 0.0f, 0.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = hm1DryNode(c.second);
        EXPECT_NEAR(Hm1Runoff(node, 0, 0.0f, c.evap, 1), c.runoff, kTol);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.01f);
        EXPECT_NEAR(node.groundStore, 90.0, 1e-5);
        EXPECT_NEAR(node.groundStoreReport, 90.0f, kTol);
        EXPECT_NEAR(node.soilStore, c.soil, kTol);
        EXPECT_NEAR(node.soilStoreReport, c.soil, kTol);
        EXPECT_NEAR(node.modelTotal1.Day, c.total1, kTol);
        // No rain: the base-flow salinity (rain x salt factor / discharge) is 0.
        EXPECT_EQ(node.baseflowSalinityStep, 0.0f);
    }
}

TEST(Hm1Runoff, EmptyGroundStoreLeavesTheBaseFlowAsItWas) {
    CatchmentNode node = hm1DryNode(kSecond);
    node.groundStore = 0.0;
    node.baseflowVolume = 7.0f;
    Hm1Runoff(node, 0, 0.0f, 1.0f, 1);
    EXPECT_EQ(node.baseflowVolume, 7.0f);
    EXPECT_EQ(node.groundStore, 0.0);
}

TEST(Hm1Runoff, BaseFlowSalinityFollowsRainOverDischarge) {
    CatchmentNode node = hm1DryNode(kSecond);
    node.parameters[9] = 0.0f;  // no creek loss
    Hm1Runoff(node, 0, 2.0f, 0.0f, 1);
    // 2 mm of rain x 30 / a discharge of 10 mm.
    EXPECT_NEAR(node.baseflowSalinityStep, 6.0f, kTol);
}

// Wet step: I = 1, S = 90, G = 0, canopy 2 mm, R = 50, E = 2.
//   throughfall F = 48; H = 1 + 90 + 24 = 115, z = 0.75 -> 0.2420 -> O = 0.758 (above median)
//   interception: 49 wetted, Q = 44 excess, I = 5
//   S += 44 x 0.242 = 100.648; Rs = W = 0.5 x 44 x 0.758 = 16.676; G = 0.8 W = 13.3408
//   drainage X = max(t = 2, 5 - 5^1) = 2, I = 3; S = 102.648 - 2 = 100.648
//   D = 2 x 0.01 x 100.648 = 2.01296, S = 98.63504
//   T = 16.676, Ro = (1 - K) T; runoff = D + Ro
CatchmentNode hm1WetNode(float ks) {
    CatchmentNode node = makeNode(
        {100.0f, 5.0f, 20.0f, 0.1f, 0.01f, 1.0f, 0.2f, 1.0f, 0.5f, 0.0f, ks, 2.0f}, kSecond);
    node.hm1.interceptionStore = 1.0f;
    node.soilStore = 90.0f;
    return node;
}

TEST(Hm1Runoff, WetStepFillsInterceptionSplitsExcessAndRoutes) {
    struct Case {
        float ks, runoff, routingStore;
    };
    const std::vector<Case> cases{
        {0.8f, 2.01296f + 3.3352f, 13.3408f},
        {1.5f, 2.01296f, 16.676f},           // above 1 keeps all
        {0.0f, 2.01296f + 16.676f, 0.0f},    // keeps nothing
        {-0.5f, 2.01296f + 16.676f, 0.0f},   // below 0 counts as 0: no negative store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("KS " + std::to_string(c.ks));
        CatchmentNode node = hm1WetNode(c.ks);
        EXPECT_NEAR(Hm1Runoff(node, 0, 50.0f, 2.0f, 1), c.runoff, kTol);
        EXPECT_NEAR(node.hm1.routingStore, c.routingStore, kTol);
        EXPECT_NEAR(node.hm1.interceptionStore, 3.0f, kTol);
        EXPECT_NEAR(node.soilStore, 98.63504f, kTol);
        EXPECT_NEAR(node.groundStore, 13.3408, 1e-4);
        // Recharge loss 0.2 x 16.676 and the soil evapotranspiration of 2.
        EXPECT_NEAR(node.modelTotal1.Day, 3.3352f + 2.0f, kTol);
        EXPECT_EQ(node.hm1.canopyStore, 0.0f);
        // Ground store was empty at the start: no base flow was set.
        EXPECT_EQ(node.baseflowVolume, 0.0f);
    }
}

TEST(Hm1Runoff, RoutingStoreDrainsOnDrySteps) {
    CatchmentNode node = hm1WetNode(0.8f);
    node.parameters[3] = 0.0f;  // no ground store discharge
    Hm1Runoff(node, 0, 50.0f, 2.0f, 1);
    // Second step: nothing new reaches the routing store, which releases 0.2 of 13.3408.
    EXPECT_NEAR(Hm1Runoff(node, 0, 0.0f, 0.0f, 1), 2.66816f, kTol);
    EXPECT_NEAR(node.hm1.routingStore, 10.67264, 1e-4);
    // Third step: 0.2 of the rest.
    EXPECT_NEAR(Hm1Runoff(node, 0, 0.0f, 0.0f, 1), 2.134528f, kTol);
}

TEST(Hm1Runoff, RainBelowTheCanopyRoomNeverReachesTheStores) {
    CatchmentNode node = hm1WetNode(0.8f);
    EXPECT_EQ(Hm1Runoff(node, 0, 1.5f, 0.0f, 1), 0.0f);
    EXPECT_NEAR(node.hm1.interceptionStore, 1.0f, kTol);
    EXPECT_NEAR(node.soilStore, 90.0f, kTol);
    EXPECT_EQ(node.modelTotal1.Day, 0.0f);
}

// The canopy is a store of its capacity (2 mm) that dries its capacity over a day, each call
// its share, and takes at most its capacity of a day's rain. The rest of the model only passes
// the throughfall on: no interception, no evaporation, nothing contributes (median far above),
// no soil discharge, so the soil gains exactly the throughfall. Once a day the canopy is empty
// at every call and takes 2 mm of each day's rain. At 24 calls a day it takes the day's 5 mm
// spread over the day until it has taken 2 mm (9.6 calls), drying 1/12 mm a call, so 3 mm
// pass as at one call a day and it ends the day empty; a dry day leaves it empty.
TEST(Hm1Runoff, CanopyDriesItsCapacityOverTheDaysCalls) {
    struct Case {
        std::int32_t calls;
        float throughfall, canopyAfterDay;
    };
    for (const Case& c : {Case{1, 3.0f, 0.0f}, Case{24, 3.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.calls) + " calls a day");
        CatchmentNode node = makeNode({10000, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 2}, kNoSecond);
        float canopyMost = 0.0f;
        for (std::int32_t k = 0; k < c.calls; ++k) {
            EXPECT_EQ(Hm1Runoff(node, k, 5.0f / static_cast<float>(c.calls), 0.0f, c.calls), 0.0f);
            canopyMost = std::max(canopyMost, node.hm1.canopyStore);
        }
        EXPECT_NEAR(node.soilStore, c.throughfall, kTol);
        EXPECT_NEAR(node.hm1.canopyStore, c.canopyAfterDay, kTol);
        EXPECT_LE(canopyMost, 2.0f);
        for (std::int32_t k = 0; k < c.calls; ++k) Hm1Runoff(node, k, 0.0f, 0.0f, c.calls);
        EXPECT_EQ(node.hm1.canopyStore, 0.0f);
        EXPECT_NEAR(node.soilStore, c.throughfall, kTol);
    }
}

TEST(Hm1Runoff, SoilDischargeNeverTakesMoreThanTheSoilHolds) {
    CatchmentNode node = hm1WetNode(0.8f);
    node.parameters[4] = 1.0f;  // D = 2 x 1 x 100.648 would be twice the soil
    EXPECT_NEAR(Hm1Runoff(node, 0, 50.0f, 2.0f, 1), 100.648f + 3.3352f, 1e-3f);
    EXPECT_EQ(node.soilStore, 0.0f);
}

// ---------------------------------------------------------------------------------------
// SimHyd

// SMSC 100, interception 2, COEFF 200, SQ 1.5, K 0.3, SUB 0.2, CRAK 0.1, EM 5.
TEST(SimhydRunoff, HandWorkedSteps) {
    struct Case {
        const char* name;
        float soil, interception, rain, evap;
        std::int32_t subSteps, second;
        float runoff, soilAfter, interceptionAfter, baseflowVolume;
        double ground;
    };
    // Wet, N = 1: b = 6 to the second node; X = 28, C = 200 e^-0.75 = 94.47 so J = 28;
    //   F = 0.2 x 28 x 0.5 = 2.8, K = 0.5 x 0.1 x 25.2 = 1.26, Is = 23.94; Es = min(2, 2.5).
    // Wet, 24 calls a day: the day's rates a 24th: C = 3.936, Q = 24.064, Es = 0.1042; the
    //   interflow and recharge are shares of the call's infiltration: F = 0.3936,
    //   K = 0.1771; the store releases 1 - 0.7^(1/24) a call, b = 0.2950.
    // Dry, no second node: the baseflow of 6 is the runoff; Es = 2.5.
    // Saturation: S = 95, 60 mm: V = 130.26 exceeds 100; the 30.26 goes to groundwater.
    // Small rain into the interception store evaporates there first.
    const std::vector<Case> cases{
        {"wet", 50, 0, 30, 4, 1, kSecond, 2.8f, 71.94f, 0, 6000, 15.26},
        {"wet sub-daily", 50, 0, 30, 4, 24, kSecond, 24.457251f, 53.261444f, 0, 295.0314f, 19.882106},
        {"dry, no second", 50, 0, 0, 4, 1, kNoSecond, 6.0f, 47.5f, 0, 0, 14.0},
        {"saturation", 95, 0, 60, 0, 1, kSecond, 19.037629f, 100.0f, 2, 6000, 47.962371},
        {"interception only", 50, 1, 0.5f, 4, 1, kSecond, 0.0f, 47.5f, 0, 6000, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node =
            makeNode({100.0f, 2.0f, 200.0f, 1.5f, 0.3f, 0.2f, 0.1f, 5.0f}, c.second);
        node.soilStore = c.soil;
        node.groundStore = 20.0;
        node.simhyd.interceptionStore = c.interception;
        node.baseflowSalinityStep = 55.0f;
        EXPECT_NEAR(SimhydRunoff(node, 0, c.rain, c.evap, c.subSteps), c.runoff, kTol);
        EXPECT_NEAR(node.soilStore, c.soilAfter, kTol);
        EXPECT_NEAR(node.simhyd.interceptionStore, c.interceptionAfter, kTol);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.05f);
        EXPECT_NEAR(node.groundStore, c.ground, 1e-4);
        EXPECT_NEAR(node.groundStoreReport, static_cast<float>(c.ground), kTol);
        EXPECT_NEAR(node.soilStoreReport, c.soilAfter, kTol);
        EXPECT_EQ(node.baseflowSalinityStep, 0.0f);
    }
}

TEST(SimhydRunoff, EvaporationMultiplierScalesTheDemand) {
    CatchmentNode node = makeNode({100.0f, 2.0f, 200.0f, 1.5f, 0.0f, 0.2f, 0.1f, 50.0f}, kSecond);
    node.soilStore = 50.0f;
    node.evapMultiplier = 0.5f;
    SimhydRunoff(node, 0, 0.0f, 4.0f, 1);
    // Limit 50 x 0.5 = 25 is above the demand 4 x 0.5 = 2.
    EXPECT_NEAR(node.soilStore, 48.0f, kTol);
}

// ---------------------------------------------------------------------------------------
// AWBM

// C1 10, C2 50, C3 100, A1 0.2, A2 0.3, PF 1, KS, BFI 0.4, K 0.9, CI 1, A3 from the others,
// IL 5, OF 0.5, ALI 0.9, CL.
CatchmentNode awbmNode(float ks, float cl, std::int32_t second) {
    CatchmentNode node = makeNode({10.0f, 50.0f, 100.0f, 0.2f, 0.3f, 1.0f, ks, 0.4f, 0.9f, 1.0f,
                                   0.0f, 5.0f, 0.5f, 0.9f, cl},
                                  second);
    node.awbm.store1 = 8.0f;
    node.awbm.store2 = 45.0f;
    node.awbm.store3 = 60.0f;
    node.awbm.routingStore = 2.0;
    node.groundStore = 10.0;
    return node;
}

// Daily step, R = 20, E = 3: baseflow 10 x 0.1 = 1, G = 9; canopy takes 1 and dries;
// u = 19 - 3 = 16; store 1 spills 0.2 x 14, store 2 spills 0.3 x 11, store 3 (A3 = 0.5)
// holds 76; excess 6.1: G = 9 + 2.44, h = 3.66 joins the routing store of 2.
TEST(AwbmRunoff, DailyStepRoutingForms) {
    struct Case {
        const char* name;
        float ks, f, routingStore;
    };
    const std::vector<Case> cases{
        {"linear", 0.5f, 2.83f, 2.83f},
        {"linear, KS above the limit", 1.0f, 0.000566f, 5.659434f},
        {"continuous", -0.5f, 1.566743f, 4.093257f},
        {"continuous, KS below -3", -5.0f, 4.401166f, 1.258834f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = awbmNode(c.ks, 0.0f, kNoSecond);
        EXPECT_NEAR(AwbmRunoff(node, 0, 20.0f, 3.0f, 1), 1.0f + c.f, kTol);
        EXPECT_NEAR(node.awbm.routingStore, c.routingStore, 1e-4);
        EXPECT_NEAR(node.groundStore, 11.44, 1e-5);
        EXPECT_NEAR(node.groundStoreReport, 11.44f, kTol);
        EXPECT_NEAR(node.awbm.store1, 10.0f, kTol);
        EXPECT_NEAR(node.awbm.store2, 50.0f, kTol);
        EXPECT_NEAR(node.awbm.store3, 76.0f, kTol);
        EXPECT_NEAR(node.soilStoreReport, 2.0f + 15.0f + 38.0f, kTol);
        EXPECT_NEAR(node.modelTotal1.Day, 3.0f, kTol);
        EXPECT_EQ(node.awbm.canopyStore, 0.0f);
        EXPECT_EQ(node.awbm.initialLossStore, 0.0f);  // one sub-step: no initial loss
        EXPECT_EQ(node.baseflowVolume, 0.0f);
    }
}

TEST(AwbmRunoff, CreekLossAndSecondNode) {
    CatchmentNode node = awbmNode(0.5f, 0.1f, kSecond);
    node.baseflowSalinityStep = 9.0f;
    // The baseflow of 1 mm leaves for the second node; the creek loss 3 x 0.1 comes off.
    EXPECT_NEAR(AwbmRunoff(node, 0, 20.0f, 3.0f, 1), 2.83f - 0.3f, kTol);
    EXPECT_NEAR(node.baseflowVolume, 1000.0f, 0.01f);
    EXPECT_EQ(node.baseflowSalinityStep, 0.0f);
}

// Two calls a day, E = 0. The groundwater keeps 0.9 a day, 0.9^(1/2) = 0.9486833 a call; the
// routing store 0.5 a day, 0.7071068 a call; the canopy dries its capacity 1 a day.
// Call 1, R = 10: baseflow 10 x 0.0513167 = 0.513167; canopy passes 9 and keeps 0.5;
// initial loss fills to 5 with 4 beyond it, M = 2, Li = 4.5; u = 7: spills 1 and 0.6;
// G = 9.486833 + 0.64, h = 0.96, f = 2.96 x 0.2928932 = 0.866964.
// Call 2, R = 2: baseflow 10.126833 x 0.0513167 = 0.519676; the canopy took its capacity of
// the day's rain in call 1, so all 2 pass; initial loss room 0.5, x = 1.5, M = 0.75, u = 1.25;
// spills 0.25 and 0.375; G = 9.607157 + 0.25; h = 0.375, f = 2.468036 x 0.2928932 = 0.722877.
TEST(AwbmRunoff, SubDailyInitialLossAndDirectRunoff) {
    CatchmentNode node = awbmNode(0.5f, 0.0f, kNoSecond);
    EXPECT_NEAR(AwbmRunoff(node, 0, 10.0f, 0.0f, 2), 0.513167f + 0.866964f + 2.0f, kTol);
    EXPECT_NEAR(node.awbm.initialLossStore, 4.5f, kTol);
    EXPECT_NEAR(node.awbm.canopyStore, 0.5f, kTol);
    EXPECT_NEAR(node.groundStore, 10.126833, 1e-5);
    EXPECT_NEAR(node.awbm.routingStore, 2.093036, 1e-5);

    EXPECT_NEAR(AwbmRunoff(node, 1, 2.0f, 0.0f, 2), 0.519676f + 0.722877f + 0.75f, kTol);
    EXPECT_NEAR(node.awbm.initialLossStore, 4.5f, kTol);
    EXPECT_NEAR(node.awbm.store3, 68.25f, kTol);
    EXPECT_NEAR(node.groundStore, 9.857157, 1e-5);
    EXPECT_NEAR(node.awbm.routingStore, 1.745159, 1e-5);
}

TEST(AwbmRunoff, DryStepCountsOnlyWhatTheStoresHeld) {
    CatchmentNode node = awbmNode(0.5f, 0.1f, kNoSecond);
    node.parameters[9] = 0.0f;  // no canopy
    node.awbm.store1 = 1.0f;
    node.awbm.store2 = 2.0f;
    node.awbm.store3 = 3.0f;
    node.awbm.routingStore = 0.0;
    node.groundStore = 0.0;
    // The creek loss (10 x 0.1) is more than the runoff: none.
    EXPECT_EQ(AwbmRunoff(node, 0, 0.0f, 10.0f, 1), 0.0f);
    EXPECT_EQ(node.awbm.store1, 0.0f);
    EXPECT_EQ(node.awbm.store2, 0.0f);
    EXPECT_EQ(node.awbm.store3, 0.0f);
    EXPECT_NEAR(node.modelTotal1.Day, 0.2f * 1.0f + 0.3f * 2.0f + 0.5f * 3.0f, kTol);
}

// ---------------------------------------------------------------------------------------
// Hydlog

// SMSC 100, interception 2, SQ 1, ZDAY 1.5, COEFF 50, SUB 0.1, ADS 0.5, CPDAY 0.01,
// CRAK 0.05, ARGD 4. S = 60, G = 100, R = 40, E = 5.
//   Es = 5 x 0.6 = 3; D = 0.01 x 100^1.5 = 10, G = 90; x = 38 past the interception;
//   C = 50 e^-0.6 = 27.4406, ex = 10.5594; K = 0.8232, Fi = 1.6464; S = 81.9709.
//   Depression uptake Z = e^(-Dp/ex) (Dp - 2), never below -Dp.
CatchmentNode hydlogNode(std::int32_t second) {
    CatchmentNode node = makeNode(
        {100.0f, 2.0f, 1.0f, 1.5f, 50.0f, 0.1f, 0.5f, 0.01f, 0.05f, 4.0f}, second);
    node.soilStore = 60.0f;
    node.groundStore = 100.0;
    return node;
}

TEST(HydlogRunoff, DepressionStoreTakesGivesBackAndSpills) {
    struct Case {
        const char* name;
        float depression, quick;
    };
    const std::vector<Case> cases{
        {"empty depression takes nothing", 0.0f, 10.559418f},
        {"partly full takes a little", 3.0f, 9.806732f},
        {"near full spills above 4", 3.9f, 10.459418f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = hydlogNode(kSecond);
        node.hydlog.depressionStore = c.depression;
        EXPECT_NEAR(HydlogRunoff(node, 40.0f, 5.0f, 1), c.quick + 1.646435f, kTol);
        EXPECT_NEAR(node.baseflowVolume, 10000.0f, 0.1f);
        EXPECT_NEAR(node.baseflowSalinityStep, 40.0f * 30.0f / 10.0f, kTol);
        EXPECT_NEAR(node.soilStore, 81.970929f, kTol);
        EXPECT_NEAR(node.groundStore, 90.823217, 1e-4);
        EXPECT_NEAR(node.hydlog.interceptionStore, 2.0f, kTol);
        // Evaporation of 5 empties what the depression store kept.
        EXPECT_EQ(node.hydlog.depressionStore, 0.0f);
    }
}

TEST(HydlogRunoff, WithoutSecondNodeDischargeIsRunoff) {
    CatchmentNode node = hydlogNode(kNoSecond);
    node.baseflowVolume = 5.0f;
    EXPECT_NEAR(HydlogRunoff(node, 40.0f, 5.0f, 1), 10.0f + 10.559418f + 1.646435f, kTol);
    EXPECT_EQ(node.baseflowVolume, 0.0f);
    EXPECT_EQ(node.baseflowSalinityStep, 0.0f);
    // The model keeps no store reports and no model total.
    EXPECT_EQ(node.groundStoreReport, 0.0f);
    EXPECT_EQ(node.modelTotal1.Day, 0.0f);
}

TEST(HydlogRunoff, FullInterceptionPassesLaterRainWhole) {
    CatchmentNode node = hydlogNode(kSecond);
    node.groundStore = 0.0;
    node.parameters[4] = 1000.0f;  // infiltration takes all
    node.parameters[5] = 0.0f;
    node.parameters[8] = 0.0f;
    HydlogRunoff(node, 2.0f, 0.0f, 1);  // exactly fills the room: nothing passes
    EXPECT_NEAR(node.soilStore, 60.0f, kTol);
    HydlogRunoff(node, 1.0f, 0.0f, 1);  // all of it reaches the soil
    EXPECT_NEAR(node.soilStore, 61.0f, kTol);
    EXPECT_NEAR(node.hydlog.interceptionStore, 2.0f, kTol);
}

TEST(HydlogRunoff, DrySoilStopsAtZero) {
    CatchmentNode node = hydlogNode(kSecond);
    node.groundStore = 0.0;
    node.soilStore = 1.0f;
    HydlogRunoff(node, 0.0f, 500.0f, 1);  // Es = 500 x 1/100 = 5 is more than the soil
    EXPECT_EQ(node.soilStore, 0.0f);
    HydlogRunoff(node, 0.0f, 500.0f, 1);
    EXPECT_EQ(node.soilStore, 0.0f);
}

TEST(HydlogRunoff, RatesDivideBySubSteps) {
    CatchmentNode node = hydlogNode(kSecond);
    HydlogRunoff(node, 0.0f, 0.0f, 4);
    // D = 0.01 x 1000 / 4.
    EXPECT_NEAR(node.baseflowVolume, 2500.0f, 0.1f);
    EXPECT_NEAR(node.groundStore, 97.5, 1e-5);
}

// ---------------------------------------------------------------------------------------
// SFB

// Capacity 20, infiltration 10 a day, baseflow factor 0.5, non-draining 0.25 (L = 5),
// depletion 0.1, evaporation factor 0.8, max evaporation 2.
CatchmentNode sfbNode(float surface, double ground, std::int32_t second) {
    CatchmentNode node = makeNode({20.0f, 10.0f, 0.5f, 0.25f, 0.1f, 0.8f, 2.0f}, second);
    node.sfb.surfaceStore = surface;
    node.groundStore = ground;
    return node;
}

TEST(SfbRunoff, HandWorkedSteps) {
    struct Case {
        const char* name;
        float surface;
        double ground;
        float rain, evap;
        std::int32_t subSteps, second;
        float runoff, surfaceAfter, baseflowVolume;
        double groundAfter;
        float lost;  // model total 1: the depletion that does not leave as base flow
    };
    // Wet, Ss = 3 < L: Et = min(4, 2 x 3/5) = 1.2; V = 2.25, b = 0.05 x 20 = 1,
    //   G = 41.75; W = 33 spills 13; i = 10, G = 51.75; Ss = 10 - 1.2.
    // 24 calls a day: i = 10/24, Et = min(4, 2/24 x 3/5) = 0.05; the depletion 0.1 is a
    //   day's, 1 - 0.9^(1/24) = 0.00438040 a call: b = 0.5 x 0.00438040 x 20 = 0.04380399,
    //   V = 0.00438040 x 45 x 0.5 = 0.09855899.
    // G = 25 exactly: loss 1.25 but no baseflow.  G = 10: loss 0.5.
    // Dry, Ss = 10 >= L: Et = 4; i = min(10, 5) = 5; Ss = 5 - 4.
    const std::vector<Case> cases{
        {"wet, no second", 3, 45, 30, 5, 1, kNoSecond, 14.0f, 8.8f, 0, 51.75, 2.25f},
        {"wet, second", 3, 45, 30, 5, 1, kSecond, 13.0f, 8.8f, 1000, 51.75, 2.25f},
        {"wet sub-daily", 3, 45, 30, 5, 24, kNoSecond, 13.043804f, 19.533333f, 0, 45.2743037, 0.09855899f},
        {"threshold", 3, 25, 0, 0, 1, kSecond, 0.0f, 3.0f, 0, 23.75, 1.25f},
        {"below threshold", 3, 10, 0, 0, 1, kSecond, 0.0f, 3.0f, 0, 9.5, 0.5f},
        {"dry", 10, 0, 0, 5, 1, kSecond, 0.0f, 1.0f, 0, 5.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode node = sfbNode(c.surface, c.ground, c.second);
        EXPECT_NEAR(SfbRunoff(node, c.rain, c.evap, c.subSteps), c.runoff, kTol);
        EXPECT_NEAR(node.sfb.surfaceStore, c.surfaceAfter, kTol);
        EXPECT_NEAR(node.baseflowVolume, c.baseflowVolume, 0.01f);
        EXPECT_NEAR(node.groundStore, c.groundAfter, 1e-5);
        EXPECT_NEAR(node.groundStoreReport, static_cast<float>(c.groundAfter), kTol);
        EXPECT_NEAR(node.modelTotal1.Day, c.lost, kTol);
    }
}

TEST(SfbRunoff, BaseFlowSalinityFollowsRainOverBaseflow) {
    CatchmentNode node = sfbNode(3.0f, 45.0, kSecond);
    SfbRunoff(node, 30.0f, 5.0f, 1);
    EXPECT_NEAR(node.baseflowSalinityStep, 30.0f * 30.0f / 1.0f, kTol);
}

// ---------------------------------------------------------------------------------------
// All five: water balance and extreme inputs

// A model's call: the node, the call of the day, the rain, the evaporation, the calls a day.
using Model = std::function<float(CatchmentNode&, std::int32_t, float, float, std::int32_t)>;

struct ModelCase {
    const char* name;
    Model run;
    std::vector<float> params;
    // Water the model holds, mm.
    std::function<double(const CatchmentNode&)> held;
};

double heldHm1(const CatchmentNode& n) {
    return static_cast<double>(n.hm1.canopyStore) + n.hm1.interceptionStore + n.soilStore +
           n.groundStore + n.hm1.routingStore;
}
double heldSimhyd(const CatchmentNode& n) {
    return static_cast<double>(n.simhyd.interceptionStore) + n.soilStore + n.groundStore;
}
double heldAwbm(const CatchmentNode& n) {
    return static_cast<double>(n.parameters[3]) * n.awbm.store1 + static_cast<double>(n.parameters[4]) * n.awbm.store2 +
           static_cast<double>(1.0f - n.parameters[3] - n.parameters[4]) * n.awbm.store3 + n.groundStore +
           n.awbm.routingStore;
}
double heldHydlog(const CatchmentNode& n) {
    return static_cast<double>(n.hydlog.interceptionStore) + n.hydlog.depressionStore +
           n.soilStore + n.groundStore;
}
double heldSfb(const CatchmentNode& n) {
    return static_cast<double>(n.sfb.surfaceStore) + n.groundStore;
}

Model hm1Model() { return Hm1Runoff; }

// A model that takes no call of the day.
Model withoutCallOfDay(float (*run)(CatchmentNode&, float, float, std::int32_t)) {
    return [run](CatchmentNode& n, std::int32_t, float r, float e, std::int32_t c) { return run(n, r, e, c); };
}

// Parameter sets without evaporation losses that the balance cannot see: no canopy, no
// creek loss, no recharge loss, no deep groundwater loss. Model total 1 is added back for
// HM-1, whose only other loss is then the soil evapotranspiration it counts there.
std::vector<ModelCase> balanceCases() {
    return {
        {"Hm1", hm1Model(), {100, 5, 20, 0.05f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0.7f, 0}, heldHm1},
        {"Hm1 narrow", hm1Model(), {40, 2, 1, 0.3f, 5, 1, 0, 2, 0.9f, 0, 0.2f, 0}, heldHm1},
        {"Simhyd", SimhydRunoff, {100, 2, 200, 1.5f, 0.3f, 0.2f, 0.1f, 5}, heldSimhyd},
        {"Simhyd small store", SimhydRunoff, {10, 1, 50, 3, 0.9f, 0.9f, 0.9f, 5}, heldSimhyd},
        {"Awbm", AwbmRunoff, {10, 50, 100, 0.2f, 0.3f, 1, 0.5f, 0.4f, 0.9f, 0, 0, 5, 0.5f, 0.9f, 0},
         heldAwbm},
        {"Awbm continuous", AwbmRunoff, {5, 20, 40, 0.3f, 0.3f, 1, -1.5f, 0.7f, 0.5f, 0, 0, 2, 1, 1, 0},
         heldAwbm},
        {"Hydlog", withoutCallOfDay(HydlogRunoff), {100, 2, 1, 1.5f, 50, 0.1f, 0.5f, 0.01f, 0.05f, 4}, heldHydlog},
        {"Hydlog deep depression", withoutCallOfDay(HydlogRunoff), {50, 1, 2, 1, 20, 0.5f, 2, 0.2f, 0.4f, 30}, heldHydlog},
        {"Sfb", withoutCallOfDay(SfbRunoff), {20, 10, 1, 0.25f, 0.1f, 0.8f, 2}, heldSfb},
    };
}

TEST(SoilModelBalance, RainEqualsRunoffBaseFlowCountedLossesAndStoreChange) {
    const std::vector<float> rains{0, 30, 80, 2, 0, 0, 150, 5, 0, 40, 0, 0};
    for (const ModelCase& m : balanceCases()) {
        for (std::int32_t subSteps : {1, 3}) {
            for (std::int32_t second : {kSecond, kNoSecond}) {
                SCOPED_TRACE(std::string(m.name) + " N " + std::to_string(subSteps) + " second " +
                             std::to_string(second));
                CatchmentNode node = makeNode({}, second);
                for (std::size_t i = 0; i < m.params.size(); ++i) node.parameters[i] = m.params[i];
                node.soilStore = 5.0f;  // below every capacity
                node.groundStore = 40.0;
                const double start = m.held(node);
                double rain = 0.0;
                double out = 0.0;
                for (float r : rains) {
                    for (std::int32_t k = 0; k < subSteps; ++k) {
                        node.baseflowVolume = 0.0f;  // the release clears it each sub-step
                        rain += r;
                        out += m.run(node, k, r, 0.0f, subSteps);
                        out += static_cast<double>(node.baseflowVolume) * 1000.0 / kArea;
                    }
                }
                const double counted = node.modelTotal1.Day;  // soil evapotranspiration only
                EXPECT_NEAR(rain, out + counted + m.held(node) - start, 1e-3 * (1.0 + rain));
            }
        }
    }
}

TEST(SoilModelExtremes, StoresStayFiniteAndNonNegative) {
    // Ordinary parameter sets and degenerate ones (no spread, no soil capacity, no
    // non-draining part, every parameter 0).
    std::vector<ModelCase> cases = balanceCases();
    cases.push_back({"Hm1 no spread", hm1Model(), {100, 5, 0, 0.1f, 0.5f, 1, 0.2f, 0.5f, 0.5f, 0.3f, 0.7f, 3}, heldHm1});
    cases.push_back({"Hm1 zero", hm1Model(), {}, heldHm1});
    cases.push_back({"Simhyd no soil", SimhydRunoff, {0, 2, 200, 1.5f, 0.3f, 0.2f, 0.1f, 5}, heldSimhyd});
    cases.push_back({"Simhyd zero", SimhydRunoff, {}, heldSimhyd});
    cases.push_back({"Awbm zero", AwbmRunoff, {}, heldAwbm});
    cases.push_back({"Awbm creek", AwbmRunoff, {10, 50, 100, 0.2f, 0.3f, 1, -0.3f, 0.4f, 0.9f, 2, 0, 5, 0.5f, -1, 3}, heldAwbm});
    cases.push_back({"Hydlog no soil", withoutCallOfDay(HydlogRunoff), {0, 2, 1, 1.5f, 50, 0.1f, 0.5f, 0.01f, 0.05f, 4}, heldHydlog});
    cases.push_back({"Hydlog zero", withoutCallOfDay(HydlogRunoff), {}, heldHydlog});
    // 30 mm to the power 400 overflows; with a coefficient of 0 the discharge is no number.
    cases.push_back({"Hydlog overflowing exponent", withoutCallOfDay(HydlogRunoff), {100, 2, 1, 400, 50, 0.1f, 0.5f, 0, 0.05f, 4}, heldHydlog});
    cases.push_back({"Sfb no draining", withoutCallOfDay(SfbRunoff), {20, 10, 0.5f, 0, 0.1f, 0.8f, 2}, heldSfb});
    cases.push_back({"Sfb all draining", withoutCallOfDay(SfbRunoff), {20, 10, 0.5f, 1, 0.1f, 0.8f, 2}, heldSfb});
    cases.push_back({"Sfb zero", withoutCallOfDay(SfbRunoff), {}, heldSfb});

    struct Step {
        float rain, evap;
    };
    const std::vector<Step> steps{{0, 0},    {1e5f, 0}, {0, 1e4f}, {1e-7f, 1e-7f}, {5e4f, 5e3f},
                                  {0, 1e4f}, {0, 0},    {300, 0},  {0, 50}};
    auto finiteNonNegative = [](double v) { return std::isfinite(v) && v >= 0.0; };
    for (const ModelCase& m : cases) {
        for (std::int32_t subSteps : {1, 24}) {
            SCOPED_TRACE(std::string(m.name) + " N " + std::to_string(subSteps));
            CatchmentNode node = makeNode({}, kSecond);
            for (std::size_t i = 0; i < m.params.size(); ++i) node.parameters[i] = m.params[i];
            node.soilStore = 10.0f;
            node.groundStore = 30.0;
            std::int32_t call = 0;
            for (const Step& s : steps) {
                const float q = m.run(node, call, s.rain, s.evap, subSteps);
                call = (call + 1) % subSteps;
                EXPECT_TRUE(finiteNonNegative(q)) << q;
                EXPECT_TRUE(finiteNonNegative(node.baseflowVolume)) << node.baseflowVolume;
                EXPECT_TRUE(std::isfinite(node.baseflowSalinityStep));
                EXPECT_TRUE(std::isfinite(node.modelTotal1.Day));
                EXPECT_TRUE(finiteNonNegative(node.soilStore)) << node.soilStore;
                EXPECT_TRUE(finiteNonNegative(node.groundStore)) << node.groundStore;
                for (float v : {node.hm1.canopyStore, node.hm1.interceptionStore,
                                node.simhyd.interceptionStore, node.awbm.canopyStore,
                                node.awbm.store1, node.awbm.store2, node.awbm.store3,
                                node.awbm.initialLossStore, node.hydlog.interceptionStore,
                                node.hydlog.depressionStore, node.sfb.surfaceStore}) {
                    EXPECT_TRUE(finiteNonNegative(v)) << v;
                }
                EXPECT_TRUE(finiteNonNegative(node.hm1.routingStore));
                EXPECT_TRUE(finiteNonNegative(node.awbm.routingStore));
            }
        }
    }
}

}  // namespace
