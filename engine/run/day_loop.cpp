#include "engine/run/day_loop.h"

#include "engine/input/calendar.h"
#include "engine/kinds/node_kinds.h"
#include "engine/results/result_lines.h"
#include "engine/results/result_reach.h"
#include "engine/run/calibration.h"
#include "engine/run/daily_input.h"
#include "engine/run/energy.h"
#include "engine/run/supply.h"

namespace hm::engine {

bool MonthSelected(std::int32_t monthMask, std::int32_t month) {
    if (monthMask == 0) return true;
    if (month < 1 || month > 32) return false;
    return (static_cast<std::uint32_t>(monthMask) >> (month - 1)) & 1u;
}

namespace {

using hm::nodefile::head::ObservedCombine;

ObservedCombine combineOf(std::int32_t kind) {
    const hm::nodefile::head::ObservedKind* k = hm::nodefile::head::ObservedKindOf(kind);
    return k ? k->combine : ObservedCombine::Sampled;
}

// A good day's values joined into a period's (the month's or the year's).
void joinDay(const CalibrationTotals& c, ObservedCombine how, float& observed, float& peak, float& good) {
    const float o = c.ObservedDay, p = c.ObservedPeak, g = c.ObservedGood;
    switch (how) {
        case ObservedCombine::Summed:
            observed += o;
            if (p > peak) peak = p;
            if (g > 0.0f) good += g;
            break;
        case ObservedCombine::Highest:
            if (o > observed) observed = o;
            peak = good = observed;
            break;
        case ObservedCombine::Sampled:
            observed = o;
            if (p > peak) peak = p;
            break;
    }
}

// A period opened by a day: its values as the day's (nothing of a day without a good
// observation).
void openPeriod(const CalibrationTotals& c, ObservedCombine how, float& observed, float& peak, float& good,
                std::int32_t& goodDays) {
    if (!c.DayGood) {
        observed = peak = good = 0.0f;
        goodDays = 0;
        return;
    }
    observed = c.ObservedDay;
    peak = c.ObservedPeak;
    good = how == ObservedCombine::Summed ? std::max(c.ObservedGood, 0.0f) : c.ObservedGood;
    goodDays = 1;
}

}  // namespace

// A day's observation joins the month and year only where it is good: a missing one adds
// nothing to them.
void AddCalibrationDay(CalibrationTotals& c, std::int32_t k) {
    if (!c.DayGood) return;
    const ObservedCombine how = combineOf(k);
    joinDay(c, how, c.MonthObserved, c.MonthPeak, c.MonthGood);
    joinDay(c, how, c.YearObserved, c.YearPeak, c.YearGood);
    ++c.MonthGoodDays;
    ++c.YearGoodDays;
}

void RollCalibrationMonth(CalibrationTotals& c, std::int32_t k, bool yearEnd) {
    const ObservedCombine how = combineOf(k);
    openPeriod(c, how, c.MonthObserved, c.MonthPeak, c.MonthGood, c.MonthGoodDays);
    if (yearEnd) {
        openPeriod(c, how, c.YearObserved, c.YearPeak, c.YearGood, c.YearGoodDays);
    } else if (c.DayGood) {
        // The month's first day joins the year as every other day does, its peak too.
        joinDay(c, how, c.YearObserved, c.YearPeak, c.YearGood);
        ++c.YearGoodDays;
    }
}

void RunSubStep(RunContext& ctx, std::int32_t s) {
    const std::int32_t n = ctx.FeatureCount;
    const StepClock clock = ClockOf(ctx, s);
    if (n > 0) {
        // Every node's own step, then the routing in drainage order: each node releases into
        // the outflow record and every destination receives its slot at once. A node
        // without a release sends nothing.
        const PhaseNodeLists& lists = PhaseNodesOf(ctx);
        for (const KindRecords& kind : lists.OwnStep) kind.Row->OwnStep(ctx, kind.Records, clock);
        for (const RouteStep& step : lists.Route) step.Run(ctx, step, clock);
    }
    if (n > 0) PrepareSupplyStep(ctx, clock);
    RunSupplyStep(ctx, clock);
    ChargeEnergy(ctx, clock);
    WriteHourlyLine(ctx, s);
}

namespace {

// The day's end is the last of an assessment year: the day is its month's last and the next
// month opens the year.
bool ClosesAssessmentYear(const DayState& d, std::int32_t assessmentMonth) {
    if (d.RecordMonth < 1 || d.RecordMonth > 12) return false;
    const std::int32_t nextMonth = d.RecordMonth == 12 ? 1 : d.RecordMonth + 1;
    if (nextMonth != assessmentMonth) return false;
    return d.RecordDay == DaysInMonth(d.RecordMonth, d.RecordYear);
}

void MonthChange(RunContext& ctx) {
    DayState& d = ctx.Day;
    if (d.RecordYear != d.PreviousYear) d.DayOfYear = 1;
    // The month that ends the warm-up opens the first assessed year: its totals start from 0
    // there, whatever year the run's first day was in.
    const bool warmUpEnds = !ctx.WarmUpOver && DateToDayNumber(d.RecordDay, d.RecordMonth, d.RecordYear) >=
                                                   ctx.Settings.AssessmentStartDayNumber;
    d.YearEnd = d.RecordMonth == ctx.Settings.AssessmentMonth &&
                (d.RecordYear != d.CurrentAssessmentYear || warmUpEnds);
    if (ctx.WarmUpOver) {
        WriteMonthAndYearLines(ctx, d.YearEnd);
        d.PreviousMonth = d.RecordMonth;
        if (d.YearEnd) {
            d.CurrentAssessmentYear = d.RecordYear;
            ctx.YearCount += 1.0f;
        }
    } else {
        if (d.YearEnd) d.CurrentAssessmentYear = d.RecordYear;
        d.PreviousMonth = d.RecordMonth;
    }
    RollCalibrationMonth(ctx.CalibrationValues, ctx.Calibration.ObservedDataKind, d.YearEnd);
    RunPhaseForEachNode(ctx, &NodeKindRow::RollPeriodTotals, ClockOf(ctx, 0), d.YearEnd, ctx.WarmUpOver);
}

// The inputs ended where the run may end (past the last assessed day, or the observed
// series), on a day they hold no record for: the day begins as far as it closes the period
// before it (the day roll-up and a month change, which
// writes the last assessed year when the day is the one after it), and is not simulated.
void BeginDayWithoutRecords(RunContext& ctx, std::int32_t yearBefore) {
    DayState& d = ctx.Day;
    if (d.DayIndex == 1) return;
    const Date missing = ExpectedDate(ctx);
    d.RecordDay = missing.day;
    d.RecordMonth = missing.month;
    d.RecordYear = missing.year;
    d.PreviousYear = yearBefore;
    RunPhaseForEachNode(ctx, &NodeKindRow::RollUpDay, ClockOf(ctx, 0));
    if (d.RecordMonth != d.PreviousMonth) MonthChange(ctx);
}

}  // namespace

void RunDayLoop(RunContext& ctx, DayInputs& inputs) {
    const RunSettings& st = ctx.Settings;
    DayState& d = ctx.Day;
    if (st.RunDayLimit < 2) return;
    d.DayOfYear -= 1;
    d.Weekday = 0;
    d.DayIndex = 1;
    d.ExpectedDay = 999;
    d.ExpectedMonth = 1;
    d.RecordMonth = 1;
    d.RecordYear = 1991;
    d.PreviousMonth = 0;
    d.CurrentAssessmentYear = 0;
    d.InputsEndWithoutFault = false;
    while (d.DayIndex < st.RunDayLimit) {
        d.DayOfYear += 1;
        d.Weekday = d.Weekday >= 7 ? 1 : d.Weekday + 1;
        const std::int32_t yearBefore = d.RecordYear;
        if (!inputs.ReadDay(ctx)) {
            if (d.InputsEndWithoutFault) BeginDayWithoutRecords(ctx, yearBefore);
            break;
        }
        if (d.DayIndex == 1) {
            d.CurrentAssessmentYear = d.RecordYear;
            d.PreviousMonth = d.RecordMonth;
            d.PreviousYear = d.RecordYear;
        } else {
            d.PreviousYear = yearBefore;
        }
        if (d.SequenceFailed) break;
        if (ctx.Calibration.Active && d.RecordMonth == d.PreviousMonth)
            AddCalibrationDay(ctx.CalibrationValues, ctx.Calibration.ObservedDataKind);
        RunPhaseForEachNode(ctx, &NodeKindRow::RollUpDay, ClockOf(ctx, 0));
        if (d.RecordMonth != d.PreviousMonth) MonthChange(ctx);
        if (!ctx.WarmUpOver &&
            DateToDayNumber(d.RecordDay, d.RecordMonth, d.RecordYear) >= st.AssessmentStartDayNumber) {
            ctx.WarmUpOver = true;
            RunPhaseForEachNode(ctx, &NodeKindRow::KeepWarmUpVolume, ClockOf(ctx, 0));
        }
        d.MonthIncluded = MonthSelected(st.MonthMask, d.RecordMonth);
        for (std::int32_t s = 0; s < st.SubSteps; ++s) RunSubStep(ctx, s);
        // Day end: each kind's own (wetlands and aquifers refresh the salinity they offer,
        // costs beyond any result end the run); on a year's last day a total that no result
        // can hold ends the run before the year's lines are written (the run's own end
        // looks at its last day and the days after the last whole year; a run that ends so keeps none of its
        // files, so no line it wrote before is kept either); then the calibration comparison
        // line and the daily line.
        RunPhaseForEachNode(ctx, &NodeKindRow::DayEnd, ClockOf(ctx, 0));
        if (d.DayIndex + 1 < st.RunDayLimit && ClosesAssessmentYear(d, st.AssessmentMonth)) RefuseResultsBeyondReach(ctx);
        WriteCalibrationLines(ctx);
        if (ctx.WarmUpOver) WriteDailyLine(ctx);
        d.DayIndex += 1;
    }
}

}  // namespace hm::engine
