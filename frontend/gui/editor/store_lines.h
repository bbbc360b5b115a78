#pragma once
// The node lines of the storage, volume-area, aquifer, demand, routing, diversion and
// treatment pages as plain functions: splitting them into numbers and writing them back,
// tested without windows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

// A seepage line cut at ",", ";", ":" and "/" (a missing final separator counts as ":"):
// the numbers of the first 15 fields go into `values` (a field that is no number text
// gives 0); entries past the last field are left alone. Returns the number of fields. An
// empty field, or a field of a lone sign or point, raises hm::ConversionError.
int SplitIntegerFields(std::string_view line, std::array<float, 15>& values);

// A list line grown to the fields `design` names: each field it lacks gets the design's
// text, by the line's own separator (`separatorIfNone` for a line of one field), its end
// mark kept; a line that has them all stays as it stands. (A typed value then has its
// field to be written into.)
std::string LineWithFields(std::string_view line, const std::vector<std::string>& design, char separatorIfNone = ';');

// A value with four significant digits written in plain decimals, never in exponent form
// (the engine's list reader takes "3e+04" as 0): 30000 gives "30000", 0.00001234
// "0.00001234", 0.5 "0.5", 12345 "12340".
std::string PlainSignificant(double value);

// The month grid of the diversion page: cell 0 "All" and cells 1 to 12 January to
// December. A mask of 4095 ticks "All" alone; otherwise month c is ticked when bit
// 2^(12 - c) is set.
using MonthCells = std::array<std::string, 13>;
MonthCells MonthCellsFromMask(std::int32_t mask);
// The mask of the cells: 4095 when "All" holds "1", else the sum of 2^(12 - c) over the
// months that hold "1".
std::int32_t MonthMaskFromCells(const MonthCells& cells);

// The aquifer's own extraction line 31, "%i;%i;" of the yearly extraction in kL and the
// usedistribution.txt line of its monthly pattern (set s of 1-10 is line s - 1). The page
// shows the extraction as a fraction of the capacity and the set number.
struct AquiferExtraction {
    std::int32_t kilolitres = 0;
    std::int32_t line = 0;
};
// The fraction shown for a stored extraction: kL / capacity, 0 at capacity 0.
double AquiferFractionShown(std::int32_t kilolitres, double capacity);
// The line stored for a shown fraction and set: the fraction times the capacity, rounded;
// no extraction gives "0;0;". A set outside 1-10 with an extraction is refused by
// hm::ConversionError naming the set.
std::string AquiferExtractionLine(double fraction, double capacity, std::int32_t set);
// The stored line with the monthly pattern of set `set` (1-10) and its yearly kilolitres
// kept; no extraction stays "0;0;", and a set outside 1-10 with an extraction is refused
// as above.
std::string AquiferLineWithSet(std::string_view line, std::int32_t set);

}  // namespace hm::fe
