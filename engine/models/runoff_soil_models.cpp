#include "engine/models/runoff_soil_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/models/catchment.h"
#include "engine/models/per_day.h"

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

// Upper tail of the standard normal distribution at 0.0, 0.1, ... 3.0, to four decimals.
constexpr std::array<float, 31> kNormalUpperTail{
    0.5000f, 0.4602f, 0.4207f, 0.3821f, 0.3446f, 0.3085f, 0.2743f, 0.2420f,
    0.2119f, 0.1841f, 0.1587f, 0.1357f, 0.1151f, 0.0968f, 0.0808f, 0.0668f,
    0.0548f, 0.0446f, 0.0359f, 0.0287f, 0.0228f, 0.0179f, 0.0139f, 0.0107f,
    0.0082f, 0.0062f, 0.0047f, 0.0035f, 0.0026f, 0.0019f, 0.0013f};

// Beyond this many standard deviations no part of the catchment differs from the median.
constexpr float kLargestDeviation = 3.101f;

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
};

Hm1Parameters Hm1ParametersOf(const CatchmentNode& node) {
    const auto& p = node.parameters;
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]};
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
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]};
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
    const auto& p = node.callParameters.For(node.parameters, AwbmPerCall, calls);
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14]};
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
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<5, kCatchment>, calls);
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
}

}  // namespace

float Hm1ContributingFraction(float wetness, float medianMoisture, float spread) {
    // Distance from the median in standard deviations. With no spread every part of the
    // catchment has the median capacity: exactly at it counts as the median (0.5), any
    // other wetness as infinitely far.
    float z = 0.0f;
    if (spread > 0.0f) {
        z = std::fabs(medianMoisture - wetness) / spread;
    } else if (wetness != medianMoisture) {
        z = std::numeric_limits<float>::infinity();
    }
    float fraction = 0.0f;
    if (z <= kLargestDeviation) {  // a NaN distance counts as beyond the table
        // Nearest tenth, rounded up from 0.075 past each tenth; 3.1 lies past the table.
        const auto m = static_cast<std::size_t>((z + 0.025f) * 10.0f);
        fraction = m < kNormalUpperTail.size() ? kNormalUpperTail[m] : 0.0f;
    }
    // Wetter than the median: the capacities below the wetness are the larger side.
    if (wetness > medianMoisture) fraction = 1.0f - fraction;
    return std::min(fraction, 1.0f);
}

