#pragma once
// The lines of the project files other than the node files that the engine and the front end
// both read: the count lines of features.txt and source.txt, projectmeta.txt's settings and
// program_init.txt. Lines are counted from 0.

#include <cstddef>
#include <string>

namespace hm {

// features.txt: the count of node files, then one node file name per line.
inline constexpr std::size_t kFeatureCountLine = 0;
// source.txt: the count of supply links, then one link per line.
inline constexpr std::size_t kLinkCountLine = 0;
// A supply link's weight shares a node's draw among its sources of one priority: 0 or more,
// as both programs judge it (a weight below 0 would take a share away from the others).
inline constexpr double kLeastSupplyWeight = 0.0;
// Supply is drawn by priorities 1 to 10 only: a link of another priority is never drawn on.
inline constexpr int kFirstSupplyPriority = 1;
inline constexpr int kLastSupplyPriority = 10;
inline constexpr bool IsSupplyPriority(int priority) {
    return priority >= kFirstSupplyPriority && priority <= kLastSupplyPriority;
}
// "0 is outside 1 to 10 - nothing is ever drawn along the link", as both programs say it.
inline std::string SupplyPriorityOutsideText(int priority) {
    return std::to_string(priority) + " is outside " + std::to_string(kFirstSupplyPriority) + " to " +
           std::to_string(kLastSupplyPriority) + " - nothing is ever drawn along the link";
}

// projectmeta.txt, the project's settings.
namespace projectmeta {
inline constexpr std::size_t kDefaultRainFileLine = 3;  // the rain file a new node gets
inline constexpr std::size_t kDefaultEvapFileLine = 4;  // the evaporation file a new node gets
inline constexpr std::size_t kUnitsLine = 5;            // the display units
inline constexpr std::size_t kMonthMaskLine = 6;        // the winter months
// The run period: start month and year, the first assessed month and year, and the years
// assessed ("011990011991005"), each year within kFirstRunYear to kLastRunYear.
inline constexpr std::size_t kRunPeriodLine = 7;
inline constexpr int kFirstRunYear = 1800;
inline constexpr int kLastRunYear = 9999;
inline constexpr std::size_t kStepsPerDayLine = 8;
inline constexpr std::size_t kSubStepsLine = 9;
inline constexpr std::size_t kRunModeLine = 10;
inline constexpr std::size_t kHourlyOutputLine = 11;
inline constexpr std::size_t kRunNumberLine = 12;
inline constexpr std::size_t kAppendFlagLine = 13;
inline constexpr std::size_t kQualityCodesLine = 14;
inline constexpr std::size_t kOutputPresetLine = 15;  // which output preset runs use
inline constexpr std::size_t kFirstPresetLine = 16;   // preset n (1 to 5) on line 16 + n - 1
inline constexpr std::size_t kPresetCount = 5;
}  // namespace projectmeta

// program_init.txt, beside the program: where the program, the data and the open project are.
namespace programinit {
inline constexpr std::size_t kProgramFolderLine = 0;
inline constexpr std::size_t kDataFolderLine = 1;
inline constexpr std::size_t kRainFolderLine = 2;
inline constexpr std::size_t kProjectNameLine = 3;
}  // namespace programinit

}  // namespace hm
