#pragma once
// The evaporation a node takes, by one rule for every kind: the climate station's evaporation
// column when the node's climate file has one, else the evaporation file's month spread over
// the month's days. The values are mm before the node's own evaporation factor.

#include <cstddef>
#include <cstdint>

#include "engine/input/calendar.h"
#include "engine/input/stations.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

// The day's evaporation in month `month` (1 to 12; from the evaporation file, none in a
// month outside the year).
inline float DayEvaporation(const ClimateStation& climate, const EvapStation& evap, std::int32_t month) {
    if (climate.HasEvap) return climate.EvapDay;
    if (month < 1 || month > 12) return 0.0f;
    const auto m = static_cast<std::size_t>(month - 1);
    return evap.MonthlyEvap[m] / kDaysOfMonth[m];
}

// The evaporation of a step of a node whose station records stand in `recordsPerDay` slots a
// day. With one record a day, and from the evaporation file at any records a day, it is the
// day's value times `dayShare`, the part of the day the step stands for (1 where the node
// works its day out at once). With several records a day a climate column gives the records
// in the hours the step covers.
inline float StepEvaporation(const ClimateStation& climate, const EvapStation& evap, const StepClock& clock,
                             std::int32_t recordsPerDay, float dayShare) {
    if (climate.HasEvap && recordsPerDay >= 2) return SlotsOverStep(climate.EvapSteps, recordsPerDay, clock);
    return DayEvaporation(climate, evap, clock.Month) * dayShare;
}

}  // namespace hm::engine
