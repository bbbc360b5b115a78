#include "engine/models/runoff_other_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/models/catchment.h"
#include "engine/models/runoff_soil_models.h"
#include "engine/models/smro.h"

namespace hm::engine {

namespace {

// Base flow goes to the second node only when it names a node.
constexpr std::int32_t kLastSecondNode = 8999;

bool HasSecondNode(const CatchmentNode& node) { return node.secondNode <= kLastSecondNode; }

// Depth in millimetres over the node's area as kilolitres.
float DepthToVolume(const CatchmentNode& node, double depth) {
    return static_cast<float>(depth * static_cast<double>(node.area) / 1000.0);
}

std::int32_t AtLeastOne(std::int32_t n) { return n < 1 ? 1 : n; }

// Where x falls in an SM vs RO table: at or below the first point (or no rows), past the
// last point, or between points `lower` and `lower + 1` at `weight` of the way.
struct TablePosition {
    enum class Kind { Below, Between, Above };
    Kind kind = Kind::Below;
    std::int32_t lower = 0;
    float weight = 0.0f;
};

TablePosition LocateInTable(const SmroTable& table, float x) {
    TablePosition pos;
    const std::int32_t rows = std::clamp(table.rowCount, 0, kSmroRows);
    if (rows < 1 || x <= table.soilMoisture[0]) return pos;
    for (std::int32_t j = 0; j + 1 < rows; ++j) {
        const auto lo = static_cast<std::size_t>(j);
        const float x0 = table.soilMoisture[lo];
        const float x1 = table.soilMoisture[lo + 1];
        if (x > x0 && x <= x1) {
            pos.kind = TablePosition::Kind::Between;
            pos.lower = j;
            // Two points at the same moisture: take the upper one.
            pos.weight = x1 > x0 ? (x - x0) / (x1 - x0) : 1.0f;
            return pos;
        }
    }
    pos.kind = TablePosition::Kind::Above;
    pos.lower = rows - 1;
    return pos;
}

float Interpolate(float y0, float y1, float weight) { return y0 + (y1 - y0) * weight; }

// The runoff coefficient of the table at x: 0 at or below the first point, the last
// coefficient past the last point, linear between, times `betweenFactor` there.
float TableCoefficient(const SmroTable& table, float x, float betweenFactor) {
    const TablePosition pos = LocateInTable(table, x);
    const auto lo = static_cast<std::size_t>(pos.lower);
    switch (pos.kind) {
        case TablePosition::Kind::Below:
            return 0.0f;
        case TablePosition::Kind::Above:
            return table.runoffCoefficient[lo];
        case TablePosition::Kind::Between:
            break;
    }
    return Interpolate(table.runoffCoefficient[lo], table.runoffCoefficient[lo + 1], pos.weight) *
           betweenFactor;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SDI, one step per day. The soil store S is a deficit below field capacity (negative: a
// surplus); the groundwater store G drains exponentially.
float SdiRunoff(CatchmentNode& node, float rain, float evap) {
    const auto& P = node.P;
    float& S = node.soilStore;
    double& G = node.groundStore;

    // Throughfall and evapotranspiration; a stressed soil transpires less, never negatively
    // (that would fill the soil from nothing). A field capacity of 0 or less counts as fully
    // stressed whenever there is a deficit.
    const float throughfall = std::max(rain * P[2] - P[1], 0.0f);
    const float pet = evap * node.evapMultiplier * P[5];
    float et = pet;
    if (S > 0.0f) {
        const float ratio = P[0] > 0.0f ? S / P[0] : 1.0f;
        et = std::max(pet * (1.0f - P[6] * ratio * ratio), 0.0f);
    }

    // A surplus above field capacity drains to groundwater.
    const float surplus = S < 0.0f ? -S : 0.0f;

    // Baseflow: the store's exponential drainage over the day plus the part of today's
    // surplus that gets through. A rate constant of 0 drains nothing (the limit of both
    // terms); the baseflow never exceeds the store.
    double baseflow = 0.0;
    if (P[8] > 0.0f) {
        const float drained = 1.0f - std::exp(-P[8]);
        const float c = 1.0f - drained / P[8];
        baseflow = static_cast<double>(c * surplus) + G * static_cast<double>(drained);
        baseflow = std::clamp(baseflow, 0.0, std::max(G, 0.0));
    }

    // Saturated fraction and the throughfall split.
    const float saturated = std::clamp(P[3] - P[4] * S, 0.0f, 1.0f);
    const float surface = saturated * throughfall;
    const float infiltration = throughfall - surface;

    const float interflow = P[0] > S ? P[7] * (P[0] - S) : 0.0f;

    S = S + surplus + interflow + et - infiltration;
    G = G + static_cast<double>(surplus) - baseflow;

    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    node.groundStoreReport = static_cast<float>(G);
    if (baseflow > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, baseflow);
        node.baseflowSalinityStep = static_cast<float>(static_cast<double>(rain * node.saltFactor) / baseflow);
        baseflow = 0.0;
    }
    return std::max(static_cast<float>(static_cast<double>(surface + interflow) + baseflow), 0.0f);
}

// ---------------------------------------------------------------------------------------
// SDI, several steps per day: a soil store drained daily to groundwater above a level, the
// larger of an intensity runoff and a table runoff, a groundwater threshold and a creek loss
// on the evaporative demand.
float SdiRunoffSubDaily(CatchmentNode& node, std::int32_t subStep, float rain, float evap,
                        std::int32_t subSteps) {
    const auto& P = node.P;
    float& S = node.soilStore;
    double& G = node.groundStore;
    float& ai = node.sdi.antecedentRain;
    const auto n = static_cast<float>(AtLeastOne(subSteps));

    node.baseflowVolume = 0.0f;
    const float demand = evap * P[5];
    float creekLoss = demand * P[9] / n;

    // Once a day: groundwater decay, soil evapotranspiration and drainage to groundwater
    // above P1, halved while the groundwater is at or above its threshold.
    if (subStep == 0) {
        G = G * static_cast<double>(std::min(P[7], 1.0f));
        node.modelTotal1.Day += std::max(std::min(demand, S), 0.0f);
        S = std::max(S - demand, 0.0f);
        ai = ai * 0.98f;
        if (S > P[0]) {
            float drain = (S - P[0]) * P[6] / 100.0f;
            if (G >= static_cast<double>(P[4])) drain *= 0.5f;
            drain = std::clamp(drain, 0.0f, S - P[0]);
            S = S - drain;
            G = G + static_cast<double>(drain);
        }
    }
    ai = ai + rain;

    // Baseflow of the groundwater above its threshold.
    double baseflow = 0.0;
    if (G > static_cast<double>(P[4])) {
        baseflow = static_cast<double>(std::min(P[8], 1.0f)) * (G - static_cast<double>(P[4])) /
                   static_cast<double>(n);
    }
    G = G - baseflow;

    // The creek takes its loss from the baseflow first.
    if (static_cast<double>(creekLoss) >= baseflow) {
        node.modelTotal1.Day += static_cast<float>(baseflow);
        creekLoss -= static_cast<float>(baseflow);
        baseflow = 0.0;
    } else {
        node.modelTotal1.Day += creekLoss;
        baseflow -= static_cast<double>(creekLoss);
        creekLoss = 0.0f;
    }
    if (baseflow > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, baseflow);
        baseflow = 0.0;
    }

    // Intensity runoff: a coefficient that grows with the rain above P3, at most 0.6.
    float intensity = rain > P[2] ? P[3] / 100.0f * (rain - P[2]) : 0.0f;
    intensity = std::min(intensity, 0.6f);
    const float intensityRunoff = rain * intensity;

    // Table runoff: the coefficient at the soil index, scaled as y^P12 * P11 + P13 on and
    // between the points; past the last point the last coefficient as read.
    const float index = 0.5f * rain + S;
    float fraction = 0.0f;
    const TablePosition pos = LocateInTable(node.smro, index);
    const auto lo = static_cast<std::size_t>(pos.lower);
    auto scaled = [&P](float y) {
        const float v = std::pow(y, P[11]) * P[10] + P[12];
        return std::isfinite(v) ? v : 0.0f;  // a negative coefficient to a fractional power
    };
    switch (pos.kind) {
        case TablePosition::Kind::Below:
            fraction = 0.0f;
            break;
        case TablePosition::Kind::Above:
            fraction = node.smro.runoffCoefficient[lo];
            break;
        case TablePosition::Kind::Between:
            fraction = Interpolate(scaled(node.smro.runoffCoefficient[lo]),
                                   scaled(node.smro.runoffCoefficient[lo + 1]), pos.weight);
            break;
    }
    fraction = std::min(fraction, 1.0f);
    const float tableRunoff = rain > P[1] ? fraction * (rain - P[1]) : 0.0f;

    const float surface = std::min(std::max(intensityRunoff, tableRunoff), rain);
    S = S + rain - surface;

    // What is left of the creek loss comes off the surface runoff.
    const float surfaceLoss = std::min(creekLoss, surface);
    node.modelTotal1.Day += surfaceLoss;

    const float runoff = std::max(static_cast<float>(baseflow + static_cast<double>(surface - surfaceLoss)), 0.0f);
    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = S;
    node.quickFlow = DepthToVolume(node, runoff);
    return runoff;
}

// ---------------------------------------------------------------------------------------
// V-arid: three area fractions, each with a store and an initial loss level; the rain beyond
// the level runs off through the loss function x - a tanh(x / a). The runoff is shared
// between the groundwater store and the stream.
float VarneRunoff(CatchmentNode& node, float rain, float evap) {
    const auto& P = node.P;
    VarneState& st = node.varne;
    double& G = node.groundStore;

    const float storeEvap = evap * P[9];
    float result = 0.0f;

    if (rain <= 0.0001f) {
        for (float& d : st.fractionStore) {
            d -= storeEvap;
            if (d < 0.001f) d = 0.0f;
        }
        st.wholeStore -= storeEvap;
        if (st.wholeStore < 0.001f) st.wholeStore = 0.0f;
    } else {
        // Caps of the fraction stores, as multiples of their loss level: after runoff and
        // without it.
        constexpr std::array<float, 3> kCapAfterRunoff{2.0f, 1.1f, 1.1f};
        constexpr std::array<float, 3> kCapWithoutRunoff{1.1f, 2.0f, 2.0f};
        float q = 0.0f;
        for (std::size_t i = 0; i < 3; ++i) {
            const float a = P[i];
            const float level = P[3 + i];
            const float share = P[6 + i];
            if (!(std::fabs(a) > 0.001f && share > 0.0001f)) continue;
            float& d = st.fractionStore[i];

            float x = 0.0f;
            float factor = a;
            if (a >= -0.00001f) {
                x = d >= level ? rain : rain + d - level;
                if (x < 0.00001f) x = 0.0f;
                // A store well above its level loses less: the factor falls, to 5 at least.
                if (P[11] > 0.00001f && d > level + 0.0001f) {
                    factor = std::max(std::fabs(a) - P[11] * (d - level), 5.0f);
                }
            } else {
                // Antecedent-rain form: the previous step's rain lowers the loss, but not
                // below the step's evaporation.
                float loss = level;
                if (P[10] > 0.5f) loss = std::max(evap, level - st.previousRain);
                x = rain - loss;
                if (x < 0.00001f) x = 0.0f;
                factor = -a;
            }

            if (x > 0.00001f) {
                const float r = x - factor * std::tanh(x / factor);
                q += share * r;
                d = std::min(rain - r - storeEvap + d, kCapAfterRunoff[i] * level);
                if (d < 0.0001f) d = 0.0f;
            } else {
                d = std::min(rain - storeEvap + d, kCapWithoutRunoff[i] * level);
                if (d < 0.001f) d = 0.0f;
            }
        }

        // Sharing between groundwater and the stream; a preferred path takes the first P15 mm.
        const float path = P[14];
        if (path <= 0.1f) {
            G = G + static_cast<double>(P[12] * q);
            result = q * (1.0f - P[12]);
        } else if (q > 0.0001f) {
            if (q <= path) {
                G = G + static_cast<double>(q);
                result = 0.0f;
            } else {
                const float recharge = path + (q - path) * P[12];
                G = G + static_cast<double>(recharge);
                result = q - recharge;
            }
        }

        st.wholeStore = rain - q - storeEvap + st.wholeStore;
        if (st.wholeStore < 0.001f) st.wholeStore = 0.0f;
    }

    // Groundwater discharge, every step; never more than the store holds.
    double discharge = std::clamp(static_cast<double>(P[13]) * G, 0.0, std::max(G, 0.0));
    G = G - discharge;
    if (G < 0.001) G = 0.0;
    node.baseflowSalinityStep = 0.0f;
    if (HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, discharge);
    } else {
        node.baseflowVolume = 0.0f;
        result = static_cast<float>(static_cast<double>(result) + discharge);
    }

