#include <gtest/gtest.h>

#include "engine/input/calendar.h"

using namespace hm::engine;

TEST(Calendar, DayNumbersBothWays) {
    struct Case {
        Date date;
        std::int32_t day;
    };
    const Case cases[] = {
        {{1, 1, 1800}, 1},          {{31, 12, 1800}, 365},     {{1, 1, 1801}, 366},
        {{1, 1, 1900}, 36525},      {{28, 2, 1900}, 36583},    {{1, 3, 1900}, 36584},
        {{1, 1, 2000}, 73049},      {{29, 2, 2000}, 73108},    {{1, 3, 2000}, 73109},
        {{31, 3, 2001}, 73504},     {{30, 4, 2001}, 73534},    {{31, 12, 2099}, 109573},
        {{1, 1, 2100}, 109574},     {{1, 3, 2100}, 109574 + 59}, {{29, 2, 2200}, DateToDayNumber(1, 1, 2200) + 59},
        {{31, 12, 2999}, 438297},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.day) + "/" + std::to_string(c.date.month) + "/" +
                     std::to_string(c.date.year));
        EXPECT_EQ(DateToDayNumber(c.date.day, c.date.month, c.date.year), c.day);
        EXPECT_EQ(DayNumberToDate(c.day), c.date);
    }
}

TEST(Calendar, LeapRuleOfTheEngine) {
    EXPECT_FALSE(IsLeapYear(1800));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2200));  // counted as leap, unlike the Gregorian rule
    EXPECT_FALSE(IsLeapYear(2001));
    EXPECT_EQ(DateToDayNumber(1, 1, 2101) - DateToDayNumber(1, 1, 2100), 365);
    EXPECT_EQ(DateToDayNumber(1, 1, 2201) - DateToDayNumber(1, 1, 2200), 366);
}

TEST(Calendar, EveryDayRoundTrips) {
    for (std::int32_t n = 1; n <= 438297; ++n) {
        Date d = DayNumberToDate(n);
        ASSERT_EQ(DateToDayNumber(d.day, d.month, d.year), n) << n;
        ASSERT_GE(d.day, 1);
        ASSERT_LE(d.day, 31);
    }
}

TEST(Calendar, OutOfRangeInputs) {
    // A month of 0 or 13 gives 31 December of the year before, whatever the day.
    EXPECT_EQ(DateToDayNumber(15, 0, 2001), DateToDayNumber(31, 12, 2000));
    EXPECT_EQ(DateToDayNumber(1, 13, 2001), DateToDayNumber(31, 12, 2000));
    // Day numbers of 0 or less stay in January 1800 with that number as the day.
    EXPECT_EQ(DayNumberToDate(0), (Date{0, 1, 1800}));
    EXPECT_EQ(DayNumberToDate(-5), (Date{-5, 1, 1800}));
    // Past the end of 2999: 1 January 1800.
    EXPECT_EQ(DayNumberToDate(438298), (Date{1, 1, 1800}));
    // Years before 1800 count plain 365-day years.
    EXPECT_EQ(DateToDayNumber(1, 1, 1799), 1 - 365);
}
