#pragma once
// Wetland ("wetland"): the store's file, read by the wetland's model.
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace wetland {
inline constexpr NodeLine secondOutlet{19, "secondOutlet", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit{25, "supplyInLimit", FieldKind::List,
                                        "a factor, then the most asked of the sources per day in each month"};
inline constexpr NodeLine supplyOutLimit{26, "supplyOutLimit", FieldKind::List,
                                         "a factor, then the supply limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine targetVolume{28, "targetVolume", FieldKind::List,
                                       "target volume of each month, fraction of capacity"};
inline constexpr NodeLine volumeArea{29, "volumeArea", FieldKind::List,
                                     "volume-area method (0 power function, 2 FEVA file) and its seven factors"};
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage method and its four parameters"}, bounds::seepage);
inline constexpr NodeLine scheduledExtraction{
    31, "scheduledExtraction", FieldKind::List,
    "yearly extraction (fraction of capacity), distribution set, three values kept"};
inline constexpr NodeLine outletRule{32, "outletRule", FieldKind::List,
                                     "a code and three values, kept, not used by the model"};
inline constexpr NodeLine qualityDecay{33, "qualityDecay", FieldKind::List, "quality decay rate and two values, kept"};
inline constexpr NodeLine keptValue{34, "keptValue", FieldKind::Number, "kept, not used by the model"};
// The treatment page's mixing share: the page judges what it writes by the bound, and the
// wetland's model uses no mixing volume.
inline constexpr NodeLine mixingVolume = PagesOnly(
    Bounded({35, "mixingVolume", FieldKind::Number, "water mixing share, a fraction of capacity"}, bounds::share));
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine keptLimits{42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model",
                                     3};
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA{47, "startValueA", FieldKind::Number,
                                      "quality code the wetland treats to (treatment page); not used by the model"};
inline constexpr NodeLine startValueB{48, "startValueB", FieldKind::Number,
                                      "quality code the wetland treats from (treatment page); not used by the model"};
inline constexpr NodeLine startQuality{49, "startQuality", FieldKind::Number, "starting quality code"};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("wetland")};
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
                                   head::powerNode,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   secondOutlet,
                                   minimumVolume,
                                   capacity,
                                   costs::costLine,
                                   evapMonthFactors,
                                   supplyInLimit,
                                   supplyOutLimit,
                                   supplyOrder,
                                   targetVolume,
                                   volumeArea,
                                   seepageLine,
                                   scheduledExtraction,
                                   outletRule,
                                   qualityDecay,
                                   keptValue,
                                   mixingVolume,
                                   maxSupplySalinity,
                                   maxSupplyQuality,
                                   keptLimits,
                                   startVolume,
                                   startSalinity,
                                   startValueA,
                                   startValueB,
                                   startQuality};
inline constexpr KindLayout kLayout{"Wetland", kKeywords, kLines};
}  // namespace wetland

}  // namespace hm::nodefile
