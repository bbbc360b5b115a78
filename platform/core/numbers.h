#pragma once
// Strict conversion of text to numbers and printf-style formatting, shared by both
// programs. The lenient readers of each program live beside that program's code.
//
// Every number of every file is read and written in the C locale (a point as decimal mark)
// whatever locale the user runs the programs under: the GUI library sets the C library's
// locale from the environment, so nothing here leans on the process's locale.

#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hm {

// Raised by the strict conversions; the text says which text was refused.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An optional sign and one or more decimal digits, within the 32-bit signed range.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// Whether the text is an optional sign, digits, at most one "." and digits, with at least one
// digit; with allowExponent also an exponent ("e" or "E", an optional sign and digits).
bool isNumberText(std::string_view text, bool allowExponent = false);
// The number of a text of that form (isNumberText); nothing for any other text or a number
// beyond the double range.
std::optional<double> tryStrToFloat(std::string_view text, bool allowExponent = false);

// The same conversions, raising ConversionError ("'x' is not a valid integer value",
// "'x' is not a valid floating point value") on text they refuse.
std::int32_t strToInt(std::string_view text);
double strToFloat(std::string_view text, bool allowExponent = false);

// The number at the start of a text as the C library's strtod reads it in the C locale:
// leading blanks skipped, a sign, a decimal or hexadecimal number with an exponent, "inf" or
// "nan"; the rest is ignored. 0 when the text starts with no number. `length`, when given,
// receives the count of characters read (0 when there was no number).
double leadingFloat(std::string_view text, std::size_t* length = nullptr);
// The same for a whole number in base 10, as strtol reads it (saturating at the range of long).
long leadingInt(std::string_view text);

// printf into a std::string, in the C locale. The format must be a literal of the program,
// never text taken from a file.
std::string formatPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While it lives, the C library's printf and strto* families read and write numbers on the
// calling thread in the C locale, whatever the program's locale; the thread's locale before it
// comes back afterwards. Scopes nest.
class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace hm
