#pragma once
// The water summary table (SGtotsum) built from the engine's asummary_new.csv after a run.

#include "frontend/gui/output/text_table.h"
#include "frontend/gui/output/unit_factors.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The 21 columns of the water summary: heading, and the display factor of each value
// column (column 1 holds the node's name and is shown unchanged).
inline constexpr int kWaterSummaryColumns = 21;

// The table of a water summary file: row 0 the headings, row 1 the units, then one row per
// node (column 0 its number, columns 1 to c the fields of its line in display units). A
// file shorter than its head announces raises hm::FileError naming the missing line.
TextTable BuildWaterSummary(const hm::TextLines& lines, const OutputUnitFactors& units);

// The factor of value column j (1 to 21; 0 for any other: shown unchanged), from the units.
double WaterSummaryFactor(int column, const OutputUnitFactors& units);

}  // namespace hm::fe
