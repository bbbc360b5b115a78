#pragma once
// Domains several kinds' lines share beyond the quantities of node_layout.h: the place in the
// supply order, a usedistribution.txt set, a node link, a quality code and the reasons of the
// values the engine reads but no model uses.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

namespace reasons {
// A value the reader takes and keeps that no model uses.
inline constexpr std::string_view kept = "kept, no model uses it";
// A latitude or longitude: the sun's path takes its sine and cosine, so any angle places it.
inline constexpr std::string_view degrees = "an angle in degrees; any angle gives a place on the globe";
}  // namespace reasons

namespace bounds {
// The place in the supply order: 1 first; 0 last (as 9999).
inline constexpr FieldBound supplyOrder[]{CountField(0, "place in the supply order", 0, 9999)};
// Field `field`: a set of usedistribution.txt (1 to 10 of its kind); 0 the default pattern.
// Read + 0.1, then truncated: from the 32-bit float of a list reader (DistributionSetField)
// or from the decimal number of a lenient line's field (LenientDistributionSetField).
constexpr FieldBound DistributionSetField(std::size_t field) {
    return ReadWith(WholeReading::PlusTenth, CountField(field, "distribution set", 0, 10));
}
constexpr FieldBound LenientDistributionSetField(std::size_t field) {
    return ReadLeniently(CountField(field, "distribution set", 0, 10));
}
// A node a link leads to; 9000 and above: none. Converted strictly (a fraction refused by the
// reader), read leniently (+ 0.1 and cut: a store's, a plant's, an aquifer's and an
// industry's links), or cut toward zero from the 32-bit float a junction holds.
inline constexpr FieldBound nodeLink[]{NodeLinkField(0, "node", 9000)};
inline constexpr FieldBound lenientNodeLink[]{ReadLeniently(NodeLinkField(0, "node", 9000))};
inline constexpr FieldBound cutNodeLink[]{ReadWith(WholeReading::Truncated, NodeLinkField(0, "node", 9000))};
// A number line the reader keeps and no model uses.
inline constexpr FieldBound kept[]{AnyValueField(0, {}, reasons::kept)};
// Every field of a list line the reader keeps and no model uses.
inline constexpr FieldBound keptFields[]{AnyValueField(kEveryField, {}, reasons::kept)};
// A list of latitude and longitude, degrees.
inline constexpr FieldBound location[]{AnyValueField(kEveryField, "latitude or longitude", reasons::degrees)};
// The bounds `lead` of a list's first fields, then twelve fields, one a month, of quantity q.
template <std::size_t N>
constexpr std::array<FieldBound, N + 12> MonthFields(std::array<FieldBound, N> lead, std::string_view name,
                                                     Quantity q) {
    std::array<FieldBound, N + 12> b{};
    for (std::size_t i = 0; i < N; ++i) b[i] = lead[i];
    for (std::size_t month = 0; month < 12; ++month) b[N + month] = {N + month, {}, name, q};
    return b;
}
// A list whose first field is the base maximum supply a day, then the limit of each month.
inline constexpr auto baseThenMonthRates =
    MonthFields(std::array<FieldBound, 1>{{{0, {}, "base maximum supply", Quantity::Rate}}}, "monthly rate", Quantity::Rate);
// A list of each month's fraction of the capacity.
inline constexpr auto monthShares = MonthFields(std::array<FieldBound, 0>{}, "fraction of capacity", Quantity::Share);
}  // namespace bounds

}  // namespace hm::nodefile
