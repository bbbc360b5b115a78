#include "support/continuity_audit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/kinds/node_kinds.h"
#include "platform/core/feature_list.h"
#include "platform/core/kind_words.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "platform/core/water_summary_columns.h"
#include "support/test_support.h"

namespace hmtest {
namespace fs = std::filesystem;

const std::string kWetlandRain =
    "a wetland's rain on its water surface has no volume item: what is left on a day with rain is taken as that rain";
const std::string kIndustryLag =
    "an industry returns the effluent of a sub-step's supply in the next sub-step, the next day in a run of one sub-step";
const std::string kTreatmentOverflow =
    "a treatment plant's overflow above its store limit leaves for its overflow node in no result item";
const std::string kTownLag =
    "a town's used water drains in the next sub-step: what its uses took in a day's last sub-step leaves the next day";

namespace {

constexpr double kRelative = 1e-3;   // the balance closes within this share of the day's flows
// and within this share of the volume held: a 32-bit volume rounds at each of a few
// operations in each of up to 24 sub-steps a day.
constexpr double kFloatState = 5e-6;
// A store's or aquifer's balance closes within the float spacing of what it holds: the
// rounding carry keeps the 32-bit volume within half a spacing of the water it took at
// each day's end (two ends, and as much again for a volume set rather than added to); and
// within the spacing of each day's flow total, a 32-bit sum of up to 24 sub-steps' parts
// each rounded by half a spacing.
constexpr double kVolumeSpacings = 4.0;
constexpr double kDaySumSpacings = 12.0;
constexpr std::size_t kSeriesPerRun = 30;
constexpr std::size_t kSeriesLine = 16;    // projectmeta.txt: the result-series list
constexpr std::size_t kSelectorLine = 15;  // projectmeta.txt: which list a run uses

// Result items of the balances (their codes in the result files).
enum Item : int {
    kOutflow = hm::item::drainOut,
    kDiverted = hm::item::divertedVolume,          // diversions: the water sent to the second node
    kMade = hm::item::nodeDrainage,              // catchments: runoff made; stores: rain on the water surface
    kHeld = hm::item::volumeHeld,
    kSupplyGiven = hm::item::supplyOut,
    kSupplyReceived = hm::item::supplyTo,
    kLosses = hm::item::waterLoss,
    kSeepage = hm::item::seepage,
    kInflow = hm::item::drainTo,
    // A town's exits besides the storm exit (kOutflow).
    kTownSewer = hm::item::urban::sewerOut,
    kTownQuality = hm::item::urban::roofDrainOut,
    kTownGrey = hm::item::urban::greySewerOut,
};

// What a node kind's balance is made of. Water in and out are daily volumes; `held` is the
// volume held at the end of the day (0: the kind holds nothing).
enum class Residual {
    None,           // the balance must close
    BaseFlow,       // catchment: what is left went to the second node as base flow
    Use,            // industry: what is left was used (no daily item reports it)
    TownUse,        // town: what is left was used by the garden or lost by the uses
    Source,         // external store: water from outside the project, no balance of its own
    Rain,           // wetland: rain on the water surface, which no daily item gives as a volume
    Overflow,       // treatment plant: the overflow above its store limit, which no item reports
};

constexpr int kRainDepth = hm::item::nodeRain;
constexpr int kNoNodeFrom = 9000;  // a link to 9000 or more names no node
// A town's uses whose used water drains (drinking, washing, toilet, industry): what they
// took from the supply links (47 to 51) and from their own tanks (52 to 56); the garden's
// 50 and 55 drain nothing.
const std::vector<int> kTownDrainingUses{
    hm::item::drinkExternalSupply, hm::item::washExternalSupply,     hm::item::toiletExternalSupply,
    hm::item::industryExternalSupply, hm::item::drinkInternalSupply, hm::item::washInternalSupply,
    hm::item::toiletInternalSupply, hm::item::industryInternalSupply};

struct KindRow {
    std::vector<std::string> keywords;
    std::vector<int> in;
    std::vector<int> out;
    int held = 0;
    std::vector<int> lossItems;  // the out items that leave the network (losses, seepage)
    // The out items that flow to a link of the node file (0 to 3: lines 18 to 21): they
    // leave the network when the link names no node of the project.
    std::vector<std::pair<int, int>> exits;
    Residual residual = Residual::None;
    // Items of water that waits inside the node from one day to the next without an item
    // of its own (a town's used water): their sum bounds what the wait can give back.
    std::vector<int> waitingItems;
    // The balance closes within the float spacing of the volume held and of the day's
    // flows (a store, an aquifer), not within a share of the flows.
    bool toFloatSpacing = false;
};

const std::vector<std::pair<int, int>> kOutflowExit{{kOutflow, 0}};

const std::vector<KindRow>& kindRows() {
    static const std::vector<KindRow> rows{
        {{"rural", "urban_ro", "textinflow"}, {kMade, kInflow}, {kOutflow}, 0, {}, kOutflowExit, Residual::BaseFlow, {}},
        {{"controller", "confluence", "splitter"}, {kInflow}, {kOutflow, kLosses}, kHeld, {kLosses}, kOutflowExit,
         Residual::None, {}},
        {{"diversion"}, {kInflow}, {kOutflow, kDiverted}, kHeld, {}, {{kOutflow, 0}, {kDiverted, 1}},
         Residual::None, {}},
        {{"reservoir", "tank", "offstream"}, {kInflow, kMade, kSupplyReceived}, {kOutflow, kLosses, kSupplyGiven}, kHeld,
         {kLosses}, kOutflowExit, Residual::None, {}, true},
        {{"external"}, {}, {kSupplyGiven}, 0, {}, {}, Residual::Source, {}},
        {{"ASR_bore"}, {kInflow, kSupplyReceived}, {kOutflow, kSupplyGiven, kLosses}, kHeld, {kLosses}, kOutflowExit,
         Residual::None, {}, true},
        {{"wetland"}, {kInflow, kSupplyReceived}, {kOutflow, kSupplyGiven, kLosses, kSeepage}, kHeld,
         {kLosses, kSeepage}, kOutflowExit, Residual::Rain, {}},
        {{"indust", "textdemand"}, {kInflow, kSupplyReceived}, {kOutflow}, 0, {}, kOutflowExit, Residual::Use, {}},
        {{"treatment"}, {kInflow, kSupplyReceived}, {kOutflow, kSupplyGiven}, kHeld, {}, kOutflowExit,
         Residual::Overflow, {}},
        // A town: runoff made, supply received and the inflow of its storm and quality exits
        // in; its storm, quality, grey and sewer exits out, each to its own link; its tanks
        // held. What is left was used: the garden's water and the uses' losses.
        {{"total_urban"},
         {kMade, kSupplyReceived, kInflow},
         {kOutflow, kTownQuality, kTownGrey, kTownSewer},
         kHeld,
         {},
         {{kOutflow, 0}, {kTownQuality, 1}, {kTownGrey, 2}, {kTownSewer, 3}},
         Residual::TownUse,
         kTownDrainingUses},
        // A power node carries no water: its energy has a balance of its own (power_run_test).
        {{"power"}, {}, {}, 0, {}, {}, Residual::None, {}},
    };
    return rows;
}

const KindRow* rowOfKeyword(std::string_view keyword) {
    for (const KindRow& row : kindRows())
        if (std::find(row.keywords.begin(), row.keywords.end(), keyword) != row.keywords.end()) return &row;
    return nullptr;
}

const KindRow& rowOf(const AuditNode& node) {
    if (const KindRow* row = rowOfKeyword(node.keyword)) return *row;
    throw std::runtime_error("the continuity audit has no balance for node " + std::to_string(node.number) +
                             " of keyword '" + node.keyword + "' (kindRows() in tests/support/continuity_audit.cpp)");
}

std::vector<std::string> fileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int lineNumber(const std::vector<std::string>& lines, std::size_t at) {
    if (at >= lines.size()) return 0;
    return std::atoi(lines[at].c_str());
}

// Half the last digit of a number as written ("12.3" gives 0.05).
double roundingOf(const std::string& field) {
    const std::size_t dot = field.find('.');
    if (dot == std::string::npos) return 0.5;
    std::size_t digits = 0;
    for (std::size_t i = dot + 1; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) ++digits;
    return 0.5 * std::pow(10.0, -static_cast<double>(digits));
}

int linkOf(const AuditNode& node, int link) {
    switch (link) {
        case 0: return node.drainTo;
        case 1: return node.secondTo;
        case 2: return node.thirdTo;
        default: return node.fourthTo;
    }
}

// Whether water handed to `node` stays in the network: a node of the project whose kind takes
// water (its engine row receives); a link to any other number hands its water out.
bool inProject(int node, const std::vector<AuditNode>& nodes) {
    if (node < 1 || node > static_cast<int>(nodes.size())) return false;
    const hm::engine::NodeKindRow* row =
        hm::engine::NodeKindRowForKeyword(nodes[static_cast<std::size_t>(node - 1)].keyword);
    return row && hm::engine::KindTakesWater(*row);
}

// The natural recharge an aquifer took on day d: its recharge less the stream's share (what
// came in and did not flow on), at most what its node file gives, never below 0 (it takes
// only what it has room for).
double naturalTaken(const AuditNode& node, const DailySeries& s, std::size_t d) {
    if (!(node.naturalInflow > 0.0)) return 0.0;
    const double stream = s.at(node.number, kInflow, d) - s.at(node.number, kOutflow, d);
    return std::clamp(s.at(node.number, kDiverted, d) - stream, 0.0, node.naturalInflow);
}

// The distance from a value, as a 32-bit float, to the next float above it.
double floatSpacing(double value) {
    const float f = static_cast<float>(std::abs(value));
    return static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
}

// One day's balance of one node.
struct DayBalance {
    double in = 0.0;
    double out = 0.0;
    double change = 0.0;
    double rounding = 0.0;
    double scale = 0.0;        // the volume held, for the 32-bit tolerance
    double flowSpacing = 0.0;  // the float spacings of the day's flow totals, each kDaySumSpacings times
    bool toFloatSpacing = false;

