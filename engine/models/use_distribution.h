#pragma once
// usedistribution.txt, the project's table of distributions: ten sets of each kind, set
// 1..10 of a kind on the ten lines from the kind's first line on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/text_lines.h"

namespace hm::engine {

// The first line of each kind of set.
inline constexpr std::size_t kMonthlyUseLines = 0;      // monthly shares of a yearly amount
inline constexpr std::size_t kDayFactorUseLines = 10;   // monthly factors of a daily amount
inline constexpr std::size_t kHourlyEnergyLines = 20;   // hourly shares of a day's energy
inline constexpr std::size_t kMonthlyEnergyLines = 30;  // monthly energy factors
inline constexpr std::size_t kSalePriceLines = 40;      // monthly sale-price factors
inline constexpr std::size_t kHourlyLoadLines = 50;     // hourly shares of a day's heating, cooling and charging
inline constexpr std::size_t kMonthlyLoadLines = 60;    // monthly factors of the heating, cooling and charging loads
inline constexpr std::size_t kSetsOfKind = 10;

// The line holding set `set` of the kind whose sets start at firstLine; nothing for set 0
// and for any set number outside 1..10, where the caller's default stands.
inline std::optional<std::size_t> UseDistributionLine(std::size_t firstLine, std::int32_t set) {
    if (set < 1 || set > 10) return std::nullopt;
    return firstLine + static_cast<std::size_t>(set - 1);
}

// The sets whose values are shares of a whole: a year's amount over its months, a day's
// energy or load over its hours. A share below 0 would take from the other months or hours
// what its whole never held. Every such share of `lines` is held at 0 (its text written 0),
// with one message naming the file, the first share's line and its month or hour, and how
// many shares of the file were held.
void HoldSharesBelowZero(TextLines& lines, const std::string& fileName);

}  // namespace hm::engine
