#pragma once
// Splitter, confluence and controller ("splitter", "confluence", "controller").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace junction {
inline constexpr NodeLine iconChoice =
    PagesOnly({19, "iconChoice", FieldKind::Number,
               "icon of a confluence: 1 dot, 2 confluence, 3 gauge; 0 the dot, never changed"});
inline constexpr NodeLine evapAreaBase{21, "evapAreaBase", FieldKind::Number, "evaporating area: base"};
inline constexpr NodeLine evapAreaFactor{22, "evapAreaFactor", FieldKind::Number, "evaporating area: factor"};
inline constexpr NodeLine evapAreaExponent{23, "evapAreaExponent", FieldKind::Number, "evaporating area: exponent"};
inline constexpr NodeLine junctionFlags{24, "junctionFlags", FieldKind::Number, "option flags"};
inline constexpr NodeLine rechargeFraction1 = Bounded({25, "rechargeFraction1", FieldKind::Number,
                                            "share of the split to store 1"}, bounds::share);
inline constexpr NodeLine rechargeFraction2 = Bounded({26, "rechargeFraction2", FieldKind::Number,
                                            "share of the split to store 2"}, bounds::share);
inline constexpr NodeLine dischargeIndex1{27, "dischargeIndex1", FieldKind::Number, "discharge index of store 1"};
inline constexpr NodeLine dischargeIndex2{28, "dischargeIndex2", FieldKind::Number, "discharge index of store 2"};
inline constexpr NodeLine dischargeIndex3{29, "dischargeIndex3", FieldKind::Number, "discharge index of store 3"};
inline constexpr NodeLine salinity{31, "salinity", FieldKind::List, "salinity option and its three coefficients"};
inline constexpr NodeLine routing = Bounded({32, "routing", FieldKind::List,
                                  "routing method, three parameters and the lag in sub-steps"}, bounds::routing);
inline constexpr NodeLine baseRecharge{33, "baseRecharge", FieldKind::Number, "base recharge"};
inline constexpr NodeLine wetnessFactor{34, "wetnessFactor", FieldKind::Number, "wetness factor"};
inline constexpr NodeLine drainDecay{35, "drainDecay", FieldKind::Number, "drain decay"};
inline constexpr NodeLine minDailyLoss{36, "minDailyLoss", FieldKind::Number, "least loss per day"};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("splitter"), std::string_view("confluence"),
                                       std::string_view("controller")};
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
                                   iconChoice,
                                   evapAreaBase,
                                   evapAreaFactor,
                                   evapAreaExponent,
                                   junctionFlags,
                                  rechargeFraction1,
                                  rechargeFraction2,
                                  dischargeIndex1,
                                  dischargeIndex2,
                                  dischargeIndex3,
                                   salinity,
                                   routing,
                                   baseRecharge,
                                   wetnessFactor,
                                   drainDecay,
                                   minDailyLoss};
inline constexpr KindLayout kLayout{"Splitter, confluence and controller", kKeywords, kLines};
}  // namespace junction

}  // namespace hm::nodefile
