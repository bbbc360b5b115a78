#include "engine/input/station_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/input/calendar.h"
#include "engine/input/value_bounds.h"
#include "platform/core/node_layout.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

constexpr std::size_t kQuantities = 9;
enum Quantity : std::size_t { kRain, kCloud, kEvap, kWind, kTmax, kTmin, kPVin, kWaterDemand, kEnergyDemand };

// The column keywords of a keyword head, in the order of the quantities.
constexpr std::array<const char*, kQuantities> kKeywords = {
    "rain", "cloud", "evap", "wind", "Tmax", "Tmin", "PVin", "waterdemand", "energydemand"};

bool isSeparator(char c) { return IsFieldSeparator(c); }
// A head line's fields are cut at these; "/" is part of a head's word.
constexpr std::string_view kHeadSeparators = ",;:";
bool isHeadSeparator(char c) { return kHeadSeparators.find(c) != std::string_view::npos; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// The text in lower case, as keywords are found without regard to letter case.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool isAnyOf(std::string_view word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (equalsNoCase(word, w)) return true;
    return false;
}

// The fields of a closed text, split on the given separators, each without the blanks at its
// ends: a record's fields as they are read (" 40.6" is 40.6, as people type lists).
std::vector<std::string> splitClosedTrimmed(std::string_view text, std::string_view separators) {
    std::vector<std::string> fields;
    for (const LineField& f : FieldsOfLine(text, TrailingSeparator::ClosesTheLine, separators))
        fields.emplace_back(f.trimmed());
    return fields;
}

// A record line without its leading and trailing blanks, closed by a separator.
std::string closedRecordText(std::string_view line) {
    std::string text(TrimBlanks(line));
    if (text.empty() || !isSeparator(text.back())) text += ':';
    return text;
}

float toFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

// Record years are held to four digits so that day numbers stay in range.
std::int32_t recordYear(float v) { return std::clamp(WholePart(static_cast<double>(v + 0.1f)), -9999, 9999); }
std::int32_t recordWhole(float v) { return WholePart(static_cast<double>(v + 0.1f)); }

float fieldAt(const std::vector<float>& values, std::size_t i) { return i < values.size() ? values[i] : 0.0f; }

// The fields of a record line as values (RecordFieldValue of each field SplitRecordFields
// gives, read in place) into `values`, noting whether every field was numeric. The fields are
// cut from the line as it stands, without a copy, into room kept from line to line: every
// record of a run's series files passes here.
void recordValues(std::string_view line, bool& allNumeric, std::vector<float>& values) {
    const std::string_view text = TrimBlanks(line);
    // A separator at the end closes the line: no field follows it.
    const std::size_t end = !text.empty() && isSeparator(text.back()) ? text.size() - 1 : text.size();
    values.clear();
    allNumeric = true;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= end; ++pos) {
        if (pos < end && !isSeparator(text[pos])) continue;
        const std::string_view f = TrimBlanks(text.substr(start, pos - start));
        start = pos + 1;
        // A number (the common field) is taken at once; an empty field is no number: it is
        // read as a word is.
        if (const std::optional<double> v = f.empty() ? std::nullopt : tryStrToFloat(f)) {
            values.push_back(toFloat(*v));
            continue;
        }
        // A field of number characters the number reader cannot take ("0.5.1", "1-") is read
        // as a word is, so that its reader names it at its line.
        allNumeric = false;
        values.push_back(0.0f);
    }
}

float& dayValueOf(ClimateStation& s, std::size_t q) {
    switch (q) {
        case kRain: return s.RainDay;
        case kCloud: return s.CloudDay;
        case kEvap: return s.EvapDay;
        case kWind: return s.WindDay;
        case kTmax: return s.Tmax;
        case kTmin: return s.Tmin;
        case kPVin: return s.PVin;
        case kWaterDemand: return s.WaterDemandDay;
        default: return s.EnergyDemandDay;
    }
}

// The sub-step values of a quantity; nullptr for Tmax, Tmin and PVin, which have none.
std::array<float, kHoursPerDay>* stepsOf(ClimateStation& s, std::size_t q) {
    switch (q) {
        case kRain: return &s.RainSteps;
        case kCloud: return &s.CloudSteps;
        case kEvap: return &s.EvapSteps;
        case kWind: return &s.WindSteps;
        case kWaterDemand: return &s.WaterDemandSteps;
        case kEnergyDemand: return &s.EnergyDemandSteps;
        default: return nullptr;
    }
}

float& divisorOf(ClimateStation& s, std::size_t q) {
    switch (q) {
        case kRain: return s.RainDivisor;
        case kCloud: return s.CloudDivisor;
        case kEvap: return s.EvapDivisor;
        case kWind: return s.WindDivisor;
        case kTmax: return s.TmaxDivisor;
        case kTmin: return s.TminDivisor;
        case kPVin: return s.PVinDivisor;
        case kWaterDemand: return s.WaterDemandDivisor;
        default: return s.EnergyDemandDivisor;
    }
}

template <typename Station>
auto& presentOf(Station& s, std::size_t q) {
    switch (q) {
        case kRain: return s.HasRain;
        case kCloud: return s.HasCloud;
        case kEvap: return s.HasEvap;
        case kWind: return s.HasWind;
        case kTmax: return s.HasTmax;
        case kTmin: return s.HasTmin;
        case kPVin: return s.HasPVin;
        case kWaterDemand: return s.HasWaterDemand;
        default: return s.HasEnergyDemand;
    }
}

}  // namespace

