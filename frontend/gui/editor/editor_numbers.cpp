/*
 * Reads numbers out of typed or stored text and writes them back as text for node files. The
 * readers trim the text and test its characters before converting, so a wrong character leads to a
 * fallback or a message, while text without digits gets as far as the strict conversion and raises
 * there. Values that pass through a display unit are divided by the factor on storing and
 * multiplied by it on showing. The remaining helpers cut lines into fields and tidy names. Nothing
 * is kept between calls.
 */
#include "frontend/gui/editor/editor_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "frontend/core/field_merge.h"
#include "frontend/core/number_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

constexpr const char* kNonNumeric = "Non-numeric entered - Possible Error!!";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The strict conversion, refusing values a 32-bit float cannot hold. A number in exponent
// form is its number, as the engine reads it.
double strictFloat(std::string_view text) {
    double v = hm::strToFloat(text, true);
    // The test is negated so that NaN, which fails any ordered comparison, is refused along with
    // values that are too large.
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

// Narrowing keeps about seven digits: 16777217 becomes 16777216. Callers work on with that value,
// not with the typed one.
float single(double v) {
    float f = static_cast<float>(v);
    if (!std::isfinite(f)) throw hm::ConversionError("number out of range");
    return f;
}

std::int32_t truncToInt(double v, std::string_view text) {
    double t = std::trunc(v);
    // The range is tested before the cast because converting a double outside the 32-bit range is
    // undefined in C++. NaN fails the test too.
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<std::int32_t>(t);
}

}  // namespace

bool PassesNumberTest(std::string_view text) {
    if (hm::isNumberText(text, true)) return true;
    // This second pass lets unfinished texts such as "-" or "." through, so that the caller's
    // conversion raises on them instead of silently using the fallback. A second point or a sign
    // after the first character fails.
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

float TextToFloatChecked(std::string_view text, float fallback) {
    // Tested before trimming: only a truly empty text gives 0 with the message. Blanks alone
    // become empty later, pass the number test and raise in the conversion.
    if (text.empty()) {
        hm::showMessage("Null found in list");
        return 0.0f;
    }
    std::string_view t = hm::WithoutClosingSeparator(hm::TrimBlanks(text));
    if (!PassesNumberTest(t)) return fallback;
    return single(strictFloat(t));
}

std::int32_t TextToIntRounded(std::string_view text, std::int32_t fallback) {
    std::string_view t = hm::WithoutClosingSeparator(hm::TrimBlanks(text));
    if (t.empty()) return hm::strToInt(t);  // raises
    if (!PassesNumberTest(t)) return fallback;
    // The added 0.1 lifts values just under a whole number: 2.95 becomes 3.05 and gives 3, while
    // 2.85 becomes 2.95 and gives 2.
    if (t.find('.') != std::string_view::npos) return truncToInt(strictFloat(t) + 0.1, t);
    return hm::strToInt(t);
}

bool CheckNumberInRange(std::string_view text, int kind, float maximum, float minimum) {
    constexpr const char* kMessage = "Non-numeric or Out of Range entered - Possible Error!!";
    std::string_view t = hm::TrimBlanks(text);
    int points = 0;
    bool signOrPoint = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        bool ok = isDigit(c);
        if (!ok && c == '.') {
            ok = points < (kind == 0 ? 1 : 2);
            ++points;
        } else if (!ok && (c == '+' || c == '-')) {
            ok = kind != 0 && i == 0;
        }
        if (!ok) {
            hm::showMessage(kMessage);
            return false;
        }
        if (!isDigit(c)) signOrPoint = true;
    }
    // An empty text leaves the loop with no character refused, so it goes on to the conversions
    // below and raises there instead of returning false.
    if (signOrPoint) return true;
    if (kind == 0) {
        std::int32_t n = hm::strToInt(t);
        // Bounds are cut to whole numbers, and the small addition makes up for a float just under
        // one: 9.999999 counts as 10. A maximum of 12.7 counts as 12, so 13 is refused. Both
        // bounds are themselves allowed.
        double low = std::trunc(static_cast<double>(minimum) + 0.00001);
        double high = std::trunc(static_cast<double>(maximum) + 0.00001);
        if (n < low || n > high) {
            hm::showMessage(kMessage);
            return false;
        }
        return true;
    }
    double v = single(strictFloat(t));
    // Bounds are widened by 0.0001 against float error: with a maximum of 4.99995, a typed 5
    // passes because 4.9999 is not above it.
    if (v - 0.0001 > maximum || v + 0.0001 < minimum) {
        hm::showMessage(kMessage);
        return false;
    }
    return true;
}

