#include "platform/core/field_judge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::nodefile {
namespace {

bool isTagLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '*'; }

// The text of a field's value: blanks at its ends dropped, on a tagged line its tag too.
std::string_view valueText(std::string_view text, bool tagged) {
    text = TrimBlanks(text);
    if (tagged) {
        while (!text.empty() && isTagLetter(text.front())) text.remove_prefix(1);
        text = TrimBlanks(text);
    }
    return text;
}

double addendOf(WholeReading reading) {
    switch (reading) {
        case WholeReading::Strict:
        case WholeReading::Truncated: return 0.0;
        case WholeReading::PlusTenThousandth: return 0.0001;
        case WholeReading::PlusThousandth: return 0.001;
        case WholeReading::PlusHundredth: return 0.01;
        case WholeReading::PlusTenth: return 0.1;
        case WholeReading::PlusHalf: return 0.5;
    }
    return 0.0;
}

// A bound of a domain as messages write it: a whole number in full, any other as %g.
std::string boundText(double v) {
    if (std::fabs(v) < 1.0e15 && v == std::trunc(v)) return formatPrintf("%.0f", v);
    return formatPrintf("%g", v);
}

// What a whole-number domain takes, after "is" or "which is" ("none of its codes (0 or 1)").
std::string wholeDomainText(const FieldBound& b) {
    switch (b.domain) {
        case Domain::Code: {
            std::string text = "none of its codes (";
            for (std::size_t c = 0; c < b.codes.size(); ++c)
                text += (c == 0 ? "" : c + 1 == b.codes.size() ? " or " : ", ") + std::to_string(b.codes[c]);
            return text + ")";
        }
        case Domain::Year:
            return "no year from " + boundText(b.from) + " to " + boundText(b.to);
        default:
            return "no whole number from " + boundText(b.from) + " to " + boundText(b.to);
    }
}

bool inWholeDomain(const FieldBound& b, std::int32_t w) {
    if (b.domain == Domain::Code) return std::find(b.codes.begin(), b.codes.end(), w) != b.codes.end();
    const auto v = static_cast<double>(w);
    return v >= b.from && v <= b.to;
}

// Whether another line of the file replaces the field: that line reads a whole number not 0.
bool replaced(const FieldBound& b, std::span<const std::string> fileLines) {
    if (b.replacedByLine == 0 || fileLines.size() <= b.replacedByLine) return false;
    const std::optional<double> v = NumberOfFieldText(fileLines[b.replacedByLine]);
    return v && WholeReadingOf(b, *v) != 0;
}

FieldVerdict refusal(std::string text) { return {FieldVerdict::Outcome::Refused, std::move(text)}; }

// The method (the line's first field, read + 0.01 and truncated) when it is one of the codes
// under which the bound takes no value below 0; none otherwise.
std::optional<std::int32_t> methodUnder(const FieldBound& b, const NodeLine& line, std::span<const std::string> fileLines) {
    if (b.notBelowZeroUnder.empty() || fileLines.size() <= line.index) return std::nullopt;
    const std::vector<LineField> fields = FieldsOfLine(fileLines[line.index]);
    if (fields.empty()) return std::nullopt;
    const std::optional<double> v = NumberOfFieldText(fields.front().text);
    if (!v) return std::nullopt;
    const auto method = static_cast<std::int32_t>(std::floor(*v + 0.01));
    for (const int code : b.notBelowZeroUnder)
        if (code == method) return method;
    return std::nullopt;
}

FieldVerdict judgeWhole(const FieldBound& b, const std::string& named, std::optional<double> v, Judging judging) {
    if (!v) return refusal(named + " is " + wholeDomainText(b));
    const std::int32_t w = WholeReadingOf(b, *v);
    const bool whole = *v == std::trunc(*v);
    // A reader that converts strictly takes no fraction; a page writes none.
    if (judging == Judging::Page && !whole) return refusal(named + " is no whole number");
    if (b.reading == WholeReading::Strict && !whole) return refusal(named + " is " + wholeDomainText(b));
    if (!inWholeDomain(b, w)) {
        if (whole) return refusal(named + " is " + wholeDomainText(b));
        return refusal(named + " is read as " + std::to_string(w) + ", which is " + wholeDomainText(b));
    }
    if (std::fabs(*v - static_cast<double>(w)) > 0.01)
        return {FieldVerdict::Outcome::ReadAs, named + " is read as " + std::to_string(w)};
    return {};
}

// A node link its reader reads with an addend or a cut runs to the node that reading makes,
// named once where that moves the value by more than 0.01; a strict reader refuses a fraction
// itself, naming the line. Whether the node is one the link can lead to is the link's reader's.
FieldVerdict judgeLinkReading(const FieldBound& b, const std::string& named, std::optional<double> v) {
    if (!v || b.reading == WholeReading::Strict) return {};
    const std::int32_t w = WholeReadingOf(b, *v);
    if (std::fabs(*v - static_cast<double>(w)) > 0.01)
        return {FieldVerdict::Outcome::ReadAs, named + " is read as " + std::to_string(w)};
    return {};
}

