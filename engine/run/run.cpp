#include "engine/run/run.h"

#include <filesystem>
#include <optional>

#include "engine/input/calendar.h"
#include "engine/results/result_lines.h"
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

namespace hm::engine {
namespace {

// Runs the phases up to the summaries, which are built (and their node rows written into
// asummary.csv) but saved only once the run is known to have completed.
void RunPhases(RunContext& ctx, std::filesystem::file_time_type runStart, std::optional<RunSummaries>& summaries) {
    // Working records and starting values.
    ctx.YearCount = 0.0f;
    ctx.WarmUpOver = false;
    ctx.Outflow = OutflowRecord{};
    ctx.StatusText = kStatusWaiting;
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
    if (!AlignInputs(ctx)) return;
    // Status line white on red while the result files are opened.
    ctx.Colour = StatusColour::WhiteOnRed;
    // Result files. A file that cannot be opened ends the run with its own status and
    // colour, without a message box.
    try {
        OpenResultFiles(ctx);
    } catch (const RunFailure& e) {
        ctx.StatusText = e.status();
        return;
    }
    // The run is under way.
    ctx.StatusText = kStatusCompleted;
    ctx.Colour = StatusColour::TealOnWhite;
    // The day loop.
    SeriesDayInputs inputs;
    RunDayLoop(ctx, inputs);
    ReportCalibrationFile(ctx);
    // The water, electricity and power summaries; a run shorter than an assessment year
    // writes its rows as zeros.
    summaries = BuildRunSummaries(ctx);
    ctx.Files.Summary.write(summaries->SummaryRows);
}

bool completedCorrectly(const RunContext& ctx, RunEnd end) {
    return end == RunEnd::Common && ctx.StatusText == kStatusCompleted;
}

// A run that completed replaces the result files and summaries of the last one; a run that
// ended with an error removes what it wrote of them, so the files of the last completed run
// stay as they were (a multiple run that appends keeps the completed runs' rows). The
// set-up trace is kept either way: it tells what the failed run read.
void EndResultFiles(RunContext& ctx, RunEnd end, const std::optional<RunSummaries>& summaries) {
    std::string failed;
    if (completedCorrectly(ctx, end)) failed = ctx.Files.FlushResults();
    if (!failed.empty()) {
        ctx.StatusText = "Error writing " + failed;
        ctx.Colour = StatusColour::WhiteOnRed;
    }
    if (completedCorrectly(ctx, end) && summaries) WriteRunSummaries(ctx, *summaries);
    if (!completedCorrectly(ctx, end)) {
        ctx.Files.DiscardResults();
        return;
    }
    failed = ctx.Files.CloseAll();
    if (!failed.empty()) {
        ctx.StatusText = "Error writing " + failed;
        ctx.Colour = StatusColour::WhiteOnRed;
    }
}

}  // namespace

std::string RunFileTable::CloseAll() {
    std::string failed;
    for (OutFile* f : {&Monthly, &Annual, &Summary, &Daily, &Hourly, &Calibrate, &Setup}) {
        std::string path = f->path().string();
        if (!f->close() && failed.empty()) failed = path;
    }
    return failed;
}

std::string RunFileTable::FlushResults() {
    for (OutFile* f : {&Monthly, &Annual, &Summary, &Daily, &Hourly, &Calibrate})
        if (!f->flush()) return f->path().string();
    return {};
}

void RunFileTable::DiscardResults() {
    for (OutFile* f : {&Monthly, &Annual, &Summary, &Daily, &Hourly, &Calibrate}) f->discard();
    Setup.close();
}

RunEnd RunProject(RunContext& ctx) {
    if (ctx.SettingsFailed) return RunEnd::Common;
    const std::filesystem::file_time_type runStart = std::filesystem::file_time_type::clock::now();
    RunEnd end = RunEnd::Common;
    std::optional<RunSummaries> summaries;
    try {
        RunPhases(ctx, runStart, summaries);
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
    // Station values held at 0 are told once per file, however the run ended.
    ReportHeldStationValues(ctx);
    // A result that had to be written as 0 because it was no finite number is an error of
    // the run, said in its closing status.
    if (end == RunEnd::Common && ctx.StatusText == kStatusCompleted && !ctx.NonFiniteReported.empty()) {
        ctx.StatusText = kStatusNonFinite;
        ctx.Colour = StatusColour::WhiteOnRed;
    }
    EndResultFiles(ctx, end, summaries);
    return end;
}

int ExitCodeFor(const RunContext& ctx, RunEnd end) {
    if (end == RunEnd::Abnormal) return 3;
    return ctx.StatusText == kStatusCompleted ? 0 : 1;
}

}  // namespace hm::engine
