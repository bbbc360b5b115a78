#pragma once
// What a node kind writes into the result files: its cells of the daily, monthly, annual and
// hourly result lines, its row of the water summary and the column heads of its series. Each
// kind fills one KindResults beside its row (engine/kinds/<kind>_kind.cpp, NodeKindRow::Results);
// the result writers (engine/results) walk the rows and format what they give.
// docs/result-values.md tells how a kind writes its cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/kinds/kind_store.h"
#include "engine/kinds/run_context.h"
#include "engine/models/period.h"
#include "platform/core/result_items.h"
#include "platform/core/water_summary_columns.h"

namespace hm::engine {

// ---- Costs within reach of the results ----

// A node's cost or income total and the node-file line of the prices it comes from; where
// capital items of another line add to it every day, that line and their cost a day.
struct PricedTotal {
    const PeriodTotal* Total;
    const char* What;
    std::size_t Line;
    std::size_t CapitalLine = 0;
    double CapitalPerDay = 0.0;
};

// At a day's end: a total whose day, month or year (with the day) reaches 1e13 $ (prices at
// their bound times a very large amount) ends the run with RunFailure before any result
// holds it, naming the node, what the total is and the line at fault: the capital line when
// its items make at least half of the day's total, else the price line.
void RefuseYearCostBeyondReach(const RunContext& ctx, std::int32_t node, std::span<const PricedTotal> totals);

// ---- Result lines ----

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

// One item of one node: its daily, monthly and annual line values.
struct ValueCell {
    std::array<LineValue, 3> Lines;
    // Set by Totals: the lines are the day, month and year sums of one quantity, so until the
    // next day's roll-up the month and year leave the day out.
    bool Summed = false;
};

// Cell builders for the kinds' cells.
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

// ---- Column heads ----

// The column name and two-digit unit code that the heads of the daily, monthly and annual
// result files give a series of an item.
struct ItemHead {
    std::string_view Name;
    std::int32_t Unit = 0;
};

// A column head of the kind's own for item `Code`, where its series are named otherwise than
// the items' common heads (engine/results/output_items.cpp), or where no common head exists.
struct KindItemHead {
    std::int16_t Code = 0;
    ItemHead Head;
};

// ---- Water summary ----

// One column text of a summary row. A plain text (Format nullptr) is written as it stands.
// A value cell writes Value, or Value / Divisor when Divide is set; a divided cell whose Test
// is not above Threshold (not-a-number included) writes Fallback, or 0 in its Format when
// there is no Fallback. A divisor not above 0 gives 0.
struct SummaryCell {
    const char* Format = nullptr;
    const char* Text = "";
    double Value = 0.0;
    bool Divide = false;
    double Test = 0.0;
    double Threshold = 0.0;
    double Divisor = 1.0;
    const char* Fallback = nullptr;
};

// A column's text in the list row (asummary_new.csv) and in the file row (asummary.csv).
struct SummaryColumn {
    SummaryCell List;
    SummaryCell File;
};

// The file row's threshold of the catchment columns, and how a kind writes its runoff
// coefficient.
struct SummaryCatchmentRule {
    double FileThreshold = 0.0001;
    const char* ListCoefficient = ",%0.1f";
    double FileCoefficientScale = 1.0;
};
// The rule of the drainage network's kinds (catchment, diversion, junction).
inline constexpr SummaryCatchmentRule kNetworkSummaryRule{0.0, ",%0.2f", 1.0};

// The columns of the summary rows by name (platform/core/water_summary_columns.h).
using Col = hm::summary::Column;

// The twenty columns of a node's summary rows, zero until its kind fills them.
class SummaryRow {
public:
    explicit SummaryRow(float years);

    // Column c as the zero text.
    void zero(Col c);
    // Column c as a run total per year in both rows.
    void perYear(Col c, double total);
    // Only the list row's or the file row's text of column c.
    void listPerYear(Col c, double total);
    void filePerYear(Col c, double total);
    void fileText(Col c, const char* text);
    void listText(Col c, const char* text);
    // Column c as a ratio of two run totals, computed when the divisor is above 0.0001.
    void ratio(Col c, double numerator, double divisor);
    // The catchment columns (catchRain to catchArea) from the area draining to the node, the
    // rain on it and the node's drainage outflow (run totals).
    void catchment(double area, double rain, double outflow, const SummaryCatchmentRule& rule);

    const std::array<SummaryColumn, hm::summary::kColumnCount>& columns() const { return cols_; }

private:
    SummaryCell perYearCell(const char* format, double total) const;
    SummaryColumn& at(Col c) { return cols_[hm::summary::NumberOf(c) - 1]; }

