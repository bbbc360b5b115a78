#pragma once
// A town tank's Supply In at several sub-step counts, as scripts/tank-sweep measured it on the
// example (its town's tank 1 given each combination of capacity, fill rate, kept share and
// release rate; fill-to share 0.5; daily records). The tank judges in each sub-step, on the
// water it holds then, whether it stands full (and spills its whole detention space) or
// releases at its rate; a day of fewer sub-steps sees more of the day's water at once, stands
// full more often and asks the mains for more. The run at 24 sub-steps is the reference setting.
// docs/node-files.md takes its table from here, and the town tank's end-to-end test holds the
// 24-sub-step column against its stored results.

#include <array>
#include <span>
#include <string>

namespace hm::town {

// The sub-step counts measured, the reference last.
inline constexpr std::array<int, 4> kTankSweepCounts{1, 2, 4, 24};

struct TankSweepRow {
    float capacity;     // kL a dwelling
    float fillRate;     // kL a day a dwelling
    float keptShare;    // of the capacity
    float releaseRate;  // kL an hour a dwelling
    std::array<double, kTankSweepCounts.size()> supplyIn;  // kL a year, at each count
};

// The fill-to share of every row.
inline constexpr float kTankSweepFillTo = 0.5f;

std::span<const TankSweepRow> TankSweepRows();

// The sweep as a section of docs/node-files.md.
std::string TankSweepDocument();

}  // namespace hm::town
