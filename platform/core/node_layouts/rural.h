#pragma once
// Rural catchment ("rural").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace rural {
// Runoff salinity: 0 and below the constant salinity, 1 the power law of the runoff depth,
// 2 the mixing of two salinities, 3 and above coefficient c with its floor: any whole number.
// A set of catch.txt (its line): a set the file does not hold ends the set-up.
inline constexpr FieldBound parameterSetDomain[]{CountField(0, {}, 1, 9999)};
inline constexpr FieldBound salinityMethodDomain[]{AnyWholeField(0, {})};
inline constexpr FieldBound salinityCoefficientsDomain[]{
    AnyValueField(kEveryField, "salinity coefficient",
                  "a coefficient of the flow-salinity relation: a power of ten, a slope or a salinity")};
// The starting stores: a depth of water, 0 or more.
inline constexpr FieldBound storeDomain[]{{0, {}, {}, Quantity::StoreDepth}};
inline constexpr FieldBound saltFactorDomain[]{
    AnyValueField(0, {}, "multiplies the salt the runoff carries, not its water")};

inline constexpr NodeLine secondNode =
    Bounded({19, "secondNode", FieldKind::Number, "node that receives the base flow; 9000 or more none"},
            bounds::nodeLink);
inline constexpr NodeLine areaHa = Bounded({20, "areaHa", FieldKind::Number, "catchment area, ha"}, bounds::area);
inline constexpr NodeLine parameterSet = Bounded({21, "parameterSet", FieldKind::Number,
                                       "rainfall-runoff parameter set of catch.txt"}, parameterSetDomain);
inline constexpr NodeLine salinityMethod =
    Bounded({24, "salinityMethod", FieldKind::Number, "runoff salinity method"}, salinityMethodDomain);
inline constexpr NodeLine salinityCoefficients = Bounded({25, "salinityCoefficients", FieldKind::List,
                                               "runoff salinity coefficients a, b, c"}, salinityCoefficientsDomain);
inline constexpr NodeLine constantSalinity =
    Bounded({26, "constantSalinity", FieldKind::Number, "constant runoff salinity"}, bounds::salinity);
inline constexpr NodeLine qualityCode =
    Bounded({27, "qualityCode", FieldKind::Number, "quality code of the runoff"}, bounds::qualityCode);
inline constexpr NodeLine soilStore =
    Bounded({33, "soilStore", FieldKind::Number, "starting soil store, mm"}, storeDomain);
inline constexpr NodeLine groundStore =
    Bounded({34, "groundStore", FieldKind::Number, "starting groundwater store, mm"}, storeDomain);
inline constexpr NodeLine baseflowSalinity =
    Bounded({35, "baseflowSalinity", FieldKind::Number, "base flow salinity"}, bounds::salinity);
inline constexpr NodeLine saltFactor = Bounded({36, "saltFactor", FieldKind::Number, "salt factor"}, saltFactorDomain);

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
inline constexpr KindLayout kLayout{"Rural catchment", kKeywords, kLines, true, {}, catchment::kCompared};
}  // namespace rural

}  // namespace hm::nodefile
