#include "frontend/gui/editor/range_list.h"

#include <string>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

bool endsField(char c) { return c == '-' || c == ';' || c == ':'; }

bool numberCharsOnly(std::string_view field) {
    for (char c : field)
        if (std::string_view("1234567890.+-,;:").find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace

void ParseRangeList(std::string_view text, RangeValues& values) {
    values.fill(0);
    RangeValues read{};
    std::string owned(text);
    if (owned.empty() || !IsFieldSeparator(owned.back())) owned += ':';
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < owned.size() && field < read.size(); ++i) {
        if (!endsField(owned[i])) continue;
        const std::string_view f = std::string_view(owned).substr(start, i - start);
        read[field] = numberCharsOnly(f) ? hm::strToInt(f) : 0;
        ++field;
        start = i + 1;
    }
    values = read;
}

}  // namespace hm::fe
