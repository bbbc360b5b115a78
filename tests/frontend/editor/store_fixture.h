/*
 * Builds node files as vectors of text lines, where the index is the line number counted from 0
 * and a LineChanges map replaces single lines. Some builders hold a full list of lines; others lay
 * their differences over a related kind and then the caller's changes over those. StoreEditorTest
 * writes the store files into the project after the base set-up, and JunctionEditorTest adds more
 * kinds on top. addRunnableKinds needs neither fixture: it numbers new nodes after the existing
 * ones, writes their files and then registers them in the project's lists, where their order has
 * to match those numbers.
 */
#pragma once
// Node files of the store, aquifer, junction, demand, diversion and treatment kinds with
// their lines in the formats the storage, routing, demand, diversion and treatment pages
// write, and the editor fixture with them in the example project.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/core/result_items.h"
#include "platform/core/text_lines.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {

using LineChanges = std::map<int, std::string>;

// Takes the lines by value, so the caller's list stays as it was. Keys are indexes from 0 and must
// not be negative.
inline std::vector<std::string> withChanges(std::vector<std::string> lines, const LineChanges& changes) {
    for (const auto& [line, text] : changes) {
        if (static_cast<std::size_t>(line) >= lines.size()) lines.resize(static_cast<std::size_t>(line) + 1);
        lines[static_cast<std::size_t>(line)] = text;
    }
    return lines;
}

// A reservoir (type 105) as the pages write it.
inline std::vector<std::string> reservoirLines(const LineChanges& changes = {}) {
    const std::string months = "1,1,1,1,1,1,1,1,1,1,1,1:";
    // Starts with a separator so that a first field can be put before it: "0.000" + monthly gives
    // that field followed by twelve monthly values.
    const std::string monthly = ";1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;";
    // The position in this list is the line number that tests and the other builders use: 20 and
    // 22 are the minimum and maximum volume, 30 the seepage method with its four factors. An entry
    // added in the middle would shift the later ones and break those numbers.
    return withChanges(
        {"6", "2020", "5400", "5300", "95", "reservoir", "dam", "105", "7", "0",
         "example.rai", "example.evp", "none", "", "none", "9999", "1.0", "0;0;", "9999", "",
         "2500000.0", "0.0", "3000000.0", "n", months, "0,1,1,1,1,1,1,1,1,1,1,1,1:",
         "5000,1,1,1,1,1,1,1,1,1,1,1,1:", "0", "0,0,0,0,0,0,0,0,0,0,0,0:", "0;2;0.5;0;0;1;0;",
         "2;500.000;0.500;1.200;0.300;", "0.10,0,0,0,1000", "0,0.000,0.000,0.000,0.0:", "0", "4095",
         "0.000" + monthly, "0.0000" + monthly, "1.000" + monthly, "0", "",
         "10000", "10", "0", "0", "0", "50000.00", "100.00", "0", "0", "1"},
        changes);
}

// A tank is the reservoir with these lines replaced; lines not named here, such as the rain and
// evaporation files on 10 and 11, stay the reservoir's.
inline std::vector<std::string> tankLines(const LineChanges& changes = {}) {
    LineChanges c{{0, "8"}, {5, "tank"}, {7, "102"}, {8, "9"}, {20, "0.0"}, {22, "2000.0"},
                  {29, "0;0.01;1;50;0;1;0;"}, {30, "1;2.000;0.500;0.100;0.000;"}, {45, "1000.00"},
                  {35, "0.0;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;"},
                  {36, "0.0;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;"}};
    // The caller's changes come last and by assignment, so they win over the tank's own text. With
    // insert, a line named in both maps would keep the tank's version.
    for (const auto& [k, v] : changes) c[k] = v;
    return reservoirLines(c);
}

inline std::vector<std::string> offstreamLines(const LineChanges& changes = {}) {
    LineChanges c{{0, "14"}, {5, "offstream"}, {7, "153"}, {8, "23"}, {30, "3;2.000;2.500;1.200;0.000;"},
                  {33, "1"}};
    for (const auto& [k, v] : changes) c[k] = v;
    return reservoirLines(c);
}

