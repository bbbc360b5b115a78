#include "frontend/gui/editor/range_list.h"

#include <string>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

bool numberCharsOnly(std::string_view field) {
    for (char c : field)
        if (std::string_view("1234567890.+-,;:").find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace

void ParseRangeList(std::string_view text, RangeValues& values) {
    values.fill(0);
    RangeValues read{};
    const std::vector<LineField> fields =
        FieldsOfLine(text, TrailingSeparator::AnySeparatorClosesTheLine, kRangeSeparators);
    for (std::size_t field = 0; field < fields.size() && field < read.size(); ++field) {
        // A number is read without the blanks at its ends, as the engine reads it; an empty
        // field is refused by the conversion, a blank one reads 0 as a word does.
        const std::string_view f = fields[field].trimmed();
        const bool number = fields[field].text.empty() || (!f.empty() && numberCharsOnly(f));
        read[field] = number ? hm::strToInt(f) : 0;
    }
    values = read;
}

}  // namespace hm::fe
