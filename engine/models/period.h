#pragma once
// Period totals of one reported quantity of a node: the sub-step value the hourly line
// reads, and the day, month, year and run totals. The kind's daily roll-up adds the day
// into the month and year; the month change clears the month and, at the close of an
// assessment year, carries the year into the run total. The month, year and run totals
// take their additions through the rounding carry (held_water.h), so a year of small days
// added to a large total loses nothing to the rounding of the 32-bit total.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/models/held_water.h"

namespace hm::engine {

// Two float lanes, and the lanes' comparison masks.
typedef float FloatPair __attribute__((vector_size(8)));
typedef std::int32_t LanePair __attribute__((vector_size(8)));

struct PeriodTotal {
    float Step = 0.0f;
    float Day = 0.0f;
    float Month = 0.0f;
    float Year = 0.0f;
    float Run = 0.0f;
    // What the rounding of the month, year and run totals left out of their additions.
    float MonthCarry = 0.0f;
    float YearCarry = 0.0f;
    float RunCarry = 0.0f;

    // An amount added to the month and year totals.
    // Nothing added to totals that carry nothing leaves them as they are, so a quantity
    // that is 0 day after day costs a test. The month and the year take the same amount:
    // their two compensated sums (AddToHeld's steps, lane by lane) run side by side in one
    // pair of float lanes.
    void AddToPeriods(float amount) {
        if (amount == 0.0f && MonthCarry == 0.0f && YearCarry == 0.0f) return;
        FloatPair volume;
        FloatPair carry;
        std::memcpy(&volume, &Month, sizeof volume);
        std::memcpy(&carry, &MonthCarry, sizeof carry);
        const FloatPair y = FloatPair{amount, amount} + carry;
        const FloatPair sum = volume + y;
        const FloatPair taken = sum - volume;
        const FloatPair left = (volume - (sum - taken)) + (y - taken);
        // A lane whose sum is no longer finite carries nothing (nan is not equal to itself).
        carry = reinterpret_cast<FloatPair>(reinterpret_cast<LanePair>(left) & (left == left));
        std::memcpy(&Month, &sum, sizeof sum);
        std::memcpy(&MonthCarry, &carry, sizeof carry);
    }

    // Daily roll-up of an amount: the day goes into the month and year, then is cleared.
    void RollDay() {
        AddToPeriods(Day);
        Day = 0.0f;
    }

    // Daily roll-up of a day that a flag may mark missing (-1): a day with flow goes into
    // the month and year once, a missing day not at all.
    void RollDayUnlessMissing() {
        if (Day > 0.0f) AddToPeriods(Day);
        Day = 0.0f;
    }

    // Daily roll-up of a mean weighted by an amount (salinity by outflow, say). Call it
    // before the amount's own RollDay, so the month and year amounts are the old weights.
    // A day without flow leaves the means as they are.
    void RollDayMean(const PeriodTotal& weight) {
        if (weight.Day > 0.0f) {
            float m = weight.Month + weight.Day;
            if (m > 0.0f) Month = (weight.Month * Month + weight.Day * Day) / m;
            float y = weight.Year + weight.Day;
            if (y > 0.0f) Year = (weight.Year * Year + weight.Day * Day) / y;
        }
        Day = 0.0f;
    }

    // Month change of a quantity with a run total.
    void RollMonth(bool annualDue, bool warmUpOver) {
        Month = MonthCarry = 0.0f;
        if (annualDue) {
            if (warmUpOver) AddToHeld(Run, RunCarry, Year);
            Year = YearCarry = 0.0f;
        }
    }

    // Month change of a quantity without a run total.
    void RollMonthNoRun(bool annualDue) {
        Month = MonthCarry = 0.0f;
        if (annualDue) Year = YearCarry = 0.0f;
    }
};

// AddToPeriods reads the month and year, and their carries, as pairs.
static_assert(offsetof(PeriodTotal, Year) == offsetof(PeriodTotal, Month) + sizeof(float));
static_assert(offsetof(PeriodTotal, YearCarry) == offsetof(PeriodTotal, MonthCarry) + sizeof(float));

}  // namespace hm::engine