// A shorter format of 29 lines, with no seepage line and nothing at 45 to 49. Code that reads
// those indexes has to check the length first.
inline std::vector<std::string> externalLines(const LineChanges& changes = {}) {
    return withChanges({"15", "2020", "5400", "5300", "95", "external", "", "109", "26", "0",
                        "none", "none", "none", "", "none", "9999", "1.0", "0;0;", "9999", "",
                        "0", "0", "500000.00", "n", "", "", "", "300", "2"},
                       changes);
}

// Has 50 lines like the reservoir but is written out in full. The storage page tests rely on the
// end of the list: 46 is the initial salinity and 49 the initial quality, while 47 and 48 must
// survive an edit of those two.
inline std::vector<std::string> wetlandLines(const LineChanges& changes = {}) {
    return withChanges(
        {"7", "2020", "5250", "5420", "20", "wetland", "", "107", "1", "0",
         "example.rai", "example.evp", "none", "", "none", "9999", "1.0", "0;0;", "11", "9999",
         "0.0", "0", "20000.0", "n", "1,1,1,1,1,1,1,1,1,1,1,1:", "0,1,1,1,1,1,1,1,1,1,1,1,1:",
         "0,1,1,1,1,1,1,1,1,1,1,1,1:", "0", "0,0,0,0,0,0,0,0,0,0,0,0:", "0;0.5;0.7;100;0;1;0;",
         "1;2.000;0.500;0.100;0.000;", "0.00,0,0,0,1000", "0,0,0,0", "0.2", "0",
         "0.100", "0", "0", "0", "",
         "10000", "10", "0", "0", "0", "10000.0", "300", "2", "8", "1"},
        changes);
}

inline std::vector<std::string> aquiferLines(const LineChanges& changes = {}) {
    return withChanges(
        {"9", "2020", "5400", "5150", "90", "ASR_bore", "", "103", "1", "0",
         "none", "none", "none", "", "none", "9999", "1.0", "0;0;", "9999", "9999",
         "20000.00", "5000.00", "500000.00", "n", "0.000", "100,1,1,1,1,1,1,1,1,1,1,1,1:",
         "5000,1,1,1,1,1,1,1,1,1,1,1,1:", "2", "1,1,1,1,1,1,1,1,1,1,1,1:", "0.030",
         "0.00000", "500;3;", "500", "0,0.000,0.000,0.000,1.000,2.000", "",
         "100000.000", "800.00", "0", "0", "0", "2000", "10", "0", "0", "1"},
        changes);
}

// gtest runs SetUp before each test, so the files are written afresh and a test may change them
// without affecting the next one.
class StoreEditorTest : public EditorTest {
protected:
    void SetUp() override {
        // The base set-up goes first; the store files are then written into project_ on top of
        // what it put there.
        EditorTest::SetUp();
        writeLines(project_ / "st_res.txt", reservoirLines());
        writeLines(project_ / "st_tank.txt", tankLines());
        writeLines(project_ / "st_off.txt", offstreamLines());
        writeLines(project_ / "st_ext.txt", externalLines());
        writeLines(project_ / "st_wet.txt", wetlandLines());
        writeLines(project_ / "st_aq.txt", aquiferLines());
    }
    // Display factors of 1 for every quantity.
    void unitFactorsOne() {
        // Covers the whole range of quantities, so a test that needs one special factor calls this
        // first and sets that factor afterwards.
        for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) setFactor(q, "1");
    }
    // The start-up factors: 0.001 for dams and aquifers, 0.0001 for store areas, 1 elsewhere.
    void unitFactorsStartUp() {
        // Has to come first: it overwrites every factor and would put the three set below back to
        // 1.
        unitFactorsOne();
        setFactor(hm::fe::kDams, "0.001");
        setFactor(hm::fe::kAquifer, "0.001");
        setFactor(hm::fe::kStoreArea, "0.0001");
    }
    void expectNoMessages() {
        // front() is evaluated only on failure, when the list holds at least one message.
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        // Emptied even after a failure, so the same message is not reported again by the next
        // check.
        messages_.texts.clear();
    }
    void tool(const char* name) { click(nodeEditor->toolButton(name)); }
};

inline std::vector<std::string> weirLines(const LineChanges& changes = {}) {
    const std::string monthly = ";1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;";
    return withChanges({"5", "2020", "5200", "5200", "10.0", "diversion", "weir", "155", "155", "0",
                        "none", "none", "none", "0", "0", "0", "1.0", "0;0;", "1", "3",
                        "0", "0.0", "0", "none", "5000", "5", "0", "0", "0", "0",
                        "0", "0", "0", "1", "4095", "500.000" + monthly, "2.0000" + monthly, "0.500" + monthly, "0"},
                       changes);
}