    double residual() const { return in - out - change; }
    double tolerance() const {
        if (toFloatSpacing) return rounding + flowSpacing + kVolumeSpacings * floatSpacing(scale);
        return kRelative * std::max({in, out, std::abs(change)}) + rounding + kFloatState * scale;
    }
};

DayBalance balanceOf(const AuditNode& node, const KindRow& row, const DailySeries& s, std::size_t d) {
    DayBalance b;
    b.toFloatSpacing = row.toFloatSpacing;
    auto value = [&](int item) {
        double v = s.at(node.number, item, d);
        double r = s.rounding.at({node.number, item});
        b.rounding += r;
        b.flowSpacing += kDaySumSpacings * floatSpacing(v);
        return v;
    };
    for (int item : row.in) b.in += value(item);
    b.in += naturalTaken(node, s, d);
    for (int item : row.out) b.out += value(item);
    if (row.held != 0) {
        const double now = s.at(node.number, row.held, d);
        const double before = s.at(node.number, row.held, d - 1);
        b.change = now - before;
        b.rounding += 2.0 * s.rounding.at({node.number, row.held});
        b.scale = std::max(std::abs(now), std::abs(before));
    }
    return b;
}

// The closing formula of a water summary row by its kind text: the columns of water in, and
// of water out and store change.
using Col = hm::summary::Column;
struct SummaryFormula {
    std::vector<std::string> kinds;
    std::vector<Col> in;
    std::vector<Col> out;
};

const std::vector<SummaryFormula>& summaryFormulas() {
    static const std::vector<SummaryFormula> formulas{
        {{"Reservoir", "Tank", "Offstream", "StreamStore"}, {Col::nodeInflow, Col::waterGain, Col::supplyIn}, {Col::supplyOut, Col::lossReuse, Col::storeChange, Col::nodeOutflow}},
        {{"External"}, {Col::supplyOut}, {Col::supplyOut}},
        {{"Aquifer"}, {Col::supplyIn, Col::divertSewer}, {Col::supplyOut, Col::lossReuse, Col::storeChange}},
        {{"Wetland"}, {Col::nodeInflow, Col::waterGain, Col::supplyIn}, {Col::supplyOut, Col::lossReuse, Col::storeChange, Col::nodeOutflow, Col::divertSewer}},
        {{"RuralCatch", "UrbanCatch", "FileInput"}, {Col::nodeInflow, Col::waterGain}, {Col::storeChange, Col::nodeOutflow, Col::divertSewer}},
        {{"Industry", "TextDem"}, {Col::nodeInflow, Col::supplyIn}, {Col::waterUse, Col::storeChange, Col::nodeOutflow}},
        {{"Treatment"}, {Col::nodeInflow, Col::supplyIn}, {Col::supplyOut, Col::storeChange, Col::nodeOutflow, Col::divertSewer}},
        {{"DiversionWeir"}, {Col::nodeInflow}, {Col::storeChange, Col::nodeOutflow, Col::divertSewer}},
        {{"FlowModification"}, {Col::nodeInflow}, {Col::lossReuse, Col::storeChange, Col::nodeOutflow}},
        {{"City"}, {Col::nodeInflow, Col::waterGain, Col::supplyIn}, {Col::lossReuse, Col::storeChange, Col::nodeOutflow, Col::divertSewer}},
        {{"Power"}, {}, {}},
    };
    return formulas;
}

const SummaryFormula* formulaOf(std::string_view kind) {
    for (const SummaryFormula& f : summaryFormulas())
        if (std::find(f.kinds.begin(), f.kinds.end(), kind) != f.kinds.end()) return &f;
    return nullptr;
}

// The formula of a summary row by the first field of the row, the node's name followed by its
// kind text: the longest kind text the field ends with, however the two are set apart.
const SummaryFormula* formulaOfRow(std::string_view nameAndKind) {
    const SummaryFormula* found = nullptr;
    std::size_t longest = 0;
    for (const SummaryFormula& f : summaryFormulas())
        for (const std::string& kind : f.kinds)
            if (kind.size() > longest && nameAndKind.size() >= kind.size() &&
                nameAndKind.substr(nameAndKind.size() - kind.size()) == kind) {
                found = &f;
                longest = kind.size();
            }
    return found;
}

// What projectmeta.txt says of the daily results: its records a day (1 when the file or
// its line is missing), and whether the results start on the run's first day (the run and
// the assessment start in the same month).
struct ProjectDays {
    int recordsADay = 1;
    bool resultsFromRunStart = false;
};

ProjectDays projectDays(const fs::path& projectFolder) {
    ProjectDays days;
    if (!fs::exists(projectFolder / "projectmeta.txt")) return days;
    const std::vector<std::string> meta = fileLines(projectFolder / "projectmeta.txt");
    days.recordsADay = std::max(lineNumber(meta, hm::projectmeta::kStepsPerDayLine), 1);
    if (meta.size() > hm::projectmeta::kRunPeriodLine) {
        const std::string& period = meta[hm::projectmeta::kRunPeriodLine];
        days.resultsFromRunStart = period.size() >= 12 && period.compare(0, 6, period, 6, 6) == 0;
    }
    return days;
}

// The water a catchment's routing holds at the end of each day (`held`), from its daily
// balances: what it made and received less what it handed on goes into the routing store.
// Held before the first day is what the end of the run leaves less what the days added,
// when the run gave it; else the least that keeps the store from going below 0.
struct RoutingHeld {
    std::vector<double> held;
    std::vector<double> tolerance;  // the tolerances of the days so far, added up
    double start = 0.0;
    bool startKnown = false;
};

RoutingHeld routingHeldOf(const AuditNode& node, const KindRow& row, const DailySeries& s) {
    RoutingHeld r;
    double sum = 0.0, least = 0.0, tolerance = 0.0;
    for (std::size_t d = 0; d < s.dates.size(); ++d) {
        const DayBalance b = balanceOf(node, row, s, d);
        sum += b.residual();
        tolerance += b.tolerance();
        least = std::min(least, sum);
        r.held.push_back(sum);
        r.tolerance.push_back(tolerance);
    }
    const auto end = s.routingHeldAtEnd.find(node.number);
    r.startKnown = end != s.routingHeldAtEnd.end();
    r.start = r.startKnown ? end->second - sum : -least;
    for (double& h : r.held) h += r.start;
    return r;
}

}  // namespace

bool hasAuditBalance(std::string_view keyword) { return rowOfKeyword(keyword) != nullptr; }

bool carriesWater(std::string_view keyword) {
    const KindRow* row = rowOfKeyword(keyword);
    return row && !(row->in.empty() && row->out.empty());
}

bool holdsWater(std::string_view keyword) {
    const KindRow* row = rowOfKeyword(keyword);
    return row && row->held != 0;
}

std::string firstDayEmptyBeforeWaterCame(const AuditNode& node, const DailySeries& series, double empty) {
    const KindRow* row = rowOfKeyword(node.keyword);
    if (!row) return "";
    const auto cameIn = [&](std::size_t d) {
        double in = 0.0;
        for (int item : row->in)
            if (series.has(node.number, item)) in += series.at(node.number, item, d);
        return in > empty;
    };
    for (std::size_t d = 1; d < series.dates.size(); ++d) {
        const bool emptyAtStart = row->held == 0 || (series.has(node.number, row->held) &&
                                                     series.at(node.number, row->held, d - 1) <= empty);
        if (emptyAtStart && cameIn(d)) return series.dates[d];
    }
    return "";
}

std::vector<std::size_t> daysEmptyBeforeWaterCame(const AuditNode& node, const DailySeries& series, double empty) {
    std::vector<std::size_t> days;
    const KindRow* row = rowOfKeyword(node.keyword);
    if (!row) return days;
    for (std::size_t d = 1; d < series.dates.size(); ++d) {
        const bool emptyAtStart = row->held == 0 || (series.has(node.number, row->held) &&
                                                     series.at(node.number, row->held, d - 1) <= empty);
        double in = 0.0;
        for (int item : row->in)
            if (series.has(node.number, item)) in += series.at(node.number, item, d);
        if (emptyAtStart && in > empty) days.push_back(d);
    }
    return days;
}

namespace {
double sumOnDays(const AuditNode& node, const DailySeries& series, const std::vector<std::size_t>& days,
                 const std::vector<int>& items) {
    double sum = 0.0;
    for (int item : items)
        if (series.has(node.number, item))
            for (const std::size_t d : days)
                if (d < series.dates.size()) sum += series.at(node.number, item, d);
    return sum;
}
}  // namespace

double releasedOnDays(const AuditNode& node, const DailySeries& series, const std::vector<std::size_t>& days) {
    const KindRow* row = rowOfKeyword(node.keyword);
    if (!row) return 0.0;
    std::vector<int> items;
    for (const auto& exit : row->exits) items.push_back(exit.first);
    return sumOnDays(node, series, days, items);
}

double waterInOnDays(const AuditNode& node, const DailySeries& series, const std::vector<std::size_t>& days) {
    const KindRow* row = rowOfKeyword(node.keyword);
    return row ? sumOnDays(node, series, days, row->in) : 0.0;
}

bool hasSummaryFormula(std::string_view kindText) { return formulaOf(kindText) != nullptr; }

std::vector<AuditFinding> auditSummaryRows(const fs::path& summary) {
    const std::vector<std::string> lines = fileLines(summary);
    std::vector<AuditFinding> findings;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        std::stringstream row(lines[i]);
        std::string field;
        while (std::getline(row, field, ',')) fields.push_back(field);
        if (fields.size() != hm::summary::kColumnCount + 1)
            throw std::runtime_error(summary.string() + ": row '" + lines[i] + "' has no 20 values");
        // A node of a kind only the pages open keeps its row, its name and zeros: nothing to close.
        const std::string kindText = fields[0].substr(fields[0].find_last_of(' ') + 1);
        if (const hm::KindWord* word = hm::FindKindWord(kindText); word && word->use == hm::KindWordUse::PagesOnly) {
            for (std::size_t k = 1; k < fields.size(); ++k)
                if (std::stod(fields[k]) != 0.0)
                    throw std::runtime_error(summary.string() + ": the row of '" + fields[0] + "', which makes no node, holds " +
                                             fields[k]);
            continue;
        }
        const SummaryFormula* formula = formulaOfRow(fields[0]);
        if (!formula)
            throw std::runtime_error(summary.string() + ": no closing formula for '" + fields[0] +
                                     "' (summaryFormulas() in tests/support/continuity_audit.cpp)");
        // The tolerance scales with the larger side's flows, each taken whole: a store
        // change that undoes its supply out leaves both sides' sums near 0.
        double in = 0.0, out = 0.0, inSize = 0.0, outSize = 0.0, rounding = 0.0;
        auto column = [&](Col c, double& sum, double& size) {
            const std::string& text = fields[hm::summary::NumberOf(c)];
            rounding += roundingOf(text);
            const double v = std::strtod(text.c_str(), nullptr);
            sum += v;
            size += std::abs(v);
        };
        for (Col c : formula->in) column(c, in, inSize);
        for (Col c : formula->out) column(c, out, outSize);
        const double tolerance = kRelative * std::max(inSize, outSize) + rounding;
        if (std::abs(in - out) > tolerance)
            findings.push_back(AuditFinding{static_cast<int>(i - 3), "water summary", in, out, 0.0, tolerance, fields[0]});
    }
    return findings;
}

