/*
 * Checks numbers read from project files against the largest magnitude their kind may have, and
 * words the message for one that lies beyond it. The limits sit in one table indexed by Measure,
 * and the value checks, for a single number or a whole file, all end in a lookup there. The checks
 * return an empty optional when there is nothing to report and leave the caller to act on a
 * message. The two functions at the end instead show their message themselves and return the value
 * to go on with.
 */
#include "engine/input/value_bounds.h"

#include <array>
#include <cmath>

#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

namespace {

// A measure's row: what its messages call it, with the largest magnitude and the unit of the
// kind of value it takes.
constexpr MeasureBound Row(Measure what, const char* name, hm::BoundedValue takes) {
    // The limit and its unit are taken from the core's bound for the kind of value, so a limit is
    // changed there and not in the rows below.
    const hm::ValueBound& b = hm::BoundOfValue(takes);
    return {what, name, b.largest, b.unit, takes};
}

// The bounds, in the order of Measure.
constexpr std::array<MeasureBound, 16> kBounds{{
    Row(Measure::RainDay, "rain", hm::BoundedValue::RainOfDay),
    Row(Measure::EvapDay, "evaporation", hm::BoundedValue::EvaporationOfDay),
    Row(Measure::EvapMonth, "monthly evaporation", hm::BoundedValue::EvaporationOfMonth),
    Row(Measure::Area, "area", hm::BoundedValue::Area),
    Row(Measure::Volume, "volume", hm::BoundedValue::Volume),
    Row(Measure::Flow, "rate", hm::BoundedValue::Rate),
    Row(Measure::Dwellings, "number of dwellings", hm::BoundedValue::Dwellings),
    Row(Measure::Persons, "number of persons per dwelling", hm::BoundedValue::Persons),
    Row(Measure::PerDwelling, "value per dwelling", hm::BoundedValue::PerDwelling),
    Row(Measure::Money, "price or cost", hm::BoundedValue::Money),
    Row(Measure::Energy, "energy value", hm::BoundedValue::Energy),
    Row(Measure::Salinity, "salinity", hm::BoundedValue::Salinity),
    Row(Measure::Factor, "factor", hm::BoundedValue::Factor),
    Row(Measure::SurfaceArea, "surface area", hm::BoundedValue::SurfaceArea),
    Row(Measure::AnyValue, "value", hm::BoundedValue::AnyValue),
    // Far beyond the depth of any store.
    Row(Measure::Depth, "depth", hm::BoundedValue::Elevation),
}};

std::string where(const std::string& fileName, std::size_t line) {
    return hm::FileLine(fileName, line);
}

}  // namespace

std::optional<double> NumberOfText(std::string_view text) { return hm::nodefile::NumberOfFieldText(text); }

std::optional<double> FieldNumber(std::string_view field) { return hm::nodefile::NumberOfFieldText(field, true); }

// The enum value is the index, with no range check, so a new Measure needs its row at the same
// place in kBounds.
const MeasureBound& BoundOf(Measure q) { return kBounds[static_cast<std::size_t>(q)]; }

// Words a number for a message. An infinite value is told as lying past 1e308, near the end of the
// double range, instead of being printed as "inf".
std::string BoundValueText(double value) {
    if (std::isfinite(value)) return hm::formatPrintf("%g", value);
    // Has to come before the sign test: a NaN compares false with 0 and would be told as "below
    // -1e308".
    if (std::isnan(value)) return "nan";
    return value > 0.0 ? "above 1e308" : "below -1e308";
}

std::optional<std::string> BeyondBound(double value, Measure q, std::string_view place) {
    // The magnitude is compared, so a large negative number is beyond the bound too, and a value
    // equal to the limit passes. A NaN fails this comparison and is reported; a test turned round
    // to "greater than" would let it through.
    if (std::fabs(value) <= BoundOf(q).Largest) return std::nullopt;
    return BeyondBoundAsWritten(value, q, place, BoundValueText(value));
}

