#pragma once
// A single engine run as the output window's "RUN" does it, without the window: the run
// lines of projectmeta.txt, the Set B copy, the engine started and waited for, and the
// water summary, the first page of the electricity summary and the monthly results read
// from the files the run wrote.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/display_units.h"
#include "frontend/gui/output/elec_summary.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/text_table.h"
#include "frontend/gui/output/unit_factors.h"
#include "platform/qt/process.h"

namespace hm::fe {

inline constexpr const char* kEngineProgram = "hmmain2h";

// The engine started as the front end starts it: with the switch that keeps its own
// windows and message boxes away, waited for, and what it said kept for one box here.
struct EngineRun {
    hm::ProgramExit exit;
    // The engine's messages, and after a run that did not complete its status line (when
    // no message already says it); empty when it said nothing.
    std::string message;
};
// Once the engine has ended, however it ended, the temporaries of result files it left in
// `projectFolder` (a run killed before it closed them) are removed; none when it is empty.
EngineRun RunEngine(const std::filesystem::path& programFolder, const std::filesystem::path& projectFolder = {});

// Removes the temporaries of result files ("amonthly.csv.tmp-XXXXXX") that no running
// engine holds in the project folder.
void RemoveRunTemporaries(const std::filesystem::path& projectFolder);

// The one box's text after an engine run: the engine's message; after a failure where the
// engine said nothing, `silentFailure`. Empty when there is nothing to show.
std::string EngineRunBoxText(const EngineRun& run, const std::string& silentFailure);

// The text of a failure the engine gave no message for: how it ended.
std::string EngineEndText(const hm::ProgramExit& exit);

struct SingleRunInput {
    std::filesystem::path projectFolder;
    std::filesystem::path programFolder;
    bool saveSetB = false;  // "auto save last run as Set B"
    std::array<UnitTexts, kUnitQuantityCount> units{};
    // Writes settings lines 10 "0" and 13 "1" and saves projectmeta.txt; false stops the run.
    std::function<bool()> saveRunLines;
};

struct SingleRunResult {
    // The run's result files are new: the engine ended with exit code 0, or with an error
    // after its phases ended (the files it wrote kept, its status in the run's one box).
    bool completed = false;
    OutputUnitFactors factors;
    // Each table the run wrote; none where its file is missing or older than the run
    // ("Cant open - " and the path was shown).
    std::optional<TextTable> waterSummary;
    std::optional<ElecSummaryPage> elecSummary;
    std::optional<ResultTable> monthly;
    // After a run that kept its files with an error: the result tables' files it did not
    // write (each still an earlier run's), by name.
    std::vector<std::string> unwritten;
    // The run's one box (the engine's message, or how it ended where it said nothing); empty
    // for none. The caller shows it once the window shows what the run left on show, so the
    // box stands over that run's results.
    std::string box;
};

// The result files the result windows read as tables, by name.
inline constexpr std::array<const char*, 4> kResultTableFiles{"amonthly.csv", "aannual.csv", "adaily.csv",
                                                              "ahourly.csv"};

// The whole run. An engine that cannot be started or ends with another exit code is
// reported in one box with the engine's message (`box`); nothing is loaded when it wrote no result
// file (the result files are still the last completed run's), else the files it kept. A
// result file is read only when this run wrote it.
SingleRunResult RunSingle(const SingleRunInput& input);

// The monthly table's chart page: at most 120 rows, and never below the track bar's
// lowest position 20.
int MonthlyPageSize(int rows);

}  // namespace hm::fe
