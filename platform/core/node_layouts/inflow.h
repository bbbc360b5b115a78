#pragma once
// Flow from a file ("textinflow").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"
#include "platform/core/node_layouts/rural.h"

namespace hm::nodefile {

namespace inflow {
// 0 no flow (a template's line not yet set), 100 the series with a constant salinity, 101 the
// series with its salinity column, 103 the series with the flow-salinity relation, 104 the
// constant inflow.
inline constexpr int kInflowModelCodes[]{0, 100, 101, 103, 104};
inline constexpr FieldBound inflowModelDomain[]{CodeField(0, {}, kInflowModelCodes)};
// The salinity method (as a rural catchment's: 3 and above the relation, 103 among them),
// read as a number and truncated.
inline constexpr FieldBound salinityMethodDomain[]{ReadWith(WholeReading::Truncated, AnyWholeField(0, {}))};
inline constexpr FieldBound coefficientDomain[]{
    AnyValueField(0, {}, "a coefficient of the flow-salinity relation: a power of ten, a slope or a salinity")};

inline constexpr NodeLine secondNode =
    Bounded({19, "secondNode", FieldKind::Number, "node that receives the base flow; 9000 or more none"},
            bounds::nodeLink);
inline constexpr NodeLine inflowModel =
    Bounded({20, "inflowModel", FieldKind::Number, "inflow model type"}, inflowModelDomain);
inline constexpr NodeLine salinityMethod =
    Bounded({21, "salinityMethod", FieldKind::Number, "inflow salinity method"}, salinityMethodDomain);
inline constexpr NodeLine constantInflow =
    Bounded({22, "constantInflow", FieldKind::Number, "constant inflow"}, bounds::rate);
inline constexpr NodeLine constantSalinity =
    Bounded({24, "constantSalinity", FieldKind::Number, "constant inflow salinity"}, bounds::salinity);
inline constexpr NodeLine qualityCode =
    Bounded({25, "qualityCode", FieldKind::Number, "quality code of the inflow"}, bounds::qualityCode);
inline constexpr NodeLine baseflowSalinity =
    Bounded({26, "baseflowSalinity", FieldKind::Number, "base flow salinity"}, bounds::salinity);
inline constexpr NodeLine sourceValueA =
    PagesOnly({27, "sourceValueA", FieldKind::Number, "10, written when the inflow page picks a new source"});
inline constexpr NodeLine sourceValueB =
    PagesOnly({28, "sourceValueB", FieldKind::Number, "1, written when the inflow page picks a new source"});
inline constexpr NodeLine salinityA =
    Bounded({29, "salinityA", FieldKind::Number, "salinity coefficient a"}, coefficientDomain);
inline constexpr NodeLine salinityB =
    Bounded({30, "salinityB", FieldKind::Number, "salinity coefficient b"}, coefficientDomain);
inline constexpr NodeLine salinityC =
    Bounded({31, "salinityC", FieldKind::Number, "salinity coefficient c"}, coefficientDomain);
inline constexpr NodeLine areaHa =
    Bounded({35, "areaHa", FieldKind::Number, "area the inflow stands for, ha"}, bounds::area);

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("textinflow")};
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
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   DrainLine(secondNode),
                                   inflowModel,
                                   salinityMethod,
                                   constantInflow,
                                   constantSalinity,
                                   qualityCode,
                                   baseflowSalinity,
                                   sourceValueA,
                                   sourceValueB,
                                   salinityA,
                                   salinityB,
                                   salinityC,
                                   areaHa};
inline constexpr KindLayout kLayout{"Flow from a file", kKeywords, kLines, true, {}, catchment::kCompared};
}  // namespace inflow

}  // namespace hm::nodefile
