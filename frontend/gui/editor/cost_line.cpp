#include "frontend/gui/editor/cost_line.h"

#include <cctype>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

std::string trimmedLine(std::string_view line) {
    std::size_t b = 0;
    std::size_t e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
    return std::string(line.substr(b, e - b));
}

}  // namespace

std::vector<CostLineItem> readCostLineItems(std::string_view line) {
    std::vector<CostLineItem> items;
    for (const std::string& field : SplitFields(trimmedLine(line))) {
        if (field.size() < 3) continue;
        CostLineItem item;
        item.tag = field.substr(0, 2);
        for (char& c : item.tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        item.value = field.substr(2);
        item.text = field;
        items.push_back(std::move(item));
    }
    return items;
}

bool costLineHoldsCosts(std::string_view line) {
    const std::string t = trimmedLine(line);
    return !t.empty() && t[0] != 'n' && t[0] != 'o' && t[0] != '0';
}

std::string shownCostNumber(double value, int decimals, double threshold) {
    if (!(value > threshold)) return "0";
    return hm::formatPrintf("%0.*f", decimals, value);
}

std::string writtenCostNumber(double value, int decimals, double zeroBelow) {
    if (!(value >= zeroBelow)) value = 0.0;
    return hm::formatPrintf("%0.*f", decimals, value);
}

std::string joinCostLineItems(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) line += ';';
        line += items[i];
    }
    return line + ":";
}

}  // namespace hm::fe
