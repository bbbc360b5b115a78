#include "engine/kinds/settings.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/calendar.h"
#include "engine/input/value_bounds.h"
#include "engine/kinds/run_context.h"
#include "engine/models/node_lines.h"
#include "engine/models/step_clock.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace hm::engine {
namespace {

// projectmeta.txt and program_init.txt lines.
using programinit::kDataFolderLine;
using programinit::kProjectNameLine;
using programinit::kRainFolderLine;
using projectmeta::kAppendFlagLine;
using projectmeta::kHourlyOutputLine;
using projectmeta::kMonthMaskLine;
using projectmeta::kOutputPresetLine;
using projectmeta::kQualityCodesLine;
using projectmeta::kRunModeLine;
using projectmeta::kRunNumberLine;
using projectmeta::kRunPeriodLine;
using projectmeta::kStepsPerDayLine;
using projectmeta::kSubStepsLine;


// Characters [from, from + count) counted from 0, shorter or empty past the line's end.
std::string field(const std::string& line, std::size_t from, std::size_t count) {
    if (from >= line.size()) return {};
    return line.substr(from, count);
}

// The fields of the run period line, where they stand in it, and what a run can take of each:
// a month of the year, a year a run period holds, at least one year assessed.
struct PeriodField {
    std::size_t from, count;
    const char* says;  // what the period says with the field, before its value
    const char* unit;  // "month", "year", or nullptr for the years assessed
    std::int32_t lowest, highest;
};
constexpr PeriodField kStartMonth{0, 2, "starts in month", "month", 1, 12};
constexpr PeriodField kStartYear{2, 4, "starts in year", "year", projectmeta::kFirstRunYear, projectmeta::kLastRunYear};
constexpr PeriodField kAssessedMonth{6, 2, "assesses from month", "month", 1, 12};
constexpr PeriodField kAssessedYear{8, 4, "assesses from year", "year", projectmeta::kFirstRunYear,
                                    projectmeta::kLastRunYear};
constexpr PeriodField kYearsAssessed{12, 3, "assesses", nullptr, 1, 999};

std::string dateText(std::int32_t dayNumber) {
    const Date d = DayNumberToDate(dayNumber);
    return formatPrintf("%i-%i-%i", d.day, d.month, d.year);
}

// Reads the run period (projectmeta.txt line 8), its fields counted from its first character
// after the blanks at its ends are dropped, as every single-value line is read. A period no
// run can be made of is refused before anything is written, naming the line and the field as
// written: a month outside 1 to 12, a year outside the years a run period holds, or a period
// that assesses no year (none counted, an assessment that ends before the run starts, or one
// whose first assessment year from the run's start begins when it ends).
void readRunPeriod(std::string_view line, RunSettings& s) {
    const std::string period(TrimBlanks(line));
    const std::string lead = FileLine("projectmeta.txt", kRunPeriodLine) + ": the run period " + period + " ";
    auto read = [&](const PeriodField& f) {
        const std::string text = field(period, f.from, f.count);
        std::int32_t value = 0;
        try {
            value = strToInt(text);
        } catch (const ConversionError& e) {
            throw ConversionError(std::string(e.what()) + " (" + FileLine("projectmeta.txt", kRunPeriodLine) + ")");
        }
        if (value >= f.lowest && value <= f.highest) return value;
        if (!f.unit) throw std::runtime_error(lead + f.says + " no year (" + text + " years)");
        throw std::runtime_error(lead + formatPrintf("%s %s, which is no %s from %i to %i", f.says, text.c_str(), f.unit,
                                                     f.lowest, f.highest));
    };
    s.RunDate.day = 1;
    s.RunDate.month = read(kStartMonth);
    s.RunDate.year = read(kStartYear);
    s.AssessmentMonth = read(kAssessedMonth);
    s.AssessmentYear = read(kAssessedYear);
    s.WrittenAssessmentYear = s.AssessmentYear;
    const std::int32_t yearsAssessed = read(kYearsAssessed);

    s.RunStartDayNumber = DateToDayNumber(1, s.RunDate.month, s.RunDate.year);
    s.EndYear = yearsAssessed + s.AssessmentYear;
    s.EndDayNumber = DateToDayNumber(1, s.AssessmentMonth, s.EndYear);
    if (s.EndDayNumber <= s.RunStartDayNumber)
        throw std::runtime_error(lead + "assesses no year: its assessment ends " + dateText(s.EndDayNumber) +
                                 ", before the run starts " + dateText(s.RunStartDayNumber));
    if (AssessedYears(s, s.RunDate) < 1) {
        const std::int32_t firstAssessed = DateToDayNumber(1, s.AssessmentMonth, FirstAssessedYear(s, s.RunDate));
        throw std::runtime_error(lead + "assesses no year: its first assessment year after the run's start " +
                                 dateText(s.RunStartDayNumber) + " begins " + dateText(firstAssessed) +
                                 ", when the assessment ends");
    }
    s.RunDayLimit = s.EndDayNumber - s.RunStartDayNumber + 5;
    s.AssessmentStartDayNumber = DateToDayNumber(1, s.AssessmentMonth, s.AssessmentYear);
}

std::string cannotOpen(const std::filesystem::path& p) {
    return "Cannot open file \"" + p.string() + "\". " + OpenFailureReason(p);
}

// Reads a line of projectmeta.txt as a whole number, as a node file's single-value line is
// read (blanks at its ends dropped, "9e0" is 9); the error names the line.
std::int32_t wholeNumberLine(const TextLines& lines, std::size_t i) {
    const std::string& text = lines.at(i);
    try {
        return StrictWhole(TrimBlanks(text));
    } catch (const ConversionError& e) {
        throw ConversionError(std::string(e.what()) + " (" + FileLine("projectmeta.txt", i) + ")");
    }
}

void readProjectMeta(RunContext& ctx) {
    RunSettings& s = ctx.Settings;
    auto path = locateIn(ctx.ProjectFolder, "projectmeta.txt");
    if (path) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(*path, ec);
        if (!ec)
            if (auto text = FileTooLarge("projectmeta.txt", size, kLargestNodeFileBytes)) throw FileError(*text);
    }
    if (ctx.ProjectFolder.empty() || !path || !ctx.ProjectMetaLines.load(*path))
        throw FileError(cannotOpen(joinPath(ctx.ProjectFolder, "projectmeta.txt")));
    const TextLines& lines = ctx.ProjectMetaLines;
    if (auto text = LineTooLong("projectmeta.txt", lines)) throw FileError(*text);