std::string FormatIntegerInRange(std::string_view text, std::int32_t minimum, std::int32_t maximum) {
    std::string_view t = hm::TrimBlanks(text);
    for (char c : t) {
        if (!isDigit(c)) {
            hm::showMessage(kNonNumeric);
            return "0";
        }
    }
    // An empty text has no character for the loop to refuse, so it raises here. The value takes
    // the 32-bit float step before it is cut.
    double v = std::trunc(static_cast<double>(single(strictFloat(t))) + 0.0001);
    // Limiting happens in double, before the cast, so a long row of digits ends at the maximum
    // instead of overflowing the integer.
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    return hm::formatPrintf("%i", static_cast<std::int32_t>(v));
}

double DecimalFactor(float factor) {
    // The float nearest 0.1 is 0.100000001490116 in double. Seven digits print it as "0.1", and
    // reading that back gives the double nearest 0.1.
    return hm::leadingFloat(hm::formatPrintf("%.7g", static_cast<double>(factor)));
}

double StoredValue(double typed, double factor) { return typed / (factor > 0.0 ? factor : 1.0); }

std::string StoredNumberText(double typed, double factor) {
    // A typed "-0" can give negative zero, which compares equal to 0.0. The choice below then
    // passes a plain 0, so no stray sign is stored.
    const double stored = StoredValue(typed, factor);
    // Plain decimals, never an exponent: the engine's list readers take "2E-6" as 2 or 0.
    return PlainDoubleText(stored == 0.0 ? 0.0 : stored);
}

std::optional<std::string> ShownNumberText(std::string_view stored, double factor, int decimals) {
    const std::string_view text = hm::TrimBlanks(stored);
    const std::optional<double> value = ReadNumberText(text);
    if (!value) return std::nullopt;
    // Comes after the number test, so bad text still gives nothing. An unscaled "1.50" keeps its
    // final zero, which a trip through double would lose.
    if (decimals < 0 && factor == 1.0) return std::string(text);
    const double shown = *value * factor;
    if (decimals < 0) return GeneralNumberText(shown);
    // A stored 25 with factor 2 and one decimal shows as "50.0".
    return hm::formatPrintf("%.*f", decimals, shown);
}

std::string SpacesToUnderscores(std::string_view text) {
    // Trimming comes first, otherwise blanks at the ends would turn into underscores.
    std::string out(hm::TrimBlanks(text));
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

std::string UnderscoreLeadingBlanks(std::string_view text, std::size_t count) {
    std::string out(text);
    // The text is not trimmed and its length stays the same: "a b c" with a count of 3 gives "a_b
    // c".
    for (std::size_t i = 0; i < out.size() && i < count; ++i)
        if (out[i] == ' ') out[i] = '_';
    return out;
}

std::string ReplaceFirstField(std::string_view line, std::string_view value) {
    const std::size_t cut = line.find_first_of(hm::kFieldSeparators);
    std::string out(value);
    // The rest is taken from the separator onward: "12,5,8" with "7" gives "7,5,8". A line without
    // a separator is replaced whole.
    if (cut != std::string_view::npos) out += line.substr(cut);
    return out;
}

std::vector<std::string> SplitFields(std::string_view line, std::string_view separators) {
    std::vector<std::string> fields;
    for (const hm::LineField& field : hm::FieldsOfLine(line, hm::TrailingSeparator::ClosesTheLine, separators))
        fields.emplace_back(field.text);
    return fields;
}

std::string SplitParameterLine(std::string_view line, ParameterValues& values) {
    // Cleared first, so numbers of a previously read line cannot remain in slots this line does
    // not fill.
    values.fill(0.0f);
    std::string name = "none";
    std::vector<std::string> fields = SplitFields(line);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string& f = fields[k];
        // A number is read without the blanks at its ends (" 6" is 6); an empty field is
        // refused by the conversion, a blank one is a word.
        const std::string_view t = hm::TrimBlanks(f);
        // An empty field starts as a number so that it reaches the conversion and raises. A field
        // of blanks starts as a word and can become the name.
        bool number = f.empty() || !t.empty();
        for (char c : t)
            if (!(isDigit(c) || c == '.' || c == '+' || c == '-')) number = false;
        if (number) {
            // Number fields past the last slot are skipped without being converted, so they cannot
            // raise. Words there still count for the name.
            if (k < values.size()) values[k] = single(strictFloat(f.empty() ? std::string_view(f) : t));
        } else {
            if (k < values.size()) values[k] = 0.0f;
            name = f;
        }
    }
    return name;
}

