// The volume-area table a store and a wetland build from their area power function.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/models/power_table.h"

namespace {

using namespace hm::engine;

// Every level of the table is finite and never falls; the first row's rise is the volume of
// a row over the area at its upper point, or none where that area gives no finite height.
TEST(PowerTable, LevelsRiseByVolumeOverAreaAndNeverBecomeInfinite) {
    struct Case {
        const char* name;
        AreaPowerFunction f;
        float capacity;
        float firstRise;  // < 0: the volume of the row over its area
    };
    const std::vector<Case> cases{
        {"a growing area", {1000.0f, 0.6f, 500.0f, 0.0f, 0.0f, 0.0f}, 25000.0f, -1.0f},
        {"a constant area", {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.0f}, 1000.0f, -1.0f},
        {"no area at all: the level stays flat", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 1000.0f, 0.0f},
        // 44 kL over 1e-38 m² is beyond the largest float.
        {"an area too small for a finite rise adds no height", {0.0f, 0.0f, 1e-38f, 0.0f, 0.0f, 0.0f}, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FevaTable t;
        BuildPowerTable(t, c.f, c.capacity, "store.txt", 29);
        ASSERT_EQ(t.rowCount, kFevaRows);
        EXPECT_FLOAT_EQ(t.surfaceArea[0], c.f.base);
        EXPECT_NEAR(t.volume[25], c.capacity * 1.1f, c.capacity * 1e-6f);
        EXPECT_FLOAT_EQ(t.elevation[0], 0.0f);
        const float rise = c.firstRise < 0.0f ? t.volume[1] / t.surfaceArea[1] : c.firstRise;
        EXPECT_FLOAT_EQ(t.elevation[1], rise);
        for (std::size_t k = 1; k < static_cast<std::size_t>(kFevaRows); ++k) {
            EXPECT_TRUE(std::isfinite(t.elevation[k])) << "row " << k;
            EXPECT_GE(t.elevation[k], t.elevation[k - 1]) << "row " << k;
        }
    }
}

}  // namespace