    double years_;
    std::array<SummaryColumn, hm::summary::kColumnCount> cols_{};
};

// The head of a kind's summary rows: its kind text in the list row (the writer sets it apart
// from the node's name) and the file row's head.
struct SummaryRowHead {
    const char* ListKind = "";
    const char* FileHead = "";
};

// A run total as the summary's double.
inline double RunTotal(const PeriodTotal& t) { return static_cast<double>(t.Run) + static_cast<double>(t.RunCarry); }

// The cost columns (costToSupply, costReturned, returnPerCost) of the kinds that sell water (stores, aquifers, wetlands, treatment
// plants): the true cost and the recovered cost per kilolitre supplied, and the share of the
// true cost recovered.
void SummaryCostColumns(SummaryRow& r, const PeriodTotal& trueCost, const PeriodTotal& recovered,
                        const PeriodTotal& suppliedOut);

// ---- Electricity and power summaries ----

// A node's month table: for each calendar month, January first, float 0 the number of
// months added and the others the sums of the node's month totals.
template <std::size_t N>
using MonthTable = std::array<std::array<float, N>, 12>;
// The month tables of a block of the electricity summary (a town's) and of the power
// summary (a power node's).
using ElectricityMonths = MonthTable<15>;
using PowerMonths = MonthTable<18>;

// ---- The kind's entry ----

// Item 39's units where they depend on the kind: of an observed flow and an observed volume.
inline constexpr std::int32_t kObservedFlowUnit = 11;
inline constexpr std::int32_t kObservedVolumeUnit = 3;

// What one node kind writes. `index` is the node's index within its kind's table; every
// function gives nothing (or does nothing) for an index outside the table.
struct KindResults {
    // The cell of an item, or nothing when the kind writes no value for it.
    std::optional<ValueCell> (*Cell)(const RunContext& ctx, std::int32_t index, std::int32_t item) = nullptr;
    // The hourly value of an item after the sub-step, or nothing.
    std::optional<LineValue> (*Hourly)(const RunContext& ctx, std::int32_t index, std::int32_t item) = nullptr;
    // Clears the node's sub-step values.
    void (*ClearStepValues)(RunContext& ctx, std::int32_t index) = nullptr;
    // The node's observed-data kind, which picks item 39's unit: RecordObservedKind<Table>.
    std::int32_t (*ObservedDataKind)(const RunContext& ctx, std::int32_t index) = nullptr;
    // Item 39's unit of an observed flow, and of an observed volume; where the volume's unit
    // depends on the node (a store's on its subtype) NodeObservedVolumeUnit gives it.
    std::int32_t ObservedFlowUnit = kObservedFlowUnit;
    std::int32_t ObservedVolumeUnit = kObservedVolumeUnit;
    std::int32_t (*NodeObservedVolumeUnit)(const RunContext& ctx, std::int32_t index) = nullptr;
    // Fills the node's water summary row and gives its head, or nothing when the node has no
    // summary row.
    std::optional<SummaryRowHead> (*Summary)(const RunContext& ctx, std::int32_t index, SummaryRow& row) = nullptr;
    // The node's block of the electricity summary and of the power summary, as month tables;
    // nullptr for a kind without such a block.
    std::optional<ElectricityMonths> (*ElectricitySummary)(const RunContext& ctx, std::int32_t index) = nullptr;
    std::optional<PowerMonths> (*PowerSummary)(const RunContext& ctx, std::int32_t index) = nullptr;
    // The column heads of the kind's own, in item order.
    std::span<const KindItemHead> ItemHeads{};
};

// The record at `index` of the table of the kind's store `Table` (kind_store.h), or nullptr.
template <typename Table>
const auto* ResultRecord(const RunContext& ctx, std::int32_t index) {
    const auto& table = RecordsOf<Table>(ctx);
    using Record = typename std::remove_cvref_t<decltype(table)>::value_type;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return static_cast<const Record*>(nullptr);
    return &table[static_cast<std::size_t>(index)];
}
template <typename Table>
auto* ResultRecord(RunContext& ctx, std::int32_t index) {
    auto& table = RecordsOf<Table>(ctx);
    using Record = typename std::remove_cvref_t<decltype(table)>::value_type;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return static_cast<Record*>(nullptr);
    return &table[static_cast<std::size_t>(index)];
}

// KindResults::ObservedDataKind of a kind's table: the record's observed-data kind (its links'
// observedKind), 0 for an index outside the table.
template <typename Table>
std::int32_t RecordObservedKind(const RunContext& ctx, std::int32_t index) {
    const auto* record = ResultRecord<Table>(ctx, index);
    return record ? record->observedKind : 0;
}

}  // namespace hm::engine
