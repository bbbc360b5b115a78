// The engine run on three junctions fed by a constant inflow over a few years of
// daily records: the heads, first and last lines of every result file, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/build_paths.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/results/result_lines.h"
#include "engine/run/daily_input.h"
#include "platform/core/node_layout.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "platform/core/text_file.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << "a line end other than CRLF";
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CRLF";
    return lines;
}

// The head, the first data line and the last data line of a result file.
struct Shape {
    std::vector<std::string> head;
    std::string first, last;
    std::size_t rows = 0;
};

Shape shapeOf(const fs::path& file, std::size_t headLines) {
    std::string text = hmtest::readFile(file);
    std::vector<std::string> lines = crlfLines(text);
    Shape s;
    for (std::size_t i = 0; i < headLines && i < lines.size(); ++i) s.head.push_back(lines[i]);
    if (lines.size() > headLines) {
        s.first = lines[headLines];
        s.last = lines.back();
        s.rows = lines.size() - headLines;
    }
    return s;
}

}  // namespace

TEST(ResultFilesRun, HeadsFirstAndLastLinesOfEveryFile) {
    hmtest::E2eProject p("junctions");
    // Daily rain records from 1 July 1990 to the end of 1993, without a head.
    p.write("rain.csv",
            hmtest::dailyStation("", {1, 7, 1990}, {31, 12, 1993}, [](const hmtest::StationDay&) { return "0.0"; }));
    p.setLine("jn_north.txt", 10, "rain.csv");
    // A constant inflow of 50 kL a day (node 4, from the catchment fixture) into the north
    // junction, which passes it on unrouted to the confluence and out of the project.
    fs::copy_file(fs::path(HM_FIXTURES) / "catchment" / "ti_const.txt", p / "ti_const.txt");
    p.setLine("ti_const.txt", 0, "4");
    p.setLine("ti_const.txt", 18, "2");
    p.write("features.txt", {"4", "jn_conf.txt", "jn_north.txt", "jn_south.txt", "ti_const.txt"});
    // Run from July 1990, assessment from July 1991 for two years; hourly lines for 1992;
    // selector 2 picks line 17.
    p.setLine("projectmeta.txt", 7, "071990071991002");
    p.setLine("projectmeta.txt", 11, "1992");
    p.setLine("projectmeta.txt", 15, "2");
    p.setLine("projectmeta.txt", 17, "5,102,203,312,219,165:");

    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;

    auto head = [&](const char* kind, const char* word) {
        return std::vector<std::string>{"HollowmereOutput", kind, "6",
                                        std::string(word) + ",1_DrainOut,2_SalDrnOut,3_Store,2_Losses",
                                        "units,11,10,03,03"};
    };
    Shape daily = shapeOf(p / "adaily.csv", 5);
    EXPECT_EQ(daily.head, head("DailyOutput", "day"));
    // Every day 50 kL leave the confluence at the inflow's salinity of 1000; the south
    // junction holds nothing and the north one loses nothing.
    EXPECT_EQ(daily.first, "1-7-1991,50.0,1000,0.0,0.0,");
    Shape monthly = shapeOf(p / "amonthly.csv", 5);
    EXPECT_EQ(monthly.head, head("MonthlyOutput", "month"));
    EXPECT_EQ(monthly.first, "7-1991,1550.0, 1000, 0.0, 0.0, ");  // 31 days
    Shape annual = shapeOf(p / "aannual.csv", 5);
    EXPECT_EQ(annual.head, head("AnnualOutput", "year"));
    EXPECT_EQ(annual.first, "Jly1991-92,18300, 1000, 0, 0.0, ");  // 366 days, with 29 February 1992
    Shape hourly = shapeOf(p / "ahourly.csv", 5);
    // The hourly head names the four columns its rows carry.
    EXPECT_EQ(hourly.head, (std::vector<std::string>{"HollowmereOutput", "HourlyOutput", "5",
                                                     "hour,1_DrainOut,2_SalDrnOut,3_Store,2_Losses",
                                                     "units,11,10,03,03"}));
    EXPECT_EQ(hourly.first, "1-1-1992 h 0,50.0,1000,0.0,0.0,");
    EXPECT_EQ(hourly.last, "31-12-1992 h 0,50.0,1000,0.0,0.0,");
    EXPECT_EQ(hourly.rows, 366u);
    // The water summary rows: 50 kL a day over the two assessment years (366 and 365 days)
    // is 36550 kL, 18275.0 a year, made by the inflow (its gain and outflow) and passed
    // through the north junction and the confluence; the inflow's 10 ha of catchment give a
    // runoff of 18275 x 1000 / 100000 = 182.8 mm a year.
    EXPECT_EQ(p.read("asummary.csv"),
              "HollowmereOutput\r\nTotalSummary\r\n4\r\n"
              "jn_conf.-FlowModification,18275.0,0,0,0,0,0,0.0,0.0,18275.0,0,0,0,0,0,0,0,0.0,182.8,0,10.00\r\n"
              "jn_north.-FlowModification,18275.0,0,0,0,0,0,0.0,0.0,18275.0,0,0,0,0,0,0,0,0.0,182.8,0,10.00\r\n"
              "jn_south.-FlowModification,0.0,0,0,0,0,0,0.0,0.0,0.0,0,0,0,0,0,0,0,0,0,0,0.00\r\n"
              "ti_const.-FileInput,0.0,18275.0,0,0,0,0,0,0.0,18275.0,0.0,0,0,0,0,0,0.0,0.0,182.8,0,10.00\r\n");
    const std::string waterHead = "Hollowmere-e Output\r\nTotalSummary\r\n4\r\n21,7/1991-6/1993,over 2 yrs\r\n";
    EXPECT_EQ(p.read("asummary_new.csv").substr(0, waterHead.size()), waterHead);
    // The run ends a few days into July 1993: the last month written is June 1993 of the
    // assessment year begun in July 1992.
    EXPECT_EQ(daily.last, "4-7-1993,50.0,1000,0.0,0.0,");
    EXPECT_EQ(daily.rows, 735u);
    EXPECT_EQ(monthly.last, "6-1992,1500.0, 1000, 0.0, 0.0, ");  // 30 days
    EXPECT_EQ(monthly.rows, 24u);
    EXPECT_EQ(annual.last, "Jly1992-93,18250, 1000, 0, 0.0, ");  // 365 days
    EXPECT_EQ(annual.rows, 2u);
}

