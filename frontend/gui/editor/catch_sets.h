#pragma once
// Rows of catch.txt, the project's rainfall-runoff parameter sets: row 0 the set count,
// rows 1-15 the rural sets, rows 16-20 the urban runoff catchment characteristic sets. Every
// row shape (the model page's, the urban page's, the output window's set bar's) is read by
// one reader, and each kind of row has one writer.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/gui/editor/editor_numbers.h"

namespace hm::fe {

inline constexpr int kCatchSetRows = 21;
inline constexpr int kFirstRuralSet = 1;
inline constexpr int kLastRuralSet = 15;
inline constexpr int kFirstUrbanSetRow = 16;
inline constexpr int kUrbanSetCount = 5;

struct CatchSetRow {
    int code = 0;                 // the first value plus 0.1, cut toward zero
    ParameterValues values{};     // value 0 is the code as stored, 1-23 the parameters
    std::string text = "none";    // the set's file name, "none" when it has none
};

// Reads one row (raises hm::ConversionError on a malformed number field).
CatchSetRow ReadCatchSetRow(std::string_view row);

// A rural set as the model page writes it: "%i", fifteen "%f" and the text, joined by ","
// and closed by ":".
std::string FormatRuralSetRow(int code, const std::array<float, 15>& parameters, std::string_view text);

// An urban characteristic set: "99," and the fourteen value texts joined by ",", then
// ",0.00,none" with no closing separator.
std::string FormatUrbanSetRow(const std::array<std::string, 14>& values);

// The text field of a rural set: empty gives "none"; a text the readers would cut (",",
// ";", ":", "/") or that holds a line break gives no value.
std::optional<std::string> RunoffFileText(std::string_view text);

}  // namespace hm::fe
