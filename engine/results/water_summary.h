#pragma once
// The water summary of one node: twenty yearly values of its water balance and costs, as
// a row of asummary_new.csv (the list row) and a row of asummary.csv (the file row). The
// two rows carry the same values; they differ in their formats, the thresholds of their
// catchment columns and a few columns of some kinds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace hm::engine {

struct RunContext;

// The two texts of one node's summary.
struct WaterSummaryRows {
    std::string List;  // ", "-joined fields, no line end
    std::string File;  // ends with its line end "\n"
};

// The rows of node `node` (1..FeatureCount) labelled `label`, its values per year over
// `years` assessment years; nothing for a kind without a summary row (or a node outside
// the project). A per-year value is 0 when years is not above 0; a ratio or catchment
// column is computed only past its threshold. A value that is not a finite number is
// written as 0 and reported once per node.
std::optional<WaterSummaryRows> WaterSummaryRowsOf(RunContext& ctx, std::int32_t node, const std::string& label,
                                                   float years);

// The label of a node: its features.txt line up to and including the first ".t" (empty when
// the line holds none).
std::string NodeSummaryLabel(const std::string& featuresLine);

}  // namespace hm::engine