void readDailySeries(const fs::path& adaily, const std::vector<int>& codes, DailySeries& into) {
    const std::vector<std::string> lines = fileLines(adaily);
    if (lines.size() < 5 || lines[0] != "HollowmereOutput" || lines[1] != "DailyOutput")
        throw std::runtime_error(adaily.string() + " is not a daily result file");
    // The names row: "day" and one node_name per series, in the order of the list.
    std::vector<std::string> names;
    {
        std::stringstream row(lines[3]);
        std::string name;
        while (std::getline(row, name, ',')) names.push_back(name);
    }
    if (names.size() != codes.size() + 1)
        throw std::runtime_error(adaily.string() + ": " + std::to_string(names.size() - 1) + " columns for " +
                                 std::to_string(codes.size()) + " series");
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const std::string node = std::to_string(codes[c] / 100) + "_";
        if (names[c + 1].rfind(node, 0) != 0)
            throw std::runtime_error(adaily.string() + ": column " + names[c + 1] + " is not of node " +
                                     std::to_string(codes[c] / 100));
    }
    const bool first = into.dates.empty();
    std::size_t day = 0;
    for (std::size_t i = 5; i < lines.size(); ++i, ++day) {
        std::vector<std::string> fields;
        std::stringstream row(lines[i]);
        std::string field;
        while (std::getline(row, field, ',')) fields.push_back(field);
        if (fields.size() < codes.size() + 1)
            throw std::runtime_error(adaily.string() + ": short line '" + lines[i] + "'");
        if (first)
            into.dates.push_back(fields[0]);
        else if (day >= into.dates.size() || into.dates[day] != fields[0])
            throw std::runtime_error(adaily.string() + ": dates differ from the other runs at " + fields[0]);
        for (std::size_t c = 0; c < codes.size(); ++c) {
            const std::pair<int, int> key{codes[c] / 100, codes[c] % 100};
            const std::string& text = fields[c + 1];
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || !std::isfinite(v))
                throw std::runtime_error(adaily.string() + ": '" + text + "' is not a number on " + fields[0]);
            into.values[key].push_back(v);
            double& r = into.rounding[key];
            r = std::max(r, roundingOf(text));
        }
    }
    if (!first && day != into.dates.size())
        throw std::runtime_error(adaily.string() + ": the runs have different numbers of days");
}

