// The project files node readers read beside the node files: one opener for every reader.

#include "engine/models/project_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/aquifer.h"
#include "engine/models/catchment.h"
#include "engine/models/industry.h"
#include "engine/models/treatment.h"
#include "engine/models/wetland.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hm::engine {
namespace {

TEST(ProjectFile, ReadsTheFileBesideTheNodeFiles) {
    const hmtest::TempDir dir;
    hmtest::writeLines(dir / "catch.txt", {"first", "second"});
    const TextLines lines = LoadProjectFile(dir.path().string(), "catch.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(1), "second");
}

// Every reader that opens a project file itself (no table handed to it) names a missing one
// by its path and why, in the same words: the readers below open theirs before any line of
// the node file is read, so empty node lines reach the opening.
TEST(ProjectFile, EveryReaderNamesAMissingFileByItsPathAndWhy) {
    struct Case {
        const char* reader;
        const char* file;
        std::function<void(const std::string& folder)> read;
    };
    const TextLines none;
    StationTables stations;
    const std::vector<Case> cases{
        {"rural catchment", "catch.txt",
         [&](const std::string& folder) {
             CatchmentNode node;
             ReadRuralCatchment(node, none, folder, "ct.txt", 0, 1, stations);
         }},
        {"aquifer", "usedistribution.txt",
         [&](const std::string& folder) {
             AquiferNode node;
             ReadAquiferNode(node, none, folder, "aq.txt", 0, 1, stations);
         }},
        {"treatment plant", "usedistribution.txt",
         [&](const std::string& folder) {
             TreatmentNode node;
             ReadTreatmentNode(node, none, folder, "tp.txt", 0, 1);
         }},
        {"wetland", "usedistribution.txt",
         [&](const std::string& folder) {
             WetlandNode node;
             ReadWetlandNode(node, none, folder, "wt.txt", 1, 0, 1, stations);
         }},
        {"industry", "usedistribution.txt",
         [&](const std::string& folder) {
             IndustryNode node;
             ReadIndustryNode(node, none, folder, "in.txt", 0, 1, stations);
         }},
    };
    const hmtest::TempDir dir;
    const std::string folder = dir.path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        try {
            c.read(folder);
            ADD_FAILURE() << "no error";
        } catch (const hm::FileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cant open - " + (dir / c.file).string() + ": No such file or directory");
        }
    }
}

}  // namespace
}  // namespace hm::engine