// HM-1: canopy and interception stores, a soil store fed by the part of the excess that
// does not run off, a ground store that drains a fixed fraction each step, a linear routing
// store for the surface runoff and a creek loss from evaporation. Model total 1 counts the
// losses: recharge lost, soil evapotranspiration and creek loss.
float Hm1Runoff(CatchmentNode& node, float rain, float evap) {
    const Hm1Parameters par = Hm1ParametersOf(node);
    Hm1State& st = node.hm1;
    float& S = node.soilStore;
    double& G = node.groundStore;

    // The routing store keeps between none and all of its water.
    const float K = std::clamp(par.routingKeep, 0.0f, 1.0f);
    const float t = evap * par.panFactor;  // potential soil evapotranspiration
    float v = evap * par.creekLoss;        // creek loss still to be met

    // Ground store discharge; the creek takes its loss from it first, and what is left
    // goes to the second node when there is one, else into the runoff.
    float w = 0.0f;
    if (G > 0.0) {
        w = drawFromStore(G, G * static_cast<double>(par.groundDischarge));
        if (w > 0.0f) node.baseflowSalinityStep = rain * node.saltFactor / w;
        if (v >= w) {
            v = v - w;
            w = 0.0f;
        } else {
            w = w - v;
            v = 0.0f;
        }
        node.baseflowVolume = 0.0f;
        if (w > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, w);
            w = 0.0f;
        }
    }

    // Canopy: the room it offers is taken from the rain and evaporates within the step.
    float F = rain;
    if (par.canopyCapacity > 0.0f) {
        const float room = par.canopyCapacity - st.canopyStore;
        F = rain >= room ? rain - room : 0.0f;
        st.canopyStore = 0.0f;
    }

    // Share of the catchment that produces runoff at the present wetness.
    const float H = st.interceptionStore + S + 0.5f * F;
    const float O = Hm1ContributingFraction(H, par.medianMoisture, par.spread);

    // Interception store: what it cannot hold is the excess.
    const float wetted = st.interceptionStore + F;
    const float Q = wetted > par.interceptionCapacity ? wetted - par.interceptionCapacity : 0.0f;
    st.interceptionStore = std::max(std::min(wetted, par.interceptionCapacity), 0.0f);

    // The excess infiltrates outside the contributing share; inside it, part recharges
    // the ground store (less a lost fraction) and the rest runs off the surface.
    S = S + Q * (1.0f - O);
    const float Rs = (1.0f - par.rechargeShare) * Q * O;
    const float W = par.rechargeShare * Q * O;
    G = G + static_cast<double>((1.0f - par.rechargeLoss) * W);
    node.modelTotal1.Day += par.rechargeLoss * W;

    // Interception store drains into the soil.
    float X = 0.0f;
    if (st.interceptionStore > 0.0f) {
        X = std::max(t, st.interceptionStore - std::pow(st.interceptionStore, par.interceptionExponent));
        X = std::min(X, st.interceptionStore);
        st.interceptionStore -= X;
    }

    // Soil evapotranspiration takes what the soil holds, up to the potential.
    S = S + X;
    node.modelTotal1.Day += std::min(t, S);
    S = std::max(S - t, 0.0f);

    // Soil moisture discharge, never more than the soil holds.
    const float D = std::clamp(X * par.soilDischarge * S, 0.0f, S);
    S = std::max(S - D, 0.0f);

    // Linear routing of the surface runoff.
    st.routingStore += static_cast<double>(Rs);
    const float Ro = static_cast<float>(static_cast<double>(1.0f - K) * st.routingStore);
    st.routingStore = std::max(st.routingStore - static_cast<double>(Ro), 0.0);

    // Creek loss from what is left of the potential after the discharge met its part.
    float runoff = D + w + Ro;
    const float L = v + 0.000001f > runoff ? runoff : v;
    runoff -= L;
    node.modelTotal1.Day += L;

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = S;
    return std::max(runoff, 0.0f);
}

// SimHyd: interception, infiltration that falls exponentially with soil wetness,
// interflow and recharge in proportion to wetness, saturation excess to groundwater and a
// linear groundwater store. Each call takes its share of the day's rates.
float SimhydRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    const SimhydParameters par = SimhydParametersOf(node, callsPerDay);
    float& I = node.simhyd.interceptionStore;
    float& S = node.soilStore;
    double& G = node.groundStore;
    const float SMSC = par.soilCapacity;

    const float PET = evap * node.evapMultiplier;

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

    // Interception store fills, spills its excess and evaporates first.
    const float wetted = rain + I;
    const float held = std::min(par.interceptionCapacity, wetted);
    const float X = par.interceptionCapacity < wetted ? wetted - par.interceptionCapacity : 0.0f;
    const float Ei = std::min(held, PET);
    I = held - Ei;
    if (I < 0.0000001f) I = 0.0f;

    // Infiltration of the excess. A soil of no capacity counts as dry: it infiltrates at
    // the full rate and gives neither interflow nor recharge.
    float Q = 0.0f;
    float F = 0.0f;
    float K = 0.0f;
    float Is = 0.0f;
    if (X > 0.0f) {
        const float C = SMSC > 0.0f ? par.infiltrationCoeff * std::exp(-par.infiltrationExponent * S / SMSC)
                                    : par.infiltrationCoeff;
        const float J = std::min(X, C);
        Q = X > C ? X - C : 0.0f;
        if (SMSC > 0.0f) {
            F = par.interflowCoeff * J * S / SMSC;
            K = S * par.rechargeCoeff * (J - F) / SMSC;
        }
        Is = std::max(J - K - F, 0.0f);
    }

    // Soil evapotranspiration, limited by wetness.
    const float Lm = SMSC > 0.0f ? par.maxSoilEvap * S / SMSC : par.maxSoilEvap;
    float Es = std::min(PET - Ei, Lm);
    if (Es < 0.0f) Es = 0.0f;

    // The soil holds up to its capacity; recharge and what it cannot hold go to groundwater.
    const float capacity = std::max(SMSC, 0.0f);
    const float V = std::max(S + Is - Es, 0.0f);
    S = std::min(capacity, V);
    G = G + static_cast<double>(K) + static_cast<double>(V > capacity ? V - capacity : 0.0f);

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = S;
    return std::max(Q + F + b, 0.0f);
}

