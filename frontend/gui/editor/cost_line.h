#pragma once
// The node cost line (line 23 of the node files of stores, aquifers, wetlands, treatment
// plants, towns, industries and text demand nodes) as the cost page reads and writes it:
// items of a two-letter tag followed at once by a value, for example "cc25000", cut at ",",
// ";", ":" and "/"; the page writes them joined by ";" with ":" after the last.

#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

struct CostLineItem {
    std::string tag;    // the first two characters, lower case
    std::string value;  // the characters from the third on
    std::string text;   // the item as the line holds it
};

// The items of a cost line with a value, in line order. The line is trimmed first; items
// of fewer than three characters (empty ones, two separators in a row, a tag without a
// value) are passed over.
std::vector<CostLineItem> readCostLineItems(std::string_view line);

// Whether the line holds costs at all: a line that starts with "n", "o" or "0" (such as
// "n" or "none") holds none, and the engine reads it as all zero.
bool costLineHoldsCosts(std::string_view line);

// A number as the page shows it: "0" unless the value is above `threshold`, else written
// with `decimals` decimals ("%0.Nf").
std::string shownCostNumber(double value, int decimals, double threshold);

// A number as the page writes it: "%0.Nf" of the value, 0 when below `zeroBelow`.
std::string writtenCostNumber(double value, int decimals, double zeroBelow);

// The line of the items: joined by ";", ":" after the last; ":" alone for none.
std::string joinCostLineItems(const std::vector<std::string>& items);

}  // namespace hm::fe
