#include "engine/models/runoff_soil_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/models/catchment.h"
#include "engine/models/per_day.h"
#include "engine/models/runoff_rules.h"

namespace hm::engine {
namespace {

// A second node numbered at or above this is no node: the discharge stays in the runoff.
constexpr std::int32_t kLastSecondNode = 8999;

bool hasSecondNode(const CatchmentNode& node) { return node.secondNode <= kLastSecondNode; }

// Kilolitres of a depth in millimetres over the node's area.
float volumeOf(const CatchmentNode& node, float depth) { return depth * node.area / 1000.0f; }

// The calls a day as a divisor; a count below 1 is one call.
float callsOf(std::int32_t callsPerDay) { return static_cast<float>(std::max<std::int32_t>(callsPerDay, 1)); }

using ParameterLine = std::array<float, 15>;
constexpr auto kCatchment = hm::runoff::Reader::Catchment;

// Takes a discharge out of a 64-bit store that holds water. The amount is at most the store
// and never below 0; it leaves as a 32-bit flow, and the store loses that flow exactly (a
// rounding sliver that would take the store below 0 is dropped).
float drawFromStore(double& store, double amount) {
    if (std::isnan(amount)) amount = 0.0;  // 0 times an overflowed power draws nothing
    amount = std::clamp(amount, 0.0, store);
    const float drawn = static_cast<float>(amount);
    store = std::max(store - static_cast<double>(drawn), 0.0);
    return drawn;
}

// The parameters of Hm1, from the catchment's parameter line.
struct Hm1Parameters {
    float medianMoisture;        // median soil moisture, mm
    float interceptionCapacity;  // interception store capacity, mm
    float spread;                // spread of the store capacities around the median, mm
    float groundDischarge;       // share of the ground store discharged per step
    float soilDischarge;         // soil moisture discharge factor
    float panFactor;             // potential soil evapotranspiration per unit of evaporation
    float rechargeLoss;          // share of the recharge lost before the ground store
    float interceptionExponent;  // exponent of the interception store in its drainage
    float rechargeShare;         // share of the runoff-producing excess that recharges groundwater
    float creekLoss;             // creek loss per unit of evaporation
    float routingKeep;           // share of the routing store kept per step
    float canopyCapacity;        // canopy interception, mm; 0 or less: none
    float canopyDrying;          // what the canopy dries per call, mm (its capacity a day)
};

// No interception capacity below 0 (the store would spill more than it holds). The shares
// are a step's; only the canopy's drying is a day's, shared over the day's calls.
Hm1Parameters Hm1ParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p = node.parameters;
    const auto& c = node.callParameters.For(node.parameters, PerCallByTable<1, kCatchment>, calls);
    return {p[0], std::max(p[1], 0.0f), p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], c[11]};
}

// The parameters of Simhyd, from the catchment's parameter line as one call takes it.
struct SimhydParameters {
    float soilCapacity;          // soil moisture store capacity, mm
    float interceptionCapacity;  // interception store capacity, mm
    float infiltrationCoeff;     // maximum infiltration loss, mm per call (a day's per day)
    float infiltrationExponent;  // infiltration loss exponent
    float groundRecession;       // share of the groundwater store released per call (a day's per day)
    float interflowCoeff;        // interflow coefficient: a share of the call's infiltration
    float rechargeCoeff;         // recharge coefficient: a share of the call's infiltration
    float maxSoilEvap;           // maximum soil evapotranspiration, mm per call (a day's per day)
};

SimhydParameters SimhydParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<2, kCatchment>, calls);
    return {p[0], std::max(p[1], 0.0f), p[2], p[3], p[4], p[5], p[6], p[7]};
}