    s.RunMode = 0;
    s.RunMode = wholeNumberLine(lines, kRunModeLine);
    s.HourlyYear = wholeNumberLine(lines, kHourlyOutputLine);
    s.HourlyOn = s.HourlyYear > 1;
    s.StepsPerDay = wholeNumberLine(lines, kStepsPerDayLine);
    if (s.StepsPerDay == 0 || s.StepsPerDay > kHoursPerDay) s.StepsPerDay = 1;
    s.SubSteps = wholeNumberLine(lines, kSubStepsLine);
    if (s.StepsPerDay == kHoursPerDay)
        s.SubSteps = kHoursPerDay;
    else if (s.SubSteps == 0)
        s.SubSteps = 1;
    s.RunNumber = wholeNumberLine(lines, kRunNumberLine);
    s.AppendFlag = wholeNumberLine(lines, kAppendFlagLine);
    try {
        ReadBadQualityCodes(lines.at(kQualityCodesLine), s.BadQualityCodes);
    } catch (const ConversionError& e) {
        throw ConversionError(std::string(e.what()) + " (" + FileLine("projectmeta.txt", kQualityCodesLine) + ")");
    }

    readRunPeriod(lines.at(kRunPeriodLine), s);

    s.MonthMask = wholeNumberLine(lines, kMonthMaskLine);
    s.PresetSelector = wholeNumberLine(lines, kOutputPresetLine);

    // Many tables of the day have 24 slots, one per step of the day.
    if (s.StepsPerDay < 1 || s.StepsPerDay > kHoursPerDay)
        throw std::runtime_error("Model time steps per day must be from 1 to 24 (" +
                                 FileLine("projectmeta.txt", kStepsPerDayLine) + ")");
    if (s.SubSteps < 1 || s.SubSteps > kHoursPerDay)
        throw std::runtime_error("Computation steps per day must be from 1 to 24 (" +
                                 FileLine("projectmeta.txt", kSubStepsLine) + ")");
}

}  // namespace

std::int32_t FirstAssessedYear(const RunSettings& s, const Date& start) {
    return std::max(s.AssessmentYear, s.AssessmentMonth < start.month ? start.year + 1 : start.year);
}

std::int32_t AssessedYears(const RunSettings& s, const Date& start) { return s.EndYear - FirstAssessedYear(s, start); }

void ReadBadQualityCodes(const std::string& line, std::array<std::int32_t, 5>& codes) {
    const std::vector<LineField> fields = FieldsOfLine(hm::TrimBlanks(line), TrailingSeparator::ClosesTheLine);
    for (std::size_t i = 0; i < fields.size() && i < codes.size(); ++i) codes[i] = strToInt(fields[i].trimmed());
}

void ReadRunSettings(RunContext& ctx) {
    TextLines init;
    std::filesystem::path initPath = ctx.CurrentFolder / "program_init.txt";
    if (!init.load(initPath)) {
        showMessage(cannotOpen(initPath));
        return;
    }
    try {
        ctx.ProjectFolder = joinPath(init.at(kDataFolderLine), init.at(kProjectNameLine)).string();
        ctx.RainFolder = init.at(kRainFolderLine);
    } catch (const std::exception& e) {
        showMessage(std::string(e.what()) + " (program_init.txt)");
        return;
    }
    try {
        readProjectMeta(ctx);
    } catch (const std::exception& e) {
        showMessage(e.what());
        ctx.SettingsFailed = true;
        ctx.StatusText = std::string("Cannot read the project settings: ") + e.what();
        ctx.Colour = StatusColour::WhiteOnRed;
    }
}

}  // namespace hm::engine
