#pragma once
// The item tags of the energy lines (a power node's source, cost, sale price and network lines
// and a town's house energy lines) that the power page shows and writes, in the page's slot
// order. The engine's readers take their own subsets; a tag on an energy line that neither
// they nor this list know is named as unknown.

#include <array>
#include <cstddef>
#include <string_view>

namespace hm {

// Index 27 has no tag.
inline constexpr std::size_t kEnergyItemTagCount = 64;
inline constexpr std::array<const char*, kEnergyItemTagCount> kEnergyItemTags{{
    "ii", "sp", "sm", "cc", "cl", "rc", "rl", "mn", "em", "gp", "uv", "uc", "ti", "ap", "ei", "eo",
    "ar", "ag", "tl", "sa", "sb", "sc", "sd", "dr", "rr", "hd", "sg", "",   "gg", "li", "ds", "ef",
    "hw", "tw", "fe", "fc", "tp", "ts", "to", "tm", "pk", "of", "sh", "xt", "ht", "vt", "gi", "gr",
    "gt", "on", "fn", "mf", "mx", "bf", "bn", "gm", "bm", "sw", "is", "hc", "pd", "pl", "et", "ed",
}};

// The index of a two-character tag in kEnergyItemTags, the case of ASCII letters not
// counting; kEnergyItemTagCount for any other text.
inline std::size_t EnergyItemTagIndex(std::string_view tag) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (tag.size() != 2) return kEnergyItemTagCount;
    for (std::size_t i = 0; i < kEnergyItemTags.size(); ++i) {
        const std::string_view t = kEnergyItemTags[i];
        if (t.size() == 2 && lower(tag[0]) == t[0] && lower(tag[1]) == t[1]) return i;
    }
    return kEnergyItemTagCount;
}

}  // namespace hm