// --- SeriesFile --------------------------------------------------------------------------

bool HoldsNoRecord(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return IsBlank(c) || isSeparator(c); });
}

bool SeriesFile::open(const std::filesystem::path& path) {
    path_ = path;
    lineNumber_ = -1;
    blanksAhead_ = 0;
    filledAhead_.reset();
    return reader_.open(path);
}

bool SeriesFile::readFileLine(std::string& line, std::int64_t number) {
    if (!reader_.isOpen()) return false;
    bool tooLong = false;
    if (!reader_.readLine(line, kLongestLine, tooLong)) return false;
    if (tooLong)
        throw FileError(FileLine(path_.filename().string(), static_cast<std::size_t>(number)) +
                        " is far longer than any valid line (at most " + std::to_string(kLongestLine) +
                        " characters) - the file is not read on");
    return true;
}

bool SeriesFile::readLine(std::string& line) {
    if (blanksAhead_ > 0 || filledAhead_) {
        if (blanksAhead_ > 0) {
            --blanksAhead_;
            line.clear();
        } else {
            line = std::move(*filledAhead_);
            filledAhead_.reset();
        }
        ++lineNumber_;
        return true;
    }
    // Read into the caller's line, whose room serves the next line too.
    if (!readFileLine(line, lineNumber_ + 1)) return false;
    if (!HoldsNoRecord(line)) {
        ++lineNumber_;
        return true;
    }
    // A line of no record: the file ends here unless a line that holds a record follows.
    std::int64_t blanks = 0;
    std::string next;
    while (readFileLine(next, lineNumber_ + 2 + blanks)) {
        if (HoldsNoRecord(next)) {
            ++blanks;
            continue;
        }
        blanksAhead_ = blanks;
        filledAhead_ = std::move(next);
        ++lineNumber_;
        return true;
    }
    return false;
}

std::string SeriesFile::lineName() const {
    return FileLine(path_.filename().string(), static_cast<std::size_t>(lineNumber_));
}

bool SeriesFile::rewind() {
    reader_.close();
    lineNumber_ = -1;
    blanksAhead_ = 0;
    filledAhead_.reset();
    return reader_.open(path_);
}

void SeriesFile::skipLines(std::int64_t count) {
    std::string line;
    for (std::int64_t i = 0; i < count; ++i)
        if (!readLine(line)) return;
}

// --- Fields ----------------------------------------------------------------------------

std::vector<std::string> SplitRecordFields(std::string_view line) {
    return splitClosedTrimmed(closedRecordText(line), kFieldSeparators);
}

bool IsNumericField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || isSeparator(c);
    });
}

float RecordFieldValue(const std::string& field) {
    if (!IsNumericField(field)) return 0.0f;
    return toFloat(strToFloat(field));
}

std::int32_t WholePart(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, lo, hi)));
}

// --- Climate station files ----------------------------------------------------------

namespace {

// The unit table of station heads: each row's words, the number of file units in one of the
// engine's own units, and what the unit measures. Rates per day scale with the records a day
// (StationUnitIsPerDay); cumecs and cusecs always do, being rates per second.
struct StationUnitRow {
    std::initializer_list<const char*> words;
    float divisor;
    UnitClass measures;
    bool perRecordRate = false;
};

const StationUnitRow* findStationUnit(std::string_view word) {
    static const StationUnitRow rows[] = {
        {{"mm"}, 1.0f, UnitClass::Depth},
        {{"inch"}, 0.03937008f, UnitClass::Depth},
        {{"cloud", "cloudcover", "fraction", "frac", "fract"}, 1.0f, UnitClass::Fraction},
        {{"percent", "percentage"}, 100.0f, UnitClass::Fraction},
        {{"km", "kilometres", "kilometer"}, 1.0f, UnitClass::WindRun},
        {{"kilometre/hour", "km/hour", "km/hr", "km/h", "kph"}, 0.0417f, UnitClass::WindRun},
        {{"m/s", "m/sec", "metres/sec", "metres/second"}, 0.0116f, UnitClass::WindRun},
        {{"miles"}, 0.621f, UnitClass::WindRun},
        {{"miles/hr", "miles/hour", "mph"}, 0.0259f, UnitClass::WindRun},
        {{"degC", "C", "Celcius"}, 1.0f, UnitClass::Other},
        {{"kW", "kWatts", "kilowatt", "kilowatts"}, 1.0f, UnitClass::Power},
        {{"W", "Watt", "Watts"}, 1000.0f, UnitClass::Power},
        {{"MW", "MWatts", "Megawatt", "Megawatts"}, 0.001f, UnitClass::Power},
        {{"GW", "GWatts", "Gigawatt", "Gigawatts"}, 0.000001f, UnitClass::Power},
        {{"kL", "kL/d", "kL/day"}, 1.0f, UnitClass::Flow},
        {{"ML", "ML/d", "ML/day"}, 0.001f, UnitClass::Flow},
        {{"GL", "GL/d", "GL/day"}, 0.000001f, UnitClass::Flow},
        // Flow rates in cubic metres or feet per second, per record of the file.
        {{"cumecs"}, 0.00001157f, UnitClass::Flow, true},
        {{"cusecs"}, 0.0004f, UnitClass::Flow, true},
        {{"mgl", "mg/l", "ppm"}, 1.0f, UnitClass::Salinity},
        {{"EC"}, 1.6666666f, UnitClass::Salinity},
        {{"grains", "grains/gall", "grains/gal", "grains/gallon"}, 0.0701f, UnitClass::Salinity},
        {{"tonnes", "t/d", "t/day"}, 1.0f, UnitClass::Other},
        {{"kg", "kg/d", "kg/day"}, 1000.0f, UnitClass::Other},
        {{"tons", "tons/d", "tons/day"}, 0.9842f, UnitClass::Other},
        // Pounds per tonne, as the neighbouring mass words divide to tonnes.
        {{"pounds", "pounds/d", "pounds/day"}, 2204.623f, UnitClass::Other},
        {{"kWh", "kWhr"}, 1.0f, UnitClass::Energy},
        {{"MWh", "MWhr"}, 0.001f, UnitClass::Energy},
        {{"GWh", "GWhr"}, 0.000001f, UnitClass::Energy},
        // A column without a unit: its values as they stand.
        {{"none"}, 1.0f, UnitClass::None},
    };
    // An empty unit field (a spreadsheet's empty cell) is a column without a unit, as a
    // missing field is.
    if (TrimBlanks(word).empty()) return &rows[std::size(rows) - 1];
    for (const StationUnitRow& r : rows)
        if (isAnyOf(TrimBlanks(word), r.words)) return &r;
    return nullptr;
}

}  // namespace

