#pragma once
// The clock every phase of a node model reads: where the run stands within the day, the
// month being simulated and the day's flags. The driver builds one per sub-step; a phase
// that runs once a day (the day roll-up, the month change, the day end) gets the clock of
// the day's first sub-step.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/input/calendar.h"

namespace hm::engine {

// The hours of a day are kHoursPerDay (engine/input/calendar.h).

struct StepClock {
    // The sub-step within the day, counting from 0, and the sub-steps of a day (1 to 24).
    std::int32_t SubStep = 0;
    std::int32_t SubSteps = 1;
    // The month of the day being simulated, 1 to 12.
    std::int32_t Month = 1;
    // Whether the month mask of the run includes Month (rain of excluded months is left out
    // of the network's rainfall totals).
    bool MonthIncluded = true;
    // Whether the calibration series' observed value of the day carries a bad quality
    // code: the nodes leave the day's release out of the totals compared with it.
    bool BadQualityDay = false;
    // The data steps of a day (projectmeta.txt line 8), in which a station's sub-daily
    // columns are held; 0 means as many as SubSteps.
    std::int32_t DataSteps = 0;
};

// The clock hours a sub-step covers. Hour h (0-23) belongs to the sub-step h x SubSteps / 24,
// so the day's 24 hours are shared out whole among its sub-steps: every hour once, and each
// sub-step at least one hour (with up to 24 sub-steps). With 24 sub-steps a sub-step is its
// own hour; with one it covers the whole day.
struct StepHours {
    std::int32_t First = 0;
    std::int32_t Count = kHoursPerDay;
};

inline StepHours HoursOfStep(std::int32_t subStep, std::int32_t subSteps) {
    const std::int32_t n = subSteps < 1 ? 1 : (subSteps > kHoursPerDay ? kHoursPerDay : subSteps);
    const std::int32_t s = subStep < 0 ? 0 : (subStep >= n ? n - 1 : subStep);
    // The first hour of sub-step s is the smallest h with h x n / 24 >= s.
    const std::int32_t first = (s * kHoursPerDay + n - 1) / n;
    const std::int32_t next = ((s + 1) * kHoursPerDay + n - 1) / n;
    return {first, next - first};
}

inline StepHours HoursOfStep(const StepClock& clock) { return HoursOfStep(clock.SubStep, clock.SubSteps); }

// The slot of `steps` equal slots of a day that holds hour h (the same sharing out).
inline std::size_t SlotOfHour(std::int32_t hour, std::int32_t steps) {
    const std::int32_t n = steps < 1 ? 1 : (steps > kHoursPerDay ? kHoursPerDay : steps);
    const std::int32_t h = hour < 0 ? 0 : (hour >= kHoursPerDay ? kHoursPerDay - 1 : hour);
    return static_cast<std::size_t>(h * n / kHoursPerDay);
}

// An amount a day held in `steps` equal slots (a station's sub-daily column in a run of
// that many records a day; 0 means as many as the sub-steps) over the hours of the
// sub-step, each slot's amount spread evenly over its hours. Where the slots are the
// sub-steps, the sub-step's own slot.
inline float SlotsOverStep(const std::array<float, kHoursPerDay>& held, std::int32_t steps, const StepClock& clock) {
    const std::int32_t n = steps > 0 ? steps : clock.SubSteps;
    if (n == clock.SubSteps)
        return clock.SubStep >= 0 && clock.SubStep < kHoursPerDay ? held[static_cast<std::size_t>(clock.SubStep)] : 0.0f;
    const StepHours h = HoursOfStep(clock);
    float sum = 0.0f;
    for (std::int32_t k = 0; k < h.Count; ++k) {
        const std::size_t slot = SlotOfHour(h.First + k, n);
        sum += held[slot] / static_cast<float>(HoursOfStep(static_cast<std::int32_t>(slot), n).Count);
    }
    return sum;
}

// A 24-hour pattern over the hours of the sub-step: the sum (an amount per hour gives the
// sub-step's amount) and the mean (a price or rate per hour gives the sub-step's mean).
inline float SumOverStep(const std::array<float, kHoursPerDay>& pattern, const StepClock& clock) {
    const StepHours h = HoursOfStep(clock);
    float sum = 0.0f;
    for (std::int32_t k = 0; k < h.Count; ++k) sum += pattern[static_cast<std::size_t>(h.First + k)];
    return sum;
}

inline float MeanOverStep(const std::array<float, kHoursPerDay>& pattern, const StepClock& clock) {
    return SumOverStep(pattern, clock) / static_cast<float>(HoursOfStep(clock).Count);
}

// The sub-step's time cut at the clock's hour marks, for a model that works by the hour: a
// sub-step of N a day lasts 24/N hours, so at a count that does not divide 24 a sub-step starts
// or ends within an hour. `piece(hours, share, endedHour)` is called for each part in turn,
// with its length in hours (exactly 1 for a whole hour), its share of the sub-step's time and
// the hour of the day (0 to 23) that it ends, or -1 for a part that ends within an hour (the
// rest of that hour is the next sub-step's first part). A day's parts are its 24 hours at a
// count that divides 24, and at any count they cover its 24 hours once, each hour ended once.
template <typename Piece>
void ForEachHourPartOfStep(std::int32_t subStep, std::int32_t subSteps, Piece piece) {
    const std::int32_t n = subSteps < 1 ? 1 : (subSteps > kHoursPerDay ? kHoursPerDay : subSteps);
    const std::int32_t s = subStep < 0 ? 0 : (subStep >= n ? n - 1 : subStep);
    // Time in N-ths of an hour: the sub-step spans [24 s, 24 (s + 1)), the hour marks are the
    // multiples of N.
    const std::int32_t end = kHoursPerDay * (s + 1);
    for (std::int32_t at = kHoursPerDay * s; at < end;) {
        const std::int32_t mark = (at / n + 1) * n;
        const std::int32_t next = mark < end ? mark : end;
        piece(static_cast<float>(next - at) / static_cast<float>(n),
              static_cast<float>(next - at) / static_cast<float>(kHoursPerDay), next % n == 0 ? next / n - 1 : -1);
        at = next;
    }
}

// A model that works by the hour on the water a sub-step gives it, with a wetness that the
// hour's takings grow and that holds back the later hours. `call(q, hours, held, endedHour)`
// is one call: over `hours` hours, on the water q, held back by the wetness `held`, ending
// hour `endedHour` of the day (-1 for a part that ends within an hour); it takes from q
// (adding what it takes to `wetness`) and returns what it took.
//
// At 24 sub-steps a day the sub-step is its hour: one call on the whole water, held back by
// the whole wetness. A longer sub-step makes the calls of the hours it covers (parts of an hour
// where it starts or ends within one, ForEachHourPartOfStep), each given the sub-step's water
// for its time (at most what the calls before left), so the wetness grows within the day as
// it does hour by hour at 24 sub-steps. An hour worked in two parts is held back by the wetness
// of its start in both, as a whole hour: `wetnessThisHour` keeps what the hour's parts so far
// took. `water` is left with what the calls left (its water less each call's take in turn);
// returns what they took.
template <typename Call>
[[gnu::noinline]] float TakeOverHourParts(float& water, std::int32_t subStep, std::int32_t subSteps,
                                          const float& wetness, float& wetnessThisHour, Call call) {
    const float given = water;
    ForEachHourPartOfStep(subStep, subSteps, [&](float hours, float share, std::int32_t endedHour) {
        const float taken = call(std::min(given * share, water), hours, wetness - wetnessThisHour, endedHour);
        water -= taken;
        wetnessThisHour = endedHour >= 0 ? 0.0f : wetnessThisHour + taken;
    });
    return given - water;
}

template <typename Call>
[[gnu::always_inline]] inline float TakeByTheHour(float& water, std::int32_t subStep, std::int32_t subSteps,
                                                  const float& wetness, float& wetnessThisHour, Call call) {
    if (subSteps == kHoursPerDay) {
        const float taken = call(water, 1.0f, wetness, subStep);
        water -= taken;
        return taken;
    }
    return TakeOverHourParts(water, subStep, subSteps, wetness, wetnessThisHour, call);
}

// A node's own daily energy falling in the sub-step: the whole day with one sub-step, an
// even share with 2 to 12, and with 13 or more the hours of its 24-hour pattern that the
// sub-step covers (so a day of any number of sub-steps takes the whole pattern once). A
// sub-step counted beyond the day's 24 hours takes no share.
inline float OwnEnergyOfStep(float dailyEnergy, const std::array<float, kHoursPerDay>& hourShares, const StepClock& clock) {
    if (clock.SubSteps <= 1) return dailyEnergy;
    if (clock.SubSteps <= 12) return dailyEnergy / static_cast<float>(clock.SubSteps);
    if (clock.SubStep < 0 || clock.SubStep >= kHoursPerDay) return 0.0f;
    return dailyEnergy * SumOverStep(hourShares, clock);
}

}  // namespace hm::engine
