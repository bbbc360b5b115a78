#include "engine/models/routing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/models/float_range.h"

namespace hm::engine {
namespace {

// Smallest inflow that enters the lag line, smallest outflow, smallest store plus slot
// that mixes concentrations.
constexpr double kSmallFlow = 0.00001;
// Smallest routing store that releases anything; smallest iterate of the implicit solution.
constexpr double kSmallStore = 0.000001;
// The largest-outflow limits: below them F3 means "no largest outflow".
constexpr double kCapLimitFine = 0.00001;
constexpr double kCapLimitCoarse = 0.001;
constexpr int kMostCorrections = 10;

// Where slot j of a lag line lies in its ring.
std::size_t ringIndex(std::int32_t head, std::int32_t j) {
    const std::int32_t i = head + j;
    return static_cast<std::size_t>(i >= kLagSlots ? i - kLagSlots : i);
}

// The line moves on by one call: slot 0 leaves and the last slot is empty.
std::int32_t advanceRing(std::int32_t head) { return head + 1 == kLagSlots ? 0 : head + 1; }

// The lag line of the plain forms: an inflow worth routing replaces the content of its
// slot, slot 0 joins the store, and the line moves on by one call.
[[gnu::always_inline]] inline void passLagLine(float inflow, RoutingState& s, std::int32_t lag) {
    const std::size_t j = ringIndex(s.lagHead, LagSlotIndex(lag));
    if (inflow > kSmallFlow) s.lagSlots[j] = inflow;
    const auto first = static_cast<std::size_t>(s.lagHead);
    s.routingStore += s.lagSlots[first];
    s.lagSlots[first] = 0.0f;
    s.lagHead = advanceRing(s.lagHead);
}

// The lag line of the quality forms: the slot is always written (0 for an inflow too small
// to route), and slot 0 is mixed into the store by volume. A store that would hold next to
// nothing loses its concentrations, and slot 0 with it.
void passLagLine(float inflow, float inflowSalinity, float inflowQuality, QualityRoutingState& s,
                 std::int32_t lag) {
    const std::size_t j = ringIndex(s.lagHead, LagSlotIndex(lag));
    const bool routed = inflow > kSmallFlow;
    s.lagSlots[j] = routed ? inflow : 0.0f;
    s.lagSalinity[j] = routed ? inflowSalinity : 0.0f;
    s.lagQuality[j] = routed ? inflowQuality : 0.0f;

    const auto first = static_cast<std::size_t>(s.lagHead);
    const float total = s.routingStore + s.lagSlots[first];
    if (total > kSmallFlow) {
        s.routingStoreSalinity =
            (s.routingStore * s.routingStoreSalinity + s.lagSlots[first] * s.lagSalinity[first]) / total;
        s.routingStoreQuality =
            (s.routingStore * s.routingStoreQuality + s.lagSlots[first] * s.lagQuality[first]) / total;
        s.routingStore = total;
    } else {
        s.routingStoreSalinity = 0.0f;
        s.routingStoreQuality = 0.0f;
    }
    s.lagSlots[first] = s.lagSalinity[first] = s.lagQuality[first] = 0.0f;
    s.lagHead = advanceRing(s.lagHead);
}

// Explicit power law on the store S: F1 x S^F2 per day, capped at F3 when F3 is above
// capLimit, never more than S; 1/24 of it leaves.
[[gnu::always_inline]] inline float explicitOutflow(float& S, float F1, float F2, float F3, double capLimit) {
    if (S <= kSmallStore) {
        S = 0.0f;
        return 0.0f;
    }
    float Q = F1 * FloatPower(S, F2);
    // 0 times an overflowing power: no outflow, the store stays.
    if (std::isnan(Q)) return 0.0f;
    if (Q < kSmallFlow) Q = 0.0f;
    if (F3 > capLimit && Q > F3) Q = F3;
    Q = std::min(Q, S) / static_cast<float>(kHoursPerDay);
    S = S - Q;
    return Q;
}

// R, the outflow per day, such that R + F1 x R^F2 is within 1 % of V, by at most ten
// corrections from R = min(V / F1, V). False when the solution meets a division by zero
// (F1 or F2 of 0, or an iterate whose W is 0) or leaves the finite numbers.
// The linear law (F2 of 1, the usual one) takes the same steps without the powers, which
// are then the identity: x to the power 1 and 1 / 1 are exact.
template <bool Linear>
[[gnu::always_inline]] inline bool solveImplicitRateWith(float V, float F1, float F2, float& R) {
    R = std::min(V / F1, V);
    if (R < kSmallStore) R = 0.0f;
    const float inverse = Linear ? 1.0f : 1.0f / F2;
    const double low = 0.99 * V, high = 1.01 * V;
    for (int correction = 0; correction < kMostCorrections; ++correction) {
        const float W = R + F1 * (Linear ? R : FloatPower(R, F2));
        if (W > low && W < high) return true;
        if (W == 0.0f || !std::isfinite(W)) return false;
        R = R * (Linear ? V / W : FloatPower(V / W, inverse));
        if (!std::isfinite(R)) return false;
        if (R < kSmallStore) R = 0.0f;
    }
    return true;
}

// The power form, out of line: the linear form is solved in place by its callers.
[[gnu::noinline]] bool solvePowerRate(float V, float F1, float F2, float& R) {
    return solveImplicitRateWith<false>(V, F1, F2, R);
}

[[gnu::always_inline]] inline bool solveImplicitRate(float V, float F1, float F2, float& R) {
    if (F1 == 0.0f || F2 == 0.0f) return false;
    return F2 == 1.0f ? solveImplicitRateWith<true>(V, F1, F2, R) : solvePowerRate(V, F1, F2, R);
}

// Implicit power law on the store V; F3 caps R when above capLimit.
[[gnu::always_inline]] inline float implicitOutflow(float& V, float F1, float F2, float F3, double capLimit) {
    if (V <= kSmallStore) {
        V = 0.0f;
        return 0.0f;
    }
    float R = 0.0f;
    if (!solveImplicitRate(V, F1, F2, R)) return 0.0f;
    if (F3 > capLimit && R > F3) R = F3;
    const float Q = R >= kSmallFlow ? R / static_cast<float>(kHoursPerDay) : 0.0f;
    if (Q < V) {
        V = V - Q;
        return Q;
    }
    const float all = V;
    V = 0.0f;
    return all;
}

// Linear interpolation of the outflow column at volume x. The search takes the first row
// from 1 on whose volume exceeds x, passing over intervals of zero width; at or above the
// last row the last row's outflow holds. False for a table of fewer than two rows.
bool tableOutflow(float x, std::int32_t rowCount, std::span<const float> outflow,
                  std::span<const float> volume, float& q) {
    const auto usable = static_cast<std::int64_t>(std::min(outflow.size(), volume.size()));
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(rowCount, 0, usable));
    if (n < 2) return false;
    std::size_t i = 1;
    while (i < n && (x >= volume[i] || volume[i] == volume[i - 1])) ++i;
    if (i >= n) {
        q = outflow[n - 1];
    } else {
        q = outflow[i - 1] +
            (x - volume[i - 1]) * (outflow[i] - outflow[i - 1]) / (volume[i] - volume[i - 1]);
    }
    return std::isfinite(q);
}

// Table method on the store S: the interpolated outflow, kept within [0, S].
float tableRoutedOutflow(float& S, std::int32_t rowCount, std::span<const float> outflow,
                         std::span<const float> volume) {
    if (S <= kSmallStore) {
        S = 0.0f;
        return 0.0f;
    }
    float Q = 0.0f;
    if (!tableOutflow(S, rowCount, outflow, volume, Q)) return 0.0f;
    Q = std::clamp(Q, 0.0f, S);
    S = S - Q;
    return Q;
}

// The routing calls of a sub-step, their outflows added: the first call takes the sub-step's
// inflow into the lag line, the others none.
// One routing call of each power-law form: the inflow (with its salinity and quality, for
// the quality forms) enters the lag line and the store releases 1/24 of the law's day.
[[gnu::always_inline]] inline float explicitCall(float inflow, RoutingState& s, std::int32_t lag, float F1, float F2,
                                                 float F3) {
    passLagLine(inflow, s, lag);
    return explicitOutflow(s.routingStore, F1, F2, F3, kCapLimitFine);
}

[[gnu::always_inline]] inline float implicitCall(float inflow, RoutingState& s, std::int32_t lag, float F1, float F2,
                                                 float F3) {
    passLagLine(inflow, s, lag);
    return implicitOutflow(s.routingStore, F1, F2, F3, kCapLimitCoarse);
}

[[gnu::always_inline]] inline float explicitQualityCall(float inflow, float salinity, float quality,
                                                        QualityRoutingState& s, std::int32_t lag, float F1, float F2,
                                                        float F3) {
    passLagLine(inflow, salinity, quality, s, lag);
    return explicitOutflow(s.routingStore, F1, F2, F3, kCapLimitCoarse);
}

[[gnu::always_inline]] inline float implicitQualityCall(float inflow, float salinity, float quality,
                                                        QualityRoutingState& s, std::int32_t lag, float F1, float F2,
                                                        float F3) {
    passLagLine(inflow, salinity, quality, s, lag);
    return implicitOutflow(s.routingStore, F1, F2, F3, kCapLimitFine);
}

// A sub-step of one call (every sub-step at 24 sub-steps: the Hour forms) and a sub-step of
// several or with a hand-over, each out of line so that the public forms only choose between them. The several
// calls' sum is 0 plus each call's outflow in turn, the first call taking the sub-step's
// inflow; one call's outflow is that sum already (a law never releases -0). With a hand-over
// (RoutingHandOverOfStep), what waited from the sub-step before joins the outflow and the
// share of the last call waits in turn.
[[gnu::always_inline]] inline float handOn(float out, float last, float share, float& waiting) {
    if (share > 0.0f || waiting > 0.0f) {
        const float waits = last * share;
        out = out + waiting - waits;
        waiting = waits;
    }
    return out;
}

// The calls of a sub-step: `call(first)` is one call, the first taking the sub-step's inflow,
// the others none.
template <typename Call>
[[gnu::noinline]] float severalCalls(std::int32_t calls, float share, float& waiting, Call call) {
    float last = call(true);
    float out = 0.0f + last;
    for (std::int32_t c = 1; c < calls; ++c) {
        last = call(false);
        out += last;
    }
    return handOn(out, last, share, waiting);
}

// The power-law forms: a sub-step of one call, nothing handed over, calls the law once (in line
// for the plain forms, out of line for the quality forms); any other takes severalCalls, each
// call after the first taking no inflow.
template <auto Call>
float routeByLaw(float inflow, RoutingState& s, std::int32_t lag, float F1, float F2, float F3, std::int32_t calls,
                 float handOver) {
    if (calls > 1 || handOver > 0.0f || s.handOver > 0.0f)
        return severalCalls(calls, handOver, s.handOver,
                            [=, &s](bool first) { return Call(first ? inflow : 0.0f, s, lag, F1, F2, F3); });
    return Call(inflow, s, lag, F1, F2, F3);
}

template <auto Call>
[[gnu::noinline]] float oneQualityCall(float inflow, float salinity, float quality, QualityRoutingState& s,
                                       std::int32_t lag, float F1, float F2, float F3) {
    return Call(inflow, salinity, quality, s, lag, F1, F2, F3);
}

template <auto Call>
float routeQualityByLaw(float inflow, float salinity, float quality, QualityRoutingState& s, std::int32_t lag,
                        float F1, float F2, float F3, std::int32_t calls, float handOver) {
    if (calls > 1 || handOver > 0.0f || s.handOver > 0.0f)
        return severalCalls(calls, handOver, s.handOver, [=, &s](bool first) {
            return first ? Call(inflow, salinity, quality, s, lag, F1, F2, F3)
                         : Call(0.0f, 0.0f, 0.0f, s, lag, F1, F2, F3);
        });
    return oneQualityCall<Call>(inflow, salinity, quality, s, lag, F1, F2, F3);
}

}  // namespace