// The parameters of Awbm, from the catchment's parameter line as one call takes it.
struct AwbmParameters {
    float capacity1;          // capacity of surface store 1, mm
    float capacity2;          // capacity of surface store 2, mm
    float capacity3;          // capacity of surface store 3, mm
    float area1;              // area share of store 1
    float area2;              // area share of store 2
    float panFactor;          // potential evapotranspiration per unit of evaporation
    float routingKeep;        // share of the routing store kept per call; below 0 minus a decay per call
    float baseflowIndex;      // share of the store excess that recharges groundwater
    float baseflowRecession;  // share of the groundwater store kept per call (a day's per day)
    float canopyDrying;       // what the canopy dries per call, mm (its capacity a day)
    float area3;              // area share of store 3; below 0.0001 the rest of the catchment
    float initialLoss;        // initial loss capacity, mm
    float ongoingFraction;    // share of the rain beyond the initial loss that runs off at once
    float antecedentIndex;    // share of the initial-loss store carried to the next step
    float creekLoss;          // creek loss per unit of evaporation
};

// The canopy capacity dries once a day; the routing constant is a share kept over a day, or
// below -0.000001 minus the decay rate a day of the continuous form (at most 3).
ParameterLine AwbmPerCall(const ParameterLine& p, std::int32_t calls) {
    ParameterLine c = PerCallByTable<3, kCatchment>(p, calls);
    const float keep = std::clamp(p[6], -3.0f, 0.9999f);
    c[6] = keep > -0.000001f ? PerCall(keep, DayForm::KeptShare, calls) : PerCall(keep, DayForm::Rate, calls);
    return c;
}

AwbmParameters AwbmParametersOf(CatchmentNode& node, std::int32_t calls) {
    // No capacity below 0 (a store beyond it would spill more than it holds); the canopy
    // never dries by less than nothing.
    const auto& p = node.callParameters.For(node.parameters, AwbmPerCall, calls);
    return {std::max(p[0], 0.0f), std::max(p[1], 0.0f), std::max(p[2], 0.0f), p[3], p[4], p[5], p[6], p[7], p[8],
            std::max(p[9], 0.0f), p[10], p[11], p[12], p[13], p[14]};
}

// The parameters of Hydlog, from the catchment's parameter line.
struct HydlogParameters {
    float soilCapacity;          // soil moisture capacity, mm
    float interceptionCapacity;  // interception capacity, mm
    float infiltrationExponent;  // infiltration exponent
    float groundExponent;        // exponent of the groundwater store in its discharge
    float infiltrationCoeff;     // maximum infiltration, mm per call (a day's per day)
    float interflowCoeff;        // interflow coefficient: a share of the call's infiltration
    float depressionCoeff;       // depression coefficient
    float groundDischarge;       // groundwater discharge coefficient, per call (a day's per day)
    float rechargeCoeff;         // recharge coefficient: a share of the call's infiltration
    float depressionCapacity;    // depression store capacity, mm
};

HydlogParameters HydlogParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<4, kCatchment>, calls);
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]};
}

// The parameters of Sfb, from the catchment's parameter line.
struct SfbParameters {
    float surfaceCapacity;  // surface store capacity, mm
    float infiltration;     // infiltration into groundwater, mm per call (a day's per day)
    float baseflowFactor;   // share of the groundwater depletion that leaves as base flow
    float nonDraining;      // share of the surface capacity that does not drain
    float depletion;        // groundwater depletion: share of the store lost per call (a day's per day)
    float evapFactor;       // factor on evaporation
    float maxEvap;          // evapotranspiration of the non-draining part when full, mm per call
};

SfbParameters SfbParametersOf(CatchmentNode& node, std::int32_t calls) {
    // No capacity below 0, the non-draining part a share of it.
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<5, kCatchment>, calls);
    return {std::max(p[0], 0.0f), p[1], p[2], std::clamp(p[3], 0.0f, 1.0f), p[4], p[5], p[6]};
}

}  // namespace