StationUnit StationUnitOf(std::string_view word, std::int32_t fileSteps) {
    const StationUnitRow* row = findStationUnit(word);
    if (!row) return StationUnit{1.0f, UnitClass::Other, false};
    // A rate a day on a station of several records a day: each record gives its share.
    const float perRecord = row->perRecordRate || StationUnitIsPerDay(TrimBlanks(word))
                                ? static_cast<float>(std::max(fileSteps, 1))
                                : 1.0f;
    return StationUnit{row->divisor * perRecord, row->measures, true};
}

float StationUnitDivisor(std::string_view word, std::int32_t fileSteps, bool& known) {
    const StationUnit unit = StationUnitOf(word, fileSteps);
    known = unit.known;
    return unit.divisor;
}

bool StationUnitIsPerDay(std::string_view word) {
    auto endsWith = [&](std::string_view tail) {
        return word.size() > tail.size() && equalsNoCase(word.substr(word.size() - tail.size()), tail);
    };
    return endsWith("/d") || endsWith("/day");
}

UnitClass StationUnitClass(std::string_view word) { return StationUnitOf(word, 1).measures; }

std::string_view StationColumnKeyword(std::size_t column) {
    return column < kQuantities ? std::string_view(kKeywords[column]) : std::string_view();
}

bool StationHasColumn(const ClimateStation& st, std::size_t column) {
    return column < kQuantities && presentOf(st, column);
}

bool UnitMeasures(UnitClass unit, ColumnQuantity quantity) {
    if (unit == UnitClass::None || quantity == ColumnQuantity::None) return true;
    switch (quantity) {
        case ColumnQuantity::Depth: return unit == UnitClass::Depth;
        case ColumnQuantity::Flow: return unit == UnitClass::Flow;
        case ColumnQuantity::Salinity: return unit == UnitClass::Salinity;
        case ColumnQuantity::Fraction: return unit == UnitClass::Fraction;
        case ColumnQuantity::WindRun: return unit == UnitClass::WindRun;
        case ColumnQuantity::Energy: return unit == UnitClass::Energy || unit == UnitClass::Power;
        case ColumnQuantity::None: break;
    }
    return true;
}

std::string_view QuantityName(ColumnQuantity quantity) {
    switch (quantity) {
        case ColumnQuantity::Depth: return "a depth";
        case ColumnQuantity::Flow: return "a flow or a volume a day";
        case ColumnQuantity::Salinity: return "a salinity";
        case ColumnQuantity::Fraction: return "a fraction";
        case ColumnQuantity::WindRun: return "a wind run";
        case ColumnQuantity::Energy: return "an energy";
        case ColumnQuantity::None: break;
    }
    return "nothing";
}

std::string_view QuantityUnitWords(ColumnQuantity quantity) {
    switch (quantity) {
        case ColumnQuantity::Depth: return "mm, inch";
        case ColumnQuantity::Flow: return "kL, kL/d, ML, ML/d, GL, GL/d, cumecs, cusecs";
        case ColumnQuantity::Salinity: return "mg/l, ppm, EC, grains";
        case ColumnQuantity::Fraction: return "fraction, percent";
        case ColumnQuantity::WindRun: return "km, miles, km/h, m/s, mph";
        case ColumnQuantity::Energy: return "kWh, MWh, GWh, kW, W, MW, GW";
        case ColumnQuantity::None: break;
    }
    return "";
}

Measure StationColumnMeasure(const ClimateStation& st, std::size_t q) {
    const UnitClass unit = q < kQuantities ? st.ColumnUnits[q] : UnitClass::None;
    if (unit == UnitClass::Flow) return Measure::Flow;
    switch (q) {
        case kRain: return st.FlowSeries && unit == UnitClass::None ? Measure::Flow : Measure::RainDay;
        case kEvap: return Measure::EvapDay;
        case kWaterDemand: return Measure::Flow;
        case kEnergyDemand: return Measure::Energy;
        default: return Measure::AnyValue;
    }
}