// The list has 36 lines, so a change at 36 or beyond lengthens the file.
inline std::vector<std::string> treatmentLines(const LineChanges& changes = {}) {
    return withChanges({"11", "2020", "5420", "5260", "60", "treatment", "", "203", "21", "0",
                        "", "", "", "", "", "9999", "", "0,0:", "1", "6",
                        "1.000", "", "400.00", "sp1.2;op0.3;ii5;cc200000;cl25;mn2000:", "3000.0", "50.0", "", "3", "", "",
                        "0.8;0.9:", "10", "1", "0", "1", "0"},
                       changes);
}

// A junction as the loss and discharge modifier page writes it: a groundwater split.
inline std::vector<std::string> splitterLines(const LineChanges& changes = {}) {
    // Confluences are built from this list as well, so a change here also reaches the lines that
    // confluenceLines does not replace.
    return withChanges({"16", "2020", "5300", "5300", "10.0", "splitter", "environment", "31", "18", "0",
                        "none", "none", "none", "0", "none", "9999", "1.0", "0,0:", "9999", "9999",
                        "0", "0.0", "0.000", "1.0", "9", "0.000", "0.000", "0.00000", "0.00000", "0.00000",
                        "0", "0,0.000,0.000,0.000:", "0,0.000,1.000,0.000,0.0:", "0.00", "0.000", "0.500", "0.000"},
                       changes);
}

inline std::vector<std::string> confluenceLines(const LineChanges& changes = {}) {
    LineChanges c{{0, "17"}, {5, "confluence"}, {7, "30"}, {8, "17"}, {19, "1"}, {24, "18"},
                  {32, "1,2.000,1.000,0.000,0.0:"}};
    for (const auto& [k, v] : changes) c[k] = v;
    return splitterLines(c);
}

inline std::vector<std::string> industryLines(const LineChanges& changes = {}) {
    return withChanges({"10", "2020", "5300", "5380", "15", "indust", "", "6", "0", "0",
                        "example.rai", "example.evp", "none", "", "none", "9999", "1.0", "0,0:", "9999", "0",
                        "3", "0", "3650.00", "sp0;wp0.5;wd10:", "0.8,0.8,0.6,0.3,0,0,0,0,0,0.3,0.6,0.8:", "", "1.0", "2",
                        "0.20", "0.600", "1,50.00,1.00", "1", "0", "50", "0", "0", "0", "0", "0", "5000.0", "10", "0", "0"},
                       changes);
}

inline std::vector<std::string> fileDemandLines(const LineChanges& changes = {}) {
    LineChanges c{{0, "18"}, {5, "textdemand"}, {7, "5"}, {10, "demand.csv"}, {16, "1.000"}, {22, "0"},
                  {29, "0.60"}, {30, "1,50.00,1.00"}};
    for (const auto& [k, v] : changes) c[k] = v;
    return industryLines(c);
}

inline std::vector<std::string> instreamLines(const LineChanges& changes = {}) {
    return withChanges({"19", "2020", "5300", "5300", "10", "instream", "catchment", "104", "1", "0",
                        "example.rai", "example.evp", "none", "", "none", "9999", "1.0", "0;0;", "9999", "9999",
                        "0", "0", "0", "n", "", "", "2", "0.5", "0", "0",
                        "0", "300000", "0,0.000,0.000,0.000,0.0:", "0", "1", "0", "", "0", "", "", "none"},
                       changes);
}

// Adds the junction, demand, diversion, treatment and runoff files to the store files, so a test
// on this fixture has both sets in one project.
class JunctionEditorTest : public StoreEditorTest {
protected:
    void SetUp() override {
        StoreEditorTest::SetUp();
        writeLines(project_ / "dv_w.txt", weirLines());
        writeLines(project_ / "tp_t.txt", treatmentLines());
        writeLines(project_ / "jn_split.txt", splitterLines());
        writeLines(project_ / "jn_conf2.txt", confluenceLines());
        writeLines(project_ / "in_ind.txt", industryLines());
        writeLines(project_ / "fd_file.txt", fileDemandLines());
        writeLines(project_ / "is_stream.txt", instreamLines());
        writeLines(project_ / "ct_r.txt", withChanges(lines("ct_rural.txt"), {{32, "1,0.500,1.000,0.000,0.0:"}}));
        writeLines(project_ / "ur_u.txt", urbanNodeLines({{32, "1,0.500,1.000,0.000,1.0:"}}));
    }
};

