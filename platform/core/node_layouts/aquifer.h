#pragma once
// Aquifer with recharge and recovery bores ("ASR_bore").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
// The offer depth (the newest water whose salinity is offered, and the factor of the hourly
// extraction limits that follow).
inline constexpr auto aquiferExtractionCap = MonthFields(
    std::array<FieldBound, 1>{{{0, {}, "offer depth", Quantity::Volume}}}, "extraction limit", Quantity::Rate);
// The scheduled extraction: a year's amount and the monthly-shares line of usedistribution.txt
// it follows (0 to 9: the line itself, counted from 0).
inline constexpr FieldBound aquiferExtraction[]{{0, {}, "yearly extraction", Quantity::Volume},
                                                ReadWith(WholeReading::PlusTenThousandth, CountField(1, "distribution line", 0, 9)),
                                                AnyValueField(kEveryField, {}, reasons::kept)};
// The recharge line: the method (1 managed, 2 natural; any other whole number none), the base recharge an hour, the
// fraction of the inflow recharged, the wetness reduction, the wetness's draining factor an
// hour, and a value kept.
inline constexpr FieldBound aquiferRecharge[]{ReadWith(WholeReading::PlusTenThousandth, AnyWholeField(0, "recharge method")),
                                              {1, {}, "base recharge", Quantity::Rate},
                                              {2, {}, "recharge fraction", Quantity::Share},
                                              {3, {}, "wetness reduction", Quantity::Share},
                                              {4, {}, "draining factor", Quantity::Share},
                                              AnyValueField(kEveryField, {}, reasons::kept)};
}  // namespace bounds

namespace aquifer {
// The power node and the outlet, read leniently.
inline constexpr NodeLine powerNode = Bounded(head::powerNode, bounds::lenientNodeLink);
inline constexpr NodeLine drainTo = Bounded(head::drainTo, bounds::lenientNodeLink);
inline constexpr NodeLine keptFactor =
    Bounded({16, "keptFactor", FieldKind::Number, "kept, not used by the model"}, bounds::kept);
inline constexpr NodeLine floorVolume = Bounded({20, "floorVolume", FieldKind::Number,
                                      "volume below which nothing is recovered, kL"}, bounds::volume);
inline constexpr NodeLine parcelSize = Bounded({21, "parcelSize", FieldKind::Number, "parcel size, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine naturalRecharge = Bounded({24, "naturalRecharge", FieldKind::Number, "natural recharge per day, kL"}, bounds::rate);
inline constexpr NodeLine injectionTarget = Bounded(
    {25, "injectionTarget", FieldKind::List, "a factor, then the injection target of each month"},
    bounds::baseThenMonthRates);
inline constexpr NodeLine extractionCap = Bounded(
    {26, "extractionCap", FieldKind::List, "offer depth, then the extraction limit of each month"},
    bounds::aquiferExtractionCap);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine monthFractions =
    Bounded({28, "monthFractions", FieldKind::List, "fractions of capacity of each month"}, bounds::monthShares);
inline constexpr NodeLine diffusionRate =
    Bounded({29, "diffusionRate", FieldKind::Number, "diffusion rate, percent per day"}, bounds::kept);
inline constexpr NodeLine dailyLoss = Bounded({30, "dailyLoss", FieldKind::Number, "loss, percent per day"}, bounds::percent);
inline constexpr NodeLine scheduledExtraction = Bounded(
    {31, "scheduledExtraction", FieldKind::List, "yearly extraction and its distribution set"},
    bounds::aquiferExtraction);
inline constexpr NodeLine rechargeSalinity = Bounded({32, "rechargeSalinity", FieldKind::Number,
                                           "salinity of the natural recharge"}, bounds::salinity);
inline constexpr NodeLine rechargeLine = Bounded({33, "rechargeLine", FieldKind::List,
                                                  "recharge method, base recharge, fraction, wetness reduction, "
                                                  "draining factor, a kept value"},
                                                 bounds::aquiferRecharge);
inline constexpr NodeLine startVolume = Bounded({35, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({36, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startQuality = PagesOnly({37, "startQuality", FieldKind::Number, "starting quality code"});
inline constexpr NodeLine maxSupplySalinity = Bounded(
    {40, "maxSupplySalinity", FieldKind::Number, "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded(
    {41, "maxSupplyQuality", FieldKind::Number, "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine waterQuality =
    Bounded({44, "waterQuality", FieldKind::Number, "quality code of the water offered"}, bounds::qualityCode);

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
                                   powerNode,
                                   keptFactor,
                                   head::dataFileFlags,
                                   DrainLine(drainTo),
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
// The observed-data kinds an aquifer compares: its release, its volume or the salinity of its supply.
inline constexpr int kComparedKinds[]{1, 2, 4};
inline constexpr KindLayout kLayout{"Aquifer", kKeywords, kLines, true, {}, {"an aquifer", kComparedKinds}};
}  // namespace aquifer

}  // namespace hm::nodefile
