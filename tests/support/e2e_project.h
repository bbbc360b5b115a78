#pragma once
// The fixture of the end-to-end tests: a run folder in a fresh temporary folder with a
// project folder (a copy of a tests/fixtures project, of the example or of nothing) under
// its data folder and the program_init.txt that names it; the engine run on it in-process
// as the program runs without a display; the continuity audit of the project; and the
// small tables the tests write node files and station files from and read result files
// back into.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/continuity_audit.h"
#include "support/test_support.h"

namespace hm::engine {
struct RunContext;
class DayInputs;
}

namespace hmtest {

// How a run of the engine ended, as the program reports it without a display.
struct EngineRunResult {
    int exitCode = -1;
    // The status line it prints, with its line end; empty after an abnormal end.
    std::string status;
    // Every message, each ended by a line end, as it writes them to standard error.
    std::string messages;
};

// Runs the engine in-process through a run context from the run folder (which holds
// program_init.txt), with its messages recorded.
EngineRunResult runEngineIn(const std::filesystem::path& runFolder);
// The same, with `atEnd` shown the run context once the run has ended (for what no result
// file holds, such as the water left in a catchment's routing).
EngineRunResult runEngineIn(const std::filesystem::path& runFolder,
                            const std::function<void(const hm::engine::RunContext&)>& atEnd);
// The same, with `before` given the run context once its settings are read and before the
// run starts (for a test's own switches, such as RunContext::PlainHeldSums).
// With `inputs`, the days' records are read by it in place of the series files' reader
// (for a fault of a test's own that no input file can give).
EngineRunResult runEngineIn(const std::filesystem::path& runFolder,
                            const std::function<void(const hm::engine::RunContext&)>& atEnd,
                            const std::function<void(hm::engine::RunContext&)>& before,
                            hm::engine::DayInputs* inputs = nullptr);

// What program_init.txt says: the program's folder, the data and rain folders and the
// project's name.
struct ProgramInit {
    std::filesystem::path programFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path rainFolder;
    std::string projectName;
};

class E2eProject {
public:
    // A copy of the tests/fixtures project `fixture` ("" for an empty project folder).
    explicit E2eProject(const std::string& fixture);
    // A copy of the project folder `source`, under its own name.
    static E2eProject copyOf(const std::filesystem::path& source);
    // A copy of the example project of examples/data.
    static E2eProject example();

    E2eProject(const E2eProject&) = delete;
    E2eProject& operator=(const E2eProject&) = delete;

    // The run folder, which holds program_init.txt and the data folder.
    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path project() const { return dir_ / "data" / name_; }
    std::filesystem::path operator/(const std::string& file) const { return project() / file; }

    // program_init.txt as the tests write it: the run folder, its data folder as both the
    // data and the rain folder, and the project's name.
    ProgramInit init() const;
    void writeInit(const ProgramInit& init) const;
    void removeInit() const;

    // A file of the project folder, written as CRLF lines, read whole or as lines.
    void write(const std::string& file, const std::vector<std::string>& lines) const;
    std::string read(const std::string& file) const;
    std::vector<std::string> lines(const std::string& file) const;
    // Replaces line `n` (counted from 0) of a file of the project folder.
    void setLine(const std::string& file, std::size_t n, const std::string& text) const;

    // The engine run on the project in-process.
    EngineRunResult run() const;
    // The engine program run as a process on the project, headless.
    ProcessResult runProgram(int timeoutSeconds = 60) const;
    // The continuity audit of the project as it stands, run in-process (it leaves the
    // project's result-series selection set to its own); the daily series read go to
    // *series when it is given.
    AuditReport audit(DailySeries* series = nullptr) const;
    // The same with `before` given each run's context before the run starts.
    AuditReport audit(const std::function<void(hm::engine::RunContext&)>& before) const;
    // The lines of the result and summary files that hold a number that is not finite.
    std::vector<std::string> nonFiniteLines() const;

private:
    E2eProject(const std::filesystem::path& source, const std::string& name);
    AuditReport audit(DailySeries* series, const std::function<void(hm::engine::RunContext&)>& before) const;

    TempDir dir_;
    std::string name_;
};

// The engine run on the project, expected to complete: every file the run left in the project
// folder that was not there before it, by name; its messages to *messages when given.
std::map<std::string, std::string> runResultFiles(const E2eProject& p, std::string* messages = nullptr);

// The water each catchment's routing store and lag line hold in a run context, by node
// number.
std::map<int, double> routingHeldAtEnd(const hm::engine::RunContext& ctx);

// A day of a station file's records: its date and its place from the first record (0 on).
struct StationDay {
    int day = 1, month = 1, year = 1990;
    std::size_t index = 0;
};

// The lines of a daily station file: `head` (when it is not empty), then "d,m,y,value" for
// every day from `first` to `last` (both included, leap years counted).
std::vector<std::string> dailyStation(const std::string& head, StationDay first, StationDay last,
                                      const std::function<std::string(const StationDay&)>& value);

// The inputs that the fixtures' own tests and their audits write alike.
// The town fixture's rain.rai: 20 mm every fifth day of 1991 and 60 mm every thirteenth,
// dry otherwise, with dry months around it.
std::vector<std::string> townRain();
// The series project's second station (raindata/hourly.rai), daily as the project is: 2.4 mm
// a day from 25 December 1990, five days after the first station begins, to 5 January 1992.
std::vector<std::string> seriesProjectLateStation();

// The columns 1 to 20 of the water summary's row whose name is `label` (a node file's name
// without ".txt"), as numbers (index 0 is column 1); empty when there is no such row.
std::vector<double> summaryColumns(const E2eProject& p, const std::string& label);

// The example's daily station given as 24 hourly records a day, each a 24th of the day's
// rain and evaporation, run at 24 records a day.
void giveExampleHourlyRecords(const E2eProject& p);

// The lines of a CRLF text.
std::vector<std::string> crlfLines(const std::string& text);
// Replaces line `n` (counted from 0) of a CRLF file.
void setLine(const std::filesystem::path& file, std::size_t n, const std::string& text);

// The data lines of a result file (after its head lines), as written.
std::vector<std::string> resultLines(const std::filesystem::path& file, std::size_t headLines = 5);

// A data line of a result file: its date and the numbers of its fields after the date (the
// line ends with a comma).
struct ResultRow {
    std::string date;
    std::vector<double> values;
};
std::vector<ResultRow> resultRows(const std::filesystem::path& file, std::size_t headLines = 5);

// Every place `said` names a line of `file` of the project ("<file> line <N>"), the line a
// text editor shows as N holds one of `texts`, the edits that made the fault; `said` names at
// least one. A failure is a test failure of the calling test.
void expectNamedLinesHold(const E2eProject& p, const std::string& said, const std::string& file,
                          const std::vector<std::string>& texts);

}  // namespace hmtest
