/*
 * Converts dates to day numbers and back. Both directions use the same leap-year test and
 * month-start table, so a valid date from 1800 to 2999 comes back unchanged.
 */
#include "engine/input/calendar.h"

#include <initializer_list>

namespace hm::engine {
namespace {

constexpr std::int32_t kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

std::int32_t daysBeforeMonth(std::int32_t month, bool leap) {
    return kMonthStart[month - 1] + (leap && month >= 3 ? 1 : 0);
}

}  // namespace

// DateToDayNumber repeats these three century years in its own list; the two must change together.
bool IsLeapYear(std::int32_t year) {
    return year % 4 == 0 && year != 1800 && year != 1900 && year != 2100;
}

std::int32_t DaysInMonth(std::int32_t month, std::int32_t year) {
    if (month < 1 || month > 12) return 31;
    // December is answered here because month + 1 would index past the twelve entries of
    // kMonthStart.
    if (month == 12) return 31;
    return daysBeforeMonth(month + 1, IsLeapYear(year)) - daysBeforeMonth(month, IsLeapYear(year));
}

std::int32_t DayOfYear(const Date& date) {
    if (date.month < 1 || date.month > 12) return date.day;
    return daysBeforeMonth(date.month, IsLeapYear(date.year)) + date.day;
}

// For 1 March 2000: 73000 plain days, plus 50 years dividing by 4, less 1800 and 1900, plus 60
// days before March, plus 1, gives 73109.
std::int32_t DateToDayNumber(std::int32_t day, std::int32_t month, std::int32_t year) {
    std::int32_t n = 365 * (year - 1800);
    if (year > 1800) {
        // Years 1800..year-1 that divide by 4, less the three century years that do not count.
        n += (year - 1 - 1800) / 4 + 1;
        for (std::int32_t century : {1800, 1900, 2100})
            if (century < year) --n;
    }
    if (month >= 1 && month <= 12) n += daysBeforeMonth(month, IsLeapYear(year)) + day;
    return n;
}

Date DayNumberToDate(std::int32_t dayNumber) {
    Date d;
    std::int32_t left = dayNumber;
    std::int32_t year = 1800;
    for (; year <= 2999; ++year) {
        std::int32_t length = IsLeapYear(year) ? 366 : 365;
        // Counting starts at 1, so 365 is still 31 December 1800, and 366 moves on to 1801 with 1
        // left.
        if (left <= length) break;
        left -= length;
    }
    if (year > 2999) return d;
    bool leap = IsLeapYear(year);
    std::int32_t month = 1;
    while (month < 12 && left > daysBeforeMonth(month + 1, leap)) ++month;
    d.year = year;
    d.month = month;
    d.day = left - daysBeforeMonth(month, leap);
    return d;
}

}  // namespace hm::engine
