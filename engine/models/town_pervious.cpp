// The town's pervious-area runoff: nine lumped rainfall-runoff models, picked by the type
// of the pervious area's catch.txt set. Each works on depths in mm for one call and keeps its
// stores in the town record. Their rates, limits and store shares are a day's: each of the
// day's calls takes its share, worked out once (per_day.h).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/models/per_day.h"
#include "engine/models/runoff_rules.h"
#include "engine/models/runoff_soil_models.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

using Params = std::array<float, 15>;
using Stores = std::array<float, 7>;

// P1 .. P15 as written in the model descriptions.
float P(const Params& p, std::size_t k) { return p[k - 1]; }

// a / b, or 0 when b is no capacity at all.
float ratio(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

// The sum of the stores `stores` (the initial-loss stores, AWBM's S4 and HMln's S3, are
// indexes of the rain, not water).
double heldIn(const Stores& s, std::initializer_list<std::size_t> stores) {
    double held = 0.0;
    for (const std::size_t k : stores) held += static_cast<double>(s[k]);
    return held;
}

// A canopy of `capacity` drying `drying` a call, taking at most its capacity of a day's rain.
float throughCanopy(TownNode& node, float& store, float rain, float capacity, float drying, std::int32_t call,
                    std::int32_t calls) {
    float dried = 0.0f;
    const float through = ThroughCanopy(store, node.perviousCanopyCaughtToday, DayStarts(call, calls), rain, capacity,
                                        drying, dried);
    node.perviousReport.evaporated += dried;
    return through;
}

// HM-1's, HMfile's, HMln's and SimHyd's interception store: the one day-store rule
// (FillDayStore) with the town's count of the day's catch; HM-1's is given its day's drainage.
float intercept(TownNode& node, float& store, float throughfall, float capacity, std::int32_t call,
                std::int32_t calls, const DrainageDay* drainage = nullptr) {
    return FillDayStore(store, node.perviousCaughtToday, DayStarts(call, calls), throughfall, capacity, drainage);
}

// Each model takes the parameters as a call takes them (c), the call of the day and the calls
// a day; p is the set as read, for store sizes. Each fills the node's perviousReport.
float hm1(TownNode& node, const Params& c, std::int32_t call, float rain, float e, std::int32_t calls) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    // Neither the evapotranspiration nor the creek loss is ever below 0; no store gives more
    // than it holds.
    const float pet = std::max(e * P(p, 6), 0.0f);
    float creek = std::max(e * P(p, 10), 0.0f);
    float qg = 0.0f;
    if (s[5] > 0.0f) {
        qg = ShareOfStore(s[5], P(c, 4));
        s[5] -= qg;
    }
    report.lost += std::min(qg, creek);  // what the creek takes of the discharge
    if (qg <= creek) {
        creek -= qg;
        qg = 0.0f;
    } else {
        qg -= creek;
        creek = 0.0f;
    }
    const float t = throughCanopy(node, s[1], rain, P(p, 12), P(c, 12), call, calls);
    // The contributing fraction at the day's wetness, the call's throughfall weighed by a half;
    // the interception store takes at most its capacity of the day's rain.
    const bool starts = DayStarts(call, calls);
    float f = NormalSaturatedFraction(
        DayWetness(node.perviousContributing, starts, 0.5f * t + s[0] + s[2], 0.5f * t), P(p, 1), P(p, 3));
    const float ex = intercept(node, s[0], t, P(p, 2), call, calls, &node.perviousDrainage);
    f = DayContributingShare(node.perviousContributing, starts, f, ex, s[2]);
    const float gwr = std::clamp(P(p, 9), 0.0f, 1.0f);
    const float fgl = std::clamp(P(p, 7), 0.0f, 1.0f);
    s[2] = std::max(s[2] + (1.0f - f) * ex, 0.0f);
    const float quick = (1.0f - gwr) * f * ex;
    const float recharge = gwr * f * ex;
    s[5] += (1.0f - fgl) * recharge;
    report.lost += fgl * recharge;
    // The interception store's drainage and the soil's discharge with it are a day's.
    const float d = DayInterceptionDrainage(node.perviousDrainage, starts, s[0], pet, P(p, 8));
    s[0] -= d;
    const float w2 = s[2] + d;
    const float et = std::min(w2, pet);
    const float rest = std::max(0.0f, w2 - pet);
    // The soil discharge cannot take more than the soil holds.
    const float qs = DaySoilDischarge(node.perviousDrainage, starts, rest,
                                      [&p](float drained, float held) { return P(p, 5) * held * drained; });
    s[2] = std::max(0.0f, rest - qs);
    const float held = s[6] + quick;
    const float out = (1.0f - std::clamp(P(p, 11), 0.0f, 1.0f)) * held;
    s[6] = held - out;
    const float q = qs + qg + out;
    const float loss = creek + 0.000001f <= q ? creek : q;
    report.lost += loss;
    report.evaporated += et;
    return std::max(0.0f, q - loss);
}

