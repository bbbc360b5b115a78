#include "engine/results/result_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/kinds/run_context.h"
#include "engine/results/aquifer_result_values.h"
#include "engine/results/industry_result_values.h"
#include "engine/results/output_items.h"
#include "engine/results/power_result_values.h"
#include "engine/results/storage_result_values.h"
#include "engine/results/town_result_values.h"
#include "engine/results/treatment_result_values.h"
#include "engine/results/wetland_result_values.h"
#include "platform/core/numbers.h"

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

ValueCell Totals(const PeriodTotal& t, Fmt daily, Fmt monthly, Fmt annual) {
    ValueCell c;
    c.Lines[kDailyLine] = {daily, t.Day};
    c.Lines[kMonthlyLine] = {monthly, t.Month};
    c.Lines[kAnnualLine] = {annual, t.Year};
    return c;
}

ValueCell Held(float value, Fmt daily, Fmt monthly, Fmt annual) {
    ValueCell c;
    c.Lines[kDailyLine] = {daily, value};
    c.Lines[kMonthlyLine] = {monthly, value};
    c.Lines[kAnnualLine] = {annual, value};
    return c;
}

ValueCell Zeros(Fmt daily, Fmt monthly, Fmt annual) { return Held(0.0f, daily, monthly, annual); }

ValueCell Ratios(const std::array<float, 3>& numerator, const std::array<float, 3>& divisor,
                 const std::array<double, 3>& threshold, const std::array<Fmt, 3>& formats,
                 const std::array<Fmt, 3>& zeroFormats) {
    ValueCell c;
    for (std::size_t i = 0; i < 3; ++i)
        c.Lines[i] = {formats[i], numerator[i], true, divisor[i], threshold[i], zeroFormats[i]};
    return c;
}

ValueCell CatchmentRainDepth(const PeriodTotal& rainVolume, float area) {
    return Ratios({rainVolume.Day, rainVolume.Month, rainVolume.Year}, {area, area, area},
                  {0.0001, 0.0001, 0.0001}, {Fmt::F1, Fmt::F1, Fmt::F1}, {Fmt::F1, Fmt::F1, Fmt::F1});
}

ValueCell CatchmentRunoffDepth(const PeriodTotal& outflow, float area) {
    // The daily line tests the area against 0, the monthly and annual lines against 0.0001.
    return Ratios({1000.0f * outflow.Day, 1000.0f * outflow.Month, 1000.0f * outflow.Year}, {area, area, area},
                  {0.0, 0.0001, 0.0001}, {Fmt::F3, Fmt::F3, Fmt::F3}, {Fmt::F1, Fmt::F3, Fmt::F3});
}

ValueCell ObservedDepth(const CalibrationTotals& c, float area) {
    return Ratios({1000.0f * c.ObservedDay, 1000.0f * c.MonthObserved, 1000.0f * c.YearObserved},
                  {area, area, area}, {0.0, 0.0, 0.0}, {Fmt::F1, Fmt::F1, Fmt::F1}, {Fmt::F1, Fmt::F1, Fmt::F1});
}

ValueCell NoAreaRainDepth() { return Zeros(Fmt::F1, Fmt::F1, Fmt::F1); }
ValueCell NoAreaRunoffDepth() { return Zeros(Fmt::F1, Fmt::F3, Fmt::F3); }
ValueCell NoAreaObservedDepth() { return Zeros(Fmt::F1, Fmt::F1, Fmt::F1); }

namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// ---- Catchment (rural, urban runoff, text inflow) ----

const CatchmentNode* catchmentAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Catchments.size()) return nullptr;
    return &ctx.Nodes.Catchments[at(index)];
}

// The area drained through the catchment, as its release at the day's first sub-step
// handed it on.
float catchmentArea(const CatchmentNode& c) { return c.firstStepContributingArea; }