// HM-1: canopy and interception stores, a soil store fed by the part of the excess that
// does not run off, a ground store that drains a fixed fraction each step, a linear routing
// store for the surface runoff and a creek loss from evaporation. Model total 1 counts the
// losses: recharge lost, soil evapotranspiration and creek loss.
float Hm1Runoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) {
    const Hm1Parameters par = Hm1ParametersOf(node, callsPerDay);
    const bool dayStarts = DayStarts(subStep, callsPerDay);
    Hm1State& st = node.hm1;
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& S = node.soilStore;
    double& G = node.groundStore;

    // The routing store keeps between none and all of its water; the shares of the excess
    // stay within none and all of it. Neither the evapotranspiration nor the creek loss is
    // ever below 0: a negative one would fill the stores or the runoff from nothing.
    const float K = std::clamp(par.routingKeep, 0.0f, 1.0f);
    const float t = std::max(evap * par.panFactor, 0.0f);  // potential soil evapotranspiration
    float v = std::max(evap * par.creekLoss, 0.0f);        // creek loss still to be met
    const float rechargeShare = std::clamp(par.rechargeShare, 0.0f, 1.0f);
    const float rechargeLoss = std::clamp(par.rechargeLoss, 0.0f, 1.0f);

    // Ground store discharge; the creek takes its loss from it first, and what is left
    // goes to the second node when there is one, else into the runoff.
    float w = 0.0f;
    if (G > 0.0) {
        w = drawFromStore(G, G * static_cast<double>(par.groundDischarge));
        if (w > 0.0f) node.baseflowSalinityStep = rain * node.saltFactor / w;
        report.lost += TakeCreekLossFromDischarge(v, w);  // counted in the report alone
        node.baseflowVolume = 0.0f;
        if (w > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, w);
            w = 0.0f;
        }
    }

    // Canopy: a store of its capacity that takes the rain first, at most its capacity of a
    // day's rain, and dries its capacity over a day, each call its share (called once a day,
    // it is empty at every call). What it takes evaporates and stays in no total.
    float F = rain;
    if (par.canopyCapacity > 0.0f) {
        float dried = 0.0f;
        F = ThroughCanopy(st.canopyStore, st.canopyCaughtToday, dayStarts, rain, par.canopyCapacity, par.canopyDrying,
                          dried);
        report.evaporated += dried;
    }

    // Share of the catchment that produces runoff at the present wetness.
    const float H = st.interceptionStore + S + 0.5f * F;
    const float O = NormalSaturatedFraction(H, par.medianMoisture, par.spread);

    // Interception store: what it cannot take is the excess.
    const float Q =
        FillDayStore(st.interceptionStore, st.caughtToday, dayStarts, F, par.interceptionCapacity, &st.drainage);

    // The excess infiltrates outside the contributing share; inside it, part recharges
    // the ground store (less a lost fraction) and the rest runs off the surface.
    S = S + Q * (1.0f - O);
    const float Rs = (1.0f - rechargeShare) * Q * O;
    const float W = rechargeShare * Q * O;
    G = G + static_cast<double>((1.0f - rechargeLoss) * W);
    CountLost(node, rechargeLoss * W);

    // Interception store drains into the soil, a day's drainage over the day's calls.
    const float X =
        DayInterceptionDrainage(st.drainage, dayStarts, st.interceptionStore, t, par.interceptionExponent);
    st.interceptionStore -= X;

    // Soil evapotranspiration takes what the soil holds, up to the potential.
    S = S + X;
    CountEvaporated(node, std::min(t, S));
    S = std::max(S - t, 0.0f);

    // Soil moisture discharge with the day's drainage, never more than the soil holds.
    const float D = DaySoilDischarge(st.drainage, dayStarts, S,
                                     [&par](float drained, float held) { return drained * par.soilDischarge * held; });
    S = std::max(S - D, 0.0f);

    // Linear routing of the surface runoff.
    st.routingStore += static_cast<double>(Rs);
    const float Ro = static_cast<float>(static_cast<double>(1.0f - K) * st.routingStore);
    st.routingStore = std::max(st.routingStore - static_cast<double>(Ro), 0.0);

    // Creek loss from what is left of the potential after the discharge met its part.
    float runoff = D + w + Ro;
    const float L = v + 0.000001f > runoff ? runoff : v;
    runoff -= L;
    CountLost(node, L);

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = S;
    return std::max(runoff, 0.0f);
}

