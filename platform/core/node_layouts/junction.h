#pragma once
// Splitter, confluence and controller ("splitter", "confluence", "controller").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace junction {
// The outlet, cut toward zero from the 32-bit float the junction reads it as.
inline constexpr NodeLine drainTo = Bounded(head::drainTo, bounds::cutNodeLink);
inline constexpr NodeLine iconChoice =
    PagesOnly({19, "iconChoice", FieldKind::Number,
               "icon of a confluence: 1 dot, 2 confluence, 3 gauge; 0 the dot, never changed"});
// The option flags: 1 the groundwater split, 4 the loss model, 8 no routing, 16 implicit and
// 32 explicit power-law routing, 64 the FEVA table's routing.
inline constexpr FieldBound junctionFlagsDomain[]{CountField(0, {}, 0, 127)};
inline constexpr int kNoRoutingFlag = 0x08;
inline constexpr int kImplicitRoutingFlag = 0x10;
inline constexpr int kExplicitRoutingFlag = 0x20;
// A junction routed by a power law (its flags) passes nothing with a first routing parameter
// of 0 or below: the flow would stay in its routing store for good. Both programs refuse such
// a line with this text; none where the flags route otherwise or the parameter is above 0.
inline std::optional<std::string> PowerLawRoutingRefusal(int flags, int method, double parameter1) {
    const bool powerLaw = !(flags & kNoRoutingFlag) && (flags & (kImplicitRoutingFlag | kExplicitRoutingFlag));
    if (!powerLaw || parameter1 > 0.0) return std::nullopt;
    return formatPrintf("routing method %i with parameter 1 of %g passes no water - parameter 1 must be above 0", method,
                        parameter1);
}
// The split's salinity: 0 the ground stores', 1 the power law of the outflow depth, 2 the
// three stores' own salinities.
inline constexpr int kSalinityOptionCodes[]{0, 1, 2};
inline constexpr FieldBound salinityDomain[]{
    ReadWith(WholeReading::PlusThousandth, CodeField(0, "salinity option", kSalinityOptionCodes)),
    AnyValueField(kEveryField, "salinity coefficient",
                  "a coefficient of the option: a power of ten, a slope, a cap or a store's salinity")};
// The option flags choose the routing: the method number is only kept.
inline constexpr FieldBound routingDomains[]{
    AnyValueField(0, "routing method", "kept, no model uses it: the option flags choose the routing"),
    AnyValueField(1, "routing factor RF1", catchment::kRoutingCoefficient),
    {2, {}, "routing factor RF2", Quantity::Exponent},
    AnyValueField(3, "routing factor RF3", catchment::kRoutingCoefficient),
    ReadWith(WholeReading::PlusThousandth, CountField(4, "lag in sub-steps", 0, 24))};
inline constexpr FieldBound evapAreaFactorDomain[]{
    AnyValueField(0, {}, "multiplies a power of the flow into an area: its size follows the flow's unit")};
inline constexpr FieldBound exponentDomain[]{{0, {}, {}, Quantity::Exponent}};
inline constexpr FieldBound factorDomain[]{{0, {}, {}, Quantity::Factor}};
// A junction has a calibration but no modelled value of any observed-data kind. A gauge's
// flow is still taken: the run shows it beside the counted outflow.
inline constexpr int kUncomparedKinds[]{1};
inline constexpr ComparedKinds kCompared{
    "a junction", {}, kUncomparedKinds,
    "a junction's flow is not compared in acalibrate.csv; its observed data and counted outflow show in the results"};
inline constexpr NodeLine evapAreaBase =
    Bounded({21, "evapAreaBase", FieldKind::Number, "evaporating area: base"}, bounds::area);
inline constexpr NodeLine evapAreaFactor =
    Bounded({22, "evapAreaFactor", FieldKind::Number, "evaporating area: factor"}, evapAreaFactorDomain);
inline constexpr NodeLine evapAreaExponent =
    Bounded({23, "evapAreaExponent", FieldKind::Number, "evaporating area: exponent"}, exponentDomain);
inline constexpr NodeLine junctionFlags =
    Bounded({24, "junctionFlags", FieldKind::Number, "option flags"}, junctionFlagsDomain);
inline constexpr NodeLine rechargeFraction1 = Bounded({25, "rechargeFraction1", FieldKind::Number,
                                            "share of the split to store 1"}, bounds::share);
inline constexpr NodeLine rechargeFraction2 = Bounded({26, "rechargeFraction2", FieldKind::Number,
                                            "share of the split to store 2"}, bounds::share);
// The share of a store that stays in it over a day.
inline constexpr NodeLine dischargeIndex1 =
    Bounded({27, "dischargeIndex1", FieldKind::Number, "discharge index of store 1"}, bounds::share);
inline constexpr NodeLine dischargeIndex2 =
    Bounded({28, "dischargeIndex2", FieldKind::Number, "discharge index of store 2"}, bounds::share);
inline constexpr NodeLine dischargeIndex3 =
    Bounded({29, "dischargeIndex3", FieldKind::Number, "discharge index of store 3"}, bounds::share);
inline constexpr NodeLine salinity =
    Bounded({31, "salinity", FieldKind::List, "salinity option and its three coefficients"}, salinityDomain);
inline constexpr NodeLine routing = Bounded({32, "routing", FieldKind::List,
                                  "routing method, three parameters and the lag in sub-steps"}, routingDomains);
inline constexpr NodeLine baseRecharge =
    Bounded({33, "baseRecharge", FieldKind::Number, "base recharge"}, bounds::rate);
inline constexpr NodeLine wetnessFactor =
    Bounded({34, "wetnessFactor", FieldKind::Number, "wetness factor"}, factorDomain);
inline constexpr NodeLine drainDecay = Bounded({35, "drainDecay", FieldKind::Number, "drain decay"}, factorDomain);
inline constexpr NodeLine minDailyLoss =
    Bounded({36, "minDailyLoss", FieldKind::Number, "least loss per day"}, bounds::rate);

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
                                   DrainLine(drainTo),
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
inline constexpr KindLayout kLayout{"Splitter, confluence and controller", kKeywords, kLines, true, {}, kCompared};
}  // namespace junction

}  // namespace hm::nodefile
