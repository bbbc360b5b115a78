#include "engine/run/daily_input.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/input/value_bounds.h"
#include "engine/models/step_clock.h"
#include "engine/run/calibration.h"
#include "engine/run/run.h"
#include "engine/run/station_setup.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// A first record whose date no day number can hold is refused like one without a date.
bool usableDate(const FirstRecord& r) {
    return r.Day >= 1 && r.Day <= 31 && r.Month >= 1 && r.Month <= 12 && r.Year >= 1800 && r.Year <= 2998;
}

// The first whole day of an input from its first record, and the records passed over; false
// when the file holds no record (the run period is then refused). A record that cannot be used
// ends the run naming the file, its line and `namedBy` (the node that names the file).
bool FirstWholeDay(RunContext& ctx, const SeriesFile& file, bool haveLine, const std::string& line,
                   std::int32_t steps, InputStart& start, const std::string& namedBy = {}) {
    if (!haveLine) return false;
    FirstRecord r;
    try {
        r = ReadFirstRecord(haveLine, line, steps);
    } catch (const ConversionError& e) {
        const std::string text = file.lineName() + ": " + e.what() + namedBy;
        throw RunFailure(text, text);
    }
    if (r.Failed || !usableDate(r)) {
        const std::string text = file.lineName() + ": Error in first line of rainfall file" + namedBy;
        throw RunFailure(text, text);
    }
    start.Hour = r.Hour;
    start.Minute = r.Minute;
    start.SkipRecords = 0;
    start.FirstDayNumber = DateToDayNumber(r.Day, r.Month, r.Year);
    if (steps >= 2 && (r.Hour > 0 || r.Minute > 0)) {
        start.SkipRecords = r.StepsLeft;
        start.FirstDayNumber += 1;
    }
    if (start.FirstDayNumber > ctx.StartDayNumber) {
        ctx.StartDayNumber = start.FirstDayNumber;
        ctx.Day.DayOfYear = DayOfYear(DayNumberToDate(ctx.StartDayNumber));
    }
    return true;
}

std::string dateText(const Date& d) { return formatPrintf("%i-%i-%i", d.day, d.month, d.year); }

