#include "engine/models/node_lines.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

hm::ConversionError ConversionErrorOnLine(std::size_t line, const hm::ConversionError& e) {
    return hm::ConversionError("line " + std::to_string(line) + ": " + e.what());
}

std::int32_t StrictLineInteger(const TextLines& lines, std::size_t line) {
    try {
        return hm::strToInt(hm::TrimBlanks(lines.at(line)));
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(line, e);
    }
}

float StrictLineNumber(const TextLines& lines, std::size_t line) {
    const std::string_view text = hm::TrimBlanks(lines.at(line));
    double v = 0.0;
    try {
        v = hm::strToFloat(text, true);
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(line, e);
    }
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    if (v > kLargest || v < -kLargest)
        throw hm::ConversionError("line " + std::to_string(line) + ": '" + std::string(text) +
                                  "' is not a valid floating point value");
    return static_cast<float>(v);
}

bool IsKeyword(std::string_view text, std::string_view word) {
    text = hm::TrimBlanks(text);
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace hm::engine
