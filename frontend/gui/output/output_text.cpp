/*
 * Takes result lines apart into fields and turns number texts into figures for display. The field
 * readers split through SplitTrimmedFields, choose a field with pick, and then return it as
 * written, scale it or convert it. Scaling keeps the precision of the source text: the decimals of
 * the text and the decimal shift of the factor together set how the product is written. Texts that
 * are not plain numbers are passed through, read as 0 or reported, depending on the reader.
 */
#include "frontend/gui/output/output_text.h"

#include <algorithm>
#include <cmath>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Field numbers out of range fall to the last field, so the list must hold at least one; the split
// gives one even for an empty line.
std::string pick(const std::vector<std::string>& fields, int n) {
    if (n < 1 || n > static_cast<int>(fields.size())) return fields.back();
    return fields[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::vector<std::string> SplitTrimmedFields(std::string_view line, std::string_view separators) {
    return SplitFields(TrimBlanks(line), separators);
}

std::string GetCsvField(std::string_view line, int n) {
    const std::string f = pick(SplitTrimmedFields(line, ",;:"), n);
    return f.empty() ? std::string(" ") : f;
}

std::string FormatFieldValue(std::string_view line, int n, double factor) {
    const std::string f = pick(SplitTrimmedFields(line, ",;:"), n);
    if (f.empty()) return " ";
    // Written as a negated comparison so that a NaN factor also leaves the text as it is.
    if (!(factor > 1e-9)) return f;
    std::string_view digits = f;
    if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return f;
    // Anything else in the text returns it unscaled: "1.5E-3" stops at the E, and a date such as
    // "1-2-2000" at its inner minus.
    for (char c : digits)
        if (!isDigit(c) && c != '.' && c != '+') return f;
    return ScaledFigureText(f, factor);
}

bool IsFigureText(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : text) {
        if (isDigit(c)) ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    // "5." and ".5" pass, while a lone sign or point fails for want of a digit.
    return digits > 0 && points <= 1;
}

int DecimalsOf(std::string_view numberText) {
    const std::string_view t = TrimBlanks(numberText);
    const std::size_t point = t.find('.');
    if (point == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = point + 1; i < t.size() && isDigit(t[i]); ++i) ++decimals;
    return decimals;
}

int FactorDecimalShift(double factor) {
    if (!(factor > 0.0) || factor == 1.0) return 0;
    // Rounds up, so a factor between powers of ten keeps enough places: 0.0353 gives 1.45 and so
    // 2, and 25.4 gives -1.40 and so -1. The small amount taken off stops a logarithm that lands a
    // hair above a whole number, such as 3.0000000000000004, from adding a decimal too many.
    return static_cast<int>(std::ceil(-std::log10(factor) - 1e-6));
}

std::string FigureText(double value, int decimals) {
    return formatPrintf("%0.*f", std::clamp(decimals, 0, kMostFigureDecimals), value);
}

std::string ScaledFigureText(std::string_view numberText, double factor) {
    const double value = strToFloat(TrimBlanks(numberText)) * factor;
    // "12.34" times 0.001 has 2 + 3 decimals and reads 0.01234; "12.5" times 1000 has 1 - 3, which
    // FigureText raises to 0, and reads 12500.
    return FigureText(value, DecimalsOf(numberText) + FactorDecimalShift(factor));
}

int IntFieldOfText(std::string_view text, int n) {
    if (text.empty()) {
        showMessage("Null found in list");
        return 0;
    }
    const std::string f = pick(SplitTrimmedFields(text, ",;:/-."), n);
    for (char c : f) {
        if (!isDigit(c)) {
            showMessage("Error in date in outputstrings");
            return 0;
        }
    }
    return strToInt(f);
}

// Each field after the date adds one value even when it is no number, so positions hold:
// "1/1/2000,1.5,abc" gives the values 1.5 and 0. A blank date becomes "0".
NumericFields SplitNumericFields(std::string_view line) {
    NumericFields out;
    std::vector<std::string> fields = SplitTrimmedFields(line, ",;:");
    std::string_view date = TrimBlanks(fields[0]);
    out.date = date.empty() ? std::string(1, '0') : std::string(date);
    for (std::size_t k = 1; k < fields.size(); ++k) {
        std::string_view f = TrimBlanks(fields[k]);
        float v = 0.0f;
        bool numeric = !f.empty();
        for (char c : f)
            if (!isDigit(c) && c != '.' && c != '+' && c != '-') numeric = false;
        if (numeric) v = static_cast<float>(strToFloat(f));
        out.values.push_back(v);
    }
    return out;
}

// The value passes through a 32-bit float before it is written, so only about seven digits are
// kept: "16777217" with one decimal reads 16777216.0.
std::string FormatFieldValueFine(std::string_view text, int decimals) {
    std::string_view t = TrimBlanks(text);
    t = hm::WithoutClosingSeparator(t);
    if (decimals < 1 || decimals > 4) return std::string(t);
    float v = 0.0f;
    bool numeric = !t.empty();
    for (char c : t)
        if (!isDigit(c) && c != '.' && c != '+' && c != '-') numeric = false;
    if (numeric) v = static_cast<float>(strToFloat(t));
    switch (decimals) {
    case 1: return formatPrintf("%0.1f", static_cast<double>(v));
    case 2: return formatPrintf("%0.2f", static_cast<double>(v));
    case 3: return formatPrintf("%0.3f", static_cast<double>(v));
    default: return formatPrintf("%0.4f", static_cast<double>(v));
    }
}

}  // namespace hm::fe