// Takes the value's text from the caller, so a message can quote a field as the file has it. It
// makes the bound test itself, since it can be called without BeyondBound.
std::optional<std::string> BeyondBoundAsWritten(double value, Measure q, std::string_view place,
                                                std::string_view written) {
    const MeasureBound& b = BoundOf(q);
    if (std::fabs(value) <= b.Largest) return std::nullopt;
    // With a limit of 5 and the unit mm, a rain of -7 reads "rain -7 is beyond the largest a
    // project can hold (5 mm)" after the place.
    std::string text = std::string(place) + ": " + b.Name + " " + std::string(written) +
                       " is beyond the largest a project can hold (" + hm::formatPrintf("%g", b.Largest);
    // A measure without a unit has an empty string here, not a null pointer, because the first
    // character is read.
    if (*b.Unit) text += std::string(" ") + b.Unit;
    return text + ")";
}

// Stops at the first value beyond its bound, in line and then field order, so one message is given
// however many values are too large. The measure is asked for by line index from 0, for lines
// without numbers too.
std::optional<std::string> FileValueBeyondBoundOfLine(const std::string& fileName, const TextLines& lines,
                                                      const std::function<Measure(std::size_t)>& measureOfLine) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines.lines()[i];
        const Measure q = measureOfLine(i);
        for (const hm::LineField& field : hm::FieldsOfLine(line)) {
            const std::optional<double> v = FieldNumber(field.text);
            // A field that is no number is passed over without a message; this check judges size
            // only.
            if (!v) continue;
            if (auto text = BeyondBound(*v, q, where(fileName, i))) return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileValueBeyondBound(const std::string& fileName, const TextLines& lines, Measure q) {
    return FileValueBeyondBoundOfLine(fileName, lines, [q](std::size_t) { return q; });
}

// Takes the size as a number and opens nothing, so it can be called before the file is read. A
// file of exactly the largest size passes.
std::optional<std::string> FileTooLarge(const std::string& name, std::uintmax_t size, std::uintmax_t largest) {
    if (size <= largest) return std::nullopt;
    return hm::formatPrintf("%s is %ju bytes, far larger than any file of its kind (at most %ju) - it is not read",
                            name.c_str(), size, largest);
}

// Lengths are counted in bytes, and a line of exactly kLongestLine passes. Only the first longer
// line is named.
std::optional<std::string> LineTooLong(const std::string& name, const TextLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines.lines()[i].size() > kLongestLine)
            return hm::formatPrintf("%s is %zu characters long, far longer than any valid line (at most "
                                    "%zu) - the file is not read",
                                    hm::FileLine(name, i).c_str(), lines.lines()[i].size(), kLongestLine);
    return std::nullopt;
}

// A value of -2.5 shows the message and gives 0. A NaN fails the comparison as well, so the result
// is never NaN or below 0.
float HeldNotNegative(float value, const std::string& fileName, std::size_t line, const char* what) {
    if (value >= 0.0f) return value;
    hm::showMessage(hm::formatPrintf("%s: the %s is %g - it cannot be below 0 and is held at 0",
                                     hm::FileLine(fileName, line).c_str(), what, static_cast<double>(value)));
    return 0.0f;
}

float HeldToMaximum(float minimum, float maximum, const std::string& fileName, std::size_t line, const char* what) {
    // A minimum of 12 with a maximum of 10 is told and becomes 10; equal values pass. Written as a
    // negation so that a NaN on either side returns the minimum unchanged and without a message.
    if (!(minimum > maximum)) return minimum;
    hm::showMessage(hm::formatPrintf("%s: the %s %g lies above the maximum %g - it is held at the maximum",
                                     hm::FileLine(fileName, line).c_str(), what, static_cast<double>(minimum),
                                     static_cast<double>(maximum)));
    return maximum;
}

}  // namespace hm::engine
