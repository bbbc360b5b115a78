#include "engine/run/run.h"

#include <filesystem>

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

void RunPhases(RunContext& ctx, std::filesystem::file_time_type runStart) {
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
    // The water, electricity and power summaries, also after a day loop that stopped
    // early; a run shorter than an assessment year writes its rows as zeros.
    WriteRunSummaries(ctx);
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

RunEnd RunProject(RunContext& ctx) {
    if (ctx.SettingsFailed) return RunEnd::Common;
    const std::filesystem::file_time_type runStart = std::filesystem::file_time_type::clock::now();
    RunEnd end = RunEnd::Common;
    try {
        RunPhases(ctx, runStart);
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
    // Nothing written so far may be lost, however the run ended.
    std::string failed = ctx.Files.CloseAll();
    if (!failed.empty() && end == RunEnd::Common) {
        ctx.StatusText = "Error writing " + failed;
        ctx.Colour = StatusColour::WhiteOnRed;
    }
    return end;
}

int ExitCodeFor(const RunContext& ctx, RunEnd end) {
    if (end == RunEnd::Abnormal) return 3;
    return ctx.StatusText == kStatusCompleted ? 0 : 1;
}

}  // namespace hm::engine
