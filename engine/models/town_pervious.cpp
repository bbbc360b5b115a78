// The town's pervious-area runoff: nine lumped rainfall-runoff models, picked by the type
// of the pervious area's catch.txt set. Each works on depths in mm for one call and keeps its
// stores in the town record. Their rates, limits and store shares are a day's: each of the
// day's calls takes its share, worked out once (per_day.h).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/models/per_day.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

using Params = std::array<float, 15>;
using Stores = std::array<float, 7>;

// Upper-tail probabilities of the standard normal distribution at z = k / 10, k = 1..31.
constexpr std::array<float, 31> kNormalTail{
    0.4602f, 0.4207f, 0.3821f, 0.3446f, 0.3085f, 0.2743f, 0.242f,  0.2119f, 0.1841f, 0.1587f, 0.1357f,
    0.1151f, 0.0968f, 0.0808f, 0.0668f, 0.0548f, 0.0446f, 0.0359f, 0.0287f, 0.0228f, 0.0179f, 0.0139f,
    0.0107f, 0.0082f, 0.0062f, 0.0047f, 0.0035f, 0.0026f, 0.0019f, 0.0013f, 0.0f};

// P1 .. P15 as written in the model descriptions.
float P(const Params& p, std::size_t k) { return p[k - 1]; }

// The saturated share of the area for a storage x, with store capacities spread normally
// about mean m with spread c.
float normalSaturatedFraction(float x, float m, float c) {
    const float z = std::fabs(m - x) / c;
    // A distance that is not a number (no spread at all) counts as beyond the table.
    const int k = !(z <= 3.101f) ? 31 : static_cast<int>((z + 0.025f) * 10.0f);
    const float f = (k >= 1 && k <= 31) ? kNormalTail[static_cast<std::size_t>(k - 1)] : 0.5f;
    return std::min(1.0f, x <= m ? f : 1.0f - f);
}

// Canopy store of capacity ci, drying `drying` a call (its capacity a day): returns the
// throughfall.
float canopy(float& store, float rain, float ci, float drying) {
    const float room = ci - store;
    float throughfall = 0.0f;
    if (rain >= room) {
        store = ci;
        throughfall = rain - room;
    } else {
        store += rain;
    }
    store = std::max(0.0f, store - drying);
    return throughfall;
}

// Initial loss of a model called more than once a day: takes the direct runoff out of the
// throughfall.
float subDailyInitialLoss(float& store, float& throughfall, float il, float of, float ali, std::int32_t calls) {
    if (calls <= 1) return 0.0f;
    const float decay = std::min(1.0f, ali);
    const float room = il - store;
    float filled = 0.0f;
    float x = 0.0f;
    if (throughfall >= room) {
        filled = il;
        x = of * (throughfall - room);
    } else {
        filled = store + throughfall;
    }
    store = decay * filled;
    const float direct = std::min(throughfall, x);
    throughfall = std::max(0.0f, throughfall - direct);
    return direct;
}

// Each model takes the parameters as a call takes them (c) and the number of calls a day
// n; p is the set as read, for store sizes.
float hm1(TownNode& node, const Params& c, float rain, float e, float n) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    const float pet = e * P(p, 6);
    float creek = e * P(p, 10);
    float qg = 0.0f;
    if (s[5] > 0.0f) {
        qg = std::min(s[5], s[5] * P(c, 4));
        s[5] -= qg;
    }
    if (qg <= creek) {
        creek -= qg;
        qg = 0.0f;
    } else {
        qg -= creek;
        creek = 0.0f;
    }
    const float t = canopy(s[1], rain, P(p, 12), P(c, 12));
    const float f = normalSaturatedFraction(0.5f * t + s[0] + s[2], P(p, 1), P(p, 3));
    const float w = s[0] + t;
    s[0] = std::max(0.0f, std::min(w, P(p, 2)));
    const float ex = std::max(0.0f, w - P(p, 2));
    const float gwr = P(p, 9);
    const float fgl = P(p, 7);
    s[2] += (1.0f - f) * ex;
    const float quick = (1.0f - gwr) * f * ex;
    const float recharge = gwr * f * ex;
    s[5] += (1.0f - fgl) * recharge;
    node.perviousLoss.Day += fgl * recharge;
    float d = 0.0f;
    if (s[0] > 0.0f) {
        d = std::min(s[0], std::max(pet, (s[0] - std::pow(s[0], P(p, 8))) / n));
        s[0] -= d;
    }
    const float w2 = s[2] + d;
    const float et = std::min(w2, pet);
    const float rest = std::max(0.0f, w2 - pet);
    // The soil discharge cannot take more than the soil holds.
    const float qs = std::clamp(P(p, 5) * rest * d, 0.0f, rest);
    s[2] = std::max(0.0f, rest - qs);
    const float held = s[6] + quick;
    const float out = (1.0f - std::min(1.0f, P(p, 11))) * held;
    s[6] = held - out;
    const float q = qs + qg + out;
    const float loss = creek + 0.000001f <= q ? creek : q;
    node.perviousLoss.Day += loss + et;
    return std::max(0.0f, q - loss);
}

