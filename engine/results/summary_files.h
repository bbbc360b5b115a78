#pragma once
// The end-of-run summaries: the water summary asummary_new.csv (with the node rows of
// asummary.csv beside it), the electricity summary elecsummary.csv (one block per town) and
// the power summary powersummary.csv (one block per power node). Each file is written
// whole or not at all.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kinds/kind_results.h"

namespace hm::engine {

struct RunContext;

// The period text of the summaries' heads: "1990-2000" when the assessment starts in
// January, else "7/1990-6/2000".
std::string SummaryPeriodText(std::int32_t assessmentMonth, std::int32_t assessmentYear, std::int32_t endYear);

// The head lines of elecsummary.csv and powersummary.csv (five each).
std::vector<std::string> ElecSummaryHead(const std::string& period, float years);
// powersummary.csv ends with the battery's grid-charging columns (GridCharge, $GridCharge)
// only when `gridCharging`: a run in which no battery bought from the grid writes the file as
// before those columns, and a reader takes the missing columns as 0.
std::vector<std::string> PowerSummaryHead(const std::string& period, float years, bool gridCharging);

// One town's or one power node's 14-line block: the node line ("12,twn2_town1."), a line
// per month "January" to "December", each value of a month its table sum divided by the
// month's count (0 for a month with no count), and the "Annual" line of the twelve
// months' sums.
std::vector<std::string> ElecSummaryBlock(std::int32_t node, const std::string& label, const MonthTable<15>& table);
std::vector<std::string> PowerSummaryBlock(std::int32_t node, const std::string& label, const PowerMonths& table,
                                           std::int32_t subSteps, bool gridCharging);

// True when a month of the table holds a purchase from the grid to charge a battery.
bool ChargesFromGrid(const PowerMonths& table);

// The three summaries as line lists, and asummary.csv's node rows.
struct RunSummaries {
    std::vector<std::string> Water;        // asummary_new.csv
    std::vector<std::string> Electricity;  // elecsummary.csv
    std::vector<std::string> Power;        // powersummary.csv
    std::string SummaryRows;               // asummary.csv's node rows, each ending with "\n"
};

// Builds the summaries of the run from the nodes as set up, their labels taken from the
// node files they were read from.
RunSummaries BuildRunSummaries(RunContext& ctx);

// Writes the three summary files into the project folder, each into a temporary file first
// that is then renamed over the old file. Returns the name of the first file that could not
// be written (its temporary is removed and its old file stays; the others are kept), or an
// empty text.
std::string SaveRunSummaries(const std::string& projectFolder, const RunSummaries& summaries);

}  // namespace hm::engine