// The example project with a node of each kind it lacks, after its own nodes and ready for
// the engine: an off-stream store, an external store that supplies a file demand whose daily
// series is the example's rain in kL, and an urban runoff node draining to the reservoir with
// routing factors the routing page writes. Output list 2, chosen on projectmeta.txt line 15,
// names their results.
inline void addRunnableKinds(const std::filesystem::path& project) {
    const int reservoirNode = projectNodeNumber(project, "rs_main.txt");
    // Node numbers count from 1, so the first new node takes the number of existing files plus
    // one. With 10 files the four nodes become 11, 12, 13 and 14.
    const int offstreamNode = static_cast<int>(projectNodeFiles(project).size()) + 1;
    const int externalNode = offstreamNode + 1, urbanNode = offstreamNode + 2, demandNode = offstreamNode + 3;
    const auto number = [](int n) { return std::to_string(n); };
    writeLines(project / "st_off.txt", offstreamLines({{0, number(offstreamNode)}}));
    writeLines(project / "st_ext.txt",
               externalLines({{0, number(externalNode)}, {24, "1"}, {26, "1,1,1,1,1,1,1,1,1,1,1,1:"}, {29, "0"}, {30, "0"}}));
    writeLines(project / "ur_run.txt",
               urbanNodeLines({{0, number(urbanNode)}, {18, number(reservoirNode)}, {32, "1,0.500,1.000,0.000,1:"}}));
    writeLines(project / "fd_demand.txt", fileDemandLines({{0, number(demandNode)}, {27, "1"}}));
    // The demand series: the example's daily rain in mm taken as kL a day.
    {
        hm::TextLines rain;
        EXPECT_TRUE(rain.load(project / "example.rai"));
        std::vector<std::string> demand{"#waterdemand,daily,kL"};
        for (std::size_t i = 1; i < rain.size(); ++i) {
            const std::string& l = rain.at(i);
            std::size_t cut = 0;
            // Finds the fourth comma, so the text before it keeps the first four fields. In
            // "2020,1,1,5.2,3.0" the commas found are at 4, 6, 8 and 12, and the first 12
            // characters give "2020,1,1,5.2". A line with fewer than four commas ends the loop at
            // npos and is kept whole.
            for (int commas = 0; commas < 4 && cut != std::string::npos; ++commas) cut = l.find(',', cut == 0 ? 0 : cut + 1);
            demand.push_back(l.substr(0, cut));
        }
        writeLines(project / "demand.csv", demand);
    }
    auto read = [&project](const char* file) {
        hm::TextLines t;
        EXPECT_TRUE(t.load(project / file)) << file;
        return t.lines();
    };
    auto append = [&](const char* file, std::vector<std::string> extra) {
        std::vector<std::string> l = read(file);
        l[0] = std::to_string(std::stoi(l[0]) + static_cast<int>(extra.size()));
        l.insert(l.end(), extra.begin(), extra.end());
        writeLines(project / file, l);
    };
    // The order must match the numbers given above, off-stream, external, urban, demand, since a
    // node's number follows from its place in this list.
    append("features.txt", {"st_off.txt", "st_ext.txt", "ur_run.txt", "fd_demand.txt"});
    append("source.txt", {number(externalNode) + "," + number(demandNode) + ",1,1"});
    std::vector<std::string> meta = read("projectmeta.txt");
    meta[15] = "2";
    namespace item = hm::item;
    const std::vector<std::pair<int, int>> results{{offstreamNode, item::volumeHeld}, {offstreamNode, item::supplyOut},
                                                   {urbanNode, item::drainOut},       {demandNode, item::supplyTo},
                                                   {externalNode, item::supplyOut}};
    std::string series = number(static_cast<int>(results.size()));
    // Node and result share one number, node * 100 + code, so a code has to stay below 100. Node
    // 12 with a code of 7 would be written as 1207. The series begins with the count of results,
    // here 5.
    for (const auto& [node, code] : results) series += "," + number(node * 100 + code);
    meta[17] = series + ":";
    writeLines(project / "projectmeta.txt", meta);
}

}  // namespace hmtest
