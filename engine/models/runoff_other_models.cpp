#include "engine/models/runoff_other_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/models/catchment.h"
#include "engine/models/per_day.h"
#include "engine/models/runoff_rules.h"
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

using ParameterLine = std::array<float, 15>;
constexpr auto kCatchment = hm::runoff::Reader::Catchment;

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

// The parameters of Sdi, from the catchment's parameter line.
struct SdiDailyParameters {
    float fieldCapacity;         // field capacity, mm
    float throughfallIntercept;  // throughfall intercept, mm
    float throughfallSlope;      // throughfall slope
    float saturatedAtZero;       // saturated share at zero deficit
    float saturatedFall;         // fall of the saturated share per mm of deficit
    float panFactor;             // potential evapotranspiration per unit of evaporation
    float stressFactor;          // soil stress factor
    float interflowFactor;       // interflow factor
    float baseflowRate;          // baseflow rate constant
};

SdiDailyParameters SdiDailyParametersOf(const CatchmentNode& node) {
    const auto& p = node.parameters;
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]};
}

// The parameters of SdiRunoffSubDaily, from the catchment's parameter line.
struct SdiSubDailyParameters {
    float drainLevel;          // soil store level above which the store drains to groundwater, mm
    float tableThreshold;      // rain threshold of the table runoff, mm
    float intensityThreshold;  // rain threshold of the intensity runoff, mm
    float intensityCoeff;      // intensity runoff coefficient, percent per mm
    float groundThreshold;     // groundwater threshold, mm
    float panFactor;           // potential evapotranspiration per unit of evaporation
    float drainPercent;        // daily drainage to groundwater, percent of the store above the drain level
    float groundKeep;          // share of the groundwater store kept each day, taken once a day
    float groundRelease;       // share of the groundwater above its threshold released per call (a day's per day)
    float creekLoss;           // creek loss per unit of the evaporative demand
    float tableScale;          // scale of the table runoff coefficients
    float tableExponent;       // exponent of the table runoff coefficients
    float tableOffset;         // offset of the table runoff coefficients
};

SdiSubDailyParameters SdiSubDailyParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p =
        node.callParameters.For(node.parameters, PerCallByTable<6, kCatchment, hm::runoff::Form::SubDaily>, calls);
    return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12]};
}

// The parameters of Varne, from the catchment's parameter line.
struct VarneParameters {
    std::array<float, 3> lossFactor;    // loss factor a of each fraction, mm; below 0 the antecedent-rain form
    std::array<float, 3> lossLevel;     // initial loss level of each fraction, mm
    std::array<float, 3> areaFraction;  // area share of each fraction
    float evapFactor;       // factor on evaporation for the stores
    float antecedentRain;   // above 0.5 the antecedent-rain form lowers the loss by the previous rain
    float tanhVariation;    // fall of a loss factor per mm held above its level
    float groundInflow;     // share of the runoff that recharges groundwater
    float groundDischarge;  // share of the groundwater store discharged per call (a day's per day)
    float preferredPath;    // runoff that recharges groundwater first, mm; 0.1 or less: none
};

VarneParameters VarneParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<7, kCatchment>, calls);
    return {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}, {p[6], p[7], p[8]}, p[9], p[10], p[11], p[12], p[13], p[14]};
}

// The parameters of HmFile, from the catchment's parameter line.
struct HmFileParameters {
    float medianMoisture;        // median soil moisture, mm
    float interceptionCapacity;  // interception capacity, mm
    float spreadOrRainWeight;    // spread of the normal distribution, mm; with the table, the weight of the step's rain
    float groundSplit;           // share of the recharge that goes to groundwater store 1
    float antecedentDecay;       // daily factor on the antecedent rain index, taken once a day
    float groundDischarge1;      // share of groundwater store 1 discharged per call (a day's per day)
    float groundDischarge2;      // share of groundwater store 2 discharged per call (a day's per day)
    float evapFactor;            // soil evapotranspiration per unit of evaporation
    float interceptionKeep;      // share of the interception store kept per call (a day's per day)
    float rechargeShare;         // share of the runoff-producing excess that recharges groundwater
    float rechargeLoss;          // share of the recharge lost
    float creekLoss;             // creek loss per unit of evaporation
};

HmFileParameters HmFileParametersOf(CatchmentNode& node, std::int32_t calls) {
    // No interception capacity below 0; the share it keeps within 0 and 1.
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<8, kCatchment>, calls);
    return {p[0], std::max(p[1], 0.0f), p[2], p[3], p[4], p[5], p[6], p[7], std::clamp(p[8], 0.0f, 1.0f),
            p[9], p[10], p[11]};
}

// The parameters of HmLn, from the catchment's parameter line.
struct HmLnParameters {
    float medianWetness;         // median wetness index, mm
    float interceptionCapacity;  // interception capacity, mm
    float spread;                // spread of the normal distribution, mm
    float groundSplit;           // share of the recharge that goes to groundwater store 1
    float groundWeight;          // weight of the groundwater stores in the wetness index
    float groundDischarge1;      // share of groundwater store 1 discharged per call (a day's per day)
    float groundDischarge2;      // share of groundwater store 2 discharged per call (a day's per day)
    float evapFactor;            // soil evapotranspiration per unit of evaporation
    float interceptionKeep;      // share of the interception store kept per call (a day's per day)
    float rechargeShare;         // share of the runoff-producing excess that recharges groundwater
    float rechargeLoss;          // share of the recharge lost
    float creekLoss;             // creek loss per unit of the evapotranspiration demand
};

