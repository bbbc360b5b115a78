#include "engine/results/result_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include <unistd.h>

#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/results/output_items.h"
#include "engine/results/result_values.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace hm::engine {
namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

std::int32_t kindOfNode(const RunContext& ctx, std::int32_t node) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return -1;
    return KindCode(ctx.Features.Kind[at(node)]);
}

// Opens one result file; a file that cannot be opened ends the set-up with its text.
void openResult(OutFile& file, const RunContext& ctx, const std::string& name, bool append) {
    if (file.open(joinPath(ctx.ProjectFolder, name), append)) return;
    const std::string text = CannotBeWritten(ctx.ProjectFolder, name);
    throw RunFailure(text, text);
}

// An empty line with room for the label and every series' number, so that building it
// does not grow it step by step.
std::string lineStart(const RunContext& ctx) {
    std::string line;
    line.reserve(32 + 16 * ctx.OutputSeries.Entries.size());
    return line;
}

// printf's "%<width>i" of `value` followed by `tail`.
void appendInteger(std::string& out, std::int32_t value, std::size_t width, std::string_view tail) {
    std::array<char, 12> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto size = static_cast<std::size_t>(end - digits.data());
    if (size < width) out.append(width - size, ' ');
    out.append(digits.data(), size);
    out.append(tail);
}

void writeHeads(RunContext& ctx, bool periodHeads, bool hourlyHead) {
    RunFileTable& f = ctx.Files;
    f.Summary.printf("HollowmereOutput\nTotalSummary\n%i\n", ctx.FeatureCount);
    std::string names, units;
    for (const SeriesEntry& s : ctx.OutputSeries.Entries) {
        SeriesHead h = HeadOf(ctx, s);
        names += h.Name;
        units += h.Unit;
    }
    // The count line counts every series as read, also those without a column.
    const std::int32_t count = ctx.OutputSeries.Count + 1;
    if (periodHeads) {
        f.Monthly.printf("HollowmereOutput\nMonthlyOutput\n%i\n", count);
        f.Annual.printf("HollowmereOutput\nAnnualOutput\n%i\n", count);
        f.Daily.printf("HollowmereOutput\nDailyOutput\n%i\n", count);
    }
    // The hourly head names the columns its rows carry: only the series whose node writes
    // an hourly value for the item, so every value stands under its name.
    if (hourlyHead) {
        std::string hourlyNames, hourlyUnits;
        std::int32_t columns = 1;
        for (const SeriesEntry& s : ctx.OutputSeries.Entries) {
            SeriesHead h = HourlyHeadOf(ctx, s);
            if (h.Name.empty()) continue;
            hourlyNames += h.Name;
            hourlyUnits += h.Unit;
            ++columns;
        }
        f.Hourly.printf("HollowmereOutput\nHourlyOutput\n%i\n", columns);
        f.Hourly.write("hour" + hourlyNames + "\nunits" + hourlyUnits + "\n");
    }
    if (periodHeads) {
        f.Monthly.write("month" + names + "\nunits" + units + "\n");
        f.Annual.write("year" + names + "\nunits" + units + "\n");
        f.Daily.write("day" + names + "\nunits" + units + "\n");
    }
}

}  // namespace