std::optional<ValueCell> CatchmentCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const CatchmentNode* c = catchmentAt(ctx, index);
    if (!c) return std::nullopt;
    switch (item) {
        case 1: return Totals(c->rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(c->quickFlowOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(c->quickFlowOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 4: return Totals(c->quickFlowOutQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case 8: return Totals(c->totalOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case 9: return Totals(c->runoffDepthTotal, Fmt::F2, Fmt::F2, Fmt::F2);
        case 10: return Totals(c->totalOutflowSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 21: return Totals(c->evaporation, Fmt::F1, Fmt::F0, Fmt::F0);
        case 22: return CatchmentRainDepth(c->rainVolume, catchmentArea(*c));
        case 23: return CatchmentRunoffDepth(c->quickFlowOut, catchmentArea(*c));
        case 24: return Totals(c->inflowReceived, Fmt::F1, Fmt::F1, Fmt::F1);
        case 35: return Totals(c->calibrationFlow, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return ObservedDepth(ctx.CalibrationValues, catchmentArea(*c));
        case 44: return Held(c->antecedentIndex, Fmt::F1, Fmt::F1, Fmt::F1);
        case 45: return Held(c->soilStoreReport, Fmt::F2, Fmt::F1, Fmt::F1);
        case 46: return Held(c->groundStoreReport, Fmt::F2, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

std::optional<LineValue> CatchmentHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const CatchmentNode* c = catchmentAt(ctx, index);
    if (!c) return std::nullopt;
    const float area = catchmentArea(*c);
    switch (item) {
        case 1: return LineValue{Fmt::F2c, c->stationStepRain};
        case 2: return LineValue{Fmt::F1c, c->quickFlowOut.Step};
        case 3: return LineValue{Fmt::F0c, c->quickFlowOutSalinity.Step};
        case 4: return LineValue{Fmt::F1, c->quickFlowOutQuality.Day};
        case 8: return LineValue{Fmt::F1, c->totalFlow};
        case 9: return LineValue{Fmt::F2, c->runoffDepthTotal.Day};
        case 10: return LineValue{Fmt::F0, c->totalFlowSalinity};
        case 21: return LineValue{Fmt::F1, c->evaporation.Day};
        case 22: return LineValue{Fmt::F1, c->rainVolume.Day, true, area, 0.0001, Fmt::F1};
        case 23: return LineValue{Fmt::F3, 1000.0f * c->quickFlowOut.Day, true, area, 0.0, Fmt::F1};
        case 24: return LineValue{Fmt::F1c, 0.0f};  // a catchment keeps no last inflow
        default: return std::nullopt;
    }
}

void CatchmentClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Catchments.size()) return;
    CatchmentNode& c = ctx.Nodes.Catchments[at(index)];
    c.quickFlowOut.Step = 0.0f;
    c.quickFlowOutSalinity.Step = 0.0f;
    c.totalFlow = 0.0f;
    c.totalFlowSalinity = 0.0f;
    c.stationStepRain = 0.0f;
}

std::int32_t CatchmentObservedKind(const RunContext& ctx, std::int32_t index) {
    const CatchmentNode* c = catchmentAt(ctx, index);
    return c ? c->observedKind : 0;
}

// ---- Junction (splitter, confluence, controller) ----

const JunctionNode* junctionAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Junctions.size()) return nullptr;
    return &ctx.Nodes.Junctions[at(index)];
}

// The area drained to the junction: the catchment area its last release handed on.
float junctionArea(const JunctionNode& j) { return j.lastContributingArea; }

std::optional<ValueCell> JunctionCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const JunctionNode* j = junctionAt(ctx, index);
    if (!j) return std::nullopt;
    switch (item) {
        case 2: return Totals(j->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(j->outflowSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 4: return Totals(j->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case 12: return Held(j->reportedStore, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 19: return Totals(j->loss, Fmt::F1c, Fmt::F1, Fmt::F1);
        case 22: return CatchmentRainDepth(j->contributingRainTotal, junctionArea(*j));
        case 23: return CatchmentRunoffDepth(j->outflow, junctionArea(*j));
        case 24: return Totals(j->inflow, Fmt::F1c, Fmt::F1, Fmt::F1);
        case 35: return Totals(j->trueOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return ObservedDepth(ctx.CalibrationValues, junctionArea(*j));
        case 46: return Held(j->groundStore1 + j->groundStore2 + j->groundStore3, Fmt::F1, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

std::optional<LineValue> JunctionHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const JunctionNode* j = junctionAt(ctx, index);
    if (!j) return std::nullopt;
    const float area = junctionArea(*j);
    switch (item) {
        case 2: return LineValue{Fmt::F1c, j->stepOutflow};
        case 3: return LineValue{Fmt::F0c, j->outflowSalinity.Day};
        case 4: return LineValue{Fmt::F1, j->outflowQuality.Day};
        case 12: return LineValue{Fmt::F1c, j->reportedStore};
        case 19: return LineValue{Fmt::F1c, j->loss.Day};
        case 22: return LineValue{Fmt::F1, j->contributingRainTotal.Day, true, area, 0.0001, Fmt::F1};
        case 23: return LineValue{Fmt::F3, 1000.0f * j->outflow.Day, true, area, 0.0, Fmt::F1};
        case 24: return LineValue{Fmt::F1c, j->lastInflow};
        default: return std::nullopt;
    }
}

void JunctionClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Junctions.size()) return;
    JunctionNode& j = ctx.Nodes.Junctions[at(index)];
    j.stepOutflow = 0.0f;
    j.lastInflow = 0.0f;
}

std::int32_t JunctionObservedKind(const RunContext& ctx, std::int32_t index) {
    const JunctionNode* j = junctionAt(ctx, index);
    return j ? j->observedKind : 0;
}

// ---- Diversion ----

const DiversionNode* diversionAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Diversions.size()) return nullptr;
    return &ctx.Nodes.Diversions[at(index)];
}

// The area drained to the diversion: what its first release of the day handed on. The
// daily roll-up clears it, so the monthly and annual lines find no area.
float diversionArea(const DiversionNode& d) { return d.contributingAreaOfDay; }

std::optional<ValueCell> DiversionCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const DiversionNode* d = diversionAt(ctx, index);
    if (!d) return std::nullopt;
    switch (item) {
        case 2: return Totals(d->passedOn, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(d->passedOnSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 4: return Totals(d->passedOnQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case 5: return Totals(d->diverted, Fmt::F1, Fmt::F1, Fmt::F1);
        case 6: return Totals(d->divertedSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case 7: return Totals(d->divertedQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case 12: return Held(d->sumpContent, Fmt::F1c, Fmt::F0, Fmt::F0);
        case 22: return CatchmentRainDepth(d->contributingRainTotal, diversionArea(*d));
        case 23: return CatchmentRunoffDepth(d->passedOn, diversionArea(*d));
        case 24: return Totals(d->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case 35: return Totals(d->trueOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return ObservedDepth(ctx.CalibrationValues, diversionArea(*d));
        default: return std::nullopt;
    }
}

std::optional<LineValue> DiversionHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const DiversionNode* d = diversionAt(ctx, index);
    if (!d) return std::nullopt;
    const float area = diversionArea(*d);
    switch (item) {
        case 2: return LineValue{Fmt::F1c, d->passedOn.Step};
        case 3: return LineValue{Fmt::F0c, d->passedOnSalinity.Day};
        case 4: return LineValue{Fmt::F1, d->passedOnQuality.Day};
        case 5: return LineValue{Fmt::F1c, d->diverted.Step};
        case 6: return LineValue{Fmt::F0, d->divertedSalinity.Day};
        case 7: return LineValue{Fmt::F1, d->divertedQuality.Day};
        case 12: return LineValue{Fmt::F1c, d->sumpContent};
        case 22: return LineValue{Fmt::F1, d->contributingRainTotal.Day, true, area, 0.0001, Fmt::F1};
        case 23: return LineValue{Fmt::F3, 1000.0f * d->passedOn.Day, true, area, 0.0, Fmt::F1};
        case 24: return LineValue{Fmt::F1c, d->lastInflow};
        default: return std::nullopt;
    }
}

void DiversionClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || at(index) >= ctx.Nodes.Diversions.size()) return;
    DiversionNode& d = ctx.Nodes.Diversions[at(index)];
    d.passedOn.Step = 0.0f;
    d.diverted.Step = 0.0f;
    d.lastInflow = 0.0f;
}

std::int32_t DiversionObservedKind(const RunContext& ctx, std::int32_t index) {
    const DiversionNode* d = diversionAt(ctx, index);
    return d ? d->observedKind : 0;
}

// Every kind with rows. A kind the engine builds must have its entry here.
constexpr ResultKind kResultKinds[] = {
    {NodeKind::Catchment, CatchmentCell, CatchmentHourly, CatchmentClearStep, CatchmentObservedKind, nullptr},
    {NodeKind::Junction, JunctionCell, JunctionHourly, JunctionClearStep, JunctionObservedKind, nullptr},
    {NodeKind::Diversion, DiversionCell, DiversionHourly, DiversionClearStep, DiversionObservedKind, nullptr},
    {NodeKind::Store, StorageCell, StorageHourly, StorageClearStep, StorageObservedKind, StorageSubtype},
    {NodeKind::Aquifer, AquiferCell, AquiferHourly, AquiferClearStep, AquiferObservedKind, nullptr},
    {NodeKind::Wetland, WetlandCell, WetlandHourly, WetlandClearStep, WetlandObservedKind, nullptr},
    {NodeKind::Industry, IndustryCell, IndustryHourly, IndustryClearStep, IndustryObservedKind, nullptr},
    {NodeKind::Treatment, TreatmentCell, TreatmentHourly, TreatmentClearStep, TreatmentObservedKind, nullptr},
    {NodeKind::Town, TownCell, TownHourly, TownClearStep, TownObservedKind, nullptr},
    {NodeKind::Power, PowerCell, PowerHourly, PowerClearStep, PowerObservedKind, nullptr},
};

// The kind's entry and the node's index within its kind, or nothing.
const ResultKind* rowsOfNode(const RunContext& ctx, std::int32_t node, std::int32_t& index) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return nullptr;
    index = ctx.Features.KindIndex[at(node)];
    return ResultKindOf(ctx.Features.Kind[at(node)]);
}

// Items 37 to 39: the calibration series' values, the same for a series of any node.
std::optional<ValueCell> CalibrationCell(const CalibrationTotals& c, std::int32_t item) {
    switch (item) {
        case 37:
            return ValueCell{{LineValue{Fmt::F3, c.ObservedPeak}, LineValue{Fmt::F4, c.MonthPeak},
                              LineValue{Fmt::F4, c.YearPeak}}};
        case 38:
            return ValueCell{{LineValue{Fmt::F3, c.ObservedGood}, LineValue{Fmt::F4, c.MonthGood},
                              LineValue{Fmt::F4, c.YearGood}}};
        case 39:
            return ValueCell{{LineValue{Fmt::F3, c.ObservedDay}, LineValue{Fmt::F4, c.MonthObserved},
                              LineValue{Fmt::F4, c.YearObserved}}};
        default: return std::nullopt;
    }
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

std::span<const ResultKind> ResultKinds() { return kResultKinds; }

const ResultKind* ResultKindOf(NodeKind kind) {
    for (const ResultKind& k : kResultKinds)
        if (k.Kind == kind) return &k;
    return nullptr;
}

std::optional<ValueCell> SeriesCell(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    if (item < 1 || item > 98) return std::nullopt;
    std::int32_t index = 0;
    const ResultKind* rows = rowsOfNode(ctx, node, index);
    if (!rows) return std::nullopt;
    if (item >= 37 && item <= 39) return CalibrationCell(ctx.CalibrationValues, item);
    return rows->Cell(ctx, index, item);
}

std::optional<LineValue> SeriesHourlyValue(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    if (item < 1 || item > 96) return std::nullopt;
    std::int32_t index = 0;
    const ResultKind* rows = rowsOfNode(ctx, node, index);
    if (!rows) return std::nullopt;
    if (item == 39) return LineValue{Fmt::F3c, ctx.CalibrationValues.ObservedDay};
    return rows->Hourly(ctx, index, item);
}

void ClearSeriesStepValues(RunContext& ctx, std::int32_t node) {
    std::int32_t index = 0;
    const ResultKind* rows = rowsOfNode(ctx, node, index);
    if (rows) rows->ClearStepValues(ctx, index);
}

std::int32_t SeriesObservedUnit(const RunContext& ctx, std::int32_t node) {
    std::int32_t index = 0;
    const ResultKind* rows = rowsOfNode(ctx, node, index);
    if (!rows) return kUnknownUnit;
    std::int32_t observedKind = rows->ObservedDataKind ? rows->ObservedDataKind(ctx, index) : 0;
    std::int32_t subtype = rows->StoreSubtype ? rows->StoreSubtype(ctx, index) : 0;
    return ObservedDataUnit(observedKind, KindCode(rows->Kind), subtype);
}

std::array<Fmt, 3> ItemPlaceholderFormats(std::int32_t item) {
    if (item < 0 || item > 98) return kNoValue;
    return kItemFormats[at(item)];
}

}  // namespace hm::engine
