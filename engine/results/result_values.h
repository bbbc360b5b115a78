#pragma once
// The values of the result lines: the text of each number format, and the cells of a series
// (a node and an output item) in the daily, monthly, annual and hourly lines.
//
// Each node kind gives its cells through its row (NodeKindRow::Results, the KindResults of
// engine/kinds/kind_results.h): a function that gives the cell of an item for a node of the
// kind, one that gives its hourly value, and one that clears the node's sub-step values after
// each sub-step. docs/result-values.md tells how a kind writes them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/kinds/kind_results.h"
#include "engine/models/node_kind.h"

namespace hm::engine {

// The value written with the format, widened to a 64-bit float; AppendNumber adds the same
// text to `out`.
std::string FormatNumber(Fmt format, double value);
void AppendNumber(std::string& out, Fmt format, double value);

// The text a line value adds to its line (empty for Fmt::None); AppendValue adds it to `out`.
std::string RenderValue(const LineValue& v);
void AppendValue(std::string& out, const LineValue& v);
// Whether the number RenderValue writes is finite (the fixed zero text always is).
bool WritesFinite(const LineValue& v);

// The results of a kind: its row's (nullptr for a kind without a row or whose row writes
// no cells).
const KindResults* ResultsOfKind(NodeKind kind);

// The series-level lookups, by node number (1..FeatureCount) and item code. A node number
// outside the project or a node missing from its kind's table gives nothing.
std::optional<ValueCell> SeriesCell(const RunContext& ctx, std::int32_t node, std::int32_t item);
std::optional<LineValue> SeriesHourlyValue(const RunContext& ctx, std::int32_t node, std::int32_t item);
void ClearSeriesStepValues(RunContext& ctx, std::int32_t node);
// Item 39's unit for the node, by its observed-data kind.
std::int32_t SeriesObservedUnit(const RunContext& ctx, std::int32_t node);

// The item's own formats (daily, monthly, annual), used to write 0 under a column for which
// the node's kind has no value; an item that never carries a value writes "0.0, ".
std::array<Fmt, 3> ItemPlaceholderFormats(std::int32_t item);

}  // namespace hm::engine
