#pragma once
// The node editor's number texts: reading numbers from node file fields and edits, the
// checks of typed text, and the writing of numbers back with a fixed number of decimals,
// through a display-unit factor where one applies. Every number the engine later reads from
// a node file was written through these, so decimals, truncation and the 32-bit float step
// are exact.
//
// Text that holds no number at all (empty, blanks, a lone sign or point) raises
// hm::ConversionError where the routine must convert it; a page's apply lets that stop the
// whole apply before anything is changed. Text with a character that cannot belong to a
// number gives the substitute each routine below names ("0", or the caller's fallback).

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

// A number as the engine reads it (exponent form included), or digits anywhere, "+" or "-"
// only first, "." at most once. The empty text passes.
bool PassesNumberTest(std::string_view text);

// An empty text shows "Null found in list" and gives 0. Otherwise trimmed, one trailing
// separator dropped; text failing the number test gives `fallback` silently; text with no
// digit raises ConversionError. The value is a 32-bit float.
float TextToFloatChecked(std::string_view text, float fallback);

// Trimmed, one trailing separator dropped; empty raises ConversionError; text failing the
// number test gives `fallback`; with a point: the value plus 0.1 cut toward zero; without:
// the 32-bit whole number (out of range raises ConversionError).
std::int32_t TextToIntRounded(std::string_view text, std::int32_t fallback);

// The distribution number test: kind 0 whole numbers, any other kind decimals. Shows
// "Non-numeric or Out of Range entered - Possible Error!!" and returns false on a failing
// character or a value outside the bounds; a text with a point or sign is not compared.
bool CheckNumberInRange(std::string_view text, int kind, float maximum, float minimum);

// Trimmed digits only (a sign or point gives "0" with the message), plus 0.0001 cut toward
// zero, held between the bounds, "%i".
std::string FormatIntegerInRange(std::string_view text, std::int32_t minimum, std::int32_t maximum);

// A display factor in double as its text gives it (0.1, not the 32-bit step nearest it).
double DecimalFactor(float factor);

// The one conversion to the stored unit: `typed`, read in the display unit, divided by
// `factor` (a factor of 0 or below counting as 1).
double StoredValue(double typed, double factor);
// The one store function: StoredValue as a field's text, at most 15 significant digits, no
// trailing zeros and no exponent up to 1e15.
std::string StoredNumberText(double typed, double factor);

// A stored field as a box shows it: read in double, times `factor`, at `decimals` decimals
// (-1: the stored text as it stands, or the general format through a factor); nothing for a
// text that is no number.
std::optional<std::string> ShownNumberText(std::string_view stored, double factor, int decimals);


// Trimmed, every inner blank replaced by "_".
std::string SpacesToUnderscores(std::string_view text);

// The node page's file names: blanks among the first `count` characters become "_".
std::string UnderscoreLeadingBlanks(std::string_view text, std::size_t count);

// One parameter line cut at ",", ";", ":" and "/" (a line without a final separator reads
// as if ":" followed): `values` gets up to 24 numbers in field order (0 where no number
// field is); the result is the last field that is not made of "1234567890.+-" only, or
// "none". A number field that is no number (empty, lone sign, two points) raises
// ConversionError naming the field.
using ParameterValues = std::array<float, 24>;
std::string SplitParameterLine(std::string_view line, ParameterValues& values);

// The fields of a line cut at ",", ";", ":" and "/" (a missing final separator counts as
// ":"), untrimmed; an empty line is one empty field. `separators` may narrow the set.
std::vector<std::string> SplitFields(std::string_view line, std::string_view separators = ",;:/");

// The line with its first field (up to the first of ",;:/") replaced by `value`; the
// separators and further fields stay as they were.
std::string ReplaceFirstField(std::string_view line, std::string_view value);

// Trimmed; failing text shows "Non-numeric - Possible Error!!" and gives the fallback in the
// general format; text without a point comes back as it is; with a point, a small nudge is
// added and the text is cut after `decimals` digits behind the point.
std::string RoundNumberText(std::string_view text, int decimals, float fallback);

// The general number format: at most 15 significant digits without trailing zeros, fixed
// from 0.00001 up to below 1e15, scientific otherwise.
std::string GeneralNumberText(double value);

// True when the text holds a line break (such text never reaches a node line).
bool HasLineBreak(std::string_view text);

}  // namespace hm::fe
