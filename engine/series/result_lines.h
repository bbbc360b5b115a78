#pragma once
// The result files of a run: opening them with their heads, and the monthly, annual,
// daily and hourly lines the day loop asks for.

#include <cstdint>

namespace hm::engine {

struct RunContext;

// Opens the result files and writes their heads.
void OpenResultFiles(RunContext& ctx);

// At a month change after the warm-up: the monthly line of the month just ended and, at
// the close of an assessment year, the annual line.
void WriteMonthAndYearLines(RunContext& ctx, bool yearEnd);

// At the end of a day after the warm-up.
void WriteDailyLine(RunContext& ctx);

// At the end of every sub-step: the hourly line when hourly output is on for the day's
// year, then the sub-step values of the selected series' nodes are cleared.
void WriteHourlyLine(RunContext& ctx, std::int32_t subStep);

}  // namespace hm::engine
