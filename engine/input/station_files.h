#pragma once
// The series files the engine reads beside the project's text files: climate station
// files (head line, unit words, record lines), evaporation files, the regional rainfall
// grid and the observed series of a calibration. Lines are read whole, however long.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/calendar.h"
#include "engine/input/stations.h"
#include "engine/input/value_bounds.h"
#include "platform/core/text_file.h"

namespace hm::engine {

// Whether a line holds no record: nothing but blanks (spaces, tabs, control characters such
// as a closing Ctrl-Z) and field separators, as an editor or a spreadsheet leaves an empty row.
bool HoldsNoRecord(std::string_view line);

// An input series opened for reading, that can be read again from its first line. Lines that
// hold no record (HoldsNoRecord) after the last line that holds one are the file's end; such a
// line before another line is read as a line, for its reader to refuse.
class SeriesFile {
public:
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return reader_.isOpen(); }
    // Reads the next whole line without its line end; false at the end of the file, or when
    // only lines that hold no record are left. A line far longer than any record (kLongestLine) is not read
    // on: it raises hm::FileError naming the file and the line.
    bool readLine(std::string& line);
    // The line last read, counted from 0 (-1 before the first).
    std::int64_t lineNumber() const { return lineNumber_; }
    // "name line N", for the messages about the line last read.
    std::string lineName() const;
    // Starts again at line 0; false when the file can no longer be opened.
    bool rewind();
    // Reads and drops up to count lines; stops at the end of the file.
    void skipLines(std::int64_t count);
    const std::filesystem::path& path() const { return path_; }

private:
    // The file's next line as it stands; `number` is the line it is, for a line too long.
    bool readFileLine(std::string& line, std::int64_t number);

    std::filesystem::path path_;
    LineReader reader_;
    std::int64_t lineNumber_ = -1;
    // Read ahead past a line of no record, given before the file is read on: the lines of no
    // record after it (given as empty lines) and the line that holds a record after them.
    std::int64_t blanksAhead_ = 0;
    std::optional<std::string> filledAhead_;
};

// Where an input starts: the day number of its first whole day, the records of a partial
// first day that are passed over, and the time of its first record.
struct InputStart {
    std::int32_t FirstDayNumber = 0;
    std::int32_t SkipRecords = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
};

// The calibration series as the day reading uses it: the observed file's head and the
// values of the day that the comparison lines print.
struct ObservedState {
    bool HeadLine = false;       // the file begins with a head line
    std::int32_t Timestep = 1;   // records per day: 0 monthly, 1 daily, 12, 24
    float Factor = 1.0f;         // an observed value divided by it is in base units
    std::int32_t Quality = 0;    // quality code of the last record read
    std::array<float, kHoursPerDay> Steps{};  // the day's value per sub-step; -1 where none
    float LastDayValue = 0.0f;   // day value of the day's last record, for the trace
    std::string UnitWord;        // the head line's unit word as written
    HeldValues Missing;          // the records whose value was no number of 0 or more
    HeldValues CodeNoNumber;     // the records whose quality code was no number
    // The days read for the comparison, and the days compared (of a good code and a value);
    // the code of the first day not compared, and whether every such day carried it.
    std::int64_t DaysRead = 0, DaysCompared = 0;
    std::int32_t UncomparedCode = 0;
    bool OneUncomparedCode = true;
    bool UncomparedByCode = true;  // every day not compared carried a bad code
};

// --- Fields ----------------------------------------------------------------------------


// Trims a record line, closes it with ":" when its last character is no separator
// (",", ";", ":" or "/") and returns its fields, each without the blanks at its ends
// (" 40.6" is 40.6).
std::vector<std::string> SplitRecordFields(std::string_view line);

// The date of a record line as written: its day, month and year fields, trimmed, joined by
// "-" (the hour and minute fields of a sub-daily record left out), laid out by the records
// per day as the record readers read them; a line that holds fewer fields gives those it holds
// ("end").
std::string RecordDateText(std::string_view line, std::int32_t recordsPerDay);

// True when every character of the field is one of "1234567890.+-,;:/" (an empty field
// too). Such a field is converted strictly; any other field reads as 0.
bool IsNumericField(std::string_view field);

// The value of a record field: a numeric field converted strictly (hm::ConversionError
// for an empty field, a lone sign or two points), any other field 0. Values beyond the
// 32-bit float range are held at its largest value.
float RecordFieldValue(const std::string& field);

