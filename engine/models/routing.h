#pragma once
// Storage routing of a reach: a lag line that holds the inflow back for a number of calls,
// then a non-linear routing store whose outflow follows an explicit power law, an implicit
// power law or a table of outflow against volume. Catchments route their runoff with the
// plain forms; junctions route their through-flow with the quality forms, which carry a
// salinity and a quality value through the lag line and the store. Three more functions
// give a store's outflow from its volume by the same laws, without lag or state.
//
// Nothing here keeps state: the caller holds the routing state in its node record and
// passes it by reference, once per sub-step. No function reports an error, and none ever
// returns or stores a NaN or an infinity: a call whose arithmetic would divide by zero
// releases nothing and leaves the routing store as the lag line left it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>

#include "engine/models/step_clock.h"

namespace hm::engine {

// Slots 0 to 24: slot 0 is what reaches the routing store at the current call.
inline constexpr std::int32_t kLagSlots = kHoursPerDay + 1;

// The lag lines are rings: slot j of the line lies at lagSlots[(lagHead + j) % kLagSlots],
// so that moving the line on by one call moves only lagHead.

// Routing state of the plain forms, kilolitres.
struct RoutingState {
    float routingStore = 0.0f;
    // Outflow of the last routing call that waits for the next sub-step (RoutingHandOverOfStep).
    float handOver = 0.0f;
    std::int32_t lagHead = 0;
    std::array<float, kLagSlots> lagSlots{};
};

// Routing state of the quality forms: the salinity and quality travel with the lag line
// slot by slot and are mixed by volume in the routing store.
struct QualityRoutingState {
    float routingStore = 0.0f;
    float routingStoreSalinity = 0.0f;
    float routingStoreQuality = 0.0f;
    // Outflow of the last routing call that waits for the next sub-step (RoutingHandOverOfStep).
    float handOver = 0.0f;
    std::int32_t lagHead = 0;
    std::array<float, kLagSlots> lagSlots{};
    std::array<float, kLagSlots> lagSalinity{};
    std::array<float, kLagSlots> lagQuality{};
};

// The lag line slot a delay uses: a negative lag counts as 0, a lag above 24 as 24.
std::int32_t LagSlotIndex(std::int32_t lag);

// The power laws give an outflow per day, worked off in 24 calls a day of 1/24 of it each.
// A sub-step makes the calls of the hours it covers: sub-step i of N makes
// floor(24(i+1)/N) - floor(24i/N) calls, so a day makes its 24 calls at any sub-step count
// (one a sub-step at 24). A sub-step outside the day (or a count outside 1 to 24) is held
// to the nearest that is inside.

// Inline, with the one call a sub-step of 24 sub-steps first: every routed node asks it at
// every sub-step.
inline std::int32_t RoutingCallsOfStep(std::int32_t subStep, std::int32_t subSteps) {
    if (subSteps == kHoursPerDay) return 1;
    const std::int32_t n = std::clamp(subSteps, 1, kHoursPerDay);
    const std::int32_t i = std::clamp(subStep, 0, n - 1);
    return kHoursPerDay * (i + 1) / n - kHoursPerDay * i / n;
}

// A sub-step of N lasts 24/N hours but makes the calls of the whole hours that end within it,
// so at a count that does not divide 24 one sub-step makes one call and the next two: its
// calls run ahead of its own time by up to an hour. What a power law hands on in a sub-step
// is then the outflow of the sub-step's own time, d hours behind its calls (d the largest
// lead of the day, (N - gcd(24, N)) / N): the share of the sub-step's last call that its
// time has not reached waits for the next sub-step. This gives that share (0 at a count
// that divides 24, where every sub-step's calls are its own hours).
inline float RoutingHandOverOfStep(std::int32_t subStep, std::int32_t subSteps) {
    if (subSteps == kHoursPerDay) return 0.0f;
    const std::int32_t n = std::clamp(subSteps, 1, kHoursPerDay);
    const std::int32_t i = std::clamp(subStep, 0, n - 1);
    const std::int32_t g = std::gcd(kHoursPerDay, n);
    const std::int32_t ahead = kHoursPerDay * (i + 1) % n;  // the step's end past its last call, in 1/n hours
    return static_cast<float>(n - g - ahead) / static_cast<float>(n);
}

// Power-law methods: F1 x S^F2 is an outflow per day, of which 1/24 leaves per call; F3 is
// the largest outflow per day (a value at or below a small limit means none). The inflow
// enters the lag line at the first of `calls` calls; each returns the outflow of its calls
// in kilolitres, less the share `handOver` of the last call's outflow, which waits in the
// state's handOver, plus what waited there from the sub-step before.
float RouteExplicitStorage(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2,
                           float F3, std::int32_t calls = 1, float handOver = 0.0f);
float RouteImplicitStorage(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2,
                           float F3, std::int32_t calls = 1, float handOver = 0.0f);

// One routing call of a whole hour, nothing handed over: every sub-step of a run of 24
// sub-steps, the forms above with `calls` 1 and no hand-over, without their choosing.
float RouteExplicitStorageHour(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2, float F3);
float RouteImplicitStorageHour(float inflow, RoutingState& state, std::int32_t lag, float F1, float F2, float F3);

// No routing store: the inflow passes the lag line and leaves as it reaches the end of it
// (the limit of both power laws as F1 goes to 0), in equal shares over the `stepsLeft` calls
// of the day still to come, this one included (1: whole, the store then empty). Returns the
// outflow of the call in kilolitres.
float RouteLagOnly(float inflow, RoutingState& state, std::int32_t lag, std::int32_t stepsLeft);

// Table method: the outflow column is the volume of an hour's call, interpolated against the
// volume column (which should rise from row to row); rowCount is cut to the columns' sizes.
// Like the power laws it makes `calls` calls, the first taking the inflow into the lag line,
// and hands over the share `handOver` of the last call's outflow.
float RouteTableStorage(float inflow, RoutingState& state, std::int32_t lag, std::int32_t rowCount,
                        std::span<const float> outflowColumn, std::span<const float> volumeColumn,
                        std::int32_t calls = 1, float handOver = 0.0f);

// Quality forms. They return only the volume: the routing store keeps its own salinity and
// quality. The power laws make `calls` calls and hand over as the plain forms do.
float RouteExplicitStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                                  QualityRoutingState& state, std::int32_t lag, float F1, float F2,
                                  float F3, std::int32_t calls = 1, float handOver = 0.0f);
float RouteImplicitStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                                  QualityRoutingState& state, std::int32_t lag, float F1, float F2,
                                  float F3, std::int32_t calls = 1, float handOver = 0.0f);
float RouteTableStorageQuality(float inflow, float inflowSalinity, float inflowQuality,
                               QualityRoutingState& state, std::int32_t lag, std::int32_t rowCount,
                               std::span<const float> outflowColumn,
                               std::span<const float> volumeColumn, std::int32_t calls = 1,
                               float handOver = 0.0f);

// A store's outflow of `calls` calls from V, its volume above the outlet, by the implicit
// and the explicit power law: each call releases 1/24 of the law's day from what the calls
// before it left above the outlet. With a hand-over share (RoutingHandOverOfStep), `waiting`
// is what of the last sub-step's outflow is still in the store: it leaves first, the calls
// work on the volume above it, and the share of the last call waits in `waiting` again.
float StorageOutflowImplicit(float V, float F1, float F2, float F3, std::int32_t calls = 1, float handOver = 0.0f,
                             float* waiting = nullptr);
float StorageOutflowPower(float V, float F1, float F2, float F3, std::int32_t calls = 1, float handOver = 0.0f,
                          float* waiting = nullptr);

// A store's outflow from its whole volume through the table, at most cap (its volume above
// the outlet) and never below 0. The table's flow is that of an hour's call: `calls` calls
// each look up the volume the calls before them left, and with a hand-over share `waiting`
// works as it does for the power laws.
float StorageOutflowTable(float volume, float cap, std::int32_t rowCount,
                          std::span<const float> outflowColumn, std::span<const float> volumeColumn,
                          std::int32_t calls = 1, float handOver = 0.0f, float* waiting = nullptr);

}  // namespace hm::engine
