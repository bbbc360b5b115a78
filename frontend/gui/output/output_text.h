#pragma once
// The output window's readers of result lines, grid cells and edits (TextToInt and
// TextToFloatPlain live with the other number readers in frontend/core/number_text.h).
// Fields are counted from 1; a line that does not end with one of its separators reads
// as if one followed, and a field number past the last field (or below 1) takes the last.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/number_text.h"

namespace hm::fe {

// The fields of a line split at the given separators after trimming its ends (a trailing
// separator adds no empty field; an empty line gives one empty field).
std::vector<std::string> SplitTrimmedFields(std::string_view line, std::string_view separators);

// Field n of a line split at "," ";" ":" as written (inner blanks kept); an empty field
// gives " ".
std::string GetCsvField(std::string_view line, int n);

// Field n of a line split at "," ";" ":" shown with a display factor. An empty field gives
// " "; with a factor of 1e-9 or less, or a field that is not a plain number (digits, ".",
// "+", and one sign in first place), the field's text; otherwise the figure as
// ScaledFigureText gives it. A field of number characters that is no number raises
// hm::ConversionError.
std::string FormatFieldValue(std::string_view line, int n, double factor);

// True for a number as the result files write it: a sign or none, then digits with at most
// one point among them.
bool IsFigureText(std::string_view text);

// The decimals a number text is written with: the digits after its point, 0 without one.
int DecimalsOf(std::string_view numberText);

// The most decimals a figure is shown with.
inline constexpr int kMostFigureDecimals = 12;

// How many decimals a display factor adds to a figure: its power of ten (0.001 adds three,
// 1000 takes three away); none for 1 or a factor that is not above 0.
int FactorDecimalShift(double factor);

// A value written with the decimals given (0 to kMostFigureDecimals).
std::string FigureText(double value, int decimals);

// A figure of a file in display units: the number read as a double, times the factor,
// written with the decimals the text has, moved by the factor's power of ten (0.001 adds
// three, 1000 takes three away, down to none). With a factor of 1 the figure reads as the
// file writes it. Text that is no number raises hm::ConversionError.
std::string ScaledFigureText(std::string_view numberText, double factor);

// A whole number field of a date text split at "," ";" ":" "/" "-" ".": digits only give
// their value; another character shows "Error in date in outputstrings" and gives 0;
// empty text shows "Null found in list" and gives 0; an empty field raises
// hm::ConversionError.
int IntFieldOfText(std::string_view text, int n);

// A result data line: field 1 (trimmed) is the date text, every later field a value (32-bit;
// empty or blank gives 0, text with a character other than digits, ".", "+" and "-" gives
// 0; a text of those characters that is no number raises hm::ConversionError).
struct NumericFields {
    std::string date;
    std::vector<float> values;  // values[0] is field 2
};
NumericFields SplitNumericFields(std::string_view line);

// A number text written with 1 to 4 decimals; text that is not a number gives 0; any other
// count of decimals gives the trimmed text.
std::string FormatFieldValueFine(std::string_view text, int decimals);

}  // namespace hm::fe
