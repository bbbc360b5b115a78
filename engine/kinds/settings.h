#pragma once
// The project's run settings: program_init.txt (where the project is) and projectmeta.txt
// (run period, time step, run mode, output options, quality codes).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/calendar.h"

namespace hm::engine {

struct RunContext;

struct RunSettings {
    std::int32_t MonthMask = 0;
    Date RunDate{0, 0, 0};
    std::int32_t AssessmentMonth = 0;
    std::int32_t AssessmentYear = 0;
    // The assessment start's year as line 8 writes it (AssessmentYear becomes the first year
    // the run's days can assess whole).
    std::int32_t WrittenAssessmentYear = 0;
    std::int32_t EndYear = 0;
    std::int32_t RunStartDayNumber = 0;
    std::int32_t AssessmentStartDayNumber = 0;
    std::int32_t EndDayNumber = 0;
    std::int32_t RunDayLimit = 0;
    std::int32_t StepsPerDay = 0;
    std::int32_t SubSteps = 0;
    std::int32_t RunMode = 0;
    std::int32_t HourlyYear = 0;
    bool HourlyOn = false;
    std::int32_t RunNumber = 0;
    std::int32_t AppendFlag = 0;
    std::array<std::int32_t, 5> BadQualityCodes{};
    std::int32_t PresetSelector = 0;
};

// Reads program_init.txt from the context's current folder and then projectmeta.txt of
// the project into the context, as the program does while its window is being created.
// A failure is shown in a message. A missing program_init.txt leaves the project folder
// empty and the run goes on (and ends when features.txt is not found). Any failure with
// projectmeta.txt, or a time step outside 1..24, sets SettingsFailed and the status text,
// so the run ends before simulating.
void ReadRunSettings(RunContext& ctx);

// The year the assessment starts in for a run that starts on `start`: the period's own, or
// the first year whose assessment month is not before the start's month (the start's year, or
// the year after it where the assessment's month comes before the start's). A year whose
// assessment month is the start's month counts from the month's first day, whatever the
// start's day.
std::int32_t FirstAssessedYear(const RunSettings& s, const Date& start);

// The whole assessment years of a run that starts on `start`: from its first assessed year to
// the period's end. A run period, as written or as the series files cut it, that assesses
// none is refused.
std::int32_t AssessedYears(const RunSettings& s, const Date& start);

// Line 14: up to five quality codes; codes the line does not supply keep their value.
// Throws hm::ConversionError on an empty or non-numeric field.
void ReadBadQualityCodes(const std::string& line, std::array<std::int32_t, 5>& codes);

}  // namespace hm::engine