FieldVerdict judgeQuantity(const FieldBound& b, const std::string& named, std::optional<double> v,
                           Judging judging) {
    if (!v) return {};  // the reader's own rule
    const QuantityBound q = BoundOf(b.holds);
    // A quantity with a lowest value holds a value below it there (a missing-value mark of
    // -9999 among them); only one above its largest ends the run.
    const double size = q.lowest > kAnySign ? *v : std::fabs(*v);
    if (!(size <= q.largest)) {
        std::string text = formatPrintf("%s is beyond the largest a project can hold (%g", named.c_str(), q.largest);
        if (!q.unit.empty()) text += " " + std::string(q.unit);
        return refusal(text + ")");
    }
    if (judging == Judging::Page && *v < q.lowest)
        return refusal(named + " is below the lowest it can take (" + boundText(q.lowest) + ")");
    return {};
}

}  // namespace

std::optional<double> NumberOfFieldText(std::string_view text, bool tagged) {
    text = valueText(text, tagged);
    if (!isNumberText(text, true)) return std::nullopt;
    // strtod in the C locale reads exactly this form; beyond the double range it gives an
    // infinity of the sign, and below it a zero.
    return leadingFloat(text);
}

std::int32_t WholeReadingOf(const FieldBound& bound, double value) {
    if (std::isnan(value)) return 0;
    // A list reader holds the value as a 32-bit float before it adds the reading's addend; a
    // lenient line and a strict conversion take the decimal number of the text.
    const double held =
        bound.precision == ReadPrecision::Float32 ? static_cast<double>(static_cast<float>(value)) : value;
    const double asRead = held + addendOf(bound.reading);
    constexpr double kLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::trunc(std::clamp(asRead, kLow, kHigh)));
}

bool HoldsWholeNumber(const FieldBound& bound) {
    return bound.domain == Domain::Code || bound.domain == Domain::Count || bound.domain == Domain::Year;
}

std::string CaptionWithValue(std::string_view caption, std::string_view value) {
    const bool endsInDigit = !caption.empty() && caption.back() >= '0' && caption.back() <= '9';
    return std::string(caption) + (endsInDigit ? ": " : " ") + std::string(value);
}

FieldVerdict JudgeField(const NodeLine& line, const FieldBound& bound, std::string_view text, Judging judging,
                        std::span<const std::string> fileLines) {
    const bool tagged = line.kind == FieldKind::Tagged;
    if (TrimBlanks(text).empty()) return {};
    const std::string_view shown = valueText(text, tagged);
    const std::optional<double> v = NumberOfFieldText(text, tagged);
    std::string caption(FieldName(line, bound));
    if (tagged) caption += " " + std::string(TrimBlanks(text).substr(0, 2));
    const std::string named = CaptionWithValue(caption, shown);
    switch (bound.domain) {
        case Domain::Quantity:
            return judgeQuantity(bound, named, v, judging);
        case Domain::Code:
        case Domain::Count:
        case Domain::Year:
            if (replaced(bound, fileLines)) return {};
            return judgeWhole(bound, named, v, judging);
        case Domain::NodeLink:
            if (judging == Judging::Page && (!v || *v != std::trunc(*v))) return refusal(named + " is no node number");
            return judgeLinkReading(bound, named, v);
        case Domain::AnyValue:
            if (v && !(std::fabs(*v) <= kAnyValueBound.largest))
                return refusal(formatPrintf("%s is beyond the largest a project can hold (%g)", named.c_str(),
                                            kAnyValueBound.largest));
            if (v && *v < 0.0)
                if (const std::optional<std::int32_t> method = methodUnder(bound, line, fileLines))
                    return refusal(formatPrintf("%s is below 0 under method %i - a store coefficient below 0 has no "
                                                "meaning",
                                                named.c_str(), *method));
            return {};
        case Domain::FileName:
        case Domain::Word:
            return {};
    }
    return {};
}

LineVerdict JudgeLine(const NodeLine& line, std::string_view text, Judging judging,
                      std::span<const std::string> fileLines) {
    LineVerdict out;
    const std::vector<LineField> fields = FieldsOfLine(text);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string_view piece = fields[k].text;
        const std::string_view tag = TrimBlanks(piece).substr(0, 2);
        const FieldBound* b = FieldBoundOf(line, k, tag);
        if (!b) continue;
        FieldVerdict verdict = JudgeField(line, *b, piece, judging, fileLines);
        if (verdict.refused()) {
            out.refusal = std::move(verdict.text);
            return out;
        }
        if (verdict.outcome == FieldVerdict::Outcome::ReadAs) out.readAs.push_back(std::move(verdict.text));
    }
    return out;
}

std::optional<std::string> PageRefusal(const NodeLine& line, std::string_view text) {
    return JudgeLine(line, text, Judging::Page).refusal;
}

}  // namespace hm::nodefile