float simhyd(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    const float sms = P(p, 1);
    const float pet = e * node.panFactor;
    float baseflow = 0.0f;
    if (s[5] > 0.0f) {
        baseflow = std::min(s[5], s[5] * P(p, 5));
        s[5] -= baseflow;
    }
    const float w = rain + s[0];
    const float held = std::min(w, P(p, 2));
    const float t = std::max(0.0f, w - P(p, 2));
    const float ei = std::min(held, pet);
    s[0] = held - ei < 0.0000001f ? 0.0f : held - ei;
    float infiltrationExcess = 0.0f, interflow = 0.0f, recharge = 0.0f, gain = 0.0f;
    if (t > 0.0f) {
        const float capacity = P(p, 3) * std::exp(-P(p, 4) * s[2] / sms);
        const float infiltration = std::min(t, capacity);
        infiltrationExcess = t > capacity ? t - capacity : 0.0f;
        // Interflow and recharge come out of the infiltration and never exceed it.
        interflow = std::clamp(P(p, 6) * infiltration * s[2] / sms, 0.0f, infiltration);
        recharge = std::clamp(P(p, 7) * (infiltration - interflow) * s[2] / sms, 0.0f, infiltration - interflow);
        gain = std::max(0.0f, infiltration - recharge - interflow);
    }
    const float limit = sms > 0.0f ? P(p, 8) * s[2] / sms : P(p, 8);
    const float es = std::max(0.0f, std::min(pet - ei, limit));
    const float s2 = std::max(0.0f, s[2] + gain - es);
    if (s2 > sms) {
        s[5] += recharge + (s2 - sms);
        s[2] = sms;
    } else {
        s[5] += recharge;
        s[2] = s2;
    }
    return std::max(0.0f, infiltrationExcess + interflow + baseflow);
}

float awbm(TownNode& node, const Params& c, float rain, float e, std::int32_t calls) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    const float pf = P(p, 6);
    const float pet = pf * e * node.panFactor;
    const float baseflow = std::min(s[5], (1.0f - P(c, 9)) * s[5]);
    s[5] -= baseflow;
    float t = canopy(s[1], rain, P(p, 10), P(c, 10));
    const float direct = subDailyInitialLoss(s[4], t, P(p, 12), P(p, 13), P(p, 14), calls);
    const float net = t - pet;
    const float a3 = P(p, 11) < 0.0001f ? 1.0f - P(p, 4) - P(p, 5) : P(p, 11);
    const std::array<std::size_t, 3> store{0, 2, 3};
    const std::array<float, 3> cap{P(p, 1), P(p, 2), P(p, 3)};
    const std::array<float, 3> share{P(p, 4), P(p, 5), a3};
    float excess = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        float& v = s[store[k]];
        v += net;
        if (v > cap[k]) {
            excess += share[k] * (v - cap[k]);
            v = cap[k];
        } else if (v < 0.0f) {
            v = 0.0f;
        }
    }
    float surface = 0.0f;
    if (excess > 0.0f) {
        s[5] += P(p, 8) * excess;
        surface = (1.0f - P(p, 8)) * excess;
    }
    float result = baseflow + direct + surface;
    if (pf > 0.0f) result -= pet * P(p, 15) / pf;
    return std::max(0.0f, result);
}

