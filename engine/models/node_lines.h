#pragma once
// Strict readers of single node-file lines, for the kinds whose lines must hold a number or
// a keyword: blanks (code 32 or less) come off both ends, then the strict conversion reads
// the rest, and its errors (hm::ConversionError, its text led by "line N: ") stop the
// node's reading.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

// A conversion error of a node-file line (from 0), its text led by "line N: ".
hm::ConversionError ConversionErrorOnLine(std::size_t line, const hm::ConversionError& e);

// A whole number line.
std::int32_t StrictLineInteger(const TextLines& lines, std::size_t line);

// A decimal line; a value beyond the float range is refused like any other bad text, so no
// infinity enters the model.
float StrictLineNumber(const TextLines& lines, std::size_t line);

// Whether text, blanks at its ends aside, is the keyword word; letter case does not count.
bool IsKeyword(std::string_view text, std::string_view word);

}  // namespace hm::engine
