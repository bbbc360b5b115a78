#pragma once
// Aquifer with recharge and recovery bores ("ASR_bore").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace aquifer {
inline constexpr NodeLine keptFactor{16, "keptFactor", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine floorVolume = Bounded({20, "floorVolume", FieldKind::Number,
                                      "volume below which nothing is recovered, kL"}, bounds::volume);
inline constexpr NodeLine parcelSize = Bounded({21, "parcelSize", FieldKind::Number, "parcel size, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine naturalRecharge = Bounded({24, "naturalRecharge", FieldKind::Number, "natural recharge per day, kL"}, bounds::rate);
inline constexpr NodeLine injectionTarget{25, "injectionTarget", FieldKind::List,
                                          "a factor, then the injection target of each month"};
inline constexpr NodeLine extractionCap{26, "extractionCap", FieldKind::List,
                                        "offer depth, then the extraction limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine monthFractions{28, "monthFractions", FieldKind::List, "fractions of capacity of each month"};
inline constexpr NodeLine diffusionRate{29, "diffusionRate", FieldKind::Number, "diffusion rate, percent per day"};
inline constexpr NodeLine dailyLoss = Bounded({30, "dailyLoss", FieldKind::Number, "loss, percent per day"}, bounds::percent);
inline constexpr NodeLine scheduledExtraction{31, "scheduledExtraction", FieldKind::List,
                                              "yearly extraction and its distribution set"};
inline constexpr NodeLine rechargeSalinity = Bounded({32, "rechargeSalinity", FieldKind::Number,
                                           "salinity of the natural recharge"}, bounds::salinity);
inline constexpr NodeLine rechargeLine{33, "rechargeLine", FieldKind::List,
                                       "recharge method, base recharge, fraction, wetness reduction, draining factor, "
                                       "a kept value"};
inline constexpr NodeLine startVolume = Bounded({35, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({36, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startQuality = PagesOnly({37, "startQuality", FieldKind::Number, "starting quality code"});
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine waterQuality{44, "waterQuality", FieldKind::Number, "quality code of the water offered"};

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("ASR_bore")};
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
                                   keptFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   floorVolume,
                                   parcelSize,
                                   capacity,
                                   costs::costLine,
                                   naturalRecharge,
                                   injectionTarget,
                                   extractionCap,
                                   supplyOrder,
                                   monthFractions,
                                   diffusionRate,
                                   dailyLoss,
                                   scheduledExtraction,
                                   rechargeSalinity,
                                   rechargeLine,
                                   startVolume,
                                   startSalinity,
                                   startQuality,
                                   maxSupplySalinity,
                                   maxSupplyQuality,
                                   waterQuality};
inline constexpr KindLayout kLayout{"Aquifer", kKeywords, kLines};
}  // namespace aquifer

}  // namespace hm::nodefile
