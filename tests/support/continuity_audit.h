#pragma once
// The continuity audit of the end-to-end tests: runs the engine on a copy of a project with
// the daily result series that a water balance needs selected, reads adaily.csv back and
// checks, for every node and for the whole network, that the water that came in equals the
// water that went out plus the change in what the node holds, day by day.
//
// Each node kind's balance is a row of the audit's kind table (continuity_audit.cpp):
// which result items are water in, which are water out and which item is the volume held.
// Where a model's own rule breaks the balance on purpose, the row names the rule and gives
// the balance that the rule keeps instead; a day that closes only under the rule is
// reported as a known break under the rule's name, never silently passed, and a day that
// closes under neither fails the audit.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hmtest {

// The daily result series of a run: one value per day for each (node, item), and the size
// of the rounding of the numbers as written (half the last written digit).
struct DailySeries {
    std::vector<std::string> dates;
    std::map<std::pair<int, int>, std::vector<double>> values;
    std::map<std::pair<int, int>, double> rounding;
    // The water each catchment's routing store and lag line hold at the end of the run, by
    // node number, where the run gave it (no result item reports it).
    std::map<int, double> routingHeldAtEnd;

    bool has(int node, int item) const { return values.count({node, item}) != 0; }
    double at(int node, int item, std::size_t day) const { return values.at({node, item})[day]; }
};

// Reads adaily.csv of a run whose selected series were `codes` (node x 100 + item, in the
// order of the projectmeta.txt line). Adds the values to `into`; the dates must agree with
// those already there. Throws std::runtime_error on a file that does not fit.
void readDailySeries(const std::filesystem::path& adaily, const std::vector<int>& codes, DailySeries& into);

// A node of the project as the audit sees it: its number, its node-file keyword and the
// downstream links of its node file (lines 18 to 21, counted from 0; only a town uses the
// third and fourth, for its grey and sewer exits).
struct AuditNode {
    int number = 0;
    std::string keyword;
    int drainTo = 0;
    int secondTo = 0;
    int thirdTo = 0;
    int fourthTo = 0;
    // Water from outside the project that the node may take every day: an aquifer's natural
    // recharge (line 24 of its node file, kL a day), of which it takes only what it has room
    // for (the audit reads the day's share from the aquifer's recharge).
    double naturalInflow = 0.0;
    // A catchment in a run of several records a day: its runoff made enters its routing
    // store, which holds what it has not handed on yet.
    bool routesRunoff = false;
    // The daily results start on the run's first day (no warm-up before them), when the
    // routing holds nothing yet.
    bool resultsFromRunStart = false;
};

// The nodes of features.txt, each with its node file's keyword and links (and, from
// projectmeta.txt's records a day, whether its catchments route their runoff made).
std::vector<AuditNode> readAuditNodes(const std::filesystem::path& projectFolder);

// One day of one balance that did not close by the plain rule.
struct AuditFinding {
    int node = 0;        // 0: the network
    std::string date;
    double in = 0.0;
    double out = 0.0;
    double change = 0.0;  // change in what is held
    double tolerance = 0.0;
    std::string rule;    // the model rule that explains it, empty when none does
};

struct AuditReport {
    int nodesChecked = 0;
    int daysChecked = 0;
    std::vector<AuditFinding> failures;     // closed under no rule
    std::vector<AuditFinding> knownBreaks;  // closed only under a named rule
    // The named rules seen, by node ("node 6: <rule>"), once each.
    std::vector<std::string> rulesSeen() const;
    // A readable list of the first failures.
    std::string failureText(std::size_t most = 12) const;
};

// The model rules under which a balance may close that does not close plainly, as the
// report names them.
extern const std::string kWetlandRain;        // a wetland's rain on its water surface
extern const std::string kIndustryLag;        // an industry's effluent a sub-step late
extern const std::string kTreatmentOverflow;  // a treatment plant's overflow in no item
extern const std::string kTownLag;            // a town's used water a sub-step late

// The result series (node x 100 + item) that the audit of these nodes reads.
std::vector<int> auditSeriesCodes(const std::vector<AuditNode>& nodes);

// Whether the audit's kind table has a balance for nodes of the keyword, and a closing
// formula for the water summary rows of the kind text (a row's head after its blanks, such
// as "FlowModification"): a kind without them fails every audit of a project holding it.
bool hasAuditBalance(std::string_view keyword);
// Whether nodes of the keyword carry water: the audit's balance of their kind has water in or
// out (a power node's has none).
bool carriesWater(std::string_view keyword);
bool hasSummaryFormula(std::string_view kindText);
// Whether nodes of the keyword hold water from one day to the next: the audit's balance of
// their kind has a volume held.
bool holdsWater(std::string_view keyword);

// The first day of a run's series on which the node stood empty at the day's start (it held
// no more than `empty` kL at the end of the day before) and water came into it (more than
// `empty` kL of its kind's water in): its date, or "" where there is none. A node of a kind
// that holds nothing stands empty at every day's start.
std::string firstDayEmptyBeforeWaterCame(const AuditNode& node, const DailySeries& series, double empty);
// Every such day, by its index in the series.
std::vector<std::size_t> daysEmptyBeforeWaterCame(const AuditNode& node, const DailySeries& series, double empty);
// What the node released by its own exits (its kind's items of water to its links, not what
// its users drew) over the days given, and the water that came into it over them.
double releasedOnDays(const AuditNode& node, const DailySeries& series, const std::vector<std::size_t>& days);
double waterInOnDays(const AuditNode& node, const DailySeries& series, const std::vector<std::size_t>& days);

// Checks every node row of a water summary (asummary_new.csv) by its kind's closing
// formula (docs/result-values.md): the water in equals the water out plus the store change,
// within 1e-3 of the larger side and the rounding of the written values. Each row that does
// not close is a finding dated "water summary", with the row's position as its node.
std::vector<AuditFinding> auditSummaryRows(const std::filesystem::path& summary);

// Checks the balances of a run's daily series.
AuditReport auditBalances(const std::vector<AuditNode>& nodes, const DailySeries& series);

// One run of the engine from a run folder: empty when it completed correctly, otherwise
// what it reported.
using EngineRunner = std::function<std::string(const std::filesystem::path& runFolder)>;

// Runs the engine (with `run`) on the project folder `project` inside the run folder
// `runFolder` (which holds program_init.txt naming it), once for every 30 series that the
// audit needs, with those series selected on projectmeta.txt's result-series line, and
// audits the daily results; the series read go to *seriesOut when it is given. Throws
// std::runtime_error when a run fails.
// routingHeldAtEnd, when given, is what the runner found held in each catchment's routing
// at the end of its runs (read once the runs are over).
AuditReport auditProjectRun(const EngineRunner& run, const std::filesystem::path& runFolder,
                            const std::filesystem::path& project, DailySeries* seriesOut = nullptr,
                            const std::map<int, double>* routingHeldAtEnd = nullptr);
// The same with the engine program at `engine` run as a process.
AuditReport auditProjectRun(const std::filesystem::path& engine, const std::filesystem::path& runFolder,
                            const std::filesystem::path& project, DailySeries* seriesOut = nullptr);

// The audit of a project as it stands, run on a copy in a temporary folder so the
// project's own files and results stay as they are (for tests that ran the engine on it
// for their own checks).
AuditReport auditProjectCopy(const std::filesystem::path& engine, const std::filesystem::path& project);

}  // namespace hmtest
