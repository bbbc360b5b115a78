#pragma once
// Reservoir, tank and off-stream store ("reservoir", "tank", "offstream").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace store {
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine sumpCapacity = Bounded({21, "sumpCapacity", FieldKind::Number, "sump capacity, kL"}, bounds::volume);
inline constexpr NodeLine fullVolume = Bounded({22, "fullVolume", FieldKind::Number, "full supply volume, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit{25, "supplyInLimit", FieldKind::List,
                                        "a factor, then the most asked of the sources per day in each month"};
inline constexpr NodeLine supplyOutLimit{26, "supplyOutLimit", FieldKind::List,
                                         "the day's supply limit, then the supply limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine targetVolume{28, "targetVolume", FieldKind::List,
                                       "target volume of each month, fraction of full"};
inline constexpr NodeLine volumeArea{29, "volumeArea", FieldKind::List,
                                     "volume-area method (0 power function, 2 FEVA file) and its six factors"};
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage model and its four parameters"}, bounds::seepage);
inline constexpr NodeLine scheduledRelease{31, "scheduledRelease", FieldKind::List,
                                           "yearly release (fraction of full), distribution set, mode, salinity switch "
                                           "and salinity"};
inline constexpr NodeLine spillOutlet{32, "spillOutlet", FieldKind::List,
                                      "how water above the full volume leaves: method and three factors"};
inline constexpr NodeLine storageFlags{33, "storageFlags", FieldKind::Number, "store option flags"};
inline constexpr NodeLine monthMask{34, "monthMask", FieldKind::Number,
                                    "months of diversion into the store, bit 11 January to bit 0 December"};
inline constexpr NodeLine divertRate = Bounded({35, "divertRate", FieldKind::List,
                                     "the most diverted per day, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflowToPass{36, "baseflowToPass", FieldKind::List, "base flow passed on, of each month"};
inline constexpr NodeLine divertFraction{37, "divertFraction", FieldKind::List,
                                         "fraction of the flow diverted, of each month"};
inline constexpr NodeLine forceRelease =
    PagesOnly({38, "forceRelease", FieldKind::Number, "1: the store is forced to supply the base flow"});
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine keptLimits{42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model",
                                     3};
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA{48, "startValueA", FieldKind::Number,
                                      "starting value kept, not used by the model"};
inline constexpr NodeLine startValueB{49, "startValueB", FieldKind::Number,
                                      "starting quality code (storage page); not used by the model"};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("reservoir"), std::string_view("tank"),
                                    std::string_view("offstream")};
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
                                   minimumVolume,
                                   sumpCapacity,
                                   fullVolume,
                                   costs::costLine,
                                   evapMonthFactors,
                                   supplyInLimit,
                                   supplyOutLimit,
                                   supplyOrder,
                                   targetVolume,
                                   volumeArea,
                                   seepageLine,
                                   scheduledRelease,
                                   spillOutlet,
                                   storageFlags,
                                   monthMask,
                                   divertRate,
                                   baseflowToPass,
                                   divertFraction,
                                   forceRelease,
                                   maxSupplySalinity,
                                   maxSupplyQuality,
                                   keptLimits,
                                   startVolume,
                                   startSalinity,
                                   startValueA,
                                   startValueB};
inline constexpr KindLayout kLayout{"Reservoir, tank and off-stream store", kKeywords, kLines};
}  // namespace store

}  // namespace hm::nodefile
