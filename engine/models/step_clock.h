#pragma once
// The clock every phase of a node model reads: where the run stands within the day, the
// month being simulated and the day's flags. The driver builds one per sub-step; a phase
// that runs once a day (the day roll-up, the month change, the day end) gets the clock of
// the day's first sub-step.

#include <array>
#include <cstdint>

namespace hm::engine {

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
};

// The days of each month of a 365-day year (February has 28 in every year): what a
// monthly total is divided by to give a day's share.
inline constexpr std::array<float, 12> kDaysOfMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace hm::engine
