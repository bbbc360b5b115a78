#pragma once
// The result files of a run: opening them with their heads, and the monthly, annual,
// daily and hourly lines the day loop asks for.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hm {
struct SeriesEntry;
}  // namespace hm

namespace hm::engine {

struct RunContext;
struct LineValue;

// The set-up trace, the calibration series' file and the summaries saved at a run's end.
inline constexpr const char* kSetupFileName = "asetup.csv";
inline constexpr const char* kCalibrationFileName = "acalibrate.csv";
inline constexpr std::array<std::string_view, 3> kSummaryFileNames{"elecsummary.csv", "powersummary.csv",
                                                                   "asummary_new.csv"};

// The result and summary files a run writes in its project folder: the set-up trace, the
// period files (numbered in a multiple run that numbers them), asummary.csv, ahourly.csv,
// the calibration file (written by a run with a calibration series, removed by any other),
// and the summaries.
std::vector<std::string> RunResultFileNames(const RunContext& ctx);

// Whether the project folder holds the file `name` as a regular file that no one may write.
bool IsReadOnlyFile(const std::string& projectFolder, const std::string& name);

// That result file `name` of the project folder cannot be written, with the reason as far as
// the system tells it: a folder of that name, a file made read-only, a project folder that
// lets no file be made in it. Every result file the engine cannot open, close or save is
// named so.
std::string CannotBeWritten(const std::string& projectFolder, const std::string& name);

// Before anything is written: a result or summary file of the run that is there as a
// regular file whose mode has no write bit, or that cannot be opened for writing (opened
// without truncating it, the system's reason named), stops the run saying it cannot be
// written (RunFailure), rather than being replaced.
void RefuseReadOnlyResultFiles(const RunContext& ctx);

// Whether a file name is one of the result files the engine writes, whatever a run's
// settings: the set-up, summary, hourly and calibration files and the summaries, and the
// period files plain or numbered by a multiple run ("amonthly.csv", "aannual7.csv").
bool IsEngineResultFileName(std::string_view name);

// Removes what killed runs left in the project folder: the temporaries of the engine's
// result files (IsEngineResultFileName; "<name>.tmp-" or "<name>.new-" and six characters)
// held by no running program, a staging one (".new-") only when also last written well
// before `runStart` (kAbandonedMargin). A killed run's temporaries so go with the next run,
// whatever that run writes. Nothing else is touched.
void RemoveAbandonedResultTemporaries(const RunContext& ctx, std::filesystem::file_time_type runStart);

// Removes the calibration file an earlier run left in the project folder (a file or a link; a
// folder of its name stays). False when one is there and could not be removed.
bool RemoveEarlierCalibrationFile(const std::string& projectFolder);

// Opens the result files and writes their heads. Throws RunFailure saying the file cannot be
// written, and why (CannotBeWritten), when one cannot be opened. Outside a multiple run the
// run number becomes 1, so the heads are always written.
void OpenResultFiles(RunContext& ctx);

// At a month change after the warm-up: the monthly line of the month just ended and, at
// the close of an assessment year, the annual line.
void WriteMonthAndYearLines(RunContext& ctx, bool yearEnd);

// At the end of a day after the warm-up.
void WriteDailyLine(RunContext& ctx);

// At the end of every sub-step: the hourly line when hourly output is on for the day's
// year, then the sub-step values of the selected series' nodes are cleared.
void WriteHourlyLine(RunContext& ctx, std::int32_t subStep);

// The pieces of the lines, for the tests.
// The annual line's label for the assessment year that began in `year`.
std::string AnnualLabel(std::int32_t assessmentMonth, std::int32_t year);
// What one series adds to the head's names row (",12_NodeRain") and units row (",05");
// both empty when the series has no column.
struct SeriesHead {
    std::string Name;
    std::string Unit;
};
SeriesHead HeadOf(const RunContext& ctx, const SeriesEntry& series);
// What one series adds to the hourly head: as HeadOf when its node writes an hourly value
// for the item, else nothing (its hourly rows carry no value for it).
SeriesHead HourlyHeadOf(const RunContext& ctx, const SeriesEntry& series);
// What one series adds to a daily, monthly or annual line (a ResultLine index).
std::string SeriesText(RunContext& ctx, const SeriesEntry& series, std::size_t line);
void AppendSeriesText(std::string& out, RunContext& ctx, const SeriesEntry& series, std::size_t line);

// No result file holds nan or inf: a value that is not finite is written as 0, and the
// first time for each node and item a message names both.
double FiniteForWriting(RunContext& ctx, std::int32_t node, std::int32_t item, double value);
// The text of a line value, held to 0 as above when the number it writes is not finite.
std::string GuardedValueText(RunContext& ctx, std::int32_t node, std::int32_t item, const LineValue& v);
void AppendGuardedValueText(std::string& out, RunContext& ctx, std::int32_t node, std::int32_t item,
                            const LineValue& v);

}  // namespace hm::engine
