#pragma once
// The run's input series day by day: the alignment of every input to a common first day
// before the result files are opened, and the reading of each day's records into the
// stations and the calibration values.

#include <cstdint>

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

// Reads the first record of the grid, of every station file and of the observed series,
// moves the run's first day to the latest first whole day among the settings' start and
// the inputs, moves the assessment start and the day limit with it, and positions every
// file on its record for that day. Returns true; a first record that cannot be used ends
// the run with RunFailure naming the file, its line and the node that names a station file.
bool AlignInputs(RunContext& ctx);

// The day's records of the observed series, the grid and the station files.
class SeriesDayInputs : public DayInputs {
public:
    bool ReadDay(RunContext& ctx) override;
};

}  // namespace hm::engine