// The whole part of a value, toward zero, held within the 32-bit integer range.
std::int32_t WholePart(double value);

// --- Climate station files ----------------------------------------------------------

// A unit word of a station head as the one unit table reads it (letter case and the blanks
// at its ends ignored): the number of file units in one of the engine's own units, what it
// measures, and whether the table holds it. An empty word is "none", a column without a
// unit, as a missing unit field is. "cumecs", "cusecs" and the rates per day (see
// StationUnitIsPerDay) scale with the file's records per day; a word the table does not hold
// divides by 1 and measures UnitClass::Other.
struct StationUnit {
    float divisor = 1.0f;
    UnitClass measures = UnitClass::None;
    bool known = true;
};
StationUnit StationUnitOf(std::string_view word, std::int32_t fileSteps);

// The divisor of a unit word of a station head (letter case ignored): the number of file
// units in one of the engine's own units. "cumecs", "cusecs" and the rates per day (see
// StationUnitIsPerDay) scale with the file's records per day. Sets known to false for a
// word in no row of the table.
float StationUnitDivisor(std::string_view word, std::int32_t fileSteps, bool& known);

// Whether a unit word of a station head is a rate per day ("/d" or "/day", letter case
// ignored, such as "ML/d" or "kL/day"). On a station of several records a day each record
// delivers such a rate divided by the records a day; a bare volume ("kL", "ML", "GL") is
// what the record delivers.
bool StationUnitIsPerDay(std::string_view word);

// The kind of a unit word of a station head: a flow, a depth, a salinity, another unit, or
// none.
UnitClass StationUnitClass(std::string_view word);

// The columns of a station head by their place: rain, cloud, evap, wind, Tmax, Tmin, PVin,
// waterdemand, energydemand.
inline constexpr std::size_t kStationColumns = 9;
inline constexpr std::size_t kRainColumn = 0;
inline constexpr std::size_t kCloudColumn = 1;
inline constexpr std::size_t kEvapColumn = 2;
inline constexpr std::size_t kWindColumn = 3;
inline constexpr std::size_t kWaterDemandColumn = 7;
inline constexpr std::size_t kEnergyDemandColumn = 8;
// The keyword that heads a column ("rain").
std::string_view StationColumnKeyword(std::size_t column);
// Whether the station's head gives it the column.
bool StationHasColumn(const ClimateStation& station, std::size_t column);

// What a node reads from a column of the station file its rain line names: a depth (rain or
// evaporation), a flow or a volume a day (a text inflow's flow, a demand series' water
// demand), a salinity (a text inflow's salinity), a fraction (cloud cover), a wind run, an
// energy (a demand series' energy demand), or nothing.
enum class ColumnQuantity : std::uint8_t { None, Depth, Flow, Salinity, Fraction, WindRun, Energy };
struct StationColumnsRead {
    std::array<ColumnQuantity, kStationColumns> quantity{};
    // The columns the head must give (a catchment's rain, a demand series' water demand).
    std::array<bool, kStationColumns> needed{};
    // The head must give one of these columns at least (a store's rain or evaporation).
    std::array<bool, kStationColumns> oneOf{};
    // What the node reads from each column, for the messages ("a catchment reads its rain as
    // a depth from the column headed rain").
    std::array<std::string_view, kStationColumns> what{};
};
// Whether a unit word's class measures the quantity: a column without a unit word takes the
// quantity's own unit (mm, kL, mg/L, a fraction, km a day, kWh). An energy is read from a
// column headed by an energy or a power unit, which the unit table divides alike (kWh and kW
// by 1): each record's value is the energy of its time.
bool UnitMeasures(UnitClass unit, ColumnQuantity quantity);
// The quantity named for a message ("a depth"), and the unit words of it ("mm, inch").
std::string_view QuantityName(ColumnQuantity quantity);
std::string_view QuantityUnitWords(ColumnQuantity quantity);

// The bound a station column is checked against: a column with a flow unit word the flow
// bound; otherwise by its place (rain, evaporation, demands, any other value), except that
// the rain column of a station only text inflows name, without a unit word, is a flow.
Measure StationColumnMeasure(const ClimateStation& station, std::size_t quantity);

