#pragma once
// Reservoir, tank and off-stream store ("reservoir", "tank", "offstream").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace store {
// A place in the order the supplied nodes draw in.
// The surface area: 0 the power function of the volume (coefficient, exponent, base area, a
// second coefficient and exponent above the break volume), 1 no area (no rain on the store,
// no evaporation), 2 the FEVA file.
inline constexpr int kVolumeAreaCodes[]{0, 1, 2};
inline constexpr FieldBound volumeAreaDomain[]{
    ReadWith(WholeReading::PlusTenThousandth, CodeField(0, "volume-area method", kVolumeAreaCodes)),
    {2, {}, "volume-area exponent", Quantity::Exponent},
    {5, {}, "volume-area exponent", Quantity::Exponent},
    {6, {}, "break volume", Quantity::Volume},
    AnyValueField(kEveryField, "volume-area factor",
                  "a coefficient or base area of the power function: the areas it gives are judged as the "
                  "table is built")};
// Seepage: 0 none, 1 a rate less what has seeped, 2 a power of the level above a level, 3 a rate
// over the surface area.
inline constexpr int kSeepageCodes[]{0, 1, 2, 3};
inline constexpr FieldBound seepageDomain[]{ReadWith(WholeReading::PlusTenth, CodeField(0, "seepage model", kSeepageCodes)),
                                            bounds::seepage[0], bounds::seepage[1], bounds::seepage[2],
                                            bounds::seepage[3]};
// The scheduled release: its mode (0 to the supplied nodes, 1 downstream) and whether a salinity
// above the release salinity sets it off.
inline constexpr int kReleaseModeCodes[]{0, 1};
inline constexpr int kSwitchCodes[]{0, 1};
inline constexpr FieldBound scheduledReleaseDomain[]{
    {0, {}, "yearly release", Quantity::Factor},
    bounds::LenientDistributionSetField(1),
    ReadLeniently(CodeField(2, "release mode", kReleaseModeCodes)),
    ReadLeniently(CodeField(3, "salinity switch", kSwitchCodes)),
    {4, {}, "release salinity", Quantity::Salinity}};
// The spill above the full volume: 0 all at once, 1 and 6 the power laws, 8 the FEVA table;
// 2 no outlet (the store lets nothing out above full).
inline constexpr int kSpillCodes[]{0, 1, 2, 6, 8};
inline constexpr FieldBound spillOutletDomain[]{
    ReadWith(WholeReading::PlusTenThousandth, CodeField(0, "spill method", kSpillCodes)),
    NotBelowZeroUnder(catchment::kPowerLawCodes, AnyValueField(1, "outlet factor 1", catchment::kRoutingCoefficient)),
    {2, {}, "outlet factor 2", Quantity::Exponent},
    AnyValueField(3, "outlet factor 3", catchment::kRoutingCoefficient)};
// 1 divert from the stream, 2 only into the room below full, 4 make up a base flow shortfall.
inline constexpr FieldBound storageFlagsDomain[]{CountField(0, {}, 0, 7)};
inline constexpr FieldBound monthMaskDomain[]{CountField(0, {}, 0, 4095)};
inline constexpr FieldBound targetDomain[]{{kEveryField, {}, "target volume", Quantity::Share}};
inline constexpr FieldBound keptDomain[]{AnyValueField(0, {}, "kept, no model uses it")};
inline constexpr std::array<FieldBound, 13> dayLimitThenFactors = [] {
    std::array<FieldBound, 13> b = bounds::rateThenFactors;
    b[0].name = "the day's limit";
    return b;
}();
inline constexpr std::array<FieldBound, 13> shareThenFactors = [] {
    std::array<FieldBound, 13> b = bounds::rateThenFactors;
    b[0] = {0, {}, "fraction diverted", Quantity::Share};
    return b;
}();
// The observed-data kinds a store compares: its outflow, its volume or its salinity.
inline constexpr int kComparedKinds[]{1, 2, 4};
inline constexpr ComparedKinds kCompared{"a store", kComparedKinds};
// The power node and the first outlet, read leniently.
inline constexpr NodeLine powerNode = Bounded(head::powerNode, bounds::lenientNodeLink);
inline constexpr NodeLine drainTo = Bounded(head::drainTo, bounds::lenientNodeLink);
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine sumpCapacity = Bounded({21, "sumpCapacity", FieldKind::Number, "sump capacity, kL"}, bounds::volume);
inline constexpr NodeLine fullVolume = Bounded({22, "fullVolume", FieldKind::Number, "full supply volume, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit =
    Bounded({25, "supplyInLimit", FieldKind::List, "the most asked of the sources per day, then each month's factor"},
            dayLimitThenFactors);
inline constexpr NodeLine supplyOutLimit =
    Bounded({26, "supplyOutLimit", FieldKind::List, "the day's supply limit, then the factor of each month"},
            dayLimitThenFactors);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine targetVolume = Bounded(
    {28, "targetVolume", FieldKind::List, "target volume of each month, fraction of full"}, targetDomain);
inline constexpr NodeLine volumeArea = Bounded(
    {29, "volumeArea", FieldKind::List, "volume-area method (0 power function, 1 none, 2 FEVA file) and its six factors"},
    volumeAreaDomain);
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage model and its four parameters"}, seepageDomain);
inline constexpr NodeLine scheduledRelease =
    Bounded({31, "scheduledRelease", FieldKind::List,
             "yearly release (fraction of full), distribution set, mode, salinity switch and salinity"},
            scheduledReleaseDomain);
inline constexpr NodeLine spillOutlet =
    Bounded({32, "spillOutlet", FieldKind::List, "how water above the full volume leaves: method and three factors"},
            spillOutletDomain);
inline constexpr NodeLine storageFlags =
    Bounded({33, "storageFlags", FieldKind::Number, "store option flags"}, storageFlagsDomain);
inline constexpr NodeLine monthMask = Bounded({34, "monthMask", FieldKind::Number,
                                    "months of diversion into the store, bit 11 January to bit 0 December"},
                                   monthMaskDomain);
inline constexpr NodeLine divertRate = Bounded({35, "divertRate", FieldKind::List,
                                     "the most diverted per day, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflowToPass = Bounded(
    {36, "baseflowToPass", FieldKind::List, "base flow passed on, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine divertFraction = Bounded(
    {37, "divertFraction", FieldKind::List, "fraction of the flow diverted, then each month's factor"},
    shareThenFactors);
inline constexpr NodeLine forceRelease =
    PagesOnly({38, "forceRelease", FieldKind::Number, "1: the store is forced to supply the base flow"});
inline constexpr NodeLine maxSupplySalinity = Bounded(
    {40, "maxSupplySalinity", FieldKind::Number, "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded(
    {41, "maxSupplyQuality", FieldKind::Number, "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine keptLimits =
    Bounded({42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model", 3}, keptDomain);
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA = Bounded(
    {48, "startValueA", FieldKind::Number, "starting value kept, not used by the model"}, keptDomain);
inline constexpr NodeLine startValueB = Bounded(
    {49, "startValueB", FieldKind::Number, "starting quality code (storage page); not used by the model"},
    keptDomain);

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
                                   powerNode,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(drainTo),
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
inline constexpr KindLayout kLayout{"Reservoir, tank and off-stream store", kKeywords, kLines, true, {}, kCompared};
}  // namespace store

}  // namespace hm::nodefile
