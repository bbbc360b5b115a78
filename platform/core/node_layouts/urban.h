/*
 * Describes an urban runoff catchment's node file as compile-time constants, from the domain of
 * single fields up to the whole layout. The domains come first, then the lines bounded by them,
 * then kLines in file order and kLayout around it. Two lines are tied together: the urban set
 * decides whether the model type and the surface lines of the node file count or are replaced. The
 * kind shares its routing line and its kCompared value with the catchment namespace of rural.h.
 */
#pragma once
// Urban runoff catchment ("urban_ro").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"

namespace hm::nodefile {

namespace urban {
// The urban surfaces are the one model of the urban runoff catchment.
inline constexpr int kRunoffModelCodes[]{99};
// An urban set (line 21) replaces the model type with its own: the field is then judged by it.
inline constexpr FieldBound runoffModelDomain[]{ReplacedByLine(21, CodeField(0, {}, kRunoffModelCodes))};
// The five urban sets of catch.txt; 0 none.
inline constexpr FieldBound urbanSetDomain[]{CountField(0, {}, 0, 5)};
inline constexpr FieldBound housesDomain[]{{0, {}, {}, Quantity::Dwellings}};
// One shared entry rather than an array, so both loss domains below can end with it. Through
// kEveryField it covers what follows the named fields: field 3 on for roofs and paved surfaces,
// field 2 on for the pervious surface. Domain::AnyValue lets any number stand there.
inline constexpr FieldBound keptRetention{kEveryField, {}, "retention", Quantity::Factor, Domain::AnyValue, 0.0, 0.0,
                                          {}, "kept: the urban surfaces switch retention off"};
// A roof's or paved surface's connected share, initial loss, runoff share and retention.
inline constexpr FieldBound connectedLossesDomain[]{{0, {}, "connected fraction", Quantity::Share},
                                                    {1, {}, "initial loss", Quantity::Depth},
                                                    {2, {}, "runoff fraction", Quantity::Share},
                                                    keptRetention};
// The pervious surface's initial loss, runoff share and retention.
inline constexpr FieldBound perviousLossesDomain[]{{0, {}, "initial loss", Quantity::Depth},
                                                   {1, {}, "runoff fraction", Quantity::Share},
                                                   keptRetention};
inline constexpr FieldBound salinityDomain[]{
    // The method is read by adding 0.0001 and cutting to a whole number: 1.99995 becomes 2.00005
    // and gives 2, while 1.95 becomes 1.9501 and gives 1. The set numbers of the town lines, read
    // with 0.1 added, would turn 1.95 into 2.
    ReadWith(WholeReading::PlusTenThousandth, AnyWholeField(0, "salinity method")),
    AnyValueField(kEveryField, "salinity coefficient",
                  "a coefficient of the flow-salinity relation: a power of ten, a slope or a salinity")};

inline constexpr NodeLine runoffModel =
    Bounded({20, "runoffModel", FieldKind::Number, "urban runoff model type: 99 the urban surfaces"}, runoffModelDomain);
// The replaced span is the six lines from roofArea to perviousLosses. The number of houses at 22
// and the salinity at 30 lie outside it and still come from the node file.
inline constexpr NodeLine urbanSet = Bounded({21, "urbanSet", FieldKind::Number,
                                   "urban set of catch.txt (1 to 5) replacing the lines at indexes 24 to 29; 0 none"},
                                  urbanSetDomain);
// The areas at 24, 26 and 28 are per house, so this number scales them: 200 houses with 150 m2 of
// roof each have 30,000 m2 of roof.
inline constexpr NodeLine houses = Bounded({22, "houses", FieldKind::Number, "number of houses"}, housesDomain);
inline constexpr NodeLine roofArea =
    Bounded({24, "roofArea", FieldKind::Number, "roof area per house, m2"}, bounds::area);
// Field 0 is a share of the area: 0.8 of a 150 m2 roof leaves 120 m2 connected. The paved line at
// 27 has the same fields in the same order and uses the same domain.
inline constexpr NodeLine roofLosses =
    Bounded({25, "roofLosses", FieldKind::List, "roof: connected fraction, initial loss, runoff fraction, retention"},
            connectedLossesDomain);
inline constexpr NodeLine pavedArea =
    Bounded({26, "pavedArea", FieldKind::Number, "paved area per house, m2"}, bounds::area);
inline constexpr NodeLine pavedLosses =
    Bounded({27, "pavedLosses", FieldKind::List, "paved: connected fraction, initial loss, runoff fraction, retention"},
            connectedLossesDomain);
inline constexpr NodeLine perviousArea =
    Bounded({28, "perviousArea", FieldKind::Number, "pervious area per house, m2"}, bounds::area);
// Has no connected fraction, so its fields sit one place lower than in roofLosses and pavedLosses:
// the initial loss is field 0 here and field 1 there. That is why it needs a domain of its own.
inline constexpr NodeLine perviousLosses = Bounded(
    {29, "perviousLosses", FieldKind::List, "pervious: initial loss, runoff fraction, retention"}, perviousLossesDomain);
// Field 0 picks the method, and the coefficients a, b and c follow as fields 1 to 3. They are not
// limited in size or sign, since what they mean depends on the relation they serve.
inline constexpr NodeLine salinity =
    Bounded({30, "salinity", FieldKind::List, "runoff salinity method and coefficients a, b, c"}, salinityDomain);
inline constexpr NodeLine constantSalinity =
    Bounded({33, "constantSalinity", FieldKind::Number, "constant runoff salinity"}, bounds::salinity);
inline constexpr NodeLine qualityCode =
    Bounded({34, "qualityCode", FieldKind::Number, "quality code of the runoff"}, bounds::qualityCode);
inline constexpr NodeLine groundwaterSalinity =
    PagesOnly({35, "groundwaterSalinity", FieldKind::Number, "groundwater salinity shown by the salinity page"});

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("urban_ro")};
// Entries stand in line order, with catchment::routing between the salinity lines at 30 and 33.
// The zone is marked PagesOnly in this list alone; the town and treatment layouts take head::zone
// unmarked. There is a single drain line, head::drainTo.
inline constexpr std::array kLines{head::nodeNumber,
                                   head::formatYear,
                                   head::positionX,
                                   head::positionY,
                                   head::elevation,
                                   head::keyword,
                                   head::kindWord,
                                   head::typeCode,
                                   head::iconCode,
                                   PagesOnly(head::zone),
                                   head::rainFile,
                                   head::evapFile,
                                   head::calibrationFile,
                                   head::fevaFile,
                                   head::rainFactor,
                                   head::dataFileFlags,
                                   DrainLine(head::drainTo),
                                   runoffModel,
                                   urbanSet,
                                   houses,
                                   roofArea,
                                   roofLosses,
                                   pavedArea,
                                   pavedLosses,
                                   perviousArea,
                                   perviousLosses,
                                   salinity,
                                   catchment::routing,
                                   constantSalinity,
                                   qualityCode,
                                   groundwaterSalinity};
// The empty fifth value stands where the town passes kBoundedParts: no line here is split into
// separately bounded parts. It has to be written out so that catchment::kCompared lands in the
// sixth place.
inline constexpr KindLayout kLayout{"Urban runoff catchment", kKeywords, kLines, true, {}, catchment::kCompared};
}  // namespace urban

}  // namespace hm::nodefile
