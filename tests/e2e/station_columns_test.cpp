// What each kind reads from a station file is declared by its kind row, and the head of the
// file is judged by that declaration. A node of every kind word that names a station file runs
// alone (a node that draws supply beside an external store that supplies it) on a station
// that holds every column; each column is then changed in turn. A change that moves the
// run's results on a column the row does not declare fails, naming the kind and the column, so
// a kind that reads a column it does not declare cannot pass unjudged. The refusals of a wrong
// unit and of a missing column are checked for each kind's own columns.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/station_files.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "platform/core/kind_words.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "support/e2e_project.h"
#include "support/engine_setup.h"
#include "support/example_project.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;
using hm::engine::ColumnQuantity;
using hm::engine::kStationColumns;

namespace {

const fs::path kTemplates = fs::path(HM_EXAMPLES) / "data" / "files";

// Every column of a keyword head, in the engine's column order, and a base value of each: rain
// on every third day, half cloud, evaporation, a wind run in km a day, temperatures, a PV input
// and the demands of a demand series.
const std::array<const char*, kStationColumns> kColumnWords{"rain", "cloud", "evap",  "wind",        "Tmax",
                                                            "Tmin", "PVin",  "waterdemand", "energydemand"};
const std::array<double, kStationColumns> kBaseValues{20.0, 0.5, 5.0, 300.0, 25.0, 10.0, 5.0, 100.0, 50.0};

// A value the column is changed to: the base value doubled, the cloud cover brought to 0.2.
double changedValue(std::size_t column) { return column == 1 ? 0.2 : 2.0 * kBaseValues[column]; }

// The station of the one-node projects: a year of daily records of every column, `changed`
// (kStationColumns for none) at its changed value, `dropped` (kStationColumns for none) left out
// of the head and the records.
std::vector<std::string> everyColumnStation(std::size_t changed, std::size_t dropped = kStationColumns) {
    std::string head = "#";
    for (std::size_t q = 0; q < kStationColumns; ++q)
        if (q != dropped) head += std::string(head.size() > 1 ? " " : "") + kColumnWords[q];
    head += ",daily";
    return hmtest::dailyStation(head, {1, 1, 1990}, {31, 12, 1990}, [changed, dropped](const hmtest::StationDay& d) {
        std::string record;
        for (std::size_t q = 0; q < kStationColumns; ++q) {
            if (q == dropped) continue;
            double v = q == changed ? changedValue(q) : kBaseValues[q];
            if (q == 0 && d.index % 3 != 0) v = 0.0;
            record += (record.empty() ? "" : ",") + hm::formatPrintf("%g", v);
        }
        return record;
    });
}

// A project of one node made from the word's template, naming st.rai as its rain file; a node
// that draws supply is supplied by an external store, which reads no station.
void writeOneNodeProject(const hmtest::E2eProject& p, const hm::KindWord& word) {
    const fs::path example = hmtest::exampleFolder();
    std::vector<std::string> meta = hmtest::crlfLines(hmtest::readFile(example / "projectmeta.txt"));
    meta.at(hm::projectmeta::kRunPeriodLine) = "011990011990001";
    meta.at(hm::projectmeta::kOutputPresetLine) = "1";
    meta.at(hm::projectmeta::kFirstPresetLine) = "1,101:";
    p.write("projectmeta.txt", meta);
    for (const char* shared : {"example.evp", "usedistribution.txt", "catch.txt"})
        fs::copy_file(example / shared, p / shared, fs::copy_options::overwrite_existing);
    std::vector<std::string> node = hmtest::crlfLines(hmtest::readFile(kTemplates / std::string(word.templateName)));
    node.at(nf::head::nodeNumber) = "1";
    node.at(nf::head::keyword) = std::string(word.word);
    node.at(nf::head::rainFile) = "st.rai";
    // The templates leave some readings off: the node is given them, so that the columns they
    // read can move its results. An industry irrigates 10 ha, a text inflow reads its salinity
    // as a series, a power node has the example's panels at the example's place.
    const std::string w(word.word);
    if (w == "indust") node.at(nf::industry::irrigatedArea) = "10";
    if (w == "textinflow") node.at(nf::inflow::inflowModel) = "101";
    if (w == "power") {
        const std::vector<std::string> grid = hmtest::crlfLines(hmtest::readFile(example / "elc_grid.txt"));
        node.at(nf::power::location) = grid.at(nf::power::location);
        for (std::size_t k = 0; k < 4; ++k) node.at(nf::power::panelSets.index + k) = grid.at(nf::power::panelSets.index + k);
    }
    p.write("n1.txt", node);
    std::vector<std::string> features{"1", "n1.txt"};
    std::vector<std::string> links{"0"};
    if (word.drawsSupply) {
        std::vector<std::string> store = hmtest::crlfLines(hmtest::readFile(kTemplates / "ext_base.txt"));
        store.at(nf::head::nodeNumber) = "2";
        p.write("n2.txt", store);
        features = {"2", "n1.txt", "n2.txt"};
        links = {"1", "2,1,1,1"};
    }
    p.write("features.txt", features);
    p.write("source.txt", links);
}

struct KindRun {
    hmtest::EngineRunResult result;
    std::map<std::string, std::string> files;
};

KindRun runWith(const hm::KindWord& word, std::size_t changed,
                const std::function<void(const hm::engine::RunContext&)>& atEnd = {}) {
    const hmtest::E2eProject p("");
    writeOneNodeProject(p, word);
    p.write("st.rai", everyColumnStation(changed));
    KindRun run;
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(p.project())) before[entry.path().filename().string()] = "";
    run.result = atEnd ? hmtest::runEngineIn(p.root(), atEnd) : hmtest::runEngineIn(p.root());
    for (const auto& entry : fs::directory_iterator(p.project())) {
        const std::string name = entry.path().filename().string();
        if (!before.count(name)) run.files[name] = p.read(name);
    }
    return run;
}