float hydlog(TownNode& node, const Params& p, float rain, float e, float n) {
    Stores& s = node.perviousStores;
    const float sms = P(p, 1);
    const float pet = e * node.panFactor;
    const float qg = std::min(s[5], P(p, 8) * std::pow(std::max(s[5], 0.0f), P(p, 4)));
    s[5] -= qg;
    const float room = P(p, 2) - s[1];
    float t = 0.0f;
    if (rain >= room) {
        s[1] = P(p, 2);
        t = rain - room;
    } else {
        s[1] += rain;
    }
    const float capacity = P(p, 5) * std::exp(-P(p, 3) * s[2] / sms);
    float infiltration = t;
    float x = 0.0f;
    if (t > capacity) {
        infiltration = capacity;
        x = t - capacity;
    }
    float surface = 0.0f;
    if (x > 0.0f) {
        const float argd = P(p, 10);
        // The depression store's uptake is a day's, shared over the day's calls.
        const float a = (s[0] - P(p, 7) * argd) * std::exp(-s[0] / x) / n;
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
    const float s2 = s[2];
    const float recharge = P(p, 9) * infiltration * s2 / sms;
    const float interflow = P(p, 6) * infiltration * s2 / sms;
    s[2] = s2 + infiltration - recharge - interflow - pet * s2 / sms;
    s[5] += recharge;
    s[0] = std::max(0.0f, s[0] - pet);
    return std::max(0.0f, surface + interflow + qg);
}

float sfb(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    const float capacity = P(p, 1);
    const float sn = capacity * P(p, 4);
    const float petm = P(p, 6) * e * node.panFactor;
    const float es = s[2] >= sn ? petm : std::min(petm, s[2] * P(p, 7) / sn);
    const float b = P(p, 3);
    const float dpf = P(p, 5);
    float baseflow = 0.0f;
    if (s[5] >= 25.0f) {
        baseflow = b * dpf * (s[5] - 25.0f);
        s[5] = s[5] - baseflow - dpf * s[5] * (1.0f - b);
    } else {
        s[5] = std::max(0.0f, s[5] - (1.0f - b) * dpf * s[5]);
    }
    const float w = s[2] + rain;
    s[2] = std::min(capacity, w);
    const float x = std::max(0.0f, w - capacity);
    if (s[2] > sn) {
        const float d = std::min(P(p, 2), s[2] - sn);
        s[5] += d;
        s[2] -= d;
    }
    s[2] = std::max(0.0f, s[2] - es);
    return std::max(0.0f, x + baseflow);
}

float sdi(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    const float smax = P(p, 1);
    const float kg = P(p, 9);  // a decay rate per call
    // The throughfall line never passes more than the rain.
    const float t = std::min(std::max(0.0f, P(p, 3) * rain - P(p, 2)), std::max(rain, 0.0f));
    float et = e * node.panFactor * P(p, 6);
    if (s[2] > 0.0f) et *= 1.0f - P(p, 7) * (s[2] / smax) * (s[2] / smax);
    const float drainage = s[2] < 0.0f ? -s[2] : 0.0f;
    const float g = 1.0f - std::exp(-kg);
    const float qg = std::min(s[5], s[5] * g + drainage * (1.0f - g / kg));
    const float fs = std::min(1.0f, std::max(0.0f, P(p, 4) - P(p, 5) * s[2]));
    const float ro = fs * t;
    const float infiltration = t - ro;
    // Interflow never draws more than the soil holds once its surplus has drained, with the
    // call's infiltration.
    const float held = std::max(smax - std::max(s[2], 0.0f), 0.0f) + infiltration;
    const float qi = s[2] < smax ? std::min(P(p, 8) * (smax - s[2]), held) : 0.0f;
    s[2] = s[2] + qi + drainage + et - infiltration;
    s[5] = s[5] + drainage - qg;
    return std::max(0.0f, qi + ro + qg);
}

float hmFile(TownNode& node, const Params& p, float rain, float e) {
    Stores& s = node.perviousStores;
    const float pet = P(p, 8) * e;
    const float creek = e * P(p, 12);
    const float q1 = std::min(s[5], P(p, 6) * s[5]);
    s[5] -= q1;
    const float q2 = std::min(s[6], P(p, 7) * s[6]);
    s[6] -= q2;
    const float qn = std::max(0.0f, q1 + q2 - creek);
    const float creekLeft = std::max(0.0f, creek - (q1 + q2));
    const float f = normalSaturatedFraction(s[0] + s[2] + 0.5f * rain, P(p, 1), P(p, 3));
    const float w = rain + s[0];
    s[0] = std::max(0.0f, std::min(w, P(p, 2)));
    const float ex = std::max(0.0f, w - P(p, 2));
    const float gwr = P(p, 10);
    const float fgl = P(p, 11);
    const float split = P(p, 4);
    s[2] += (1.0f - f) * ex;
    const float recharge = gwr * f * ex;
    node.perviousLoss.Day += fgl * recharge;
    s[5] += split * (1.0f - fgl) * recharge;
    s[6] += (1.0f - split) * (1.0f - fgl) * recharge;
    if (s[0] > 0.0f) {
        const float d = std::min(s[0], (1.0f - P(p, 9)) * s[0]);
        s[0] -= d;
        s[2] += d;
    }
    const float et = std::min(s[2], pet);
    s[2] = std::max(0.0f, s[2] - pet);
    node.perviousLoss.Day += creekLeft + et;
    return std::max(0.0f, qn + (1.0f - gwr) * f * ex - creekLeft);
}

float sacramento(TownNode& node, const Params& c, float rain, float e) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    const float ut = P(p, 1), uf = P(p, 2), z = P(p, 3), xp = P(p, 4), lt = P(p, 5), lp = P(p, 6), ls = P(p, 7);
    const float ku = P(c, 8), kp = P(c, 9), ks = P(c, 10), pf = P(p, 11);

    const float w = s[0] + (1.0f - ls) * rain;
    float x = 0.0f;
    if (w > ut) {
        x = w - ut;
        s[0] = ut;
    } else {
        s[0] = w;
    }
    s[0] = std::max(0.0f, s[0] - P(c, 1));

    // The lower zone's deficit ratio; stores pushed past their capacities give no negative
    // ratio to raise to a power.
    const float lower = ls + lp + lt;
    const float ratio = std::max(0.0f, (lower - (s[5] + s[3] + s[6])) / lower);
    const float demand = (s[2] / uf) * (kp * s[5] + ks * s[6]) * (1.0f + z * std::pow(ratio, xp));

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
    const float d1 = (lp - s5) / lp;
    const float d2 = (ls - s6) / ls;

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

    const float pet = P(p, 13) * e * node.panFactor;
    const float e1 = pet * s[0] / ut;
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
    const float e3 = rest * s[3] / lt;
    if (e3 > 0.0f) s[3] = s[3] <= e3 ? 0.0f : s[3] - e3;

    return std::max(0.0f, qu + ls * rain + overflow + baseflow);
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

float hmln(TownNode& node, const Params& c, float rain, float e, std::int32_t calls) {
    const Params& p = node.perviousModelParams;
    Stores& s = node.perviousStores;
    const float msm = P(p, 1), is = P(p, 2), cd = P(p, 3), pf = P(p, 6), gwr = P(p, 9);
    const float pet = pf * e;
    const float creek = pf > 0.0f ? pet * P(p, 10) / pf : 0.0f;

    CapacityDensity density;
    density.logNormal = P(p, 14) >= 0.5f;
    density.mean = msm;
    if (density.logNormal) {
        density.sigma = std::log(1.0f + std::fabs(cd / msm));
        density.mu = std::log(msm) - density.sigma * density.sigma / 2.0f;
    } else {
        density.sigma = cd;
    }

    const float qg = std::min(s[5], P(c, 4) * s[5]);
    s[5] -= qg;
    float creekLeft = 0.0f;
    float qn = 0.0f;
    if (qg <= creek) {
        creekLeft = creek - qg;
    } else {
        qn = qg - creek;
    }
    // The soil discharge cannot take more than the soil holds.
    const float qs = std::clamp(P(c, 5) * s[2], 0.0f, std::max(s[2], 0.0f));
    s[2] = std::max(0.0f, s[2] - qs);

    float t = canopy(s[1], rain, P(p, 15), P(c, 15));
    const float direct = subDailyInitialLoss(s[3], t, P(p, 11), P(p, 12), P(p, 13), calls);

    const float w = t + s[0];
    const float x = 0.5f * t + s[2] + s[0];
    s[0] = std::max(0.0f, std::min(w, is));
    const float ex = w >= is ? w - is : 0.0f;

    float f = 0.0f;
    if (ex > 0.00001f) {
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

    const float saturatedExcess = ex * f;
    s[5] += (1.0f - P(p, 7)) * gwr * saturatedExcess;
    s[2] += ex * (1.0f - f);
    float d = 0.0f;
    if (s[0] > 0.0f) {
        d = std::min(s[0], std::max(pet, (1.0f - P(c, 8)) * s[0]));
        s[0] -= d;
    }
    s[2] = std::max(0.0f, s[2] + d - pet);
    const float q = qn + qs + direct + (1.0f - gwr) * saturatedExcess - creekLeft;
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

std::string PerviousParameterProblem(std::int32_t type, const Params& p) {
    const auto zero = [&p](std::size_t k) { return P(p, k) == 0.0f; };
    const auto named = [type](std::size_t k) {
        const hm::runoff::ModelTable* table = hm::runoff::FindModelTable(type, hm::runoff::Reader::Town);
        const std::string what = table ? std::string(table->parameters[k - 1].what) : std::string();
        return "has parameter " + std::to_string(k) + " (" + what + ") 0, which the runoff model divides by";
    };
    // The parameters each model divides by.
    switch (type) {
        case 1:
        case 8:
            if (zero(3)) return named(3);
            break;
        case 2:
        case 4:
            if (zero(1)) return named(1);
            break;
        case 6:
            if (zero(1)) return named(1);
            if (zero(9)) return named(9);
            break;
        case 9:
            for (const std::size_t k : std::array<std::size_t, 5>{1, 2, 5, 6, 7})
                if (zero(k)) return named(k);
            break;
        case 10:
            if (zero(3)) return named(3);
            if (P(p, 14) >= 0.5f && !(P(p, 1) > 0.0f)) return named(1);
            break;
        default: break;
    }
    return {};
}

namespace {

// The call of each model: the node, the parameters as a call takes them, the call's rain and
// evaporation (mm) and the model's calls a day, as a count and as a float.
constexpr PerviousModel kPerviousModels[] = {
    {1, "HM-1",
     [](TownNode& t, const Params& c, float r, float e, std::int32_t, float n) { return hm1(t, c, r, e, n); }},
    {2, "SimHyd", [](TownNode& t, const Params& c, float r, float e, std::int32_t, float) { return simhyd(t, c, r, e); }},
    {3, "AWBM",
     [](TownNode& t, const Params& c, float r, float e, std::int32_t calls, float) { return awbm(t, c, r, e, calls); }},
    {4, "Hydlog",
     [](TownNode& t, const Params& c, float r, float e, std::int32_t, float n) { return hydlog(t, c, r, e, n); }},
    {5, "SFB", [](TownNode& t, const Params& c, float r, float e, std::int32_t, float) { return sfb(t, c, r, e); }},
    {6, "SDI", [](TownNode& t, const Params& c, float r, float e, std::int32_t, float) { return sdi(t, c, r, e); }},
    {8, "HMfile", [](TownNode& t, const Params& c, float r, float e, std::int32_t, float) { return hmFile(t, c, r, e); }},
    {9, "Sacramento",
     [](TownNode& t, const Params& c, float r, float e, std::int32_t, float) { return sacramento(t, c, r, e); }},
    {10, "HMln",
     [](TownNode& t, const Params& c, float r, float e, std::int32_t calls, float) { return hmln(t, c, r, e, calls); }},
};

}  // namespace

std::span<const PerviousModel> PerviousModels() { return kPerviousModels; }

float PerviousRunoff(TownNode& node, float rain, float evaporation, std::int32_t callsPerDay) {
    const std::int32_t calls = std::max(callsPerDay, 1);
    const std::int32_t type = node.perviousModelType;
    for (const PerviousModel& model : kPerviousModels)
        if (model.Code == type) {
            const Params& c = node.perviousCallParameters.For(node.perviousModelParams, PerviousPerCall(type), calls);
            return model.Run(node, c, rain, evaporation, calls, static_cast<float>(calls));
        }
    return 0.0f;
}

}  // namespace hm::engine