// Whatever already bears a result file's name in the project folder (a pipe, a link to an
// input or to a file outside the folder, a folder) never hangs the run and is never written
// through: the finished file takes the name's place, and a folder stops the run by name.
TEST(ResultFilesRun, NamesHeldByOtherThingsAreReplacedNeverWrittenThrough) {
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& project, const fs::path& outside);
        const char* resultFile;
        int exitCode;
        const char* status;
    };
    const Case cases[] = {
        {"pipe named amonthly.csv",
         [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo((p / "amonthly.csv").c_str(), 0600), 0); },
         "amonthly.csv", 0, "Program completed correctly\n"},
        {"pipe named asetup.csv",
         [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo((p / "asetup.csv").c_str(), 0600), 0); },
         "asetup.csv", 0, "Program completed correctly\n"},
        {"adaily.csv linked to features.txt",
         [](const fs::path& p, const fs::path&) { fs::create_symlink("features.txt", p / "adaily.csv"); }, "adaily.csv",
         0, "Program completed correctly\n"},
        {"asetup.csv linked to a node file",
         [](const fs::path& p, const fs::path&) { fs::create_symlink(p / "jn_conf.txt", p / "asetup.csv"); },
         "asetup.csv", 0, "Program completed correctly\n"},
        {"aannual.csv linked outside the folder",
         [](const fs::path& p, const fs::path& outside) { fs::create_symlink(outside, p / "aannual.csv"); },
         "aannual.csv", 0, "Program completed correctly\n"},
        {"folder named aannual.csv",
         [](const fs::path& p, const fs::path&) { fs::create_directory(p / "aannual.csv"); }, "", 1,
         "aannual.csv cannot be written - a folder of that name is in the project folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("junctions");
        const fs::path project = p.project();
        const fs::path outside = p.root() / "outside.txt";
        hmtest::writeFile(outside, "kept\r\n");
        std::vector<std::pair<fs::path, std::string>> inputs;
        for (const auto& entry : fs::directory_iterator(project))
            inputs.emplace_back(entry.path(), hmtest::readFile(entry.path()));
        c.prepare(project, outside);

        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.status << result.messages;
        EXPECT_EQ(result.status, c.status);
        for (const auto& [path, text] : inputs) EXPECT_EQ(hmtest::readFile(path), text) << path;
        EXPECT_EQ(hmtest::readFile(outside), "kept\r\n");
        if (*c.resultFile) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(project / c.resultFile)));
            EXPECT_FALSE(hmtest::readFile(project / c.resultFile).empty());
        }
        for (const auto& entry : fs::directory_iterator(project))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST(ResultFilesRun, AResultFileWithoutAWriteBitStopsTheRunBeforeAnythingIsWritten) {
    struct Case {
        const char* file;
        const char* status;
    };
    const Case cases[] = {
        {"adaily.csv", "adaily.csv cannot be written - the file is read-only\n"},
        {"asetup.csv", "asetup.csv cannot be written - the file is read-only\n"},
        {"asummary_new.csv", "asummary_new.csv cannot be written - the file is read-only\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        hmtest::E2eProject p("junctions");
        const fs::path project = p.project();
        hmtest::writeFile(project / c.file, "kept\r\n");
        fs::permissions(project / c.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(project)) before.push_back(entry.path().filename().string());

        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(hmtest::readFile(project / c.file), "kept\r\n");
        // No other file was made: no result file, no temporary.
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(project)) after.push_back(entry.path().filename().string());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

// A result file its mode lets be written that the system still refuses (made immutable),
// through the file layer's fault: refused before the day loop with the system's reason, no
// file touched; a rename that fails at the end names every file not written, keeps the
// earlier run's file and the others written.
TEST(ResultFilesRun, AResultFileTheSystemRefusesIsNamedWithItsReason) {
    struct Case {
        hm::FileFault fault;
        int exitCode;
        const char* status;
        bool othersWritten;  // the run's other result files written
    };
    const Case cases[] = {
        {{hm::FileFault::Step::Open, "adaily.csv", EPERM}, 1, "adaily.csv cannot be written - Operation not permitted\n",
         false},
        {{hm::FileFault::Step::Open, "asummary_new.csv", EACCES}, 1,
         "asummary_new.csv cannot be written - Permission denied\n", false},
        {{hm::FileFault::Step::Rename, "adaily.csv", EPERM}, 1,
         "adaily.csv cannot be written - Operation not permitted\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault.fileName + (c.fault.step == hm::FileFault::Step::Open ? " open" : " rename"));
        hmtest::E2eProject p("junctions");
        const fs::path project = p.project();
        hmtest::writeFile(project / c.fault.fileName, "kept\r\n");
        const auto written = fs::last_write_time(project / c.fault.fileName);
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(project)) before.push_back(entry.path().filename().string());

        hmtest::EngineRunResult result;
        {
            const hm::ScopedFileFault fault(c.fault);
            result = p.run();
        }
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(hmtest::readFile(project / c.fault.fileName), "kept\r\n");
        EXPECT_EQ(fs::last_write_time(project / c.fault.fileName), written);
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(project)) after.push_back(entry.path().filename().string());
        for (const std::string& name : after) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        if (c.othersWritten) {
            EXPECT_TRUE(fs::exists(project / "amonthly.csv"));
            EXPECT_TRUE(fs::exists(project / "asummary_new.csv"));
        } else {
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before) << "no other file made";
        }
    }
}

