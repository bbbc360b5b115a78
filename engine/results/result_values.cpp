#include "engine/results/result_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/results/output_items.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"

namespace hm::engine {

namespace {

constexpr std::array<double, 5> kPowersOfTen{1.0, 10.0, 100.0, 1000.0, 10000.0};

// Appends `size` characters of `digits` right-aligned in `width`, then `tail`.
void appendPadded(std::string& out, const char* digits, std::size_t size, std::size_t width, std::string_view tail) {
    if (size < width) out.append(width - size, ' ');
    out.append(digits, size);
    out.append(tail);
}

// printf's "%<width>.<precision>f" followed by `tail`, appended to `out`, with the digits
// printf writes in the C locale and without a format to parse. A value whose scaled form
// (value times 10^precision) lies clearly off a rounding halfway point is rounded as a whole
// number and written from it; the rest (halfway cases, huge and non-finite values) go
// through std::to_chars, which rounds the exact binary value as printf does.
void appendFixed(std::string& out, double v, int precision, std::size_t width, std::string_view tail) {
    const auto decimals = static_cast<std::size_t>(precision);
    if (std::isfinite(v)) {
        const double scaled = std::fabs(v) * kPowersOfTen[decimals];
        if (scaled < 0x1p53) {
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;
            // The product is within half a unit in its last place of the exact one; a fraction
            // this far from one half rounds the same way for both.
            if (std::fabs(fraction - 0.5) > scaled * 0x1p-50) {
                const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
                std::array<char, 24> number;  // sign, 16 digits, point, zeros of a value below 1
                char* p = number.data();
                if (std::signbit(v)) *p++ = '-';
                std::array<char, 20> digits;
                char* digitsEnd = std::to_chars(digits.data(), digits.data() + digits.size(), rounded).ptr;
                const auto count = static_cast<std::size_t>(digitsEnd - digits.data());
                if (count > decimals) {
                    p = std::copy(digits.data(), digitsEnd - decimals, p);
                } else {
                    *p++ = '0';
                }
                if (decimals > 0) {
                    *p++ = '.';
                    if (count < decimals) p = std::fill_n(p, decimals - count, '0');
                    p = std::copy(digitsEnd - std::min(count, decimals), digitsEnd, p);
                }
                appendPadded(out, number.data(), static_cast<std::size_t>(p - number.data()), width, tail);
                return;
            }
        }
    }
    std::array<char, 400> digits;  // the longest double: 309 whole digits, sign, point, 4 decimals
    const auto [end, ec] =
        std::to_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed, precision);
    if (ec != std::errc{}) {
        out += formatPrintf("%*.*f", static_cast<int>(width), precision, v);
        out.append(tail);
        return;
    }
    appendPadded(out, digits.data(), static_cast<std::size_t>(end - digits.data()), width, tail);
}

}  // namespace

void AppendNumber(std::string& out, Fmt format, double v) {
    switch (format) {
        case Fmt::None: return;
        case Fmt::F0: return appendFixed(out, v, 0, 0, ", ");
        case Fmt::F1: return appendFixed(out, v, 1, 0, ", ");
        case Fmt::F2: return appendFixed(out, v, 2, 0, ", ");
        case Fmt::F3: return appendFixed(out, v, 3, 0, ", ");
        case Fmt::F4: return appendFixed(out, v, 4, 0, ", ");
        case Fmt::F0c: return appendFixed(out, v, 0, 0, ",");
        case Fmt::F1c: return appendFixed(out, v, 1, 0, ",");
        case Fmt::F2c: return appendFixed(out, v, 2, 0, ",");
        case Fmt::F3c: return appendFixed(out, v, 3, 0, ",");
        case Fmt::W6: return appendFixed(out, v, 0, 6, ", ");
        case Fmt::F02: return appendFixed(out, v, 2, 0, ", ");
    }
}

std::string FormatNumber(Fmt format, double v) {
    std::string text;
    AppendNumber(text, format, v);
    return text;
}

void AppendValue(std::string& out, const LineValue& v) {
    if (v.Format == Fmt::None) return;
    if (!v.Ratio) return AppendNumber(out, v.Format, static_cast<double>(v.Value));
    // A plain greater-than, so a divisor that is not a number takes the zero path.
    if (static_cast<double>(v.Divisor) > v.Threshold)
        return AppendNumber(out, v.Format, static_cast<double>(v.Value / v.Divisor));
    AppendNumber(out, v.ZeroFormat, 0.0);
}

