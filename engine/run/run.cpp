#include "engine/run/run.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/input/calendar.h"
#include "engine/results/result_lines.h"
#include "engine/results/result_reach.h"
#include "engine/results/summary_files.h"
#include "engine/run/calibration.h"
#include "engine/run/daily_input.h"
#include "engine/run/day_loop.h"
#include "engine/run/drainage.h"
#include "engine/run/energy.h"
#include "engine/run/node_setup.h"
#include "engine/run/output_series.h"
#include "engine/run/station_setup.h"
#include "engine/run/supply_links.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// Runs the phases up to the summaries, which are built (and their node rows written into
// asummary.csv) and saved at the run's end. True when the phases ended without an error: the
// day loop ran to its end (whatever status follows, such as a calibration file that could not
// be made); false when the run ended early with its status said.
bool RunPhases(RunContext& ctx, DayInputs& inputs, std::filesystem::file_time_type runStart,
               std::optional<RunSummaries>& summaries) {
    // Working records and starting values.
    ctx.YearCount = 0.0f;
    ctx.WarmUpOver = false;
    ctx.Outflow = OutflowRecord{};
    ctx.StatusText = kStatusWaiting;
    ctx.Reach = RunContext::ReachCheck{};
    ctx.Files.ResultsOpened = false;
    // What killed runs left of their result files goes first.
    RemoveAbandonedResultTemporaries(ctx, runStart);
    // features.txt and every node; power links come with the kinds that have them.
    SetUpNodes(ctx);
    // The selected result series and the calibration series.
    SelectOutputSeries(ctx);
    // Nothing is written while a result file of the run may not be replaced.
    RefuseReadOnlyResultFiles(ctx);
    // The calibration series' observed file and acalibrate.csv.
    SetUpCalibration(ctx);
    // Drainage sequence and set-up trace, then the supply links and supply sequence.
    BuildDrainageSequence(ctx);
    BuildEnergyUserList(ctx);
    SetUpSupplyLinks(ctx);
    // Evaporation stations, climate stations and grid, then the inputs aligned on the
    // start date.
    SetUpEvapStations(ctx);
    SetUpClimateStations(ctx);
    if (!AlignInputs(ctx)) return false;
    // Every series file read to the last day the run reads, before anything is written.
    ReadInputsAhead(ctx);
    // Status line white on red while the result files are opened.
    ctx.Colour = StatusColour::WhiteOnRed;
    // Result files. A file that cannot be opened ends the run with its own status and
    // colour, without a message box.
    try {
        OpenResultFiles(ctx);
    } catch (const RunFailure& e) {
        ctx.StatusText = e.status();
        return false;
    }
    ctx.Files.ResultsOpened = true;
    // The run is under way.
    ctx.StatusText = kStatusCompleted;
    ctx.Colour = StatusColour::TealOnWhite;
    // The day loop; an input sequence problem ends it early with its status.
    GatherResultReach(ctx);
    RunDayLoop(ctx, inputs);
    if (ctx.StatusText != kStatusCompleted) return false;
    // The days after the last whole assessment year, which the day loop's checks did not see.
    RefuseResultsBeyondReach(ctx);
    ReportCalibrationFile(ctx);
    NamePowerNodesWithoutUse(ctx);
    // The water, electricity and power summaries; a run shorter than an assessment year
    // writes its rows as zeros.
    summaries = BuildRunSummaries(ctx);
    ctx.Files.Summary.write(summaries->SummaryRows);
    return true;
}

// The closing status of a run with results written as 0: the first node and item so written
// (item -1 is the node's water summary row).
std::string NonFiniteStatus(const RunContext& ctx) {
    const auto [node, item] = ctx.NonFiniteReported.front();
    const std::string& file =
        node >= 0 && node < kMaxNodeNumbers ? ctx.Features.FileName[static_cast<std::size_t>(node)] : std::string();
    const std::string what = item < 0 ? std::string("its water summary row") : formatPrintf("item %i", item);
    return std::string(kStatusNonFinite) + formatPrintf(" - the first: node %i (%s), %s", node, file.c_str(), what.c_str());
}

