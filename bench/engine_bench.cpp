// Times whole engine runs, in-process, on generated projects: a chain of routing junctions
// fed by one daily rain station, over a number of years. Reports node-days per second.
//
//   build/bench/engine_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/driver/calendar.h"
#include "engine/driver/run.h"
#include "engine/driver/settings.h"
#include "platform/core/messages.h"

namespace fs = std::filesystem;
using namespace hm::engine;

namespace {

void writeLines(const fs::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

// Junction i drains to junction i + 1; the last drains nowhere. Every junction splits its
// inflow through the ground stores and loses some of it, so each step does real work.
fs::path makeProject(int nodes, int years) {
    fs::path root = fs::temp_directory_path() / ("hm-bench-" + std::to_string(nodes) + "x" + std::to_string(years));
    fs::remove_all(root);
    fs::path project = root / "proj";
    fs::create_directories(project);
    writeLines(root / "program_init.txt", {root.string(), root.string(), root.string(), "proj"});
    char period[32];
    std::snprintf(period, sizeof period, "%02d%04d%02d%04d%03d", 1, 1990, 1, 1991, years);
    writeLines(project / "projectmeta.txt",
               {"bench", "", "", "rain.rai", "none", std::string(34, '0'), "0", period, "1", "1", "0", "0", "1",
                "1", "0,0,0,0,0:", "1", "2,102,1219:", "1,101:", "1,101:", "1,101:", "1,101:"});
    std::vector<std::string> features{std::to_string(nodes)};
    for (int i = 1; i <= nodes; ++i) {
        std::string name = "jn" + std::to_string(i) + ".txt";
        features.push_back(name);
        std::string down = i < nodes ? std::to_string(i + 1) : "9999";
        writeLines(project / name,
                   {std::to_string(i), "2020", "0", "0", "0", "confluence", "none", "30", "30", "0", "rain.rai",
                    "none", "none", "0", "none", "9999", "1.0", "0,0:", down, "9999", "0", "2.0", "5.0", "1.0",
                    "13", "0.3", "0.3", "0.5", "0.6", "0.7", "0", "0,0.000,0.000,0.000:",
                    "1,1.000,1.000,0.000,2.0:", "1.0", "0.5", "0.5", "0.2"});
    }
    writeLines(project / "features.txt", features);
    writeLines(project / "source.txt", {"0"});
    std::ofstream rain(project / "rain.rai", std::ios::binary);
    rain << "#rain,daily,mm\r\n";
    std::mt19937 gen(42);
    std::exponential_distribution<float> depth(0.2f);
    int first = DateToDayNumber(1, 1, 1990), last = DateToDayNumber(1, 1, 1991 + years + 1);
    for (int d = first; d <= last; ++d) {
        Date date = DayNumberToDate(d);
        rain << date.day << ',' << date.month << ',' << date.year << ',' << (gen() % 3 == 0 ? depth(gen) : 0.0f) << "\r\n";
    }
    return root;
}

void EngineRun(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int years = static_cast<int>(state.range(1));
    fs::path root = makeProject(nodes, years);
    hm::RecordingMessageSink quiet;
    hm::ScopedMessageSink scoped(quiet);
    std::int64_t days = 0;
    for (auto _ : state) {
        RunContext ctx;
        ctx.CurrentFolder = root;
        ReadRunSettings(ctx);
        RunProject(ctx);
        if (ctx.StatusText != kStatusCompleted) state.SkipWithError(ctx.StatusText.c_str());
        days = ctx.Day.DayIndex;
    }
    state.counters["node_days_per_s"] =
        benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(days), benchmark::Counter::kIsIterationInvariantRate);
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(EngineRun)->Args({10, 5})->Args({100, 5})->Args({100, 30})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
