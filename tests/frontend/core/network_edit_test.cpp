// Adding, inserting, deleting and renumbering nodes: every stored node number follows,
// and a refused or failed edit leaves every file as it was.

#include "tests/frontend/core/network_fixture.h"

#include <functional>

#include "frontend/core/link_edit.h"
#include "frontend/core/node_files.h"
#include "frontend/core/renumbering.h"
#include "platform/core/file_limits.h"
#include "platform/core/node_layouts/power.h"

namespace hmtest {
namespace {

using hm::fe::AddOutcome;

class FrontendNetworkEdit : public LayoutProjectFixture {
protected:
    // cat_c1 drains to 3 (19 none), tan_t1 to 1, twn2_h1; tank 2 supplies town 3.
    void makeThree() {
        make({{"cat_c1.txt", 7, {{18, "3"}, {19, "9999"}}}, {"tan_t1.txt", 102, {{18, "1"}}}, {"twn2_h1.txt", 1, {}}},
             {"1", "2,3,1,1.00:"}, {"2,101,301:", "1,101:", "1,101:", "1,101:", "1,101:"});
    }
    hm::fe::AddNodeRequest dam(const std::string& name, int position) {
        hm::fe::AddNodeRequest r;
        r.dataFolder = data().string();
        r.kind = 105;
        r.storageFlag = 1;
        r.typedName = name;
        r.positionValue = position;
        r.worldX = 5120;
        r.worldY = 5080;
        r.defaultRain = "my_rain.rai";
        r.defaultEvap = "ev.evp";
        return r;
    }
};

TEST_F(FrontendNetworkEdit, InsertRenumbersEveryStoredNumber) {
    makeThree();
    hm::fe::AddResult r = hm::fe::addNode(net(), dam("Res 1", 2));
    ASSERT_EQ(r.outcome, AddOutcome::Added) << r.message;
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(lines("features.txt"),
              (std::vector<std::string>{"4", "cat_c1.txt", "dam_Res_1.txt", "tan_t1.txt", "twn2_h1.txt"}));
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "3,4,1,1.00:"}));
    EXPECT_EQ(line("projectmeta.txt", 16), "2,101,401:");
    // Line 0 and the links of every node; the catchment's line 19 stays none.
    EXPECT_EQ(line("cat_c1.txt", 0), "1");
    EXPECT_EQ(line("cat_c1.txt", 18), "4");
    EXPECT_EQ(line("cat_c1.txt", 19), "9999");
    EXPECT_EQ(line("tan_t1.txt", 0), "3");
    EXPECT_EQ(line("tan_t1.txt", 18), "1");
    EXPECT_EQ(line("twn2_h1.txt", 0), "4");
    // The new node's creation lines.
    auto d = lines("dam_Res_1.txt");
    EXPECT_EQ(d[0], "2");
    EXPECT_EQ(d[1], "2023");
    EXPECT_EQ(d[2], "5120");
    EXPECT_EQ(d[3], "5080");
    EXPECT_EQ(d[10], "my_rain.rai");
    EXPECT_EQ(d[11], "ev.evp");
    EXPECT_EQ(d[15], "9999");
    EXPECT_EQ(d[18], "9999");
    // Memory follows the files.
    EXPECT_EQ(count_, 4);
    EXPECT_EQ(table_[1]->StormwaterTo, 4);
    EXPECT_EQ(table_[2]->FileName, "dam_Res_1.txt");
    EXPECT_EQ(table_[2]->Kind, 105);
    EXPECT_EQ(table_[4]->FileName, "twn2_h1.txt");
    EXPECT_EQ(links_.at(0), (hm::fe::SourceLink{3, 4, 1, 1.0f}));
    // What the next opening reads agrees.
    hm::fe::NodeTableEntries again;
    std::int32_t n = 0;
    hm::fe::BuildNodeTable(again, n, features_, {folder_, folder_, folder_});
    EXPECT_EQ(again[1]->StormwaterTo, 4);
    EXPECT_EQ(again[3]->StormwaterTo, 1);

    // The same name in other letters is a duplicate.
    auto before = snapshot();
    EXPECT_EQ(hm::fe::addNode(net(), dam("res_1", 9)).outcome, AddOutcome::DuplicateName);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FrontendNetworkEdit, AppendTouchesNoOtherFile) {
    makeThree();
    auto before = snapshot();
    hm::fe::AddResult r = hm::fe::addNode(net(), dam("Res 1", 9));
    ASSERT_EQ(r.outcome, AddOutcome::Added) << r.message;
    EXPECT_EQ(r.number, 4);
    auto after = snapshot();
    EXPECT_EQ(after.size(), before.size() + 1);
    for (const auto& [name, bytes] : before) {
        if (name == "features.txt") continue;
        EXPECT_EQ(after[name], bytes) << name;
    }
    EXPECT_EQ(line("features.txt", 0), "4");
    EXPECT_EQ(line("features.txt", 4), "dam_Res_1.txt");
    EXPECT_EQ(line("dam_Res_1.txt", 0), "4");
}