namespace {

// The AWBM canopy fills first and dries by its capacity over a day (`drying` a call); returns
// the rain it lets through.
float awbmThroughCanopy(AwbmState& st, float rain, float CI, float drying) {
    float u = 0.0f;
    const float room = CI - st.canopyStore;
    if (rain < room) {
        st.canopyStore += rain;
    } else {
        st.canopyStore = CI;
        u = rain - room;
    }
    st.canopyStore = std::max(st.canopyStore - drying, 0.0f);
    return u;
}

// The AWBM initial loss: once it is satisfied, a fraction of the rain u runs off at once.
// Returns that direct runoff and takes it from u.
float awbmInitialLossRunoff(AwbmState& st, float& u, float IL, float OF, float ALI) {
    float filled = 0.0f;
    float x = 0.0f;
    if (u >= IL - st.initialLossStore) {
        filled = IL;
        x = u - (IL - st.initialLossStore);
    } else {
        filled = st.initialLossStore + u;
    }
    st.initialLossStore = std::max(filled * ALI, 0.0f);
    const float M = std::clamp(x * OF, 0.0f, std::max(u, 0.0f));
    u = std::max(u - M, 0.0f);
    return M;
}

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
float AwbmRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    const AwbmParameters par = AwbmParametersOf(node, callsPerDay);
    AwbmState& st = node.awbm;
    double& G = node.groundStore;

    const float PF = par.panFactor;
    const float KS = std::clamp(par.routingKeep, -3.0f, 0.9999f);
    const float BFI = par.baseflowIndex;
    const float CI = node.parameters[9];  // the canopy's capacity, a store
    const float IL = par.initialLoss;
    const float OF = par.ongoingFraction;
    // A share of the initial-loss store carried to the next step, at most all of it.
    const float ALI = std::clamp(par.antecedentIndex, 0.0f, 1.0f);
    const float CL = par.creekLoss;
    const std::array<float, 3> capacity{par.capacity1, par.capacity2, par.capacity3};
    const std::array<float, 3> share{par.area1, par.area2, par.area3 < 0.0001f ? 1.0f - par.area1 - par.area2 : par.area3};
    const std::array<float*, 3> store{&st.store1, &st.store2, &st.store3};

    const float PET = PF * evap * node.evapMultiplier;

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

    float u = awbmThroughCanopy(st, rain, CI, par.canopyDrying);
    float M = 0.0f;
    if (callsPerDay >= 2) M = awbmInitialLossRunoff(st, u, IL, OF, ALI);

