/*
 * Builds the cells of the result lines and of the water summary rows, and stops a run whose costs
 * grow too large for them. The builders do not divide: they store numerator, divisor, threshold
 * and zero format, and leave the test and the division to whoever writes the cell. A summary row
 * starts with zero text in its columns, which a kind then overwrites, so its unfilled columns
 * still print. The number of years given at construction is the divisor behind the per-year
 * figures.
 */
#include "engine/kinds/kind_results.h"

#include <cmath>

#include "engine/kinds/run_failures.h"
#include "platform/core/line_names.h"
#include "platform/core/numbers.h"

namespace hm::engine {

namespace {
// The failure message spells this limit out as 1e+13, so the two must change together.
constexpr double kLargestYearCost = 1.0e13;
}  // namespace

void RefuseYearCostBeyondReach(const RunContext& ctx, std::int32_t node, std::span<const PricedTotal> totals) {
    for (const PricedTotal& c : totals) {
        const double day = static_cast<double>(c.Total->Day);
        // Month and Year do not yet hold the present day, so it is added here; after a roll-up it
        // would count twice.
        const double year = static_cast<double>(c.Total->Year) + day;
        const double month = static_cast<double>(c.Total->Month) + day;
        // Written as a test for being below the limit, so that a value that is not a number fails
        // it and is refused too, as is one exactly at the limit.
        if (std::fabs(day) < kLargestYearCost && std::fabs(year) < kLargestYearCost &&
            std::fabs(month) < kLargestYearCost)
            continue;
        const std::string& file = ctx.Features.FileName[static_cast<std::size_t>(node)];
        const bool capital = c.CapitalLine != 0 && 2.0 * std::fabs(c.CapitalPerDay) >= std::fabs(day);
        const std::string text = hm::formatPrintf(
            "Node %i: its %s of a year passes 1e+13 $ - the %s of %s are beyond what a year's results can hold", node,
            c.What, capital ? "capital items" : "prices", hm::FileLine(file, capital ? c.CapitalLine : c.Line).c_str());
        throw RunFailure(text, text);
    }
}


ValueCell Totals(const PeriodTotal& t, Fmt daily, Fmt monthly, Fmt annual) {
    ValueCell c;
    c.Lines[kDailyLine] = {daily, t.Day};
    c.Lines[kMonthlyLine] = {monthly, t.Month};
    c.Lines[kAnnualLine] = {annual, t.Year};
    c.Summed = true;
    return c;
}

// Leaves Summed false, so the month and year lines are not taken as sums that still lack the day.
ValueCell Held(float value, Fmt daily, Fmt monthly, Fmt annual) {
    ValueCell c;
    c.Lines[kDailyLine] = {daily, value};
    c.Lines[kMonthlyLine] = {monthly, value};
    c.Lines[kAnnualLine] = {annual, value};
    return c;
}

ValueCell Zeros(Fmt daily, Fmt monthly, Fmt annual) { return Held(0.0f, daily, monthly, annual); }

// Array positions follow ResultLine: daily, monthly, annual.
ValueCell Ratios(const std::array<float, 3>& numerator, const std::array<float, 3>& divisor,
                 const std::array<double, 3>& threshold, const std::array<Fmt, 3>& formats,
                 const std::array<Fmt, 3>& zeroFormats) {
    ValueCell c;
    for (std::size_t i = 0; i < 3; ++i)
        c.Lines[i] = {formats[i], numerator[i], true, divisor[i], threshold[i], zeroFormats[i]};
    return c;
}

// Has no factor 1000, unlike the runoff depth: a rain volume of 30000 on an area of 2000 gives
// 15.0.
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
    ValueCell cell = Ratios({1000.0f * c.ObservedDay, 1000.0f * c.MonthObserved, 1000.0f * c.YearObserved},
                            {area, area, area}, {0.0, 0.0, 0.0}, {Fmt::F1, Fmt::F1, Fmt::F1},
                            {Fmt::F1, Fmt::F1, Fmt::F1});
    // A day, month or year without a good observation is missing, as the observed data are.
    const std::array<bool, 3> missing{c.Read && !c.DayGood, c.Read && c.MonthGoodDays == 0,
                                      c.Read && c.YearGoodDays == 0};
    // Replaces the whole line, which also drops its ratio, so the missing mark is written as it is
    // and not divided by the area.
    for (std::size_t i = 0; i < 3; ++i)
        if (missing[i]) cell.Lines[i] = LineValue{Fmt::F1, kMissingObservation};
    return cell;
}