std::vector<AuditNode> readAuditNodes(const fs::path& projectFolder) {
    hm::TextLines featureLines;
    if (!featureLines.load(projectFolder / "features.txt"))
        throw std::runtime_error("cannot read " + (projectFolder / "features.txt").string());
    const hm::FeatureList features = hm::ReadFeatureList(featureLines);
    if (features.Refusal) throw std::runtime_error(*features.Refusal);
    std::vector<AuditNode> nodes;
    const ProjectDays days = projectDays(projectFolder);
    for (int n = 1; n <= features.Highest(); ++n) {
        const std::vector<std::string> lines = fileLines(projectFolder / features.Files[static_cast<std::size_t>(n)]);
        AuditNode node;
        node.number = n;
        node.keyword = lines.size() > 5 ? lines[5] : "";
        // A kind only the front end's pages open keeps its number and holds no water.
        if (const hm::KindWord* word = hm::FindKindWord(node.keyword); word && word->use == hm::KindWordUse::PagesOnly)
            continue;
        node.drainTo = lineNumber(lines, 18);
        node.secondTo = lineNumber(lines, 19);
        node.thirdTo = lineNumber(lines, 20);
        node.fourthTo = lineNumber(lines, 21);
        node.routesRunoff = days.recordsADay >= 2 && (node.keyword == "rural" || node.keyword == "urban_ro");
        node.resultsFromRunStart = days.resultsFromRunStart;
        if (node.keyword == "ASR_bore" && lines.size() > 24)
            node.naturalInflow = std::max(std::strtod(lines[24].c_str(), nullptr), 0.0);
        nodes.push_back(node);
    }
    return nodes;
}

