#pragma once
// Lenient readers of the numbers in node files and in the table files they name. A number
// in exponent form ("3e6", "1.5E-2") is read as its number (NumberOfText, the reading the
// bound checks use too). A value that is not a number becomes 0 instead of stopping the run,
// and a list goes on past a word that labels it; while a NumberFiles scope names the file
// the text stands in, such a value gets one message naming the file, the line and the
// field. Text that looks numeric but still is no number (an empty field, a lone sign or
// point, 1-2, 1.2.3, a whole number out of range) raises hm::ConversionError, which these
// readers leave to their caller; a list field's error is a LineConversionError naming the
// file and the line when the scope knows them. None of them keeps state between calls.
//
// Blanks are the characters of code 32 or less; separators are ",", ";", ":" and "/".
// Lists are written in place into the caller's array, already filled with its defaults:
// an entry that a line does not reach keeps its previous content, and fields beyond the
// array's size are ignored (neither stored nor converted).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

// A conversion error that carries the line it failed on (from 0) and, where it is known, the
// file: its text is "<file> line N: <what>", or "line N: <what>" without a file.
class LineConversionError : public hm::ConversionError {
public:
    LineConversionError(std::string file, std::size_t line, const std::string& what);
    const std::string& file() const { return file_; }
    std::size_t line() const { return line_; }

private:
    std::string file_;
    std::size_t line_;
};

// One file whose lines the readers read while a NumberFiles lives. In a file whose lines end
// in a name (catch.txt's parameter sets), the last field of a list is that name, no value.
struct NumberFile {
    std::string Name;
    const TextLines* Lines = nullptr;
    bool NameLast = false;
};

// While one lives (on this thread), a number field that the readers take from a line of one
// of these files (the text they are handed lies in that line) and that is no number (a word,
// or nothing) gets one message, "<file> line N, <field>: 'x' is no number - it is held at V",
// V the value the reader holds in its place (0, or a labelled list's lead as it stood), the
// line as a text editor numbers it and the field by its page caption where a page shows it,
// else "item K of the line"; a line with several gets one message for the first and one count
// of the others when the scope ends. A field past those a list takes gets none. The innermost
// one counts.
class NumberFiles {
public:
    explicit NumberFiles(std::vector<NumberFile> files);
    ~NumberFiles();
    NumberFiles(const NumberFiles&) = delete;
    NumberFiles& operator=(const NumberFiles&) = delete;

    // Where text lies: the file, the line and the field (from 0), or nothing.
    struct Place {
        const NumberFile* File;
        std::size_t Line;
        std::size_t Field;
    };
    std::optional<Place> placeOf(std::string_view text) const;
    // The message of a field that is no number (once per field), with the value the reader
    // holds in its place.
    void noteNoNumber(const Place& place, std::string_view text, float held = 0.0f);

private:
    struct LineNote {
        const NumberFile* File;
        std::size_t Line;
        std::vector<std::size_t> Fields;
    };
    std::vector<NumberFile> files_;
    std::vector<LineNote> notes_;
    NumberFiles* outer_;
};

// While one lives (on this thread), "Null found in list" is shown at most once: a reader
// makes one for each line, so that one bad line gives one message however many empty
// fields it holds. They may nest; the outermost one counts.
class OneNullMessagePerLine {
public:
    OneNullMessagePerLine();
    ~OneNullMessagePerLine();
    OneNullMessagePerLine(const OneNullMessagePerLine&) = delete;
    OneNullMessagePerLine& operator=(const OneNullMessagePerLine&) = delete;
};

// One decimal value. An empty text shows "Null found in list" and gives 0. Otherwise
// blanks are removed at both ends and one trailing separator is dropped; a number in
// exponent form is read as its number; any other text with a character other than digits, a
// leading sign and one "." gives 0 (with the NumberFiles message where one applies).
float ParseNumber(std::string_view text);

