/*
 * Builds a project on disk in a temporary run folder, runs the engine on it, and turns the files
 * left behind into lines, rows and maps for a test to compare. The constructors copy a source in
 * and write program_init.txt, so a run can follow at once. In-process runs go through runEngineIn,
 * and the class's run, runProgram and audit then scan the project for oversized results. The
 * shared state is the folder itself: const methods still change files, so edits must come before
 * the run they are meant to affect. The free functions produce station records and parse CRLF
 * text.
 */
#include "tests/support/build_paths.h"
#include "support/e2e_project.h"

#include <algorithm>
#include <map>
#include <set>
#include <cstdlib>
#include <string>
#include <vector>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/settings.h"
#include "engine/models/catchment.h"
#include "engine/run/run.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "support/result_scan.h"

namespace hmtest {
namespace fs = std::filesystem;

namespace {

// Every run of a fixture is checked for results of 1e13 or more, the mark of an input bound
// the readers missed.
void expectNoMissedBound(const fs::path& project) {
    // A project folder that is gone by the end of a run adds no failure here.
    if (!fs::is_directory(project)) return;
    for (const std::string& line : missedBoundLines(project))
        ADD_FAILURE() << "a result of 1e13 or more, an input bound missed: " << line;
}

}  // namespace

EngineRunResult runEngineIn(const fs::path& runFolder) { return runEngineIn(runFolder, nullptr); }

EngineRunResult runEngineIn(const fs::path& runFolder,
                            const std::function<void(const hm::engine::RunContext&)>& atEnd) {
    return runEngineIn(runFolder, atEnd, nullptr);
}

EngineRunResult runEngineIn(const fs::path& runFolder,
                            const std::function<void(const hm::engine::RunContext&)>& atEnd,
                            const std::function<void(hm::engine::RunContext&)>& before,
                            hm::engine::DayInputs* inputs) {
    // The sink is declared before the scope that installs it, so it is destroyed after that scope
    // has ended.
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped(sink);
    hm::engine::RunContext ctx;
    ctx.CurrentFolder = runFolder;
    hm::engine::ReadRunSettings(ctx);
    // Runs after the settings are read, so what the callback sets is not overwritten by them.
    if (before) before(ctx);
    const hm::engine::RunEnd end = inputs ? hm::engine::RunProject(ctx, *inputs) : hm::engine::RunProject(ctx);
    EngineRunResult result;
    result.exitCode = hm::engine::ExitCodeFor(ctx, end);
    // Any end other than Common leaves the status empty, so a caller has to look at the exit code
    // and the messages.
    if (end == hm::engine::RunEnd::Common) result.status = ctx.StatusText + "\n";
    for (const std::string& text : sink.texts) result.messages += text + "\n";
    // Called while the context is still alive; the callback must copy what it needs, since the
    // context dies on return. Messages sent from here on are not in the result, whose text is
    // already collected.
    if (atEnd) atEnd(ctx);
    return result;
}

E2eProject::E2eProject(const std::string& fixture) : name_("proj") {
    fs::create_directories(project());
    if (!fixture.empty()) copyFixture(fixture, project());
    writeInit(init());
}

E2eProject::E2eProject(const fs::path& source, const std::string& name) : name_(name) {
    fs::create_directories(project());
    // The target folder already exists, so the contents of the source land directly in it and not
    // in a nested folder.
    fs::copy(source, project(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    writeInit(init());
}

std::map<std::string, std::string> runResultFiles(const E2eProject& p, std::string* messages) {
    // Names present before the run count as inputs. A second call on the same project therefore
    // leaves out result files that the first one made, even if the run rewrites them.
    std::set<std::string> inputs;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) inputs.insert(e.path().filename());
    const EngineRunResult result = p.run();
    if (messages) *messages = result.messages;
    // A failed run is reported but does not stop the function, so the map may then hold only some
    // of the results.
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
        const std::string name = e.path().filename();
        if (!inputs.contains(name) && e.is_regular_file()) out[name] = readFile(e.path());
    }
    return out;
}

// The source path must not end in a separator: its filename would be empty and the copy would land
// in the data folder itself. Returning the new object directly needs no copy or move, which the
// class forbids.
E2eProject E2eProject::copyOf(const fs::path& source) { return E2eProject(source, source.filename().string()); }

E2eProject E2eProject::example() { return copyOf(fs::path(HM_EXAMPLES) / "data" / "example"); }

ProgramInit E2eProject::init() const { return {root(), dir_ / "data", dir_ / "data", name_}; }

void E2eProject::writeInit(const ProgramInit& init) const {
    // The order of the four lines is the file's format: program folder, data folder, rain folder,
    // project name.
    writeLines(dir_ / "program_init.txt",
               {init.programFolder.string(), init.dataFolder.string(), init.rainFolder.string(), init.projectName});
}

void E2eProject::removeInit() const { fs::remove(dir_ / "program_init.txt"); }

void E2eProject::write(const std::string& file, const std::vector<std::string>& lines) const {
    writeLines(project() / file, lines);
}

std::string E2eProject::read(const std::string& file) const { return readFile(project() / file); }

std::vector<std::string> E2eProject::lines(const std::string& file) const { return crlfLines(read(file)); }

void E2eProject::setLine(const std::string& file, std::size_t n, const std::string& text) const {
    // The qualifier is needed because the member of the same name hides the free function.
    hmtest::setLine(project() / file, n, text);
}

EngineRunResult E2eProject::run() const {
    EngineRunResult result = runEngineIn(root());
    expectNoMissedBound(project());
    return result;
}

ProcessResult E2eProject::runProgram(int timeoutSeconds) const {
    ProcessResult result = hmtest::runProgram(HM_ENGINE_PATH, root(), {"QT_QPA_PLATFORM=offscreen"}, timeoutSeconds);
    expectNoMissedBound(project());
    return result;
}

// Adds the lag slots to the store in double: a store of 1.5 with slots 0.25 and 0.5 gives 2.25.
std::map<int, double> routingHeldAtEnd(const hm::engine::RunContext& ctx) {
    std::map<int, double> held;
    for (const hm::engine::CatchmentNode& c : CatchmentRecords(ctx)) {
        double water = c.routing.routingStore;
        for (float slot : c.routing.lagSlots) water += slot;
        held[c.nodeNumber] = water;
    }
    return held;
}

AuditReport E2eProject::audit(DailySeries* series) const { return audit(series, nullptr); }

AuditReport E2eProject::audit(const std::function<void(hm::engine::RunContext&)>& before) const {
    return audit(nullptr, before);
}

AuditReport E2eProject::audit(DailySeries* series, const std::function<void(hm::engine::RunContext&)>& before) const {
    std::map<int, double> routingHeld;
    // The runner hands the audit an empty string for exit code 0 and the run's own text otherwise.
    // Each run replaces routingHeld whole, even a failed one, so the map holds the water of the
    // latest run; it lives here to outlast the runner's calls.
    const EngineRunner inProcess = [&routingHeld, &before](const fs::path& runFolder) -> std::string {
        const EngineRunResult run = runEngineIn(
            runFolder, [&](const hm::engine::RunContext& ctx) { routingHeld = routingHeldAtEnd(ctx); }, before);
        return run.exitCode == 0 ? std::string() : run.status + run.messages;
    };
    AuditReport report = auditProjectRun(inProcess, root(), project(), series, &routingHeld);
    expectNoMissedBound(project());
    return report;
}

std::vector<std::string> E2eProject::nonFiniteLines() const { return hmtest::nonFiniteLines(project()); }

namespace {

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly. February 1992 gives 28 + 1 = 29.
int daysInMonth(int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

}  // namespace

std::vector<std::string> dailyStation(const std::string& head, StationDay first, StationDay last,
                                      const std::function<std::string(const StationDay&)>& value) {
    std::vector<std::string> lines;
    if (!head.empty()) lines.push_back(head);
    StationDay d = first;
    // The index counts from the first record whatever the caller put in `first`.
    d.index = 0;
    for (;;) {
        lines.push_back(std::to_string(d.day) + "," + std::to_string(d.month) + "," + std::to_string(d.year) + "," +
                        value(d));
        // Tested after the record is written and before the date moves on, so equal first and last
        // days give one record.
        if (d.day == last.day && d.month == last.month && d.year == last.year) break;
        // Ends the walk when the last day is never met. That covers a last day before the first,
        // and also a date that does not exist, such as 30 February, which the walk steps over.
        if (d.year > last.year) throw std::invalid_argument("a station's last day comes before its first");
        ++d.index;
        // Carries day into month and month into year: 31 December 1990 becomes day 32, then 1 of
        // month 13, then 1 January 1991.
        if (++d.day > daysInMonth(d.month, d.year)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
    }
    return lines;
}

std::vector<std::string> townRain() {
    // The day's place in 1991: the station begins with December 1990.
    return dailyStation("#rain,daily,mm", {1, 12, 1990}, {31, 1, 1992}, [](const StationDay& d) {
        // Also keeps the subtraction below from wrapping, since the index is under 31 throughout
        // December 1990.
        if (d.year != 1991) return std::string("0");
        const std::size_t day = d.index - 31;
        // Thirteen is tested first, so it wins where both divide: day 0 (1 January) and day 65
        // give 60, while day 5 gives 20.
        return std::string(day % 13 == 0 ? "60" : day % 5 == 0 ? "20" : "0");
    });
}

std::vector<std::string> seriesProjectLateStation() {
    // Seven days of 1990, 365 of 1991 and 5 of 1992 make 377 records under the head line.
    return dailyStation("#rain,daily,mm", {25, 12, 1990}, {5, 1, 1992}, [](const StationDay&) { return "2.4"; });
}

// Only text closed by CRLF counts as a line: "a\r\n\r\nb" gives "a" and an empty line, and the
// unclosed "b" is left out.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void setLine(const fs::path& file, std::size_t n, const std::string& text) {
    std::vector<std::string> lines = crlfLines(readFile(file));
    // A line number past the end throws std::out_of_range before the file is written, so the file
    // stays as it was.
    lines.at(n) = text;
    writeLines(file, lines);
}

std::vector<std::string> resultLines(const fs::path& file, std::size_t headLines) {
    std::vector<std::string> lines = crlfLines(readFile(file));
    // A file with no more than its head gives no lines; without this test the start iterator could
    // pass the end.
    if (lines.size() <= headLines) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(headLines), lines.end()};
}

// A field counts only when a comma closes it, so "1/1/1991,0.5,2," gives the values 0.5 and 2. A
// line without a comma becomes a date with no values, and a field that is not a number reads as 0.
std::vector<ResultRow> resultRows(const fs::path& file, std::size_t headLines) {
    std::vector<ResultRow> rows;
    for (const std::string& line : resultLines(file, headLines)) {
        const std::size_t comma = line.find(',');
        ResultRow row{line.substr(0, comma), {}};
        if (comma != std::string::npos)
            for (std::size_t start = comma + 1, end; (end = line.find(',', start)) != std::string::npos;
                 start = end + 1)
                row.values.push_back(std::strtod(line.substr(start, end - start).c_str(), nullptr));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The columns 1 to 20 of the water summary's row whose name is `label`, as numbers (index 0
// is column 1); empty when there is no such row.
std::vector<double> summaryColumns(const E2eProject& p, const std::string& label) {
    for (const std::string& line : p.lines("asummary_new.csv")) {
        // Matches only at the start of the line, and the full stop and blanks after the label keep
        // a name from matching a longer one that begins with it.
        if (line.rfind(label + ".  ", 0) != 0) continue;
        std::vector<double> columns;
        // Unlike resultRows, each comma opens a column, so the last field needs no closing comma,
        // and a closing one would add a 0.
        for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', comma + 1))
            columns.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
        return columns;
    }
    return {};
}

// The example's daily station given as 24 hourly records a day, each a 24th of the day's
// rain and evaporation, run at 24 records a day.
void giveExampleHourlyRecords(const E2eProject& p) {
    std::vector<std::string> hourly;
    for (const std::string& line : p.lines("example.rai")) {
        if (hourly.empty()) {
            std::string head = line;
            // Throws std::out_of_range if the head lacks "daily", which happens before anything is
            // written.
            head.replace(head.find("daily"), 5, "hourly");
            hourly.push_back(head);
            continue;
        }
        // "d,m,y,rain,evap"
        const std::vector<std::string> f = commaFields(line);
        if (f.size() < 5) continue;
        // The hour goes in as the second field. A day "1,12,1990,12,2.4" becomes
        // "1,0,12,1990,0.5,0.1" up to hour 23. Six significant digits can shift the day's total
        // slightly: 10 mm gives 24 records of 0.416667.
        for (int h = 0; h < 24; ++h)
            hourly.push_back(f[0] + "," + std::to_string(h) + "," + f[1] + "," + f[2] + "," +
                             hm::formatPrintf("%.6g", std::strtod(f[3].c_str(), nullptr) / 24.0) + "," +
                             hm::formatPrintf("%.6g", std::strtod(f[4].c_str(), nullptr) / 24.0));
    }
    p.write("example.rai", hourly);
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, "24");
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, "24");
}

void expectNamedLinesHold(const E2eProject& p, const std::string& said, const std::string& file,
                          const std::vector<std::string>& texts) {
    // Reads the file as it stands now, so call this while the faulty edit is still in place.
    const std::vector<std::string> lines = p.lines(file);
    const std::string lead = file + " line ";
    std::size_t named = 0;
    for (std::size_t at = said.find(lead); at != std::string::npos; at = said.find(lead, at + 1)) {
        const std::size_t n = std::strtoul(said.c_str() + at + lead.size(), nullptr, 10);
        // These two assertions leave the function at once, which protects the lookup of lines[n -
        // 1]. Text without a number after the lead reads as 0 and stops here.
        ASSERT_GE(n, 1u) << said;
        ASSERT_LE(n, lines.size()) << said;
        EXPECT_NE(std::find(texts.begin(), texts.end(), lines[n - 1]), texts.end())
            << "editor line " << n << " of " << file << " holds '" << lines[n - 1] << "', named by: " << said;
        ++named;
    }
    // Without this count, a message that names no line would pass, as the loop would check
    // nothing.
    EXPECT_GT(named, 0u) << "no line of " << file << " named in: " << said;
}

}  // namespace hmtest