float simhyd(TownNode& node, const Params& p, std::int32_t call, float rain, float e, std::int32_t calls) {
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float sms = P(p, 1);
    const float pet = std::max(e * node.panFactor, 0.0f);
    float baseflow = 0.0f;
    if (s[5] > 0.0f) {
        baseflow = ShareOfStore(s[5], P(p, 5));
        s[5] -= baseflow;
    }
    // The interception store takes at most its capacity of the day's rain.
    const float t = intercept(node, s[0], rain, P(p, 2), call, calls);
    const float held = s[0];
    const float ei = std::min(held, pet);
    s[0] = held - ei < 0.0000001f ? 0.0f : held - ei;
    report.evaporated += held - s[0];  // a sliver left dries with it
    float infiltrationExcess = 0.0f, interflow = 0.0f, recharge = 0.0f, gain = 0.0f;
    if (t > 0.0f) {
        // A soil of no capacity counts as dry, as in the catchment's model: the full
        // infiltration rate, no interflow and no recharge.
        const bool soil = sms > 0.0f;
        const float capacity = std::max(0.0f, soil ? P(p, 3) * std::exp(-P(p, 4) * s[2] / sms) : P(p, 3));
        const float infiltration = std::min(t, capacity);
        infiltrationExcess = t - infiltration;
        // Interflow and recharge come out of the infiltration and never exceed it.
        if (soil) {
            interflow = std::clamp(P(p, 6) * infiltration * s[2] / sms, 0.0f, infiltration);
            recharge = std::clamp(P(p, 7) * (infiltration - interflow) * s[2] / sms, 0.0f, infiltration - interflow);
        }
        gain = std::max(0.0f, infiltration - recharge - interflow);
    }
    // The soil evaporation takes no more than the soil holds with the call's gain.
    const float limit = sms > 0.0f ? P(p, 8) * s[2] / sms : P(p, 8);
    const float es = std::clamp(std::min(pet - ei, limit), 0.0f, std::max(s[2] + gain, 0.0f));
    report.evaporated += es;
    const float s2 = std::max(0.0f, s[2] + gain - es);
    if (s2 > std::max(sms, 0.0f)) {
        s[5] += recharge + (s2 - std::max(sms, 0.0f));
        s[2] = std::max(sms, 0.0f);
    } else {
        s[5] += recharge;
        s[2] = s2;
    }
    return std::max(0.0f, infiltrationExcess + interflow + baseflow);
}