// The kind words that make a node reading a station file, each with its template.
std::vector<const hm::KindWord*> stationReadingWords() {
    std::vector<const hm::KindWord*> words;
    for (const hm::KindWord& k : hm::kKindWords) {
        if (k.use != hm::KindWordUse::EngineModel || k.templateName.empty()) continue;
        const hm::engine::NodeKindRow* row = hm::engine::NodeKindRowForKeyword(k.word);
        if (row && (row->Roles & hm::engine::kRoleTakesRain)) words.push_back(&k);
    }
    return words;
}

}  // namespace

// Every column whose change moves a node's results is declared by its kind row.
TEST(StationColumns, EveryColumnThatMovesANodeIsDeclaredByItsKindRow) {
    const std::vector<const hm::KindWord*> words = stationReadingWords();
    // Every kind row that takes rain has a word here.
    std::set<std::string_view> kinds;
    for (const hm::KindWord* w : words) kinds.insert(hm::engine::NodeKindRowForKeyword(w->word)->Name);
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows())
        if (row->Roles & hm::engine::kRoleTakesRain) {
            EXPECT_TRUE(kinds.count(row->Name)) << row->Name;
        }
    for (const hm::KindWord* word : words) {
        const std::string kind = std::string(word->word) + " (" + std::string(word->templateName) + ")";
        SCOPED_TRACE(kind);
        hm::engine::StationColumnsRead declared;
        const KindRun base = runWith(*word, kStationColumns, [&](const hm::engine::RunContext& ctx) {
            const hm::engine::NodeKindRow* row = hm::engine::NodeKindRowOfNode(ctx, 1);
            ASSERT_NE(row, nullptr);
            ASSERT_NE(row->StationColumns, nullptr);
            declared = row->StationColumns(ctx, 1, word->word);
        });
        ASSERT_EQ(base.result.exitCode, 0) << base.result.status << base.result.messages;
        for (std::size_t q = 0; q < kStationColumns; ++q) {
            const KindRun changed = runWith(*word, q);
            ASSERT_EQ(changed.result.exitCode, 0) << kColumnWords[q] << ": " << changed.result.messages;
            if (changed.files == base.files) continue;
            EXPECT_NE(declared.quantity[q], ColumnQuantity::None)
                << kind << " reads the " << kColumnWords[q]
                << " column (a change of it moves its results) but its kind row does not declare it";
        }
    }
}