namespace {

// Each present column's unit word (fields 2 to 10 for columns 0 to 8) read through the unit
// table into the entry; returns the rates per day of a station of several records a day.
std::vector<std::string> readColumnUnits(ClimateStation& st, const std::vector<std::string>& fields) {
    std::vector<std::string> perDayWords;
    for (std::size_t q = 0; q < kQuantities; ++q) {
        const std::int32_t column = st.Columns[q];
        if (column == kAbsentColumn) continue;
        const std::size_t f = static_cast<std::size_t>(column) + 2;
        // A missing or empty unit field is "none".
        const std::string word = (column <= 8 && f < fields.size() && !fields[f].empty()) ? fields[f] : std::string("none");
        const StationUnit unit = StationUnitOf(word, st.FileSteps);
        divisorOf(st, q) = unit.divisor;
        st.ColumnUnits[q] = unit.measures;
        st.ColumnUnitWords[q] = word;
        st.ColumnUnitKnown[q] = unit.known;
        if (st.FileSteps > 1 && StationUnitIsPerDay(word) &&
            std::find(perDayWords.begin(), perDayWords.end(), word) == perDayWords.end())
            perDayWords.push_back(word);
    }
    return perDayWords;
}

}  // namespace

bool ParseStationHeader(ClimateStation& st, std::string_view headLine) {
    std::string text(TrimBlanks(headLine));
    if (text.empty() || !isHeadSeparator(text.back())) text += ':';
    for (std::size_t q = 0; q < kQuantities; ++q) {
        presentOf(st, q) = false;
        st.Columns[q] = kAbsentColumn;
    }
    st.KeywordColumns = false;
    st.HasHeadLine = false;
    st.ColumnUnits.fill(UnitClass::None);
    st.HeadLine = std::string(TrimBlanks(headLine));
    st.ColumnUnitWords.fill(std::string());
    st.ColumnUnitKnown.fill(true);

    const std::size_t hash = text.find('#');
    std::size_t start = 0;
    if (hash != std::string::npos) {
        st.KeywordColumns = true;
        st.HasHeadLine = true;
        start = hash + 1;
    } else if (text.find('*') != std::string::npos) {
        st.HasHeadLine = true;
        start = 1;
        st.Columns[kRain] = 0;
        st.Columns[kCloud] = 1;
        st.Columns[kEvap] = 2;
        st.HasRain = true;
    } else {
        // No head: line 0 is the first record of a daily rain file in millimetres.
        st.HasRain = true;
        st.ColumnCount = 1;
        st.FileSteps = 1;
        st.RainDivisor = 1.0f;
        st.Columns[kRain] = 0;
        return true;
    }
    // Each field without the blanks at its ends, as a record's fields are read: a blank typed
    // after a comma is no part of the word.
    std::vector<std::string> fields = splitClosedTrimmed(std::string_view(text).substr(start), kHeadSeparators);

    if (st.KeywordColumns) {
        const std::string keywords = fields.empty() ? std::string() : fields[0];
        std::array<std::size_t, kQuantities> at{};
        // Keywords are found without regard to letter case, as the step and unit words are.
        const std::string lower = lowerCase(keywords);
        for (std::size_t q = 0; q < kQuantities; ++q) {
            at[q] = lower.find(lowerCase(kKeywords[q]));
            presentOf(st, q) = at[q] != std::string::npos;
        }
        std::int32_t count = 0;
        for (std::size_t q = 0; q < kQuantities; ++q) {
            if (!presentOf(st, q)) continue;
            ++count;
            std::int32_t column = 0;
            for (std::size_t o = 0; o < kQuantities; ++o)
                if (presentOf(st, o) && at[o] < at[q]) ++column;
            st.Columns[q] = column;
        }
        st.ColumnCount = count;
    } else {
        st.ColumnCount = static_cast<std::int32_t>(fields.size()) - 2;
        if (fields.size() >= 5) st.HasEvap = true;
    }

    // Field 1 is the time step word; fields 2 to 10 the unit words of columns 0 to 8.
    const std::string step = fields.size() > 1 ? fields[1] : std::string();
    if (isAnyOf(step, {"daily", "day"}))
        st.FileSteps = 1;
    else if (isAnyOf(step, {"onehour", "1hour", "hour", "hourly", "1hr", "hr"}))
        st.FileSteps = kHoursPerDay;
    else
        return false;

    const std::vector<std::string> perDayWords = readColumnUnits(st, fields);
    // The rule a station of several records a day is read by is told once for the file.
    if (!perDayWords.empty()) {
        std::string words;
        for (const std::string& w : perDayWords) words += (words.empty() ? "" : ", ") + w;
        showMessage("Rainfall file " + st.Name + ": " + words +
                    formatPrintf(" is a rate per day - each of the file's %i records a day delivers the rate "
                                 "divided by %i",
                                 st.FileSteps, st.FileSteps));
    }
    return true;
}

