#pragma once
// Rows of catch.txt, the project's rainfall-runoff parameter sets: row 0 the set count,
// rows 1-15 the rural sets, rows 16-20 the urban runoff catchment characteristic sets. Every
// row shape (the model page's, the urban page's, the output window's set bar's) is read by
// one reader; an urban set has one writer, a rural set's fields are written one by one
// through the runoff model page's declared boxes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/node_layout.h"

namespace hm::fe {

inline constexpr int kCatchSetRows = 21;
inline constexpr int kFirstRuralSet = 1;
inline constexpr int kLastRuralSet = 15;
inline constexpr int kFirstUrbanSetRow = static_cast<int>(hm::nodefile::catchset::kFirstUrbanSetLine);
inline constexpr int kUrbanSetCount = 5;

struct CatchSetRow {
    int code = 0;                 // the first value plus 0.1, cut toward zero
    ParameterValues values{};     // value 0 is the code as stored, 1-23 the parameters
    std::string text = "none";    // the set's file name, "none" when it has none
};

// Reads one row (raises hm::ConversionError on a malformed number field).
CatchSetRow ReadCatchSetRow(std::string_view row);

// An urban characteristic set: "99," and the fourteen value texts joined by ",", then
// ",0.00,none" with no closing separator.
std::string FormatUrbanSetRow(const std::array<std::string, 14>& values);

// The text field of a rural set: empty gives "none"; a text the readers would cut (",",
// ";", ":", "/") or that holds a line break gives no value.
std::optional<std::string> RunoffFileText(std::string_view text);

}  // namespace hm::fe