// A run whose phases ended keeps every result file and summary it wrote, whatever its status
// says (results written as 0, a calibration file that could not be made); a file that could
// not be written is named in the status and the others are kept. A run that ended early
// removes what it wrote of them, so the files of the last completed run stay as they were (a
// multiple run that appends keeps the completed runs' rows). The set-up trace is kept when
// the run ended in its day loop, where it tells what the run read; a run refused before its
// result files opened leaves every file of the folder as it was, the trace and the
// calibration file among them.
void EndResultFiles(RunContext& ctx, RunEnd end, bool phasesEnded, const std::optional<RunSummaries>& summaries) {
    if (end != RunEnd::Common || !phasesEnded) {
        ctx.Files.DiscardResults();
        return;
    }
    // Every file not written is named, so that no table read from one is taken for this run's.
    std::string failed = ctx.Files.CloseAll();
    // A run that compares nothing leaves no comparison of an earlier run beside its results; a
    // read-only one is left as it is, and said to be none of this run's.
    if (!ctx.Calibration.Compares()) {
        if (IsReadOnlyFile(ctx.ProjectFolder, kCalibrationFileName))
            showMessage(std::string("an earlier run's ") + kCalibrationFileName +
                        " is read-only and was left as it is - it is not this run's comparison");
        else if (!RemoveEarlierCalibrationFile(ctx.ProjectFolder))
            failed += (failed.empty() ? "" : "; ") + CannotBeWritten(ctx.ProjectFolder, kCalibrationFileName);
    }
    const std::string summaryFailed = summaries ? SaveRunSummaries(ctx.ProjectFolder, *summaries) : std::string();
    if (!summaryFailed.empty())
        failed += (failed.empty() ? "" : "; ") +
                  CannotBeWritten(ctx.ProjectFolder, std::filesystem::path(summaryFailed).filename().string());
    if (failed.empty()) return;
    ctx.StatusText = failed;
    ctx.Colour = StatusColour::WhiteOnRed;
}

}  // namespace

std::string RunFileTable::CloseAll() {
    std::string failed;
    for (OutFile* f : {&Monthly, &Annual, &Summary, &Daily, &Hourly, &Calibrate, &Setup}) {
        if (f->close()) continue;
        std::string text = CannotBeWritten(f->path().parent_path().string(), f->path().filename().string());
        // The system's reason where the file's state gives none (a file made immutable).
        if (text.find(" - ") == std::string::npos && f->error() != 0) text += std::string(" - ") + std::strerror(f->error());
        failed += (failed.empty() ? "" : "; ") + text;
    }
    return failed;
}

void RunFileTable::DiscardResults() {
    for (OutFile* f : {&Monthly, &Annual, &Summary, &Daily, &Hourly, &Calibrate}) f->discard();
    if (ResultsOpened)
        Setup.close();
    else
        Setup.discard();
}

RunEnd RunProject(RunContext& ctx) {
    SeriesDayInputs inputs;
    return RunProject(ctx, inputs);
}

RunEnd RunProject(RunContext& ctx, DayInputs& inputs) {
    if (ctx.SettingsFailed) return RunEnd::Common;
    const std::filesystem::file_time_type runStart = std::filesystem::file_time_type::clock::now();
    RunEnd end = RunEnd::Common;
    bool phasesEnded = false;
    std::optional<RunSummaries> summaries;
    try {
        phasesEnded = RunPhases(ctx, inputs, runStart, summaries);
    } catch (const AbnormalTermination&) {
        showMessage("Abnormal program termination");
        end = RunEnd::Abnormal;
    } catch (const RunFailure& e) {
        showMessage(e.what());
        ctx.StatusText = e.status();
        ctx.Colour = StatusColour::WhiteOnRed;
    } catch (const std::exception& e) {
        showMessage(e.what());
        ctx.StatusText = e.what();
        ctx.Colour = StatusColour::WhiteOnRed;
    }
    // Station values held at 0 and missing observations are told once per file, however the
    // run ended.
    ReportHeldStationValues(ctx);
    ReportMissingObservations(ctx);
    // A result that had to be written as 0 because it was no finite number is an error of
    // the run, said in its closing status with the first node and item written so.
    if (end == RunEnd::Common && ctx.StatusText == kStatusCompleted && !ctx.NonFiniteReported.empty()) {
        ctx.StatusText = NonFiniteStatus(ctx);
        ctx.Colour = StatusColour::WhiteOnRed;
    }
    EndResultFiles(ctx, end, phasesEnded, summaries);
    return end;
}

int ExitCodeFor(const RunContext& ctx, RunEnd end) {
    if (end == RunEnd::Abnormal) return 3;
    return ctx.StatusText == kStatusCompleted ? 0 : 1;
}

}  // namespace hm::engine
