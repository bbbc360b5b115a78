/*
 * Turns single node-file lines into numbers and tests keywords. For the readers given a layout
 * line, control runs through NumberLineIndex, which checks the layout, and NumberLineText, which
 * fetches the text, before a strict or lenient conversion. Conversion errors are caught and raised
 * again with the line number, while layout faults stay std::logic_error. Nothing is kept between
 * calls.
 */
#include "engine/models/node_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/input/value_bounds.h"
#include "engine/models/readers.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

LineConversionError ConversionErrorOnLine(std::size_t line, const hm::ConversionError& e) {
    return LineConversionError({}, line, e.what());
}

// Plain digits are tried first. The second reading counts only when the text has an "e" or "E", so
// "2e3" gives 2000 while "2.0" falls through, and "15e-1" fails the trunc test. The range is
// tested as double because casting an out-of-range value to an integer is undefined.
std::int32_t StrictWhole(std::string_view text) {
    if (auto v = hm::tryStrToInt(text)) return *v;
    if (auto v = NumberOfText(text); v && text.find_first_of("eE") != std::string_view::npos && std::trunc(*v) == *v &&
                                     *v >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                                     *v <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(*v);
    // Reached only by refused text; the conversion is repeated for the error it raises.
    return hm::strToInt(text);
}

std::size_t NumberLineIndex(const hm::nodefile::NodeLine& line, std::size_t offset) {
    if (line.kind != hm::nodefile::FieldKind::Number)
        throw std::logic_error("node-file line " + std::string(line.name) + " holds no single number");
    // A run with count 12 takes offsets 0 to 11.
    if (offset >= line.count)
        throw std::logic_error("node-file line " + std::string(line.name) + " spans fewer lines than its offset " +
                               std::to_string(offset));
    return line.index + offset;
}

const std::string& NumberLineText(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset) {
    return lines.at(NumberLineIndex(line, offset));
}

std::int32_t StrictLineInteger(const TextLines& lines, const hm::nodefile::NodeLine& nodeLine, std::size_t offset) {
    // Fetched outside the try, so a file that is too short keeps its own error.
    const std::string& text = NumberLineText(lines, nodeLine, offset);
    const std::size_t line = nodeLine.index + offset;
    try {
        return StrictWhole(hm::TrimBlanks(text));
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(line, e);
    }
}

float StrictLineNumber(const TextLines& lines, const hm::nodefile::NodeLine& nodeLine, std::size_t offset) {
    const std::string_view text = hm::TrimBlanks(NumberLineText(lines, nodeLine, offset));
    const std::size_t line = nodeLine.index + offset;
    double v = 0.0;
    try {
        v = hm::strToFloat(text, true);
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(line, e);
    }
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    // Compared as double before narrowing: 1e39 fits a double but not a float.
    if (v > kLargest || v < -kLargest)
        throw LineConversionError({}, line, "'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(v);
}

namespace {

// Reads a number line's text leniently; text the lenient reading still refuses (an empty
// whole-number line, a whole number out of range) stops the node's reading naming the line.
template <typename Read>
auto readLenientText(std::string_view text, std::size_t line, Read read) {
    try {
        // Handlers are tried in order, so an error that already names its line passes on unchanged
        // instead of being wrapped again.
        return read(text);
    } catch (const LineConversionError&) {
        throw;
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(line, e);
    }
}

}  // namespace

float LenientNumberOfLine(std::string_view text, std::size_t line) {
    return readLenientText(text, line, [](std::string_view t) { return ParseNumber(t); });
}

std::int32_t LenientIntegerOfLine(std::string_view text, std::size_t line) {
    return readLenientText(text, line, [](std::string_view t) { return ParseInteger(t); });
}

float LenientLineNumber(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset) {
    // The text goes on untrimmed, unlike in the strict readers.
    return LenientNumberOfLine(NumberLineText(lines, line, offset), line.index + offset);
}

std::int32_t LenientLineInteger(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset) {
    return LenientIntegerOfLine(NumberLineText(lines, line, offset), line.index + offset);
}

bool IsKeyword(std::string_view text, std::string_view word) {
    text = hm::TrimBlanks(text);
    // With both ends given, std::equal also compares lengths, so a mere prefix of the word does
    // not match. The unsigned char casts keep bytes above 127 from reaching tolower as negative
    // values, which is undefined.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace hm::engine
