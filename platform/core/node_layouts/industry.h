#pragma once
// Industry and demand from a file ("indust", "textdemand"); a demand series reads no demand lines.
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
// The demand model: 0 none, 1 the yearly demand, 2 the crop's soil-water deficit, 3 both.
inline constexpr int kIndustryDemandModels[]{0, 1, 2, 3};
inline constexpr FieldBound industryDemandModel[]{CodeField(0, "demand model", kIndustryDemandModels)};
inline constexpr FieldBound industryShareSet[]{LenientDistributionSetField(0)};
inline constexpr auto cropFactors = MonthFields(std::array<FieldBound, 0>{}, "crop factor", Quantity::EvapFactor);
inline constexpr FieldBound evapFactor[]{{0, {}, {}, Quantity::EvapFactor}};
// The soil store's capacity, mm of water.
inline constexpr FieldBound soilDepth[]{{0, {}, {}, Quantity::Depth}};
// The effluent line: a value kept, the salinity added and the factor of the supplied salinity.
inline constexpr FieldBound effluent[]{{1, {}, "salinity added", Quantity::Salinity},
                                       {2, {}, "salinity factor", Quantity::Factor},
                                       AnyValueField(kEveryField, {}, reasons::kept)};
// The file's last line: only that it is there is read.
inline constexpr FieldBound presence[]{AnyValueField(0, {}, "only that the line is there is read")};
}  // namespace bounds

namespace industry {
// The power node, read leniently.
inline constexpr NodeLine powerNode = Bounded(head::powerNode, bounds::lenientNodeLink);
inline constexpr NodeLine demandModel =
    Bounded({20, "demandModel", FieldKind::Number, "demand model (industry only)"}, bounds::industryDemandModel);
inline constexpr NodeLine shareSet = Bounded(
    {21, "shareSet", FieldKind::Number, "monthly distribution set (industry only)"}, bounds::industryShareSet);
inline constexpr NodeLine annualDemand = Bounded({22, "annualDemand", FieldKind::Number, "demand, kL (industry only)"}, bounds::volume);
inline constexpr NodeLine cropFactors =
    Bounded({24, "cropFactors", FieldKind::List, "crop factor of each month (industry only)"}, bounds::cropFactors);
inline constexpr NodeLine irrigatedArea = Bounded({26, "irrigatedArea", FieldKind::Number, "irrigated area (industry only)"}, bounds::area);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine soilEvapFactor =
    Bounded({28, "soilEvapFactor", FieldKind::Number, "soil evaporation factor (industry only)"}, bounds::evapFactor);
inline constexpr NodeLine returnFraction = Bounded({29, "returnFraction", FieldKind::Number,
                                         "fraction of the use returned as effluent"}, bounds::share);
inline constexpr NodeLine effluent = Bounded(
    {30, "effluent", FieldKind::List, "effluent: a field, salinity added, salinity factor"}, bounds::effluent);
inline constexpr NodeLine effluentQuality =
    Bounded({31, "effluentQuality", FieldKind::Number, "quality code of the effluent"}, bounds::qualityCode);
inline constexpr NodeLine soilCapacity =
    Bounded({33, "soilCapacity", FieldKind::Number, "soil store capacity, mm (industry only)"}, bounds::soilDepth);
inline constexpr NodeLine maxSupplySalinity = Bounded({39, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded({40, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine lastLine =
    Bounded({42, "lastLine", FieldKind::Text, "the file's last line; a shorter file is refused"}, bounds::presence);

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("indust"), std::string_view("textdemand")};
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
                                   powerNode,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   demandModel,
                                   shareSet,
                                   annualDemand,
                                   costs::costLine,
                                   cropFactors,
                                   irrigatedArea,
                                   supplyOrder,
                                   soilEvapFactor,
                                   returnFraction,
                                   effluent,
                                   effluentQuality,
                                   soilCapacity,
                                   maxSupplySalinity,
                                   maxSupplyQuality,
                                   lastLine};
// The observed-data kinds an industry compares: its drainage or its energy.
inline constexpr int kComparedKinds[]{1, 6};
inline constexpr KindLayout kLayout{"Industry and demand from a file", kKeywords, kLines, true, {}, {"an industry", kComparedKinds}};
}  // namespace industry

}  // namespace hm::nodefile
