#include "frontend/gui/output/single_run.h"

#include <algorithm>

#include "frontend/gui/output/result_file_lines.h"
#include "frontend/gui/output/result_sets.h"
#include "frontend/gui/output/water_summary.h"
#include "platform/core/messages.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"
#include "platform/core/display.h"
#include "platform/qt/process.h"

namespace hm::fe {

namespace {

constexpr const char* kWaterSummaryFile = "asummary_new.csv";
constexpr const char* kElecSummaryFile = "elecsummary.csv";

// The lines of a result file this run wrote; nothing (reported) otherwise.
std::optional<hm::TextLines> freshLines(const std::filesystem::path& path, const FileStamp& before) {
    hm::TextLines lines;
    if (!WrittenSince(before, path) || !lines.load(path)) {
        showMessage("Cant open - " + path.string());
        return std::nullopt;
    }
    return lines;
}

// Runs a reader of one table; a file shorter than its head announces is reported by name.
template <typename Read>
auto readTable(const std::filesystem::path& path, const hm::TextLines& lines, Read read)
    -> std::optional<decltype(read(lines))> {
    try {
        return read(lines);
    } catch (const std::exception& e) {
        showMessage("Cant read - " + path.string() + " (" + e.what() + ")");
        return std::nullopt;
    }
}

// Text without the line ends that close it.
std::string withoutClosingLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

void RemoveRunTemporaries(const std::filesystem::path& projectFolder) {
    constexpr std::size_t kUnique = 6;  // the characters after the mark
    std::error_code ec;
    for (std::filesystem::directory_iterator it(projectFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string_view mark = hm::kTemporaryMark;
        if (name.size() < mark.size() + kUnique) continue;
        const std::size_t at = name.size() - kUnique - mark.size();
        if (name.compare(at, mark.size(), mark) != 0 || !std::string_view(name).substr(0, at).ends_with(".csv"))
            continue;
        // The lock a live writer holds on its temporary keeps it.
        hm::RemoveAbandonedTemporary(it->path(), std::nullopt);
    }
}

EngineRun RunEngine(const std::filesystem::path& programFolder, const std::filesystem::path& projectFolder) {
    const hm::ProgramOutput output = hm::runProgramCapturing(programFolder, kEngineProgram, {hm::kNoWindowsSwitch});
    if (!projectFolder.empty() && output.started) RemoveRunTemporaries(projectFolder);
    EngineRun run;
    run.exit = output;
    run.message = withoutClosingLineEnds(output.err);
    const std::string status = withoutClosingLineEnds(output.out);
    // A failed run's box holds its messages and its status, each sentence once: a status that
    // repeats the whole of the messages (a refusal both name) stands alone.
    if (!output.succeeded() && !status.empty()) {
        if (status.find(run.message) != std::string::npos)
            run.message = status;
        else if (run.message.find(status) == std::string::npos)
            run.message += "\n" + status;
    }
    return run;
}

std::string EngineEndText(const hm::ProgramExit& exit) {
    return exit.normalExit ? "The run failed - the engine ended with code " + std::to_string(exit.exitCode)
                           : std::string("The run failed - the engine ended abnormally");
}

std::string EngineRunBoxText(const EngineRun& run, const std::string& silentFailure) {
    if (run.message.empty() && !run.exit.succeeded()) return silentFailure;
    return run.message;
}

int MonthlyPageSize(int rows) { return std::clamp(rows, 20, 120); }

SingleRunResult RunSingle(const SingleRunInput& input) {
    SingleRunResult out;
    if (input.saveRunLines && !input.saveRunLines()) return out;
    out.factors = LoadUnitFactors(input.units);
    if (input.saveSetB && !CopyResultSet(input.projectFolder, 'b')) return out;

    const std::filesystem::path water = input.projectFolder / kWaterSummaryFile;
    const std::filesystem::path elec = input.projectFolder / kElecSummaryFile;
    const std::filesystem::path monthly = input.projectFolder / kMonthlyFile;
    const FileStamp waterBefore = StampOf(water), elecBefore = StampOf(elec), monthlyBefore = StampOf(monthly);
    std::array<FileStamp, kResultTableFiles.size()> tablesBefore;
    for (std::size_t i = 0; i < tablesBefore.size(); ++i) tablesBefore[i] = StampOf(input.projectFolder / kResultTableFiles[i]);

    const EngineRun run = RunEngine(input.programFolder, input.projectFolder);
    if (!run.exit.started) return out;
    out.box = EngineRunBoxText(run, EngineEndText(run.exit));
    // A run whose phases ended keeps the files it wrote whatever its status (results written
    // as 0, a file it could not write): they are new, and shown as this run's, its status in
    // the box above. A run that ended early wrote none of them.
    const bool succeeded = run.exit.succeeded();
    const bool keptWithError = !succeeded && run.exit.normalExit &&
                               (WrittenSince(waterBefore, water) || WrittenSince(elecBefore, elec) ||
                                WrittenSince(monthlyBefore, monthly));
    if (!succeeded && !keptWithError) return out;
    out.completed = true;
    if (!succeeded)
        for (std::size_t i = 0; i < tablesBefore.size(); ++i)
            if (!WrittenSince(tablesBefore[i], input.projectFolder / kResultTableFiles[i]))
                out.unwritten.emplace_back(kResultTableFiles[i]);
    // After a run that ended with an error the box has named a file it could not write.
    auto read = [succeeded](const std::filesystem::path& path, const FileStamp& before) -> std::optional<hm::TextLines> {
        if (!succeeded && !WrittenSince(before, path)) return std::nullopt;
        return freshLines(path, before);
    };

    if (auto lines = read(water, waterBefore))
        out.waterSummary = readTable(water, *lines, [&](const hm::TextLines& l) { return BuildWaterSummary(l, out.factors); });
    if (auto lines = read(elec, elecBefore))
        out.elecSummary = readTable(elec, *lines, [](const hm::TextLines& l) { return LoadElecSummary(l, 1); });
    if (auto lines = read(monthly, monthlyBefore))
        out.monthly = readTable(monthly, *lines, [&](const hm::TextLines& l) { return ReadResultFile(l, input.units); });
    return out;
}

}  // namespace hm::fe
