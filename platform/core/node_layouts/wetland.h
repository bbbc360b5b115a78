#pragma once
// Wetland ("wetland"): the store's file, read by the wetland's model.
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
inline constexpr int kWetlandAreaMethods[]{0, 1, 2};
inline constexpr int kWetlandSeepageMethods[]{0, 1, 2, 3};
// The volume-area line: the method (0 the power function, 1 no area, 2 the FEVA file), then
// the power function's coefficient, power, base area, second coefficient and power, and the
// break volume; the seventh factor is kept. The areas the coefficients and the base area give
// are judged up to the capacity when the table is built (one below 0 refused there).
inline constexpr FieldBound wetlandVolumeArea[]{
    ReadWith(WholeReading::PlusTenThousandth, CodeField(0, "volume-area method", kWetlandAreaMethods)),
    AnyValueField(1, "area coefficient", "the areas it gives are judged up to the capacity at set-up"),
    {2, {}, "area power", Quantity::Exponent},
    AnyValueField(3, "base area", "the areas it gives are judged up to the capacity at set-up"),
    AnyValueField(4, "second area coefficient", "the areas it gives are judged up to the capacity at set-up"),
    {5, {}, "second area power", Quantity::Exponent},
    {6, {}, "break volume", Quantity::Volume},
    AnyValueField(kEveryField, {}, reasons::kept)};
// The seepage line: the wetland's method (0 none), then the shared seepage parameters.
inline constexpr std::array<FieldBound, std::size(seepage) + 1> wetlandSeepage = [] {
    std::array<FieldBound, std::size(seepage) + 1> b{};
    b[0] = ReadWith(WholeReading::PlusTenth, CodeField(0, "seepage method", kWetlandSeepageMethods));
    for (std::size_t i = 0; i < std::size(seepage); ++i) b[i + 1] = seepage[i];
    return b;
}();
// The scheduled extraction: a year's extraction as a factor of the capacity, its monthly
// distribution set, and three values kept.
inline constexpr FieldBound wetlandExtraction[]{{0, {}, "yearly extraction", Quantity::Factor},
                                                LenientDistributionSetField(1),
                                                AnyValueField(kEveryField, {}, reasons::kept)};
// A second outlet the wetland keeps and no model reads: any value, as a link line takes a
// number that is no node (10000, -1) as none.
inline constexpr FieldBound keptNodeNumber[]{
    AnyValueField(0, "kept node number", "kept, no model reads it: a second outlet the wetland does not follow")};
}  // namespace bounds

namespace wetland {
inline constexpr NodeLine secondOutlet =
    Bounded({19, "secondOutlet", FieldKind::Number, "kept, not used by the model"}, bounds::keptNodeNumber);
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit =
    Bounded({25, "supplyInLimit", FieldKind::List, "a factor, then the most asked of the sources per day in each month"},
            bounds::baseThenMonthRates);
inline constexpr NodeLine supplyOutLimit = Bounded(
    {26, "supplyOutLimit", FieldKind::List, "a factor, then the supply limit of each month"}, bounds::baseThenMonthRates);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
inline constexpr NodeLine targetVolume = Bounded(
    {28, "targetVolume", FieldKind::List, "target volume of each month, fraction of capacity"}, bounds::monthShares);
inline constexpr NodeLine volumeArea =
    Bounded({29, "volumeArea", FieldKind::List,
             "volume-area method (0 power function, 2 FEVA file) and its seven factors"},
            bounds::wetlandVolumeArea);
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage method and its four parameters"}, bounds::wetlandSeepage);
inline constexpr NodeLine scheduledExtraction =
    Bounded({31, "scheduledExtraction", FieldKind::List,
             "yearly extraction (fraction of capacity), distribution set, three values kept"},
            bounds::wetlandExtraction);
inline constexpr NodeLine outletRule = Bounded(
    {32, "outletRule", FieldKind::List, "a code and three values, kept, not used by the model"}, bounds::keptFields);
inline constexpr NodeLine qualityDecay = Bounded(
    {33, "qualityDecay", FieldKind::List, "quality decay rate and two values, kept"}, bounds::keptFields);
inline constexpr NodeLine keptValue =
    Bounded({34, "keptValue", FieldKind::Number, "kept, not used by the model"}, bounds::kept);
// The treatment page's mixing share: the page judges what it writes by the bound, and the
// wetland's model uses no mixing volume.
inline constexpr NodeLine mixingVolume = PagesOnly(
    Bounded({35, "mixingVolume", FieldKind::Number, "water mixing share, a fraction of capacity"}, bounds::share));
inline constexpr NodeLine maxSupplySalinity = Bounded(
    {40, "maxSupplySalinity", FieldKind::Number, "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded(
    {41, "maxSupplyQuality", FieldKind::Number, "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine keptLimits =
    Bounded({42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model", 3}, bounds::kept);
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA = Bounded(
    {47, "startValueA", FieldKind::Number, "quality code the wetland treats to (treatment page); not used by the model"},
    bounds::qualityCode);
inline constexpr NodeLine startValueB = Bounded(
    {48, "startValueB", FieldKind::Number, "quality code the wetland treats from (treatment page); not used by the model"},
    bounds::qualityCode);
inline constexpr NodeLine startQuality =
    Bounded({49, "startQuality", FieldKind::Number, "starting quality code"}, bounds::qualityCode);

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
// The observed-data kinds a wetland compares: its outflow, its volume or its salinity.
inline constexpr int kComparedKinds[]{1, 2, 4};
inline constexpr KindLayout kLayout{"Wetland", kKeywords, kLines, true, {}, {"a wetland", kComparedKinds}};
}  // namespace wetland

}  // namespace hm::nodefile
