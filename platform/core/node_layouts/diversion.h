/*
 * Compile-time constants that describe a diversion's node file: which numbered lines it has and
 * what values they may hold. The bounds come first, some made here and others shared from the
 * bounds namespace. A named line then joins its number, name, field kind and description to a
 * bound through Bounded, or goes through PagesOnly without one. kLines sets these lines among the
 * shared head lines, and kLayout joins that list to the keyword and the observed-data kinds. Each
 * constant is built from earlier ones, so the order of declaration matters.
 */
#pragma once
// Diversion or weir ("diversion").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace diversion {
inline constexpr FieldBound keptDomain[]{AnyValueField(0, {}, "kept, no model uses it")};
// kEveryField makes one entry cover the whole tagged line, however many fields it has. With
// Domain::AnyValue the two 0.0 values are not a range that limits the cost items.
inline constexpr FieldBound unusedCostDomain[]{{kEveryField, {}, "cost item", Quantity::Factor, Domain::AnyValue, 0.0,
                                                0.0, {}, "read and not kept: the file must still have the line"}};
// Bit 11 January to bit 0 December.
inline constexpr FieldBound monthMaskDomain[]{CountField(0, {}, 0, 4095)};
// A quantity per day, or a share of the flow, then each month's factor.
inline constexpr std::array<FieldBound, 13> shareThenFactors = [] {
    // The index equals the field number: entry 0 is the share and entries 1 to 12 are the months.
    // All 13 entries are filled below, so none keeps its blank start value.
    std::array<FieldBound, 13> b{};
    b[0] = {0, {}, "fraction diverted", Quantity::Share};
    for (std::size_t month = 1; month <= 12; ++month) b[month] = {month, {}, "monthly factor", Quantity::Factor};
    return b;
}();
inline constexpr std::array<FieldBound, 13> baseflowThenFactors = [] {
    // Works on a copy, so the new name of field 0 does not reach maxDivertRate, which uses the
    // shared array directly. The quantities and the twelve monthly factors stay as they are there.
    std::array<FieldBound, 13> b = bounds::rateThenFactors;
    b[0].name = "base flow passed on";
    return b;
}();
// The observed-data kinds a diversion compares: the flow it passes on.
inline constexpr int kComparedKinds[]{1};
inline constexpr ComparedKinds kCompared{"a diversion", kComparedKinds};
inline constexpr NodeLine keptFactor =
    Bounded({16, "keptFactor", FieldKind::Number, "kept, not used by the model"}, keptDomain);
// Uses the strict link bound, so a fraction such as 12.5 is refused; an aquifer's links, by
// contrast, are read leniently.
inline constexpr NodeLine divertTo = Bounded(
    {19, "divertTo", FieldKind::Number, "node that receives the water diverted; 9000 or more none"}, bounds::nodeLink);
inline constexpr NodeLine keptCode =
    Bounded({20, "keptCode", FieldKind::Number, "kept, not used by the model"}, keptDomain);
inline constexpr NodeLine sumpSize = Bounded({21, "sumpSize", FieldKind::Number, "sump size, kL"}, bounds::volume);
inline constexpr NodeLine unusedCostLine =
    Bounded({23, "unusedCostLine", FieldKind::Tagged, "must be there; not read"}, unusedCostDomain);
inline constexpr NodeLine salinityLimit = Bounded({24, "salinityLimit", FieldKind::Number, "salinity limit of the water diverted"}, bounds::salinity);
inline constexpr NodeLine qualityLimit = Bounded(
    {25, "qualityLimit", FieldKind::Number, "quality limit of the water diverted"}, bounds::qualityCode);
inline constexpr NodeLine options =
    Bounded({33, "options", FieldKind::Number, "option bits, kept, not used by the model"}, keptDomain);
// Month m, counted from 1, has bit 12 - m: January adds 2048, July 32 and December 1. So 2049
// means January and December, 4095 the whole year and 0 no month.
inline constexpr NodeLine monthMask = Bounded({34, "monthMask", FieldKind::Number,
                                    "months of diversion, bit 11 January to bit 0 December"}, monthMaskDomain);
inline constexpr NodeLine maxDivertRate = Bounded({35, "maxDivertRate", FieldKind::List,
                                        "the most diverted, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflow = Bounded(
    {36, "baseflow", FieldKind::List, "base flow passed on, then each month's factor"}, baseflowThenFactors);
inline constexpr NodeLine divertFraction = Bounded(
    {37, "divertFraction", FieldKind::List, "fraction diverted, then each month's factor"}, shareThenFactors);
// Has no bound, unlike the other lines named here, but must still be in kLines because that list
// also covers what the pages write.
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
inline constexpr KindLayout kLayout{"Diversion", kKeywords, kLines, true, {}, kCompared};
}  // namespace diversion

}  // namespace hm::nodefile