// The day number of a file's last record, read to its end: the date of its last line that
// holds anything. None when that line holds no date of a day number (the day loop names
// it when it reaches it) or when the file cannot be read to its end.
std::optional<std::int32_t> LastRecordDay(SeriesFile& file, std::int32_t steps) {
    std::string line;
    std::string lastLine;
    try {
        if (!file.rewind()) return std::nullopt;
        while (file.readLine(line)) lastLine = std::move(line);
    } catch (const FileError&) {
        return std::nullopt;
    }
    if (lastLine.empty()) return std::nullopt;
    FirstRecord r;
    try {
        r = ReadFirstRecord(true, lastLine, steps);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    if (r.Failed || !usableDate(r)) return std::nullopt;
    return DateToDayNumber(r.Day, r.Month, r.Year);
}

// Every input the run reads by day, with its first whole day. A run period with no day of one
// of them, before its first day or after its last, or with no day at all when the file holds
// no record, is refused before any file of the folder is written, naming the file, its first
// and last dates (or that it holds no record), the period and projectmeta.txt's line; a period
// that starts before the latest first day is named once with the day the run starts.
class InputPeriods {
public:
    explicit InputPeriods(std::int32_t asked) : asked_(asked), latestDay_(asked) {}

    // After FirstWholeDay of `file` (`hasRecord`, its result): the file moved the start when
    // the start moved.
    void note(const RunContext& ctx, SeriesFile& file, std::int32_t steps, const InputStart& start, bool hasRecord) {
        if (!hasRecord) {
            if (!empty_) empty_ = &file;
            return;
        }
        inputs_.push_back(Input{&file, steps, start.FirstDayNumber});
        if (ctx.StartDayNumber == latestDay_) return;
        latestDay_ = ctx.StartDayNumber;
        latest_ = inputs_.size() - 1;
    }

    void judge(const RunContext& ctx) const {
        if (empty_) refuse(ctx, empty_->path().filename().string() + " holds no record", asked_);
        if (latest_) {
            const Input& in = inputs_[*latest_];
            if (ctx.StartDayNumber >= ctx.Settings.EndDayNumber)
                refuse(ctx, in, LastRecordDay(*in.file, in.steps), asked_);
            showMessage(formatPrintf("The run period starts %s, before the first day of %s: the run starts %s",
                                     dateText(DayNumberToDate(asked_)).c_str(), nameOf(in).c_str(),
                                     dateText(DayNumberToDate(ctx.StartDayNumber)).c_str()));
        }
        for (const Input& in : inputs_) {
            const std::optional<std::int32_t> last = LastRecordDay(*in.file, in.steps);
            if (last && *last < ctx.StartDayNumber) refuse(ctx, in, last, ctx.StartDayNumber);
        }
    }

private:
    struct Input {
        SeriesFile* file;
        std::int32_t steps;
        std::int32_t firstDay;
    };

    static std::string nameOf(const Input& in) { return in.file->path().filename().string(); }

    // The period from `from` to the last assessed day holds no day of `in`.
    [[noreturn]] static void refuse(const RunContext& ctx, const Input& in, std::optional<std::int32_t> last,
                                    std::int32_t from) {
        refuse(ctx,
               formatPrintf("%s runs from %s to %s", nameOf(in).c_str(), dateText(DayNumberToDate(in.firstDay)).c_str(),
                            last ? dateText(DayNumberToDate(*last)).c_str() : "its last line"),
               from);
    }

    // The period from `from` to the last assessed day holds no day of the series `what` says.
    [[noreturn]] static void refuse(const RunContext& ctx, const std::string& what, std::int32_t from) {
        const std::string text = formatPrintf(
            "Data sequence %s - the run period %s to %s (%s) holds none of its days", what.c_str(),
            dateText(DayNumberToDate(from)).c_str(), dateText(DayNumberToDate(ctx.Settings.EndDayNumber - 1)).c_str(),
            FileLine("projectmeta.txt", projectmeta::kRunPeriodLine).c_str());
        throw RunFailure(text, text);
    }

    std::int32_t asked_ = 0;
    std::int32_t latestDay_ = 0;
    std::vector<Input> inputs_;
    std::optional<std::size_t> latest_;
    const SeriesFile* empty_ = nullptr;  // the first file that holds no record
};

// Puts a file on its record for the run's first day.
void Position(SeriesFile& file, bool headLine, std::int32_t steps, const InputStart& start, std::int32_t startDay) {
    file.rewind();
    if (headLine) file.skipLines(1);
    const std::int64_t days = startDay - start.FirstDayNumber;
    if (steps <= 1)
        file.skipLines(days);
    else
        file.skipLines(start.SkipRecords + static_cast<std::int64_t>(steps) * days);
}

void Problem(RunContext& ctx, std::string text) {
    ctx.StatusText = std::move(text);
    ctx.Colour = StatusColour::WhiteOnRed;
}

// An input has no record for the expected day. Past the last assessed day (the day before
// EndDayNumber) the run ends there without a word; before it, the message names the input
// and the day that has no record, after `lead`.
void InputEnds(RunContext& ctx, const std::string& lead) {
    const Date missing = ExpectedDate(ctx);
    if (DateToDayNumber(missing.day, missing.month, missing.year) >= ctx.Settings.EndDayNumber) {
        ctx.Day.InputsEndWithoutFault = true;
        return;
    }
    Problem(ctx, lead + formatPrintf(" near %i-%i-%i", missing.day, missing.month, missing.year));
}

// The observed series has no record for the expected day: a calibration run ends where its
// observed series ends, as a run ends past the last assessed day, the month and year its last
// day completes closed. Before the last assessed day the file and its last day are named once;
// the run is complete as far as it went. A day whose records are out of step ended the run
// already.
void ObservedEnds(RunContext& ctx) {
    if (ctx.Day.SequenceFailed) return;
    const Date missing = ExpectedDate(ctx);
    const std::int32_t missingDay = DateToDayNumber(missing.day, missing.month, missing.year);
    ctx.Day.InputsEndWithoutFault = true;
    if (missingDay >= ctx.Settings.EndDayNumber) return;
    showMessage(formatPrintf("%s ends on %s, before the run period's end on %s - the run stops there",
                             ctx.Files.Observed.path().filename().string().c_str(),
                             dateText(DayNumberToDate(missingDay - 1)).c_str(),
                             dateText(DayNumberToDate(ctx.Settings.EndDayNumber - 1)).c_str()));
}

// Whether a record's date is one of the calendar: a month 1 to 12 and a day of that month.
bool calendarDate(const DayState& d) {
    return d.RecordMonth >= 1 && d.RecordMonth <= 12 && d.RecordDay >= 1 &&
           d.RecordDay <= DaysInMonth(d.RecordMonth, d.RecordYear);
}

// Checks the date of the record just read from `file` (`line`, laid out by `recordsPerDay`)
// against the expected date: whole numbers (`wholeDate`), a date of the calendar, the
// expected day and the expected year. The first record of the run sets the expected date. A
// date fault ends the run with a message naming the file, the record's line and its date as
// written.
void CheckDay(RunContext& ctx, const SeriesFile& file, const std::string& line, std::int32_t recordsPerDay,
              bool wholeDate) {
    DayState& d = ctx.Day;
    if (d.ExpectedDay >= 900) {
        d.ExpectedDay = d.RecordDay;
        d.ExpectedMonth = d.RecordMonth;
        d.ExpectedYear = d.RecordYear;
    }
    const bool calendar = wholeDate && calendarDate(d);
    if (calendar && d.RecordDay == d.ExpectedDay && d.RecordYear == d.ExpectedYear) return;
    const char* fault = !wholeDate  ? "is no date: its day, month and year must be whole numbers"
                        : !calendar ? "is no date of the calendar"
                                    : "is not the day that follows the record before";
    const std::string text = formatPrintf("Data sequence problem in %s: the record's date %s %s (%i-%i-%i expected)",
                                          file.lineName().c_str(), RecordDateText(line, recordsPerDay).c_str(), fault,
                                          d.ExpectedDay, d.ExpectedMonth, d.ExpectedYear);
    Problem(ctx, text);
    showMessage(text);
    d.SequenceFailed = true;
}

void StepLine(RunContext& ctx, std::int32_t steps, float dayValue, std::int32_t hour, std::int32_t minute) {
    const DayState& d = ctx.Day;
    if (steps == 1)
        ctx.Files.Setup.printf("timestep=%i day=%i month=%i year=%i\n", 1, d.RecordDay, d.RecordMonth, d.RecordYear);
    else
        ctx.Files.Setup.printf("timestep=%i day=%0.3f hour=%i minute=%i month=%i year=%i\n", steps,
                               static_cast<double>(dayValue), hour, minute, d.RecordMonth, d.RecordYear);
}

std::int32_t wholeField(const std::vector<std::string>& f, std::size_t i) {
    return i < f.size() ? strToInt(f[i]) : 0;
}

bool ReadGridDay(RunContext& ctx) {
    StationTables& t = ctx.Stations;
    DayState& d = ctx.Day;
    const std::int32_t m = ctx.GridSteps;
    for (std::int32_t k = 1; k <= t.GridCellCount; ++k) {
        ClimateStation& c = t.Climate[at(k)];
        c.RainSteps.fill(0.0f);
        c.RainDay = 0.0f;
    }
    std::string line;
    for (std::int32_t s = 0; s < m; ++s) {
        if (!ctx.Files.Grid.readLine(line)) {
            InputEnds(ctx, "Data sequence ends in rf station grid");
            return false;
        }
        // Daily lines: day, month, year; sub-daily lines: day, hour, month, year; the rain
        // of one cell per field after them.
        std::vector<std::string> f = SplitRecordFields(line);
        const bool subDaily = m >= 2;
        std::int32_t day = 0, hour = 0;
        // Text that is no number names the grid file's line; a rain beyond its bound also
        // the record's date.
        auto fieldValue = [&](auto read) {
            try {
                return read();
            } catch (const ConversionError& e) {
                const std::string text = ctx.Files.Grid.lineName() + ": " + e.what();
                throw RunFailure(text, text);
            }
        };
        fieldValue([&] {
            day = wholeField(f, 0);
            hour = subDaily ? wholeField(f, 1) : 0;
            d.RecordMonth = wholeField(f, subDaily ? 2 : 1);
            d.RecordYear = std::clamp(wholeField(f, subDaily ? 3 : 2), -9999, 9999);
            return 0;
        });
        const std::size_t first = subDaily ? 4 : 3;
        const SlotRange slots = SlotsOfRecord(s, m, ctx.Settings.StepsPerDay);
        for (std::size_t j = 0; j < ctx.GridColumnStation.size() && first + j < f.size(); ++j) {
            const std::int32_t entry = ctx.GridColumnStation[j];
            const std::string& field = f[first + j];
            if (entry < 1 || !IsNumericField(field)) continue;
            ClimateStation& c = t.Climate[at(entry)];
            const float value = fieldValue([&] { return RecordFieldValue(field); }) / c.RainDivisor;
            if (!(std::fabs(value) <= static_cast<float>(BoundOf(Measure::RainDay).Largest))) {
                const std::string text = *BeyondBound(static_cast<double>(value), Measure::RainDay,
                                                      ctx.Files.Grid.lineName() +
                                                          formatPrintf(" (%i-%i-%i)", day, d.RecordMonth, d.RecordYear));
                throw RunFailure(text, text);
            }
            c.RainDay += value;
            const auto share = static_cast<float>(slots.Last - slots.First);
            for (std::int32_t slot = slots.First; slot < slots.Last; ++slot) c.RainSteps[at(slot)] += value / share;
        }
        if (s == 0) {
            d.RecordDay = day;
            CheckDay(ctx, ctx.Files.Grid, line, m, true);
        }
        if (d.DayIndex == 1) {
            ctx.Files.Setup.write("Grid file- First record\n");
            StepLine(ctx, m, static_cast<float>(day) + static_cast<float>(hour) / static_cast<float>(kHoursPerDay), hour, 0);
        }
    }
    return true;
}

// One record line of a station file. Text that is no number names the file and the line;
// a value beyond its bound names them and the record's date; either ends the run.
ClimateRecord parseStationRecord(ClimateStation& st, const SeriesFile& file, const std::string& line) {
    ClimateRecord r;
    try {
        r = ParseClimateRecord(st, line);
    } catch (const ConversionError& e) {
        const std::string text = file.lineName() + ": " + e.what();
        throw RunFailure(text, text);
    }
    if (auto text = RecordValueBeyondBound(st, r, file)) throw RunFailure(*text, *text);
    NoteHeldValues(st, r, file);
    return r;
}

bool ReadStationDay(RunContext& ctx, std::int32_t i) {
    StationTables& t = ctx.Stations;
    DayState& d = ctx.Day;
    const std::int32_t e = t.GridCellCount + i;
    ClimateStation& st = t.Climate[at(e)];
    SeriesFile& file = ctx.Files.StationFiles[at(i)];
    st.RainDay = 0.0f;
    std::string line;
    auto readRecord = [&]() {
        if (file.readLine(line)) return true;
        InputEnds(ctx, "Data sequence ends " + st.Name);
        return false;
    };
    ClimateRecord last;
    const std::int32_t n = ctx.Settings.StepsPerDay;
    if (st.HasHeadLine && st.FileSteps == 1) {
        if (!readRecord()) return false;
        last = parseStationRecord(st, file, line);
        d.RecordMonth = last.Month;
        d.RecordYear = last.Year;
        d.RecordDay = WholePart(static_cast<double>(last.DayValue + 0.00001f));
        CheckDay(ctx, file, line, st.FileSteps, last.WholeDate);
        SpreadDailyRecord(st, n);
    } else if (st.HasHeadLine) {
        BeginSubDailyDay(st);
        for (std::int32_t r = 0; r < st.FileSteps; ++r) {
            if (!readRecord()) return false;
            last = parseStationRecord(st, file, line);
            d.RecordMonth = last.Month;
            d.RecordYear = last.Year;
            d.RecordDay = WholePart(static_cast<double>(last.DayValue + 0.000001f));
            CheckDay(ctx, file, line, st.FileSteps, last.WholeDate);
            AddSubDailyRecord(st, last, r, st.FileSteps, n);
        }
        EndSubDailyDay(st, st.FileSteps, n);
    } else {
        // A file of daily rain without a head, shared over the day's steps as with a head.
        if (!readRecord()) return false;
        last = parseStationRecord(st, file, line);
        d.RecordMonth = last.Month;
        d.RecordYear = last.Year;
        d.RecordDay = WholePart(static_cast<double>(last.DayValue));
        CheckDay(ctx, file, line, st.FileSteps, last.WholeDate);
        SpreadDailyRecord(st, n);
    }
    if (d.DayIndex == 1) {
        ctx.Files.Setup.printf("Rainfile file-%i  First record\n", i);
        StepLine(ctx, st.FileSteps, last.DayValue, last.Hour, last.Minute);
    }
    return true;
}

}  // namespace

