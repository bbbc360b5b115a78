/*
 * Builds, entirely at compile time, the description of a treatment plant's node file. A domain
 * from bounds is attached to a NodeLine by Bounded, the finished lines are gathered in kLines, and
 * kLayout joins that array to the kind's title and keyword. Since each step is a constexpr value
 * made from earlier ones, a domain has to stand above the line that uses it, and a line above
 * kLines. Line indexes mean something only within a kind: 22 is the capacity here and the number
 * of dwellings in a town.
 */
#pragma once
// Treatment plant ("treatment").
// Its lines, named, and its layout (kLayout), which the table of every kind's layout
// (node_layout.cpp) takes.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"

namespace hm::nodefile {

namespace bounds {
// Two efficiencies in percent, and any field after them (kept).
inline constexpr FieldBound efficiencies[]{{0, {}, "recovery efficiency", Quantity::Percent},
                                           {1, {}, "yield efficiency", Quantity::Percent},
                                           AnyValueField(kEveryField, {}, reasons::kept)};
// A switch: 1 on, 0 off.
inline constexpr int kSwitchCodes[]{0, 1};
inline constexpr FieldBound onOff[]{CodeField(0, "switch", kSwitchCodes)};
}  // namespace bounds

namespace treatment {
// The power node and the outlets, read leniently.
inline constexpr NodeLine powerNode = Bounded(head::powerNode, bounds::lenientNodeLink);
// The first outlet of this kind: kLines lists it where the town and urban layouts list
// head::drainTo.
inline constexpr NodeLine bypassNode = Bounded(
    {18, "bypassNode", FieldKind::Number, "node that receives the water bypassed; 9999 none"}, bounds::lenientNodeLink);
inline constexpr NodeLine overflowNode =
    Bounded({19, "overflowNode", FieldKind::Number, "node that receives the product water above the store limit"},
            bounds::lenientNodeLink);
// A share from the whole, not a percentage. With a capacity of 200 kL per day and 0.25 here, users
// may draw 50 kL a day, and product water above that limit goes to overflowNode.
inline constexpr NodeLine storeFraction =
    Bounded({20, "storeFraction", FieldKind::Number,
             "store limit, fraction of capacity the users may draw a day; 0 keeps no product for them, 1 "
             "the whole product"},
            bounds::share);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL per day"}, bounds::rate);
// The intake limit and the product value come in two pairs, salinity at 24 and 25 and quality code
// at 31 and 32, so a change to one pair usually concerns the other.
inline constexpr NodeLine maxIntakeSalinity = Bounded({24, "maxIntakeSalinity", FieldKind::Number, "highest intake salinity"}, bounds::salinity);
inline constexpr NodeLine productSalinity = Bounded({25, "productSalinity", FieldKind::Number, "salinity of the product water"}, bounds::salinity);
inline constexpr NodeLine supplyOrder =
    Bounded({27, "supplyOrder", FieldKind::Number, "place in the supply order"}, bounds::supplyOrder);
// Percentages in spite of the name: 85 means 0.85, whereas storeFraction would hold 0.85 itself.
// Field 0 is the recovery and field 1 the yield.
inline constexpr NodeLine fractions = Bounded({30, "fractions", FieldKind::List,
                                               "recovery and yield efficiencies, percent"}, bounds::efficiencies);
inline constexpr NodeLine maxIntakeQuality =
    Bounded({31, "maxIntakeQuality", FieldKind::Number, "highest intake quality code"}, bounds::qualityCode);
inline constexpr NodeLine productQuality =
    Bounded({32, "productQuality", FieldKind::Number, "quality code of the product water"}, bounds::qualityCode);
// Carries no bounds, unlike the two switches after it, which accept just 0 and 1. PagesOnly is
// applied here at the definition, so kLines takes the constant as it is.
inline constexpr NodeLine passDown =
    PagesOnly({33, "passDown", FieldKind::Number, "1: treated water passes down the diversion path"});
inline constexpr NodeLine treatsInflow =
    Bounded({34, "treatsInflow", FieldKind::Number, "1: treats its inflow"}, bounds::onOff);
inline constexpr NodeLine desalination =
    Bounded({35, "desalination", FieldKind::Number, "1: a desalination plant"}, bounds::onOff);

// The kind's keywords (node-file line 5) and every line it reads or its pages write, in line
// order. Every NodeLine named above is one of them (NodeLayout.EveryNamedLineIsInItsKindsLayout).
inline constexpr std::array kKeywords{std::string_view("treatment")};
// A new line goes in at the place of its index. The wrappers used inside the list mark the copy
// stored there and leave the named constants unmarked, so bypassNode and overflowNode count as
// drain lines only through this array. The power node is the local, leniently bounded one, not
// head::powerNode. The array's size is deduced, so adding an entry needs no count changed.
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
                                   PagesOnly(head::rainFile),
                                   PagesOnly(head::evapFile),
                                   PagesOnly(head::calibrationFile),
                                   powerNode,
                                   head::dataFileFlags,
                                   DrainLine(bypassNode),
                                   DrainLine(overflowNode),
                                   storeFraction,
                                   capacity,
                                   costs::costLine,
                                   maxIntakeSalinity,
                                   productSalinity,
                                   supplyOrder,
                                   fractions,
                                   maxIntakeQuality,
                                   productQuality,
                                   passDown,
                                   treatsInflow,
                                   desalination};
// Stops after the lines, so the remaining members keep the defaults of KindLayout; the town and
// urban layouts go on to pass true as the fourth value.
inline constexpr KindLayout kLayout{"Treatment plant", kKeywords, kLines};
}  // namespace treatment

}  // namespace hm::nodefile