HmLnParameters HmLnParametersOf(CatchmentNode& node, std::int32_t calls) {
    // No interception capacity below 0; the share it keeps within 0 and 1.
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<10, kCatchment>, calls);
    return {p[0], std::max(p[1], 0.0f), p[2], p[3], p[4], p[5], p[6], p[7], std::clamp(p[8], 0.0f, 1.0f),
            p[9], p[10], p[11]};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SDI, one step per day. The soil store S is a deficit below field capacity (negative: a
// surplus); the groundwater store G drains exponentially.
float SdiRunoff(CatchmentNode& node, float rain, float evap) {
    const SdiDailyParameters par = SdiDailyParametersOf(node);
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& S = node.soilStore;
    double& G = node.groundStore;

    // Throughfall and evapotranspiration; a stressed soil transpires less, never negatively
    // (that would fill the soil from nothing). A field capacity of 0 or less counts as fully
    // stressed whenever there is a deficit.
    // The throughfall line never passes more than the rain: a slope above 1 would make water.
    const float throughfall =
        std::min(std::max(rain * par.throughfallSlope - par.throughfallIntercept, 0.0f), std::max(rain, 0.0f));
    const float pet = std::max(evap * node.evapMultiplier * par.panFactor, 0.0f);
    float et = pet;
    if (S > 0.0f) {
        const float ratio = par.fieldCapacity > 0.0f ? S / par.fieldCapacity : 1.0f;
        et = std::max(pet * (1.0f - par.stressFactor * ratio * ratio), 0.0f);
    }

    // A surplus above field capacity drains to groundwater.
    const float surplus = S < 0.0f ? -S : 0.0f;

    // Baseflow: the store's exponential drainage over the day plus the part of today's
    // surplus that gets through. A rate constant of 0 drains nothing (the limit of both
    // terms); the baseflow never exceeds the store.
    double baseflow = 0.0;
    if (par.baseflowRate > 0.0f) {
        const float drained = 1.0f - std::exp(-par.baseflowRate);
        const float c = 1.0f - drained / par.baseflowRate;
        baseflow = static_cast<double>(c * surplus) + G * static_cast<double>(drained);
        baseflow = std::clamp(baseflow, 0.0, std::max(G, 0.0));
    }

    // Saturated fraction and the throughfall split.
    const float saturated = std::clamp(par.saturatedAtZero - par.saturatedFall * S, 0.0f, 1.0f);
    const float surface = saturated * throughfall;
    const float infiltration = throughfall - surface;

    // Interflow drains the soil water, never more than the soil holds once its surplus has
    // gone to groundwater, with the step's infiltration: a factor applied to a deficit
    // below 0 would otherwise draw the surplus a second time.
    // The evapotranspiration takes no more than what the interflow left.
    const float held = std::max(par.fieldCapacity - std::max(S, 0.0f), 0.0f) + infiltration;
    const float interflow =
        par.fieldCapacity > S ? std::clamp(par.interflowFactor * (par.fieldCapacity - S), 0.0f, held) : 0.0f;
    et = std::min(et, held - interflow);

    S = S + surplus + interflow + et - infiltration;
    G = G + static_cast<double>(surplus) - baseflow;
    // What the throughfall line holds back of the rain is intercepted and dries.
    report.evaporated += rain - throughfall + et;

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

namespace {

// The sub-daily SDI's table runoff coefficient at the soil index: the coefficient y scaled as
// y^exponent * scale + offset on and between the points; past the last point the last
// coefficient as read; at most 1.
float SdiTableFraction(const SmroTable& table, const SdiSubDailyParameters& par, float index) {
    float fraction = 0.0f;
    const TablePosition pos = LocateInTable(table, index);
    const auto lo = static_cast<std::size_t>(pos.lower);
    auto scaled = [&par](float y) {
        const float v = std::pow(y, par.tableExponent) * par.tableScale + par.tableOffset;
        return std::isfinite(v) ? v : 0.0f;  // a negative coefficient to a fractional power
    };
    switch (pos.kind) {
        case TablePosition::Kind::Below:
            fraction = 0.0f;
            break;
        case TablePosition::Kind::Above:
            fraction = table.runoffCoefficient[lo];
            break;
        case TablePosition::Kind::Between:
            fraction =
                Interpolate(scaled(table.runoffCoefficient[lo]), scaled(table.runoffCoefficient[lo + 1]), pos.weight);
            break;
    }
    return std::min(fraction, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SDI, several steps per day: a soil store drained daily to groundwater above a level, the
// larger of an intensity runoff and a table runoff, a groundwater threshold and a creek loss
// on the evaporative demand. The demand is the call's own evaporation's; the release of the
// groundwater a day's share, each call taking its share.
float SdiRunoffSubDaily(CatchmentNode& node, std::int32_t subStep, float rain, float evap,
                        std::int32_t callsPerDay) {
    const SdiSubDailyParameters par = SdiSubDailyParametersOf(node, callsPerDay);
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& S = node.soilStore;
    double& G = node.groundStore;
    float& ai = node.sdi.antecedentRain;

    node.baseflowVolume = 0.0f;
    // Neither the demand nor the creek loss is ever below 0 (that would make water).
    const float demand = std::max(evap * par.panFactor, 0.0f);
    float creekLoss = std::max(demand * par.creekLoss, 0.0f);

    // The soil loses the call's demand.
    CountEvaporated(node, std::max(std::min(demand, S), 0.0f));
    S = std::max(S - demand, 0.0f);

    // Once a day: groundwater decay and drainage to groundwater above the drain level, halved
    // while the groundwater is at or above its threshold.
    if (DayStarts(subStep, callsPerDay)) {
        // What the groundwater does not keep over the day leaves the catchment: a loss.
        const double kept = G * static_cast<double>(std::clamp(par.groundKeep, 0.0f, 1.0f));
        CountLost(node, static_cast<float>(G - kept));
        G = kept;
        ai = ai * 0.98f;
        if (S > par.drainLevel) {
            float drain = (S - par.drainLevel) * par.drainPercent / 100.0f;
            if (G >= static_cast<double>(par.groundThreshold)) drain *= 0.5f;
            drain = std::clamp(drain, 0.0f, S - std::max(par.drainLevel, 0.0f));
            S = S - drain;
            G = G + static_cast<double>(drain);
        }
    }
    ai = ai + rain;

    // Baseflow of the groundwater above its threshold, never more than the store holds.
    double baseflow = 0.0;
    if (G > static_cast<double>(par.groundThreshold)) {
        baseflow = std::clamp(static_cast<double>(par.groundRelease) * (G - static_cast<double>(par.groundThreshold)),
                              0.0, std::max(G, 0.0));
    }
    G = G - baseflow;

    CountLost(node, TakeCreekLossFromDischarge(creekLoss, baseflow));
    if (baseflow > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, baseflow);
        baseflow = 0.0;
    }

    // Intensity runoff: a coefficient that grows with the rain above its threshold, at most 0.6.
    float intensity = rain > par.intensityThreshold ? par.intensityCoeff / 100.0f * (rain - par.intensityThreshold) : 0.0f;
    intensity = std::min(intensity, 0.6f);
    const float intensityRunoff = rain * intensity;

    const float fraction = SdiTableFraction(node.smro, par, 0.5f * rain + S);
    const float tableRunoff = rain > par.tableThreshold ? fraction * (rain - par.tableThreshold) : 0.0f;

    const float surface = std::clamp(std::max(intensityRunoff, tableRunoff), 0.0f, std::max(rain, 0.0f));
    S = S + rain - surface;

    // What is left of the creek loss comes off the surface runoff.
    const float surfaceLoss = std::min(creekLoss, surface);
    CountLost(node, surfaceLoss);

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
//
// The loss function, the preferred path and the discharge share are a day's. In a run of
// several steps a day each step adds its rain beyond the loss to the day's, and runs off
// what the loss function gives the day's excess beyond what it gave the day's excess before
// the step; the preferred path takes its depth out of the day's runoff; the discharge share
// is taken to the step's share of the day. With one step a day this is the daily form.
namespace {

// The runoff the loss function gives an excess x with the factor a, never below 0 (the
// rounding of a small x would take it below).
float VarneLossRunoff(float x, float a) { return std::max(x - a * std::tanh(x / a), 0.0f); }

// What the day's excess, grown by x from `before`, adds to the runoff.
float VarneStepRunoff(float before, float x, float a) {
    if (!(before > 0.0f)) return VarneLossRunoff(x, a);
    return std::max(VarneLossRunoff(before + x, a) - VarneLossRunoff(before, a), 0.0f);
}

// The recharge the preferred path (depth `path`, share `inflow` beyond it) takes out of a
// day's runoff q.
float VarnePathRecharge(float q, float path, float inflow) { return q <= path ? q : path + (q - path) * inflow; }

// The wet step's runoff of the three fractions, before its sharing; updates their stores.
float VarneFractionsRunoff(VarneState& st, const VarneParameters& par, float rain, float evap, float dayEvap) {
    // Caps of the fraction stores, as multiples of their loss level: after runoff and
    // without it.
    constexpr std::array<float, 3> kCapAfterRunoff{2.0f, 1.1f, 1.1f};
    constexpr std::array<float, 3> kCapWithoutRunoff{1.1f, 2.0f, 2.0f};
    const float storeEvap = std::max(evap * par.evapFactor, 0.0f);
    float q = 0.0f;
    // The fractions never cover more than the whole area: each takes at most what the
    // fractions before it left (more would count the rain more than once).
    float areaLeft = 1.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        const float a = par.lossFactor[i];
        // A loss level below 0 would let more than the rain through: it is no loss.
        const float level = std::max(par.lossLevel[i], 0.0f);
        const float share = std::clamp(par.areaFraction[i], 0.0f, areaLeft);
        areaLeft -= share;
        if (!(std::fabs(a) > 0.001f && share > 0.0001f)) continue;
        float& d = st.fractionStore[i];

        float x = 0.0f;
        float factor = a;
        if (a >= -0.00001f) {
            x = d >= level ? rain : rain + d - level;
            if (x < 0.00001f) x = 0.0f;
            // A store well above its level loses less: the factor falls, to 5 at least.
            if (par.tanhVariation > 0.00001f && d > level + 0.0001f) {
                factor = std::max(std::fabs(a) - par.tanhVariation * (d - level), 5.0f);
            }
        } else {
            // Antecedent-rain form: the previous day's rain lowers the loss, but not below
            // the day's evaporation; the day's rain so far meets the loss.
            float loss = level;
            if (par.antecedentRain > 0.5f) loss = std::max(dayEvap, level - st.previousRain);
            const float earlier = st.dayRain - rain;
            const float before = earlier > 0.0f ? std::max(earlier - loss, 0.0f) : 0.0f;
            x = st.dayRain - loss - before;
            if (x < 0.00001f) x = 0.0f;
            factor = -a;
        }

        if (x > 0.00001f) {
            const float r = VarneStepRunoff(st.dayExcess[i], x, factor);
            st.dayExcess[i] += x;
            q += share * r;
            d = std::min(rain - r - storeEvap + d, kCapAfterRunoff[i] * level);
            if (d < 0.0001f) d = 0.0f;
        } else {
            d = std::min(rain - storeEvap + d, kCapWithoutRunoff[i] * level);
            if (d < 0.001f) d = 0.0f;
        }
    }
    return q;
}

}  // namespace

float VarneRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) {
    const VarneParameters par = VarneParametersOf(node, callsPerDay);
    VarneState& st = node.varne;
    RunoffCallReport& report = node.runoffReport;
    report = {};
    const float wholeBefore = st.wholeStore;
    float fractionsRunoff = 0.0f;
    double& G = node.groundStore;
    const std::int32_t n = AtLeastOne(callsPerDay);
    if (DayStarts(subStep, callsPerDay)) {
        st.previousRain = st.dayRain;
        st.dayRain = 0.0f;
        st.dayExcess = {};
        st.dayRunoff = 0.0f;
    }
    st.dayRain += rain;

    const float storeEvap = std::max(evap * par.evapFactor, 0.0f);
    const float groundInflow = std::clamp(par.groundInflow, 0.0f, 1.0f);
    float result = 0.0f;

    if (rain <= 0.0001f) {
        for (float& d : st.fractionStore) {
            d -= storeEvap;
            if (d < 0.001f) d = 0.0f;
        }
        st.wholeStore -= storeEvap;
        if (st.wholeStore < 0.001f) st.wholeStore = 0.0f;
    } else {
        const float q = VarneFractionsRunoff(st, par, rain, evap, evap * static_cast<float>(n));
        fractionsRunoff = q;

        // Sharing between groundwater and the stream; a preferred path sends the day's first
        // millimetres, up to its depth, to groundwater.
        const float path = par.preferredPath;
        if (path <= 0.1f) {
            G = G + static_cast<double>(groundInflow * q);
            result = q * (1.0f - groundInflow);
        } else if (q > 0.0001f) {
            const float before = st.dayRunoff;
            // At most the step's runoff (the difference of two day's recharges rounds above it).
            const float recharge = std::min(before > 0.0f ? VarnePathRecharge(before + q, path, groundInflow) -
                                                                VarnePathRecharge(before, path, groundInflow)
                                                          : VarnePathRecharge(q, path, groundInflow),
                                            q);
            G = G + static_cast<double>(recharge);
            result = q - recharge;
        }
        st.dayRunoff += q;

        st.wholeStore = rain - q - storeEvap + st.wholeStore;
        if (st.wholeStore < 0.001f) st.wholeStore = 0.0f;
    }

    // Groundwater discharge, every step; never more than the store holds.
    double discharge = std::clamp(static_cast<double>(par.groundDischarge) * G, 0.0, std::max(G, 0.0));
    G = G - discharge;
    if (G < 0.001) {
        report.lost += static_cast<float>(G);  // a sliver left is dropped
        G = 0.0;
    }
    // The whole-catchment store takes the rain less the runoff and loses its evaporation
    // (a sliver left dries with it).
    report.evaporated += wholeBefore + rain - fractionsRunoff - st.wholeStore;

    node.baseflowSalinityStep = 0.0f;
    if (HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, discharge);
    } else {
        node.baseflowVolume = 0.0f;
        result = static_cast<float>(static_cast<double>(result) + discharge);
    }

    node.groundStoreReport = static_cast<float>(G);
    node.soilStoreReport = st.wholeStore;
    return result;
}

// ---------------------------------------------------------------------------------------
// HMfile: the interception and soil stores of HM-1, a contributing fraction from the normal
// distribution or the SM vs RO table, and recharge split between two groundwater stores.
// Its discharge and interception shares are a day's, each call taking its share; the
// evaporation is the call's own.
float HmFileRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap,
                   std::int32_t callsPerDay) {
    const HmFileParameters par = HmFileParametersOf(node, callsPerDay);
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& I = node.hmfile.interceptionStore;
    float& S = node.soilStore;
    double& G1 = node.groundStore;
    double& G2 = node.hmfile.groundStore2;

    const bool dayStarts = DayStarts(subStep, callsPerDay);
    if (dayStarts) node.antecedentIndex *= par.antecedentDecay;
    node.antecedentIndex += rain;

    // Groundwater discharge, never more than a store holds.
    const double d1 = ShareOfStore(G1, static_cast<double>(par.groundDischarge1));
    G1 = G1 - d1;
    const double d2 = ShareOfStore(G2, static_cast<double>(par.groundDischarge2));
    G2 = G2 - d2;
    node.baseflowVolume = 0.0f;

    // The creek loss is met from the discharge first. Neither it nor the demand is ever
    // below 0.
    double creekLoss = std::max(static_cast<double>(par.creekLoss * evap), 0.0);
    const float demand = std::max(par.evapFactor * evap, 0.0f);
    double d = d1 + d2;
    report.lost += TakeCreekLossFromDischarge(creekLoss, d);  // counted in the report alone
    if (d > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, d);
        d = 0.0;
    }

    // Contributing fraction, read at the day's wetness: the call's rain weighed by a half, or
    // with the table by its weight.
    const float rainWeight = node.smroInUse == 1 ? par.spreadOrRainWeight : 0.5f;
    const float wetness = DayWetness(node.hmfile.contributing, dayStarts, S + I + rainWeight * rain, rainWeight * rain);
    float o = 0.0f;
    if (node.smroInUse == 0) {
        o = NormalSaturatedFraction(wetness, par.medianMoisture, par.spreadOrRainWeight);
    } else if (node.smroInUse == 1) {
        o = std::clamp(TableCoefficient(node.smro, wetness, 1.0f), 0.0f, 1.0f);
    }

    // Interception, up to what the store may still take of the day's rain.
    const float excess = FillDayStore(I, node.hmfile.caughtToday, dayStarts, rain, par.interceptionCapacity);
    o = DayContributingShare(node.hmfile.contributing, dayStarts, o, excess, S);

    // Infiltration, recharge (less its loss) and direct runoff; each share within 0 and 1.
    const float rechargeShare = std::clamp(par.rechargeShare, 0.0f, 1.0f);
    const float rechargeLoss = std::clamp(par.rechargeLoss, 0.0f, 1.0f);
    const float groundSplit = std::clamp(par.groundSplit, 0.0f, 1.0f);
    S = std::max(S + excess * (1.0f - o), 0.0f);
    float recharge = rechargeShare * o * excess;
    CountLost(node, rechargeLoss * recharge);
    recharge = recharge * (1.0f - rechargeLoss);
    G1 = G1 + static_cast<double>(groundSplit * recharge);
    G2 = G2 + static_cast<double>((1.0f - groundSplit) * recharge);
    const float direct = o * excess * (1.0f - rechargeShare);

    // Interception drainage into the soil, then soil evapotranspiration.
    float drainage = 0.0f;
    if (I > 0.0f) {
        drainage = std::min(I * (1.0f - par.interceptionKeep), I);
        I = I - drainage;
    }
    CountEvaporated(node, std::min(demand, S + drainage));
    S = std::max(S + drainage - demand, 0.0f);

    // The rest of the creek loss comes off the runoff, never more than the runoff: what it
    // takes is counted as lost.
    creekLoss = std::min(creekLoss, std::max(d + static_cast<double>(direct), 0.0));
    CountLost(node, static_cast<float>(creekLoss));
    const float runoff = std::max(static_cast<float>(d + static_cast<double>(direct) - creekLoss), 0.0f);
    node.groundStoreReport = static_cast<float>(G1 + G2);
    node.soilStoreReport = I + S;
    node.quickFlow = DepthToVolume(node, runoff);
    return runoff;
}

