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
// creates acalibrate.csv in the project folder and writes its head lines. A file that cannot
// be read removes the calibration with a message. A head the run cannot compare (no head line,
// an unknown unit or step word, a monthly step, a series the node's kind has no modelled value
// for or that line 18's observed kind does not give) ends the run before anything is written
// (RunFailure). When acalibrate.csv cannot be created the run goes on without comparison lines
// and ends with that message as its status.
void SetUpCalibration(RunContext& ctx);

// True when the observed series is read day by day.
bool CalibrationReadsDays(const RunContext& ctx);

// The lead of the message of a record out of step in the observed series.
inline constexpr std::string_view kObservedSequenceProblem = "Calibration sequence problem";

// The observed series' reader: its records of the day `expected` from record `first`, each
// judged (JudgeRecord, led by kObservedSequenceProblem); a value of a good quality code
// beyond the bound of its quantity ends the run (RunFailure). With `use` (the day loop) they
// make the day's values ObservedDay, ObservedGood, ObservedPeak and BadQualityDay, and the
// first day is traced; a value of a good quality code that is no number of 0 or more is a
// missing observation, which marks its day as a bad quality code does and is counted.
DayRead ReadObservedRecords(RunContext& ctx, std::optional<Date> expected, std::int32_t first, bool use,
                            std::string& fault);

// At the end of each simulated day: the day's comparison line, or one line per sub-step
// in a run of 12 or 24 steps per day.
void WriteCalibrationLines(RunContext& ctx);

// The one message of the observed values that were missing observations: the first such
// line, its date and value, and the count of such lines; nothing when there was none.
void ReportMissingObservations(const RunContext& ctx);

// After the day loop: a run whose acalibrate.csv could not be created ends with that
// message as its status.
void ReportCalibrationFile(RunContext& ctx);

}  // namespace hm::engine