    st.previousRain = rain;
    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = st.wholeStore;
    return result;
}

// ---------------------------------------------------------------------------------------
// HMfile: the interception and soil stores of HM-1, a contributing fraction from the normal
// distribution or the SM vs RO table, and recharge split between two groundwater stores.
// Daily rates are divided by the sub-steps per day.
float HmFileRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap,
                   std::int32_t subSteps) {
    const auto& P = node.P;
    float& I = node.hmfile.interceptionStore;
    float& S = node.soilStore;
    double& G1 = node.groundStore;
    double& G2 = node.hmfile.groundStore2;
    const auto n = static_cast<double>(AtLeastOne(subSteps));

    if (subStep == 0) node.antecedentIndex *= P[4];
    node.antecedentIndex += rain;

    // Groundwater discharge.
    const double d1 = std::min(static_cast<double>(std::min(P[5], 1.0f)) * G1 / n, G1);
    G1 = G1 - d1;
    const double d2 = std::min(static_cast<double>(std::min(P[6], 1.0f)) * G2 / n, G2);
    G2 = G2 - d2;
    node.baseflowVolume = 0.0f;

    // The creek loss is met from the discharge first.
    double creekLoss = static_cast<double>(P[11] * evap) / n;
    const float demand = static_cast<float>(static_cast<double>(P[7] * evap) / n);
    double d = d1 + d2;
    if (creekLoss >= d) {
        creekLoss -= d;
        d = 0.0;
    } else {
        d -= creekLoss;
        creekLoss = 0.0;
    }
    if (d > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, d);
        d = 0.0;
    }

    // Contributing fraction.
    float o = 0.0f;
    if (node.smroInUse == 0) {
        o = Hm1ContributingFraction(S + I + 0.5f * rain, P[0], P[2]);
    } else if (node.smroInUse == 1) {
        o = std::min(TableCoefficient(node.smro, S + I + P[2] * rain, 1.0f), 1.0f);
    }

    // Interception.
    const float wetted = I + rain;
    const float excess = P[1] < wetted ? wetted - P[1] : 0.0f;
    I = std::max(std::min(P[1], wetted), 0.0f);

    // Infiltration, recharge (less its loss) and direct runoff.
    S = S + excess * (1.0f - o);
    float recharge = P[9] * o * excess;
    node.modelTotal1.Day += P[10] * recharge;
    recharge = recharge * (1.0f - P[10]);
    G1 = G1 + static_cast<double>(P[3] * recharge);
    G2 = G2 + static_cast<double>((1.0f - P[3]) * recharge);
    const float direct = o * excess * (1.0f - P[9]);

    // Interception drainage into the soil, then soil evapotranspiration.
    float drainage = 0.0f;
    if (I > 0.0f) {
        drainage = std::min(I * (1.0f - P[8]), I);
        I = I - drainage;
    }
    node.modelTotal1.Day += std::min(demand, S + drainage);
    S = std::max(S + drainage - demand, 0.0f);

    // The rest of the creek loss comes off the runoff; all of it is counted as lost.
    node.modelTotal1.Day += static_cast<float>(creekLoss);
    const float runoff = std::max(static_cast<float>(d + static_cast<double>(direct) - creekLoss), 0.0f);
    node.groundStoreReport = static_cast<float>(G1 + G2);
    node.soilStoreReport = I + S;
    node.quickFlow = DepthToVolume(node, runoff);
    return runoff;
}