// SimHyd: interception, infiltration that falls exponentially with soil wetness,
// interflow and recharge in proportion to wetness, saturation excess to groundwater and a
// linear groundwater store. Each call takes its share of the day's rates.
float SimhydRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) {
    const SimhydParameters par = SimhydParametersOf(node, callsPerDay);
    float& I = node.simhyd.interceptionStore;
    float& S = node.soilStore;
    double& G = node.groundStore;
    const float SMSC = par.soilCapacity;

    const float PET = std::max(evap * node.evapMultiplier, 0.0f);

    // Baseflow: a fraction of the groundwater store per day.
    float b = 0.0f;
    if (G > 0.0) {
        b = drawFromStore(G, G * static_cast<double>(par.groundRecession));
        node.baseflowVolume = 0.0f;
        node.baseflowSalinityStep = 0.0f;
        if (b > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, b);
            b = 0.0f;
        }
    }

    // Interception store fills with at most its capacity of a day's rain, spills its excess
    // and evaporates first.
    const float X =
        FillDayStore(I, node.simhyd.caughtToday, DayStarts(subStep, callsPerDay), rain, par.interceptionCapacity);
    const float Ei = std::min(I, PET);
    I = I - Ei;
    if (I < 0.0000001f) I = 0.0f;

    // Infiltration of the excess. A soil of no capacity counts as dry: it infiltrates at
    // the full rate and gives neither interflow nor recharge.
    float Q = 0.0f;
    float F = 0.0f;
    float K = 0.0f;
    float Is = 0.0f;
    if (X > 0.0f) {
        const float C = std::max(SMSC > 0.0f ? par.infiltrationCoeff * std::exp(-par.infiltrationExponent * S / SMSC)
                                             : par.infiltrationCoeff,
                                 0.0f);
        const float J = std::min(X, C);
        Q = X - J;
        // Interflow and recharge come out of the infiltration and never take more than it.
        if (SMSC > 0.0f) {
            F = std::clamp(par.interflowCoeff * J * S / SMSC, 0.0f, J);
            K = std::clamp(S * par.rechargeCoeff * (J - F) / SMSC, 0.0f, J - F);
        }
        Is = std::max(J - K - F, 0.0f);
    }

    // Soil evapotranspiration, limited by wetness.
    // It takes no more than the soil holds with the call's infiltration.
    const float Lm = SMSC > 0.0f ? par.maxSoilEvap * S / SMSC : par.maxSoilEvap;
    const float Es = std::clamp(std::min(PET - Ei, Lm), 0.0f, std::max(S + Is, 0.0f));

    // The soil holds up to its capacity; recharge and what it cannot hold go to groundwater.
    const float capacity = std::max(SMSC, 0.0f);
    const float V = std::max(S + Is - Es, 0.0f);
    S = std::min(capacity, V);
    G = G + static_cast<double>(K) + static_cast<double>(V > capacity ? V - capacity : 0.0f);
    node.runoffReport = {Ei + Es, 0.0f};

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = S;
    return std::max(Q + F + b, 0.0f);
}

// The AWBM stores' shares of the area: the third, below 0.0001, is the rest of the area; each
// is held within 0 and what the shares before it left, so that the three never cover more
// than the whole area (more would count its rain more than once).
std::array<float, 3> AwbmAreaShares(float a1, float a2, float a3) {
    const float first = std::clamp(a1, 0.0f, 1.0f);
    const float second = std::clamp(a2, 0.0f, 1.0f - first);
    const float third = a3 < 0.0001f ? 1.0f - first - second : std::min(a3, 1.0f - first - second);
    return {first, second, std::max(third, 0.0f)};
}

