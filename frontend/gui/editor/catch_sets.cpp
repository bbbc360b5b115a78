/*
 * Reads and writes the comma-separated rows of runoff parameter sets and checks a set's file name
 * before it is stored.
 */
#include "frontend/gui/editor/catch_sets.h"

#include <cmath>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

CatchSetRow ReadCatchSetRow(std::string_view row) {
    CatchSetRow out;
    out.text = SplitParameterLine(row, out.values);
    // The added 0.1 guards the cut: a stored 2.99 becomes 3.09 and gives 3, where a bare cut would
    // give 2.
    out.code = static_cast<int>(std::trunc(static_cast<double>(out.values[0]) + 0.1));
    return out;
}

std::string FormatUrbanSetRow(const std::array<std::string, 14>& values) {
    std::string row = "99";
    for (const auto& v : values) {
        row += ",";
        row += v;
    }
    row += ",0.00,none";
    return row;
}

std::optional<std::string> RunoffFileText(std::string_view text) {
    if (text.empty()) return std::string("none");
    if (text.find_first_of(hm::kFieldSeparators) != std::string_view::npos ||
        text.find_first_of("\n\r") != std::string_view::npos)
        return std::nullopt;
    return std::string(text);
}

}  // namespace hm::fe