// The first word of a keyword head's first field (the words between blanks, after "#") that
// holds no column keyword (letter case ignored); none where every word holds one.
std::optional<std::string> StationHeadOtherWord(std::string_view headLine);
// The column keywords a head knows, for the messages: "rain, evap, cloud, ...".
std::string StationKeywordsText();
// The values a station record holds after its date fields, laid out by the records per day.
std::size_t StationRecordValueCount(std::string_view line, std::int32_t recordsPerDay);
// Whether a date or time field of a record (laid out by the records per day) is empty, as a
// doubled comma leaves it.
bool RecordDateHasEmptyField(std::string_view line, std::int32_t recordsPerDay);

// Reads line 0 of a climate station file into the entry: presence flags, column indices,
// ColumnCount, FileSteps, KeywordColumns, HasHeadLine and the divisors. The word "none"
// (a column without a unit field) keeps divisor 1; an unknown unit word keeps divisor 1
// after a message naming it. A station of several records a day with a unit per day is
// told once, in a message naming the file and the rule. Returns false when the time step
// word is neither a daily nor an hourly word (the caller ends the run after its message).
bool ParseStationHeader(ClimateStation& station, std::string_view headLine);

// The date and the raw column values of one station record line.
struct ClimateRecord {
    float DayValue = 0.0f;  // day of the month with the time of day as its fraction
    std::int32_t Day = 0;   // the day field's whole part, as written
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Month = 0;
    std::int32_t Year = 0;
    bool WholeDate = true;   // clear when the day, month or year is not a whole number
    bool AllNumeric = true;  // clear when some field held a character outside the numeric set
    // Set when a rain, evaporation or flow value was a text, "nan", "inf" or a negative
    // number, held at 0; HeldText names the first such ("rain -5").
    bool Held = false;
    std::string HeldText;
    // Column values before their divisors, in the order rain, cloud, evap, wind, Tmax, Tmin,
    // PVin, waterdemand, energydemand.
    std::array<float, 9> Values{};
};

// Parses a record line laid out by the entry's FileSteps. In the rain and evaporation
// columns and any column with a flow unit, a value in exponent form is read as its number,
// and a text, "nan", "inf" or a negative value within its bound is held at 0 (Held). A daily entry (FileSteps 1)
// stores each present quantity, divided by its divisor, as its day value and its first
// sub-step value (Tmax, Tmin and PVin into their single values); a sub-daily entry stores
// nothing here (see AddSubDailyRecord).
ClimateRecord ParseClimateRecord(ClimateStation& station, std::string_view line);

// The message for a value of a record just read from file beyond its bound (rain and
// evaporation in mm after the unit's divisor, demands, any other column), led by the file's
// line and the record's date (day-month-year); nothing when every present value lies
// within its bound.
std::optional<std::string> RecordValueBeyondBound(ClimateStation& station, const ClimateRecord& record,
                                                  const SeriesFile& file);

// Counts a record with a held value in the station's Held, keeping the first one's file
// line, date and value.
void NoteHeldValues(ClimateStation& station, const ClimateRecord& record, const SeriesFile& file);

// The one message of a station whose values were held at 0: the first such line, its date
// and value, and the count of such lines; nothing when none was held.
std::optional<std::string> HeldValuesMessage(const ClimateStation& station);

// Counts a record line whose value held no number of 0 or more in `held`, keeping the first
// one's file line, date (the day of `dayValue`, the month and the year) and `text` ("rain -5").
void NoteHeldValue(HeldValues& held, const SeriesFile& file, float dayValue, std::int32_t month, std::int32_t year,
                   std::string_view text);

// The one message of a file whose values held no number of 0 or more, each `taken` so ("held
// at 0"): the first such line, its date and value, and the count of such lines; nothing when
// there was none.
// `noValueOf` is what the held fields are not ("value of 0 or more", "number").
std::optional<std::string> HeldValuesText(const HeldValues& held, std::string_view taken,
                                          std::string_view noValueOf = "value of 0 or more");

// Sub-daily station records. BeginSubDailyDay clears the day and sub-step values of the
// day; AddSubDailyRecord adds record r of fileSteps records into the sub-step slots of a
// day of stepsPerDay steps (several records into one slot add up; one record over several
// slots is shared evenly) and into the day totals; EndSubDailyDay turns cloud cover into
// the mean of its records. Tmax is the day's largest value, Tmin its smallest.
void BeginSubDailyDay(ClimateStation& station);
void AddSubDailyRecord(ClimateStation& station, const ClimateRecord& record, std::int32_t r,
                       std::int32_t fileSteps, std::int32_t stepsPerDay);
void EndSubDailyDay(ClimateStation& station, std::int32_t fileSteps, std::int32_t stepsPerDay);