std::optional<std::string> StationHeadOtherWord(std::string_view headLine) {
    const std::size_t hash = headLine.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    std::string_view field = headLine.substr(hash + 1);
    field = field.substr(0, std::min(field.size(), field.find_first_of(kHeadSeparators)));
    std::string word;
    auto holdsKeyword = [](const std::string& w) {
        const std::string lower = lowerCase(w);
        return std::any_of(kKeywords.begin(), kKeywords.end(),
                           [&lower](const char* k) { return lower.find(lowerCase(k)) != std::string::npos; });
    };
    for (std::size_t pos = 0; pos <= field.size(); ++pos) {
        if (pos < field.size() && !IsBlank(field[pos])) {
            word += field[pos];
            continue;
        }
        if (!word.empty() && !holdsKeyword(word)) return word;
        word.clear();
    }
    return std::nullopt;
}

std::string StationKeywordsText() {
    // In the order people write them: rain and evaporation first.
    constexpr std::array<std::size_t, kQuantities> order{kRain, kEvap, kCloud, kWind, kTmax, kTmin, kPVin, kWaterDemand,
                                                         kEnergyDemand};
    std::string text;
    for (const std::size_t q : order) text += std::string(text.empty() ? "" : ", ") + kKeywords[q];
    return text;
}

namespace {

// The day, month and year fields of a record, laid out by the records per day.
std::array<std::size_t, 3> dateFieldsOf(std::int32_t recordsPerDay) {
    if (recordsPerDay <= 1) return {0, 1, 2};
    if (recordsPerDay <= kHoursPerDay) return {0, 2, 3};
    return {0, 3, 4};
}

}  // namespace

// The date fields at the head of a record, laid out by the records per day (1: day, month,
// year; up to 24: day, hour, month, year; more: day, hour, minute, month, year). Returns the
// index of the first value field.
template <typename Record>
std::size_t readRecordDate(const std::vector<float>& v, std::int32_t recordsPerDay, Record& r) {
    const float day = fieldAt(v, 0);
    const std::array<std::size_t, 3> dateFields = dateFieldsOf(recordsPerDay);
    r.WholeDate = std::all_of(dateFields.begin(), dateFields.end(), [&v](std::size_t f) {
        const float x = fieldAt(v, f);
        return x == std::trunc(x);
    });
    r.Day = WholePart(static_cast<double>(day));
    r.Month = recordWhole(fieldAt(v, dateFields[1]));
    r.Year = recordYear(fieldAt(v, dateFields[2]));
    if (recordsPerDay <= 1) {
        r.DayValue = day;
        return 3;
    }
    if (recordsPerDay <= kHoursPerDay) {
        const float hour = fieldAt(v, 1);
        r.Hour = WholePart(hour);
        r.DayValue = day + hour / static_cast<float>(kHoursPerDay);
        return 4;
    }
    const float hour = fieldAt(v, 1), minute = fieldAt(v, 2);
    r.Hour = WholePart(hour);
    r.Minute = WholePart(minute);
    r.DayValue = day + (hour + minute / 60.0f) / static_cast<float>(kHoursPerDay);
    return 5;
}

namespace {

// The first field after a record's date and time fields.
std::size_t firstValueField(std::int32_t recordsPerDay) { return dateFieldsOf(recordsPerDay)[2] + 1; }

}  // namespace

std::size_t StationRecordValueCount(std::string_view line, std::int32_t recordsPerDay) {
    const std::size_t fields = SplitRecordFields(line).size();
    const std::size_t first = firstValueField(recordsPerDay);
    return fields > first ? fields - first : 0;
}

bool RecordDateHasEmptyField(std::string_view line, std::int32_t recordsPerDay) {
    const std::vector<std::string> fields = SplitRecordFields(line);
    const std::size_t first = std::min(firstValueField(recordsPerDay), fields.size());
    return std::any_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(first),
                       [](const std::string& f) { return f.empty(); });
}

std::string RecordDateText(std::string_view line, std::int32_t recordsPerDay) {
    const std::vector<std::string> fields = SplitRecordFields(line);
    std::string text;
    for (const std::size_t f : dateFieldsOf(recordsPerDay)) {
        if (f >= fields.size()) break;
        if (f > 0) text += "-";
        text += TrimBlanks(fields[f]);
    }
    return text;
}

namespace {

// The field of the record that holds quantity q; npos when the station has none for it.
std::size_t fieldOfQuantity(const ClimateStation& st, std::size_t q, std::size_t first) {
    if (st.KeywordColumns) {
        const std::int32_t c = st.Columns[q];
        return (c >= 0 && c < st.ColumnCount) ? first + static_cast<std::size_t>(c) : std::string::npos;
    }
    return q <= kWind ? first + q : std::string::npos;
}

// Rain, evaporation and flows cannot be below 0 and must be numbers: those columns are the
// ones whose values are held at 0.
bool heldColumn(const ClimateStation& st, std::size_t q) {
    return q == kRain || q == kEvap || st.ColumnUnits[q] == UnitClass::Flow;
}

const char* quantityWord(const ClimateStation& st, std::size_t q) {
    if (StationColumnMeasure(st, q) == Measure::Flow) return "flow";
    return q == kRain ? "rain" : q == kEvap ? "evaporation" : kKeywords[q];
}

// The number of a field in exponent form ("1e3", "-2.5E-1"), held within the float range;
// nothing for any other text (also "inf", "nan" and blanks around the number).
std::optional<float> exponentFormValue(std::string_view field) {
    const bool form = !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    });
    if (!form) return std::nullopt;
    std::size_t length = 0;
    const double v = hm::leadingFloat(field, &length);
    if (length != field.size()) return std::nullopt;
    return toFloat(v);
}