TEST_F(FrontendNetworkEdit, RefusedAddsChangeNothing) {
    makeThree();
    auto before = snapshot();
    struct Case {
        std::string name;
        int position;
        AddOutcome outcome;
    } cases[] = {
        {"ok", 0, AddOutcome::BadPosition},
        {"ok", -3, AddOutcome::BadPosition},
        {"../x", 1, AddOutcome::BadName},
        {"a/b", 4, AddOutcome::BadName},
        {"é", 4, AddOutcome::BadName},
    };
    for (const Case& c : cases) {
        hm::fe::AddResult r = hm::fe::addNode(net(), dam(c.name, c.position));
        EXPECT_EQ(r.outcome, c.outcome) << c.name << " at " << c.position;
        EXPECT_FALSE(r.message.empty());
    }
    // An unreadable node file stops an insertion before anything is written.
    std::filesystem::remove(project() / "tan_t1.txt");
    before = snapshot();
    hm::fe::AddResult r = hm::fe::addNode(net(), dam("x", 1));
    EXPECT_EQ(r.outcome, AddOutcome::Failed);
    EXPECT_NE(r.message.find("tan_t1.txt"), std::string::npos);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count_, 3);
    // A short node file too.
    writeLines(project() / "tan_t1.txt", {"2", "2023"});
    before = snapshot();
    EXPECT_EQ(hm::fe::addNode(net(), dam("x", 1)).outcome, AddOutcome::Failed);
    EXPECT_EQ(snapshot(), before);
}

