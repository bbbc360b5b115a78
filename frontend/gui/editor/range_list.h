#pragma once
// The front end's reader of a short list of whole numbers joined by "-" (the shade texts of
// a solar panel set: flag-start-arc-sun angle-reduction).

#include <array>
#include <cstdint>
#include <string_view>

namespace hm::fe {

using RangeValues = std::array<std::int32_t, 5>;

// Fills `values` from the fields of `text`; every value starts at 0, so a field the text
// lacks reads 0. When the text does not end in ",", ";", ":" or "/" (the empty text
// included), ":" is appended. Each "-", ";" or ":" ends a field ("," and "/" end none), so
// no field is negative; characters after the last field end are ignored. A field holding a
// character outside "1234567890.+,;:-" gives 0; any other field is converted strictly as a
// whole number, so an empty field or a decimal one raises hm::ConversionError (and `values`
// stays all 0). Only the first five fields are kept.
void ParseRangeList(std::string_view text, RangeValues& values);

}  // namespace hm::fe