float awbm(TownNode& node, const Params& c, std::int32_t call, float rain, float e, std::int32_t calls) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float pf = P(p, 6);
    const float pet = std::max(pf * e * node.panFactor, 0.0f);
    const float baseflow = ShareOfStore(s[5], 1.0f - P(c, 9));
    s[5] -= baseflow;
    float t = throughCanopy(node, s[1], rain, P(p, 10), P(c, 10), call, calls);
    // The initial-loss store S4 is an index of the rain so far: it holds none of the water.
    const float direct = SubDailyInitialLoss(s[4], t, P(p, 12), P(p, 13), P(p, 14), calls);
    const float net = t - pet;
    const std::array<std::size_t, 3> store{0, 2, 3};
    const std::array<float, 3> cap{std::max(P(p, 1), 0.0f), std::max(P(p, 2), 0.0f), std::max(P(p, 3), 0.0f)};
    const std::array<float, 3> share = AwbmAreaShares(P(p, 4), P(p, 5), P(p, 11));
    // The rain on the part of the area that no store covers is in none of them: lost.
    report.lost += std::max(1.0f - share[0] - share[1] - share[2], 0.0f) * t;
    const float bfi = std::clamp(P(p, 8), 0.0f, 1.0f);
    float excess = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        float& v = s[store[k]];
        const float before = v;
        float over = 0.0f;
        v += net;
        if (v > cap[k]) {
            over = v - cap[k];
            excess += share[k] * over;
            v = cap[k];
        } else if (v < 0.0f) {
            v = 0.0f;
        }
        report.evaporated += share[k] * (before + t - over - v);
    }
    float surface = 0.0f;
    if (excess > 0.0f) {
        s[5] += bfi * excess;
        surface = (1.0f - bfi) * excess;
    }
    const float gross = baseflow + direct + surface;
    float result = gross;
    if (pf > 0.0f) result -= pet * std::max(P(p, 15), 0.0f) / pf;
    report.lost += gross - std::max(0.0f, result);
    return std::max(0.0f, result);
}

float hydlog(TownNode& node, const Params& p, float rain, float e, std::int32_t calls) {
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float n = static_cast<float>(calls);
    const float sms = P(p, 1);
    const bool soil = sms > 0.0f;
    const float pet = std::max(e * node.panFactor, 0.0f);
    const float qg = std::clamp(P(p, 8) * std::pow(std::max(s[5], 0.0f), P(p, 4)), 0.0f, std::max(s[5], 0.0f));
    s[5] -= qg;
    const float is = std::max(P(p, 2), 0.0f);
    const float room = is - s[1];
    float t = 0.0f;
    if (rain >= room) {
        s[1] = is;
        t = rain - room;
    } else {
        s[1] += rain;
    }
    // Infiltration up to the capacity and the soil's room, as in the catchment's model; a
    // soil of no capacity takes none.
    const float capacity =
        soil ? std::clamp(P(p, 5) * std::exp(-P(p, 3) * s[2] / sms), 0.0f, std::max(sms - s[2], 0.0f)) : 0.0f;
    float infiltration = t;
    float x = 0.0f;
    if (t > capacity) {
        infiltration = capacity;
        x = t - capacity;
    }
    float surface = 0.0f;
    if (x > 0.0f) {
        const float argd = std::max(P(p, 10), 0.0f);
        // The depression store's uptake is a day's, shared over the day's calls; given back, it
        // is never more than the store holds.
        const float a = std::max((s[0] - P(p, 7) * argd) * std::exp(-s[0] / x) / n, -s[0]);
        if (x <= a) {
            s[0] += x;
        } else {
            s[0] += a;
            surface = x - a;
        }
        if (s[0] > argd) {
            surface += s[0] - argd;
            s[0] = argd;
        }
    }
    // Recharge, interflow and evapotranspiration side by side from the soil, never more
    // together than it holds with the call's infiltration. The soil stays within 0 and its
    // capacity.
    const float s2 = s[2];
    float recharge = 0.0f, interflow = 0.0f, es = 0.0f;
    if (soil) {
        const float wet = std::max(s2, 0.0f);
        recharge = std::max(P(p, 9) * infiltration * wet / sms, 0.0f);
        interflow = std::max(P(p, 6) * infiltration * wet / sms, 0.0f);
        es = pet * wet / sms;
        HoldToStore(std::max(s2 + infiltration, 0.0f), recharge, interflow, es);
    }
    s[2] = std::max(0.0f, s2 + infiltration - recharge - interflow - es);
    s[5] += recharge;
    const float wetDepression = s[0];
    s[0] = std::max(0.0f, s[0] - pet);
    report.evaporated += es + (wetDepression - s[0]);
    return std::max(0.0f, surface + interflow + qg);
}

