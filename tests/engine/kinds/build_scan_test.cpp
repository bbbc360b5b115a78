// The build lists the kind rows from the kind files and the main pages' makers from the
// editor's sources. Editing such a file (a row or a maker added to an existing file) must run
// that scan again, not only a file coming or going: each file has to be among those whose
// edit runs CMake again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace fs = std::filesystem;

namespace {

std::set<fs::path> scanInputs() {
    std::set<fs::path> inputs;
    std::ifstream in(HM_SCAN_INPUTS_FILE);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) inputs.insert(fs::path(line).lexically_normal());
    return inputs;
}

// The files of a folder whose names end with the suffix.
std::vector<fs::path> filesEndingWith(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(e.path().lexically_normal());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BuildScan, AnEditOfAScannedFileRunsTheScanAgain) {
    const std::set<fs::path> inputs = scanInputs();
    const fs::path source = HM_SOURCE_DIR;
    std::vector<fs::path> scanned = filesEndingWith(source / "engine" / "kinds", "_kind.cpp");
    ASSERT_FALSE(scanned.empty());
    if (HM_SCANS_EDITOR) {
        const std::vector<fs::path> editor = filesEndingWith(source / "frontend" / "gui" / "editor", ".cpp");
        ASSERT_FALSE(editor.empty());
        scanned.insert(scanned.end(), editor.begin(), editor.end());
    }
    for (const fs::path& file : scanned)
        EXPECT_TRUE(inputs.count(file)) << file << " is scanned by the build, but an edit of it does not run CMake again";
}

}  // namespace
