/*
 * Fills volumes and areas first, has the areas checked, then sums the levels upward, each row
 * resting on the one below.
 */
#include "engine/models/power_table.h"

#include <cmath>
#include <cstdint>

namespace hm::engine {

void BuildPowerTable(FevaTable& table, const AreaPowerFunction& f, float capacity, const std::string& fileName,
                     std::size_t line) {
    table = FevaTable{};
    table.rowCount = kFevaRows;
    // The 26 rows span 25 equal steps, so a capacity of 100 gives steps of 4.4 and a last volume
    // of 110.
    const float step = capacity * 1.1f / 25.0f;
    table.surfaceArea[0] = f.base;
    for (std::size_t k = 1; k < static_cast<std::size_t>(kFevaRows); ++k) {
        table.volume[k] = step * static_cast<float>(k);
        table.surfaceArea[k] = PowerFunctionArea(f, table.volume[k]);
    }
    RequireAreaWithinBound(f, capacity, table, fileName, line);
    for (std::size_t k = 1; k < static_cast<std::size_t>(kFevaRows); ++k) {
        const float area = table.surfaceArea[k];
        const float rise = area > 0.0f ? (table.volume[k] - table.volume[k - 1]) / area : 0.0f;
        table.elevation[k] = table.elevation[k - 1] + (std::isfinite(rise) ? rise : 0.0f);
    }
}

}  // namespace hm::engine
