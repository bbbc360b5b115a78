// Times whole engine runs, in-process, on generated networks of rural catchments draining to
// chained junctions (bench/network_project.h). Reports node-steps per second, a node-step
// being one node through one sub-step.
//
//   build/bench/engine_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/network_project.h"
#include "engine/kinds/settings.h"
#include "engine/run/run.h"
#include "platform/core/messages.h"

namespace fs = std::filesystem;
using namespace hm::engine;

namespace {

// The project is written once, outside the timed loop, so only reading the settings and running
// the engine count towards the time. The three ranges are catchments, years and sub-steps, and
// together they name the folder, which keeps the registered cases apart.
void EngineRun(benchmark::State& state) {
    hm::bench::NetworkShape shape;
    shape.Catchments = static_cast<std::int32_t>(state.range(0));
    shape.Junctions = std::min(shape.Catchments, hm::bench::kMostJunctions);
    shape.Years = static_cast<std::int32_t>(state.range(1));
    shape.SubSteps = static_cast<std::int32_t>(state.range(2));
    const fs::path root = fs::temp_directory_path() / ("hm-engine-bench-" + std::to_string(shape.Catchments) + "x" +
                                                      std::to_string(shape.Years) + "x" + std::to_string(shape.SubSteps));
    hm::bench::WriteNetworkProject(root, shape);
    hm::RecordingMessageSink quiet;
    hm::ScopedMessageSink scoped(quiet);
    std::int64_t days = 0;
    for (auto _ : state) {
        // A new context for each repeat starts the run from unread settings, with no state left
        // from the previous one.
        RunContext ctx;
        ctx.CurrentFolder = root;
        ReadRunSettings(ctx);
        RunProject(ctx);
        if (ctx.StatusText != kStatusCompleted) state.SkipWithError(ctx.StatusText.c_str());
        // The day index less one is taken as the days simulated; the repeats run the same project,
        // so the last value serves for all.
        days = ctx.Day.DayIndex - 1;
    }
    // The value is the work of one run, which the flag multiplies by the iterations and divides by
    // the elapsed time. For 20 nodes, 365 days and 24 sub-steps it is 175,200 node-steps.
    state.counters["node_steps_per_s"] = benchmark::Counter(
        static_cast<double>(hm::bench::NodeCount(shape)) * static_cast<double>(days) * shape.SubSteps,
        benchmark::Counter::kIsIterationInvariantRate);
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(EngineRun)->Args({10, 1, 24})->Args({100, 1, 24})->Args({100, 10, 1})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
