// The water balance of every rainfall-runoff model of the catchment, with parameter sets at
// the low and the high end of each parameter's range, called once a day and 24 times, with
// and without evaporation: over the run the rain equals the runoff, the base flow handed to
// the second node, the losses the model counts in model total 1, the evaporation it counts
// in no total and the change in the water its stores hold; no store goes below empty or
// above its capacity, so no model hands on more water than its rain and what its stores held.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/models/catchment.h"
#include "engine/models/runoff_other_models.h"
#include "engine/models/runoff_soil_models.h"

namespace {

using namespace hm::engine;

constexpr float kBalanceArea = 1.0e6f;  // 100 ha: 1 mm is 1000 kL
constexpr std::int32_t kBalanceSecond = 7;
constexpr std::int32_t kBalanceNoSecond = 9999;

// A model's step: the node, the sub-step of the day, the step's rain and evaporation, the
// steps a day.
using BalanceStep = std::function<float(CatchmentNode&, std::int32_t, float, float, std::int32_t)>;

struct BalanceModel {
    std::string name;
    BalanceStep run;
    std::vector<float> params;
    // The water the model's stores hold, mm over the catchment.
    std::function<double(const CatchmentNode&)> held;
    // Each store that has a capacity: what it holds less that capacity (never above 0).
    std::function<std::vector<double>(const CatchmentNode&)> aboveCapacity;
    // The most a call, from the node as it stands before the call, can lose to evaporation
    // counted in no total of the model, for the call's evaporation E (mm); 0 for a model that
    // counts all its evaporation in model total 1.
    std::function<double(const CatchmentNode&, float)> uncountedEvaporation;
};

std::vector<double> noCapacities(const CatchmentNode&) { return {}; }

double allCounted(const CatchmentNode&, float) { return 0.0; }
// SimHyd's interception and soil evaporation together take at most the potential.
double simhydEvaporation(const CatchmentNode&, float e) { return e; }
// AWBM counts its stores' evaporation; its creek loss takes PET x CL / PF off the runoff.
double awbmEvaporation(const CatchmentNode& n, float e) {
    return static_cast<double>(n.parameters[5]) * e * (1.0 + n.parameters[14]);
}
// Hydlog's soil loses at most the potential times its wetness before the call, its
// depression store at most the potential.
double hydlogEvaporation(const CatchmentNode& n, float e) {
    return static_cast<double>(e) * (std::max(n.soilStore, 0.0f) / n.parameters[0] + 1.0);
}
double sfbEvaporation(const CatchmentNode& n, float e) { return static_cast<double>(n.parameters[5]) * e; }
// SDI's daily form loses at most its demand; the sub-daily form counts all it loses.
double sdiEvaporation(const CatchmentNode& n, float e) {
    return n.stepsPerDay > 1 ? 0.0 : static_cast<double>(n.parameters[5]) * e;
}
double varneEvaporation(const CatchmentNode& n, float e) { return static_cast<double>(n.parameters[9]) * e; }

double heldOfHm1(const CatchmentNode& n) {
    return static_cast<double>(n.hm1.canopyStore) + n.hm1.interceptionStore + n.soilStore + n.groundStore +
           n.hm1.routingStore;
}
double heldOfSimhyd(const CatchmentNode& n) {
    return static_cast<double>(n.simhyd.interceptionStore) + n.soilStore + n.groundStore;
}
double heldOfAwbm(const CatchmentNode& n) {
    const double a1 = n.parameters[3], a2 = n.parameters[4];
    return a1 * n.awbm.store1 + a2 * n.awbm.store2 + (1.0 - a1 - a2) * n.awbm.store3 + n.awbm.canopyStore +
           n.groundStore + n.awbm.routingStore;
}
double heldOfHydlog(const CatchmentNode& n) {
    return static_cast<double>(n.hydlog.interceptionStore) + n.hydlog.depressionStore + n.soilStore + n.groundStore;
}
double heldOfSfb(const CatchmentNode& n) { return static_cast<double>(n.sfb.surfaceStore) + n.groundStore; }
// The daily SDI keeps a deficit below field capacity: the soil holds the capacity less it.
// The sub-daily form keeps the soil's water.
double heldOfSdi(const CatchmentNode& n) {
    if (n.stepsPerDay > 1) return static_cast<double>(n.soilStore) + n.groundStore;
    return static_cast<double>(n.parameters[0]) - n.soilStore + n.groundStore;
}
double heldOfVarne(const CatchmentNode& n) { return static_cast<double>(n.varne.wholeStore) + n.groundStore; }
double heldOfHmFile(const CatchmentNode& n) {
    return static_cast<double>(n.hmfile.interceptionStore) + n.soilStore + n.groundStore + n.hmfile.groundStore2;
}
double heldOfSacramento(const CatchmentNode& n) {
    const SacramentoState& s = n.sacramento;
    const double pctim = n.parameters[9], adimp = n.parameters[12];
    return (1.0 - pctim - adimp) * (static_cast<double>(s.uztwc) + s.uzfwc + s.lztwc + s.lzfpc + s.lzfsc) +
           adimp * s.adimc;
}
double heldOfHmLn(const CatchmentNode& n) {
    return static_cast<double>(n.hmln.interceptionStore) + n.soilStore + n.groundStore + n.hmln.groundStore2;
}

std::vector<double> sdiAboveCapacity(const CatchmentNode& n) {
    // The daily soil holds no less than nothing: its deficit is at most the field capacity,
    // its evaporation taking no more than the soil holds.
    if (n.stepsPerDay > 1) return {};
    return {static_cast<double>(n.soilStore) - n.parameters[0] - 1e-4};
}
std::vector<double> varneAboveCapacity(const CatchmentNode& n) {
    std::vector<double> over;
    const std::array<float, 3> cap{2.0f, 2.0f, 2.0f};
    for (std::size_t i = 0; i < 3; ++i)
        over.push_back(static_cast<double>(n.varne.fractionStore[i]) - cap[i] * n.parameters[3 + i]);
    return over;
}
std::vector<double> hmFileAboveCapacity(const CatchmentNode& n) {
    return {static_cast<double>(n.hmfile.interceptionStore) - n.parameters[1]};
}
std::vector<double> hmLnAboveCapacity(const CatchmentNode& n) {
    return {static_cast<double>(n.hmln.interceptionStore) - n.parameters[1]};
}
std::vector<double> sacramentoAboveCapacity(const CatchmentNode& n) {
    const SacramentoState& s = n.sacramento;
    const auto& p = n.parameters;
    const double slack = 1e-3;  // the stores are 32-bit
    return {s.uztwc - p[4] - slack, s.uzfwc - p[1] - slack, s.lztwc - p[0] - slack,
            s.adimc - (p[4] + p[0]) - slack};
}
std::vector<double> urbanAboveCapacity(const CatchmentNode& n) {
    const auto& p = n.parameters;
    return {static_cast<double>(n.urbanSurface.roofStore) - p[kRoofInitialLoss] - 1e-4,
            n.urbanSurface.pavedStore - p[kPavedInitialLoss] - 1e-4,
            n.urbanSurface.perviousStore - p[kPerviousInitialLoss] - 1e-4};
}

std::vector<BalanceModel> balanceModels() {
    const BalanceStep hm1 = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return Hm1Runoff(n, k, r, e, s);
    };
    const BalanceStep simhyd = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return SimhydRunoff(n, k, r, e, s);
    };
    const BalanceStep awbm = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return AwbmRunoff(n, k, r, e, s);
    };
    const BalanceStep hydlog = [](CatchmentNode& n, std::int32_t, float r, float e, std::int32_t s) {
        return HydlogRunoff(n, r, e, s);
    };
    const BalanceStep sfb = [](CatchmentNode& n, std::int32_t, float r, float e, std::int32_t s) {
        return SfbRunoff(n, r, e, s);
    };
    // SDI runs its daily form with one step a day, its sub-daily form with more.
    const BalanceStep sdi = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return s > 1 ? SdiRunoffSubDaily(n, k, r, e, s) : SdiRunoff(n, r, e);
    };
    const BalanceStep varne = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return VarneRunoff(n, k, r, e, s);
    };
    const BalanceStep hmfile = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return HmFileRunoff(n, k, r, e, s);
    };
    const BalanceStep sacramento = [](CatchmentNode& n, std::int32_t, float r, float e, std::int32_t s) {
        return SacramentoRunoff(n, r, e, s);
    };
    const BalanceStep hmln = [](CatchmentNode& n, std::int32_t k, float r, float e, std::int32_t s) {
        return HmLnRunoff(n, k, r, e, s);
    };
    const BalanceStep urban = [](CatchmentNode& n, std::int32_t k, float r, float, std::int32_t) {
        return UrbanSurfaceRunoff(n, k, r);
    };
    return {
        // HM-1 counts its soil evapotranspiration, recharge loss and creek loss; its canopy's
        // evaporation is counted nowhere, so its canopy is left out.
        {"HM-1 low", hm1, {10, 0.5f, 2, 0.01f, 0.01f, 0.1f, 0, 0.1f, 0.05f, 0, 0, 0}, heldOfHm1, noCapacities, allCounted},
        {"HM-1 high", hm1, {300, 10, 100, 1, 5, 1, 1, 2, 1, 1, 0.99f, 0}, heldOfHm1, noCapacities, allCounted},
        {"SimHyd low", simhyd, {10, 0.5f, 10, 0.5f, 0.01f, 0.01f, 0.01f, 1}, heldOfSimhyd, noCapacities, simhydEvaporation},
        {"SimHyd high", simhyd, {500, 5, 400, 5, 1, 1, 1, 10}, heldOfSimhyd, noCapacities, simhydEvaporation},
        {"AWBM low", awbm, {2, 10, 30, 0.1f, 0.1f, 0.5f, 0, 0.1f, 0.5f, 0, 0, 1, 0.1f, 0.1f, 0}, heldOfAwbm,
         noCapacities, awbmEvaporation},
        {"AWBM high", awbm, {50, 200, 400, 0.4f, 0.4f, 1, 0.99f, 1, 0.999f, 0, 0, 20, 1, 1, 0}, heldOfAwbm,
         noCapacities, awbmEvaporation},
        {"Hydlog low", hydlog, {10, 0.5f, 0.1f, 1, 5, 0.01f, 0.1f, 0.001f, 0.01f, 1}, heldOfHydlog, noCapacities,
         hydlogEvaporation},
        {"Hydlog high", hydlog, {400, 5, 5, 2, 200, 1, 1, 0.1f, 1, 50}, heldOfHydlog, noCapacities, hydlogEvaporation},
        {"SFB low", sfb, {5, 1, 0.1f, 0.05f, 0.01f, 0.5f, 0.5f}, heldOfSfb, noCapacities, sfbEvaporation},
        {"SFB high", sfb, {200, 50, 1, 0.95f, 1, 1, 5}, heldOfSfb, noCapacities, sfbEvaporation},
        // SDI with a throughfall line that loses nothing; its daily form counts none of its
        // evapotranspiration, its sub-daily form all of it and the groundwater's decay.
        {"SDI low", sdi, {5, 0, 1, 0, 0, 1, 0, 0.01f, 0.01f, 0, 1, 1, 0}, heldOfSdi, sdiAboveCapacity, sdiEvaporation},
        {"SDI high", sdi, {300, 0, 1, 1, 0.1f, 1, 100, 1, 5, 1, 1, 1, 0}, heldOfSdi, sdiAboveCapacity, sdiEvaporation},
        {"SDI interflow 0.85", sdi, {50, 0, 1, 0.5f, 0.01f, 1, 0.5f, 0.85f, 0.5f, 0, 1, 1, 0}, heldOfSdi,
         sdiAboveCapacity, sdiEvaporation},
        {"V-arid low", varne, {2, 2, 2, 1, 1, 1, 0.2f, 0.3f, 0.5f, 0, 0, 0, 0, 0.01f, 0}, heldOfVarne,
         varneAboveCapacity, varneEvaporation},
        {"V-arid high", varne, {50, -50, 100, 30, 20, 50, 0.4f, 0.3f, 0.3f, 1, 1, 1, 1, 1, 20}, heldOfVarne,
         varneAboveCapacity, varneEvaporation},
        {"HMfile low", hmfile, {10, 0.5f, 2, 0, 0.5f, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}, heldOfHmFile,
         hmFileAboveCapacity, allCounted},
        {"HMfile high", hmfile, {300, 10, 100, 1, 1, 1, 1, 2, 1, 1, 1, 0}, heldOfHmFile, hmFileAboveCapacity, allCounted},
        {"Sacramento low", sacramento, {10, 5, 0.1f, 1, 5, 0, 1, 10, 0.01f, 0, 5, 0.001f, 0, 0, 0.5f},
         heldOfSacramento, sacramentoAboveCapacity, allCounted},
        {"Sacramento high", sacramento, {400, 150, 0.9f, 5, 150, 0.9f, 300, 1000, 0.9f, 0.1f, 500, 0.9f, 0.2f, 0.9f, 1},
         heldOfSacramento, sacramentoAboveCapacity, allCounted},
        {"HMln low", hmln, {10, 0.5f, 2, 0, 0, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}, heldOfHmLn, hmLnAboveCapacity, allCounted},
        {"HMln high", hmln, {300, 10, 100, 1, 1, 1, 1, 2, 1, 1, 1, 1}, heldOfHmLn, hmLnAboveCapacity, allCounted},
        {"urban low", urban, {0, 0, 0, 0, 0, 0, 0, 0, 0}, [](const CatchmentNode&) { return 0.0; }, urbanAboveCapacity,
         allCounted},
        {"urban high", urban, {5, 1, 1, 10, 1, 1, 50, 1, 1}, [](const CatchmentNode&) { return 0.0; },
         urbanAboveCapacity, allCounted},
    };
}