std::string GeneralNumberText(double value) {
    // Zero has to leave first, since the logarithm below has no finite value for it.
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return value > 0 ? "INF" : (value < 0 ? "-INF" : "NAN");
    double magnitude = std::fabs(value);
    std::string text;
    if (magnitude >= 0.00001 && magnitude < 1e15) {
        // Fifteen significant digits in fixed notation.
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        std::string probe = hm::formatPrintf("%.14e", value);
        // Rounding can carry into the next power of ten; the %e text tells the real exponent.
        exponent = static_cast<int>(hm::leadingInt(std::string_view(probe).substr(probe.find('e') + 1)));
        // Counts the decimals that fill fifteen digits: 1234.5 has exponent 3, so 11 decimals are
        // printed and then trimmed back to "1234.5".
        int decimals = 14 - exponent;
        // 999999999999999.875 rounds up to exponent 15, which gives -1. A negative precision makes
        // printf use its default of six decimals.
        if (decimals < 0) decimals = 0;
        text = hm::formatPrintf("%.*f", decimals, value);
        // Zeros are removed only behind a point. Without this test 100000000000000, printed with
        // no decimals, would shrink to "1".
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text;
    }
    // The exponent is rewritten without its padding: 0.000002 prints as "2.00000000000000e-06" and
    // comes out as "2E-6".
    std::string probe = hm::formatPrintf("%.14e", value);
    std::size_t e = probe.find('e');
    std::string mantissa = probe.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = static_cast<int>(hm::leadingInt(std::string_view(probe).substr(e + 1)));
    return mantissa + "E" + std::to_string(exponent);
}

std::string RoundNumberText(std::string_view text, int decimals, float fallback) {
    std::string_view t = hm::TrimBlanks(text);
    if (t.empty()) return "";
    if (!PassesNumberTest(t)) {
        hm::showMessage("Non-numeric - Possible Error!!");
        return GeneralNumberText(fallback);
    }
    if (t.find('.') == std::string_view::npos) return std::string(t);
    static constexpr float kNudges[] = {0.01f, 0.001f, 0.0001f, 0.00001f, 0.000001f, 0.0000001f};
    // The nudge is a hundredth of the last kept digit, so the text is cut, not rounded. With two
    // decimals "1.29999" becomes 1.30009 and gives "1.30", but "1.295" becomes 1.2951 and gives
    // "1.29".
    float nudge = decimals >= 0 && decimals <= 5 ? kNudges[decimals] : 0.00000001f;
    std::string out = GeneralNumberText(strictFloat(t) + static_cast<double>(nudge));
    std::size_t point = out.rfind('.');
    if (point != std::string::npos && decimals >= 0 &&
        out.size() - point - 1 > static_cast<std::size_t>(decimals))
        out.resize(point + 1 + static_cast<std::size_t>(decimals));
    return out;
}

bool HasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

}  // namespace hm::fe
