#pragma once
// The calibration series: the observed-data file's head, its records read day by day into
// the calibration values, and the comparison file acalibrate.csv.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kinds/run_context.h"
#include "engine/run/daily_input.h"

namespace hm::engine {

// After the result series are chosen: opens the observed-data file and reads its head,
// creates acalibrate.csv in the project folder and writes its head lines. A file without a
// head line, a monthly series or a file that cannot be read removes the calibration with a
// message. When acalibrate.csv cannot be created the run goes on without comparison lines
// and ends with that message as its status.
void SetUpCalibration(RunContext& ctx);

// True when the observed series is read day by day.
bool CalibrationReadsDays(const RunContext& ctx);

// The lead of the message of a record out of step in the observed series.
inline constexpr std::string_view kObservedSequenceProblem = "Calibration sequence problem";

// The observed series' reader: its records of the day `expected` from record `first`, each
// judged (JudgeRecord, led by kObservedSequenceProblem). With `use` (the day loop) they
// make the day's values ObservedDay, ObservedGood, ObservedPeak and BadQualityDay, and the
// first day is traced.
DayRead ReadObservedRecords(RunContext& ctx, std::optional<Date> expected, std::int32_t first, bool use,
                            std::string& fault);

// At the end of each simulated day: the day's comparison line, or one line per sub-step
// in a run of 12 or 24 steps per day.
void WriteCalibrationLines(RunContext& ctx);

// After the day loop: a run whose acalibrate.csv could not be created ends with that
// message as its status.
void ReportCalibrationFile(RunContext& ctx);

}  // namespace hm::engine
