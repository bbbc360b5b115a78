#pragma once
// The sub-step property table's small projects: what a row holds, how its project is written
// into a folder and run at a sub-step count, and the nodes the rows are made of.

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace hmtest::substep {

namespace fs = std::filesystem;
using Col = hm::summary::Column;

inline constexpr const char* kNoNode = "9999";
// A warm-up year, then two assessed years of the example's records.
inline constexpr const char* kRunPeriod = "011990011991002";
inline const std::string kAssessedYears = "over 2 yrs";

inline const fs::path kExample = hmtest::exampleFolder();
// The tables' files; a node names them by a path of a drive that is not here, which the
// engine looks up by its name in the project folder.
inline constexpr const char* kReachTable = "reach.fev";
inline constexpr const char* kStoreTable = "store.fev";
inline const std::string kReachTableLine = std::string("C:\\") + kReachTable;
inline const std::string kStoreTableLine = std::string("C:\\") + kStoreTable;
inline const fs::path kTemplates = fs::path(HM_EXAMPLES) / "data" / "files";

// A text inflow's models: a constant flow a day, and the flow of its station's records at a
// constant salinity.
inline constexpr int kConstantInflowModel = 104;
inline constexpr int kSeriesInflowModel = 100;

// A node of a small project: its file, the file it is made from (a node of the example or a
// template) and the lines it changes. Node numbers follow the order of the project's nodes.
struct PropertyNode {
    std::string file;
    fs::path from;
    std::map<std::size_t, std::string> lines;
};

// A row's small project: its nodes, its supply links (source.txt lines after the count), the
// catch.txt lines it sets and the rain file it replaces.
struct PropertyProject {
    std::vector<PropertyNode> nodes;
    std::vector<std::string> supplyLinks;
    std::map<std::size_t, std::string> catchLines;
    std::function<std::vector<std::string>()> rain;
    // A storm day: at N sub-steps the project runs on N records a day, the day's rain and
    // evaporation in the first (at 1 sub-step on the day's one record), and each node is handed
    // the day's water at the day's start (deliverAtTheDaysStart, at every count). The nodes are
    // changed so when the project is written, not when the table is made: a row whose node
    // file is missing then fails alone, naming the file.
    bool burst = false;
    // With `burst`, the day's rain, evaporation and flows in the day's last record instead of its
    // first: the day's water reaches each node in the day's last sub-step.
    bool late = false;
    // The stations of series inflows: each file holds its flow a day (kL) on the example's days,
    // read where a rain station holds its rain.
    std::map<std::string, std::string> flowStations;
    // With `burst`, storms after dry days: the rain and the series flows of every `stormEvery`
    // days come on the last of them, the days before it dry (their evaporation as it was), so
    // that a node drains between storms (1: each day brings its own water). A row of the kinds
    // chooses it where its settings alone do not leave its node empty before its water comes.
    int stormEvery = 1;
};

// What a row covers, besides the kinds of its nodes: a catchment model or a pervious-area
// model and the end of its ranges ("low", "high", "shipped").
struct Covers {
    int catchmentModel = 0;
    int perviousModel = 0;
    std::string end;
};

struct PropertyRow {
    std::string name;
    PropertyProject project;
    Covers covers;
    // A fault of the engine that makes the row fail, not mended yet: the row then reports
    // every mismatch and is skipped, and fails once it passes (so that the mark goes).
    std::string knownFault;
    // The sub-step counts the row runs at besides 1 (empty: every count from 2 to 24).
    std::vector<int> counts;
    // Columns of a node held to their measured size rather than the table's 1 %: the node's
    // file, the column, the share by which it stood furthest from the run of one sub-step over
    // the row's counts as measured (signed; 0 where it stood the same) and why. Every count
    // stands within that size and 0.5 % (a size below the table's 1 % within no more than 1 %),
    // and in the full tree, which runs every count of the row, the furthest stands at the
    // measured share within 0.5 % either way.
    struct Held {
        std::string file;
        Col column;
        double measured;
        std::string why;
        // The most the column may stand from the run of one sub-step whatever its measured size
        // (0: none beyond the size and its margin), where the engine promises a bound.
        double atMost = 0.0;
        double within() const {
            const double size = std::abs(measured) + kHeldMargin;
            const double held = std::abs(measured) < kTableShare ? std::min(size, kTableShare) : size;
            return atMost > 0.0 ? std::min(held, atMost) : held;
        }
    };
    static constexpr double kHeldMargin = 0.005;
    static constexpr double kTableShare = 0.01;
    std::vector<Held> held;
};

inline void PrintTo(const PropertyRow& r, std::ostream* os) { *os << r.name; }

// A node's yearly water summary row, by column.
using SummaryRow = std::vector<double>;


// One run of a row: the summary rows, and what went wrong (a run that failed, a balance or a
// summary row that did not close, a result that is not finite, a summary over other than the
// assessed years).
struct RowRun {
    std::vector<SummaryRow> rows;
    std::string failure;
    hmtest::DailySeries series;
};

// What one catch.txt line holds: a model code, its fifteen parameters and the set's name.
std::string catchSet(int code, const std::vector<float>& params, const std::string& name);
// A daily station's records as hourly records with each day's values in its first hour (its
// last where `late`), and a daily station's values of every `every` days on the last of them.
std::vector<std::string> burstRecords(const std::vector<std::string>& daily, bool late);
std::vector<std::string> stormsAfterDryDays(const std::vector<std::string>& daily, int every);
// The example's records with a storm of `depth` mm on every `every`th day and no rain
// between; the evaporation stays.
std::vector<std::string> stormsEvery(int every, const char* depth);
std::vector<std::string> sourceLines(const PropertyNode& node);
void deliverAtTheDaysStart(PropertyNode& node, PropertyProject& project);
void writeProject(const hmtest::E2eProject& p, const PropertyProject& given, int subSteps);
std::vector<SummaryRow> summaryRows(const hmtest::E2eProject& p, std::size_t nodes);
RowRun runRow(const PropertyProject& project, int subSteps);
std::string keywordOf(const PropertyNode& node);

// The nodes and rows the tables are made of.
fs::path exampleNode(const std::string& file);
PropertyNode ruralCatchment(int set, const std::string& drainTo);
PropertyNode exampleCatchment(const std::string& drainTo);
PropertyNode exampleWith(const std::string& file, std::map<std::size_t, std::string> lines);
PropertyNode constantInflow(const std::string& perDay, const std::string& drainTo);
PropertyRow kindRow(const std::string& name, std::vector<PropertyNode> nodes, std::vector<std::string> links = {});

// The rows of stores that their supply empties within a day, and of a plant whose water
// comes late in a day (sub_step_store_day_rows.cpp).
PropertyRow emptiedBySupplyRow(const std::string& name, PropertyNode store);
std::vector<PropertyRow> emptiedBySupplyRows();
std::vector<PropertyRow> plantFedLateRows();
// The rows whose plant takes in more at more sub-steps, the room its users freed in the day's
// earlier sub-steps given back to the day, held at their measured sizes.
void holdFreedRoom(std::vector<PropertyRow>& rows);

}  // namespace hmtest::substep
