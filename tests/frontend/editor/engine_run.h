#pragma once
// The real engine run on a project of the editor tests: the run folder's program_init.txt
// names the data folder and the project, the engine runs as a process, and each annual
// result column of aannual.csv is summed over the years; the continuity audit then checks
// the project's water balances on a copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "support/continuity_audit.h"
#include "support/example_project.h"
#include "support/test_support.h"

namespace hmtest {

struct AnnualRun {
    ProcessResult process;
    std::map<std::string, double> totals;  // column name ("12_SupplyIn") -> sum over the years
};

// Runs the engine (HM_ENGINE_PATH) on project `name` of `dataFolder` from `runFolder`.
inline AnnualRun runEngineAnnual(const std::filesystem::path& runFolder, const std::filesystem::path& dataFolder,
                                 const std::string& name) {
    std::filesystem::create_directories(runFolder);
    writeLines(runFolder / "program_init.txt", {runFolder.string(), dataFolder.string(), dataFolder.string(), name});
    AnnualRun run;
    run.process = runProgram(HM_ENGINE_PATH, runFolder, {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_FALSE(run.process.timedOut);
    EXPECT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;
    std::istringstream in(readFile(dataFolder / name / "aannual.csv"));
    std::string line;
    std::vector<std::string> names;
    for (int row = 1; std::getline(in, line); ++row) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::stringstream cut(line);
        for (std::string f; std::getline(cut, f, ',');) fields.push_back(f);
        if (row == 4) names = fields;
        if (row < 6) continue;
        for (std::size_t i = 1; i < fields.size() && i < names.size(); ++i)
            run.totals[names[i]] += std::stod(fields[i]);
    }
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, dataFolder / name);
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    return run;
}

// The result column of an item of the node whose file is `file` ("6_Store"): its number is
// the node's place in the project's features.txt.
inline std::string resultColumn(const std::filesystem::path& project, const std::string& file, const std::string& item) {
    return std::to_string(projectNodeNumber(project, file)) + "_" + item;
}

}  // namespace hmtest
