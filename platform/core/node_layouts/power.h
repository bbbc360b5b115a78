#pragma once
// Power node ("power").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
// Tagged lines: messages name the item by its tag ("cost item cc").
inline constexpr FieldBound energy[]{{kEveryField, {}, "energy item", Quantity::Energy}};
// The supply order's codes: 3 hydro, 4 battery, 5 hydrogen, 6 diesel, 7 gas, 8 other
// source, 9 the grid; 1 and 2 (the panels and the wind, which supply what they make first), 0
// and 10 to 15 (which the supply order panel names) take no place in the order: the power step
// skips them.
inline constexpr FieldBound powerSupplyOrder[]{
    CountField(kEveryField, "supply code", 0, 15)};
}  // namespace bounds

namespace power {
// The data-file flags as the power node reads them: + 0.01, then truncated.
inline constexpr FieldBound dataFileFlagsDomain[]{
    ReadWith(WholeReading::PlusHundredth, CountField(0, "calibration switch", 0, 15)),
    ReadWith(WholeReading::PlusHundredth, AnyWholeField(1, "observed data kind"))};
inline constexpr NodeLine dataFileFlags = Bounded(head::dataFileFlags, dataFileFlagsDomain);
inline constexpr NodeLine sourcesBitmask =
    PagesOnly({9, "sourcesBitmask", FieldKind::Number, "bits of the energy sources the power page shows"});
inline constexpr NodeLine salePrice = Bounded({15, "salePrice", FieldKind::Tagged, "sale price of the energy"}, bounds::costs);
inline constexpr NodeLine climateFactors = Bounded(
    {16, "climateFactors", FieldKind::List, "climate factor, evaporation factor, observed data factor"},
    bounds::keptFields);
inline constexpr NodeLine location =
    Bounded({18, "location", FieldKind::List, "latitude and longitude, degrees"}, bounds::location);
inline constexpr NodeLine panelSets = Bounded({19, "panelSets", FieldKind::Tagged, "PV panel sets 1 to 4", 4}, bounds::energy);
inline constexpr NodeLine panelCosts = Bounded({23, "panelCosts", FieldKind::Tagged, "cost line of the PV panels"}, bounds::costs);
inline constexpr NodeLine battery = Bounded({24, "battery", FieldKind::Tagged, "battery"}, bounds::energy);
inline constexpr NodeLine batteryCosts = Bounded({25, "batteryCosts", FieldKind::Tagged, "cost line of the battery"}, bounds::costs);
inline constexpr NodeLine wind = Bounded({26, "wind", FieldKind::Tagged, "wind turbines"}, bounds::energy);
inline constexpr NodeLine windCosts = Bounded({27, "windCosts", FieldKind::Tagged, "cost line of the wind turbines"}, bounds::costs);
inline constexpr NodeLine hydrogen = Bounded({28, "hydrogen", FieldKind::Tagged, "hydrogen"}, bounds::energy);
inline constexpr NodeLine hydrogenCosts = Bounded({29, "hydrogenCosts", FieldKind::Tagged, "cost line of the hydrogen"}, bounds::costs);
inline constexpr NodeLine hydro = Bounded({30, "hydro", FieldKind::Tagged, "hydro, with its head and tail stores"}, bounds::energy);
inline constexpr NodeLine hydroCosts = Bounded({31, "hydroCosts", FieldKind::Tagged, "cost line of the hydro"}, bounds::costs);
inline constexpr NodeLine gas = Bounded({32, "gas", FieldKind::Tagged, "natural gas"}, bounds::energy);
inline constexpr NodeLine gasCosts = Bounded({33, "gasCosts", FieldKind::Tagged, "cost line of the natural gas"}, bounds::costs);
inline constexpr NodeLine diesel = Bounded({34, "diesel", FieldKind::Tagged, "diesel"}, bounds::energy);
inline constexpr NodeLine dieselCosts = Bounded({35, "dieselCosts", FieldKind::Tagged, "cost line of the diesel"}, bounds::costs);
inline constexpr NodeLine potential = Bounded({36, "potential", FieldKind::Tagged, "other (potential energy) source"}, bounds::energy);
inline constexpr NodeLine potentialCosts = Bounded({37, "potentialCosts", FieldKind::Tagged, "cost line of the other source"}, bounds::costs);
inline constexpr NodeLine gridCosts = Bounded({38, "gridCosts", FieldKind::Tagged, "the grid's tariff and cost line, an on item at or below 0.5 leaving the grid out of the run"}, bounds::costs);
inline constexpr NodeLine supplyOrder = Bounded(
    {39, "supplyOrder", FieldKind::List, "the order in which the sources supply"}, bounds::powerSupplyOrder);
inline constexpr NodeLine hydroHeadNode =
    PagesOnly({41, "hydroHeadNode", FieldKind::Number, "head store node of the hydro, as the power page keeps it"});
inline constexpr NodeLine hydroTailNode =
    PagesOnly({42, "hydroTailNode", FieldKind::Number, "tail store node of the hydro, as the power page keeps it"});
inline constexpr std::size_t kLineCount = 40;

// The names of the supply order's codes 1 to 15, as the supply order panel lists them and the
// run names a source; codes 1 to 9 are the power page's sources.
inline constexpr std::array<const char*, 15> kSupplyCodeNames{
    {"PVsolar", "Wind", "Hydro", "Battery", "Hydrogen", "Diesel", "NaturalGas", "PotentialE", "Network",
     "Heat Solar", "Tidal", "Geothermal", "Biofuel", "Coal", "Nuclear"}};
// The name of a supply code; nullptr for a number that is none.
constexpr const char* SupplyCodeName(int code) {
    return code >= 1 && code <= static_cast<int>(kSupplyCodeNames.size()) ? kSupplyCodeNames[static_cast<std::size_t>(code - 1)]
                                                                         : nullptr;
}

// The supply order of a new power node, as the template's line holds it: every source that
// meets a deficit, the battery first and the grid last. A source the power page includes
// takes its place in this order.
inline constexpr std::array<int, 7> kSupplyOrderTemplate{{4, 3, 5, 6, 7, 8, 9}};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("power")};
inline constexpr std::array kLines{head::nodeNumber,
                                   head::formatYear,
                                   head::positionX,
                                   head::positionY,
                                   head::elevation,
                                   head::keyword,
                                   head::kindWord,
                                   head::typeCode,
                                   head::iconCode,
                                   sourcesBitmask,
                                   head::rainFile,
                                   head::evapFile,
                                   head::calibrationFile,
                                   salePrice,
                                   climateFactors,
                                   dataFileFlags,
                                   location,
                                   panelSets,
                                   panelCosts,
                                   battery,
                                   batteryCosts,
                                   wind,
                                   windCosts,
                                   hydrogen,
                                   hydrogenCosts,
                                   hydro,
                                   hydroCosts,
                                   gas,
                                   gasCosts,
                                   diesel,
                                   dieselCosts,
                                   potential,
                                   potentialCosts,
                                   gridCosts,
                                   supplyOrder,
                                   hydroHeadNode,
                                   hydroTailNode};
// The observed-data kinds a power node compares: its panels' energy or its battery's stored energy.
inline constexpr int kComparedKinds[]{6, 7};
inline constexpr KindLayout kLayout{"Power node", kKeywords, kLines, true, {}, {"a power node", kComparedKinds}};
// The reader's line count is the layout's: the hydro node lines after it are the pages' own.
static_assert(LinesTheEngineReads(kLayout) == kLineCount);
}  // namespace power

}  // namespace hm::nodefile