namespace {

// The AWBM routing of the surface excess h through the store T: linear, keeping KS of the
// store a call, or the continuous form for KS < 0 (a decay of -KS a call). Returns the
// routed flow.
float awbmRouted(double& T, float h, float KS) {
    float f = 0.0f;
    if (KS > -0.000001f) {
        T = T + static_cast<double>(h);
        f = static_cast<float>(std::min(T * static_cast<double>(1.0f - KS), T));
        T = std::max(T - static_cast<double>(f), 0.0);
    } else {
        const double d = -static_cast<double>(KS);
        const double hd = static_cast<double>(h);
        f = static_cast<float>(hd + (std::exp(-d) - 1.0) * (hd - d * T) / d);
        T = std::max(hd - static_cast<double>(f) + T, 0.0);
    }
    return f;
}

}  // namespace

// AWBM: a canopy, an initial loss with a direct runoff fraction (called more than once a
// day only), three surface stores over three area fractions whose excess a baseflow index
// splits between groundwater and a routing store, and a creek loss. Model total 1 counts the
// evapotranspiration of the three stores.
float AwbmRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) {
    const AwbmParameters par = AwbmParametersOf(node, callsPerDay);
    AwbmState& st = node.awbm;
    RunoffCallReport& report = node.runoffReport;
    report = {};
    double& G = node.groundStore;

    const float PF = par.panFactor;
    const float KS = std::clamp(par.routingKeep, -3.0f, 0.9999f);
    const float BFI = std::clamp(par.baseflowIndex, 0.0f, 1.0f);
    const float CI = std::max(node.parameters[9], 0.0f);  // the canopy's capacity, a store
    const float IL = par.initialLoss;
    const float OF = par.ongoingFraction;
    // A share of the initial-loss store carried to the next step, at most all of it.
    const float ALI = std::clamp(par.antecedentIndex, 0.0f, 1.0f);
    const float CL = std::max(par.creekLoss, 0.0f);
    const std::array<float, 3> capacity{par.capacity1, par.capacity2, par.capacity3};
    const std::array<float, 3> share = AwbmAreaShares(par.area1, par.area2, par.area3);
    const std::array<float*, 3> store{&st.store1, &st.store2, &st.store3};

    const float PET = std::max(PF * evap * node.evapMultiplier, 0.0f);

    // Baseflow: the groundwater store keeps the fraction K per day.
    float b = 0.0f;
    if (G > 0.0) {
        b = drawFromStore(G, G * static_cast<double>(1.0f - par.baseflowRecession));
        node.baseflowVolume = 0.0f;
        node.baseflowSalinityStep = 0.0f;
        if (b > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, b);
            b = 0.0f;
        }
    }

    float dried = 0.0f;
    float u = ThroughCanopy(st.canopyStore, st.canopyCaughtToday, DayStarts(subStep, callsPerDay), rain, CI,
                            par.canopyDrying, dried);
    report.evaporated += dried;
    // The initial-loss store is an index of the rain so far: it holds none of the water.
    const float M = SubDailyInitialLoss(st.initialLossStore, u, IL, OF, ALI, callsPerDay);
    // The rain on the part of the area that no store covers (their shares below the whole
    // area) is in none of them: lost.
    report.lost += std::max(1.0f - share[0] - share[1] - share[2], 0.0f) * u;

    // Net input to the three stores; a store cannot give more evapotranspiration than it holds.
    u = u - PET;
    float excess = 0.0f;
    for (std::size_t i = 0; i < store.size(); ++i) {
        float& Si = *store[i];
        Si = Si + u;
        CountEvaporated(node, share[i] * PET);
        if (Si > capacity[i]) {
            excess += share[i] * (Si - capacity[i]);
            Si = capacity[i];
        }
        if (Si < 0.0f) {
            CountEvaporated(node, share[i] * Si);
            Si = 0.0f;
        }
    }

    float h = 0.0f;
    if (excess > 0.0f) {
        G = G + static_cast<double>(BFI * excess);
        h = (1.0f - BFI) * excess;
    }

    const float f = awbmRouted(st.routingStore, h, KS);

    float runoff = b + f + M;
    if (PF > 0.0f) {
        const float gross = runoff;
        runoff -= PET * CL / PF;
        report.lost += gross - std::max(runoff, 0.0f);
    }

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = share[0] * st.store1 + share[1] * st.store2 + share[2] * st.store3;
    return std::max(runoff, 0.0f);
}