// A node refuses a station whose head gives a column it reads a unit of another quantity, or
// leaves out a column it needs, naming its own column and what it reads there.
TEST(StationColumns, EachKindRefusesAWrongUnitAndAMissingColumnOfItsOwn) {
    struct Case {
        const char* word;
        std::string head;
        std::string refusal;  // after "n1.txt line 11 names st.rai, whose line 1 (<head>) "
        std::size_t dropped = kStationColumns;  // a column left out of the records
    };
    const std::string all = "#rain cloud evap wind Tmax Tmin PVin waterdemand energydemand,daily";
    const std::string depth = ", which is no unit of a depth (mm, inch): ";
    const Case cases[] = {
        {"rural", all + ",mm,none,ML", "gives the evap column the unit ML" + depth +
                                           "a catchment reads its evaporation as a depth from the column headed evap"},
        {"rural", "#cloud evap wind Tmax Tmin PVin waterdemand energydemand,daily",
         "names no rain column: a catchment reads its rain as a depth from the column headed rain", 0},
        {"total_urban", all + ",ML",
         "gives the rain column the unit ML" + depth +
             "a town reads its rain and evaporation as depths from the columns headed rain and evap"},
        {"total_urban", all + ",mm,ML",
         "gives the cloud column the unit ML, which is no unit of a fraction (fraction, percent): a town's panels "
         "read the cloud cover as a fraction from the column headed cloud"},
        {"reservoir", all + ",mm,none,kL",
         "gives the evap column the unit kL" + depth +
             "a store reads its rain and evaporation as depths from the columns headed rain and evap"},
        {"wetland", all + ",GL",
         "gives the rain column the unit GL" + depth +
             "a wetland reads its rain and evaporation as depths from the columns headed rain and evap"},
        {"indust", all + ",mm,none,ML",
         "gives the evap column the unit ML" + depth +
             "an industry's irrigation reads its rain and evaporation as depths from the columns headed rain and evap"},
        {"textdemand", all + ",mm,none,mm,km,degC,degC,kW,mm",
         "gives the waterdemand column the unit mm, which is no unit of a flow or a volume a day (kL, kL/d, ML, "
         "ML/d, GL, GL/d, cumecs, cusecs): a demand series reads its water demand as a flow or a volume a day from "
         "the column headed waterdemand"},
        {"textdemand", all + ",mm,none,mm,km,degC,degC,kW,kL,ML",
         "gives the energydemand column the unit ML, which is no unit of an energy (kWh, MWh, GWh, kW, W, MW, GW): "
         "a demand series reads its energy demand from the column headed energydemand"},
        {"textdemand", "#rain cloud evap wind Tmax Tmin PVin energydemand,daily",
         "names no waterdemand column: a demand series reads its water demand as a flow or a volume a day from the "
         "column headed waterdemand",
         7},
        {"power", all + ",mm,ML",
         "gives the cloud column the unit ML, which is no unit of a fraction (fraction, percent): a power node's "
         "panels read the cloud cover as a fraction from the column headed cloud"},
        {"power", all + ",mm,fraction,mm,mm",
         "gives the wind column the unit mm, which is no unit of a wind run (km, miles, km/h, m/s, mph): a power "
         "node's turbine reads the day's wind run from the column headed wind"},
        {"confluence", all + ",mm,none,ML",
         "gives the evap column the unit ML" + depth + "a junction reads its evaporation as a depth from the column "
                                                       "headed evap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + ": " + c.head);
        const hm::KindWord* word = hm::FindKindWord(c.word);
        ASSERT_NE(word, nullptr);
        const hmtest::E2eProject p("");
        writeOneNodeProject(p, *word);
        std::vector<std::string> station = everyColumnStation(kStationColumns, c.dropped);
        station.at(0) = c.head;
        p.write("st.rai", station);
        const auto written = fs::last_write_time(p / "st.rai");
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.messages, "n1.txt line 11 names st.rai, whose line 1 (" + c.head + ") " + c.refusal + "\n");
        EXPECT_FALSE(fs::exists(p / "asummary_new.csv"));
        EXPECT_EQ(fs::last_write_time(p / "st.rai"), written);
    }
}
