#include "engine/kinds/settings.h"

#include <stdexcept>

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

    const std::string& period = lines.at(kRunPeriodLine);
    auto periodField = [&](std::size_t from, std::size_t count) {
        try {
            return strToInt(field(period, from, count));
        } catch (const ConversionError& e) {
            throw ConversionError(std::string(e.what()) + " (" + FileLine("projectmeta.txt", kRunPeriodLine) + ")");
        }
    };
    s.RunDate.day = 1;
    s.RunDate.month = periodField(0, 2);
    s.RunDate.year = periodField(2, 4);
    s.AssessmentMonth = periodField(6, 2);
    s.AssessmentYear = periodField(8, 4);
    std::int32_t recordLength = periodField(12, 3);

    s.RunStartDayNumber = DateToDayNumber(1, s.RunDate.month, s.RunDate.year);
    s.EndYear = recordLength + s.AssessmentYear;
    s.EndDayNumber = DateToDayNumber(1, s.AssessmentMonth, s.EndYear);
    s.RunDayLimit = s.EndDayNumber - s.RunStartDayNumber + 5;
    s.AssessmentStartDayNumber = DateToDayNumber(1, s.AssessmentMonth, s.AssessmentYear);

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