// A source.txt the project's opening did not read (a line far too long) is never written
// over: every edit that would write it is refused with the reason before any file changes;
// the edits that leave it alone (a move, a node added after the last) go on.
TEST_F(FrontendNetworkEdit, AnEditThatWouldWriteAFileNotReadIsRefused) {
    makeThree();
    const std::filesystem::path source = project() / "source.txt";
    writeFile(source, "1\r\n" + std::string(70000, '7') + "\r\n");
    const std::string kept = readFile(source);
    hm::fe::RefusedFiles refused;
    refused.add(source, hm::lineTooLongMessage("source.txt", 1, hm::kLongestLine));
    const std::string refusal = *refused.saveRefusal(source);
    ASSERT_NE(refusal.find("source.txt line 2 is far longer"), std::string::npos) << refusal;
    auto refs = [&] {
        hm::fe::NetworkRefs n = net();
        n.refused = &refused;
        return n;
    };
    auto message = [](const hm::fe::EditResult& r) { return r.ok ? std::string() : r.message; };
    struct Edit {
        const char* name;
        std::function<std::string()> run;  // the refusal; empty when done
        bool writesSource;
    };
    const Edit edits[] = {
        {"a node inserted", [&] { return hm::fe::addNode(refs(), dam("Ins", 1)).message; }, true},
        {"a node deleted", [&] { return message(hm::fe::deleteNode(refs(), 2)); }, true},
        {"a number changed", [&] { return message(hm::fe::changeNodeNumber(refs(), 1, 3)); }, true},
        {"a supply link added", [&] { return message(hm::fe::addSourceLink(refs(), {2, 3, 1, 1.0f})); }, true},
        {"a node moved", [&] { return message(hm::fe::moveNode(refs(), 1, 100, 200)); }, false},
        {"a node added after the last", [&] {
             const hm::fe::AddResult r = hm::fe::addNode(refs(), dam("Last", 9));
             return r.outcome == AddOutcome::Added ? std::string() : r.message;
         }, false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const auto before = snapshot();
        const std::string said = e.run();
        EXPECT_EQ(said, e.writesSource ? refusal : std::string());
        if (e.writesSource) {
            EXPECT_EQ(snapshot(), before);
        } else {
            EXPECT_NE(snapshot(), before);
        }
        EXPECT_EQ(readFile(source), kept);
    }
}

TEST_F(FrontendNetworkEdit, NoMoreThanTheEngineHolds) {
    makeThree();
    count_ = hm::fe::kMaxNodes;  // the table as a full project would hold it
    for (int k = 4; k <= count_; ++k) {
        features_.add("n" + std::to_string(k) + ".txt");
        table_[static_cast<std::size_t>(k)] = std::make_unique<hm::fe::LayoutNode>();
    }
    auto before = snapshot();
    EXPECT_EQ(hm::fe::addNode(net(), dam("last", 800)).outcome, AddOutcome::TableFull);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FrontendNetworkEdit, NewNodesByKind) {
    makeThree();
    struct Case {
        int kind;
        const char* file;
        const char* line10;
        const char* line11;
    } cases[] = {{1, "twn2_a.txt", "my_rain.rai", "ev.evp"}, {5, "fop_a.txt", "none", "none"},
                 {30, "env_a.txt", "none", "none"},          {500, "elc_a.txt", "my_rain.rai", "none"},
                 {153, "dam_b.txt", "my_rain.rai", "ev.evp"}};
    for (const Case& c : cases) {
        hm::fe::AddNodeRequest r = dam(std::string(c.file).substr(std::string(c.file).find('_') + 1, 1), 99);
        r.kind = c.kind;
        hm::fe::AddResult a = hm::fe::addNode(net(), r);
        ASSERT_EQ(a.outcome, AddOutcome::Added) << c.file << a.message;
        EXPECT_EQ(a.fileName, c.file);
        EXPECT_EQ(line(c.file, 10), c.line10);
        EXPECT_EQ(line(c.file, 11), c.line11);
    }
    // A groundwater attenuation node of the same name as the stream path is a duplicate.
    hm::fe::AddNodeRequest r = dam("a", 99);
    r.kind = 31;
    EXPECT_EQ(hm::fe::addNode(net(), r).outcome, AddOutcome::DuplicateName);
    EXPECT_EQ(table_[8]->DiversionOptions, 1);
    EXPECT_EQ(table_[7]->Kind, 500);
}

class FrontendNodeDelete : public LayoutProjectFixture {
protected:
    // Five nodes: 1 a town draining 3, 2 and 5; 2 a dam; 3 a power node whose hydro
    // source is node 2 and tailwater node 4; 4 a rural catchment powered by 3; 5 a tank.
    void makeFive() {
        make({{"twn2_t.txt", 1, {{18, "3"}, {19, "2"}, {20, "5"}, {21, "9999"}}},
              {"dam_d.txt", 105, {{18, "4"}}},
              {"elc_p.txt", 500, {{30, "on01,hw2,tw4,xx5:"}, {41, "2"}, {42, "4"}}},
              {"cat_c.txt", 7, {{15, "3"}, {18, "5"}, {19, "2"}}},
              {"tan_k.txt", 102, {{18, "0"}, {15, "7"}}}},
             {"4", "2,1,1,1.00:", "5,1,2,0.50:", "1,2,1,1.00:", "5,4,1,1.00:"},
             {"3,101,205,310:", "2,205,206", "0", "1,101:", "2,1205,1227"});
    }
};

TEST_F(FrontendNodeDelete, DeleteRenumbersEverything) {
    makeFive();
    ASSERT_TRUE(hm::fe::deleteNode(net(), 2).ok);
    EXPECT_FALSE(std::filesystem::exists(project() / "dam_d.txt"));
    EXPECT_EQ(lines("features.txt"),
              (std::vector<std::string>{"4", "twn2_t.txt", "elc_p.txt", "cat_c.txt", "tan_k.txt"}));
    // Town outlets 3, 2, 5 become 2, 9999, 4.
    EXPECT_EQ(line("twn2_t.txt", 18), "2");
    EXPECT_EQ(line("twn2_t.txt", 19), "9999");
    EXPECT_EQ(line("twn2_t.txt", 20), "4");
    EXPECT_EQ(line("elc_p.txt", 0), "2");
    EXPECT_EQ(line("elc_p.txt", 30), "on00,hw0,tw3,xx5:");
    EXPECT_EQ(line("elc_p.txt", 41), "0");
    EXPECT_EQ(line("elc_p.txt", 42), "3");
    EXPECT_EQ(line("elc_p.txt", 18), "9999");  // a power node's own lines stay
    EXPECT_EQ(line("cat_c.txt", 0), "3");
    EXPECT_EQ(line("cat_c.txt", 15), "2");
    EXPECT_EQ(line("cat_c.txt", 18), "4");
    EXPECT_EQ(line("cat_c.txt", 19), "9999");
    EXPECT_EQ(line("tan_k.txt", 18), "9999");  // 0 named no node
    EXPECT_EQ(line("tan_k.txt", 15), "7");     // a power source of no node stays
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"2", "4,1,2,0.50:", "4,3,1,1.00:"}));
    auto meta = lines("projectmeta.txt");
    EXPECT_EQ(meta[16], "2,101,210:");  // its end mark kept
    EXPECT_EQ(meta[17], "1,101:");
    // Lines whose codes do not change keep their bytes.
    EXPECT_EQ(meta[18], "0");
    EXPECT_EQ(meta[19], "1,101:");
    EXPECT_EQ(meta[20], "2,1205,1227");  // codes of nodes the project does not hold stay
    EXPECT_EQ(count_, 4);
    EXPECT_EQ(table_[2]->HydroHead, 0);
    EXPECT_EQ(table_[2]->HydroTail, 3);
    EXPECT_EQ(table_[3]->PowerFrom, 2);
    EXPECT_EQ(links_.size(), 2u);
}

