#pragma once
// Rural catchment ("rural").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace rural {
inline constexpr NodeLine secondNode{19, "secondNode", FieldKind::Number, "node that receives the base flow"};
inline constexpr NodeLine areaHa = Bounded({20, "areaHa", FieldKind::Number, "catchment area, ha"}, bounds::area);
inline constexpr NodeLine parameterSet{21, "parameterSet", FieldKind::Number,
                                       "rainfall-runoff parameter set of catch.txt"};
inline constexpr NodeLine salinityMethod{24, "salinityMethod", FieldKind::Number, "runoff salinity method"};
inline constexpr NodeLine salinityCoefficients{25, "salinityCoefficients", FieldKind::List,
                                               "runoff salinity coefficients a, b, c"};
inline constexpr NodeLine constantSalinity{26, "constantSalinity", FieldKind::Number, "constant runoff salinity"};
inline constexpr NodeLine qualityCode{27, "qualityCode", FieldKind::Number, "quality code of the runoff"};
inline constexpr NodeLine soilStore{33, "soilStore", FieldKind::Number, "starting soil store"};
inline constexpr NodeLine groundStore{34, "groundStore", FieldKind::Number, "starting groundwater store"};
inline constexpr NodeLine baseflowSalinity{35, "baseflowSalinity", FieldKind::Number, "base flow salinity"};
inline constexpr NodeLine saltFactor{36, "saltFactor", FieldKind::Number, "salt factor"};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("rural")};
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
                                   head::fevaFile,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   DrainLine(secondNode),
                                   areaHa,
                                   parameterSet,
                                   salinityMethod,
                                   salinityCoefficients,
                                   constantSalinity,
                                   qualityCode,
                                   catchment::routing,
                                   soilStore,
                                   groundStore,
                                   baseflowSalinity,
                                   saltFactor};
inline constexpr KindLayout kLayout{"Rural catchment", kKeywords, kLines};
}  // namespace rural

}  // namespace hm::nodefile
