#include "engine/driver/run.h"

#include "engine/driver/node_setup.h"
#include "platform/core/messages.h"

namespace hm::engine {
namespace {

// The phases between node set-up and the day loop; each is filled in as the engine grows.
void RunPhases(RunContext& ctx) {
    // 1. Working records and starting values.
    ctx.YearCount = 0.0f;
    ctx.WarmUpOver = false;
    ctx.StatusText = kStatusWaiting;
    // 2. features.txt and every node.
    SetUpNodes(ctx);
    // 3-10. Power links, result series, calibration series, drainage sequence and trace,
    // supply links, stations and start-date alignment.
    // 11. Status line white on red while the result files are opened.
    ctx.Colour = StatusColour::WhiteOnRed;
    // 12. Result files.
    // 13. The run is under way.
    ctx.StatusText = kStatusCompleted;
    ctx.Colour = StatusColour::TealOnWhite;
    // 14. The day loop.
    // 15-16. The summaries, once an assessment year was completed.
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
    RunEnd end = RunEnd::Common;
    try {
        RunPhases(ctx);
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