// A field read by the value rule every series reader shares (a rain, evaporation or flow
// column, an observed value): its number, and the field as written when it holds no number of
// 0 or more. A field in exponent form is its number; a text, "nan" or "inf" is no number, and
// neither is an empty field or a field the record does not reach; a negative value of any size
// (-99 and -9999 mark missing records alike) is none of 0 or more. `value` is the field as
// recordValues read it, `fields` the record's fields as text when some field was no plain
// number.
struct FieldReading {
    float number = 0.0f;                // 0 where the field holds no number
    std::optional<std::string> refused;  // the field as written ("" quoted) when not a number of 0 or more
};

FieldReading readValueField(float value, std::size_t field, std::size_t fieldCount,
                            const std::vector<std::string>* fields) {
    FieldReading r{value, std::nullopt};
    std::string text;
    const bool reached = field < fieldCount;
    const bool asText = fields && field < fields->size();
    if (!reached || (asText && !tryStrToFloat(TrimBlanks((*fields)[field])))) {
        const std::string raw = asText ? (*fields)[field] : std::string();
        text = std::string(TrimBlanks(raw));
        const std::optional<float> number = exponentFormValue(raw);
        r.number = number ? *number : 0.0f;
        if (!number) {
            r.refused = text.empty() ? std::string("\"\"") : text;
            return r;
        }
    }
    if (r.number < 0.0f) r.refused = text.empty() ? formatPrintf("%g", static_cast<double>(r.number)) : text;
    return r;
}

// Holds the value of a rain, evaporation or flow column to a number of 0 or more by the value
// rule: a field that holds none is held at 0, so that only a value above the bound is left
// for the bound's check to refuse. Notes the first held field in the record.
void holdColumnValue(ClimateStation& st, std::size_t q, std::size_t field, std::size_t fieldCount,
                     const std::vector<std::string>* fields, ClimateRecord& r) {
    const FieldReading reading = readValueField(r.Values[q], field, fieldCount, fields);
    r.Values[q] = reading.refused ? 0.0f : reading.number;
    if (!reading.refused) return;
    if (!r.Held) r.HeldText = std::string(quantityWord(st, q)) + " " + *reading.refused;
    r.Held = true;
}

}  // namespace

ClimateRecord ParseClimateRecord(ClimateStation& st, std::string_view line) {
    ClimateRecord r;
    thread_local std::vector<float> v;
    recordValues(line, r.AllNumeric, v);
    const std::size_t first = readRecordDate(v, st.FileSteps, r);
    // The fields as text are looked at again only when some field was no plain number.
    std::optional<std::vector<std::string>> fields;
    if (!r.AllNumeric) fields = SplitRecordFields(line);
    for (std::size_t q = 0; q < kQuantities; ++q) {
        const std::size_t f = fieldOfQuantity(st, q, first);
        r.Values[q] = f == std::string::npos ? 0.0f : fieldAt(v, f);
        if (f != std::string::npos && presentOf(st, q) && heldColumn(st, q))
            holdColumnValue(st, q, f, v.size(), fields ? &*fields : nullptr, r);
    }
    if (st.FileSteps == 1) {
        for (std::size_t q = 0; q < kQuantities; ++q) {
            if (!presentOf(st, q)) continue;
            const float value = r.Values[q] / divisorOf(st, q);
            dayValueOf(st, q) = value;
            if (auto* steps = stepsOf(st, q)) (*steps)[0] = value;
        }
    }
    return r;
}

std::optional<std::string> RecordValueBeyondBound(ClimateStation& st, const ClimateRecord& r,
                                                  const SeriesFile& file) {
    for (std::size_t q = 0; q < kQuantities; ++q) {
        if (!presentOf(st, q)) continue;
        const Measure bound = StationColumnMeasure(st, q);
        const double divisor = static_cast<double>(divisorOf(st, q));
        const double value = divisor != 0.0 ? static_cast<double>(r.Values[q]) / divisor : static_cast<double>(r.Values[q]);
        // Within the bound (the common case) nothing is formatted.
        if (std::fabs(value) <= BoundOf(bound).Largest) continue;
        return BeyondBound(value, bound,
                           file.lineName() + formatPrintf(" (%i-%i-%i)", WholePart(static_cast<double>(r.DayValue)),
                                                          r.Month, r.Year));
    }
    return std::nullopt;
}

void NoteHeldValues(ClimateStation& st, const ClimateRecord& r, const SeriesFile& file) {
    if (!r.Held) return;
    NoteHeldValue(st.Held, file, r.DayValue, r.Month, r.Year, r.HeldText);
}

std::optional<std::string> HeldValuesMessage(const ClimateStation& st) { return HeldValuesText(st.Held, "held at 0"); }

std::optional<std::string> HeldValuesText(const HeldValues& held, std::string_view taken, std::string_view noValueOf) {
    if (held.Lines == 0) return std::nullopt;
    const std::string as(taken), of(noValueOf);
    return held.First + formatPrintf(" is no %s and is %s; %lld line%s of the file %s such values, all %s", of.c_str(),
                                     as.c_str(), static_cast<long long>(held.Lines), held.Lines == 1 ? "" : "s",
                                     held.Lines == 1 ? "holds" : "hold", as.c_str());
}

