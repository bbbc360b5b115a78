#pragma once
// Town of houses ("total_urban").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
inline constexpr FieldBound dwellings[]{{0, {}, {}, Quantity::Dwellings}};
inline constexpr FieldBound persons[]{{0, {}, {}, Quantity::Persons}};
// A town's element lines, field by field after the element's index (field 0): the values
// per dwelling or person (a tank's start volume takes any sign: below 0 the tank starts
// empty), the fractions, the initial losses and antecedent indices of the surfaces, the
// salinities, multipliers and quality codes, and the industry's and the pervious area's whole
// areas and demand; the distribution sets (0 to 10), the pervious area's runoff set (a line of
// catch.txt, 0 none) and any field no model uses (kept).
// The set numbers of the use, industry and pervious lines, each read + 0.1 and cut.
inline constexpr FieldBound useDistributionSet = DistributionSetField(3);
inline constexpr FieldBound industryDistributionSet = DistributionSetField(4);
inline constexpr FieldBound perviousRunoffSet =
    ReadWith(WholeReading::PlusTenth, CountField(3, "runoff set", 0, 9999));
inline constexpr FieldBound townSurface[]{CountField(0, "element index", 0, 13),
                                          {1, {}, "area per dwelling", Quantity::PerDwelling},
                                          {2, {}, "fraction of the area connected", Quantity::Share},
                                          {3, {}, "initial loss", Quantity::Depth},
                                          {4, {}, "ongoing fraction", Quantity::Share},
                                          {5, {}, "antecedent index", Quantity::Share},
                                          {6, {}, "runoff salinity", Quantity::Salinity},
                                          {7, {}, "runoff quality code", Quantity::QualityCode},
                                          AnyValueField(kEveryField, {}, reasons::kept)};
inline constexpr FieldBound townTank[]{CountField(0, "element index", 0, 13),
                                       {1, {}, "tank capacity per dwelling", Quantity::PerDwelling},
                                       {2, {}, "fraction fill to", Quantity::Share},
                                       {3, {}, "fill rate per dwelling", Quantity::PerDwelling},
                                       {4, {}, "fraction the tank retains", Quantity::Share},
                                       {5, {}, "release rate per dwelling", Quantity::PerDwelling},
                                       {6, {}, "salinity of the water asked for", Quantity::Salinity},
                                       {7, {}, "quality code of the water asked for", Quantity::QualityCode},
                                       {8, {}, "starting volume per dwelling", Quantity::SignedPerDwelling},
                                       AnyValueField(kEveryField, {}, reasons::kept)};
inline constexpr FieldBound townUse[]{CountField(0, "element index", 0, 13),
                                      {2, {}, "demand per dwelling or person", Quantity::PerDwelling},
                                      {4, {}, "salinity of the water asked for", Quantity::Salinity},
                                      {5, {}, "quality code of the water asked for", Quantity::QualityCode},
                                      {6, {}, "outflow salinity multiplier", Quantity::Factor},
                                      {7, {}, "use loss fraction", Quantity::Share},
                                      {8, {}, "quality code of the water leaving", Quantity::QualityCode},
                                      {9, {}, "fraction attempted internally", Quantity::Share},
                                      useDistributionSet,
                                      AnyValueField(kEveryField, {}, reasons::kept)};
inline constexpr FieldBound townIndustry[]{CountField(0, "element index", 0, 13),
                                           {2, {}, "industry area", Quantity::Area},
                                           {3, {}, "industry demand", Quantity::Volume},
                                           {5, {}, "salinity of the water asked for", Quantity::Salinity},
                                           {6, {}, "quality code of the water asked for", Quantity::QualityCode},
                                           {7, {}, "initial loss", Quantity::Depth},
                                           {8, {}, "ongoing fraction", Quantity::Share},
                                           {9, {}, "antecedent index", Quantity::Share},
                                           {10, {}, "use loss fraction", Quantity::Share},
                                           {11, {}, "outflow salinity multiplier", Quantity::Factor},
                                           industryDistributionSet,
                                           AnyValueField(kEveryField, {}, reasons::kept)};
// The pervious area's runoff salinity is 10 raised to (factor 1 + factor 2 * log10 of the
// runoff depth), either factor of any sign, and at most its highest salinity.
inline constexpr FieldBound townPervious[]{CountField(0, "element index", 0, 13),
                                           {1, {}, "pervious area", Quantity::Area},
                                           {2, {}, "house pervious area", Quantity::PerDwelling},
                                           {5, {}, "runoff salinity factor 1", Quantity::Factor},
                                           {6, {}, "runoff salinity factor 2", Quantity::Factor},
                                           {7, {}, "highest runoff salinity", Quantity::Salinity},
                                           {8, {}, "runoff quality code", Quantity::QualityCode},
                                           perviousRunoffSet,
                                           AnyValueField(kEveryField, {}, reasons::kept)};
inline constexpr int kElementInUse[]{0, 1, 2};
// A layout line: the element's index, 1 when it is in use, its place on the town page's
// drawing (kept), the element it drains to (0 to 17; 18 and above the exit of its kind: any
// whole number, the reader refusing one an element in use cannot drain to, by the element)
// and the elements it draws from (99 none).
inline constexpr FieldBound townLayout[]{CountField(0, "element index", 0, 17),
                                         CodeField(1, "in use (1)", kElementInUse),
                                         AnyValueField(2, "drawing x", reasons::kept),
                                         AnyValueField(3, "drawing y", reasons::kept),
                                         CountField(4, "drain target", std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()),
                                         CountField(kEveryField, "supply source", 0, 9999)};
}  // namespace bounds

