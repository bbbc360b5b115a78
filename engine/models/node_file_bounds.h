#pragma once
// The bounds of the numbers of each kind's node file: the lines whose numbers are a volume,
// an area, a rate, a salinity, a price ... get the bound of that quantity; every other
// number has the bound of any value.

#include <optional>
#include <string>

#include "engine/input/value_bounds.h"
#include "engine/models/node_kind.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

// Every number of a node file line (fields split on ",", ";", ":" and "/", a leading code of
// letters dropped, as "cc250000" is read) checked against the line's bound from the table of
// node-file lines, and every number of every line against the bound of any value. Gives the
// message of the first value beyond its bound, naming the file and the line (from 0).
std::optional<std::string> NodeFileValueBeyondBound(NodeKind kind, const std::string& fileName,
                                                    const TextLines& lines);

}  // namespace hm::engine