std::string AnnualLabel(std::int32_t assessmentMonth, std::int32_t year) {
    static constexpr const char* kWords[13] = {"",    "",    "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (assessmentMonth < 2 || assessmentMonth > 12) return formatPrintf("%4i,", year);
    return formatPrintf("%s%4i-%2i,", kWords[assessmentMonth], year, (year + 1) % 100);
}

SeriesHead HeadOf(const RunContext& ctx, const SeriesEntry& series) {
    const std::int32_t kind = kindOfNode(ctx, series.Node);
    // Every value a kind writes has a head (its own or the item's common one), so that every
    // value stands under a name.
    const std::optional<ItemHead> head = LookUpItemHead(series.Item, kind);
    if (!head) return {};
    const std::int32_t unit = series.Item == item::observedData ? SeriesObservedUnit(ctx, series.Node) : head->Unit;
    return {formatPrintf(",%i_", series.Node) + std::string(head->Name), "," + UnitText(unit)};
}

SeriesHead HourlyHeadOf(const RunContext& ctx, const SeriesEntry& series) {
    if (!SeriesHourlyValue(ctx, series.Node, series.Item)) return {};
    SeriesHead h = HeadOf(ctx, series);
    if (!h.Name.empty()) return h;
    return {formatPrintf(",%i_Item%i", series.Node, series.Item), "," + UnitText(kUnknownUnit)};
}

double FiniteForWriting(RunContext& ctx, std::int32_t node, std::int32_t item, double value) {
    if (std::isfinite(value)) return value;
    if (ctx.NoteNonFinite(node, item)) {
        showMessage(formatPrintf("Node %i item %i: the value is not a finite number and is written as 0", node,
                                 item));
    }
    return 0.0;
}

void AppendGuardedValueText(std::string& out, RunContext& ctx, std::int32_t node, std::int32_t item,
                            const LineValue& v) {
    if (WritesFinite(v)) return AppendValue(out, v);
    FiniteForWriting(ctx, node, item, std::numeric_limits<double>::quiet_NaN());
    AppendNumber(out, v.Format, 0.0);
}

std::string GuardedValueText(RunContext& ctx, std::int32_t node, std::int32_t item, const LineValue& v) {
    std::string text;
    AppendGuardedValueText(text, ctx, node, item, v);
    return text;
}

void AppendSeriesText(std::string& out, RunContext& ctx, const SeriesEntry& series, std::size_t line) {
    std::optional<ValueCell> cell = SeriesCell(ctx, series.Node, series.Item);
    if (cell && cell->Lines[line].Format != Fmt::None)
        return AppendGuardedValueText(out, ctx, series.Node, series.Item, cell->Lines[line]);
    // A column the kind writes no value for gets 0 in the item's own format.
    if (!HeadOf(ctx, series).Name.empty()) AppendNumber(out, ItemPlaceholderFormats(series.Item)[line], 0.0);
}

std::string SeriesText(RunContext& ctx, const SeriesEntry& series, std::size_t line) {
    std::string text;
    AppendSeriesText(text, ctx, series, line);
    return text;
}

namespace {

// In a multiple run an append flag of 0 gives numbered period files; any other is read as 1
// and gathers every run into one set of files.
bool numberedFiles(const RunSettings& st) { return st.RunMode == 2 && st.AppendFlag == 0; }

std::string periodFileName(const RunSettings& st, const char* base) {
    return numberedFiles(st) ? formatPrintf("%s%i.csv", base, st.RunNumber) : std::string(base) + ".csv";
}

}  // namespace

std::vector<std::string> RunResultFileNames(const RunContext& ctx) {
    const RunSettings& st = ctx.Settings;
    std::vector<std::string> names{kSetupFileName,   periodFileName(st, "amonthly"), periodFileName(st, "aannual"),
                                   "asummary.csv",   periodFileName(st, "adaily"),   "ahourly.csv"};
    // Only a run that compares writes the calibration file; one that compares nothing removes
    // the file an earlier run left, or leaves it where it is read-only.
    if (ctx.Calibration.Compares()) names.emplace_back(kCalibrationFileName);
    for (const std::string_view summary : kSummaryFileNames) names.emplace_back(summary);
    return names;
}

bool IsReadOnlyFile(const std::string& projectFolder, const std::string& name) {
    namespace fs = std::filesystem;
    constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(joinPath(projectFolder, name), ec);
    return !ec && fs::is_regular_file(status) && (status.permissions() & kWriteBits) == fs::perms::none;
}

std::string CannotBeWritten(const std::string& projectFolder, const std::string& name) {
    namespace fs = std::filesystem;
    constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(joinPath(projectFolder, name), ec);
    std::string text = name + " cannot be written";
    if (fs::is_directory(status)) return text + " - a folder of that name is in the project folder";
    if (fs::is_regular_file(status) && (status.permissions() & kWriteBits) == fs::perms::none)
        return text + " - the file is read-only";
    if (!projectFolder.empty() && ::access(projectFolder.c_str(), W_OK) != 0)
        return text + " - the project folder lets no file be made in it";
    return text;
}

void RefuseReadOnlyResultFiles(const RunContext& ctx) {
    if (ctx.ProjectFolder.empty()) return;
    namespace fs = std::filesystem;
    constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const std::string& name : RunResultFileNames(ctx)) {
        std::error_code ec;
        // A link, pipe or folder of the name is left to the opening, which never writes
        // through it.
        const fs::file_status status = fs::symlink_status(joinPath(ctx.ProjectFolder, name), ec);
        if (ec || status.type() != fs::file_type::regular) continue;
        if ((status.permissions() & kWriteBits) == fs::perms::none) {
            const std::string text = CannotBeWritten(ctx.ProjectFolder, name);
            throw RunFailure(text, text);
        }
        // A file that its mode lets be written may still refuse it (made immutable): it is
        // opened for writing, untouched, and the system's reason named.
        if (const int error = OpenForWritingError(joinPath(ctx.ProjectFolder, name))) {
            const std::string text = name + " cannot be written - " + std::strerror(error);
            throw RunFailure(text, text);
        }
    }
}

bool IsEngineResultFileName(std::string_view name) {
    const auto named = [name](std::string_view f) { return f == name; };
    if (named(kSetupFileName) || named("asummary.csv") || named("ahourly.csv") || named(kCalibrationFileName) ||
        std::any_of(kSummaryFileNames.begin(), kSummaryFileNames.end(), named))
        return true;
    // The period files, plain or numbered by the run of a multiple run ("amonthly7.csv").
    constexpr std::string_view kCsv = ".csv";
    if (!name.ends_with(kCsv)) return false;
    for (const std::string_view base : {"amonthly", "aannual", "adaily"}) {
        if (!name.starts_with(base)) continue;
        const std::string_view number = name.substr(base.size(), name.size() - base.size() - kCsv.size());
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    }
    return false;
}

