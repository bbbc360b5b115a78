#include <gtest/gtest.h>

#include "engine/input/calendar.h"
#include "engine/run/daily_input.h"
#include "engine/run/day_loop.h"

using namespace hm::engine;

namespace {

// Input records that follow the calendar from a start date, and a log of what the loop
// had made of each day by the time the next day's records are read.
struct CalendarInputs : DayInputs {
    std::int32_t dayNumber;
    struct Seen {
        Date date;
        std::int32_t dayOfYear, weekday;
        bool warmUpOver, monthFlag;
        float yearCount;
    };
    std::vector<Seen> log;
    explicit CalendarInputs(Date start) : dayNumber(DateToDayNumber(start.day, start.month, start.year)) {}
    bool ReadDay(RunContext& ctx) override {
        // The loop has already stepped DayOfYear and Weekday on for the new day; the values
        // the previous day ended with are one step back.
        if (ctx.Day.DayIndex > 1)
            log.push_back({{ctx.Day.RecordDay, ctx.Day.RecordMonth, ctx.Day.RecordYear},
                           ctx.Day.DayOfYear - 1, ctx.Day.Weekday == 1 ? 7 : ctx.Day.Weekday - 1,
                           ctx.WarmUpOver, ctx.Day.MonthIncluded, ctx.YearCount});
        Date d = DayNumberToDate(dayNumber++);
        ctx.Day.RecordDay = d.day;
        ctx.Day.RecordMonth = d.month;
        ctx.Day.RecordYear = d.year;
        return true;
    }
};

RunContext contextFor(Date start, std::int32_t assessMonth, std::int32_t assessYear, std::int32_t years) {
    RunContext ctx;
    RunSettings& s = ctx.Settings;
    s.RunDate = start;
    s.AssessmentMonth = assessMonth;
    s.AssessmentYear = assessYear;
    s.EndYear = assessYear + years;
    s.RunStartDayNumber = DateToDayNumber(start.day, start.month, start.year);
    s.AssessmentStartDayNumber = DateToDayNumber(1, assessMonth, assessYear);
    s.EndDayNumber = DateToDayNumber(1, assessMonth, s.EndYear);
    s.RunDayLimit = s.EndDayNumber - s.RunStartDayNumber + 5;
    s.SubSteps = 1;
    s.StepsPerDay = 1;
    ctx.Day.DayOfYear = DateToDayNumber(start.day, start.month, start.year) - DateToDayNumber(31, 12, start.year - 1);
    return ctx;
}

const CalendarInputs::Seen& on(const CalendarInputs& in, Date d) {
    for (const auto& s : in.log)
        if (s.date == d) return s;
    throw std::runtime_error("day not simulated");
}

}  // namespace