// A daily record (as ParseClimateRecord stores it) in a day of stepsPerDay steps: with two
// or more, each slot takes an equal share of the day's rain, evaporation, wind and demands,
// and the day's cloud cover over the steps; the day values stay the day's.
void SpreadDailyRecord(ClimateStation& station, std::int32_t stepsPerDay);

// The sub-step slots [First, Last) that record r of fileSteps records per day covers in a
// day of stepsPerDay steps (at least one slot).
struct SlotRange {
    std::int32_t First = 0;
    std::int32_t Last = 1;
};
SlotRange SlotsOfRecord(std::int32_t r, std::int32_t fileSteps, std::int32_t stepsPerDay);

// --- First records --------------------------------------------------------------------

struct FirstRecord {
    bool NoData = false;  // the file has no record line ("No data in the rainfall file")
    bool Failed = false;  // too few date fields ("Error in first line of rainfall file")
    std::int32_t StepsLeft = 0;
    std::int32_t Year = 0, Month = 0, Minute = 0, Hour = 0, Day = 0;
};

// Takes the date of a file's first record line and the records of that day from it on.
// haveLine false means the file ended before any record, shown in its message; a record
// that fails is left to the caller to report with the file's and the node's names.
FirstRecord ReadFirstRecord(bool haveLine, std::string_view line, std::int32_t fileSteps);

// --- Evaporation files --------------------------------------------------------------

// Lines 0 to 11: the monthly totals January to December, one number per line (exponent
// form read as its number); the daily rate is the total over the days of the month
// (February 28). A negative total is held at 0 with one message for the file. Throws
// std::runtime_error when the file cannot be read, holds fewer than twelve lines, or a line
// is no number or beyond the bound. Messages name the file by station.Name (as the project
// names it; the file name of path when empty), count lines from 0 and end with namedBy
// (the node that names the file, as EvapStationNamedBy gives it).
void LoadEvapStation(const std::filesystem::path& path, EvapStation& station, const std::string& namedBy = {});

// --- Regional grid ----------------------------------------------------------------------

// The grid head: records per day and rain divisor from fields 1 and 2, cell names from
// field 3 on. Valid is false when field 0 holds no "*grid".
struct GridHead {
    bool Valid = false;
    std::int32_t Steps = 1;
    float RainDivisor = 1.0f;
    std::vector<std::string> Cells;  // head field 3 on
};
GridHead ParseGridHead(std::string_view headLine);

// --- Observed series ------------------------------------------------------------------

struct ObservedRecord {
    float DayValue = 0.0f;
    std::int32_t Day = 0;  // the day field's whole part, as written
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Month = 0;
    std::int32_t Year = 0;
    bool WholeDate = true;  // clear when the day, month or year is not a whole number
    float Value = 0.0f;    // the value's number; 0 when it is no number
    // The value as written ("" quoted where the field is empty or missing) when it is no number
    // of 0 or more: a missing observation.
    std::optional<std::string> NoValue;
    std::size_t ValueField = 0;  // the field that holds the value, from 0
    float Quality = 1.0f;  // 1 when the line has no quality field, or an empty one
    // The quality field as written when it holds no number ("A", "1-", "nan"): its day is
    // missing.
    std::optional<std::string> CodeNoNumber;
};

// Parses an observed record laid out by its records per day (1: day, month, year; up to
// 24: day, hour, month, year; more: day, hour, minute, month, year; 0 as daily). The value is
// read by the value rule of the station records (ParseClimateRecord's rain): a value in
// exponent form is its number; a text, "nan", "inf", an empty field, a record that ends
// before its value and a negative value are no number of 0 or more (NoValue).
ObservedRecord ParseObservedRecord(std::string_view line, std::int32_t recordsPerDay);

// The observed series' head line.
struct ObservedHead {
    bool IsHeadLine = false;
    std::int32_t Timestep = 1;  // 0 monthly, 1 daily, 12 two-hourly, 24 hourly
    bool TimestepKnown = true;
    float Factor = 1.0f;        // an observed value divided by it is in base units
    bool UnitKnown = true;
    std::string UnitLine;       // empty when no unit line is written
};
ObservedHead ParseObservedHead(std::string_view headLine, std::int32_t observedDataKind);

// The kind line of acalibrate.csv for an ObservedDataKind.
const char* ObservedKindLine(std::int32_t observedDataKind);

}  // namespace hm::engine