namespace {

// What leaves Hydlog's soil in a call, mm.
struct HydlogSoilFlows {
    float recharge = 0.0f;
    float interflow = 0.0f;
    float evaporation = 0.0f;
};

// Recharge and interflow in proportion to the wetness before the call's change, beside the
// evapotranspiration `evaporation`; together they never take more than the soil `S` holds
// with the call's infiltration `F`: beyond it each is scaled to its share of what is there.
HydlogSoilFlows hydlogSoilFlows(const HydlogParameters& par, float S, float F, float evaporation) {
    const float wetness = std::max(S, 0.0f) / par.soilCapacity;
    HydlogSoilFlows out{std::max(par.rechargeCoeff * F * wetness, 0.0f), std::max(par.interflowCoeff * F * wetness, 0.0f),
                        std::max(evaporation, 0.0f)};
    HoldToStore(std::max(S + F, 0.0f), out.recharge, out.interflow, out.evaporation);
    return out;
}

}  // namespace

// Hydlog: an interception store that never empties, infiltration that falls exponentially
// with soil wetness, a depression store that takes part of the infiltration excess,
// interflow and recharge in proportion to wetness, and a non-linear groundwater store. Each
// call takes its share of the day's rates.
float HydlogRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    const HydlogParameters par = HydlogParametersOf(node, callsPerDay);
    HydlogState& st = node.hydlog;
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& S = node.soilStore;
    double& G = node.groundStore;
    const float N = callsOf(callsPerDay);
    const float SMSC = par.soilCapacity;
    // A soil of no capacity takes no water: no infiltration, evapotranspiration, interflow
    // or recharge.
    const bool hasSoil = SMSC > 0.0f;

    const float PET = std::max(evap * node.evapMultiplier, 0.0f);
    const float Es = hasSoil ? PET * S / SMSC : 0.0f;
    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;

    // Groundwater discharge, a power of the store.
    float Drunoff = 0.0f;
    if (G > 0.0) {
        const float D = drawFromStore(
            G, static_cast<double>(par.groundDischarge) * std::pow(G, static_cast<double>(par.groundExponent)));
        if (D > 0.0f) {
            if (hasSecondNode(node)) {
                node.baseflowVolume = volumeOf(node, D);
                node.baseflowSalinityStep = rain * node.saltFactor / D;
            } else {
                Drunoff = D;
            }
        }
    }

    // Interception: once full, it passes every later rain whole.
    float x = 0.0f;
    const float room = std::max(par.interceptionCapacity, 0.0f) - st.interceptionStore;
    if (rain < room) {
        st.interceptionStore += rain;
    } else {
        st.interceptionStore = std::max(par.interceptionCapacity, 0.0f);
        x = rain - room;
    }

    // Infiltration up to the capacity and the soil's room; the rest is infiltration excess.
    const float C = hasSoil ? std::clamp(par.infiltrationCoeff * std::exp(-par.infiltrationExponent * S / SMSC),
                                         0.0f, std::max(SMSC - S, 0.0f))
                            : 0.0f;
    float F = 0.0f;
    float Q = 0.0f;
    float ex = 0.0f;
    if (x <= 0.0f) {
        F = 0.0f;
    } else if (x <= C) {
        F = x;
    } else {
        F = C;
        ex = x - C;
    }

    // Depression store takes part of the excess and spills above its capacity. Its uptake
    // may be negative (it then gives water back to the runoff), but never more than it holds;
    // it is a day's, shared over the day's calls.
    float& Dp = st.depressionStore;
    const float depressionCapacity = std::max(par.depressionCapacity, 0.0f);
    if (ex > 0.0f) {
        float Z = std::exp(-Dp / ex) * (Dp - depressionCapacity * par.depressionCoeff) / N;
        Z = std::max(Z, -Dp);
        if (Z >= ex) {
            Dp = Dp + ex;
            Q = 0.0f;
        } else {
            Dp = Dp + Z;
            Q = ex - Z;
        }
        if (Dp > depressionCapacity) {
            Q += Dp - depressionCapacity;
            Dp = depressionCapacity;
        }
    }

    // Soil: recharge, interflow and evapotranspiration side by side. The infiltration fits
    // the soil's room, so the store stays within its capacity.
    const HydlogSoilFlows soil = hasSoil ? hydlogSoilFlows(par, S, F, Es) : HydlogSoilFlows{};
    const float K = soil.recharge;
    const float Fi = soil.interflow;
    S = std::max(S + F - K - Fi - soil.evaporation, 0.0f);  // the floor only takes up rounding
    G = G + static_cast<double>(K);

    const float wetDepression = Dp;
    Dp = std::max(Dp - PET, 0.0f);
    report.evaporated += soil.evaporation + (wetDepression - Dp);

    return std::max(Q + Fi + Drunoff, 0.0f);
}