// Sixty days of rain, showers to storms, and their evaporation, mm a day.
struct BalanceDay {
    float rain, evap;
};
std::vector<BalanceDay> balanceDays() {
    const float rains[] = {0, 12, 45, 3, 0, 0, 120, 8, 0, 30, 0, 0, 2, 0, 60, 60, 0, 0, 0, 1};
    std::vector<BalanceDay> days;
    for (int round = 0; round < 3; ++round)
        for (float r : rains) days.push_back({r, 2.0f + static_cast<float>(round)});
    return days;
}

CatchmentNode balanceNode(const BalanceModel& m, std::int32_t steps, std::int32_t second) {
    CatchmentNode node;
    node.stepsPerDay = steps;
    for (std::size_t i = 0; i < m.params.size(); ++i) node.parameters[i] = m.params[i];
    node.area = kBalanceArea;
    node.roofArea = 0.3f * kBalanceArea;
    node.pavedArea = 0.2f * kBalanceArea;
    node.perviousArea = 0.5f * kBalanceArea;
    node.secondNode = second;
    node.evapMultiplier = 1.0f;
    node.saltFactor = 30.0f;
    return node;
}

}  // namespace

TEST(RunoffModelBalance, RainEqualsRunoffLossesAndStoreChangeAtOneAndTwentyFourSteps) {
    for (const BalanceModel& m : balanceModels()) {
        for (const std::int32_t steps : {1, 24}) {
            for (const bool evaporating : {false, true}) {
                for (const std::int32_t second : {kBalanceSecond, kBalanceNoSecond}) {
                    SCOPED_TRACE(m.name + ", " + std::to_string(steps) + " steps a day" +
                                 (evaporating ? ", evaporation" : "") +
                                 (second == kBalanceSecond ? ", second node" : ""));
                    CatchmentNode node = balanceNode(m, steps, second);
                    const double start = m.held(node);
                    double rain = 0.0;
                    double out = 0.0;
                    double worstOver = -1.0;
                    double evaporationBound = 0.0;  // what the model may lose to evaporation outside its totals
                    const float share = 1.0f / static_cast<float>(steps);
                    for (const BalanceDay& day : balanceDays()) {
                        for (std::int32_t k = 0; k < steps; ++k) {
                            const float r = day.rain * share;
                            const float e = evaporating ? day.evap * share : 0.0f;
                            node.baseflowVolume = 0.0f;  // the release clears it each step
                            rain += r;
                            evaporationBound += m.uncountedEvaporation(node, e);
                            out += m.run(node, k, r, e, steps);
                            out += static_cast<double>(node.baseflowVolume) * 1000.0 / kBalanceArea;
                            for (double over : m.aboveCapacity(node)) worstOver = std::max(worstOver, over);
                        }
                    }
                    const double counted = node.modelTotal1.Day;
                    const double change = m.held(node) - start;
                    // What left the stores to evaporation that no total counts: never below
                    // nothing (no water made), never more than the evaporation allows.
                    const double uncounted = rain - (out + counted + change);
                    EXPECT_GE(uncounted, -1e-3 * rain)
                        << "out " << out << " counted " << counted << " change " << change;
                    EXPECT_LE(uncounted, evaporationBound + 1e-3 * rain)
                        << "out " << out << " counted " << counted << " change " << change;
                    EXPECT_LE(worstOver, 0.0);
                    EXPECT_LE(out, rain + start + 1e-3 * rain);
                }
            }
        }
    }
}