float sfb(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float capacity = std::max(P(p, 1), 0.0f);
    // The non-draining part a share of the capacity, as in the catchment's model.
    const float sn = capacity * std::clamp(P(p, 4), 0.0f, 1.0f);
    const float petm = std::max(P(p, 6) * e * node.panFactor, 0.0f);
    const float es = s[2] >= sn ? petm : std::clamp(s[2] * P(p, 7) / sn, 0.0f, petm);
    // Baseflow and loss together never take more than the groundwater holds.
    const float b = std::clamp(P(p, 3), 0.0f, 1.0f);
    const float dpf = std::max(P(p, 5), 0.0f);
    float baseflow = s[5] >= 25.0f ? b * dpf * (s[5] - 25.0f) : 0.0f;
    float loss = s[5] >= 25.0f ? dpf * s[5] * (1.0f - b) : (1.0f - b) * dpf * s[5];
    HoldToStore(std::max(s[5], 0.0f), baseflow, loss);
    const float groundBefore = s[5];
    s[5] = std::max(0.0f, s[5] - baseflow - loss);
    report.lost += groundBefore - baseflow - s[5];  // the depletion that is no base flow
    const float w = s[2] + rain;
    s[2] = std::min(capacity, w);
    const float x = std::max(0.0f, w - capacity);
    if (s[2] > sn) {
        const float d = std::clamp(P(p, 2), 0.0f, s[2] - sn);
        s[5] += d;
        s[2] -= d;
    }
    const float wet = s[2];
    s[2] = std::max(0.0f, s[2] - es);
    report.evaporated += wet - s[2];
    return std::max(0.0f, x + baseflow);
}

float sdi(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float smax = P(p, 1);
    const float kg = P(p, 9);  // a decay rate per call
    // The throughfall line never passes more than the rain; what it holds back is
    // intercepted and dries.
    const float t = std::min(std::max(0.0f, P(p, 3) * rain - P(p, 2)), std::max(rain, 0.0f));
    report.evaporated += rain - t;
    // The evapotranspiration is never below 0 (that would fill the soil from nothing); a
    // dryness of 0 or less counts as fully stressed whenever there is a deficit, and a
    // groundwater factor of 0 or less drains nothing, as in the catchment's model.
    float et = std::max(e * node.panFactor * P(p, 6), 0.0f);
    if (s[2] > 0.0f) {
        const float r = smax > 0.0f ? s[2] / smax : 1.0f;
        et = std::max(et * (1.0f - P(p, 7) * r * r), 0.0f);
    }
    const float drainage = s[2] < 0.0f ? -s[2] : 0.0f;
    float qg = 0.0f;
    if (kg > 0.0f) {
        const float g = 1.0f - std::exp(-kg);
        qg = std::clamp(s[5] * g + drainage * (1.0f - g / kg), 0.0f, std::max(s[5], 0.0f));
    }
    const float fs = std::min(1.0f, std::max(0.0f, P(p, 4) - P(p, 5) * s[2]));
    const float ro = fs * t;
    const float infiltration = t - ro;
    // Interflow and then evapotranspiration never draw more than the soil holds once its
    // surplus has drained, with the call's infiltration.
    const float held = std::max(smax - std::max(s[2], 0.0f), 0.0f) + infiltration;
    float qi = s[2] < smax ? std::clamp(P(p, 8) * (smax - s[2]), 0.0f, held) : 0.0f;
    et = std::min(et, held - qi);
    const float deficit = s[2];
    s[2] = s[2] + qi + drainage + et - infiltration;
    // The interflow is what the soil gave: near a deep deficit a small interflow can be
    // below the store's float step, and then the store gives none of it.
    qi = std::clamp((s[2] - deficit) - drainage - et + infiltration, 0.0f, qi);
    s[5] = s[5] + drainage - qg;
    report.evaporated += et;
    // The soil holds its largest dryness less its deficit.
    return std::max(0.0f, qi + ro + qg);
}