// Whether ParseNumber reads text as a word that is no number (held at 0): a text that is not
// empty and holds a character other than digits, a leading sign and one "." without being a
// number in exponent form ("nan", "inf", "x5").
bool HoldsNoNumber(std::string_view text);

// The same walk as ParseNumber, without the empty-text message (an empty text fails in
// conversion). With a "." or an exponent the value is read as hm::nodefile::kLenientWhole
// declares, the reading the set-up judges a lenient line's field by: converted as a decimal,
// 0.1 added and the sum truncated toward zero (1.9 gives 2, 2.85 gives 2, 1e3 1000); without
// one it is converted as a whole number.
std::int32_t ParseInteger(std::string_view text);

// Labelled list of up to 15 values. lead above 0.5 on entry selects lead mode: the first
// field's value is written to lead and fields 1 to 15 fill values 0 to 14; otherwise
// fields 0 to 14 fill values 0 to 14 and lead is left alone. A non-numeric field i sets
// values[i] to 0 (when i < 15, in either mode) and becomes the label; the last such
// field is returned, an empty text when there is none.
std::string ParseNumberList(std::string_view line, std::array<float, 15>& values, float& lead);

// As ParseNumberList, for 12 monthly values (fields 1 to 12 in lead mode).
std::string ParseMonthlyList(std::string_view line, std::array<float, 12>& values, float& lead);

// The twelve values of a line read without a leading value (entries the line does not
// reach are 0).
std::array<float, 12> MonthlyValues(std::string_view line);

// A line of a leading value and twelve values: lead is set to the leading value (1 when the
// line has none) and each of the twelve comes back times it.
std::array<float, 12> MonthlyValuesTimesLead(std::string_view line, float& lead);

// Fields 0 to 23 as decimals; a non-numeric field gives 0.
void ParseFloatList(std::string_view line, std::array<float, kHoursPerDay>& values);

// Fields 0 to 11 as whole numbers; a non-numeric field gives 0, a field holding "."
// fails in conversion.
void ParseIntegerList(std::string_view line, std::array<std::int32_t, 12>& values);

// The text of field n (from 0) as the list readers split the line, blanks trimmed, within
// line (possibly empty); nothing when the line has no field n.
std::optional<std::string_view> FieldAt(std::string_view line, std::size_t n);

// The text of field n (from 0), blanks trimmed, within line; "0" when the line has
// no field n or that field is empty. Converts nothing, so it never raises.
std::string_view ListField(std::string_view line, std::int32_t n);

// Up to 5 whole numbers split on "-", ";" and ":" (so a value cannot be negative, and
// 6,18 is one field that fails in conversion). A line ending in "," or "/" is not closed,
// so its last field is not read.
void ParseRangeList(std::string_view line, std::array<std::int32_t, 5>& values);

// A PV panel's shade text: flag, start angle, arc, blocked elevation and reduction, joined
// by "-" (";" and ":" also split). A field that is not a whole number counts as 0 and is
// listed in badFields, for the caller's message; missing and empty fields are 0.
struct ShadeText {
    std::array<std::int32_t, 5> fields{};
    std::vector<std::string> badFields;
};
ShadeText ParseShadeText(std::string_view text);

// The node count of features.txt: blanks removed at both ends and one trailing separator
// dropped; a character other than digits, "+", "-" and "." shows "Non-numeric entered -
// Possible Error!!" and gives 0; otherwise the text is converted strictly to a 32-bit
// float, 0.1 is added and the sum truncated toward zero (11.95 gives 12, -3 gives -2).
std::int32_t ParseCount(std::string_view text);

// The whole number of a value read from a file, cut toward zero (callers add their own
// rounding first, as codes and set numbers are read with + 0.1 or + 0.5). A value beyond
// the 32-bit range is held to that range's end and a value that is not a number gives 0,
// so the conversion is defined for every value a file can hold.
std::int32_t HeldWhole(double value);

}  // namespace hm::engine
