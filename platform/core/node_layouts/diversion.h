#pragma once
// Diversion or weir ("diversion").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace diversion {
inline constexpr NodeLine keptFactor{16, "keptFactor", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine divertTo{19, "divertTo", FieldKind::Number, "node that receives the water diverted"};
inline constexpr NodeLine keptCode{20, "keptCode", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine sumpSize = Bounded({21, "sumpSize", FieldKind::Number, "sump size, kL"}, bounds::volume);
inline constexpr NodeLine unusedCostLine{23, "unusedCostLine", FieldKind::Tagged, "must be there; not read"};
inline constexpr NodeLine salinityLimit = Bounded({24, "salinityLimit", FieldKind::Number, "salinity limit of the water diverted"}, bounds::salinity);
inline constexpr NodeLine qualityLimit{25, "qualityLimit", FieldKind::Number, "quality limit of the water diverted"};
inline constexpr NodeLine options{33, "options", FieldKind::Number, "option bits"};
inline constexpr NodeLine monthMask{34, "monthMask", FieldKind::Number,
                                    "months of diversion, bit 11 January to bit 0 December"};
inline constexpr NodeLine maxDivertRate = Bounded({35, "maxDivertRate", FieldKind::List,
                                        "the most diverted, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflow{36, "baseflow", FieldKind::List, "base flow passed on, then each month's factor"};
inline constexpr NodeLine divertFraction{37, "divertFraction", FieldKind::List,
                                         "fraction diverted, then each month's factor"};
inline constexpr NodeLine forceRelease =
    PagesOnly({38, "forceRelease", FieldKind::Number, "as a store's, kept where the file has it"});

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("diversion")};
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
                                   keptFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   DrainLine(divertTo),
                                   keptCode,
                                   sumpSize,
                                   unusedCostLine,
                                   salinityLimit,
                                   qualityLimit,
                                   options,
                                   monthMask,
                                   maxDivertRate,
                                   baseflow,
                                   divertFraction,
                                   forceRelease};
inline constexpr KindLayout kLayout{"Diversion", kKeywords, kLines};
}  // namespace diversion

}  // namespace hm::nodefile
