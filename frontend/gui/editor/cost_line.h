#pragma once
// The node cost line (line 23 of the node files of stores, aquifers, wetlands, treatment
// plants, towns, industries and text demand nodes): items of a two-letter tag followed at
// once by a value, for example "cc25000", cut at ",", ";", ":" and "/". The cost page
// declares each box as the item of its tag (box_declarations.h).

#include <string_view>

namespace hm::fe {

// Whether the line holds costs at all: a line that starts with "n", "o" or "0" (such as
// "n" or "none") holds none, and the engine reads it as all zero.
bool costLineHoldsCosts(std::string_view line);

}  // namespace hm::fe
