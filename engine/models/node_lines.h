#pragma once
// Readers of single node-file lines, addressed through the node-file layout: a number line
// is read only where the layout says the line holds one number, so a reader cannot take a
// list, a text or a tagged line for a number by a wrong name.
//
// The strict readers are for the kinds whose lines must hold a number: blanks (code 32 or
// less) come off both ends, then the strict conversion reads the rest, and its errors
// (LineConversionError, its text led by "line N: ") stop the node's reading; a number in
// exponent form is read as its number. The lenient
// ones read as ParseNumber and ParseInteger do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/models/readers.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

// A conversion error of a node-file line (from 0) that carries the line, its text led by
// "line N: ".
LineConversionError ConversionErrorOnLine(std::size_t line, const hm::ConversionError& e);

// A whole number read strictly: digits with an optional sign, or a number in exponent form
// that is whole and within the 32-bit range ("2e3"). Raises hm::ConversionError on any
// other text.
std::int32_t StrictWhole(std::string_view text);

// The index of a number line of the layout: line `offset` of a run of lines (0 for a single
// line). Throws std::logic_error when the layout gives the line another field kind or the run
// has no such line: a fault of the reader, not of the file.
std::size_t NumberLineIndex(const hm::nodefile::NodeLine& line, std::size_t offset = 0);

// The text of a number line of the layout (as NumberLineIndex). Throws hm::FileError naming
// the line when the file is shorter.
const std::string& NumberLineText(const TextLines& lines, const hm::nodefile::NodeLine& line,
                                  std::size_t offset = 0);

// A whole number line.
std::int32_t StrictLineInteger(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset = 0);

// A decimal line; a value beyond the float range is refused like any other bad text, so no
// infinity enters the model.
float StrictLineNumber(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset = 0);

// A number line read leniently (ParseNumber, ParseInteger); text even that reading refuses (an
// empty whole-number line) raises a LineConversionError naming the line.
float LenientLineNumber(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset = 0);
std::int32_t LenientLineInteger(const TextLines& lines, const hm::nodefile::NodeLine& line, std::size_t offset = 0);
// The same for the text of node-file line `line` (from 0) that a reader has taken itself.
float LenientNumberOfLine(std::string_view text, std::size_t line);
std::int32_t LenientIntegerOfLine(std::string_view text, std::size_t line);

// Whether text, blanks at its ends aside, is the keyword word; letter case does not count.
bool IsKeyword(std::string_view text, std::string_view word);

}  // namespace hm::engine