std::int32_t LagSlotIndex(std::int32_t lag) { return std::clamp(lag, 0, kLagSlots - 1); }

float RouteExplicitStorage(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2,
                           float F3, std::int32_t calls, float handOver) {
    return routeByLaw<explicitCall>(inflow, state, lag, F1, F2, F3, calls, handOver);
}

float RouteImplicitStorage(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2,
                           float F3, std::int32_t calls, float handOver) {
    return routeByLaw<implicitCall>(inflow, state, lag, F1, F2, F3, calls, handOver);
}

float RouteExplicitStorageHour(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2, float F3) {
    return explicitCall(inflow, state, lag, F1, F2, F3);
}

float RouteImplicitStorageHour(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2, float F3) {
    return implicitCall(inflow, state, lag, F1, F2, F3);
}

float RouteLagOnly(float inflow, RoutingState& state, std::int32_t lag, std::int32_t stepsLeft) {
    passLagLine(inflow, state, lag);
    if (stepsLeft <= 1) {
        const float out = state.routingStore;
        state.routingStore = 0.0f;
        return out;
    }
    const float out = state.routingStore / static_cast<float>(stepsLeft);
    state.routingStore -= out;
    return out;
}

float RouteTableStorage(float inflow, RoutingState& state, std::int32_t lag, std::int32_t rowCount,
                        std::span<const float> outflowColumn, std::span<const float> volumeColumn,
                        std::int32_t calls, float handOver) {
    const auto call = [&](bool first) {
        passLagLine(first ? inflow : 0.0f, state, lag);
        return tableRoutedOutflow(state.routingStore, rowCount, outflowColumn, volumeColumn);
    };
    if (calls > 1 || handOver > 0.0f || state.handOver > 0.0f)
        return severalCalls(calls, handOver, state.handOver, call);
    return call(true);
}

float RouteExplicitStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                                  QualityRoutingState& state, std::int32_t lag, float F1, float F2,
                                  float F3, std::int32_t calls, float handOver) {
    return routeQualityByLaw<explicitQualityCall>(inflow, inflowSalinity, inflowQuality, state, lag, F1, F2, F3, calls,
                                                  handOver);
}

float RouteImplicitStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                                  QualityRoutingState& state, std::int32_t lag, float F1, float F2,
                                  float F3, std::int32_t calls, float handOver) {
    return routeQualityByLaw<implicitQualityCall>(inflow, inflowSalinity, inflowQuality, state, lag, F1, F2, F3, calls,
                                                  handOver);
}

float RouteTableStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                               QualityRoutingState& state, std::int32_t lag, std::int32_t rowCount,
                               std::span<const float> outflowColumn,
                               std::span<const float> volumeColumn, std::int32_t calls, float handOver) {
    const auto call = [&](bool first) {
        if (first)
            passLagLine(inflow, inflowSalinity, inflowQuality, state, lag);
        else
            passLagLine(0.0f, 0.0f, 0.0f, state, lag);
        return tableRoutedOutflow(state.routingStore, rowCount, outflowColumn, volumeColumn);
    };
    if (calls > 1 || handOver > 0.0f || state.handOver > 0.0f)
        return severalCalls(calls, handOver, state.handOver, call);
    return call(true);
}