float hmFile(TownNode& node, const Params& p, std::int32_t call, float rain, float e, std::int32_t calls) {
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    // Neither the demand nor the creek loss is ever below 0; no store gives more than it holds.
    const float pet = std::max(P(p, 8) * e, 0.0f);
    const float creek = std::max(e * P(p, 12), 0.0f);
    const float q1 = ShareOfStore(s[5], P(p, 6));
    s[5] -= q1;
    const float q2 = ShareOfStore(s[6], P(p, 7));
    s[6] -= q2;
    report.lost += std::min(creek, q1 + q2);  // what the creek takes of the discharge
    const float qn = std::max(0.0f, q1 + q2 - creek);
    const float creekLeft = std::max(0.0f, creek - (q1 + q2));
    // The contributing fraction at the day's wetness, the call's rain weighed by a half.
    const bool starts = DayStarts(call, calls);
    float f = NormalSaturatedFraction(
        DayWetness(node.perviousContributing, starts, s[0] + s[2] + 0.5f * rain, 0.5f * rain), P(p, 1), P(p, 3));
    const float ex = intercept(node, s[0], rain, P(p, 2), call, calls);
    f = DayContributingShare(node.perviousContributing, starts, f, ex, s[2]);
    const float gwr = std::clamp(P(p, 10), 0.0f, 1.0f);
    const float fgl = std::clamp(P(p, 11), 0.0f, 1.0f);
    const float split = std::clamp(P(p, 4), 0.0f, 1.0f);
    s[2] = std::max(s[2] + (1.0f - f) * ex, 0.0f);
    const float recharge = gwr * f * ex;
    report.lost += fgl * recharge;
    s[5] += split * (1.0f - fgl) * recharge;
    s[6] += (1.0f - split) * (1.0f - fgl) * recharge;
    if (s[0] > 0.0f) {
        const float d = std::clamp((1.0f - P(p, 9)) * s[0], 0.0f, s[0]);
        s[0] -= d;
        s[2] += d;
    }
    const float et = std::min(s[2], pet);
    s[2] = std::max(0.0f, s[2] - pet);
    // The rest of the creek loss comes off the runoff, never more than the runoff.
    const float direct = qn + (1.0f - gwr) * f * ex;
    const float creekTaken = std::min(creekLeft, std::max(direct, 0.0f));
    report.lost += creekTaken;
    report.evaporated += et;
    return std::max(0.0f, direct - creekTaken);
}

