#pragma once
// Flow from a file ("textinflow").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace inflow {
inline constexpr NodeLine secondNode{19, "secondNode", FieldKind::Number, "node that receives the base flow"};
inline constexpr NodeLine inflowModel{20, "inflowModel", FieldKind::Number, "inflow model type"};
inline constexpr NodeLine salinityMethod{21, "salinityMethod", FieldKind::Number, "inflow salinity method"};
inline constexpr NodeLine constantInflow =
    Bounded({22, "constantInflow", FieldKind::Number, "constant inflow"}, bounds::rate);
inline constexpr NodeLine constantSalinity{24, "constantSalinity", FieldKind::Number, "constant inflow salinity"};
inline constexpr NodeLine qualityCode{25, "qualityCode", FieldKind::Number, "quality code of the inflow"};
inline constexpr NodeLine baseflowSalinity{26, "baseflowSalinity", FieldKind::Number, "base flow salinity"};
inline constexpr NodeLine sourceValueA =
    PagesOnly({27, "sourceValueA", FieldKind::Number, "10, written when the inflow page picks a new source"});
inline constexpr NodeLine sourceValueB =
    PagesOnly({28, "sourceValueB", FieldKind::Number, "1, written when the inflow page picks a new source"});
inline constexpr NodeLine salinityA{29, "salinityA", FieldKind::Number, "salinity coefficient a"};
inline constexpr NodeLine salinityB{30, "salinityB", FieldKind::Number, "salinity coefficient b"};
inline constexpr NodeLine salinityC{31, "salinityC", FieldKind::Number, "salinity coefficient c"};
inline constexpr NodeLine areaHa{35, "areaHa", FieldKind::Number, "area the inflow stands for, ha"};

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
inline constexpr KindLayout kLayout{"Flow from a file", kKeywords, kLines};
}  // namespace inflow

}  // namespace hm::nodefile