// A quantity given per day acts per day: the first day's rain given in 24 equal steps makes
// the runoff and base flow it makes in one step, for the models whose losses, initial
// losses or discharges are a day's (HMln's discharges on a dry day: its contributing
// fraction follows each step's rain).
TEST(RunoffModelBalance, ADaysRainInTwentyFourEqualStepsRunsOffAsTheDay) {
    std::vector<BalanceModel> cases;
    for (const BalanceModel& m : balanceModels())
        if (m.name == "V-arid low" || m.name.rfind("HMln", 0) == 0 || m.name.rfind("urban", 0) == 0)
            cases.push_back(m);
    // V-arid with its preferred path, the day's first 3 mm of runoff recharging groundwater;
    // and with the antecedent-rain form.
    BalanceModel path = cases.front();
    path.name = "V-arid preferred path";
    path.params = {10, 20, 5, 5, 10, 2, 0.5f, 0.3f, 0.2f, 0, 0, 0, 0.2f, 0.1f, 3};
    cases.push_back(path);
    BalanceModel antecedent = path;
    antecedent.name = "V-arid antecedent rain";
    antecedent.params = {-10, -20, 5, 5, 10, 2, 0.5f, 0.3f, 0.2f, 0, 1, 0, 0.2f, 0.1f, 0};
    cases.push_back(antecedent);
    for (const BalanceModel& m : cases) {
        const bool dryOnly = m.name.rfind("HMln", 0) == 0;
        for (const float rain : {0.0f, 8.0f, 40.0f, 150.0f}) {
            if (dryOnly && rain > 0.0f) continue;
            SCOPED_TRACE(m.name + ", " + std::to_string(rain) + " mm");
            std::array<double, 2> outOf{};
            std::array<double, 2> heldAfter{};
            for (const std::int32_t steps : {1, 24}) {
                CatchmentNode node = balanceNode(m, steps, kBalanceSecond);
                node.groundStore = 30.0;
                double out = 0.0;
                for (std::int32_t k = 0; k < steps; ++k) {
                    node.baseflowVolume = 0.0f;
                    out += m.run(node, k, rain / static_cast<float>(steps), 0.0f, steps);
                    out += static_cast<double>(node.baseflowVolume) * 1000.0 / kBalanceArea;
                }
                outOf[steps == 1 ? 0 : 1] = out;
                heldAfter[steps == 1 ? 0 : 1] = m.held(node);
            }
            EXPECT_NEAR(outOf[1], outOf[0], 0.02 * outOf[0] + 0.01);
            EXPECT_NEAR(heldAfter[1], heldAfter[0], 0.05 * heldAfter[0] + 0.01);
        }
    }
}