Date ExpectedDate(const RunContext& ctx) {
    const DayState& d = ctx.Day;
    // Before the first record the run's first day is expected.
    if (d.ExpectedDay >= 900) return ctx.Settings.RunDate;
    // The expected month follows the last record's: a smaller one is in the next year.
    return Date{d.ExpectedDay, d.ExpectedMonth, d.ExpectedMonth < d.RecordMonth ? d.RecordYear + 1 : d.RecordYear};
}

void AdvanceExpectedDate(DayState& d) {
    d.ExpectedMonth = d.RecordMonth;
    if (d.ExpectedDay < DaysInMonth(d.ExpectedMonth, d.RecordYear)) {
        d.ExpectedDay += 1;
    } else {
        d.ExpectedDay = 1;
        d.ExpectedMonth = d.ExpectedMonth >= 12 ? 1 : d.ExpectedMonth + 1;
    }
}

bool AlignInputs(RunContext& ctx) {
    RunSettings& st = ctx.Settings;
    StationTables& t = ctx.Stations;
    ctx.StartDayNumber = DateToDayNumber(st.RunDate.day, st.RunDate.month, st.RunDate.year);
    ctx.Day.DayOfYear = DayOfYear(st.RunDate);
    std::string line;
    // Every input with its first day, and the one whose first day the run's start moved to.
    InputPeriods periods{ctx.StartDayNumber};

    if (t.GridCellCount >= 1) {
        const bool have = ctx.Files.Grid.readLine(line);
        const bool hasRecord = FirstWholeDay(ctx, ctx.Files.Grid, have, line, ctx.GridSteps, ctx.GridStart);
        periods.note(ctx, ctx.Files.Grid, ctx.GridSteps, ctx.GridStart, hasRecord);
        const Date first = DayNumberToDate(ctx.GridStart.FirstDayNumber);
        ctx.Files.Setup.write("Grid rainfall file read\n");
        if (ctx.GridSteps == 1)
            ctx.Files.Setup.printf("initial data day=%i month=%i year=%i\n", first.day, first.month, first.year);
        else
            ctx.Files.Setup.printf("initial data day=%i hour=%i minute=%i month=%i year=%i\n", first.day,
                                   ctx.GridStart.Hour, ctx.GridStart.Minute, first.month, first.year);
    }
    for (std::int32_t i = 1; i <= t.ClimateStationCount; ++i) {
        const ClimateStation& c = t.Climate[at(t.GridCellCount + i)];
        const bool have = ctx.Files.StationFiles[at(i)].readLine(line);
        const bool hasRecord = FirstWholeDay(ctx, ctx.Files.StationFiles[at(i)], have, line, c.FileSteps,
                                             ctx.StationStart[at(i)], StationNamedBy(ctx, i));
        periods.note(ctx, ctx.Files.StationFiles[at(i)], c.FileSteps, ctx.StationStart[at(i)], hasRecord);
    }
    if (CalibrationReadsDays(ctx)) {
        SeriesFile& obs = ctx.Files.Observed;
        obs.rewind();
        obs.readLine(line);
        const bool have = obs.readLine(line);
        const bool hasRecord = FirstWholeDay(ctx, obs, have, line, ctx.Observed.Timestep, ctx.ObservedStart);
        periods.note(ctx, obs, ctx.Observed.Timestep, ctx.ObservedStart, hasRecord);
    }
    periods.judge(ctx);

    st.RunDate = DayNumberToDate(ctx.StartDayNumber);
    ctx.Day.RecordDay = st.RunDate.day;
    st.AssessmentYear = FirstAssessedYear(st, st.RunDate);
    st.AssessmentStartDayNumber = DateToDayNumber(1, st.AssessmentMonth, st.AssessmentYear);
    if (ctx.StartDayNumber > st.RunStartDayNumber) st.RunDayLimit = st.EndDayNumber - ctx.StartDayNumber + 5;

    if (t.GridCellCount >= 1)
        Position(ctx.Files.Grid, true, ctx.GridSteps, ctx.GridStart, ctx.StartDayNumber);
    for (std::int32_t i = 1; i <= t.ClimateStationCount; ++i) {
        const ClimateStation& c = t.Climate[at(t.GridCellCount + i)];
        Position(ctx.Files.StationFiles[at(i)], c.HasHeadLine, c.FileSteps, ctx.StationStart[at(i)],
                 ctx.StartDayNumber);
    }
    if (CalibrationReadsDays(ctx))
        Position(ctx.Files.Observed, true, ctx.Observed.Timestep, ctx.ObservedStart, ctx.StartDayNumber);
    return true;
}

bool SeriesDayInputs::ReadDay(RunContext& ctx) {
    DayState& d = ctx.Day;
    if (d.DayIndex > 1) {
        AdvanceExpectedDate(d);
        d.ExpectedYear = ExpectedDate(ctx).year;
    }
    if (!ReadObservedDay(ctx)) {
        ObservedEnds(ctx);
        return false;
    }
    if (ctx.Stations.GridCellCount >= 1 && !ReadGridDay(ctx)) return false;
    for (std::int32_t i = 1; i <= ctx.Stations.ClimateStationCount; ++i)
        if (!ReadStationDay(ctx, i)) return false;
    return true;
}

}  // namespace hm::engine