namespace town {
inline constexpr NodeLine drainDestination =
    Bounded({19, "drainDestination", FieldKind::Number, "second outlet (drainage)"}, bounds::nodeLink);
inline constexpr NodeLine greyDestination =
    Bounded({20, "greyDestination", FieldKind::Number, "grey sewer outlet"}, bounds::nodeLink);
inline constexpr NodeLine blackDestination =
    Bounded({21, "blackDestination", FieldKind::Number, "black sewer outlet"}, bounds::nodeLink);
inline constexpr NodeLine dwellings = Bounded({22, "dwellings", FieldKind::Number, "number of dwellings"}, bounds::dwellings);
inline constexpr NodeLine location =
    Bounded({26, "location", FieldKind::List, "latitude and longitude, degrees"}, bounds::location);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine personsPerDwelling = Bounded({28, "personsPerDwelling", FieldKind::Number,
                                             "number of persons per dwelling"}, bounds::persons);
inline constexpr NodeLine layoutLines = Bounded(
    {29, "layoutLines", FieldKind::List, "one per element: index, shown, x, y, drain target, four supply sources", 18},
    bounds::townLayout);
// The names the town page gives its elements (the labels of its drawing), by index: a message
// about an element of the layout names it so too.
inline constexpr std::array<const char*, layoutLines.count> elementLabels{
    "roof 1", "roof 2", "pave 1", "pave 2", "tank 1", "tank 2", "tank 3", "tank 4", "drink",
    "wash", "toilet", "garden", "industry", "communal", "storm", "qual1", "grey sew", "black sew"};
inline constexpr NodeLine elementLines{
    47, "elementLines", FieldKind::List,
    "one per element (roofs, paves, tanks, uses, industry, pervious area): its values", 14};
// The last element's line: the pervious area's.
inline constexpr std::size_t perviousElementLine = elementLines.last();
// The element lines by the elements' groups, in their order, each bounded field by field:
// roofs and paves, tanks, uses (drinking, washing, toilet, garden), the industry and the
// pervious area.
inline constexpr NodeLine surfaceElementLines =
    Bounded({elementLines.index, "surfaceElementLines", FieldKind::List, "roof and pave values", 4},
            bounds::townSurface);
inline constexpr NodeLine tankElementLines =
    Bounded({surfaceElementLines.last() + 1, "tankElementLines", FieldKind::List, "tank values", 4},
            bounds::townTank);
inline constexpr NodeLine useElementLines =
    Bounded({tankElementLines.last() + 1, "useElementLines", FieldKind::List, "use values", 4}, bounds::townUse);
inline constexpr NodeLine industryElementLine =
    Bounded({useElementLines.last() + 1, "industryElementLine", FieldKind::List, "industry values"},
            bounds::townIndustry);
inline constexpr NodeLine perviousElementValues =
    Bounded({perviousElementLine, "perviousElementValues", FieldKind::List, "pervious area values"},
            bounds::townPervious);
static_assert(industryElementLine.last() + 1 == perviousElementValues.index);
inline constexpr NodeLine houseEnergyLines = Bounded({61, "houseEnergyLines", FieldKind::Tagged,
                                           "house energy: panel sets 1-4, their cost line, the battery, its cost line "
                                           "and the price line",
                                           8}, bounds::costs);
// The house energy lines one by one: four panel sets, their cost line, the battery, its cost
// line and the reference price line.
inline constexpr std::size_t housePanelSetLines = houseEnergyLines.index;
inline constexpr std::size_t housePanelCostLine = houseEnergyLines.index + 4;
inline constexpr std::size_t houseBatteryLine = houseEnergyLines.index + 5;
inline constexpr std::size_t houseBatteryCostLine = houseEnergyLines.index + 6;
inline constexpr std::size_t housePriceLine = houseEnergyLines.last();
inline constexpr std::size_t kLineCount = 69;

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("total_urban")};
inline constexpr std::array kLines{head::nodeNumber,
                                   head::formatYear,
                                   head::positionX,
                                   head::positionY,
                                   head::elevation,
                                   head::keyword,
                                   head::kindWord,
                                   head::typeCode,
                                   head::iconCode,
                                   head::zone,
                                   head::rainFile,
                                   head::evapFile,
                                   head::calibrationFile,
                                   head::powerNode,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   DrainLine(drainDestination),
                                   DrainLine(greyDestination),
                                   DrainLine(blackDestination),
                                   dwellings,
                                   costs::costLine,
                                   location,
                                   supplyOrder,
                                   personsPerDwelling,
                                   layoutLines,
                                   elementLines,
                                   houseEnergyLines};
// The parts of the element lines, each bounded field by field.
inline constexpr std::array kBoundedParts{surfaceElementLines, tankElementLines, useElementLines,
                                          industryElementLine, perviousElementValues};
inline constexpr KindLayout kLayout{"Town", kKeywords, kLines, true, kBoundedParts};
static_assert(LinesTheEngineReads(kLayout) == kLineCount);
}  // namespace town

}  // namespace hm::nodefile