// A power node's file of the lines its engine reader reads renumbers as a whole one: its hydro
// line follows, and the hydro node lines only its page keeps stay missing.
TEST_F(FrontendNodeDelete, APowerFileOfTheLinesTheEngineReadsRenumbers) {
    makeFive();
    std::vector<std::string> power = lines("elc_p.txt");
    power.resize(hm::nodefile::LinesTheEngineReads(hm::nodefile::power::kLayout));
    writeLines(project() / "elc_p.txt", power);
    reload();
    const hm::fe::EditResult deleted = hm::fe::deleteNode(net(), 2);
    ASSERT_TRUE(deleted.ok) << deleted.message;
    power[0] = "2";
    power[30] = "on00,hw0,tw3,xx5:";
    EXPECT_EQ(lines("elc_p.txt"), power);
}

TEST_F(FrontendNodeDelete, ChangeNumberMovesRecordsWhole) {
    make({{"a.txt", 31, {{18, "2"}}}, {"b.txt", 31, {{18, "3"}}}, {"c.txt", 31, {{18, "5"}}},
          {"d.txt", 31, {{18, "1"}}}, {"e.txt", 31, {{18, "6"}}}, {"f.txt", 31, {{18, "9999"}}}},
         {"1", "2,5,1,1.00:"}, {"2,201,501:", "1,101:", "1,101:", "1,101:", "1,101:"});
    ASSERT_TRUE(hm::fe::changeNodeNumber(net(), 2, 5).ok);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"6", "a.txt", "c.txt", "d.txt", "e.txt", "b.txt", "f.txt"}));
    // Targets 2, 3, 5, 1, 6 and 9999 become 5, 2, 4, 1, 6 and 9999.
    const char* want[] = {"5", "2", "4", "1", "6", "9999"};
    const char* files[] = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(line(files[i], 18), want[i]) << files[i];
    EXPECT_EQ(line("b.txt", 0), "5");
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "5,4,1,1.00:"}));
    EXPECT_EQ(line("projectmeta.txt", 16), "2,501,401:");
    EXPECT_EQ(table_[5]->FileName, "b.txt");

    // And back: 5 to 2.
    ASSERT_TRUE(hm::fe::changeNodeNumber(net(), 5, 2).ok);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"6", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(line(files[i], 18), std::vector<std::string>({"2", "3", "5", "1", "6", "9999"})[static_cast<std::size_t>(i)]);
    EXPECT_EQ(line("projectmeta.txt", 16), "2,201,501:");
}

