/*
 * Builds the node-by-node water summary table from the lines of the engine's summary file, with
 * values converted to display units. BuildWaterSummary reads the node count and the head line
 * first, sizes the table from them, then writes headings, units and one row per node. kColumnUnits
 * gives each value column its kind of unit, from which unitName takes the text in row 1 and
 * WaterSummaryFactor the factor for the cells below. A new kind of unit therefore needs a case in
 * both switches.
 */
#include "frontend/gui/output/water_summary.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/water_summary_columns.h"

namespace hm::fe {

namespace {

enum class Unit { Name, Flow, Supply, CostPerSupply, Plain, Rain, Fraction, Area };

using Col = hm::summary::Column;

// The display unit of each value column of the summary, in column order; the table shows
// summary column c in its column c + 1, after the node's number and name.
struct ColumnUnit {
    Col column;
    Unit unit;
};
constexpr std::array<ColumnUnit, hm::summary::kColumnCount> kColumnUnits{{
    {Col::nodeInflow, Unit::Flow},        {Col::waterGain, Unit::Flow},
    {Col::drainExtract, Unit::Flow},      {Col::supplyIn, Unit::Supply},
    {Col::supplyOut, Unit::Supply},       {Col::waterUse, Unit::Supply},
    {Col::lossReuse, Unit::Flow},         {Col::storeChange, Unit::Flow},
    {Col::nodeOutflow, Unit::Flow},       {Col::divertSewer, Unit::Flow},
    {Col::seepageLoss, Unit::Flow},       {Col::evapLoss, Unit::Flow},
    {Col::costToSupply, Unit::CostPerSupply}, {Col::costReturned, Unit::CostPerSupply},
    {Col::returnPerCost, Unit::Plain},    {Col::localRain, Unit::Rain},
    {Col::catchRain, Unit::Rain},         {Col::catchRunoff, Unit::Rain},
    {Col::runoffCoefficient, Unit::Fraction}, {Col::catchArea, Unit::Area},
}};

// Column numbers start at 1 and array indexes at 0, so entry i must be column i + 1: nodeInflow at
// index 0 is number 1 and appears in table column 2.
constexpr bool unitsInColumnOrder() {
    for (std::size_t i = 0; i < kColumnUnits.size(); ++i)
        if (hm::summary::NumberOf(kColumnUnits[i].column) != i + 1) return false;
    return true;
}
static_assert(unitsInColumnOrder(), "kColumnUnits lists the summary's columns in their order");
static_assert(kWaterSummaryColumns == static_cast<int>(hm::summary::kColumnCount) + 1);

// Table column 2 is entry 0 and column 21 is entry 19, catchArea; columns below 2 or above 21
// count as Name.
Unit unitOf(int column) {
    if (column < 2 || column > kWaterSummaryColumns) return Unit::Name;
    return kColumnUnits[static_cast<std::size_t>(column - 2)].unit;
}

std::string unitName(Unit unit, const OutputUnitFactors& u) {
    switch (unit) {
    case Unit::Flow: return u[kDrainageFlow].name;
    case Unit::Supply: return u[kSupplyFlow].name;
    case Unit::CostPerSupply: return u[kCurrency].name + "/" + u[kSupplyFlow].name;
    case Unit::Plain: return " ";
    case Unit::Rain: return u[kRainRunoff].name;
    case Unit::Fraction: return " ";  // a runoff coefficient is a fraction
    case Unit::Area: return u[kRuralArea].name;
    case Unit::Name: break;
    }
    return {};
}

}  // namespace

double WaterSummaryFactor(int column, const OutputUnitFactors& u) {
    switch (unitOf(column)) {
    case Unit::Flow: return u[kDrainageFlow].factor;
    case Unit::Supply: return u[kSupplyFlow].factor;
    case Unit::CostPerSupply: {
        // A supply factor of 0 would divide by zero: the costs are then shown unscaled.
        const double supply = u[kSupplyFlow].factor;
        // With a currency factor of 1.5 and a supply factor of 0.5, a cost is multiplied by 3. A
        // negative supply factor also gives 1.
        return supply > 0.0 ? u[kCurrency].factor / supply : 1.0;
    }
    case Unit::Plain:
    case Unit::Fraction: return 1.0;
    case Unit::Rain: return u[kRainRunoff].factor;
    case Unit::Area: return u[kRuralArea].factor;
    case Unit::Name: break;
    }
    return 0.0;
}

TextTable BuildWaterSummary(const hm::TextLines& lines, const OutputUnitFactors& units) {
    const int n = TextToInt(lines.at(kSummaryCountLine));
    const std::string& head = lines.at(kSummaryHeadLine);
    const int c = std::clamp(IntFieldOfText(head, 1), 1, 1000);
    // Three nodes give 5 rows: headings, units, and the nodes in rows 2 to 4. A negative count
    // adds no rows here, and the node loop below then does not run.
    TextTable table(c + 1, std::max(n, 0) + 2);
    table.set(1, 0, FormatFieldValue(head, 1, 0.0));
    table.set(1, 1, FormatFieldValue(head, 2, 0.0));
    for (int j = 2; j <= kWaterSummaryColumns; ++j) {
        table.set(j, 0, std::string(hm::summary::HeadOf(kColumnUnits[static_cast<std::size_t>(j - 2)].column)));
        table.set(j, 1, unitName(unitOf(j), units));
    }
    for (int i = 0; i < n; ++i) {
        const std::string& line = lines.at(static_cast<std::size_t>(i) + 4);
        // Counted so that a short line can be padded: 15 fields with c = 21 leave columns 16 to 21
        // blank.
        const int fields = static_cast<int>(SplitTrimmedFields(line, ",;:").size());
        for (int j = 1; j <= c; ++j)
            table.set(j, i + 2, j <= fields ? FormatFieldValue(line, j, WaterSummaryFactor(j, units)) : " ");
        table.set(0, i + 2, std::to_string(i + 1));
    }
    return table;
}

}  // namespace hm::fe