namespace {

// One call of a store's outlet by the implicit and the explicit power law, from V above it.
float storeCallImplicit(float V, float F1, float F2, float F3) {
    if (V < kSmallStore) return 0.0f;
    float R = 0.0f;
    if (!solveImplicitRate(V, F1, F2, R)) return 0.0f;
    if (F3 > kCapLimitCoarse && R > F3) R = F3;
    if (R < kSmallFlow) R = 0.0f;
    return std::min(R, V) / static_cast<float>(kHoursPerDay);
}

float storeCallPower(float V, float F1, float F2, float F3) {
    if (V <= kSmallFlow) return 0.0f;
    float Q = F1 * FloatPower(V, F2);
    if (std::isnan(Q)) return 0.0f;
    if (Q < kSmallFlow) Q = 0.0f;
    if (F3 > kCapLimitFine && Q > F3) Q = F3;
    return std::min(Q, V) / static_cast<float>(kHoursPerDay);
}

// The calls of a store's outlet, each from what the calls before it left above the outlet.
// With a hand-over, what waited from the sub-step before leaves first and the calls work on
// the volume above it; the share of the last call waits in turn (it stays in the store).
template <typename Call>
float storeCalls(float V, std::int32_t calls, float share, float* waiting, Call call) {
    const bool handing = waiting && (share > 0.0f || *waiting > 0.0f);
    const float waited = handing ? std::min(*waiting, std::max(V, 0.0f)) : 0.0f;
    if (handing) V -= waited;
    float out = 0.0f;
    float last = 0.0f;
    for (std::int32_t c = 0; c < std::max(calls, 1); ++c) {
        last = call(V);
        out += last;
        V -= last;
    }
    if (!handing) return out;
    const float waits = last * share;
    *waiting = waits;
    return out + waited - waits;
}

}  // namespace

float StorageOutflowImplicit(float V, float F1, float F2, float F3, std::int32_t calls, float handOver,
                             float* waiting) {
    return storeCalls(V, calls, handOver, waiting, [&](float v) { return storeCallImplicit(v, F1, F2, F3); });
}

float StorageOutflowPower(float V, float F1, float F2, float F3, std::int32_t calls, float handOver, float* waiting) {
    return storeCalls(V, calls, handOver, waiting, [&](float v) { return storeCallPower(v, F1, F2, F3); });
}

float StorageOutflowTable(float volume, float cap, std::int32_t rowCount,
                          std::span<const float> outflowColumn, std::span<const float> volumeColumn,
                          std::int32_t calls, float handOver, float* waiting) {
    // What waited from the sub-step before leaves first; each call then looks up the volume
    // that what left before it leaves, and takes at most what is still above the outlet.
    const bool handing = waiting && (handOver > 0.0f || *waiting > 0.0f);
    const float waited = handing ? std::min(*waiting, std::max(cap, 0.0f)) : 0.0f;
    float gone = waited;
    float out = 0.0f;
    float last = 0.0f;
    for (std::int32_t c = 0; c < std::max(calls, 1); ++c) {
        float Q = 0.0f;
        last = tableOutflow(volume - gone, rowCount, outflowColumn, volumeColumn, Q)
                   ? std::max(std::min(Q, cap - gone), 0.0f)
                   : 0.0f;
        out += last;
        gone += last;
    }
    if (!handing) return out;
    const float waits = last * handOver;
    *waiting = waits;
    return out + waited - waits;
}

}  // namespace hm::engine
