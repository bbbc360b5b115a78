#include "frontend/core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

std::string_view trimmed(std::string_view t) { return hm::TrimBlanks(t); }

// The steps both readers share; `single` holds the number as a 32-bit float first.
std::int32_t readWhole(std::string_view text, bool single, bool warn = true) {
    const std::string_view t = hm::WithoutClosingSeparator(trimmed(text));
    for (char c : t) {
        bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!allowed) {
            if (warn) showMessage("Non-numeric entered - Possible Error!!");
            return 0;
        }
    }
    double value = strToFloat(t);  // raises ConversionError on no number
    if (single) value = static_cast<double>(static_cast<float>(value));
    // Negative numbers follow the same rule mirrored, so that "-3" names -3.
    double magnitude = std::floor(std::fabs(value) + 0.1);
    double whole = value < 0 ? -magnitude : magnitude;
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        throw ConversionError("'" + std::string(t) + "' is not a valid integer value");
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::optional<double> ReadNumberText(std::string_view text) {
    const std::string_view t = trimmed(text);
    // The engine's test of a number's form: a sign, digits with one point, an exponent.
    if (!hm::isNumberText(t, true)) return std::nullopt;
    const bool negative = t[0] == '-';
    const std::size_t start = t[0] == '+' || t[0] == '-' ? 1 : 0;
    // from_chars takes no "+" and reads in the C locale whatever the user's locale is.
    double value = 0.0;
    const std::string_view number = t.substr(start);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::string> PlainNumberText(std::string_view text) {
    const std::optional<double> value = ReadNumberText(text);
    if (!value) return std::nullopt;
    // The shortest text that reads back as the same double, never with an exponent.
    std::array<char, 400> buffer{};  // the longest fixed double has 309 digits and a sign
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value, std::chars_format::fixed);
    if (ec != std::errc()) return std::nullopt;
    return std::string(buffer.data(), end);
}

std::int32_t TextToIntWarn(std::string_view text) { return readWhole(text, true); }

std::int32_t TextToIntWarnFlag(std::string_view text) { return readWhole(text, false); }

std::optional<std::int32_t> TextToIntChecked(std::string_view text) {
    std::string_view t = trimmed(text);
    t = hm::WithoutClosingSeparator(t);
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return std::nullopt;
    try {
        return readWhole(t, false, false);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::int32_t TextToInt(std::string_view text) { return readWhole(text, true, false); }

float TextToFloatPlain(std::string_view text) {
    if (text.empty()) {
        showMessage("Null found in list");
        return 0.0f;
    }
    std::string_view t = TrimBlanks(text);
    t = hm::WithoutClosingSeparator(t);
    if (t.empty()) throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    bool digits = false, point = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == '+' || c == '-') && i == 0) {
        } else {
            return 0.0f;
        }
    }
    if (!digits) throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(strToFloat(t));
}

}  // namespace hm::fe
