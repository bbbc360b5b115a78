#pragma once
// The largest values the readers of station and series records take, each measure's from
// the shared table of bounds (platform/core/value_bounds.h). A reader that meets a value
// beyond its bound stops the run with a message naming the file and the line, before the
// value reaches any arithmetic.
//
// Also here: the largest node file and the longest line the engine reads (a file or line
// beyond them is refused by name at once, not read whole), and the checks that hold an
// impossible value of a node file (a negative volume, area, dwelling count or demand; a
// minimum above its maximum) to the nearest possible one, with a message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_limits.h"
#include "platform/core/text_lines.h"
#include "platform/core/value_bounds.h"

namespace hm::engine {

enum class Measure : std::int32_t {
    RainDay,         // rain of a day or of one record, mm
    EvapDay,         // evaporation of a day or of one record, mm
    EvapMonth,       // evaporation of a month, mm
    Area,            // m² or ha
    Volume,          // kL
    Flow,            // kL a day (rates, capacities, demands of a whole node)
    Dwellings,       // dwellings of a town
    Persons,         // persons per dwelling
    PerDwelling,     // a town element's area, capacity, demand or rate per dwelling or person
    Money,           // a price or cost, $
    Energy,          // kWh, kW
    Salinity,        // mg/L
    Factor,          // a multiplier of rain or evaporation
    SurfaceArea,     // a store's or wetland's surface area by its volume-area function, m²
    AnyValue,        // any number of a node file or series record
    Depth,           // a depth of water, m
};

struct MeasureBound {
    Measure What;
    const char* Name;  // what the message calls the value
    double Largest;    // the largest magnitude a value may have
    const char* Unit;  // after the bound in the message; may be empty
    hm::BoundedValue Takes;  // the row of the shared table the bound and unit come from
};

// The bound of a quantity.
const MeasureBound& BoundOf(Measure q);

// A value as the bound messages give it: "%g", or "above 1e308" for a number too large for a
// double (a text of hundreds of digits).
std::string BoundValueText(double value);

// The message for a value beyond its quantity's bound, led by `where` ("file line N"), or
// nothing when the value lies within it. A value that is not a number is beyond every bound.
std::optional<std::string> BeyondBound(double value, Measure q, std::string_view where);
// The same with the value quoted as written (`written`, "1e12 Ml", a value in other units than
// the bound's) in place of its number.
std::optional<std::string> BeyondBoundAsWritten(double value, Measure q, std::string_view where,
                                                std::string_view written);

// The one reading of a number's text that the readers of node files and project tables and
// the bound checks share: blanks (code 32 or less) dropped at both ends, then a sign, digits
// with at most one point (one digit at least) and an optional exponent ("e" or "E", a sign and
// digits), read in the C locale. A number beyond the double range reads as an infinity of its
// sign, so that every bound refuses it. Nothing for any other text: an empty one, "nan",
// "inf", a hexadecimal number, a letter, a second point.
std::optional<double> NumberOfText(std::string_view text);

// The number a field holds once blanks and a leading code of letters are dropped ("cc250000"
// gives 250000, "ti400" 400), read by NumberOfText; nothing when it holds no number.
std::optional<double> FieldNumber(std::string_view field);

// Every number of every line of a project file (fields split on ",", ";", ":" and "/", a
// leading code of letters dropped, as "cc250000" is read) checked against the bound of its
// line's quantity, `measureOfLine(i)` for line i (from 0). Gives the message of the first
// value beyond its bound, naming the file and the line.
std::optional<std::string> FileValueBeyondBoundOfLine(const std::string& fileName, const TextLines& lines,
                                                      const std::function<Measure(std::size_t)>& measureOfLine);

// The same walk over every line of another project file (a curve file, a table), each number
// against the bound of `q`.
std::optional<std::string> FileValueBeyondBound(const std::string& fileName, const TextLines& lines,
                                                Measure q = Measure::AnyValue);

// The largest node file, in bytes, and the longest line of a project text file: far beyond
// any file the editor writes (the front end holds project files to the same limits).
using hm::kLargestNodeFileBytes;
using hm::kLongestLine;

// A message when the file at path is larger than `largest` bytes (named by `name`), or
// when one of the loaded lines is longer than kLongestLine (named with its line from 0).
std::optional<std::string> FileTooLarge(const std::string& name, std::uintmax_t size, std::uintmax_t largest);
std::optional<std::string> LineTooLong(const std::string& name, const TextLines& lines);

// A value of a node file that cannot be below 0 (a volume, capacity, area, dwelling count
// or demand): a negative one gets a message naming the file, the line and what it is, and
// is held at 0. A value that is not a number counts as negative.
float HeldNotNegative(float value, const std::string& fileName, std::size_t line, const char* what);

// A minimum that lies above its maximum gets a message and is held at the maximum.
float HeldToMaximum(float minimum, float maximum, const std::string& fileName, std::size_t line, const char* what);

}  // namespace hm::engine