// ---------------------------------------------------------------------------------------
// HMln: as HMfile, with rates per call, a wetness index that counts the groundwater, and a
// creek loss on the evapotranspiration demand.
float HmLnRunoff(CatchmentNode& node, float rain, float evap) {
    const auto& P = node.P;
    float& I = node.hmln.interceptionStore;
    float& S = node.soilStore;
    double& G1 = node.groundStore;
    double& G2 = node.hmln.groundStore2;

    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    const float demand = P[7] * evap;
    float creekLoss = P[11] * demand;

    const double d1 = std::min(static_cast<double>(std::min(P[5], 1.0f)) * G1, G1);
    const double d2 = std::min(static_cast<double>(std::min(P[6], 1.0f)) * G2, G2);
    G1 = G1 - d1;
    G2 = G2 - d2;
    double d = d1 + d2;

    // The creek loss is met from the discharge first.
    if (d <= static_cast<double>(creekLoss)) {
        node.modelTotal1.Day += static_cast<float>(d);
        creekLoss -= static_cast<float>(d);
        d = 0.0;
    } else {
        node.modelTotal1.Day += creekLoss;
        d -= static_cast<double>(creekLoss);
        creekLoss = 0.0f;
    }
    if (d > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, d);
        d = 0.0;
    }

    // Interception.
    const float wetted = rain + I;
    I = std::min(P[1], wetted);
    const float excess = wetted >= P[1] ? wetted - P[1] : 0.0f;

    // Wetness index and contributing fraction. Between table points the coefficient is
    // raised by 0.1 percent, but a fraction never passes 1 (more would run off than fell).
    const float wetness = static_cast<float>(static_cast<double>(P[4]) * (G1 + G2)) + rain + S + I;
    float o = 0.0f;
    if (node.smroInUse == 1) {
        o = std::min(TableCoefficient(node.smro, wetness, 1.001f), 1.0f);
    } else {
        o = Hm1ContributingFraction(wetness, P[0], P[2]);
    }

    const float q = excess * o;
    const float recharge = (1.0f - P[10]) * P[9] * q;
    G1 = G1 + static_cast<double>(P[3] * recharge);
    G2 = G2 + static_cast<double>((1.0f - P[3]) * recharge);
    S = S + excess * (1.0f - o);

    float drainage = 0.0f;
    if (I > 0.0f) {
        drainage = std::min((1.0f - P[8]) * I, I);
        I = I - drainage;
    }
    const float soil = S + drainage;
    node.modelTotal1.Day += std::min(demand, soil);
    S = std::max(soil - demand, 0.0f);

    float runoff = static_cast<float>(static_cast<double>((1.0f - P[9]) * q) + d);
    if (creekLoss <= runoff) {
        node.modelTotal1.Day += creekLoss;
        runoff -= creekLoss;
    } else {
        node.modelTotal1.Day += runoff;
        runoff = 0.0f;
    }
    runoff = std::max(runoff, 0.0f);

    node.quickFlow = DepthToVolume(node, runoff);
    node.groundStoreReport = static_cast<float>(G1);
    node.soilStoreReport = S;
    return runoff;
}

