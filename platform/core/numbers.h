#pragma once
// Strict conversion of text to numbers and printf-style formatting, shared by both
// programs. The lenient readers of each program live beside that program's code.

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

// An optional sign, digits, at most one "." and digits, with at least one digit; with
// allowExponent also an exponent ("e" or "E", an optional sign and digits).
std::optional<double> tryStrToFloat(std::string_view text, bool allowExponent = false);

// The same conversions, raising ConversionError ("'x' is not a valid integer value",
// "'x' is not a valid floating point value") on text they refuse.
std::int32_t strToInt(std::string_view text);
double strToFloat(std::string_view text, bool allowExponent = false);

// printf into a std::string. The format must be a literal of the program, never text
// taken from a file.
std::string formatPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace hm
