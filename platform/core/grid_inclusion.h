#pragma once
// Whether a power node's network line keeps the grid in the run: the power page writes the
// line's "on" item where the user ticks the network in or out, and the engine's reader takes
// the grid in or out by the same reading.

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm {

// The value of the last "on" item of a tagged line (its items read as ItemTag and ItemValue
// read them, the tag in either case); a value that is no number reads 0. Nothing where the
// line holds no "on" item.
inline std::optional<double> OnItemValue(std::string_view line) {
    std::optional<double> value;
    for (const std::string_view field : SplitAtSeparators(line)) {
        const std::string_view tag = ItemTag(field);
        if (tag.size() < 2 || std::tolower(static_cast<unsigned char>(tag[0])) != 'o' ||
            std::tolower(static_cast<unsigned char>(tag[1])) != 'n')
            continue;
        value = tryStrToFloat(ItemValue(field)).value_or(0.0);
    }
    return value;
}

// The network's line (its tariff and costs) keeps the grid in the run unless it holds an
// "on" item at or below 0.5.
inline bool GridLineKeepsTheGrid(std::string_view line) {
    const std::optional<double> on = OnItemValue(line);
    return !on || *on > 0.5;
}

}  // namespace hm