std::string RenderValue(const LineValue& v) {
    std::string text;
    AppendValue(text, v);
    return text;
}

bool WritesFinite(const LineValue& v) {
    if (v.Format == Fmt::None) return true;
    if (!v.Ratio) return std::isfinite(v.Value);
    if (static_cast<double>(v.Divisor) > v.Threshold) return std::isfinite(v.Value / v.Divisor);
    return true;
}

namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// The results of the node's kind and the node's index within its kind, or nothing.
const KindResults* rowsOfNode(const RunContext& ctx, std::int32_t node, std::int32_t& index) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return nullptr;
    index = ctx.Features.KindIndex[at(node)];
    return ResultsOfKind(ctx.Features.Kind[at(node)]);
}

// The items a series can carry: the daily, monthly and annual lines stop at item 98, the
// hourly lines at item 96.
constexpr std::int32_t kFirstSeriesItem = item::nodeRain;
constexpr std::int32_t kLastSeriesItem = item::powerReference;
constexpr std::int32_t kLastHourlyItem = item::zoneSalinity;

// Items 37 to 39: the calibration series' values, the same for a series of any node.
// A month or year of an observed series without a good day is missing.
std::optional<ValueCell> CalibrationCell(const CalibrationTotals& c, std::int32_t item) {
    const auto period = [&c](float month, float year) {
        return std::array<float, 2>{c.Read && c.MonthGoodDays == 0 ? kMissingObservation : month,
                                    c.Read && c.YearGoodDays == 0 ? kMissingObservation : year};
    };
    std::array<float, 3> v{};
    switch (item) {
        case item::maxObserved: v = {c.ObservedPeak, c.MonthPeak, c.YearPeak}; break;
        case item::trueObserved: v = {c.ObservedGood, c.MonthGood, c.YearGood}; break;
        case item::observedData: v = {c.ObservedDay, c.MonthObserved, c.YearObserved}; break;
        default: return std::nullopt;
    }
    const std::array<float, 2> p = period(v[1], v[2]);
    return ValueCell{{LineValue{Fmt::F3, v[0]}, LineValue{Fmt::F4, p[0]}, LineValue{Fmt::F4, p[1]}}};
}