// The town's Sacramento: the upper tension store dries only by evaporation; the percolation
// demand is the catchment's rule and the percolation fits the lower zone's room.
float sacramento(TownNode& node, const Params& c, float rain, float e) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    // Capacities of 0 or more, shares and drainage rates within 0 and 1: no store gives more
    // than it holds. A capacity of 0 divides nothing, as in the catchment's model.
    const float ut = std::max(P(p, 1), 0.0f), uf = std::max(P(p, 2), 0.0f), z = std::max(P(p, 3), 0.0f);
    const float xp = P(p, 4);
    const float lt = std::max(P(p, 5), 0.0f), lp = std::max(P(p, 6), 0.0f), ls = std::max(P(p, 7), 0.0f);
    const float ku = std::clamp(P(c, 8), 0.0f, 1.0f), kp = std::clamp(P(c, 9), 0.0f, 1.0f);
    const float ks = std::clamp(P(c, 10), 0.0f, 1.0f), pf = std::clamp(P(p, 11), 0.0f, 1.0f);

    // The pervious area has no impervious share: the whole rain enters the stores.
    const float w = s[0] + rain;
    float x = 0.0f;
    if (w > ut) {
        x = w - ut;
        s[0] = ut;
    } else {
        s[0] = w;
    }

    // The lower zone's room and deficit ratio; stores pushed past their capacities give no
    // negative ratio to raise to a power.
    const float lower = ls + lp + lt;
    const float room = std::max(0.0f, lower - (s[5] + s[3] + s[6]));
    const float deficitRatio = ratio(room, lower);
    const double wanted = SacramentoPercolationDemand(1.0, s[2], uf, lp, kp, ls, ks, deficitRatio, z, xp);
    // (A power beyond any float, times no drainage, is no demand.) The percolation fits the
    // lower zone's room.
    const float demand = wanted > 0.0 ? static_cast<float>(std::min(wanted, static_cast<double>(room))) : 0.0f;

    const float qu = ku * s[2];
    const float s2 = x + s[2] - qu;
    float percolation = 0.0f;
    float overflow = 0.0f;
    if (s2 <= demand) {
        percolation = s2;
        s[2] = 0.0f;
    } else {
        percolation = demand;
        s[2] = s2 - demand;
        if (s[2] > uf) {
            overflow = s[2] - uf;
            s[2] = uf;
        }
    }

    const float baseflow = kp * s[5] + ks * s[6];
    const float s5 = s[5] - kp * s[5];
    const float s6 = s[6] - ks * s[6];
    const float d1 = ratio(lp - s5, lp);
    const float d2 = ratio(ls - s6, ls);

    const float s3 = s[3] + (1.0f - pf) * percolation;
    float free = pf * percolation;
    if (s3 > lt) {
        free += s3 - lt;
        s[3] = lt;
    } else {
        s[3] = s3;
    }
    // With both lower free stores full the water to them is split equally.
    const float deficit = d1 + d2;
    const float share1 = deficit > 0.0f ? d1 / deficit : 0.5f;
    s[5] = s5 + share1 * free;
    s[6] = s6 + (1.0f - share1) * free;
    if (s[5] > lp) {
        s[6] += s[5] - lp;
        s[5] = lp;
    } else if (s[6] > ls) {
        s[5] += s[6] - ls;
        s[6] = ls;
    }

    const double wet = heldIn(s, {0, 2, 3});  // what evaporation can take
    const float pet = std::max(P(p, 13) * e * node.panFactor, 0.0f);
    const float e1 = ut > 0.0f ? pet * s[0] / ut : 0.0f;
    float rest = 0.0f;
    if (s[0] <= e1) {
        rest = pet - s[0];
        s[0] = 0.0f;
    } else {
        s[0] -= e1;
        rest = pet - e1;
    }
    if (s[2] <= rest) {
        rest -= s[2];
        s[2] = 0.0f;
    } else {
        s[2] -= rest;
        rest = 0.0f;
    }
    const float e3 = lt > 0.0f ? rest * s[3] / lt : 0.0f;
    if (e3 > 0.0f) s[3] = s[3] <= e3 ? 0.0f : s[3] - e3;
    report.evaporated += static_cast<float>(wet - heldIn(s, {0, 2, 3}));

    return std::max(0.0f, qu + overflow + baseflow);
}

// The density of store capacities at x, normal or log-normal.
struct CapacityDensity {
    bool logNormal = false;
    float mean = 0.0f;
    float sigma = 0.0f;
    float mu = 0.0f;
    float operator()(float x) const {
        constexpr float kRootTwoPi = 2.5066283f;
        if (!logNormal) return std::exp(-(x - mean) * (x - mean) / (2.0f * sigma * sigma)) / (sigma * kRootTwoPi);
        if (x <= 0.0f) return 0.0f;
        const float l = std::log(x) - mu;
        return std::exp(-l * l / (2.0f * sigma * sigma)) / (sigma * kRootTwoPi * x);
    }
};

