#pragma once
// The bounds of the numbers of each kind's node file. Each bounded field's quantity (a share,
// a volume, a rate, a cost per day ...) stands beside its line in the node-file layout
// (platform/core/node_layout.h), where the front end's page checks find it too; every other
// number has the bound of any value.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/input/value_bounds.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

// The least recovery or yield efficiency a treatment plant works at, in percent: a smaller
// one (a value held at 0 among them) is used as this.
inline constexpr float kLeastPlantEfficiencyPercent = 5.0f;

// Every number of a node file line (fields split on ",", ";", ":" and "/", a leading code of
// letters dropped, as "cc250000" is read) checked against its field's bound in the layout of
// the file's keyword (line 5), and every number of every other line the engine reads against
// the bound of any value; a line only the front end's pages read is not judged. Gives the message of the first value beyond its bound, naming the file, the line (from 0),
// the field and the bound.
std::optional<std::string> NodeFileValueBeyondBound(const std::string& fileName, const TextLines& lines);

// Every whole-number value of the node file's lines that its field's reading moves by more
// than 0.01 (a model 1.5 read as 2) is named once, naming the file, the line, the field, the
// value as written and the whole number it runs as.
void NameNodeFileReadings(const std::string& fileName, const TextLines& lines);


// Every value of a bounded field of the node file's lines below the lowest its field's
// quantity can take (on a line the engine reads) is held there, in the loaded lines, with a message naming the file, the
// line and the field: set-up holds them before any reader reads the lines, so that no reader
// can take a negative volume or share as it stands.
void HoldNodeFileValuesToLowest(const std::string& fileName, TextLines& lines);

// A value a reader took from field `field` of a bounded line: below the lowest its field's
// quantity can take it gets a message naming the file, the line and the field, and is held
// there. A value that is not a number counts as below it.
float HeldToFieldBound(float value, const std::string& fileName, const hm::nodefile::NodeLine& line,
                       std::size_t field = 0);

}  // namespace hm::engine