std::vector<int> auditSeriesCodes(const std::vector<AuditNode>& nodes) {
    std::vector<int> codes;
    for (const AuditNode& node : nodes) {
        const KindRow& row = rowOf(node);
        std::set<int> items(row.in.begin(), row.in.end());
        items.insert(row.out.begin(), row.out.end());
        if (row.held != 0) items.insert(row.held);
        if (row.residual == Residual::Rain) items.insert(kRainDepth);
        items.insert(row.waitingItems.begin(), row.waitingItems.end());
        if (node.naturalInflow > 0.0) items.insert(kDiverted);
        for (int item : items) codes.push_back(node.number * 100 + item);
    }
    return codes;
}

AuditReport auditBalances(const std::vector<AuditNode>& nodes, const DailySeries& s) {
    AuditReport report;
    const std::size_t days = s.dates.size();
    report.daysChecked = days > 1 ? static_cast<int>(days - 1) : 0;
    // A catchment whose base flow goes to no node holds what it has not handed on in its
    // routing; one with a second node keeps the plain rule (its base flow has no item).
    std::map<int, RoutingHeld> routing;
    for (const AuditNode& node : nodes) {
        if (!node.routesRunoff || node.secondTo < kNoNodeFrom) continue;
        RoutingHeld r = routingHeldOf(node, rowOf(node), s);
        // Held before the first day: nothing at the run's start, never less than nothing.
        const bool startWrong = node.resultsFromRunStart ? std::abs(r.start) > r.tolerance.back()
                                                         : r.start < -r.tolerance.back();
        if (r.startKnown && days > 0 && startWrong)
            report.failures.push_back(AuditFinding{node.number, "the run's start", 0.0, 0.0, r.start,
                                                   r.tolerance.back(), ""});
        routing.emplace(node.number, std::move(r));
    }
    // The first day is not checked: the volume held before it is not in the results.
    for (std::size_t d = 1; d < days; ++d) {
        DayBalance network;
        for (const AuditNode& node : nodes) {
            const KindRow& row = rowOf(node);
            // Supply: what the nodes give and do not receive back leaves the network (to the
            // users of a release or an extraction).
            auto has = [](const std::vector<int>& items, int item) {
                return std::find(items.begin(), items.end(), item) != items.end();
            };
            if (has(row.out, kSupplyGiven)) {
                network.out += s.at(node.number, kSupplyGiven, d);
                network.rounding += s.rounding.at({node.number, kSupplyGiven});
            }
            if (has(row.in, kSupplyReceived)) {
                network.out -= s.at(node.number, kSupplyReceived, d);
                network.rounding += s.rounding.at({node.number, kSupplyReceived});
            }
            if (row.residual == Residual::Source) {
                // Water from outside the project enters the network where it is given.
                network.in += s.at(node.number, kSupplyGiven, d);
                continue;
            }
            DayBalance plain = balanceOf(node, row, s, d);
            if (const auto r = routing.find(node.number); r != routing.end()) {
                // The routing store's change is the day's water held; the store never goes
                // below 0.
                const RoutingHeld& held = r->second;
                plain.change = held.held[d] - held.held[d - 1];
                plain.scale = std::max(std::abs(held.held[d]), std::abs(held.held[d - 1]));
                if (held.held[d] < -held.tolerance[d])
                    report.failures.push_back(AuditFinding{node.number, s.dates[d], plain.in, plain.out,
                                                           plain.change, held.tolerance[d], ""});
            }
            DayBalance used = plain;
            std::string rule;
            double left = plain.residual();
            // A catchment hands base flow on only to a second node that names one.
            const bool keepsRest = row.residual == Residual::Use || row.residual == Residual::TownUse ||
                                   (row.residual == Residual::BaseFlow && node.secondTo < kNoNodeFrom);
            const bool closes =
                std::abs(left) <= plain.tolerance() || (keepsRest && left >= -plain.tolerance());
            if (!closes && row.residual == Residual::Rain && left < 0.0 && s.at(node.number, kRainDepth, d) > 0.0)
                rule = kWetlandRain;
            if (!closes && row.residual == Residual::Overflow && left > 0.0) rule = kTreatmentOverflow;
            if (!closes && row.residual == Residual::Use) {
                // The supply of the day is held until the next sub-step: today's is still
                // held at the day's end, yesterday's has been returned or used.
                DayBalance lagged = plain;
                const double today = s.at(node.number, kSupplyReceived, d);
                const double yesterday = s.at(node.number, kSupplyReceived, d - 1);
                lagged.change = today - yesterday;
                lagged.rounding += 2.0 * s.rounding.at({node.number, kSupplyReceived});
                if (lagged.residual() >= -lagged.tolerance()) {
                    used = lagged;
                    left = lagged.residual();
                    rule = kIndustryLag;
                }
            }
            if (!closes && row.residual == Residual::TownUse) {
                // What the uses took in yesterday's last sub-step drained today: at most all
                // that they took yesterday comes on top of today's water.
                DayBalance lagged = plain;
                for (int item : row.waitingItems) {
                    lagged.change -= s.at(node.number, item, d - 1);
                    lagged.rounding += s.rounding.at({node.number, item});
                }
                if (lagged.residual() >= -lagged.tolerance()) rule = kTownLag;
            }
            AuditFinding finding{node.number, s.dates[d], used.in, used.out, used.change, used.tolerance(), rule};
            if (!closes && rule.empty())
                report.failures.push_back(finding);
            else if (!rule.empty())
                report.knownBreaks.push_back(finding);

            // The node's share of the network: water from outside, water leaving it.
            auto value = [&](int item) {
                network.rounding += s.rounding.at({node.number, item});
                return s.at(node.number, item, d);
            };
            if (node.keyword == "rural" || node.keyword == "urban_ro" || node.keyword == "textinflow") {
                network.in += value(kMade);
                if (!inProject(node.drainTo, nodes)) network.out += value(kOutflow);
                if (!inProject(node.secondTo, nodes)) network.out += std::max(left, 0.0);
            } else {
                if (std::find(row.in.begin(), row.in.end(), kMade) != row.in.end()) network.in += value(kMade);
                network.in += naturalTaken(node, s, d);
                for (int item : row.lossItems) network.out += value(item);
                // What the town's used water gave back from yesterday is today's water.
                if (rule == kTownLag)
                    network.out += left;
                else if (row.residual == Residual::Use || row.residual == Residual::TownUse)
                    network.out += std::max(left, 0.0);
                if (rule == kWetlandRain) network.in -= left;
                if (rule == kTreatmentOverflow && !inProject(node.secondTo, nodes)) network.out += left;
                for (const auto& [item, link] : row.exits)
                    if (!inProject(linkOf(node, link), nodes)) network.out += value(item);
            }
            network.change += used.change;
            network.rounding += used.rounding;
            network.scale += used.scale;
        }
        if (std::abs(network.residual()) > network.tolerance())
            report.failures.push_back(
                AuditFinding{0, s.dates[d], network.in, network.out, network.change, network.tolerance(), ""});
    }
    report.nodesChecked = static_cast<int>(nodes.size());
    return report;
}