float hmln(TownNode& node, const Params& c, std::int32_t call, float rain, float e, std::int32_t calls) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    RunoffCallReport& report = node.perviousReport;
    const float msm = P(p, 1), is = std::max(P(p, 2), 0.0f), cd = P(p, 3), pf = P(p, 6);
    const float gwr = std::clamp(P(p, 9), 0.0f, 1.0f);
    // Neither the demand nor the creek loss is ever below 0.
    const float pet = std::max(pf * e, 0.0f);
    const float creek = pf > 0.0f ? std::max(pet * P(p, 10) / pf, 0.0f) : 0.0f;

    CapacityDensity density;
    density.logNormal = P(p, 14) >= 0.5f;
    density.mean = msm;
    if (density.logNormal) {
        density.sigma = std::log(1.0f + std::fabs(cd / msm));
        density.mu = std::log(msm) - density.sigma * density.sigma / 2.0f;
    } else {
        density.sigma = cd;
    }

    const float qg = ShareOfStore(s[5], P(c, 4));
    s[5] -= qg;
    report.lost += std::min(qg, creek);  // what the creek takes of the discharge
    float creekLeft = 0.0f;
    float qn = 0.0f;
    if (qg <= creek) {
        creekLeft = creek - qg;
    } else {
        qn = qg - creek;
    }
    // The soil discharge cannot take more than the soil holds.
    const float qs = ShareOfStore(s[2], P(c, 5));
    s[2] = std::max(0.0f, s[2] - qs);

    float t = throughCanopy(node, s[1], rain, P(p, 15), P(c, 15), call, calls);
    // The initial-loss store S3 is an index of the rain so far: it holds none of the water.
    const float direct = SubDailyInitialLoss(s[3], t, P(p, 11), P(p, 12), P(p, 13), calls);

    // The wetness of the day, the call's throughfall weighed by a half.
    const bool starts = DayStarts(call, calls);
    const float x = DayWetness(node.perviousContributing, starts, 0.5f * t + s[2] + s[0], 0.5f * t);
    const float ex = intercept(node, s[0], t, is, call, calls);

    float f = 0.0f;
    // Capacities with no spread, or a log-normal spread about a mean of 0 or less, are a
    // single capacity, as in the catchment's model: none of the area below it, half at it,
    // all above it.
    const bool single = !(density.sigma > 0.0f) || (density.logNormal && !(msm > 0.0f));
    if (ex > 0.00001f && single) {
        f = x > msm ? 1.0f : x == msm ? 0.5f : 0.0f;
    } else if (ex > 0.00001f) {
        constexpr float kStep = 5.0f;
        // The steps are held to 500 m of water, far beyond any soil, so that a store that a
        // flood of bad records has filled cannot keep the integration going for ever.
        constexpr int kMostSteps = 100000;
        const float reach = x / kStep;
        const int k = !(reach > 0.0f) ? 0 : reach < static_cast<float>(kMostSteps) ? static_cast<int>(reach) : kMostSteps;
        float sum = 0.0f;
        for (int i = 1; i <= k; ++i) {
            const float lowX = kStep * static_cast<float>(i - 1);
            const float low = i == 1 ? 0.0f : density(lowX);
            const float highX = kStep * static_cast<float>(i);
            const float high = density(highX);
            sum += (low + high) * kStep * 0.5f;
            // Beyond the mean the density only falls: once it is 0 every later step adds 0.
            if (high == 0.0f && highX > density.mean) break;
        }
        const float lastX = kStep * static_cast<float>(k);
        const float low = k == 0 ? 0.0f : density(lastX);
        const float high = (density.logNormal && x <= 0.0f) ? 0.0f : density(x);
        sum += (low + high) * (x - lastX) * 0.5f;
        f = std::min(1.0f, sum);
        if (f < 0.00001f) f = 0.0f;
    }

    f = DayContributingShare(node.perviousContributing, starts, f, ex, s[2]);
    const float saturatedExcess = ex * f;
    const float fgl = std::clamp(P(p, 7), 0.0f, 1.0f);
    s[5] += (1.0f - fgl) * gwr * saturatedExcess;
    report.lost += fgl * gwr * saturatedExcess;
    s[2] = std::max(s[2] + ex * (1.0f - f), 0.0f);
    float d = 0.0f;
    if (s[0] > 0.0f) {
        d = std::min(s[0], std::max(pet, (1.0f - P(c, 8)) * s[0]));
        s[0] -= d;
    }
    report.evaporated += std::min(std::max(s[2] + d, 0.0f), pet);
    s[2] = std::max(0.0f, s[2] + d - pet);
    const float gross = qn + qs + direct + (1.0f - gwr) * saturatedExcess;
    const float q = gross - creekLeft;
    report.lost += gross - std::max(0.0f, q);
    return std::max(0.0f, q);
}

// What each model's parameters P1..P15 are per call: the per-day forms of the town's
// parameter tables (rates and limits a day shared over the day's calls, a store's share kept
// or lost a day taken to a call's, the rest as they are).
template <std::int32_t Model>
constexpr CallParameters<15>::Convert perCall = PerCallByTable<Model, hm::runoff::Reader::Town>;

