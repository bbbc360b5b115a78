#pragma once
// The volume-area table a store or a wetland builds from its area power function.

#include <cstddef>
#include <string>

#include "engine/models/feva.h"

namespace hm::engine {

// Builds `table` from the power function `f`: 26 rows up to 1.1 times the capacity, the first
// at 0 kL with the function's base area. The areas are judged by RequireAreaWithinBound
// (refused below 0 or beyond the bound up to the capacity, naming `fileName` and its
// volume-area line `line`; held above it) before the levels are built from them: from 0 at
// the first row, each row's level rises by the row's volume over its area. A row whose area
// is not above 0, or whose rise would not be finite, adds no height, so no level is ever
// infinite.
void BuildPowerTable(FevaTable& table, const AreaPowerFunction& f, float capacity, const std::string& fileName,
                     std::size_t line);

}  // namespace hm::engine
