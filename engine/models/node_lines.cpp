#include "engine/models/node_lines.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

std::int32_t StrictLineInteger(const TextLines& lines, std::size_t line) {
    return hm::strToInt(hm::TrimBlanks(lines.at(line)));
}

float StrictLineNumber(const TextLines& lines, std::size_t line) {
    const std::string_view text = hm::TrimBlanks(lines.at(line));
    const double v = hm::strToFloat(text, true);
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    if (v > kLargest || v < -kLargest)
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(v);
}

bool IsKeyword(std::string_view text, std::string_view word) {
    text = hm::TrimBlanks(text);
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace hm::engine
