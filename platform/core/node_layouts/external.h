#pragma once
// External store ("external").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"
#include "platform/core/node_layouts/store.h"

namespace hm::nodefile {

namespace external {
inline constexpr FieldBound monthFractionsDomain[]{{kEveryField, {}, "fraction of the volume", Quantity::MonthFactor}};

// The store's reader reads the head: the power node and the first outlet read as a store's,
// leniently.
inline constexpr NodeLine powerNode = store::powerNode;
inline constexpr NodeLine drainTo = store::drainTo;
inline constexpr NodeLine minimumVolume =
    Bounded({20, "minimumVolume", FieldKind::Number, "read, and replaced by 0"}, store::keptDomain);
inline constexpr NodeLine volume = Bounded({22, "volume", FieldKind::Number, "volume available each day, kL"}, bounds::volume);
inline constexpr NodeLine supplyOrder =
    Bounded({24, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine monthFractions = Bounded(
    {26, "monthFractions", FieldKind::List, "fraction of the volume offered each month"}, monthFractionsDomain);
inline constexpr NodeLine salinity = Bounded({27, "salinity", FieldKind::Number, "salinity of the water"}, bounds::salinity);
inline constexpr NodeLine qualityCode =
    Bounded({28, "qualityCode", FieldKind::Number, "quality code of the water"}, bounds::qualityCode);
inline constexpr NodeLine startValueA = Bounded(
    {29, "startValueA", FieldKind::Number, "starting value kept, not used by the model"}, store::keptDomain);
inline constexpr NodeLine startValueB = Bounded(
    {30, "startValueB", FieldKind::Number, "starting value kept, not used by the model"}, store::keptDomain);

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("external")};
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
                                   DrainLine(drainTo),
                                   minimumVolume,
                                   volume,
                                   costs::costLine,
                                   supplyOrder,
                                   monthFractions,
                                   salinity,
                                   qualityCode,
                                   startValueA,
                                   startValueB};
inline constexpr KindLayout kLayout{"External store", kKeywords, kLines, true, {}, store::kCompared};
}  // namespace external

}  // namespace hm::nodefile
