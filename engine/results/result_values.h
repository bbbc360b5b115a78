#pragma once
// The result value table: which value each output item writes for a node of each kind into
// the daily, monthly, annual and hourly lines, with its number format, scaling, ratio
// threshold and the fixed text that stands in for a ratio whose divisor is too small.
//
// Each node kind contributes one entry of kResultKinds (result_values.cpp): a function that
// gives the cell of an item for a node of the kind, one that gives its hourly value, and one
// that clears the node's sub-step values after each sub-step. docs/result-values.md tells
// how a new kind adds its entry.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/models/node_kind.h"
#include "engine/models/period.h"

namespace hm::engine {

struct RunContext;
struct CalibrationTotals;

// The number formats of the result lines; each carries its own separator.
enum class Fmt : std::uint8_t {
    None,  // the cell writes nothing into this line
    F0,    // "%0.0f, "
    F1,    // "%0.1f, "
    F2,    // "%0.2f, "
    F3,    // "%0.3f, "
    F4,    // "%0.4f, "
    F0c,   // "%0.0f,"
    F1c,   // "%0.1f,"
    F2c,   // "%0.2f,"
    F3c,   // "%0.3f,"
    W6,    // "%6.0f, "
    F02,   // "%0.02f, "
};

// The value written with the format, widened to a 64-bit float; AppendNumber adds the same
// text to `out`.
std::string FormatNumber(Fmt format, double value);
void AppendNumber(std::string& out, Fmt format, double value);

// The three lines a cell serves, as indexes of ValueCell::Lines.
enum ResultLine : std::size_t { kDailyLine = 0, kMonthlyLine = 1, kAnnualLine = 2 };

// What a cell writes into one line: a number, or a ratio Value / Divisor written only when
// the divisor is greater than the threshold and else the number 0 in ZeroFormat (so "0.0, "
// is F1 and "0.00, " is F2). A divisor that is not a number takes the zero path too.
struct LineValue {
    Fmt Format = Fmt::None;
    float Value = 0.0f;
    bool Ratio = false;
    float Divisor = 0.0f;
    double Threshold = 0.0;
    Fmt ZeroFormat = Fmt::F1;
};

// The text a line value adds to its line (empty for Fmt::None); AppendValue adds it to `out`.
std::string RenderValue(const LineValue& v);
void AppendValue(std::string& out, const LineValue& v);
// Whether the number RenderValue writes is finite (the fixed zero text always is).
bool WritesFinite(const LineValue& v);

// One item of one node: its daily, monthly and annual line values.
struct ValueCell {
    std::array<LineValue, 3> Lines;
};

// Cell builders for the kinds' rows.
// The day, month and year totals of a quantity.
ValueCell Totals(const PeriodTotal& t, Fmt daily, Fmt monthly, Fmt annual);
// A state: the same value in all three lines.
ValueCell Held(float value, Fmt daily, Fmt monthly, Fmt annual);
// The number 0 in each line.
ValueCell Zeros(Fmt daily, Fmt monthly, Fmt annual);
// A ratio of the three periods' values, each line testing its own divisor.
ValueCell Ratios(const std::array<float, 3>& numerator, const std::array<float, 3>& divisor,
                 const std::array<double, 3>& threshold, const std::array<Fmt, 3>& formats,
                 const std::array<Fmt, 3>& zeroFormats);
// Item 22: the rainfall volume on the area drained to the node over that area.
ValueCell CatchmentRainDepth(const PeriodTotal& rainVolume, float area);
// Item 23: the drainage outflow in kilolitres as millimetres over the area drained to it.
ValueCell CatchmentRunoffDepth(const PeriodTotal& outflow, float area);
// Item 36: the calibration series' observed value as millimetres over that area.
ValueCell ObservedDepth(const CalibrationTotals& c, float area);
// Items 22, 23 and 36 of kinds that keep no drained area.
ValueCell NoAreaRainDepth();
ValueCell NoAreaRunoffDepth();
ValueCell NoAreaObservedDepth();

// One node kind's rows. `index` is the node's index within its kind's table.
struct ResultKind {
    NodeKind Kind;
    // The cell of an item, or nothing when the kind writes no value for it.
    std::optional<ValueCell> (*Cell)(const RunContext& ctx, std::int32_t index, std::int32_t item);
    // The hourly value of an item after the sub-step, or nothing.
    std::optional<LineValue> (*Hourly)(const RunContext& ctx, std::int32_t index, std::int32_t item);
    // Clears the node's sub-step values.
    void (*ClearStepValues)(RunContext& ctx, std::int32_t index);
    // The observed-data kind and store subtype that pick item 39's unit.
    std::int32_t (*ObservedDataKind)(const RunContext& ctx, std::int32_t index);
    std::int32_t (*StoreSubtype)(const RunContext& ctx, std::int32_t index);
};

// Every kind that has rows, and the rows of one kind (nullptr when it has none).
std::span<const ResultKind> ResultKinds();
const ResultKind* ResultKindOf(NodeKind kind);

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
