// The engine benchmark table: runs the engine program on generated networks and prints, per
// case, node-steps per second, instructions per node-step (callgrind, when valgrind is
// installed), and peak resident memory; then the start-up cost of an empty project and the
// share of an output-heavy run spent writing results; the drainage ordering of a 799-node
// network against a one-year run of it; the reading of the series files ahead of the day
// loop against the whole run, on the example's network with a 100-year rain file of 24
// records a day.
//
//   bench_table --engine build/engine/app/hmmain2h [--work DIR] [--quick] [--no-callgrind] [--against-flow]
//
// --against-flow numbers the generated networks against the flow (outlet first).
//
// A node-step is one node (a catchment or a junction) through one sub-step. The instructions
// per node-step count the day loop only (set-up and closing excluded).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "bench/network_project.h"
#include "engine/input/calendar.h"
#include "engine/kinds/node_kinds.h"
#include "engine/run/drainage.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_lines.h"

namespace fs = std::filesystem;
using hm::bench::NetworkShape;

extern char** environ;

namespace {

struct RunResult {
    bool Ok = false;
    double Seconds = 0.0;
    long PeakKiB = 0;
};

// The child's environment: no display, so the engine takes its headless run.
std::vector<std::string> headlessEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") || v.starts_with("QT_QPA_PLATFORM=") ||
            v.starts_with("LD_DEBUG"))
            continue;
        env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    for (const std::string& x : extra) env.push_back(x);
    return env;
}