// ---------------------------------------------------------------------------------------
// HMln: as HMfile, with a wetness index that counts the groundwater and a creek loss on the
// evapotranspiration demand. Its discharge and interception shares are a day's, taken to
// the step's share of the day in runs of several steps a day.
float HmLnRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) {
    const HmLnParameters par = HmLnParametersOf(node, callsPerDay);
    RunoffCallReport& report = node.runoffReport;
    report = {};
    float& I = node.hmln.interceptionStore;
    float& S = node.soilStore;
    double& G1 = node.groundStore;
    double& G2 = node.hmln.groundStore2;

    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    // Neither the demand nor the creek loss is ever below 0; no discharge takes more than its
    // store holds.
    const float demand = std::max(par.evapFactor * evap, 0.0f);
    float creekLoss = std::max(par.creekLoss * demand, 0.0f);

    const double d1 = ShareOfStore(G1, static_cast<double>(par.groundDischarge1));
    const double d2 = ShareOfStore(G2, static_cast<double>(par.groundDischarge2));
    G1 = G1 - d1;
    G2 = G2 - d2;
    double d = d1 + d2;

    CountLost(node, TakeCreekLossFromDischarge(creekLoss, d));
    if (d > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, d);
        d = 0.0;
    }

    // Interception, up to what the store may still take of the day's rain.
    const bool dayStarts = DayStarts(subStep, callsPerDay);
    const float held = I;
    const float excess = FillDayStore(I, node.hmln.caughtToday, dayStarts, rain, par.interceptionCapacity);

    // Wetness index and contributing fraction. The index counts the call's rain whole and the
    // interception store after it, so the day's grows by the call's rain and what the store
    // took of it. Between table points the coefficient is raised by 0.1 percent, but a
    // fraction never passes 1 (more would run off than fell).
    const float wetness = DayWetness(node.hmln.contributing, dayStarts,
                                     static_cast<float>(static_cast<double>(par.groundWeight) * (G1 + G2)) + rain + S + I,
                                     rain + std::max(I - held, 0.0f));
    float o = 0.0f;
    if (node.smroInUse == 1) {
        o = std::clamp(TableCoefficient(node.smro, wetness, 1.001f), 0.0f, 1.0f);
    } else {
        o = NormalSaturatedFraction(wetness, par.medianWetness, par.spread);
    }
    o = DayContributingShare(node.hmln.contributing, dayStarts, o, excess, S);

    const float q = excess * o;
    // What the recharge loses leaves the catchment: a loss, counted as the other losses are.
    // Each share within 0 and 1.
    const float rechargeShare = std::clamp(par.rechargeShare, 0.0f, 1.0f);
    const float rechargeLoss = std::clamp(par.rechargeLoss, 0.0f, 1.0f);
    const float groundSplit = std::clamp(par.groundSplit, 0.0f, 1.0f);
    CountLost(node, rechargeLoss * rechargeShare * q);
    const float recharge = (1.0f - rechargeLoss) * rechargeShare * q;
    G1 = G1 + static_cast<double>(groundSplit * recharge);
    G2 = G2 + static_cast<double>((1.0f - groundSplit) * recharge);
    S = std::max(S + excess * (1.0f - o), 0.0f);

    float drainage = 0.0f;
    if (I > 0.0f) {
        drainage = std::min((1.0f - par.interceptionKeep) * I, I);
        I = I - drainage;
    }
    const float soil = S + drainage;
    CountEvaporated(node, std::min(demand, soil));
    S = std::max(soil - demand, 0.0f);

    float runoff = static_cast<float>(static_cast<double>((1.0f - rechargeShare) * q) + d);
    if (creekLoss <= runoff) {
        CountLost(node, creekLoss);
        runoff -= creekLoss;
    } else {
        CountLost(node, runoff);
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
// an initial loss and a runoff fraction. The initial loss is a day's: its stores start every
// day empty and the day's rain fills them, so that in a run of several steps a day the rain
// of the day's earlier steps counts against it and a day's runoff is the daily form's.
float UrbanSurfaceRunoff(CatchmentNode& node, std::int32_t subStep, float rain) {
    auto& parameters = node.parameters;
    UrbanSurfaceState& st = node.urbanSurface;
    // The initial-loss stores hold what the surfaces keep of the day's rain, which never runs
    // off: every drop that does not run off is lost.
    node.runoffReport = {};
    float runoff = 0.0f;
    if (subStep == 0) {
        st.roofStore = 0.0f;
        st.pavedStore = 0.0;
        st.perviousStore = 0.0;
    }

    if (rain > 0.00001f) {
        // The retention factors of the three stores are switched off.
        parameters[kRoofRetention] = 0.0f;
        parameters[kPavedRetention] = 0.0f;
        parameters[kPerviousRetention] = 0.0f;

        // The surface's excess over what is left of its initial loss; the store takes the rest.
        auto excessOf = [rain](float loss, double& store) {
            const double room = std::max(static_cast<double>(loss) - store, 0.0);
            double x = static_cast<double>(rain) > room ? static_cast<double>(rain) - room : 0.0;
            store += static_cast<double>(rain) - x;
            if (x < 0.00001) x = 0.0;
            return x;
        };
        double roofStore = st.roofStore;
        const double roofExcess = excessOf(parameters[kRoofInitialLoss], roofStore);
        st.roofStore = static_cast<float>(roofStore);
        const double pavedExcess = excessOf(parameters[kPavedInitialLoss], st.pavedStore);
        const double perviousExcess = excessOf(parameters[kPerviousInitialLoss], st.perviousStore);

        if (node.area > 0.00001f) {
            // A runoff fraction is a share of the surface's excess, within 0 and 1.
            auto share = [&parameters](std::size_t k) { return std::clamp(parameters[k], 0.0f, 1.0f); };
            runoff = static_cast<float>(
                (static_cast<double>(share(kRoofRunoffFraction) * node.roofArea) * roofExcess +
                 static_cast<double>(share(kPavedRunoffFraction) * node.pavedArea) * pavedExcess +
                 static_cast<double>(share(kPerviousRunoffFraction) * node.perviousArea) * perviousExcess) /
                static_cast<double>(node.area));
        }
        node.modelTotal1.Day += rain - runoff;
    }

    node.runoffReport.lost = rain - runoff;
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

// The model's parameters, in the order of the catchment's parameter line.
struct SacramentoParameters {
    float lztwm;  // lower zone tension water capacity, mm
    float uzfwm;  // upper zone free water capacity, mm
    float uzk;    // upper zone free water drainage share, per call (a day's per day)
    float rexp;   // exponent of the percolation curve
    float uztwm;  // upper zone tension water capacity, mm
    float pfree;  // share of percolation that goes straight to the lower free stores
    float zperc;  // most the percolation rises over its base rate
    float lzfpm;  // lower zone primary free water capacity, mm
    float lzsk;   // lower zone supplementary drainage share, per call (a day's per day)
    float pctim;  // permanent impervious share of the catchment
    float lzfsm;  // lower zone supplementary free water capacity, mm
    float lzpk;   // lower zone primary drainage share, per call (a day's per day)
    float adimp;  // additional impervious share of the catchment
    float rserv;  // share of the lower free water kept from the tension water's resupply
    float evapFactor;  // evaporation demand per unit of the station's evaporation
};

// The drainage shares are a day's: each call takes its share of them. The shares stay
// within 0 and 1, the two impervious shares never more than the whole catchment together,
// and the evaporation factor never below 0: beyond them the stores would give more than they
// hold.
// The permanent (PCTIM) and additional (ADIMP) impervious shares of a parameter line.
std::array<float, 2> ImperviousShares(const ParameterLine& p) {
    const float pctim = std::clamp(p[9], 0.0f, 1.0f);
    return {pctim, std::clamp(p[12], 0.0f, 1.0f - pctim)};
}

SacramentoParameters SacramentoParametersOf(CatchmentNode& node, std::int32_t calls) {
    const auto& p = node.callParameters.For(node.parameters, PerCallByTable<9, kCatchment>, calls);
    const auto [pctim, adimp] = ImperviousShares(p);
    const auto capacity = [](float c) { return std::max(c, 0.0f); };
    return {capacity(p[0]), capacity(p[1]), p[2], p[3], capacity(p[4]), std::clamp(p[5], 0.0f, 1.0f), p[6],
            capacity(p[7]), p[8], pctim, capacity(p[10]), p[11], adimp, std::clamp(p[13], 0.0f, 1.0f),
            std::max(p[14], 0.0f)};
}

// The step's evaporation demand and how much of it the upper tension water met.
struct SacramentoDemand {
    float ep = 0.0f;   // the demand
    float e1 = 0.0f;   // met by the upper zone tension water
    float red = 0.0f;  // left after that
    double pervious = 0.0;  // all the pervious area's stores gave, as a depth over that area
};

// The demand is met from the upper zone tension water, then its free water, then the lower
// zone tension water; the upper zone's two stores are evened out in between.
SacramentoDemand SacramentoEvaporation(CatchmentNode& node, const SacramentoParameters& p, float evap) {
    SacramentoState& st = node.sacramento;
    SacramentoDemand d;
    d.ep = p.evapFactor * evap * node.evapMultiplier;
    d.e1 = static_cast<float>(static_cast<double>(d.ep) * Ratio(st.uztwc, p.uztwm));
    if (st.uztwc <= d.e1) {
        d.e1 = st.uztwc;
        st.uztwc = 0.0f;
    } else {
        st.uztwc -= d.e1;
    }
    d.pervious += d.e1;
    d.red = d.ep - d.e1;

    float e2 = 0.0f;
    if (d.red > 0.0f) {
        if (st.uzfwc > d.red) {
            st.uzfwc -= d.red;
            e2 = d.red;
        } else {
            e2 = st.uzfwc;
            st.uzfwc = 0.0f;
        }
    }
    d.pervious += e2;

    // Free water is not held while tension water is relatively drier: both take the
    // common ratio.
    if (Ratio(st.uztwc, p.uztwm) < Ratio(st.uzfwc, p.uzfwm)) {
        const double common =
            Ratio(static_cast<double>(st.uztwc) + st.uzfwc, static_cast<double>(p.uztwm) + p.uzfwm);
        st.uztwc = static_cast<float>(p.uztwm * common);
        st.uzfwc = static_cast<float>(p.uzfwm * common);
    }

    if (d.ep > 0.0f) {
        const float e3 = static_cast<float>(static_cast<double>(d.red - e2) *
                                            Ratio(st.lztwc, static_cast<double>(p.lztwm) + p.uztwm));
        if (e3 > 0.0f) {
            const float taken = std::min(e3, st.lztwc);
            st.lztwc -= taken;
            d.pervious += taken;
        }
    }
    return d;
}

// Resupply of the lower zone tension water from the free water above the reserve, the
// supplementary store first. What the free stores cannot give is not moved.
void ResupplyLowerTensionWater(SacramentoState& st, const SacramentoParameters& p) {
    const double saved = static_cast<double>(p.rserv) * (static_cast<double>(p.lzfpm) + p.lzfsm);
    const double ratlzt = Ratio(st.lztwc, p.lztwm);
    const double ratlz = Ratio(st.lzfpc + st.lzfsc - saved + st.lztwc,
                               static_cast<double>(p.lzfpm) + p.lzfsm - saved + p.lztwm);
    if (ratlzt < ratlz) {
        const double del = static_cast<double>(p.lztwm) * (ratlz - ratlzt);
        const double fromSupplementary =
            std::clamp(del, 0.0, std::max(st.lzfsc - static_cast<double>(p.rserv * p.lzfsm), 0.0));
        st.lzfsc -= fromSupplementary;
        const double fromPrimary = std::clamp(del - fromSupplementary, 0.0, std::max(st.lzfpc, 0.0));
        st.lzfpc -= fromPrimary;
        st.lztwc = static_cast<float>(static_cast<double>(st.lztwc) + fromSupplementary + fromPrimary);
    }
}

// Rain fills the upper zone tension water; returns the excess, which goes on.
float FillUpperTensionWater(SacramentoState& st, const SacramentoParameters& p, float rain) {
    float twx = 0.0f;
    if (st.uztwc + rain - p.uztwm > 0.0f) {
        twx = st.uztwc + rain - p.uztwm;
        st.uztwc = p.uztwm;
    } else {
        st.uztwc += rain;
    }
    return twx;
}

// The share of the step the rain lasts, from the excess over the tension water.
float RainDuration(float twx) {
    float duration = 1.0f;
    if (twx >= 25.4f) {
        duration = 1.0f - 12.7f / twx;
    } else if (twx >= 5.1f) {
        duration = 0.5f * std::sqrt(twx / 25.4f);
    }
    return duration;
}

// What the passes through the stores give, as depths.
struct SacramentoFlows {
    double baseflow = 0.0;  // of the lower zone free stores
    double surface = 0.0;   // interflow and upper free water surplus
    double direct = 0.0;    // impervious runoff
};

// The rates of one increment of a pass: the share of each store's water that drains.
struct IncrementRates {
    double duz;   // upper free water to interflow
    double dlzp;  // lower primary free water to baseflow
    double dlzs;  // lower supplementary free water to baseflow
};

// Percolation from the upper free water into the lower zone: the tension water first, the
// free share and any overflow to the two free stores in the share of their room.
void Percolate(SacramentoState& st, const SacramentoParameters& p, double perc) {
    st.lztwc = static_cast<float>(static_cast<double>(st.lztwc) + (1.0 - p.pfree) * perc);
    double percf = p.pfree * perc;
    if (st.lztwc > p.lztwm) {
        percf += static_cast<double>(st.lztwc - p.lztwm);
        st.lztwc = p.lztwm;
    }

    double fracp = 0.0;
    if (p.lzfsm > 0.00001f && p.lzfpm > 0.00001f) {
        const double hpl = static_cast<double>(p.lzfpm) / (static_cast<double>(p.lzfpm) + p.lzfsm);
        const double ratlp = 1.0 - st.lzfpc / p.lzfpm;
        const double ratls = 1.0 - st.lzfsc / p.lzfsm;
        // Both stores full: share by capacity.
        fracp = ratlp + ratls > 0.0 ? 2.0 * hpl * ratlp / (ratlp + ratls) : hpl;
    } else {
        fracp = p.lzfsm <= 0.00001f ? 1.0 : 0.0;
    }
    fracp = std::clamp(fracp, 0.0, 1.0);
    st.lzfpc += fracp * percf;
    st.lzfsc += (1.0 - fracp) * percf;
}

// The additional impervious store holds at most the two tension capacities; what it takes
// beyond them runs off that area at once. Returns that depth.
double HoldAdditionalImperviousStore(SacramentoState& st, const SacramentoParameters& p) {
    const float capacity = std::max(p.uztwm + p.lztwm, 0.0f);
    if (!(st.adimc > capacity)) return 0.0;
    const double over = static_cast<double>(st.adimc) - capacity;
    st.adimc = capacity;
    return over;
}

// One increment of a pass: baseflow, percolation, interflow, and the increment's water
// pinc into the upper free store, whose surplus runs off.
void SacramentoIncrement(SacramentoState& st, const SacramentoParameters& p, float pav, float dinc, float pinc,
                         const IncrementRates& rates, SacramentoFlows& flows) {
    const float lowerCapacity = p.lztwm + p.lzfpm + p.lzfsm;
    // Runoff of the additional impervious area, never more than the increment's water: the
    // ratio exceeds 1 whenever the store holds more than LZTWM above the upper tension
    // water, which its capacity allows, and a runoff beyond the water that arrived would
    // draw the store below empty.
    const double wet = Ratio(static_cast<double>(st.adimc) - st.uztwc, p.lztwm);
    double addro = std::min(static_cast<double>(pinc) * wet * wet, static_cast<double>(pinc));

    const double bfp = rates.dlzp * st.lzfpc;
    const double bfs = rates.dlzs * st.lzfsc;
    st.lzfpc -= bfp;
    st.lzfsc -= bfs;
    flows.baseflow += bfp + bfs;

    if (!(pav + st.uzfwc > 0.0f)) return;
    // Percolation, raised by the lower zone's deficiency and limited by the upper free
    // water and the room below.
    const double def = static_cast<double>(lowerCapacity) - (st.lzfsc + st.lzfpc + st.lztwc);
    double perc = SacramentoPercolationDemand(dinc, st.uzfwc, p.uzfwm, p.lzfpm, p.lzpk, p.lzfsm, p.lzsk,
                                              Ratio(def, lowerCapacity), p.zperc, p.rexp);
    perc = std::clamp(std::min(perc, static_cast<double>(st.uzfwc)), 0.0, std::max(def, 0.0));

    // Interflow from the rest of the upper free water.
    const double sif = rates.duz * (static_cast<double>(st.uzfwc) - perc);
    st.uzfwc = static_cast<float>(static_cast<double>(st.uzfwc) - perc - sif);
    flows.surface += sif;

    Percolate(st, p, perc);

    // The increment's water enters the upper free store; its surplus runs off. On the
    // additional impervious area the same surplus runs off in the share the direct runoff
    // left; the store keeps the rest of the increment, up to its capacity.
    if (pinc > 0.0f) {
        st.uzfwc += pinc;
        double adsur = 0.0;
        if (st.uzfwc > p.uzfwm) {
            const double sur = static_cast<double>(st.uzfwc - p.uzfwm);
            flows.surface += sur;
            adsur = (1.0 - addro / pinc) * sur;
            st.uzfwc = p.uzfwm;
        }
        st.adimc = static_cast<float>(static_cast<double>(st.adimc) + pinc - addro - adsur);
        addro += adsur + HoldAdditionalImperviousStore(st, p);
        flows.direct += static_cast<double>(p.adimp) * addro;
    }
}

// The passes through the stores: in runs of one step a day the rain's duration and the
// rest of the day, each in increments of about 5 mm of water; in sub-daily runs one pass of
// one increment.
void SacramentoPasses(SacramentoState& st, const SacramentoParameters& p, float twx, bool daily,
                      SacramentoFlows& flows) {
    const float duration = RainDuration(twx);
    // Drainage shares beyond 0..1 have no meaning; kept within it so the depletion factors
    // stay real.
    const float uzkDay = std::clamp(p.uzk, 0.0f, 1.0f);
    const float lzpkDay = std::clamp(p.lzpk, 0.0f, 1.0f);
    const float lzskDay = std::clamp(p.lzsk, 0.0f, 1.0f);

    const std::int32_t passes = daily ? 2 : 1;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        const float pav = pass == 0 ? twx : 0.0f;
        const float fraction = pass == 0 ? duration : 1.0f - duration;

        std::int32_t ninc = 1;
        if (daily) {
            const float count = (fraction * st.uzfwc + pav) * 0.2f;
            ninc = !(count > 0.0f) ? 1
                   : count >= static_cast<float>(kMaxIncrements) ? kMaxIncrements
                                                                 : static_cast<std::int32_t>(count) + 1;
        }
        const float dinc = fraction / static_cast<float>(ninc);
        const float pinc = pav / static_cast<float>(ninc);
        const IncrementRates rates{1.0 - std::pow(1.0 - static_cast<double>(uzkDay), static_cast<double>(dinc)),
                                   1.0 - std::pow(1.0 - static_cast<double>(lzpkDay), static_cast<double>(dinc)),
                                   1.0 - std::pow(1.0 - static_cast<double>(lzskDay), static_cast<double>(dinc))};
        for (std::int32_t inc = 0; inc < ninc; ++inc) SacramentoIncrement(st, p, pav, dinc, pinc, rates, flows);
    }
}

}  // namespace

float SacramentoRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay) {
    const SacramentoParameters p = SacramentoParametersOf(node, callsPerDay);
    SacramentoState& st = node.sacramento;
    // The shares of the catchment: permanent impervious, additional impervious, pervious.
    const double perviousShare = std::max(1.0 - p.pctim - p.adimp, 0.0);

    const SacramentoDemand demand = SacramentoEvaporation(node, p, evap);
    ResupplyLowerTensionWater(st, p);

    SacramentoFlows flows;
    // Permanent impervious runoff on a step whose rain beats the demand; otherwise that
    // rain evaporates where it fell.
    const float roimp = rain > demand.ep ? p.pctim * rain : 0.0f;
    flows.direct = roimp;
    double evaporated = static_cast<double>(p.pctim) * rain - roimp;

    // Evaporation from the additional impervious store.
    const float e5 = static_cast<float>(demand.e1 + static_cast<double>(st.adimc - demand.e1 - st.uztwc) *
                                                         Ratio(demand.red, static_cast<double>(p.lztwm) + p.uztwm));
    const float adimcBefore = st.adimc;
    st.adimc = std::max(st.adimc - std::max(e5, 0.0f), 0.0f);
    evaporated += perviousShare * demand.pervious + static_cast<double>(p.adimp) * (adimcBefore - st.adimc);

    // The rain fills the upper tension water; on the additional impervious area the store
    // takes what the tension water took, and the excess comes in the increments.
    const float twx = FillUpperTensionWater(st, p, rain);
    st.adimc += rain - twx;
    flows.direct += static_cast<double>(p.adimp) * HoldAdditionalImperviousStore(st, p);
    SacramentoPasses(st, p, twx, callsPerDay < 2, flows);

    // Baseflow to the second node, off the pervious part of the catchment.
    double baseflow = flows.baseflow;
    node.baseflowVolume = 0.0f;
    node.baseflowSalinityStep = 0.0f;
    if (baseflow > 0.0 && HasSecondNode(node)) {
        node.baseflowVolume = DepthToVolume(node, perviousShare * baseflow);
        node.baseflowSalinityStep = static_cast<float>(static_cast<double>(rain * node.saltFactor) / baseflow);
        baseflow = 0.0;
    }

    // Runoff less a channel loss of 1 percent of the demand, as far as there is runoff.
    const double gross = flows.direct + perviousShare * (flows.surface + baseflow);
    const double channelLoss = std::clamp(0.01 * demand.ep, 0.0, std::max(gross, 0.0));
    const float runoff = std::max(static_cast<float>(gross - channelLoss), 0.0f);
    // Model total 1: every evaporation and the channel loss, as depths over the catchment.
    node.modelTotal1.Day += static_cast<float>(evaporated + channelLoss);
    node.runoffReport = {static_cast<float>(evaporated), static_cast<float>(channelLoss)};
    node.quickFlow = DepthToVolume(node, runoff);
    node.groundStoreReport = static_cast<float>(st.lzfpc + st.lztwc + st.lzfsc);
    node.soilStoreReport = st.uzfwc + st.uztwc;
    return runoff;
}

double SacramentoStores(const CatchmentNode& node) {
    const SacramentoState& st = node.sacramento;
    const auto [pctim, adimp] = ImperviousShares(node.parameters);
    const double perviousShare = std::max(1.0 - pctim - adimp, 0.0);
    return perviousShare * (static_cast<double>(st.uztwc) + st.uzfwc + st.lztwc + st.lzfpc + st.lzfsc) +
           static_cast<double>(adimp) * st.adimc;
}

}  // namespace hm::engine
