#pragma once
// The twenty value columns of a node's water summary rows (asummary_new.csv and asummary.csv),
// named once for both programs: the engine's kinds fill them by name, the continuity audit
// closes a row's balance by name, and the front end heads and scales them by name. Column 1
// follows the row's first field, the node's name and kind.

#include <array>
#include <cstddef>
#include <string_view>

namespace hm::summary {

enum class Column : std::size_t {
    nodeInflow = 1,
    waterGain,
    drainExtract,
    supplyIn,
    supplyOut,
    waterUse,
    lossReuse,
    storeChange,
    nodeOutflow,
    divertSewer,
    seepageLoss,
    evapLoss,
    costToSupply,
    costReturned,
    returnPerCost,
    localRain,
    catchRain,
    catchRunoff,
    runoffCoefficient,
    catchArea,
};

inline constexpr std::size_t kColumnCount = 20;

// The column's number (1 to 20) among the row's values.
constexpr std::size_t NumberOf(Column c) { return static_cast<std::size_t>(c); }

// The heads the front end's Water Supply Summary gives the columns, in column order.
inline constexpr std::array<std::string_view, kColumnCount> kColumnHeads{
    "Node Inflow", "Water Gain",  "DrainExtract", "Supply In",  "Supply Out",   "Water Use",  "Loss/Reuse",
    "Store Change", "Node Outflow", "Divert/Sewer", "SeepageLoss", "Evap Loss", "$ to Supply", "$ Returned",
    "Return/Cost", "Local Rain",  "Catch Rain",   "Catch Runoff", "RO Coeff",   "Catch Area",
};

constexpr std::string_view HeadOf(Column c) { return kColumnHeads[NumberOf(c) - 1]; }

}  // namespace hm::summary