    // Net input to the three stores; a store cannot give more evapotranspiration than it holds.
    u = u - PET;
    float excess = 0.0f;
    for (std::size_t i = 0; i < store.size(); ++i) {
        float& Si = *store[i];
        Si = Si + u;
        node.modelTotal1.Day += share[i] * PET;
        if (Si > capacity[i]) {
            excess += share[i] * (Si - capacity[i]);
            Si = capacity[i];
        }
        if (Si < 0.0f) {
            node.modelTotal1.Day += share[i] * Si;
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
    if (PF > 0.0f) runoff -= PET * CL / PF;

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = share[0] * st.store1 + share[1] * st.store2 + share[2] * st.store3;
    return std::max(runoff, 0.0f);
}

// Hydlog: an interception store that never empties, infiltration that falls exponentially
// with soil wetness, a depression store that takes part of the infiltration excess,
// interflow and recharge in proportion to wetness, and a non-linear groundwater store. Each
// call takes its share of the day's rates.
float HydlogRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    const HydlogParameters par = HydlogParametersOf(node, callsPerDay);
    HydlogState& st = node.hydlog;
    float& S = node.soilStore;
    double& G = node.groundStore;
    const float N = callsOf(callsPerDay);
    const float SMSC = par.soilCapacity;
    // A soil of no capacity counts as dry: no evapotranspiration, interflow or recharge,
    // and the full infiltration rate.
    const bool hasSoil = SMSC > 0.0f;

    const float PET = evap * node.evapMultiplier;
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
    const float room = par.interceptionCapacity - st.interceptionStore;
    if (rain < room) {
        st.interceptionStore += rain;
    } else {
        st.interceptionStore = par.interceptionCapacity;
        x = rain - room;
    }

    // Infiltration up to the capacity; the rest is infiltration excess.
    const float C =
        hasSoil ? par.infiltrationCoeff * std::exp(-par.infiltrationExponent * S / SMSC) : par.infiltrationCoeff;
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
    if (ex > 0.0f) {
        float Z = std::exp(-Dp / ex) * (Dp - par.depressionCapacity * par.depressionCoeff) / N;
        Z = std::max(Z, -Dp);
        if (Z >= ex) {
            Dp = Dp + ex;
            Q = 0.0f;
        } else {
            Dp = Dp + Z;
            Q = ex - Z;
        }
        if (Dp > par.depressionCapacity) {
            Q += Dp - par.depressionCapacity;
            Dp = par.depressionCapacity;
        }
    }

    // Soil: recharge and interflow in proportion to wetness before this step's change; the
    // soil cannot give more than it holds.
    float K = 0.0f;
    float Fi = 0.0f;
    if (hasSoil) {
        K = par.rechargeCoeff * F * S / SMSC;
        Fi = par.interflowCoeff * F * S / SMSC;
    }
    S = std::max(S + F - K - Fi - Es, 0.0f);
    G = G + static_cast<double>(K);

    Dp = std::max(Dp - PET, 0.0f);

    return std::max(Q + Fi + Drunoff, 0.0f);
}

// SFB: a surface store whose lower part only evaporates, infiltration from the draining
// part into groundwater at a daily rate, and baseflow from groundwater above 25 mm.
float SfbRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    constexpr double kBaseflowThreshold = 25.0;
    const SfbParameters par = SfbParametersOf(node, callsPerDay);
    float& Ss = node.sfb.surfaceStore;
    double& G = node.groundStore;
    const float capacity = std::max(par.surfaceCapacity, 0.0f);

    // Evapotranspiration, limited while the non-draining part is not full.
    const float L = par.surfaceCapacity * par.nonDraining;
    const float D = par.evapFactor * evap * node.evapMultiplier;
    const float Et = Ss >= L ? D : std::min(D, par.maxEvap * Ss / L);

    // Groundwater: depletion, of which a share above the threshold leaves as baseflow and
    // the rest is lost. The store never goes below 0. The depletion is a day's, each call
    // taking its share, so that the day's calls deplete the store as the day does. What is
    // lost counts in model total 1.
    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    const float depletion = par.depletion;
    const float V = static_cast<float>(static_cast<double>(depletion) * G * static_cast<double>(1.0f - par.baseflowFactor));
    float b = 0.0f;
    const double beforeLoss = G;
    if (G >= kBaseflowThreshold) {
        b = drawFromStore(G, static_cast<double>(par.baseflowFactor * depletion) * (G - kBaseflowThreshold));
        const double drawn = G;
        G = std::max(G - static_cast<double>(V), 0.0);
        node.modelTotal1.Day += static_cast<float>(drawn - G);
        if (b > 0.0f && hasSecondNode(node)) {
            node.baseflowVolume = volumeOf(node, b);
            node.baseflowSalinityStep = rain * node.saltFactor / b;
            b = 0.0f;
        }
    } else {
        G = std::max(G - static_cast<double>(V), 0.0);
        node.modelTotal1.Day += static_cast<float>(beforeLoss - G);
    }

    // Surface store fills; what it cannot hold runs off.
    const float W = rain + Ss;
    Ss = std::min(capacity, W);

    // Infiltration from the draining part, at the daily rate spread over the day's calls.
    if (Ss > L) {
        const float i = std::max(std::min(par.infiltration, Ss - L), 0.0f);
        G = G + static_cast<double>(i);
        Ss = Ss - i;
    }

    Ss = std::max(Ss - Et, 0.0f);

    node.groundStoreReport = static_cast<float>(G);
    return std::max(b + (W > capacity ? W - capacity : 0.0f), 0.0f);
}

}  // namespace hm::engine
