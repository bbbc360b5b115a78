#pragma once
// Urban runoff catchment ("urban_ro").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace urban {
inline constexpr NodeLine runoffModel{20, "runoffModel", FieldKind::Number, "urban runoff model type"};
inline constexpr NodeLine urbanSet{21, "urbanSet", FieldKind::Number,
                                   "urban set of catch.txt (1 to 5) replacing the lines at indexes 24 to 29; 0 none"};
inline constexpr NodeLine houses{22, "houses", FieldKind::Number, "number of houses"};
inline constexpr NodeLine roofArea{24, "roofArea", FieldKind::Number, "roof area per house, m2"};
inline constexpr NodeLine roofLosses{25, "roofLosses", FieldKind::List,
                                     "roof: connected fraction, initial loss, runoff fraction, retention"};
inline constexpr NodeLine pavedArea{26, "pavedArea", FieldKind::Number, "paved area per house, m2"};
inline constexpr NodeLine pavedLosses{27, "pavedLosses", FieldKind::List,
                                      "paved: connected fraction, initial loss, runoff fraction, retention"};
inline constexpr NodeLine perviousArea{28, "perviousArea", FieldKind::Number, "pervious area per house, m2"};
inline constexpr NodeLine perviousLosses{29, "perviousLosses", FieldKind::List,
                                         "pervious: initial loss, runoff fraction, retention"};
inline constexpr NodeLine salinity{30, "salinity", FieldKind::List, "runoff salinity method and coefficients a, b, c"};
inline constexpr NodeLine constantSalinity{33, "constantSalinity", FieldKind::Number, "constant runoff salinity"};
inline constexpr NodeLine qualityCode{34, "qualityCode", FieldKind::Number, "quality code of the runoff"};
inline constexpr NodeLine groundwaterSalinity =
    PagesOnly({35, "groundwaterSalinity", FieldKind::Number, "groundwater salinity shown by the salinity page"});

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("urban_ro")};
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
inline constexpr KindLayout kLayout{"Urban runoff catchment", kKeywords, kLines};
}  // namespace urban

}  // namespace hm::nodefile
