#include "engine/models/readers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/input/line_messages.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// Splitters and numeric characters of the list fields; the range reader splits on
// "-", ";" and ":" and does not count "/" as numeric.
constexpr std::string_view kListSplitters = ",;:/";
constexpr std::string_view kListNumeric = "1234567890.+-,;:/";
constexpr std::string_view kRangeSplitters = "-;:";
constexpr std::string_view kRangeNumeric = "1234567890.+-,;:";

// A line ending in one of these counts as closed; any other line gets a ":" appended.
constexpr std::string_view kClosingSeparators = ",;:/";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIn(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The float a decimal text holds. A value beyond the float range is refused like any other
// text the conversion rejects, rather than turned into an infinity.
float toFloat32(double value, std::string_view text) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(value);
}

// value truncated toward zero; a result outside the 32-bit range is refused.
std::int32_t truncateToInt32(double value, std::string_view text) {
    double whole = std::trunc(value);
    if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<std::int32_t>(whole);
}

float decimalField(std::string_view field) { return toFloat32(hm::strToFloat(field), field); }

// Blanks off both ends, then one trailing separator off: the preparation shared by the
// single-value readers and the count reader.
std::string_view trimAndDropSeparator(std::string_view text) {
    text = hm::TrimBlanks(text);
    if (!text.empty() && isIn(kClosingSeparators, text.back())) text.remove_suffix(1);
    return text;
}

// Digits throughout, a sign only as the first character, at most one ".". Blanks are
// already gone from the ends, so one left inside fails here too.
bool isPlainNumberText(std::string_view text) {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) continue;
        if ((c == '+' || c == '-') && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

// The walk shared by the list readers. The line is closed with ":" unless it already ends
// in a separator; each field that a splitter closes is handed to visit with its index,
// its untrimmed text and whether every character lies in the numeric set. visit returns
// false to stop the walk. Text after the last splitter is never handed over.
template <typename Visit>
void walkFields(std::string_view line, std::string_view splitters, std::string_view numericSet,
                Visit&& visit) {
    std::string text(line);
    if (text.empty() || !isIn(kClosingSeparators, text.back())) text.push_back(':');

    std::size_t start = 0;
    std::size_t index = 0;
    bool numeric = true;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char c = text[pos];
        if (!isIn(numericSet, c)) numeric = false;
        if (!isIn(splitters, c)) continue;
        std::string_view field(text.data() + start, pos - start);
        if (!visit(index, field, numeric)) return;
        ++index;
        start = pos + 1;
        numeric = true;
    }
}

// The two labelled readers differ only in the array's size. The mode is fixed on entry:
// the lead value written by field 0 does not switch it.
template <std::size_t N>
std::string parseLabelledList(std::string_view line, std::array<float, N>& values, float& lead) {
    const bool leadMode = lead > 0.5f;
    std::string label;
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (numeric) {
                       if (leadMode) {
                           if (i == 0)
                               lead = decimalField(field);
                           else if (i - 1 < N)
                               values[i - 1] = decimalField(field);
                       } else if (i < N) {
                           values[i] = decimalField(field);
                       }
                   } else {
                       // Zeroed at the field's own index in both modes, so a label ahead of
                       // the numbers in lead mode clears entry 0, which field 1 then fills.
                       if (i < N) values[i] = 0.0f;
                       label.assign(field);
                   }
                   return true;
               });
    return label;
}

// The lines being read under a OneNullMessagePerLine, and whether the outermost has shown
// its message.
thread_local int lineScopes = 0;
thread_local bool nullShownOnLine = false;

}  // namespace

OneNullMessagePerLine::OneNullMessagePerLine() {
    if (lineScopes++ == 0) nullShownOnLine = false;
}

OneNullMessagePerLine::~OneNullMessagePerLine() { --lineScopes; }

