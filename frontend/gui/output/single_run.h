#pragma once
// A single engine run as the output window's "RUN" does it, without the window: the run
// lines of projectmeta.txt, the Set B copy, the engine started and waited for, and the
// water summary, the first page of the electricity summary and the monthly results read
// from the files the run wrote.

#include <filesystem>
#include <functional>
#include <optional>

#include "frontend/core/display_units.h"
#include "frontend/gui/output/elec_summary.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/text_table.h"
#include "frontend/gui/output/unit_factors.h"

namespace hm::fe {

inline constexpr const char* kEngineProgram = "hmmain2h";

struct SingleRunInput {
    std::filesystem::path projectFolder;
    std::filesystem::path programFolder;
    bool saveSetB = false;  // "auto save last run as Set B"
    std::array<UnitTexts, kUnitQuantityCount> units{};
    // Writes settings lines 10 "0" and 13 "1" and saves projectmeta.txt; false stops the run.
    std::function<bool()> saveRunLines;
};

struct SingleRunResult {
    bool completed = false;  // the engine started and ended with exit code 0
    OutputUnitFactors factors;
    // Each table the run wrote; none where its file is missing or older than the run
    // ("Cant open - " and the path was shown).
    std::optional<TextTable> waterSummary;
    std::optional<ElecSummaryPage> elecSummary;
    std::optional<ResultTable> monthly;
};

// The whole run. An engine that cannot be started or ends with another exit code is
// reported and nothing is loaded. A result file is read only when this run wrote it.
SingleRunResult RunSingle(const SingleRunInput& input);

// The monthly table's chart page: at most 120 rows, and never below the track bar's
// lowest position 20.
int MonthlyPageSize(int rows);

}  // namespace hm::fe