TEST(DayLoop, AssessmentYearsAndWarmUp) {
    struct Case {
        const char* name;
        Date start;
        std::int32_t assessMonth, assessYear, years;
        Date warmUpDay;       // first day with WarmUpOver
        float yearCount;      // annual lines written by the end
    };
    const Case cases[] = {
        // July start months: the change into July 2000 is no close, the one into July 2001 is.
        {"assessment from July", {1, 1, 2000}, 7, 2000, 2, {1, 7, 2000}, 2.0f},
        {"warm-up ends on the first day", {1, 1, 2000}, 1, 2000, 3, {1, 1, 2000}, 3.0f},
        {"one year of warm-up", {1, 3, 1999}, 1, 2000, 1, {1, 1, 2000}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunContext ctx = contextFor(c.start, c.assessMonth, c.assessYear, c.years);
        CalendarInputs in(c.start);
        RunDayLoop(ctx, in);
        EXPECT_EQ(ctx.YearCount, c.yearCount);
        const auto& first = on(in, c.warmUpDay);
        EXPECT_TRUE(first.warmUpOver);
        Date before = DayNumberToDate(DateToDayNumber(c.warmUpDay.day, c.warmUpDay.month, c.warmUpDay.year) - 1);
        if (DateToDayNumber(before.day, before.month, before.year) >= ctx.Settings.RunStartDayNumber) {
            EXPECT_FALSE(on(in, before).warmUpOver);
        }
    }
}

TEST(DayLoop, CalendarValuesOfTheDay) {
    RunContext ctx = contextFor({1, 11, 1999}, 1, 2000, 1);
    ctx.Settings.MonthMask = 1 | (1 << 11);  // January and December
    CalendarInputs in({1, 11, 1999});
    RunDayLoop(ctx, in);
    // Weekday follows the run: 1 on the first day and again on the eighth.
    EXPECT_EQ(in.log[0].weekday, 1);
    EXPECT_EQ(in.log[7].weekday, 1);
    EXPECT_EQ(in.log[6].weekday, 7);
    EXPECT_EQ(on(in, {1, 11, 1999}).dayOfYear, 305);
    EXPECT_EQ(on(in, {1, 1, 2000}).dayOfYear, 1);
    EXPECT_EQ(on(in, {31, 12, 2000}).dayOfYear, 366);
    EXPECT_FALSE(on(in, {30, 11, 1999}).monthFlag);
    EXPECT_TRUE(on(in, {1, 12, 1999}).monthFlag);
    EXPECT_TRUE(on(in, {15, 1, 2000}).monthFlag);
    EXPECT_FALSE(on(in, {15, 2, 2000}).monthFlag);
}

TEST(DayLoop, ShortRunsAndEndedInputs) {
    RunContext ctx = contextFor({1, 1, 2000}, 1, 2000, 1);
    ctx.Settings.RunDayLimit = 1;
    CalendarInputs in({1, 1, 2000});
    RunDayLoop(ctx, in);
    EXPECT_TRUE(in.log.empty());
    EXPECT_EQ(ctx.Day.DayIndex, 0);

    struct Ending : DayInputs {
        int days = 0;
        bool ReadDay(RunContext& c) override {
            c.Day.RecordDay = 1 + days;
            return ++days < 5;
        }
    } ending;
    RunContext ctx2 = contextFor({1, 1, 2000}, 1, 2000, 1);
    RunDayLoop(ctx2, ending);
    EXPECT_EQ(ending.days, 5);
    EXPECT_EQ(ctx2.Day.DayIndex, 5);  // the day whose input ended is not simulated
}

// Inputs that end after a given day, as the daily reading ends them: after the last
// assessed day without a message (InputsEndWithoutFault), before it with one.
TEST(DayLoop, InputsEndingOnTheLastAssessedDayCloseItsYear) {
    struct Ending : CalendarInputs {
        std::int32_t lastDay;
        bool afterAssessment;
        Ending(Date start, Date last, bool after)
            : CalendarInputs(start), lastDay(DateToDayNumber(last.day, last.month, last.year)), afterAssessment(after) {}
        bool ReadDay(RunContext& ctx) override {
            if (ctx.Day.DayIndex > 1) AdvanceExpectedDate(ctx.Day);
            if (dayNumber > lastDay) {
                ctx.Day.InputsEndWithoutFault = afterAssessment;
                return false;
            }
            CalendarInputs::ReadDay(ctx);
            ctx.Day.ExpectedDay = ctx.Day.RecordDay;
            ctx.Day.ExpectedMonth = ctx.Day.RecordMonth;
            return true;
        }
    };
    struct Case {
        const char* name;
        std::int32_t assessMonth;
        Date last;
        bool afterAssessment;
        float yearCount;
    };
    const Case cases[] = {
        {"ends on 31 December", 1, {31, 12, 2001}, true, 2.0f},
        {"ends two days later", 1, {2, 1, 2002}, true, 2.0f},
        {"ends on 30 June, July years", 7, {30, 6, 2002}, true, 2.0f},
        {"ended with a message", 1, {31, 12, 2001}, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunContext ctx = contextFor({1, 1, 2000}, c.assessMonth, 2000, 2);
        Ending in({1, 1, 2000}, c.last, c.afterAssessment);
        RunDayLoop(ctx, in);
        EXPECT_EQ(ctx.YearCount, c.yearCount);
    }
}

TEST(DayLoop, MonthMask) {
    EXPECT_TRUE(MonthSelected(0, 5));
    EXPECT_TRUE(MonthSelected(1, 1));
    EXPECT_FALSE(MonthSelected(1, 2));
    EXPECT_TRUE(MonthSelected(1 << 11, 12));
    EXPECT_FALSE(MonthSelected(1 << 11, 11));
}

TEST(DayLoop, CalibrationPeriodValues) {
    struct Day {
        float o, p, g;
        bool monthChange, yearEnd;
    };
    struct Case {
        std::int32_t kind;
        std::vector<Day> days;
        CalibrationTotals expected;
    };
    // First day of a month with a bad quality code (G = -1) leaves MonthGood at 0 for summed
    // kinds; later days add up; a maximum kind keeps the largest value; other kinds the last.
    const Case cases[] = {
        {1, {{2, 5, -1, true, false}, {3, 4, 3, false, false}, {1, 9, 1, false, false}},
         {1, 9, 1, 6, 9, 4, 0, 0, 0}},
        {5, {{2, 5, 2, true, false}, {3, 4, 3, false, false}, {1, 9, 1, false, false}},
         {1, 9, 1, 3, 3, 3, 3, 3, 3}},
        {2, {{2, 5, 2, true, true}, {3, 4, 3, false, false}, {1, 9, 1, false, false}},
         {1, 9, 1, 1, 9, 2, 1, 9, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CalibrationTotals t;
        for (const Day& d : c.days) {
            t.ObservedDay = d.o;
            t.ObservedPeak = d.p;
            t.ObservedGood = d.g;
            if (d.monthChange)
                RollCalibrationMonth(t, c.kind, d.yearEnd);
            else
                AddCalibrationDay(t, c.kind);
        }
        EXPECT_FLOAT_EQ(t.MonthObserved, c.expected.MonthObserved);
        EXPECT_FLOAT_EQ(t.MonthPeak, c.expected.MonthPeak);
        EXPECT_FLOAT_EQ(t.MonthGood, c.expected.MonthGood);
        if (c.kind != 1) {
            EXPECT_FLOAT_EQ(t.YearObserved, c.expected.YearObserved);
            EXPECT_FLOAT_EQ(t.YearPeak, c.expected.YearPeak);
            EXPECT_FLOAT_EQ(t.YearGood, c.expected.YearGood);
        }
    }
}