CallParameters<15>::Convert PerviousPerCall(std::int32_t type) {
    switch (type) {
        case 1: return perCall<1>;
        case 2: return perCall<2>;
        case 3: return perCall<3>;
        case 4: return perCall<4>;
        case 5: return perCall<5>;
        case 6: return perCall<6>;
        case 8: return perCall<8>;
        case 9: return perCall<9>;
        case 10: return perCall<10>;
        default: return perCall<0>;
    }
}

}  // namespace

namespace {

// The call of each model: the node, the parameters as a call takes them, the call of the
// day, the call's rain and evaporation (mm) and the model's calls a day.
// What each model's stores hold, mm: AWBM's surface stores by their area shares, SDI's soil
// its largest dryness less its deficit.
double awbmStores(const TownNode& t) {
    const Params& p = t.perviousModelParams;
    const Stores& s = t.perviousStores;
    const std::array<float, 3> share = AwbmAreaShares(P(p, 4), P(p, 5), P(p, 11));
    return static_cast<double>(share[0] * s[0]) + share[1] * s[2] + share[2] * s[3] + heldIn(s, {1, 5});
}
double sdiStores(const TownNode& t) {
    return static_cast<double>(P(t.perviousModelParams, 1) - t.perviousStores[2]) + t.perviousStores[5];
}

constexpr PerviousModel kPerviousModels[] = {
    {1, "HM-1",
     [](TownNode& t, const Params& c, std::int32_t k, float r, float e, std::int32_t n) { return hm1(t, c, k, r, e, n); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 1, 2, 5, 6}); }},
    {2, "SimHyd",
     [](TownNode& t, const Params& c, std::int32_t k, float r, float e, std::int32_t n) { return simhyd(t, c, k, r, e, n); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 2, 5}); }},
    {3, "AWBM",
     [](TownNode& t, const Params& c, std::int32_t k, float r, float e, std::int32_t n) { return awbm(t, c, k, r, e, n); },
     awbmStores},
    {4, "Hydlog",
     [](TownNode& t, const Params& c, std::int32_t, float r, float e, std::int32_t n) { return hydlog(t, c, r, e, n); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 1, 2, 5}); }},
    {5, "SFB", [](TownNode& t, const Params& c, std::int32_t, float r, float e, std::int32_t) { return sfb(t, c, r, e); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {2, 5}); }},
    {6, "SDI", [](TownNode& t, const Params& c, std::int32_t, float r, float e, std::int32_t) { return sdi(t, c, r, e); },
     sdiStores},
    {8, "HMfile",
     [](TownNode& t, const Params& c, std::int32_t k, float r, float e, std::int32_t n) { return hmFile(t, c, k, r, e, n); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 2, 5, 6}); }},
    {9, "Sacramento",
     [](TownNode& t, const Params& c, std::int32_t, float r, float e, std::int32_t) { return sacramento(t, c, r, e); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 2, 3, 5, 6}); }},
    {10, "HMln",
     [](TownNode& t, const Params& c, std::int32_t k, float r, float e, std::int32_t n) { return hmln(t, c, k, r, e, n); },
     [](const TownNode& t) { return heldIn(t.perviousStores, {0, 1, 2, 5}); }},
};

}  // namespace

std::span<const PerviousModel> PerviousModels() { return kPerviousModels; }

float PerviousRunoff(TownNode& node, std::int32_t call, float rain, float evaporation, std::int32_t callsPerDay) {
    const std::int32_t calls = std::max(callsPerDay, 1);
    const std::int32_t type = node.perviousModelType;
    node.perviousReport = {};
    for (const PerviousModel& model : kPerviousModels)
        if (model.Code == type) {
            const Params& c = node.perviousCallParameters.For(node.perviousModelParams, PerviousPerCall(type), calls);
            const float depth = model.Run(node, c, call, rain, evaporation, calls);
            node.perviousLoss.Day += node.perviousReport.evaporated + node.perviousReport.lost;
            return depth;
        }
    return 0.0f;
}

}  // namespace hm::engine