// A folder in the place of any result file the engine writes (as the engine names them, with
// the calibration series on): the run stops with exit 1 naming the file and the folder, never
// a file in use; the folder stays.
TEST(ResultFilesRun, AFolderInAResultFilesPlaceIsNamedAsOne) {
    const auto ctx = std::make_unique<hm::engine::RunContext>();
    ctx->Calibration.Active = true;
    ctx->Calibration.ObservedDataKind = 1;
    const std::vector<std::string> names = hm::engine::RunResultFileNames(*ctx);
    EXPECT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hmtest::E2eProject p("series_project");
        p.write("raindata/hourly.rai", hmtest::seriesProjectLateStation());
        fs::remove_all(p / name);
        fs::create_directory(p / name);
        const hmtest::EngineRunResult r = hmtest::runEngineIn(p.root(), nullptr, nullptr, nullptr);
        EXPECT_EQ(r.exitCode, 1) << r.status << r.messages;
        EXPECT_EQ(r.status, name + " cannot be written - a folder of that name is in the project folder\n");
        EXPECT_TRUE(fs::is_directory(p / name));
    }
}

TEST(ResultFilesRun, ARunRemovesOnlyTheTemporariesThatKilledRunsLeft) {
    hmtest::E2eProject p("junctions");
    const fs::path project = p.project();
    const auto now = fs::file_time_type::clock::now();
    const auto hourAgo = now - std::chrono::hours(1);
    const auto hourOn = now + std::chrono::hours(1);
    struct Leftover {
        const char* name;
        fs::file_time_type written;
        bool kept;
    };
    const Leftover leftovers[] = {
        // What a killed run leaves: one of the run's own result files and six characters,
        // under the name it is written under or the one it is made under.
        {"amonthly.csv.tmp-Ab12Cd", hourAgo, false},
        {"asetup.csv.tmp-zzzzzz", hourAgo, false},
        {"ahourly.csv.tmp-000000", hourAgo, false},
        {"adaily.csv.new-Qr34St", hourAgo, false},
        // Result files this run does not write: a calibrating run's, a numbered multiple run's.
        {"acalibrate.csv.tmp-Cal001", hourAgo, false},
        {"amonthly7.csv.tmp-abcdef", hourAgo, false},
        {"aannual12.csv.new-abcdef", hourAgo, false},
        // Under its written name a temporary no program holds is a killed run's, however
        // recently written: a live run holds its lock for as long as it has that name.
        {"adaily.csv.tmp-Fresh1", hourOn, false},
        {"aannual.csv.tmp-Recnt1", now - std::chrono::seconds(2), false},
        // Under its staging name, written after the run began or so shortly before it that
        // file times cannot tell: another run's, not locked yet.
        {"adaily.csv.new-Fresh2", hourOn, true},
        {"aannual.csv.new-Recnt2", now - std::chrono::seconds(2), true},
        // A front-end save's temporary, and names that are not the engine's result files.
        {"asummary.csv.tmp-save", hourAgo, true},
        {"jn_conf.txt.tmp-save", hourAgo, true},
        {"catch.txt.tmp-abcdef", hourAgo, true},
        {"amonthlyx.csv.tmp-abcdef", hourAgo, true},
        {"amonthly7.txt.tmp-abcdef", hourAgo, true},
        {"amonthly.csv.tmp-abcde", hourAgo, true},
        {"amonthly.csv.tmp-abcdefg", hourAgo, true},
        {"xamonthly.csv.tmp-abcdef", hourAgo, true},
        {"amonthly.csv.old-abcdef", hourAgo, true},
    };
    for (const Leftover& l : leftovers) {
        hmtest::writeFile(project / l.name, "");
        fs::last_write_time(project / l.name, l.written);
    }
    // Temporaries that a running program still writes: old, but held by another descriptor.
    std::vector<int> held;
    for (const char* name : {"aannual.csv.tmp-Live01", "amonthly.csv.new-Live02"}) {
        const fs::path live = project / name;
        hmtest::writeFile(live, "");
        fs::last_write_time(live, hourAgo);
        const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        held.push_back(fd);
    }

    const hmtest::EngineRunResult result = p.run();
    for (const int fd : held) ::close(fd);
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    for (const Leftover& l : leftovers) EXPECT_EQ(fs::exists(project / l.name), l.kept) << l.name;
    EXPECT_TRUE(fs::exists(project / "aannual.csv.tmp-Live01"));
    EXPECT_TRUE(fs::exists(project / "amonthly.csv.new-Live02"));
    // The run leaves no temporary of its own.
    std::size_t kept = 2;
    for (const Leftover& l : leftovers) kept += l.kept ? 1 : 0;
    std::size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(project)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(".new-") != std::string::npos ||
            name.find(".old-") != std::string::npos)
            ++temporaries;
    }
    EXPECT_EQ(temporaries, kept);
}

