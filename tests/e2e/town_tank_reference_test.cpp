// The example with its town's tank 1 given other fields of its element line, run at its 24
// sub-steps with daily records and with 24 hourly records a day: every result file stands byte
// for byte as stored in tests/expected/town_tank. The stored files are the results of the tank's
// rule at the reference setting (a mains request of the fill rate / 24 a sub-step, the release
// rate as read each sub-step, the whole detention space once the tank stands full); adaily.csv
// and ahourly.csv are stored as their size and a digest.
//
// The runs start from the copy of the example kept with the stored files
// (tests/expected/town_tank/example: the example's files a run reads, as the stored files were
// made from them), not from the shipped example, so that a node fed into the shipped example
// moves none of these results.
//
// To write the stored files anew from an engine (for example one built from an older commit):
//   HM_WRITE_TANK_REFERENCE=1 HM_TANK_REFERENCE_ENGINE=path/to/hmmain2h build/tests/e2e_tests
//     --gtest_filter='TownTankReference.*'
// (without HM_TANK_REFERENCE_ENGINE the tree's own engine runs).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/core/town_tank_sweep.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kStored = fs::path(HM_FIXTURES).parent_path() / "expected" / "town_tank";
// The example the stored files were made from.
const fs::path kStoredExample = kStored / "example";

// The tank element lines measured: element, capacity and fill rate a dwelling, fill-to share,
// kept share, release rate an hour a dwelling, then as shipped.
struct TankLine {
    const char* folder;
    const char* line;
    // The tank fields of the line, as the sweep of docs/node-files.md names them, where the
    // sweep holds the line (fill-to share 0.5).
    bool swept;
    float capacity, fillRate, keptShare, releaseRate;
};
constexpr TankLine kTankLines[] = {
    {"fill_rate_0.2", "4,2,0.5,0.2,1,0,500,5,2:", true, 2.0f, 0.2f, 1.0f, 0.0f},
    {"retain_0.5", "4,2,0.5,1,0.5,0,500,5,2:", true, 2.0f, 1.0f, 0.5f, 0.0f},
    {"retain_0.5_release_0.02", "4,2,0.5,1,0.5,0.02,500,5,2:", true, 2.0f, 1.0f, 0.5f, 0.02f},
    {"retain_0.1", "4,2,0.5,1,0.1,0,500,5,2:", true, 2.0f, 1.0f, 0.1f, 0.0f},
    {"capacity_5_fill_to_1_retain_0", "4,5,1,1,0,0,500,5,2:", false, 5.0f, 1.0f, 0.0f, 0.0f},
};

// Files stored as their size and a 64-bit FNV-1a digest of their bytes.
const std::set<std::string> kDigested{"adaily.csv", "ahourly.csv"};

std::string digestOf(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return std::to_string(bytes.size()) + " " + hm::formatPrintf("%016llx", static_cast<unsigned long long>(h)) + "\n";
}

// Every file the run wrote into the project folder, digested where it is large.
std::map<std::string, std::string> runResults(const hmtest::E2eProject& p) {
    std::set<std::string> inputs;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) inputs.insert(e.path().filename());
    const char* engine = std::getenv("HM_TANK_REFERENCE_ENGINE");
    const hmtest::ProcessResult run =
        hmtest::runProgram(engine ? fs::path(engine) : fs::path(HM_ENGINE_PATH), p.root(), {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(p.project())) {
        const std::string name = e.path().filename();
        if (inputs.contains(name) || !e.is_regular_file()) continue;
        const std::string bytes = hmtest::readFile(e.path());
        if (kDigested.contains(name))
            out[name + ".digest"] = digestOf(bytes);
        else
            out[name] = bytes;
    }
    return out;
}

TEST(TownTankReference, EachTankLineAtTheReferenceSettingGivesItsStoredResults) {
    const bool write = std::getenv("HM_WRITE_TANK_REFERENCE") != nullptr;
    for (const TankLine& t : kTankLines)
        for (const bool hourlyRecords : {false, true}) {
            const fs::path stored = kStored / t.folder / (hourlyRecords ? "hourly_records" : "daily_records");
            SCOPED_TRACE(stored.string());
            const hmtest::E2eProject p = hmtest::E2eProject::copyOf(kStoredExample);
            p.setLine("twn2_town.txt", hm::nodefile::town::tankElementLines.index, t.line);
            if (hourlyRecords) hmtest::giveExampleHourlyRecords(p);
            const std::map<std::string, std::string> got = runResults(p);
            if (write) {
                fs::remove_all(stored);
                fs::create_directories(stored);
                for (const auto& [name, bytes] : got) hmtest::writeFile(stored / name, bytes);
                continue;
            }
            ASSERT_TRUE(fs::is_directory(stored));
            std::set<std::string> storedNames;
            for (const fs::directory_entry& e : fs::directory_iterator(stored)) storedNames.insert(e.path().filename());
            std::set<std::string> gotNames;
            for (const auto& [name, bytes] : got) gotNames.insert(name);
            EXPECT_EQ(gotNames, storedNames);
            for (const auto& [name, bytes] : got) {
                if (!storedNames.contains(name)) continue;
                EXPECT_TRUE(bytes == hmtest::readFile(stored / name)) << name << " differs";
            }
        }
}

// The sweep's column at the reference setting is what the stored daily-record runs give: the
// town's Supply In of asummary.csv.
TEST(TownTankReference, TheSweepsReferenceColumnIsTheStoredRuns) {
    for (const TankLine& t : kTankLines) {
        if (!t.swept) continue;
        SCOPED_TRACE(t.folder);
        const hm::town::TankSweepRow* row = nullptr;
        for (const hm::town::TankSweepRow& r : hm::town::TankSweepRows())
            if (r.capacity == t.capacity && r.fillRate == t.fillRate && r.keptShare == t.keptShare &&
                r.releaseRate == t.releaseRate)
                row = &r;
        ASSERT_NE(row, nullptr);
        const std::string summary = hmtest::readFile(kStored / t.folder / "daily_records" / "asummary.csv");
        const std::size_t at = summary.find("\ntwn2_town.");
        ASSERT_NE(at, std::string::npos);
        const std::string line = summary.substr(at + 1, summary.find('\r', at + 1) - at - 1);
        const std::vector<hm::LineField> fields = hm::FieldsOfLine(line, hm::TrailingSeparator::StartsAField);
        const std::size_t column = hm::summary::NumberOf(hm::summary::Column::supplyIn);
        ASSERT_GT(fields.size(), column);
        EXPECT_EQ(hm::formatPrintf("%.1f", row->supplyIn.back()), fields[column].trimmed());
    }
}

}  // namespace