float ParseNumber(std::string_view text) {
    if (text.empty()) {
        if (GatheringLineMessages()) {
            LineMessage("null", "Null found in list");
            return 0.0f;
        }
        if (lineScopes == 0 || !nullShownOnLine) hm::showMessage("Null found in list");
        if (lineScopes > 0) nullShownOnLine = true;
        return 0.0f;
    }
    std::string_view body = trimAndDropSeparator(text);
    if (!isPlainNumberText(body)) return 0.0f;
    if (body.find('.') != std::string_view::npos) return decimalField(body);
    // A text of digits alone is read with a point after it; an empty text so becomes "."
    // and fails in conversion.
    std::string withPoint(body);
    withPoint.push_back('.');
    return toFloat32(hm::strToFloat(withPoint), withPoint);
}

std::int32_t ParseInteger(std::string_view text) {
    std::string_view body = trimAndDropSeparator(text);
    if (!isPlainNumberText(body)) return 0;
    if (body.find('.') != std::string_view::npos)
        return truncateToInt32(hm::strToFloat(body) + 0.1, body);
    return hm::strToInt(body);
}

std::string ParseNumberList(std::string_view line, std::array<float, 15>& values, float& lead) {
    return parseLabelledList(line, values, lead);
}

std::string ParseMonthlyList(std::string_view line, std::array<float, 12>& values, float& lead) {
    return parseLabelledList(line, values, lead);
}

std::array<float, 12> MonthlyValues(std::string_view line) {
    std::array<float, 12> values{};
    float lead = 0.0f;
    ParseMonthlyList(line, values, lead);
    return values;
}

std::array<float, 12> MonthlyValuesTimesLead(std::string_view line, float& lead) {
    std::array<float, 12> values{};
    lead = 1.0f;
    ParseMonthlyList(line, values, lead);
    for (float& v : values) v *= lead;
    return values;
}

void ParseFloatList(std::string_view line, std::array<float, 24>& values) {
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i < values.size()) values[i] = numeric ? decimalField(field) : 0.0f;
                   return true;
               });
}

void ParseIntegerList(std::string_view line, std::array<std::int32_t, 12>& values) {
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i < values.size()) values[i] = numeric ? hm::strToInt(field) : 0;
                   return true;
               });
}

std::string ListField(std::string_view line, std::int32_t n) {
    std::string result = "0";
    if (n < 0) return result;
    const auto wanted = static_cast<std::size_t>(n);
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool) {
                   if (i != wanted) return true;
                   if (!field.empty()) result.assign(field);
                   return false;
               });
    return result;
}

void ParseRangeList(std::string_view line, std::array<std::int32_t, 5>& values) {
    walkFields(line, kRangeSplitters, kRangeNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i < values.size()) values[i] = numeric ? hm::strToInt(field) : 0;
                   return true;
               });
}

ShadeText ParseShadeText(std::string_view text) {
    ShadeText shade;
    std::size_t index = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size() && index < shade.fields.size(); ++i) {
        if (i < text.size() && text[i] != '-' && text[i] != ';' && text[i] != ':') continue;
        const std::string_view field = hm::TrimBlanks(text.substr(start, i - start));
        start = i + 1;
        if (!field.empty()) {
            if (const auto v = hm::tryStrToInt(field))
                shade.fields[index] = *v;
            else
                shade.badFields.emplace_back(field);
        }
        ++index;
    }
    return shade;
}

std::int32_t ParseCount(std::string_view text) {
    std::string_view body = trimAndDropSeparator(text);
    for (char c : body) {
        if (!isDigit(c) && c != '+' && c != '-' && c != '.') {
            hm::showMessage("Non-numeric entered - Possible Error!!");
            return 0;
        }
    }
    // The stored float, not the decimal text, is what 0.1 is added to.
    float count = toFloat32(hm::strToFloat(body), body);
    return truncateToInt32(static_cast<double>(count) + 0.1, body);
}

std::int32_t HeldWhole(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, kLow, kHigh)));
}

}  // namespace hm::engine