// SFB: a surface store whose lower part only evaporates, infiltration from the draining
// part into groundwater at a daily rate, and baseflow from groundwater above 25 mm.
float SfbRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    constexpr double kBaseflowThreshold = 25.0;
    const SfbParameters par = SfbParametersOf(node, callsPerDay);
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& Ss = node.sfb.surfaceStore;
    double& G = node.groundStore;
    const float capacity = std::max(par.surfaceCapacity, 0.0f);

    // Evapotranspiration, limited while the non-draining part is not full; never below 0.
    const float L = par.surfaceCapacity * par.nonDraining;
    const float D = std::max(par.evapFactor * evap * node.evapMultiplier, 0.0f);
    const float Et = Ss >= L ? D : std::clamp(par.maxEvap * Ss / L, 0.0f, D);

    // Groundwater: depletion, of which a share above the threshold leaves as baseflow and
    // the rest is lost. The depletion is a day's, each call taking its share, so that the
    // day's calls deplete the store as the day does. Baseflow and loss together never take
    // more than the store holds: beyond it both are scaled to what is there. What is lost
    // counts in model total 1.
    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    const float depletion = std::max(par.depletion, 0.0f);
    const float B = std::clamp(par.baseflowFactor, 0.0f, 1.0f);
    const double held = std::max(G, 0.0);
    double V = static_cast<float>(static_cast<double>(depletion) * held * static_cast<double>(1.0f - B));
    double wanted = G >= kBaseflowThreshold ? static_cast<double>(B * depletion) * (G - kBaseflowThreshold) : 0.0;
    HoldToStore(held, V, wanted);
    float b = 0.0f;
    if (wanted > 0.0) {
        b = drawFromStore(G, wanted);
        if (b > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, b);
            node.baseflowSalinityStep = rain * node.saltFactor / b;
            b = 0.0f;
        }
    }
    const double beforeLoss = G;
    G = std::max(G - V, 0.0);
    CountLost(node, static_cast<float>(beforeLoss - G));

    // Surface store fills; what it cannot hold runs off.
    const float W = rain + Ss;
    Ss = std::min(capacity, W);

    // Infiltration from the draining part, at the daily rate spread over the day's calls.
    if (Ss > L) {
        const float i = std::max(std::min(par.infiltration, Ss - L), 0.0f);
        G = G + static_cast<double>(i);
        Ss = Ss - i;
    }

    const float wet = Ss;
    Ss = std::max(Ss - Et, 0.0f);
    report.evaporated += wet - Ss;

    node.groundStoreReport = static_cast<float>(G);
    return std::max(b + (W > capacity ? W - capacity : 0.0f), 0.0f);
}

}  // namespace hm::engine
