#pragma once
// The run's input series day by day: the alignment of every input to a common first day
// before the result files are opened, and the reading of each day's records into the
// stations and the calibration values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/calendar.h"
#include "engine/kinds/run_context.h"
#include "engine/run/day_loop.h"

namespace hm::engine {

// The day after the expected date: ExpectedMonth takes RecordMonth, then the day goes on
// by one, into the next month after the month's last day (DaysInMonth of RecordYear: the
// calendar's leap rule).
void AdvanceExpectedDate(DayState& day);

// The day today's records must carry, with its year: the day after the last record's, or
// the run's first day before any record.
Date ExpectedDate(const RunContext& ctx);

// A record's date as its reader takes it: the day, the hour of a sub-daily record, the month
// and the year, and whether each was a whole number.
struct RecordDate {
    std::int32_t Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Month = 0;
    std::int32_t Year = 0;
    bool Whole = true;
};

// Judges record r (from 0) of a day of `recordsPerDay` records, read from `file` as `line`
// with the date `date`, against the day `expected`: nothing when the line is a record of that
// day (and, in a sub-daily file, of hour r x 24 / recordsPerDay); else the message, led by
// `lead`, naming the file's line, the date as written and the day expected.
std::optional<std::string> RecordDateFault(std::string_view lead, const SeriesFile& file, const std::string& line,
                                           const RecordDate& date, const Date& expected, std::int32_t r,
                                           std::int32_t recordsPerDay);

// RecordDateFault with the message in `fault` (false then). Without an expected day (the
// day loop before the run's first record) the record's date is the one the day loop expects
// from then on, and `expected` takes it.
bool JudgeRecord(RunContext& ctx, std::string_view lead, const SeriesFile& file, const std::string& line,
                 const RecordDate& date, std::optional<Date>& expected, std::int32_t r, std::int32_t recordsPerDay,
                 std::string& fault);

// What reading one day's records of a series file came to: the records were read, the file
// holds no record for the day, or a record is not the one expected (its message given).
enum class DayRead { Read, Ended, Fault };

// Reads the first record of the grid, of every station file and of the observed series,
// moves the run's first day to the latest first whole day among the settings' start and
// the inputs, moves the assessment start and the day limit with it, and positions every
// file on its record for that day. Returns true; a first record that cannot be used ends
// the run with RunFailure naming the file, its line and the node that names a station file,
// and so does a file that holds no record or a period that ends before the latest first day.
bool AlignInputs(RunContext& ctx);

// After AlignInputs, before the day loop: settles the last day the run reads
// (LastReadDayNumber: the earliest of the last assessed day + 4, the observed series' last
// day and the last day of a file that ends past the last assessed day) from every file's last
// day, then judges every record up to it, read with the day loop's record readers from each
// file's first record, the observed series first; and positions each file again for the day
// loop. Ends the run with RunFailure, before any file of the folder is written, at a file that
// ends before the run's first day, a file other than the observed series that ends before the
// last assessed day, days that assess no whole year (each naming the period, whatever the
// files hold after the last day the run reads), and then at a record up to that day the run
// cannot use. A first assessed year that starts after its month's first day, and an observed
// series that ends inside the period, are named once.
void ReadInputsAhead(RunContext& ctx);

// The day's records of the observed series, the grid and the station files.
class SeriesDayInputs : public DayInputs {
public:
    bool ReadDay(RunContext& ctx) override;
};

}  // namespace hm::engine