void RemoveAbandonedResultTemporaries(const RunContext& ctx, std::filesystem::file_time_type runStart) {
    if (ctx.ProjectFolder.empty()) return;
    constexpr std::size_t kUnique = 6;  // the characters mkstemp puts after the mark
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ctx.ProjectFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string_view mark : {hm::kTemporaryMark, hm::kStagingMark}) {
            if (name.size() < mark.size() + kUnique) continue;
            const std::size_t at = name.size() - kUnique - mark.size();
            if (name.compare(at, mark.size(), mark) != 0) continue;
            if (!IsEngineResultFileName(std::string_view(name).substr(0, at))) continue;
            // A live run holds the lock on its temporary for as long as it has its written name.
            const bool written = mark == hm::kTemporaryMark;
            RemoveAbandonedTemporary(it->path(), written ? std::nullopt : std::optional(runStart));
        }
    }
}

bool RemoveEarlierCalibrationFile(const std::string& projectFolder) {
    if (projectFolder.empty()) return true;
    namespace fs = std::filesystem;
    const fs::path path = joinPath(projectFolder, kCalibrationFileName);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || (status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink)) return true;
    return fs::remove(path, ec) && !ec;
}

void OpenResultFiles(RunContext& ctx) {
    RunSettings& st = ctx.Settings;
    RunFileTable& f = ctx.Files;
    const bool multiple = st.RunMode == 2;
    const bool numbered = numberedFiles(st);
    const bool gathered = multiple && !numbered;
    const bool append = gathered && st.RunNumber != 1;
    auto name = [&](const char* base) { return periodFileName(st, base); };
    ctx.Colour = StatusColour::WhiteOnRed;
    openResult(f.Monthly, ctx, name("amonthly"), append);
    if (!multiple) st.RunNumber = 1;
    openResult(f.Annual, ctx, name("aannual"), append);
    openResult(f.Summary, ctx, "asummary.csv", false);
    openResult(f.Daily, ctx, name("adaily"), append);
    ctx.Colour = StatusColour::TealOnWhite;
    openResult(f.Hourly, ctx, "ahourly.csv", false);
    // A numbered file is always new, so it always gets its head.
    writeHeads(ctx, st.RunNumber == 1 || numbered, st.RunNumber == 1);
}

void WriteMonthAndYearLines(RunContext& ctx, bool yearEnd) {
    RunFileTable& f = ctx.Files;
    const DayState& d = ctx.Day;
    std::string monthly = lineStart(ctx);
    appendInteger(monthly, d.PreviousMonth, 0, "-");
    appendInteger(monthly, d.CurrentAssessmentYear, 4, ",");
    std::string annual;
    if (yearEnd) {
        annual = lineStart(ctx);
        annual += AnnualLabel(ctx.Settings.AssessmentMonth, d.CurrentAssessmentYear);
    }
    for (const SeriesEntry& s : ctx.OutputSeries.Entries) {
        AppendSeriesText(monthly, ctx, s, kMonthlyLine);
        if (yearEnd) AppendSeriesText(annual, ctx, s, kAnnualLine);
    }
    monthly += '\n';
    f.Monthly.write(monthly);
    if (yearEnd) {
        annual += '\n';
        f.Annual.write(annual);
    }
}

void WriteDailyLine(RunContext& ctx) {
    const DayState& d = ctx.Day;
    std::string line = lineStart(ctx);
    appendInteger(line, d.RecordDay, 0, "-");
    appendInteger(line, d.RecordMonth, 0, "-");
    appendInteger(line, d.RecordYear, 4, ",");
    for (const SeriesEntry& s : ctx.OutputSeries.Entries) AppendSeriesText(line, ctx, s, kDailyLine);
    line += '\n';
    ctx.Files.Daily.write(line);
}

void WriteHourlyLine(RunContext& ctx, std::int32_t subStep) {
    const DayState& d = ctx.Day;
    if (ctx.Settings.HourlyOn && d.RecordYear == ctx.Settings.HourlyYear) {
        std::string line = lineStart(ctx);
        appendInteger(line, d.RecordDay, 0, "-");
        appendInteger(line, d.RecordMonth, 0, "-");
        appendInteger(line, d.RecordYear, 0, " h ");
        appendInteger(line, subStep, 0, ",");
        for (const SeriesEntry& s : ctx.OutputSeries.Entries)
            if (std::optional<LineValue> v = SeriesHourlyValue(ctx, s.Node, s.Item))
                AppendGuardedValueText(line, ctx, s.Node, s.Item, *v);
        line += '\n';
        ctx.Files.Hourly.write(line);
    }
    // Each hourly value covers one sub-step, whether or not the line was written.
    for (const SeriesEntry& s : ctx.OutputSeries.Entries) ClearSeriesStepValues(ctx, s.Node);
}

}  // namespace hm::engine