void NoteHeldValue(HeldValues& held, const SeriesFile& file, float dayValue, std::int32_t month, std::int32_t year,
                   std::string_view text) {
    if (held.Lines++ == 0)
        held.First = file.lineName() +
                     formatPrintf(" (%i-%i-%i): ", WholePart(static_cast<double>(dayValue)), month, year) + std::string(text);
}

SlotRange SlotsOfRecord(std::int32_t r, std::int32_t fileSteps, std::int32_t stepsPerDay) {
    const std::int32_t n = std::clamp(stepsPerDay, 1, kHoursPerDay);
    const std::int32_t m = std::max(fileSteps, 1);
    SlotRange s;
    s.First = std::clamp(r * n / m, 0, n - 1);
    s.Last = std::clamp((r + 1) * n / m, s.First + 1, n);
    return s;
}

void SpreadDailyRecord(ClimateStation& st, std::int32_t stepsPerDay) {
    const std::int32_t n = std::clamp(stepsPerDay, 1, kHoursPerDay);
    if (n < 2) return;
    const auto steps = static_cast<float>(n);
    for (std::size_t q = 0; q < kQuantities; ++q) {
        auto* slots = stepsOf(st, q);
        if (!slots) continue;
        const float share = dayValueOf(st, q) / steps;
        std::fill(slots->begin(), slots->begin() + n, share);
    }
}

void BeginSubDailyDay(ClimateStation& st) {
    for (std::size_t q = 0; q < kQuantities; ++q) {
        if (auto* steps = stepsOf(st, q)) steps->fill(0.0f);
        if (q != kTmax && q != kTmin) dayValueOf(st, q) = 0.0f;
    }
}

void AddSubDailyRecord(ClimateStation& st, const ClimateRecord& rec, std::int32_t r, std::int32_t fileSteps,
                       std::int32_t stepsPerDay) {
    const SlotRange slots = SlotsOfRecord(r, fileSteps, stepsPerDay);
    const auto share = static_cast<float>(slots.Last - slots.First);
    for (std::size_t q = 0; q < kQuantities; ++q) {
        if (!presentOf(st, q)) continue;
        const float value = rec.Values[q] / divisorOf(st, q);
        if (q == kTmax) {
            st.Tmax = (r == 0 || value > st.Tmax) ? value : st.Tmax;
            continue;
        }
        if (q == kTmin) {
            st.Tmin = (r == 0 || value < st.Tmin) ? value : st.Tmin;
            continue;
        }
        dayValueOf(st, q) += value;
        auto* steps = stepsOf(st, q);
        if (!steps) continue;
        // Cloud cover is a fraction: each covered slot takes it whole, to be averaged.
        const float part = q == kCloud ? value : value / share;
        for (std::int32_t s = slots.First; s < slots.Last; ++s) (*steps)[static_cast<std::size_t>(s)] += part;
    }
}

void EndSubDailyDay(ClimateStation& st, std::int32_t fileSteps, std::int32_t stepsPerDay) {
    if (!st.HasCloud) return;
    const std::int32_t m = std::max(fileSteps, 1);
    std::array<std::int32_t, kHoursPerDay> records{};
    for (std::int32_t r = 0; r < m; ++r) {
        const SlotRange slots = SlotsOfRecord(r, m, stepsPerDay);
        for (std::int32_t s = slots.First; s < slots.Last; ++s) ++records[static_cast<std::size_t>(s)];
    }
    for (std::size_t s = 0; s < records.size(); ++s)
        if (records[s] > 0) st.CloudSteps[s] /= static_cast<float>(records[s]);
    st.CloudDay /= static_cast<float>(m);
}

// --- First records --------------------------------------------------------------------

FirstRecord ReadFirstRecord(bool haveLine, std::string_view line, std::int32_t fileSteps) {
    FirstRecord fr;
    if (!haveLine) {
        showMessage("No data in the rainfall file");
        fr.NoData = true;
        return fr;
    }
    // The line is taken as it stands; its end closes the last field.
    std::string text(line);
    std::vector<std::string> fields;
    if (!TrimBlanks(text).empty()) {
        if (!isSeparator(text.back())) text += ':';
        fields = splitClosedTrimmed(text, kFieldSeparators);
    }
    std::size_t next = 0;
    int present = 0;
    auto take = [&](std::int32_t& target) {
        if (next >= fields.size()) return;
        const std::string& f = fields[next++];
        target = !f.empty() && IsNumericField(f) ? WholePart(strToFloat(f)) : 0;
        ++present;
    };
    int needed = 3;
    take(fr.Day);
    if (fileSteps >= 2) {
        take(fr.Hour);
        ++needed;
    }
    if (fileSteps > kHoursPerDay) {
        take(fr.Minute);
        ++needed;
    }
    take(fr.Month);
    take(fr.Year);
    if (present < needed) {
        fr.Failed = true;
        return fr;
    }
    if (fileSteps <= 1)
        fr.StepsLeft = 0;
    else if (fileSteps <= 12)
        fr.StepsLeft = (kHoursPerDay - fr.Hour) / 2;
    else if (fileSteps <= kHoursPerDay)
        fr.StepsLeft = kHoursPerDay - fr.Hour;
    else
        fr.StepsLeft = fileSteps - (fileSteps / kHoursPerDay) * fr.Hour - fr.Minute / (1440 / fileSteps);
    return fr;
}

// --- Evaporation files --------------------------------------------------------------