// ---------------------------------------------------------------------------------------
// Urban surfaces: connected roofs, connected paved surfaces and pervious surfaces, each with
// an initial loss and a runoff fraction. The initial-loss stores do not carry water from one
// step to the next: every step with rain starts them empty.
float UrbanSurfaceRunoff(CatchmentNode& node, float rain) {
    auto& P = node.P;
    UrbanSurfaceState& st = node.urbanSurface;
    float runoff = 0.0f;

    if (rain > 0.00001f) {
        // The retention factors of the three stores are switched off.
        P[2] = 0.0f;
        P[5] = 0.0f;
        P[8] = 0.0f;

        auto excessOf = [rain](float loss, double store) {
            const double room = static_cast<double>(loss) - store;
            double x = static_cast<double>(rain) > room ? static_cast<double>(rain) - room : 0.0;
            if (x < 0.00001) x = 0.0;
            return x;
        };
        const double roofExcess = excessOf(P[0], static_cast<double>(st.roofStore));
        const double pavedExcess = excessOf(P[3], st.pavedStore);
        const double perviousExcess = excessOf(P[6], st.perviousStore);
        st.roofStore = 0.0f;
        st.pavedStore = 0.0;
        st.perviousStore = 0.0;

        if (node.area > 0.00001f) {
            runoff = static_cast<float>(
                (static_cast<double>(P[1] * node.roofArea) * roofExcess +
                 static_cast<double>(P[4] * node.pavedArea) * pavedExcess +
                 static_cast<double>(P[7] * node.perviousArea) * perviousExcess) /
                static_cast<double>(node.area));
        }
        node.modelTotal1.Day += rain - runoff;
    }

    node.groundStoreReport = 0.0f;
    node.soilStoreReport = 0.0f;
    return runoff;
}