namespace {

// The engine program started in a run folder, its output thrown away; its process id.
pid_t startEngine(const fs::path& runFolder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(runFolder.c_str()) != 0) _exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(HM_ENGINE_PATH, HM_ENGINE_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit code of a started engine once it has ended; -1 when it did not end normally.
int waitForEngine(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The names of the result temporaries in a folder (made or written under).
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(".new-") != std::string::npos)
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Each sanitized run starts slowly: the full tree runs the whole loop.
constexpr int kRunPairs = hmtest::kSanitizedBuild ? 20 : 500;

}  // namespace

// Two runs of one project started together in one folder: neither removes the other's
// temporary while it writes it, so both end well and every result file is there after each
// pair.
TEST(ResultFilesRun, RunsStartedTogetherInOneFolderLoseNoResultFile) {
    hmtest::E2eProject p("junctions");
    std::vector<std::string> features = p.lines("features.txt");
    features[0] = "1";
    p.write("features.txt", features);
    ASSERT_EQ(waitForEngine(startEngine(p.root())), 0);
    std::vector<std::string> results;
    for (const auto& entry : fs::directory_iterator(p.project()))
        if (entry.path().extension() == ".csv") results.push_back(entry.path().filename().string());
    ASSERT_FALSE(results.empty());
    for (int pair = 0; pair < kRunPairs; ++pair) {
        const pid_t first = startEngine(p.root());
        const pid_t second = startEngine(p.root());
        const int firstEnd = waitForEngine(first);
        const int secondEnd = waitForEngine(second);
        ASSERT_EQ(firstEnd, 0) << "pair " << pair;
        ASSERT_EQ(secondEnd, 0) << "pair " << pair;
        for (const std::string& file : results) ASSERT_TRUE(fs::exists(p / file)) << file << ", pair " << pair;
        ASSERT_EQ(temporariesIn(p.project()), std::vector<std::string>{}) << "pair " << pair;
    }
}

// A run killed while it writes leaves its temporaries; the next run, started at once, removes
// those under their written names (no program holds them) and makes none that it leaves
// behind; a staging one it keeps while it may still be another live run's (file times are
// coarse), and once it is old a run removes it too.
TEST(ResultFilesRun, ARunAfterAKilledOneLeavesNoTemporaryOfItsOwn) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const pid_t killed = startEngine(p.root());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (temporariesIn(p.project()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ::kill(killed, SIGKILL);
    EXPECT_EQ(waitForEngine(killed), -1) << "the run ended before it could be killed";
    const std::vector<std::string> left = temporariesIn(p.project());
    ASSERT_FALSE(left.empty());

    EXPECT_EQ(waitForEngine(startEngine(p.root())), 0);
    for (const std::string& name : temporariesIn(p.project())) {
        EXPECT_NE(std::find(left.begin(), left.end(), name), left.end()) << name << " was left by the later run";
        EXPECT_NE(name.find(".new-"), std::string::npos) << name << " was kept by the next run";
    }

    for (const std::string& name : temporariesIn(p.project()))
        fs::last_write_time(p / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(waitForEngine(startEngine(p.root())), 0);
    EXPECT_EQ(temporariesIn(p.project()), std::vector<std::string>{});
}

// A run refused because its rain data run out inside the period leaves every result file and
// summary as the last completed run wrote it, with no temporary beside them; in a multiple run that
// appends, the completed runs' rows stay and the failed run's are dropped.
TEST(ResultFilesRun, AFailedRunLeavesTheLastCompletedRunsFiles) {
    const char* const results[] = {"amonthly.csv",     "aannual.csv",     "adaily.csv",      "asummary.csv",
                                   "asummary_new.csv", "elecsummary.csv", "powersummary.csv"};
    auto snapshot = [&results](const hmtest::E2eProject& p) {
        std::vector<std::string> files;
        for (const char* name : results) files.push_back(fs::exists(p / name) ? p.read(name) : std::string("(none)"));
        return files;
    };
    struct Case {
        const char* what;
        bool multiple;
        const char* stationEnded;
    };
    const Case cases[] = {
        {"a single run past the rain file's end", false, "Data sequence example.rai runs from 1-1-1990 to 10-1-1996"},
        {"the third run of a multiple run that appends", true,
         "Data sequence example3.rai runs from 1-1-1990 to 9-3-1992"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hmtest::E2eProject p = hmtest::E2eProject::example();
        if (c.multiple) {
            const std::vector<std::string> rain = p.lines("example.rai");
            ASSERT_GT(rain.size(), 900u);
            p.write("example1.rai", rain);
            p.write("example2.rai", rain);
            p.write("example3.rai", std::vector<std::string>(rain.begin(), rain.begin() + 800));
            p.setLine("projectmeta.txt", 10, "2");
            p.setLine("projectmeta.txt", 13, "1");
            std::size_t firstRunSize = 0;
            for (int run : {1, 2}) {
                p.setLine("projectmeta.txt", 12, std::to_string(run));
                const hmtest::EngineRunResult r = p.run();
                ASSERT_EQ(r.exitCode, 0) << r.status << r.messages;
                if (run == 1) firstRunSize = p.read("adaily.csv").size();
            }
            EXPECT_GT(p.read("adaily.csv").size(), firstRunSize) << "the second run appended its rows";
            p.setLine("projectmeta.txt", 12, "3");
        } else {
            const hmtest::EngineRunResult r = p.run();
            ASSERT_EQ(r.exitCode, 0) << r.status << r.messages;
            p.setLine("projectmeta.txt", 7, "011990011991010");
        }
        const std::vector<std::string> completed = snapshot(p);
        const hmtest::EngineRunResult failed = p.run();
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_TRUE(failed.status.starts_with(c.stationEnded)) << failed.status;
        EXPECT_EQ(snapshot(p), completed);
        for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
        }
    }
}

// A run whose phases ended keeps every result file it wrote, whatever status follows: results
// written as 0 (the first node and item named), a comparison file that could not be made, a
// summary that could not be written (named). A run that ends early (a node file listed twice,
// a total or a cost beyond what a result can hold) leaves every file as it was.
TEST(ResultFilesRun, ARunWhosePhasesEndedKeepsItsFilesWhateverItsStatus) {
    const char* const results[] = {"amonthly.csv",     "aannual.csv",     "adaily.csv",      "asummary.csv",
                                   "asummary_new.csv", "elecsummary.csv", "powersummary.csv", "acalibrate.csv"};
    struct Case {
        const char* what;
        bool example;  // else the series project, whose node 1 is compared with obs.csv
        void (*prepare)(const hmtest::E2eProject& p);
        const char* status;   // the start of the status line
        const char* message;  // among the messages
        const char* notWritten;  // the one result file the run did not write ("" none; "*" every one)
        hm::engine::DayInputs* inputs = nullptr;  // the days' records, when not the series files'
    };
    // What no input file gives: from the run's third day node 2's outflow of the day is no
    // number. The test's day inputs read the series files and, on the first day, add a day-end
    // phase of the test's own for node 2 to the run's list of day-end phases, after the nodes'.
    struct OutflowNoNumberFromThirdDay : hm::engine::SeriesDayInputs {
        static void dayEnd(hm::engine::RunContext& ctx, std::int32_t node, const hm::engine::StepClock&) {
            if (ctx.Day.DayIndex >= 3)
                hm::engine::NodeRecord(hm::engine::JunctionRecords(ctx), ctx, node).outflow.Day =
                    std::numeric_limits<float>::quiet_NaN();
        }
        bool ReadDay(hm::engine::RunContext& ctx) override {
            static const hm::engine::NodeKindRow fault = [] {
                hm::engine::NodeKindRow row = hm::engine::kJunctionKindRow;
                row.DayEnd = dayEnd;
                return row;
            }();
            if (!added) ctx.PhaseNodes.DayEnd.push_back({2, &fault});
            added = true;
            return SeriesDayInputs::ReadDay(ctx);
        }
        bool added = false;
    };
    OutflowNoNumberFromThirdDay outflowNoNumber;
    // The example's features.txt with its rural catchment's file (in other letters) and its
    // southern junction's appended: their line indexes are the nodes' numbers and the two after
    // the last node; the message names each line as a text editor numbers it (index + 1).
    const int nodes = hmtest::exampleNodeCount();
    const std::string listedTwice =
        "features.txt lists a node file twice: line " + std::to_string(hmtest::exampleNodeNumber("ct_rural.txt") + 1) +
        " (ct_rural.txt) and line " + std::to_string(nodes + 2) + " (CT_Rural.txt), line " +
        std::to_string(hmtest::exampleNodeNumber("jn_south.txt") + 1) + " and line " + std::to_string(nodes + 3) +
        " (jn_south.txt) - each node needs a node file of its own\n";
    const Case cases[] = {
        {"node 2's outflow no number from its third day, written as 0", false,
         [](const hmtest::E2eProject& p) { p.setLine("projectmeta.txt", 16, "2,139,202:"); },
         "Program completed with results that were not finite numbers, written as 0 - the first: node 2 (jn_hour.txt), "
         "item 2\n",
         "Node 2 item 2: the value is not a finite number and is written as 0", "", &outflowNoNumber},
        {"acalibrate.csv a folder", false,
         [](const hmtest::E2eProject& p) {
             fs::remove(p / "acalibrate.csv");
             fs::create_directory(p / "acalibrate.csv");
         },
         "acalibrate.csv cannot be written - a folder of that name is in the project folder\n",
         "acalibrate.csv cannot be written - a folder of that name is in the project folder", "acalibrate.csv"},
        {"acalibrate.csv read-only", false,
         [](const hmtest::E2eProject& p) {
             fs::permissions(p / "acalibrate.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "acalibrate.csv cannot be written - the file is read-only\n",
         "acalibrate.csv cannot be written - the file is read-only", "*"},
        {"asummary_new.csv a folder", false,
         [](const hmtest::E2eProject& p) {
             fs::remove(p / "asummary_new.csv");
             fs::create_directory(p / "asummary_new.csv");
         },
         "asummary_new.csv cannot be written - a folder of that name is in the project folder\n", "", "asummary_new.csv"},
        {"features.txt lists two node files twice", true,
         [](const hmtest::E2eProject& p) {
             std::vector<std::string> features = p.lines("features.txt");
             features[0] = std::to_string(hmtest::exampleNodeCount() + 2);
             features.push_back("CT_Rural.txt");
             features.push_back("jn_south.txt");
             p.write("features.txt", features);
         },
         listedTwice.c_str(), "features.txt lists a node file twice", "*"},
        {"a catchment of 1e9 ha", true, [](const hmtest::E2eProject& p) { p.setLine("ct_rural.txt", 20, "1e9"); },
         "Node 4 (ct_rural.txt): its DrainOut (item 2) reaches 1e+13 within a year - its sizes are beyond what a "
         "year's results can hold: ct_rural.txt line 21 Area of Catchment 1e+09 ha; ct_rural.txt line 34 Soil Store "
         "50 mm; ct_rural.txt line 35 Ground Store 20 mm\n",
         "", "*"},
        {"PV panels of 1e12 $ lasting 0.1 years", true,
         [](const hmtest::E2eProject& p) { p.setLine("elc_grid.txt", 23, "ii5,cc1e12,cl0.1,mn2500,em300:"); },
         "Node 13: its cost of a year passes 1e+13 $ - the capital items of elc_grid.txt line 24 are beyond what a "
         "year's results can hold\n",
         "", "*"},
    };
    auto check = [&results](const hmtest::E2eProject& p, const Case& c) {
        if (!c.example) p.write("raindata/hourly.rai", hmtest::seriesProjectLateStation());
        for (const char* name : results) p.write(name, {"stale"});
        c.prepare(p);
        const hmtest::EngineRunResult r = hmtest::runEngineIn(p.root(), nullptr, nullptr, c.inputs);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
        for (const char* name : results) {
            const std::string_view file = name;
            const bool written = std::string_view(c.notWritten) != "*" && file != c.notWritten &&
                                 !(c.example && file == "acalibrate.csv");
            if (fs::is_directory(p / name)) {
                EXPECT_FALSE(written) << name;
                continue;
            }
            EXPECT_EQ(p.read(name) != "stale\r\n", written) << name;
        }
        EXPECT_TRUE(p.nonFiniteLines().empty());
        for (const fs::directory_entry& e : fs::directory_iterator(p.project()))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.example)
            check(hmtest::E2eProject::example(), c);
        else
            check(hmtest::E2eProject("series_project"), c);
    }
}

namespace {

namespace nf = hm::nodefile;

// Every file of the project folder with its text and its modification time.
std::vector<std::tuple<std::string, std::string, fs::file_time_type>> filesWithTimes(const fs::path& folder) {
    std::vector<std::tuple<std::string, std::string, fs::file_time_type>> files;
    for (const auto& [name, text] : hmtest::folderFiles(folder))
        files.emplace_back(name, text, fs::last_write_time(folder / name));
    return files;
}

// The example with a calibration on its rural catchment: obs.csv under `head`, 0.5 of a good
// code every day of the run period, named on ct_rural.txt's line 13 by a full path found in the
// project folder, line 18 the flags and observed kind `kind`, its observed data in place of the
// example's last result series.
void calibrateExample(const hmtest::E2eProject& p, const std::string& head, const std::string& kind = "1,1:",
                      const std::string& node = "ct_rural.txt") {
    std::vector<std::string> obs{head};
    for (const std::string& day : hmtest::dailyStation("", {1, 1, 1990}, {31, 12, 1995},
                                                       [](const hmtest::StationDay&) { return std::string("0.5,1"); }))
        obs.push_back(day);
    p.write("obs.csv", obs);
    p.setLine(node, nf::head::calibrationFile, "C:\\obs\\obs.csv");
    p.setLine(node, nf::head::dataFileFlags, kind);
    const std::string series = p.lines("projectmeta.txt").at(hm::projectmeta::kFirstPresetLine);
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine,
              series.substr(0, series.find_last_of(',') + 1) +
                  std::to_string(hmtest::exampleNodeNumber(node) * 100 + hm::item::observedData) + ":");
}

}  // namespace

// After a calibrated run of the example: a head the run cannot compare (a series the node's
// kind has no value for or that line 18's kind does not give, an unknown unit or step word, a
// monthly step, no head line) is refused before anything is written, naming ct_rural.txt's
// lines 13 and 18 and obs.csv's line 1 with its words as written, every file kept with its
// modification time; a run that goes ahead and compares nothing (the calibration off, its
// observed file not found, an observed kind of none or of nothing) removes the earlier run's
// acalibrate.csv and writes none, and one that the earlier run's file left read-only leaves it
// as it is, says so once and goes on.
TEST(ResultFilesRun, ObservedHeadsTheRunCannotCompareAndRunsThatCompareNothing) {
    struct Case {
        const char* name;
        std::string head;  // obs.csv's head line
        std::string kind;  // ct_rural.txt's line 18
        std::string refusal;  // empty: the run goes ahead
        bool calibrationOff = false, observedGone = false;
        std::string message{};  // a run that goes ahead: among its messages
        std::string node = "ct_rural.txt";  // the calibrated node
        bool readOnlyLeftover = false;  // the earlier run's acalibrate.csv made read-only
    };
    const std::string leftover =
        "an earlier run's acalibrate.csv is read-only and was left as it is - it is not this run's comparison\n";
    const auto refused = [](const std::string& kind, const std::string& why) {
        return "ct_rural.txt line 13 names C:\\obs\\obs.csv and line 18 observed kind " + kind + ": obs.csv line 1" +
               why + " - the run is refused, nothing written";
    };
    const Case cases[] = {
        {"salinity under a flow calibration", "*salinity,daily,ppm", "1,1:",
         refused("1", " gives ppm, which measures salinity, and observed kind 1 compares flow")},
        {"salinity on a catchment", "*salinity,daily,ppm", "4,4:",
         refused("4", " gives ppm, and a catchment has no salinity")},
        {"a depth under a flow calibration", "*depth,daily,m", "1,1:",
         refused("1", " gives m, which measures depth, and observed kind 1 compares flow")},
        {"an unknown unit", "*flow,daily,furlongs", "1,1:",
         refused("1", " gives the unit 'furlongs', which is no unit of observed data (kl, kl/d, Ml, ML/d, Gl, GL/d, "
                      "mg/l, EC, grains, m, kwhrs, Mwhrs, Gwhrs, Twhrs)")},
        {"an unknown step word", "*flow,weekly,Ml", "1,1:",
         refused("1", " gives the time step 'weekly', which is no time step of observed data (daily, 2hour, hourly)")},
        {"a monthly head", "*flow,monthly,Ml,code", "1,1:", refused("1", ": a monthly file cannot be compared day by day")},
        {"no head line", "1,1,1990,0.5,1", "1,1:",
         refused("1", " is no head line: it begins with * or # and gives the time step and the unit "
                      "(*gauge,daily,ML/day)")},
        {"the calibration off", "*flow,daily,Ml,code", "1,1:", "", true},
        {"the observed file not found", "*flow,daily,Ml,code", "1,1:", "", false, true,
         "Cant open calibration file - calibration removed: ct_rural.txt line 13 names C:\\obs\\obs.csv"},
        // A gauge junction's flow is run and compared nowhere, said once in the calibration
        // page's words.
        {"a flow file on a junction", "*flow,daily,Ml,code", "4,1:", "", false, false,
         "jn_north.txt line 18: a junction's flow is not compared in acalibrate.csv; its observed data and counted "
         "outflow show in the results\n",
         "jn_north.txt"},
        {"observed kind 5, which compares nothing", "*flow,daily,Ml,code", "1,5:", ""},
        {"observed kind 0", "*flow,daily,Ml,code", "0,0:", ""},
        {"the calibration off, the earlier acalibrate.csv read-only", "*flow,daily,Ml,code", "1,1:", "", true, false,
         leftover, "ct_rural.txt", true},
        {"observed kind 5, the earlier acalibrate.csv read-only", "*flow,daily,Ml,code", "1,5:", "", false, false,
         leftover, "ct_rural.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        const std::string series = p.lines("projectmeta.txt").at(hm::projectmeta::kFirstPresetLine);
        calibrateExample(p, "*flow,daily,Ml,code");
        ASSERT_EQ(p.run().exitCode, 0);
        ASSERT_TRUE(fs::exists(p / "acalibrate.csv"));
        if (c.node != "ct_rural.txt") p.setLine("ct_rural.txt", nf::head::calibrationFile, "none");
        calibrateExample(p, c.head, c.kind, c.node);
        if (c.calibrationOff) p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, series);
        if (c.observedGone) fs::remove(p / "obs.csv");
        if (c.readOnlyLeftover)
            fs::permissions(p / "acalibrate.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Times a step apart from the run's, so that a file written again shows.
        for (const auto& entry : fs::directory_iterator(p.project()))
            fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        const auto before = filesWithTimes(p.project());
        const hmtest::EngineRunResult r = p.run();
        if (!c.refusal.empty()) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.status, c.refusal + "\n");
            EXPECT_EQ(r.messages, c.refusal + "\n");
            EXPECT_TRUE(filesWithTimes(p.project()) == before);
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.status << r.messages;
        EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
        if (c.node != "ct_rural.txt") {
            // Said once; acalibrate.csv is written, its modelled column 0.
            EXPECT_EQ(r.messages.find(c.message), r.messages.rfind(c.message)) << r.messages;
            EXPECT_TRUE(fs::exists(p / "acalibrate.csv"));
            continue;
        }
        if (c.readOnlyLeftover) {
            EXPECT_EQ(r.messages.find(c.message), r.messages.rfind(c.message)) << r.messages;
            const auto calibrateOf = [](const auto& files) {
                for (const auto& file : files)
                    if (std::get<0>(file) == "acalibrate.csv") return file;
                return std::tuple<std::string, std::string, fs::file_time_type>{};
            };
            EXPECT_EQ(std::get<0>(calibrateOf(filesWithTimes(p.project()))), "acalibrate.csv");
            EXPECT_TRUE(calibrateOf(filesWithTimes(p.project())) == calibrateOf(before));
            fs::permissions(p / "acalibrate.csv", fs::perms::owner_write, fs::perm_options::add);
        } else {
            EXPECT_FALSE(fs::exists(p / "acalibrate.csv"));
        }
        EXPECT_TRUE(fs::exists(p / "amonthly.csv"));
    }
}
