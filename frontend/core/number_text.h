#pragma once
// The front end's validating readers of whole numbers in project lines and edits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm::fe {

// A number field's text: optional blanks (characters of code 32 or less) around it, an
// optional sign, digits with at most one decimal point, and an optional exponent ("e" or
// "E", an optional sign, digits). "1e7", " 3000000" and "-2.5E-3" are numbers; "",
// "2,500,000", "1.2.3", "1e" and "abc" are not. Read the same in every locale. Gives the
// value, or nothing for text that is no number (or lies beyond the range of a double).
std::optional<double> ReadNumberText(std::string_view text);

// The number of a number field's text written without exponent and blanks, as the
// node-file writers read it ("1e7" gives "10000000", " 2.50" gives "2.5"); nothing for
// text that is no number.
std::optional<std::string> PlainNumberText(std::string_view text);

// Both readers trim characters of code 32 or less at both ends, drop one trailing ",",
// ";", ":" or "/", and then:
// - text with a character other than a digit, "+", "-" or "." shows
//   "Non-numeric entered - Possible Error!!" and gives 0;
// - text that is still no decimal number (empty, "-", "1.2.3", "4-") raises
//   hm::ConversionError, which the handler guard reports;
// - otherwise the number n gives sign(n) * whole part of (|n| + 0.1): a fraction of 0.9 or
//   more counts as the next whole number, so "2.99" gives 3 and "-3" gives -3.
// A number outside the 32-bit range raises hm::ConversionError.
//
// TextToIntWarn holds the number as a 32-bit float before that step ("0.9" gives 0, and
// whole numbers above 2^24 lose their last bits); TextToIntWarnFlag keeps a double
// ("0.9" gives 1).
std::int32_t TextToIntWarn(std::string_view text);
std::int32_t TextToIntWarnFlag(std::string_view text);

// As TextToIntWarnFlag, but quiet: text that is no number by those rules (another
// character, empty, out of range) gives nothing, without a message or an error.
std::optional<std::int32_t> TextToIntChecked(std::string_view text);

// As TextToIntWarn, but text with another character gives 0 without a message.
std::int32_t TextToInt(std::string_view text);

// A real number as the output window's and the layout's edits give it: empty text shows
// "Null found in list" and gives 0; otherwise trimmed, one trailing separator dropped;
// digits with at most one "." and a sign only in first place give their value (32-bit),
// any other text 0 without a message; text left empty, or a lone sign or point, raises
// hm::ConversionError.
float TextToFloatPlain(std::string_view text);

}  // namespace hm::fe
