#pragma once
// Industry and demand from a file ("indust", "textdemand"); a demand series reads no demand lines.
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace industry {
inline constexpr NodeLine demandModel{20, "demandModel", FieldKind::Number, "demand model (industry only)"};
inline constexpr NodeLine shareSet{21, "shareSet", FieldKind::Number, "monthly distribution set (industry only)"};
inline constexpr NodeLine annualDemand = Bounded({22, "annualDemand", FieldKind::Number, "demand, kL (industry only)"}, bounds::volume);
inline constexpr NodeLine cropFactors{24, "cropFactors", FieldKind::List, "crop factor of each month (industry only)"};
inline constexpr NodeLine irrigatedArea = Bounded({26, "irrigatedArea", FieldKind::Number, "irrigated area (industry only)"}, bounds::area);
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine soilEvapFactor{28, "soilEvapFactor", FieldKind::Number,
                                         "soil evaporation factor (industry only)"};
inline constexpr NodeLine returnFraction = Bounded({29, "returnFraction", FieldKind::Number,
                                         "fraction of the use returned as effluent"}, bounds::share);
inline constexpr NodeLine effluent{30, "effluent", FieldKind::List,
                                   "effluent: a field, salinity added, salinity factor"};
inline constexpr NodeLine effluentQuality{31, "effluentQuality", FieldKind::Number, "quality code of the effluent"};
inline constexpr NodeLine soilCapacity{33, "soilCapacity", FieldKind::Number, "soil store capacity (industry only)"};
inline constexpr NodeLine maxSupplySalinity = Bounded({39, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded({40, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine lastLine{42, "lastLine", FieldKind::Text, "the file's last line; a shorter file is refused"};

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
                                   head::powerNode,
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
inline constexpr KindLayout kLayout{"Industry and demand from a file", kKeywords, kLines};
}  // namespace industry

}  // namespace hm::nodefile