std::vector<std::string> AuditReport::rulesSeen() const {
    std::vector<std::string> seen;
    for (const AuditFinding& f : knownBreaks) {
        const std::string entry = "node " + std::to_string(f.node) + ": " + f.rule;
        if (std::find(seen.begin(), seen.end(), entry) == seen.end()) seen.push_back(entry);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

std::string AuditReport::failureText(std::size_t most) const {
    std::ostringstream text;
    text << failures.size() << " balances did not close";
    for (std::size_t i = 0; i < failures.size() && i < most; ++i) {
        const AuditFinding& f = failures[i];
        text << "\n  " << (f.node == 0 ? std::string("network") : "node " + std::to_string(f.node)) << " on "
             << f.date << ": in " << f.in << ", out " << f.out << ", change held " << f.change << ", off by "
             << (f.in - f.out - f.change) << " (tolerance " << f.tolerance << ")";
    }
    return text.str();
}

AuditReport auditProjectRun(const EngineRunner& run, const fs::path& runFolder, const fs::path& project,
                            DailySeries* seriesOut, const std::map<int, double>* routingHeldAtEnd) {
    std::vector<AuditNode> nodes = readAuditNodes(project);
    if (nodes.empty()) return AuditReport{};
    const std::vector<int> codes = auditSeriesCodes(nodes);
    std::vector<std::string> meta = fileLines(project / "projectmeta.txt");
    if (meta.size() <= kSeriesLine) throw std::runtime_error("projectmeta.txt has no result-series line");
    DailySeries series;
    for (std::size_t first = 0; first < codes.size(); first += kSeriesPerRun) {
        const std::size_t last = std::min(codes.size(), first + kSeriesPerRun);
        const std::vector<int> part(codes.begin() + static_cast<std::ptrdiff_t>(first),
                                    codes.begin() + static_cast<std::ptrdiff_t>(last));
        std::string list = std::to_string(part.size());
        for (int code : part) list += "," + std::to_string(code);
        meta[kSelectorLine] = "1";
        meta[kSeriesLine] = list + ":";
        writeLines(project / "projectmeta.txt", meta);
        const std::string failure = run(runFolder);
        if (!failure.empty()) throw std::runtime_error("the engine run for the audit failed: " + failure);
        readDailySeries(project / "adaily.csv", part, series);
    }
    // HM_AUDIT_DUMP names a file that receives the merged daily series, for a developer
    // looking into a balance that does not close.
    if (const char* dump = std::getenv("HM_AUDIT_DUMP")) {
        std::ofstream out(dump, std::ios::binary);
        out << "day";
        for (const auto& [key, values] : series.values) out << "," << key.first << "_" << key.second;
        out << "\n";
        for (std::size_t d = 0; d < series.dates.size(); ++d) {
            out << series.dates[d];
            for (const auto& [key, values] : series.values) out << "," << values[d];
            out << "\n";
        }
    }
    if (routingHeldAtEnd) series.routingHeldAtEnd = *routingHeldAtEnd;
    AuditReport report = auditBalances(nodes, series);
    // A run that completed an assessed year wrote its water summary: every row closes.
    if (fs::exists(project / "asummary_new.csv"))
        for (AuditFinding& f : auditSummaryRows(project / "asummary_new.csv")) {
            f.rule.clear();
            report.failures.push_back(std::move(f));
        }
    if (seriesOut) *seriesOut = std::move(series);
    return report;
}

AuditReport auditProjectRun(const fs::path& engine, const fs::path& runFolder, const fs::path& project,
                            DailySeries* seriesOut) {
    const EngineRunner runProcess = [&engine](const fs::path& folder) -> std::string {
        const ProcessResult run = runProgram(engine, folder, {"QT_QPA_PLATFORM=offscreen"}, 120);
        if (run.timedOut) return "the run did not end in time";
        return run.exitCode == 0 ? std::string() : run.out + run.err;
    };
    return auditProjectRun(runProcess, runFolder, project, seriesOut);
}

AuditReport auditProjectCopy(const fs::path& engine, const fs::path& project) {
    TempDir dir;
    const fs::path copy = dir / "data" / "proj";
    fs::create_directories(copy);
    fs::copy(project, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    writeLines(dir / "program_init.txt", {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    return auditProjectRun(engine, dir.path(), copy);
}

}  // namespace hmtest