TEST_F(FrontendNodeDelete, TheOnlyNodeAndNumbersOutOfRange) {
    make({{"a.txt", 105, {}}}, {"0"});
    auto before = snapshot();
    for (int k : {0, -1, 2, 9999}) EXPECT_FALSE(hm::fe::deleteNode(net(), k).ok) << k;
    EXPECT_FALSE(hm::fe::changeNodeNumber(net(), 1, 2).ok);
    EXPECT_FALSE(hm::fe::changeNodeNumber(net(), 0, 1).ok);
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(hm::fe::deleteNode(net(), 1).ok);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(std::filesystem::exists(project() / "a.txt"));
    EXPECT_EQ(count_, 0);
}

TEST(FrontendRenumbering, HydroAndPresetLines) {
    const auto del2 = hm::fe::NodeNumberMap::deletion(5, 2);
    EXPECT_EQ(hm::fe::renumberHydroLine("on01,hw2,tw4,xx5:", del2).value(), "on00,hw0,tw3,xx5:");
    EXPECT_EQ(hm::fe::renumberHydroLine("on01,HW5,tw1", del2).value(), "on01,HW4,tw1:");
    EXPECT_FALSE(hm::fe::renumberHydroLine("on01,hw1,tw0:", del2));
    // A tag read trimmed, as the engine reads it: the blanks before it stay.
    EXPECT_EQ(hm::fe::renumberHydroLine("on01, hw5, tw2:", del2).value(), "on00, hw4, tw0:");
    EXPECT_EQ(hm::fe::renumberHydroLine(" on01,\thw2 ,tw1", del2).value(), "on00,\thw0,tw1:");
    struct Case {
        const char* line;
        const char* after;
    } cases[] = {{"3,101,205,310:", "2,101,210:"}, {"2,205,206", "1,101:"},
                 {"2,1205,1227", "2,1105,1127"}};
    const auto del2of12 = hm::fe::NodeNumberMap::deletion(12, 2);
    for (const Case& c : cases) EXPECT_EQ(hm::fe::renumberPresetLine(c.line, del2of12).value(), c.after) << c.line;
    // A line whose codes do not change is left as it is, after a deletion too.
    for (const char* kept : {"0", "1,101:", "2,101,1305", "2,101;105;"})
        EXPECT_FALSE(hm::fe::renumberPresetLine(kept, hm::fe::NodeNumberMap::deletion(12, 2))) << kept;
    EXPECT_FALSE(hm::fe::renumberPresetLine("1,101:", hm::fe::NodeNumberMap::insertion(5, 2)));
    EXPECT_EQ(hm::fe::renumberPresetLine("1,205:", hm::fe::NodeNumberMap::insertion(5, 2)).value(), "1,305:");
}

}  // namespace
}  // namespace hmtest