// ---------------------------------------------------------------------------------------
// Sacramento soil moisture accounting: upper and lower zone tension and free water stores,
// a permanent and an additional impervious area, percolation driven by the lower zone's
// deficiency, and primary and supplementary baseflow. A storm's water is worked through in
// increments; in runs of one step per day the day is split into a rain-duration fraction and
// the rest, each its own pass.
namespace {

// a / b, or 0 when b is no capacity at all.
double Ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

// Most increments of one pass: enough for any real storm (about 5,000 mm), and a bound on
// the work of absurd input.
constexpr std::int32_t kMaxIncrements = 1000;

}  // namespace

float SacramentoRunoff(CatchmentNode& node, float rain, float evap, std::int32_t subSteps) {
    const auto& P = node.P;
    SacramentoState& st = node.sacramento;
    float& uztwc = st.uztwc;
    float& uzfwc = st.uzfwc;
    float& lztwc = st.lztwc;
    float& adimc = st.adimc;
    double& lzfpc = st.lzfpc;
    double& lzfsc = st.lzfsc;

    const float lztwm = P[0];
    const float uzfwm = P[1];
    const float uzk = P[2];
    const float rexp = P[3];
    const float uztwm = P[4];
    const float pfree = P[5];
    const float zperc = P[6];
    const float lzfpm = P[7];
    const float lzsk = P[8];
    const float pctim = P[9];
    const float lzfsm = P[10];
    const float lzpk = P[11];
    const float adimp = P[12];
    const float rserv = P[13];

    // 1-2. Evapotranspiration demand, met first from the upper zone tension water.
    const float ep = P[14] * evap * node.evapMultiplier;
    float e1 = static_cast<float>(static_cast<double>(ep) * Ratio(uztwc, uztwm));
    if (uztwc <= e1) {
        node.modelTotal1.Day += uztwc;
        e1 = uztwc;
        uztwc = 0.0f;
    } else {
        uztwc -= e1;
        node.modelTotal1.Day += e1;
    }
    const float red = ep - e1;

    // 3. Then from the upper zone free water.
    float e2 = 0.0f;
    if (red > 0.0f) {
        if (uzfwc > red) {
            uzfwc -= red;
            e2 = red;
            node.modelTotal1.Day += red;
        } else {
            e2 = uzfwc;
            uzfwc = 0.0f;
        }
    }

    // 4. Free water is not held while tension water is relatively drier: both take the
    // common ratio.
    if (Ratio(uztwc, uztwm) < Ratio(uzfwc, uzfwm)) {
        const double common = Ratio(static_cast<double>(uztwc) + uzfwc, static_cast<double>(uztwm) + uzfwm);
        uztwc = static_cast<float>(uztwm * common);
        uzfwc = static_cast<float>(uzfwm * common);
    }

    // 5. The rest of the demand from the lower zone tension water.
    if (ep > 0.0f) {
        const float e3 = static_cast<float>(static_cast<double>(red - e2) *
                                            Ratio(lztwc, static_cast<double>(lztwm) + uztwm));
        if (e3 > 0.0f) {
            const float taken = std::min(e3, lztwc);
            lztwc -= taken;
            node.modelTotal1.Day += taken;
        }
    }

    // 6. Resupply of the lower zone tension water from the free water above the reserve,
    // the supplementary store first. What the free stores cannot give is not moved.
    const double saved = static_cast<double>(rserv) * (static_cast<double>(lzfpm) + lzfsm);
    const double ratlzt = Ratio(lztwc, lztwm);
    const double ratlz = Ratio(lzfpc + lzfsc - saved + lztwc,
                               static_cast<double>(lzfpm) + lzfsm - saved + lztwm);
    if (ratlzt < ratlz) {
        const double del = static_cast<double>(lztwm) * (ratlz - ratlzt);
        const double fromSupplementary =
            std::clamp(del, 0.0, std::max(lzfsc - static_cast<double>(rserv * lzfsm), 0.0));
        lzfsc -= fromSupplementary;
        const double fromPrimary = std::clamp(del - fromSupplementary, 0.0, std::max(lzfpc, 0.0));
        lzfpc -= fromPrimary;
        lztwc = static_cast<float>(static_cast<double>(lztwc) + fromSupplementary + fromPrimary);
    }

    // 7. Permanent impervious runoff on a step whose rain beats the demand.
    const float roimp = rain > ep ? pctim * rain : 0.0f;
    double direct = roimp;

    // 8. Evaporation from the additional impervious store.
    const float e5 = static_cast<float>(
        e1 + static_cast<double>(adimc - e1 - uztwc) * Ratio(red, static_cast<double>(lztwm) + uztwm));
    adimc = std::max(adimc - e5, 0.0f);

    // 9. Rain fills the upper zone tension water; the excess goes on.
    float twx = 0.0f;
    if (uztwc + rain - uztwm > 0.0f) {
        twx = uztwc + rain - uztwm;
        uztwc = uztwm;
    } else {
        uztwc += rain;
    }

    // 10. The share of the step the rain lasts.
    float duration = 1.0f;
    if (twx >= 25.4f) {
        duration = 1.0f - 12.7f / twx;
    } else if (twx >= 5.1f) {
        duration = 0.5f * std::sqrt(twx / 25.4f);
    }

    // Per-day drainage rates beyond 0..1 have no meaning; kept within it so the depletion
    // factors stay real.
    const float uzkDay = std::clamp(uzk, 0.0f, 1.0f);
    const float lzpkDay = std::clamp(lzpk, 0.0f, 1.0f);
    const float lzskDay = std::clamp(lzsk, 0.0f, 1.0f);
    const float lowerCapacity = lztwm + lzfpm + lzfsm;

    // 11. The passes and their increments.
    const bool daily = subSteps < 2;
    const std::int32_t passes = daily ? 2 : 1;
    double baseflow = 0.0;  // B
    double surface = 0.0;   // U: interflow and free water surplus
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        const float pav = pass == 0 ? twx : 0.0f;
        const float fraction = pass == 0 ? duration : 1.0f - duration;

        std::int32_t ninc = 1;
        if (daily) {
            const float count = (fraction * uzfwc + pav) * 0.2f;
            ninc = count >= static_cast<float>(kMaxIncrements)
                       ? kMaxIncrements
                       : static_cast<std::int32_t>(std::max(count, 0.0f)) + 1;
        }
        const float dinc = fraction / static_cast<float>(ninc);
        const float pinc = pav / static_cast<float>(ninc);

        const double duz = 1.0 - std::pow(1.0 - static_cast<double>(uzkDay), static_cast<double>(dinc));
        const double dlzp = 1.0 - std::pow(1.0 - static_cast<double>(lzpkDay), static_cast<double>(dinc));
        const double dlzs = 1.0 - std::pow(1.0 - static_cast<double>(lzskDay), static_cast<double>(dinc));

        for (std::int32_t inc = 0; inc < ninc; ++inc) {
            // Runoff of the additional impervious area, never more than the increment's
            // water (a store above its capacities would otherwise make water).
            const double wet = Ratio(static_cast<double>(adimc) - uztwc, lztwm);
            double addro = std::min(static_cast<double>(pinc) * wet * wet, static_cast<double>(pinc));

            // Baseflow of the lower zone free stores.
            const double bfp = dlzp * lzfpc;
            const double bfs = dlzs * lzfsc;
            lzfpc -= bfp;
            lzfsc -= bfs;
            baseflow += bfp + bfs;

            if (pav + uzfwc > 0.0f) {
                // Percolation, raised by the lower zone's deficiency and limited by the
                // upper free water and the room below.
                double perc = static_cast<double>(dinc) *
                              (static_cast<double>(lzsk) * lzfsm + static_cast<double>(lzfpm) * lzpk) *
                              Ratio(uzfwc, uzfwm);
                const double def = static_cast<double>(lowerCapacity) - (lzfsc + lzfpc + lztwc);
                const double defr = Ratio(def, lowerCapacity);
                if (defr >= 0.0001) {
                    perc *= rexp >= 0.01f ? zperc * std::pow(defr, static_cast<double>(rexp)) + 1.0
                                          : static_cast<double>(zperc) + 1.0;
                }
                perc = std::clamp(std::min(perc, static_cast<double>(uzfwc)), 0.0, std::max(def, 0.0));

                // Interflow from the rest of the upper free water.
                const double sif = duz * (static_cast<double>(uzfwc) - perc);
                uzfwc = static_cast<float>(static_cast<double>(uzfwc) - perc - sif);
                surface += sif;

                // Percolation fills the lower tension water; the free share and any
                // overflow go to the free stores.
                lztwc = static_cast<float>(static_cast<double>(lztwc) + (1.0 - pfree) * perc);
                double percf = pfree * perc;
                if (lztwc > lztwm) {
                    percf += static_cast<double>(lztwc - lztwm);
                    lztwc = lztwm;
                }

                double fracp = 0.0;
                if (lzfsm > 0.00001f && lzfpm > 0.00001f) {
                    const double hpl = static_cast<double>(lzfpm) / (static_cast<double>(lzfpm) + lzfsm);
                    const double ratlp = 1.0 - lzfpc / lzfpm;
                    const double ratls = 1.0 - lzfsc / lzfsm;
                    // Both stores full: share by capacity.
                    fracp = ratlp + ratls > 0.0 ? 2.0 * hpl * ratlp / (ratlp + ratls) : hpl;
                } else {
                    fracp = lzfsm <= 0.00001f ? 1.0 : 0.0;
                }
                fracp = std::clamp(fracp, 0.0, 1.0);
                lzfpc += fracp * percf;
                lzfsc += (1.0 - fracp) * percf;

                // The increment's water enters the upper free store; its surplus runs off.
                // The additional impervious store takes the increment twice over, as this
                // model has always done.
                if (pinc > 0.0f) {
                    uzfwc += pinc;
                    if (uzfwc > uzfwm) {
                        const double sur = static_cast<double>(uzfwc - uzfwm);
                        surface += sur;
                        addro += (1.0 - addro / pinc) * sur;
                        adimc = static_cast<float>(static_cast<double>(adimc) + pinc - sur);
                        uzfwc = uzfwm;
                    } else {
                        adimc += pinc;
                    }
                    adimc = static_cast<float>(static_cast<double>(adimc) + pinc - addro);
                    direct += static_cast<double>(adimp) * addro;
                }
            }
        }
    }

    // 12. Baseflow to the second node, off the pervious part of the catchment.
    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    if (baseflow > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, (1.0 - pctim) * baseflow);
        node.baseflowSalinityStep = static_cast<float>(static_cast<double>(rain * node.saltFactor) / baseflow);
        baseflow = 0.0;
    }

    // 13. Runoff less a channel loss of 1 percent of the demand.
    const double total = direct + (1.0 - pctim - adimp) * (surface + baseflow) - 0.01 * ep;
    const float runoff = std::max(static_cast<float>(total), 0.0f);
    node.quickFlow = DepthToVolume(node, runoff);
    node.groundStoreReport = static_cast<float>(lzfpc + lztwc + lzfsc);
    node.soilStoreReport = uzfwc + uztwc;
    return runoff;
}

}  // namespace hm::engine
