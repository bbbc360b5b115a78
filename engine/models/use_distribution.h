#pragma once
// usedistribution.txt, the project's table of distributions: ten sets of each kind, set
// 1..10 of a kind on the ten lines from the kind's first line on.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace hm::engine {

// The first line of each kind of set.
inline constexpr std::size_t kMonthlyUseLines = 0;      // monthly shares of a yearly amount
inline constexpr std::size_t kDayFactorUseLines = 10;   // monthly factors of a daily amount
inline constexpr std::size_t kHourlyEnergyLines = 20;   // hourly shares of a day's energy
inline constexpr std::size_t kMonthlyEnergyLines = 30;  // monthly energy factors
inline constexpr std::size_t kSalePriceLines = 40;      // monthly sale-price factors

// The line holding set `set` of the kind whose sets start at firstLine; nothing for set 0
// and for any set number outside 1..10, where the caller's default stands.
inline std::optional<std::size_t> UseDistributionLine(std::size_t firstLine, std::int32_t set) {
    if (set < 1 || set > 10) return std::nullopt;
    return firstLine + static_cast<std::size_t>(set - 1);
}

}  // namespace hm::engine
