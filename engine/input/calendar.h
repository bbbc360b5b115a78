#pragma once
// Day numbers: 1 January 1800 is day 1. A leap year divides by 4, except 1800, 1900 and
// 2100 (so 2200 counts as one); the rule is the Gregorian one from 1800 to 2199.

#include <array>
#include <cstdint>

namespace hm::engine {

// The hours of a day. A model that works by the hour makes this many calls a day, one a
// sub-step at this many sub-steps a day (the most a day has); a quantity given per sub-step
// is the amount of one of them. A station file holds at most this many records a day.
inline constexpr std::int32_t kHoursPerDay = 24;

struct Date {
    std::int32_t day = 1;
    std::int32_t month = 1;
    std::int32_t year = 1800;
    bool operator==(const Date&) const = default;
};

bool IsLeapYear(std::int32_t year);

// The days of month `month` (1 to 12) of `year`: February has 29 in a leap year of the rule
// above. A month outside 1 to 12 has 31 (a date check refuses the month itself).
std::int32_t DaysInMonth(std::int32_t month, std::int32_t year);

// The day of the year of a date (1 January is 1), by the same rule; a month outside 1 to 12
// gives the day as it is.
std::int32_t DayOfYear(const Date& date);

// A month outside 1..12 adds neither month days nor the day: the result is then the day
// number of 31 December of the year before. Years before 1800 count plain 365-day years.
std::int32_t DateToDayNumber(std::int32_t day, std::int32_t month, std::int32_t year);

// The date of a day number from 1800 to 2999; a number after the end of 2999 gives
// 1 January 1800, and a number of 0 or less gives January 1800 with that number as day.
Date DayNumberToDate(std::int32_t dayNumber);

// The days of each month of a 365-day year (February has 28 in every year): what a
// monthly total is divided by to give a day's share.
inline constexpr std::array<float, 12> kDaysOfMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace hm::engine