ValueCell NoAreaRainDepth() { return Zeros(Fmt::F1, Fmt::F1, Fmt::F1); }
// The formats equal the zero formats of CatchmentRunoffDepth, so a kind without an area prints the
// same as one whose area is 0.
ValueCell NoAreaRunoffDepth() { return Zeros(Fmt::F1, Fmt::F3, Fmt::F3); }
ValueCell NoAreaObservedDepth() { return Zeros(Fmt::F1, Fmt::F1, Fmt::F1); }

SummaryRow::SummaryRow(float years) : years_(static_cast<double>(years)) {
    // Columns are numbered from 1, and at() takes the 1 off again.
    for (std::size_t c = 1; c <= cols_.size(); ++c) zero(static_cast<Col>(c));
}

void SummaryRow::zero(Col c) {
    // The file text of catchArea ends the row, hence its line break in place of a comma.
    at(c) = {SummaryCell{nullptr, ",0"}, SummaryCell{nullptr, c == Col::catchArea ? "0\n" : "0,"}};
}

void SummaryRow::perYear(Col c, double total) { at(c) = {perYearCell(",%0.1f", total), perYearCell("%0.1f,", total)}; }

void SummaryRow::listPerYear(Col c, double total) { at(c).List = perYearCell(",%0.1f", total); }
void SummaryRow::filePerYear(Col c, double total) { at(c).File = perYearCell("%0.1f,", total); }
// Only the pointer is kept, so the text must outlive the row, and it must bring its own separator.
void SummaryRow::fileText(Col c, const char* text) { at(c).File = SummaryCell{nullptr, text}; }
void SummaryRow::listText(Col c, const char* text) { at(c).List = SummaryCell{nullptr, text}; }

void SummaryRow::ratio(Col c, double numerator, double divisor) {
    at(c) = {SummaryCell{",%0.2f", "", numerator, true, divisor, 0.0001, divisor, ",0"},
             SummaryCell{"%0.2f, ", "", numerator, true, divisor, 0.0001, divisor, "0.00, "}};
}

void SummaryRow::catchment(double area, double rain, double outflow, const SummaryCatchmentRule& rule) {
    // The cells test the plain area but divide by area times years, giving millimetres a year: an
    // outflow of 1500 on 20000 over 10 years is 1500000 / 200000 = 7.5.
    const double areaYears = area * years_;
    const double listLimit = 0.0001;
    at(Col::catchRain) = {SummaryCell{",%0.1f", "", rain, true, area, listLimit, areaYears, ",0"},
                          SummaryCell{"%0.1f,", "", rain, true, area, rule.FileThreshold, areaYears, "0,"}};
    at(Col::catchRunoff) = {SummaryCell{",%0.1f", "", outflow * 1000.0, true, area, listLimit, areaYears, ",0"},
                            SummaryCell{"%0.1f,", "", outflow * 1000.0, true, area, rule.FileThreshold, areaYears, "0,"}};
    // Rain and outflow are both run totals, so the years cancel out. An outflow of 1500 with a
    // rain of 6000000 gives 0.25.
    at(Col::runoffCoefficient) = {
        SummaryCell{rule.ListCoefficient, "", outflow * 1000.0, true, rain, listLimit, rain, ",0"},
        SummaryCell{"%0.2f,", "", outflow * 1000.0 * rule.FileCoefficientScale, true, rain, rule.FileThreshold, rain,
                    "0,"}};
    at(Col::catchArea) = {SummaryCell{",%0.1f", "", area / 10000.0}, SummaryCell{"%0.2f\n", "", area / 10000.0}};
}

SummaryCell SummaryRow::perYearCell(const char* format, double total) const {
    // There is no fallback text, so a run of 0 years prints 0 in the cell's own format, 0.0, and
    // not the bare 0 of an unfilled column.
    return SummaryCell{format, "", total, true, years_, 0.0, years_, nullptr};
}

void SummaryCostColumns(SummaryRow& r, const PeriodTotal& trueCost, const PeriodTotal& recovered,
                        const PeriodTotal& suppliedOut) {
    // A true cost of 500, a recovered cost of 400 and a supply of 1000 give 0.50, 0.40 and 0.80.
    // With nothing supplied the first two fall back to their zero text, while the third still
    // depends on the true cost alone.
    r.ratio(Col::costToSupply, RunTotal(trueCost), RunTotal(suppliedOut));
    r.ratio(Col::costReturned, RunTotal(recovered), RunTotal(suppliedOut));
    r.ratio(Col::returnPerCost, RunTotal(recovered), RunTotal(trueCost));
}

}  // namespace hm::engine
