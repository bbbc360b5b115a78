#include "engine/run/daily_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/input/value_bounds.h"
#include "engine/kinds/settings.h"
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

// The lead of the message of a record out of step in the grid or a station file.
constexpr std::string_view kSequenceProblem = "Data sequence problem";

// A first record whose date no day number can hold is refused like one without a date.
bool usableDate(const FirstRecord& r) {
    return r.Day >= 1 && r.Day <= 31 && r.Month >= 1 && r.Month <= 12 && r.Year >= 1800 && r.Year <= 2998;
}

std::string dateText(const Date& d) { return formatPrintf("%i-%i-%i", d.day, d.month, d.year); }

// "<month>-<year>" of a day, as line 8 writes a month.
std::string monthYearText(std::int32_t dayNumber) {
    const Date d = DayNumberToDate(dayNumber);
    return formatPrintf("%i-%i", d.month, d.year);
}

// Fields of a record as written, for a message: a control character (a Ctrl-Z inside a field)
// shown in caret form ("^Z"), as an editor shows it, not left unseen.
std::string asWritten(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            shown += '^';
            shown += static_cast<char>(c ^ 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

// A record's date as its line writes it, for a message: "the record's date 30-12-1995", and
// with `withHour` its hour field too (" hour 24").
std::string writtenRecordDate(const std::string& line, std::int32_t recordsPerDay, bool withHour) {
    std::string written = "the record's date " + asWritten(RecordDateText(line, recordsPerDay));
    if (withHour) {
        const std::vector<std::string> fields = SplitRecordFields(line);
        written += " hour " + asWritten(fields.size() > 1 ? fields[1] : std::string());
    }
    return written;
}

// A record's place in a file of `steps` records a day, counted in records: its day's number
// times the records a day, and its record of the day by its hour and minute.
std::int64_t RecordPlace(const FirstRecord& r, std::int32_t steps) {
    const std::int64_t day = DateToDayNumber(r.Day, r.Month, r.Year);
    if (steps <= 1) return day;
    constexpr std::int32_t minutesPerDay = kHoursPerDay * 60;
    return day * steps + (r.Hour * 60 + r.Minute) * steps / minutesPerDay;
}

// Whether a record's date is a day of the calendar a file can hold.
bool calendarDate(const FirstRecord& r) { return usableDate(r) && r.Day <= DaysInMonth(r.Month, r.Year); }

// A record's date as its line writes it, with its hour field in a file of several records a
// day ("1-1-1990 hour 0").
std::string writtenDateAndHour(const std::string& line, std::int32_t steps) {
    std::string written = asWritten(RecordDateText(line, steps));
    if (steps >= 2) {
        const std::vector<std::string> fields = SplitRecordFields(line);
        written += " hour " + asWritten(fields.size() > 1 ? TrimBlanks(fields[1]) : std::string_view());
    }
    return written;
}

// A first record `first` (`line`) that is not the one before the two records after it, while
// those follow each other: where it stands before them, the records between are missing and
// the message, led by `lead`, names the record after the gap at its line ("3-1-1990 follows
// 1-1-1990 - 2-1-1990 is missing"); where its date cannot stand before them it is the one out
// of step, named at its own line with its date as written and the date expected. Reads those
// two records; nothing when the file holds fewer or they do not follow each other (the reading
// ahead then judges them).
std::optional<std::string> FirstRecordFault(std::string_view lead, SeriesFile& file, const std::string& line,
                                            const FirstRecord& first, std::int32_t steps) {
    const std::string name = file.lineName();
    std::array<FirstRecord, 2> next;
    std::string text, secondLine, secondName;
    for (FirstRecord& r : next) {
        if (!file.readLine(text)) return std::nullopt;
        if (secondName.empty()) {
            secondName = file.lineName();
            secondLine = text;
        }
        r = ReadFirstRecord(true, text, steps);
        if (r.Failed || !calendarDate(r)) return std::nullopt;
    }
    const std::int64_t second = RecordPlace(next[0], steps);
    if (RecordPlace(next[1], steps) != second + 1 || RecordPlace(first, steps) == second - 1) return std::nullopt;
    const std::int32_t perDay = std::max(steps, 1);
    const auto placeText = [&](std::int64_t place) {
        std::string t = dateText(DayNumberToDate(static_cast<std::int32_t>(place / perDay)));
        if (steps >= 2) t += formatPrintf(" hour %i", static_cast<std::int32_t>(place % perDay) * kHoursPerDay / perDay);
        return t;
    };
    if (calendarDate(first) && RecordPlace(first, steps) < second - 1) {
        const std::string missing = RecordPlace(first, steps) == second - 2
                                        ? placeText(second - 1) + " is missing"
                                        : placeText(RecordPlace(first, steps) + 1) + " to " + placeText(second - 1) +
                                              " are missing";
        return formatPrintf("%.*s in %s: %s follows %s - %s", static_cast<int>(lead.size()), lead.data(),
                            secondName.c_str(), writtenDateAndHour(secondLine, steps).c_str(),
                            writtenDateAndHour(line, steps).c_str(), missing.c_str());
    }
    const Date day = DayNumberToDate(static_cast<std::int32_t>((second - 1) / perDay));
    const std::string written = writtenRecordDate(line, steps, steps >= 2);
    std::string wanted = dateText(day);
    const char* unit = "day";
    if (steps >= 2) {
        wanted += formatPrintf(" hour %i", static_cast<std::int32_t>((second - 1) % perDay) * kHoursPerDay / perDay);
        if (DateToDayNumber(first.Day, first.Month, first.Year) == DateToDayNumber(day.day, day.month, day.year))
            unit = "hour";
    }
    return formatPrintf("%.*s in %s: %s is not the %s before the records after it (%s expected)",
                        static_cast<int>(lead.size()), lead.data(), name.c_str(), written.c_str(), unit,
                        wanted.c_str());
}

// The first whole day of an input from its first record, and the records passed over; false
// when the file holds no record (the run period is then refused). A record that cannot be used
// ends the run naming the file, its line and `namedBy` (the node that names the file); so does
// a first record out of step with the records after it, its message led by `lead`.
bool FirstWholeDay(RunContext& ctx, SeriesFile& file, bool haveLine, const std::string& line, std::int32_t steps,
                   InputStart& start, std::string_view lead, const std::string& namedBy = {}, bool headLine = true) {
    if (!haveLine) return false;
    FirstRecord r;
    try {
        r = ReadFirstRecord(haveLine, line, steps);
    } catch (const ConversionError& e) {
        const std::string text = file.lineName() + ": " + e.what() + namedBy;
        throw RunFailure(text, text);
    }
    if (r.Failed || !usableDate(r)) {
        // A record of the other layout (a day's where the head gives several records a day, or
        // the other way round) means the head's step word is the fault: it is named at line 1.
        // An empty date field (a doubled comma) is a fault inside the record, whatever the
        // other layout would read.
        const std::int32_t other = steps <= 1 ? kHoursPerDay : 1;
        const FirstRecord asOther = ReadFirstRecord(haveLine, line, other);
        if (headLine && !RecordDateHasEmptyField(line, steps) && !asOther.Failed && calendarDate(asOther)) {
            const std::string text =
                FileLine(file.path().filename().string(), 0) + ": its step word gives " +
                (steps <= 1 ? std::string("one record a day") : formatPrintf("%i records a day", steps)) + ", but " +
                LineName(static_cast<std::size_t>(file.lineNumber())) + " holds a record of " +
                (other == 1 ? std::string("one a day") : std::string("several a day")) + " (" +
                asWritten(RecordDateText(line, other)) + ") - the step word and the records differ" + namedBy;
            throw RunFailure(text, text);
        }
        // Named at its line with the date as written.
        const std::string text = file.lineName() + ": Error in first line of rainfall file - its date " +
                                 asWritten(RecordDateText(line, steps)) + " is no date of the calendar" + namedBy;
        throw RunFailure(text, text);
    }
    if (auto text = FirstRecordFault(lead, file, line, r, steps)) throw RunFailure(*text, *text);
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

// A day far past any run period: a file read to it is read to its end.
constexpr std::int32_t kFileEnd = std::numeric_limits<std::int32_t>::max() - 1;

// A series file the run reads by day, with its kind's record reader.
struct SeriesInput {
    enum class Kind { Observed, Grid, Station } kind = Kind::Grid;
    std::int32_t station = 0;  // a station's number, from 1
    SeriesFile* file = nullptr;
    bool headLine = true;
    std::int32_t steps = 1;
    InputStart start;
};

DayRead ReadInputDay(RunContext& ctx, const SeriesInput& in, std::optional<Date> expected, std::int32_t first,
                     bool use, std::string& fault);

// Puts a file on its record for the day `day`.
void Position(SeriesFile& file, bool headLine, std::int32_t steps, const InputStart& start, std::int32_t day) {
    file.rewind();
    if (headLine) file.skipLines(1);
    const std::int64_t days = day - start.FirstDayNumber;
    if (steps <= 1)
        file.skipLines(days);
    else
        file.skipLines(start.SkipRecords + static_cast<std::int64_t>(steps) * days);
}

// Whether a line may be a record: its first field is a number (a word such as "end", or a
// Ctrl-Z, after the last record is none).
bool MayBeRecord(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    const std::size_t end = std::min(text.find_first_of(",;:/ \t"), text.size());
    const std::string_view first = text.substr(0, end);
    return !first.empty() && IsNumericField(first);
}

// The last whole day of `in` up to `last`, counted from the day `from` (its first whole day or
// later) by its lines alone, as the day loop takes them: each day its records a day of lines,
// whatever they hold; lines after the last that may be a record count for no day. A line too
// long to read ends the file there.
std::int32_t LastRecordDay(const SeriesInput& in, std::int32_t from, std::int32_t last) {
    Position(*in.file, in.headLine, in.steps, in.start, from);
    const std::int64_t steps = std::max(in.steps, 1);
    const std::int64_t wanted = (static_cast<std::int64_t>(last) - from + 1) * steps;
    std::string line;
    std::int64_t lines = 0, upToRecord = 0;
    try {
        while (lines < wanted && in.file->readLine(line))
            if (++lines, MayBeRecord(line)) upToRecord = lines;
    } catch (const FileError&) {
        upToRecord = lines;
    }
    if (lines >= wanted && upToRecord == lines) return last;
    return from + static_cast<std::int32_t>(upToRecord / steps) - 1;
}

// A file read ahead: the last whole day it holds up to the day it was read to, and its first
// record the run cannot use, with the day that record is read on.
struct AheadRead {
    std::int32_t end = 0;
    std::int32_t faultDay = 0;
    std::optional<RunFailure> fault;
    bool unreadable = false;  // the fault is a line too long to read, where the file's reading ends
};

// Reads `in` with its record reader from its first record to the day `last` (the records of a
// partial first day, then day by day from its first whole day), judging every record. A record
// the run cannot use is kept with its day, not thrown: whether the run reads it is known only
// once every file's last day is. The file's last day is then counted by its lines from that
// record's day on.
AheadRead ReadAhead(RunContext& ctx, const SeriesInput& in, std::int32_t last) {
    in.file->rewind();
    if (in.headLine) in.file->skipLines(1);
    AheadRead result;
    std::string fault;
    // Reads day `dayNumber` (`date`) from record `first`: false at the file's end or a fault.
    auto read = [&](std::int32_t dayNumber, const Date& date, std::int32_t first) {
        DayRead r = DayRead::Fault;
        try {
            r = ReadInputDay(ctx, in, date, first, false, fault);
            if (r == DayRead::Fault) result.fault.emplace(fault, fault);
        } catch (const RunFailure& e) {
            result.fault.emplace(e);
        } catch (const FileError& e) {
            // A line too long to read is judged as a record the run cannot use: it refuses
            // the run only where the run reads it.
            result.fault.emplace(e.what(), e.what());
            result.unreadable = true;
        }
        if (r == DayRead::Fault) result.faultDay = dayNumber;
        return r == DayRead::Read;
    };
    // A file with a record the run cannot use ends where its lines end; a line too long to read
    // stops the reading, so the file is taken to go on: the line is the fault wherever the run
    // would read it, and nothing where the run ends before it.
    auto lastDayWithFault = [&](std::int32_t from) { return result.unreadable ? last : LastRecordDay(in, from, last); };
    const std::int32_t firstDay = in.start.FirstDayNumber;
    result.end = last;
    if (in.start.SkipRecords > 0 && !read(firstDay - 1, DayNumberToDate(firstDay - 1),
                                          std::clamp(in.steps - in.start.SkipRecords, 0, in.steps))) {
        result.end = result.fault ? lastDayWithFault(firstDay) : firstDay - 1;
        return result;
    }
    // The expected date goes on a day at a time, as the day loop's does.
    Date date = DayNumberToDate(firstDay);
    for (std::int32_t day = firstDay; day <= last; ++day) {
        if (!read(day, date, 0)) {
            result.end = result.fault ? lastDayWithFault(day) : day - 1;
            return result;
        }
        if (date.day < DaysInMonth(date.month, date.year)) {
            ++date.day;
        } else {
            date.day = 1;
            date.month = date.month % 12 + 1;
            if (date.month == 1) ++date.year;
        }
    }
    return result;
}

// What a run period holds of a file's days, as its refusal says it.
constexpr const char* kNoDays = "holds none of its days";
constexpr const char* kDaysAfter = "holds days after its last day";
constexpr const char* kNoYear = "assesses no whole year of its days";

std::string nameOf(const SeriesInput& in) { return in.file->path().filename().string(); }

// The period from `from` to the last assessed day holds `how` of the days of the series `what`
// says: refused before any file of the folder is written, naming projectmeta.txt's line.
[[noreturn]] void RefusePeriod(const RunContext& ctx, const std::string& what, std::int32_t from, const char* how) {
    const std::string text = formatPrintf(
        "Data sequence %s - the run period %s to %s (%s) %s", what.c_str(), dateText(DayNumberToDate(from)).c_str(),
        dateText(DayNumberToDate(ctx.Settings.EndDayNumber - 1)).c_str(),
        FileLine("projectmeta.txt", projectmeta::kRunPeriodLine).c_str(), how);
    throw RunFailure(text, text);
}

// The same, naming the first and last days of `in` (`last`).
[[noreturn]] void RefusePeriod(const RunContext& ctx, const SeriesInput& in, std::int32_t last, std::int32_t from,
                               const char* how) {
    RefusePeriod(ctx,
                 formatPrintf("%s runs from %s to %s", nameOf(in).c_str(),
                              dateText(DayNumberToDate(in.start.FirstDayNumber)).c_str(),
                              dateText(DayNumberToDate(last)).c_str()),
                 from, how);
}

// Every input the run reads by day, with its first whole day. A file that holds no record, and
// a run period that ends before the latest first day, are refused before any file of the
// folder is written, naming the file, its first and last dates (or that it holds no record),
// the period and projectmeta.txt's line; a period that starts before the latest first day is
// named once with the day the run starts.
class InputPeriods {
public:
    explicit InputPeriods(std::int32_t asked) : asked_(asked), latestDay_(asked) {}

    // After FirstWholeDay of `in` (`hasRecord`, its result): the file moved the start when the
    // start moved.
    void note(const RunContext& ctx, const SeriesInput& in, bool hasRecord) {
        if (!hasRecord) {
            if (!empty_) empty_ = in.file;
            return;
        }
        inputs_.push_back(in);
        if (ctx.StartDayNumber == latestDay_) return;
        latestDay_ = ctx.StartDayNumber;
        latest_ = inputs_.size() - 1;
    }

    void judge(RunContext& ctx) const {
        if (empty_) RefusePeriod(ctx, empty_->path().filename().string() + " holds no record", asked_, kNoDays);
        if (!latest_) return;
        const SeriesInput& in = inputs_[*latest_];
        if (ctx.StartDayNumber >= ctx.Settings.EndDayNumber)
            RefusePeriod(ctx, in, LastRecordDay(in, in.start.FirstDayNumber, kFileEnd), asked_, kNoDays);
        showMessage(formatPrintf("The run period starts %s, before the first day of %s: the run starts %s",
                                 dateText(DayNumberToDate(asked_)).c_str(), nameOf(in).c_str(),
                                 dateText(DayNumberToDate(ctx.StartDayNumber)).c_str()));
    }

private:
    std::int32_t asked_ = 0;
    std::int32_t latestDay_ = 0;
    std::vector<SeriesInput> inputs_;
    std::optional<std::size_t> latest_;
    const SeriesFile* empty_ = nullptr;  // the first file that holds no record
};

// The series files the run reads by day, as AlignInputs placed them, in the order they are
// read ahead: the observed series first, then the grid and the station files.
std::vector<SeriesInput> SeriesInputs(RunContext& ctx) {
    std::vector<SeriesInput> inputs;
    const StationTables& t = ctx.Stations;
    if (CalibrationReadsDays(ctx))
        inputs.push_back({SeriesInput::Kind::Observed, 0, &ctx.Files.Observed, true, ctx.Observed.Timestep,
                          ctx.ObservedStart});
    if (t.GridCellCount >= 1)
        inputs.push_back({SeriesInput::Kind::Grid, 0, &ctx.Files.Grid, true, ctx.GridSteps, ctx.GridStart});
    for (std::int32_t i = 1; i <= t.ClimateStationCount; ++i) {
        const ClimateStation& c = t.Climate[at(t.GridCellCount + i)];
        inputs.push_back({SeriesInput::Kind::Station, i, &ctx.Files.StationFiles[at(i)], c.HasHeadLine, c.FileSteps,
                          ctx.StationStart[at(i)]});
    }
    return inputs;
}

// The input whose first day the run's start moved to: the first of them that starts then.
const SeriesInput* LatestInput(const RunContext& ctx, const std::vector<SeriesInput>& inputs) {
    if (ctx.StartDayNumber <= ctx.Settings.RunStartDayNumber) return nullptr;
    for (const bool observedLast : {false, true})
        for (const SeriesInput& in : inputs)
            if ((in.kind == SeriesInput::Kind::Observed) == observedLast && in.start.FirstDayNumber == ctx.StartDayNumber)
                return &in;
    return nullptr;
}

void Problem(RunContext& ctx, std::string text) {
    ctx.StatusText = std::move(text);
    ctx.Colour = StatusColour::WhiteOnRed;
}

// A record the day loop cannot use, which the set-up had read as it should be (the file
// changed during the run): the message ends the run after the day's other records are read.
void SequenceFault(RunContext& ctx, const std::string& text) {
    Problem(ctx, text);
    showMessage(text);
    ctx.Day.SequenceFailed = true;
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
// the run is complete as far as it went.
void ObservedEnds(RunContext& ctx) {
    const Date missing = ExpectedDate(ctx);
    const std::int32_t missingDay = DateToDayNumber(missing.day, missing.month, missing.year);
    ctx.Day.InputsEndWithoutFault = true;
    if (missingDay >= ctx.Settings.EndDayNumber) return;
    showMessage(formatPrintf("%s ends on %s, before the run period's end on %s - the run stops there",
                             ctx.Files.Observed.path().filename().string().c_str(),
                             dateText(DayNumberToDate(missingDay - 1)).c_str(),
                             dateText(DayNumberToDate(ctx.Settings.EndDayNumber - 1)).c_str()));
}

// The day the day loop expects of its records; none before the run's first record.
std::optional<Date> LoopExpected(const DayState& d) {
    if (d.ExpectedDay >= 900) return std::nullopt;
    return Date{d.ExpectedDay, d.ExpectedMonth, d.ExpectedYear};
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

// The grid's reader: the records of the day `expected` from record `first`, each judged. With
// `use` (the day loop) the rain goes into the grid cells' entries and the first day is traced.
// Text that is no number names the grid file's line, a rain beyond its bound also the
// record's date; either ends the run.
DayRead ReadGridRecords(RunContext& ctx, std::optional<Date> expected, std::int32_t first, bool use,
                        std::string& fault) {
    StationTables& t = ctx.Stations;
    DayState& d = ctx.Day;
    SeriesFile& file = ctx.Files.Grid;
    const std::int32_t m = ctx.GridSteps;
    if (use)
        for (std::int32_t k = 1; k <= t.GridCellCount; ++k) {
            ClimateStation& c = t.Climate[at(k)];
            c.RainSteps.fill(0.0f);
            c.RainDay = 0.0f;
        }
    std::string line;
    for (std::int32_t s = first; s < m; ++s) {
        if (!file.readLine(line)) return DayRead::Ended;
        // Daily lines: day, month, year; sub-daily lines: day, hour, month, year; the rain
        // of one cell per field after them.
        std::vector<std::string> f = SplitRecordFields(line);
        const bool subDaily = m >= 2;
        RecordDate date;
        auto fieldValue = [&](auto read) {
            try {
                return read();
            } catch (const ConversionError& e) {
                const std::string text = file.lineName() + ": " + e.what();
                throw RunFailure(text, text);
            }
        };
        fieldValue([&] {
            date.Day = wholeField(f, 0);
            date.Hour = subDaily ? wholeField(f, 1) : 0;
            date.Month = wholeField(f, subDaily ? 2 : 1);
            date.Year = std::clamp(wholeField(f, subDaily ? 3 : 2), -9999, 9999);
            return 0;
        });
        const std::size_t firstValue = subDaily ? 4 : 3;
        const SlotRange slots = SlotsOfRecord(s, m, ctx.Settings.StepsPerDay);
        for (std::size_t j = 0; j < ctx.GridColumnStation.size() && firstValue + j < f.size(); ++j) {
            const std::int32_t entry = ctx.GridColumnStation[j];
            const std::string& field = f[firstValue + j];
            if (entry < 1 || !IsNumericField(field)) continue;
            ClimateStation& c = t.Climate[at(entry)];
            const float value = fieldValue([&] { return RecordFieldValue(field); }) / c.RainDivisor;
            if (!(std::fabs(value) <= static_cast<float>(BoundOf(Measure::RainDay).Largest))) {
                const std::string text = *BeyondBound(
                    static_cast<double>(value), Measure::RainDay,
                    file.lineName() + formatPrintf(" (%i-%i-%i)", date.Day, date.Month, date.Year));
                throw RunFailure(text, text);
            }
            if (!use) continue;
            c.RainDay += value;
            const auto share = static_cast<float>(slots.Last - slots.First);
            for (std::int32_t slot = slots.First; slot < slots.Last; ++slot) c.RainSteps[at(slot)] += value / share;
        }
        if (!JudgeRecord(ctx, kSequenceProblem, file, line, date, expected, s, m, fault)) return DayRead::Fault;
        if (!use) continue;
        d.RecordMonth = date.Month;
        d.RecordYear = date.Year;
        if (s == 0) d.RecordDay = date.Day;
        if (d.DayIndex == 1) {
            ctx.Files.Setup.write("Grid file- First record\n");
            StepLine(ctx, m,
                     static_cast<float>(date.Day) + static_cast<float>(date.Hour) / static_cast<float>(kHoursPerDay),
                     date.Hour, 0);
        }
    }
    return DayRead::Read;
}

// One record line of a station file. Text that is no number names the file and the line;
// a value beyond its bound names them and the record's date; either ends the run. The day
// loop (`use`) counts the values held at 0.
ClimateRecord parseStationRecord(ClimateStation& st, const SeriesFile& file, const std::string& line, bool use) {
    ClimateRecord r;
    try {
        r = ParseClimateRecord(st, line);
    } catch (const ConversionError& e) {
        const std::string text = file.lineName() + ": " + e.what();
        throw RunFailure(text, text);
    }
    if (auto text = RecordValueBeyondBound(st, r, file)) throw RunFailure(*text, *text);
    if (use) NoteHeldValues(st, r, file);
    return r;
}

// A station file's reader: the records of the day `expected` from record `first`, each judged,
// laid out by the station's head (daily or sub-daily records, or daily rain without a head).
// With `use` (the day loop) the records make the station's day and sub-step values and the
// first day is traced.
DayRead ReadStationRecords(RunContext& ctx, std::int32_t i, std::optional<Date> expected, std::int32_t first,
                           bool use, std::string& fault) {
    StationTables& t = ctx.Stations;
    DayState& d = ctx.Day;
    ClimateStation& st = t.Climate[at(t.GridCellCount + i)];
    SeriesFile& file = ctx.Files.StationFiles[at(i)];
    const std::int32_t m = st.FileSteps;
    const std::int32_t n = ctx.Settings.StepsPerDay;
    const bool subDaily = st.HasHeadLine && m > 1;
    if (use) {
        st.RainDay = 0.0f;
        if (subDaily) BeginSubDailyDay(st);
    }
    std::string line;
    ClimateRecord last;
    for (std::int32_t r = first; r < m; ++r) {
        if (!file.readLine(line)) return DayRead::Ended;
        last = parseStationRecord(st, file, line, use);
        const RecordDate date{last.Day, last.Hour, last.Month, last.Year, last.WholeDate};
        if (!JudgeRecord(ctx, kSequenceProblem, file, line, date, expected, r, m, fault)) return DayRead::Fault;
        if (!use) continue;
        d.RecordMonth = date.Month;
        d.RecordYear = date.Year;
        d.RecordDay = date.Day;
        if (subDaily) AddSubDailyRecord(st, last, r, m, n);
    }
    if (!use) return DayRead::Read;
    if (subDaily)
        EndSubDailyDay(st, m, n);
    else
        SpreadDailyRecord(st, n);
    if (d.DayIndex == 1) {
        ctx.Files.Setup.printf("Rainfile file-%i  First record\n", i);
        StepLine(ctx, m, last.DayValue, last.Hour, last.Minute);
    }
    return DayRead::Read;
}

DayRead ReadInputDay(RunContext& ctx, const SeriesInput& in, std::optional<Date> expected, std::int32_t first,
                     bool use, std::string& fault) {
    switch (in.kind) {
        case SeriesInput::Kind::Observed: return ReadObservedRecords(ctx, expected, first, use, fault);
        case SeriesInput::Kind::Grid: return ReadGridRecords(ctx, expected, first, use, fault);
        default: return ReadStationRecords(ctx, in.station, expected, first, use, fault);
    }
}

}  // namespace

std::optional<std::string> RecordDateFault(std::string_view lead, const SeriesFile& file, const std::string& line,
                                           const RecordDate& date, const Date& expected, std::int32_t r,
                                           std::int32_t recordsPerDay) {
    const bool subDaily = recordsPerDay >= 2;
    const std::int32_t hour = subDaily ? r * kHoursPerDay / recordsPerDay : 0;
    const bool calendar = date.Whole && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
                          date.Day <= DaysInMonth(date.Month, date.Year);
    const bool sameDay =
        calendar && date.Day == expected.day && date.Month == expected.month && date.Year == expected.year;
    const bool noRecord = HoldsNoRecord(line);
    if (!noRecord && sameDay && (!subDaily || date.Hour == hour)) return std::nullopt;
    std::string written = writtenRecordDate(line, recordsPerDay, false);
    std::string wanted = dateText(expected);
    const char* fault = "is not the day that follows the record before";
    if (noRecord) {
        written = "the line";
        fault = "holds no record, yet records follow it";
    } else if (!date.Whole) {
        fault = "is no date: its day, month and year must be whole numbers";
    } else if (!calendar) {
        fault = "is no date of the calendar";
    } else if (sameDay) {
        written = writtenRecordDate(line, recordsPerDay, true);
        wanted += formatPrintf(" hour %i", hour);
        fault = "is not the hour that follows the record before";
    }
    return formatPrintf("%.*s in %s: %s %s (%s expected)", static_cast<int>(lead.size()), lead.data(),
                        file.lineName().c_str(), written.c_str(), fault, wanted.c_str());
}

bool JudgeRecord(RunContext& ctx, std::string_view lead, const SeriesFile& file, const std::string& line,
                 const RecordDate& date, std::optional<Date>& expected, std::int32_t r, std::int32_t recordsPerDay,
                 std::string& fault) {
    if (!expected) {
        DayState& d = ctx.Day;
        d.ExpectedDay = date.Day;
        d.ExpectedMonth = date.Month;
        d.ExpectedYear = date.Year;
        expected = Date{date.Day, date.Month, date.Year};
    }
    std::optional<std::string> text = RecordDateFault(lead, file, line, date, *expected, r, recordsPerDay);
    if (!text) return true;
    fault = std::move(*text);
    return false;
}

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
    auto note = [&](SeriesInput in, InputStart& start, bool have, const std::string& namedBy = {}) {
        const bool hasRecord = FirstWholeDay(ctx, *in.file, have, line, in.steps, start,
                                             in.kind == SeriesInput::Kind::Observed ? kObservedSequenceProblem
                                                                                     : kSequenceProblem,
                                             namedBy, in.headLine);
        in.start = start;
        periods.note(ctx, in, hasRecord);
    };

    if (t.GridCellCount >= 1) {
        const bool have = ctx.Files.Grid.readLine(line);
        note({SeriesInput::Kind::Grid, 0, &ctx.Files.Grid, true, ctx.GridSteps, {}}, ctx.GridStart, have);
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
        SeriesFile& file = ctx.Files.StationFiles[at(i)];
        const bool have = file.readLine(line);
        note({SeriesInput::Kind::Station, i, &file, c.HasHeadLine, c.FileSteps, {}}, ctx.StationStart[at(i)], have,
             StationNamedBy(ctx, i));
    }
    if (CalibrationReadsDays(ctx)) {
        SeriesFile& obs = ctx.Files.Observed;
        obs.rewind();
        obs.readLine(line);
        const bool have = obs.readLine(line);
        note({SeriesInput::Kind::Observed, 0, &obs, true, ctx.Observed.Timestep, {}}, ctx.ObservedStart, have);
    }
    periods.judge(ctx);

    st.RunDate = DayNumberToDate(ctx.StartDayNumber);
    ctx.Day.RecordDay = st.RunDate.day;
    st.AssessmentYear = FirstAssessedYear(st, st.RunDate);
    st.AssessmentStartDayNumber = DateToDayNumber(1, st.AssessmentMonth, st.AssessmentYear);
    if (ctx.StartDayNumber > st.RunStartDayNumber) st.RunDayLimit = st.EndDayNumber - ctx.StartDayNumber + 5;
    for (const SeriesInput& in : SeriesInputs(ctx))
        Position(*in.file, in.headLine, in.steps, in.start, ctx.StartDayNumber);
    return true;
}

void ReadInputsAhead(RunContext& ctx) {
    const RunSettings& st = ctx.Settings;
    const std::int32_t lastAssessed = st.EndDayNumber - 1;
    std::int32_t last = lastAssessed + 4;
    const std::vector<SeriesInput> inputs = SeriesInputs(ctx);
    // Every file's last day first, each read as far as the run may read it.
    std::vector<AheadRead> reads;
    reads.reserve(inputs.size());
    for (const SeriesInput& in : inputs) reads.push_back(ReadAhead(ctx, in, last));
    // Then the last day the run reads, the earliest of them; the observed series, read first,
    // may end before the last assessed day.
    const SeriesInput* observed = nullptr;
    std::int32_t observedEnd = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const SeriesInput& in = inputs[i];
        const std::int32_t end = reads[i].end;
        if (end < ctx.StartDayNumber) RefusePeriod(ctx, in, end, ctx.StartDayNumber, kNoDays);
        if (end >= last) continue;
        if (end < lastAssessed) {
            if (in.kind != SeriesInput::Kind::Observed) RefusePeriod(ctx, in, end, ctx.StartDayNumber, kDaysAfter);
            observed = &in;
            observedEnd = end;
        }
        last = end;
    }
    ctx.LastReadDayNumber = last;
    // Days that assess no whole year, however the files cut them, are refused naming the file
    // that cut them: the one that moved the start, or the observed series.
    if (AssessedYears(st, st.RunDate) < 1)
        if (const SeriesInput* latest = LatestInput(ctx, inputs))
            RefusePeriod(ctx, *latest, LastRecordDay(*latest, latest->start.FirstDayNumber, kFileEnd),
                         ctx.StartDayNumber, kNoYear);
    const std::int32_t firstYearEnd = DateToDayNumber(1, st.AssessmentMonth, st.AssessmentYear + 1);
    if (observed && firstYearEnd > last + 1) RefusePeriod(ctx, *observed, observedEnd, ctx.StartDayNumber, kNoYear);
    // Then the records the run reads, in the order the files are read; a record after the
    // last day the run reads is none of them.
    for (const AheadRead& r : reads)
        if (r.fault && r.faultDay <= last) throw *r.fault;
    // A first assessed year whose month began before the run's first day holds the days from it.
    if (st.AssessmentStartDayNumber < ctx.StartDayNumber)
        showMessage(formatPrintf("the first assessed year, %i, starts on %s: its totals are of %i days",
                                 st.AssessmentYear, dateText(st.RunDate).c_str(),
                                 firstYearEnd - ctx.StartDayNumber));
    // An assessment written to start before the run period's first day, or before the first
    // day of a series file that moved the run's start, assesses the whole years the run's days
    // hold, from the first assessment month after that day: the years lost are named.
    const std::int32_t yearsWritten = st.EndYear - st.WrittenAssessmentYear;
    if (AssessedYears(st, st.RunDate) < yearsWritten) {
        std::string why;
        if (const SeriesInput* mover = LatestInput(ctx, inputs))
            why = "but " + nameOf(*mover) + " starts " + dateText(st.RunDate);
        else if (DateToDayNumber(1, st.AssessmentMonth, st.WrittenAssessmentYear) < st.RunStartDayNumber)
            why = "before the run's first day " + dateText(st.RunDate);
        if (!why.empty())
            showMessage(formatPrintf("%s assesses from %i-%i, %s: the assessed years are %i-%i to %s, %i of the %i "
                                     "written",
                                     FileLine("projectmeta.txt", projectmeta::kRunPeriodLine).c_str(),
                                     st.AssessmentMonth, st.WrittenAssessmentYear, why.c_str(), st.AssessmentMonth,
                                     st.AssessmentYear, monthYearText(st.EndDayNumber - 1).c_str(),
                                     AssessedYears(st, st.RunDate), yearsWritten));
    }
    if (observed)
        showMessage(formatPrintf("%s ends on %s, before the run period's end on %s - the run stops there",
                                 nameOf(*observed).c_str(), dateText(DayNumberToDate(observedEnd)).c_str(),
                                 dateText(DayNumberToDate(lastAssessed)).c_str()));
    for (const SeriesInput& in : inputs) Position(*in.file, in.headLine, in.steps, in.start, ctx.StartDayNumber);
}

bool SeriesDayInputs::ReadDay(RunContext& ctx) {
    DayState& d = ctx.Day;
    if (d.DayIndex > 1) {
        AdvanceExpectedDate(d);
        d.ExpectedYear = ExpectedDate(ctx).year;
    }
    // The set-up read the inputs ahead to the last day the run reads: the run ends after it,
    // reading on no further.
    if (ctx.StartDayNumber + d.DayIndex - 1 > ctx.LastReadDayNumber) {
        d.InputsEndWithoutFault = true;
        return false;
    }
    // What follows meets an end or a record out of step only in a file changed during the run.
    std::string fault;
    if (CalibrationReadsDays(ctx)) {
        const DayRead r = ReadObservedRecords(ctx, LoopExpected(d), 0, true, fault);
        if (r == DayRead::Ended) {
            ObservedEnds(ctx);
            return false;
        }
        if (r == DayRead::Fault) SequenceFault(ctx, fault);
    }
    if (ctx.Stations.GridCellCount >= 1) {
        const DayRead r = ReadGridRecords(ctx, LoopExpected(d), 0, true, fault);
        if (r == DayRead::Ended) {
            InputEnds(ctx, "Data sequence ends in rf station grid");
            return false;
        }
        if (r == DayRead::Fault) SequenceFault(ctx, fault);
    }
    for (std::int32_t i = 1; i <= ctx.Stations.ClimateStationCount; ++i) {
        const DayRead r = ReadStationRecords(ctx, i, LoopExpected(d), 0, true, fault);
        if (r == DayRead::Ended) {
            InputEnds(ctx, "Data sequence ends " + ctx.Stations.Climate[at(ctx.Stations.GridCellCount + i)].Name);
            return false;
        }
        if (r == DayRead::Fault) SequenceFault(ctx, fault);
    }
    return true;
}

}  // namespace hm::engine