using F = Fmt;
// The item's own formats, from the cells of most kinds; items that never carry a value
// write "0.0, " in their placeholder.
constexpr std::array<Fmt, 3> kNoValue{F::F1, F::F1, F::F1};
constexpr std::array<std::array<Fmt, 3>, 99> kItemFormats = {{
    kNoValue,                                                    // 0
    {F::F2c, F::F1, F::F1}, {F::F1c, F::F1, F::F0}, {F::F0c, F::F0, F::F0},  // 1-3
    {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F1}, {F::F0, F::F1, F::F1},     // 4-6
    {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F0}, {F::F2, F::F2, F::F2},     // 7-9
    {F::F0, F::F0, F::F0}, kNoValue, {F::F1c, F::F1, F::F0},                 // 10-12
    {F::F0c, F::F0, F::F0}, kNoValue, {F::F1, F::F2, F::F0},                 // 13-15
    {F::F0, F::F0, F::F0}, {F::F1, F::F1, F::F0}, {F::F0, F::F0, F::F0},     // 16-18
    {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F1}, {F::F1, F::F0, F::F0},     // 19-21
    {F::F1, F::F1, F::F1}, {F::F3, F::F3, F::F3}, {F::F1, F::F1, F::F1},     // 22-24
    {F::F1, F::F0, F::F0}, {F::F1, F::F0, F::F0}, {F::F3, F::F3, F::F3},     // 25-27
    {F::F3, F::F3, F::F3}, {F::F1, F::F1, F::F0},                            // 28-29
    kNoValue, kNoValue, kNoValue, kNoValue, kNoValue,                         // 30-34
    {F::F1, F::F1, F::F0}, {F::F1, F::F1, F::F1},                            // 35-36
    {F::F3, F::F4, F::F4}, {F::F3, F::F4, F::F4}, {F::F3, F::F4, F::F4},     // 37-39
    kNoValue, kNoValue, kNoValue, kNoValue,                                   // 40-43
    {F::F1, F::F1, F::F1}, {F::F2, F::F1, F::F1}, {F::F2, F::F1, F::F1},     // 44-46
    {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2},     // 47-49
    {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2},     // 50-52
    {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2}, {F::F2, F::F2, F::F2},     // 53-55
    {F::F2, F::F2, F::F2},                                                    // 56
    {F::F0, F::W6, F::W6}, {F::F0, F::W6, F::W6}, {F::F0, F::W6, F::W6},     // 57-59
    {F::F2, F::F2, F::F2},                                                    // 60
    {F::F2, F::F2, F::F1}, {F::F2, F::F2, F::F1}, {F::F2, F::F2, F::F1},     // 61-63
    {F::F2, F::F2, F::F1},                                                    // 64
    kNoValue, kNoValue, kNoValue, kNoValue,                                   // 65-68
    {F::F1, F::F1, F::F0}, {F::F1, F::F1, F::F0}, {F::F3, F::F3, F::F3},     // 69-71
    {F::F2, F::F1, F::F1}, {F::F1, F::F1, F::F0}, {F::F2, F::F2, F::F2},     // 72-74
    {F::F2, F::F0, F::F0}, {F::F2, F::F2, F::F2}, {F::F2, F::F1, F::F0},     // 75-77
    {F::F2, F::F1, F::F0}, {F::F1, F::F1, F::F0}, {F::F3, F::F3, F::F3},     // 78-80
    {F::F1, F::F1, F::F0}, {F::F1, F::F1, F::F0}, {F::F1, F::F1, F::F0},     // 81-83
    {F::F1, F::F1, F::F1}, {F::F3, F::F3, F::F3}, {F::F3, F::F3, F::F3},     // 84-86
    {F::F2, F::F1, F::F1}, {F::F1, F::F1, F::F1}, {F::F2, F::F3, F::F3},     // 87-89
    {F::F2, F::F2, F::F2}, {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F1},     // 90-92
    {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F1}, {F::F1, F::F1, F::F1},     // 93-95
    {F::F1, F::F1, F::F1}, {F::F2, F::F1, F::F0}, {F::F1, F::F1, F::F1},     // 96-98
}};

}  // namespace

const KindResults* ResultsOfKind(NodeKind kind) {
    const NodeKindRow* row = NodeKindRowOf(kind);
    return row && row->Results.Cell ? &row->Results : nullptr;
}

std::optional<ValueCell> SeriesCell(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    if (item < kFirstSeriesItem || item > kLastSeriesItem) return std::nullopt;
    std::int32_t index = 0;
    const KindResults* rows = rowsOfNode(ctx, node, index);
    if (!rows) return std::nullopt;
    if (item >= item::maxObserved && item <= item::observedData) return CalibrationCell(ctx.CalibrationValues, item);
    return rows->Cell(ctx, index, item);
}

std::optional<LineValue> SeriesHourlyValue(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    if (item < kFirstSeriesItem || item > kLastHourlyItem) return std::nullopt;
    std::int32_t index = 0;
    const KindResults* rows = rowsOfNode(ctx, node, index);
    if (!rows) return std::nullopt;
    if (item == item::observedData) return LineValue{Fmt::F3c, ctx.CalibrationValues.ObservedDay};
    return rows->Hourly(ctx, index, item);
}

void ClearSeriesStepValues(RunContext& ctx, std::int32_t node) {
    std::int32_t index = 0;
    const KindResults* rows = rowsOfNode(ctx, node, index);
    if (rows) rows->ClearStepValues(ctx, index);
}

std::int32_t SeriesObservedUnit(const RunContext& ctx, std::int32_t node) {
    std::int32_t index = 0;
    const KindResults* rows = rowsOfNode(ctx, node, index);
    if (!rows) return kUnknownUnit;
    const std::int32_t observedKind = rows->ObservedDataKind ? rows->ObservedDataKind(ctx, index) : 0;
    const std::int32_t volumeUnit =
        rows->NodeObservedVolumeUnit ? rows->NodeObservedVolumeUnit(ctx, index) : rows->ObservedVolumeUnit;
    return ObservedDataUnit(observedKind, rows->ObservedFlowUnit, volumeUnit);
}

std::array<Fmt, 3> ItemPlaceholderFormats(std::int32_t item) {
    if (item < 0 || item > kLastSeriesItem) return kNoValue;
    return kItemFormats[at(item)];
}

}  // namespace hm::engine