void LoadEvapStation(const std::filesystem::path& path, EvapStation& station, const std::string& namedBy) {
    // Messages name the file as the project names it, never where it was found.
    const std::string name = station.Name.empty() ? path.filename().string() : station.Name;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec)
        if (auto text = FileTooLarge(name, size, kLargestNodeFileBytes)) throw std::runtime_error(*text + namedBy);
    TextLines lines;
    if (!lines.load(path))
        throw std::runtime_error("Cant read evaporation file " + name + ": " + OpenFailureReason(path) + namedBy);
    if (lines.size() < 12)
        throw std::runtime_error("Evaporation file " + name + " holds fewer than 12 monthly totals" + namedBy);
    std::string firstHeld;
    std::int32_t heldLines = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string text(TrimBlanks(lines.at(m)));
        const std::string where = FileLine(name, m);
        std::optional<double> v = NumberOfText(text);
        if (!v) throw std::runtime_error(where + ": '" + text + "' is not a number" + namedBy);
        // A negative total (a mark of a missing month, -9999) would make water of evaporation:
        // it is held at 0 whatever its size, as a station's negative values are.
        if (*v < 0.0) {
            if (heldLines++ == 0) firstHeld = where + ": monthly evaporation " + formatPrintf("%g", *v);
            v = 0.0;
        }
        if (auto beyond = BeyondBound(*v, Measure::EvapMonth, where)) throw std::runtime_error(*beyond + namedBy);
        station.MonthlyEvap[m] = toFloat(*v);
        station.DailyEvap[m] = station.MonthlyEvap[m] / kDaysOfMonth[m];
    }
    if (heldLines > 0)
        showMessage(firstHeld + formatPrintf(" is no value of 0 or more and is held at 0; %i line%s of the file %s "
                                             "such values, all held at 0",
                                             heldLines, heldLines == 1 ? "" : "s", heldLines == 1 ? "holds" : "hold") +
                    namedBy);
}

// --- Regional grid ----------------------------------------------------------------------

GridHead ParseGridHead(std::string_view headLine) {
    GridHead g;
    // The head's fields without the blanks at their ends, as a station head's are read.
    std::vector<std::string> fields = splitClosedTrimmed(closedRecordText(headLine), kFieldSeparators);
    if (fields.empty() || fields[0].find("*grid") == std::string::npos) return g;
    g.Valid = true;
    const std::string step = fields.size() > 1 ? fields[1] : std::string();
    if (isAnyOf(step, {"twohour", "2hour", "2hr"}))
        g.Steps = 12;
    else if (isAnyOf(step, {"onehour", "hourly", "hour", "1hour", "1hr"}))
        g.Steps = kHoursPerDay;
    if (fields.size() > 2 && equalsNoCase(fields[2], "inch")) g.RainDivisor = 0.03937008f;
    for (std::size_t k = 3; k < fields.size(); ++k) g.Cells.emplace_back(TrimBlanks(fields[k]));
    return g;
}

// --- Observed series ------------------------------------------------------------------

ObservedRecord ParseObservedRecord(std::string_view line, std::int32_t t) {
    ObservedRecord r;
    bool allNumeric = true;
    thread_local std::vector<float> v;
    recordValues(line, allNumeric, v);
    const std::size_t first = readRecordDate(v, t, r);
    // The fields as text are looked at again only when some field was no plain number.
    std::optional<std::vector<std::string>> fields;
    if (!allNumeric) fields = SplitRecordFields(line);
    const FieldReading value = readValueField(fieldAt(v, first), first, v.size(), fields ? &*fields : nullptr);
    r.ValueField = first;
    r.Value = value.number;
    r.NoValue = value.refused;
    // The quality code is read by the rule of the values: a number, in exponent form too; a
    // field that holds none makes the day missing. No field, or an empty one, is a good code.
    const std::size_t code = first + 1;
    if (code < v.size()) {
        r.Quality = v[code];
        if (fields && code < fields->size()) {
            const std::string text(TrimBlanks((*fields)[code]));
            if (text.empty()) {
                r.Quality = 1.0f;
            } else if (!tryStrToFloat(text)) {
                const std::optional<float> number = exponentFormValue(text);
                r.Quality = number ? *number : 0.0f;
                if (!number) r.CodeNoNumber = text;
            }
        }
    }
    return r;
}

ObservedHead ParseObservedHead(std::string_view headLine, std::int32_t kind) {
    ObservedHead h;
    const ObservedHeadWords words = ReadObservedHead(headLine);
    if (!words.isHeadLine) return h;
    h.IsHeadLine = true;

    // The step words both programs read (platform/core/observed_data.h).
    if (const std::optional<std::int32_t> records = ObservedRecordsPerDay(words.step))
        h.Timestep = *records;
    else
        h.TimestepKnown = false;

    // The unit table both programs read (platform/core/observed_data.h).
    const std::optional<ObservedUnit> unit = ObservedUnitOf(words.unit);
    if (!unit) {
        h.UnitKnown = false;
        return h;
    }
    h.Factor = unit->factor;
    h.UnitLine = ObservedUnitLine(*unit, kind);
    return h;
}

const char* ObservedKindLine(std::int32_t kind) {
    const hm::nodefile::head::ObservedKind* k = hm::nodefile::head::ObservedKindOf(kind);
    // The table's lines are literals, so their text ends where a C string does.
    return k ? k->comparison.data() : hm::nodefile::head::kObservedKinds[0].comparison.data();
}

}  // namespace hm::engine
