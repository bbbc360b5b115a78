#pragma once
// In-stream reach ("instream"): an older kind the engine has no model for; its volume-area
// page still opens one.
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace instream {
inline constexpr NodeLine areaFactors =
    PagesOnly({26, "areaFactors", FieldKind::Number, "volume-area factors 1 to 3", 3});
inline constexpr NodeLine volume = PagesOnly({31, "volume", FieldKind::Number, "volume of the reach, ML"});
inline constexpr NodeLine moreAreaFactors =
    PagesOnly({33, "moreAreaFactors", FieldKind::Number, "volume-area factors 4 to 6", 3});
inline constexpr NodeLine volumeAreaMethod =
    PagesOnly({37, "volumeAreaMethod", FieldKind::Number, "volume-area method (0 power function, 2 FEVA file)"});
inline constexpr NodeLine fevaFile = PagesOnly({40, "fevaFile", FieldKind::Text, "FEVA table file"});

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("instream")};
inline constexpr std::array kLines{head::nodeNumber,
                                   head::formatYear,
                                   head::positionX,
                                   head::positionY,
                                   head::elevation,
                                   head::keyword,
                                   head::kindWord,
                                   head::typeCode,
                                   head::iconCode,
                                   areaFactors,
                                   volume,
                                   moreAreaFactors,
                                   volumeAreaMethod,
                                   fevaFile};
inline constexpr KindLayout kLayout{"In-stream reach (front end only)", kKeywords, kLines, false};
}  // namespace instream

}  // namespace hm::nodefile