// Runs argv in folder `dir` with stdout and stderr into files there; waits and measures.
RunResult runIn(const fs::path& dir, const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                const std::string& errName = "stderr.txt") {
    RunResult r;
    std::vector<std::string> env = headlessEnvironment(extraEnv);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / errName).string();
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
        std::vector<char*> a, e;
        for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
        e.push_back(nullptr);
        execve(a[0], a.data(), e.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.PeakKiB = usage.ru_maxrss;
    r.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string p(path);
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        fs::path candidate = fs::path(p.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

// Instructions counted by a callgrind run (its "totals:" line), or nothing.
std::optional<double> callgrindTotal(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::optional<double> total;
    while (std::getline(in, line)) {
        if (line.starts_with("totals:")) total = std::strtod(line.c_str() + 7, nullptr);
        else if (!total && line.starts_with("summary:")) total = std::strtod(line.c_str() + 8, nullptr);
    }
    return total;
}

// Runs the engine under callgrind, counting only inside the functions named by `collect`
// (all of the run when empty).
std::optional<double> callgrindRun(const std::string& valgrind, const std::string& engine, const fs::path& dir,
                                   const std::vector<std::string>& collect) {
    const fs::path outFile = dir / "callgrind.out";
    std::vector<std::string> argv{valgrind, "--tool=callgrind", "--callgrind-out-file=" + outFile.string()};
    for (const std::string& c : collect) argv.push_back("--toggle-collect=" + c);
    argv.push_back(engine);
    RunResult r = runIn(dir, argv, {}, "valgrind.txt");
    if (!r.Ok) return std::nullopt;
    return callgrindTotal(outFile);
}

// Days the run simulated: the daily result file's lines after its five head lines.
std::int64_t simulatedDays(const fs::path& root) {
    std::ifstream in(root / "proj" / "adaily.csv", std::ios::binary);
    std::string line;
    std::int64_t lines = 0;
    while (std::getline(in, line)) ++lines;
    return lines > 5 ? lines - 5 : 0;
}

// Whether the run loaded any Qt library, from the dynamic loader's trace.
bool loadsQt(const std::string& engine, const fs::path& root) {
    RunResult r = runIn(root, {engine}, {"LD_DEBUG=files"}, "ld_debug.txt");
    if (!r.Ok) return true;
    std::ifstream in(root / "ld_debug.txt");
    std::string line;
    while (std::getline(in, line))
        if (line.find("libQt") != std::string::npos) return true;
    return false;
}

std::string fmt(const char* format, double v) {
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

// The links of a network of `nodes` nodes: junctions 1..junctions chained, junction k
// draining to junction k - 1 (junction 1 to nothing), and every other node draining into a
// junction. Numbered downstream first, so ordering by passes in number order places one
// junction per pass: the slow case.
std::vector<hm::engine::DownstreamLinks> downstreamFirstNetwork(std::int32_t nodes, std::int32_t junctions) {
    std::vector<hm::engine::DownstreamLinks> links(static_cast<std::size_t>(nodes) + 1);
    for (std::int32_t node = 1; node <= nodes; ++node) {
        hm::engine::DownstreamLinks& l = links[static_cast<std::size_t>(node)];
        l.Count = 2;
        l.Node = {hm::engine::kNoNode, hm::engine::kNoNode, hm::engine::kNoNode, hm::engine::kNoNode};
        if (node <= junctions) {
            if (node > 1) l.Node[0] = node - 1;
        } else {
            l.Node[0] = 1 + (node - junctions - 1) % junctions;
        }
    }
    return links;
}

std::string mib(long kib) { return fmt("%.1f", static_cast<double>(kib) / 1024.0); }

// The example project in root/proj, with a program_init.txt in root naming it, run at 24
// records and 24 sub-steps a day from 1-1-1990 over 100 years (99 assessed), its rain and
// evaporation file written as 24 records a day (each a 24th of the example's day, its six
// years over and over) to ten days past the last assessed day. Returns the project folder.
fs::path WriteLongHourlyExample(const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream init(work / "program_init.txt", std::ios::binary);
    for (const std::string& l : {work.string(), work.string(), work.string(), std::string("proj")}) init << l << "\r\n";
    init.close();
    const fs::path root = work / "proj";
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", root, fs::copy_options::recursive);
    hm::TextLines meta;
    meta.load(root / "projectmeta.txt");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < meta.size(); ++i) lines.emplace_back(meta.at(i));
    lines.at(hm::projectmeta::kRunPeriodLine) = "011990011991099";
    lines.at(hm::projectmeta::kStepsPerDayLine) = "24";
    lines.at(hm::projectmeta::kSubStepsLine) = "24";
    std::ofstream out(root / "projectmeta.txt", std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    out.close();
    hm::TextLines daily;
    daily.load(root / "example.rai");
    std::vector<std::pair<double, double>> days;  // rain and evaporation of the example's days
    for (std::size_t i = 1; i < daily.size(); ++i) {
        double d = 0, m = 0, y = 0, rain = 0, evap = 0;
        if (std::sscanf(std::string(daily.at(i)).c_str(), "%lf,%lf,%lf,%lf,%lf", &d, &m, &y, &rain, &evap) == 5)
            days.emplace_back(rain, evap);
    }
    std::ofstream rai(root / "example.rai", std::ios::binary);
    rai << "#rain evap,hourly,mm,mm\r\n";
    const std::int32_t first = hm::engine::DateToDayNumber(1, 1, 1990);
    const std::int32_t last = hm::engine::DateToDayNumber(10, 1, 2090);
    for (std::int32_t n = first; n <= last; ++n) {
        const hm::engine::Date date = hm::engine::DayNumberToDate(n);
        const auto& [rain, evap] = days[static_cast<std::size_t>(n - first) % days.size()];
        for (int h = 0; h < 24; ++h)
            rai << hm::formatPrintf("%d,%d,%d,%d,%.4f,%.4f\r\n", date.day, h, date.month, date.year, rain / 24.0,
                                    evap / 24.0);
    }
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    std::string engine;
    fs::path work = fs::temp_directory_path() / "hm-bench-table";
    bool quick = false, withCallgrind = true, againstFlow = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--engine" && i + 1 < argc) engine = fs::absolute(argv[++i]).string();
        else if (a == "--work" && i + 1 < argc) work = fs::absolute(argv[++i]);
        else if (a == "--quick") quick = true;
        else if (a == "--no-callgrind") withCallgrind = false;
        else if (a == "--against-flow") againstFlow = true;
        else {
            std::fprintf(stderr,
                         "usage: bench_table --engine PATH [--work DIR] [--quick] [--no-callgrind] [--against-flow]\n");
            return 2;
        }
    }
    if (engine.empty()) {
        std::fprintf(stderr, "bench_table: --engine PATH is needed\n");
        return 2;
    }
    std::optional<std::string> valgrind = withCallgrind ? findProgram("valgrind") : std::nullopt;
    if (withCallgrind && !valgrind) std::printf("valgrind not found: no instruction counts\n");
    fs::create_directories(work);

    std::printf("%-28s %12s %14s %12s %10s\n", "case (catchments/junctions)", "node-steps", "node-steps/s",
                "instr/step", "peak MiB");
    bool allOk = true;
    // Seconds per node-step of the largest one-year case with 24 sub-steps.
    double yearRunSecondsPerNodeStep = 0.0;
    for (std::int32_t n : {10, 100, 400}) {
        for (std::int32_t years : {1, 10}) {
            for (std::int32_t sub : {24, 1}) {
                if (quick && (n == 400 || years == 10)) continue;
                NetworkShape s;
                s.Catchments = n;
                s.Junctions = std::min(n, hm::bench::kMostJunctions);
                s.Years = years;
                s.SubSteps = sub;
                s.AgainstFlow = againstFlow;
                const fs::path root = work / ("n" + std::to_string(n) + "y" + std::to_string(years) + "s" +
                                              std::to_string(sub));
                hm::bench::WriteNetworkProject(root, s);
                RunResult r = runIn(root, {engine}, {});
                const std::int64_t steps = simulatedDays(root) * hm::bench::NodeCount(s) * sub;
                std::string instr = "-";
                if (r.Ok && valgrind && years == 1) {
                    if (auto ir = callgrindRun(*valgrind, engine, root, {"*RunDayLoop*"}))
                        instr = fmt("%.0f", *ir / static_cast<double>(steps));
                }
                char label[64];
                std::snprintf(label, sizeof label, "N=%d/%d Y=%d sub=%d", n, s.Junctions, years, sub);
                if (!r.Ok) allOk = false;
                if (r.Ok && years == 1 && sub == 24 && steps > 0) yearRunSecondsPerNodeStep = r.Seconds / static_cast<double>(steps);
                std::printf("%-28s %12lld %14s %12s %10s%s\n", label, static_cast<long long>(steps),
                            fmt("%.3g", static_cast<double>(steps) / r.Seconds).c_str(), instr.c_str(),
                            mib(r.PeakKiB).c_str(), r.Ok ? "" : "  (run failed)");
                std::fflush(stdout);
                fs::remove_all(root);
            }
        }
    }

    // Drainage ordering at set-up, in-process, against a one-year run of as many nodes at 24
    // sub-steps at the rate of the largest one-year case above (runs are linear in node-steps).
    {
        constexpr std::int32_t kNodes = 799, kJunctions = 100;
        const auto links = downstreamFirstNetwork(kNodes, kJunctions);
        std::int64_t rounds = 0;
        bool complete = true;
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0.0;
        while (seconds < 0.3) {
            complete = complete && hm::engine::OrderDrainage(links).Complete;
            ++rounds;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const double ordering = seconds / static_cast<double>(rounds);
        const double run = yearRunSecondsPerNodeStep * kNodes * 365.0 * 24.0;
        std::printf("\ndrainage ordering (%d nodes, %d chained junctions, numbered downstream first): %.3g ms, "
                    "%s of a one-year run of %d nodes at 24 sub-steps%s\n",
                    kNodes, kJunctions, 1000.0 * ordering,
                    run > 0.0 ? (fmt("%.3f", 100.0 * ordering / run) + " %").c_str() : "-", kNodes,
                    complete ? "" : "  (ordering incomplete)");
        if (!complete) allOk = false;
    }

    // Start-up: an empty project, from program start to its end.
    {
        const fs::path root = work / "empty";
        hm::bench::WriteEmptyProject(root);
        RunResult r = runIn(root, {engine}, {});
        std::string instr = "-";
        if (valgrind)
            if (auto ir = callgrindRun(*valgrind, engine, root, {})) instr = fmt("%.3g", *ir);
        if (!r.Ok) allOk = false;
        std::printf("\nstart-up (empty project): %s instructions, %s MiB peak, Qt libraries loaded: %s%s\n",
                    instr.c_str(), mib(r.PeakKiB).c_str(), loadsQt(engine, root) ? "yes" : "no",
                    r.Ok ? "" : "  (run failed)");
        fs::remove_all(root);
    }

    // The series files read ahead of the day loop: the example's network at 24 sub-steps over
    // 100 years of rain at 24 records a day. A run refused where the result files open (a
    // folder in amonthly.csv's place) ends after the set-up and the reading ahead; its time
    // against the whole run's.
    if (!quick) {
        const fs::path root = work / "hourly-example";
        const fs::path project = WriteLongHourlyExample(root);
        const RunResult whole = runIn(root, {engine}, {});
        fs::remove(project / "amonthly.csv");
        fs::create_directory(project / "amonthly.csv");
        const RunResult setUp = runIn(root, {engine}, {});
        if (!whole.Ok) allOk = false;
        std::printf("\nseries read ahead (example, 24 sub-steps, 100 years of 24 records a day): set-up with the "
                    "reading ahead %.2f s, %.1f %% of the whole run's %.2f s%s\n",
                    setUp.Seconds, 100.0 * setUp.Seconds / whole.Seconds, whole.Seconds,
                    whole.Ok && !setUp.Ok ? "" : "  (run failed)");
        fs::remove_all(root);
    }

    // Output-heavy: 100 nodes, as many daily series as a run can select, 20 years, daily steps.
    {
        NetworkShape s;
        s.Catchments = 50;
        s.Junctions = 50;
        s.Years = quick ? 2 : 20;
        s.SubSteps = 1;
        s.Series = 30;
        s.AgainstFlow = againstFlow;
        const fs::path root = work / "output";
        hm::bench::WriteNetworkProject(root, s);
        RunResult r = runIn(root, {engine}, {});
        std::string share = "-";
        if (r.Ok && valgrind) {
            auto all = callgrindRun(*valgrind, engine, root, {});
            auto writing = callgrindRun(*valgrind, engine, root,
                                        {"*Write*Line*", "*OpenResultFiles*", "*RunFileTable::CloseAll*"});
            if (all && writing && *all > 0) share = fmt("%.1f %%", 100.0 * *writing / *all);
        }
        if (!r.Ok) allOk = false;
        std::printf("output-heavy (100 nodes, 30 daily series, %d years): %.2f s, %s MiB peak, writing results %s "
                    "of instructions%s\n",
                    s.Years, r.Seconds, mib(r.PeakKiB).c_str(), share.c_str(), r.Ok ? "" : "  (run failed)");
        fs::remove_all(root);
    }
    return allOk ? 0 : 1;
}
