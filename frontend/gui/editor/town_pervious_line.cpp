/*
 * Builds the pervious area's line in two passes, first the old fields with their defaults, then
 * the caller's texts over them.
 */
#include "frontend/gui/editor/town_pervious_line.h"

#include <array>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"

namespace hm::fe {

std::string RebuildPerviousLine(std::string_view oldLine, const std::map<int, std::string>& owned) {
    std::vector<std::string> old = SplitFields(oldLine);
    std::array<std::string, kPerviousLineFields> f;
    for (int i = 0; i < kPerviousLineFields; ++i) {
        auto at = static_cast<std::size_t>(i);
        if (at < old.size() && !old[at].empty()) f[at] = old[at];
        else f[at] = i == 11 ? "none" : "0";
    }
    // Owned texts go in unchecked, so an empty one stays empty; numbers outside 1 to 11 are
    // ignored.
    for (const auto& [field, text] : owned)
        if (field > 0 && field < kPerviousLineFields) f[static_cast<std::size_t>(field)] = text;
    f[0] = "13";
    std::string line;
    for (int i = 0; i < kPerviousLineFields; ++i) {
        line += f[static_cast<std::size_t>(i)];
        line += i < 9 ? ";" : (i < 11 ? "," : ":");
    }
    return line;
}

}  // namespace hm::fe
