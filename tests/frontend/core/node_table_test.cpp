// The node table built from features.txt and the node files, without a window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "platform/core/file_limits.h"
#include "platform/core/messages.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

// A node file of the lines its kind needs (43 at least): format year 2020, the kind on
// line 7, "none" data files, line 17 "0,0:", links 9999; `set` overrides lines.
std::vector<std::string> nodeFile(int kind, const std::map<int, std::string>& set = {}) {
    // The type's keyword on line 5, as its template holds it: a word no kind has is named.
    // A code of no type row (an older type) keeps a word the kinds know.
    const hm::fe::NodeType* t = hm::fe::nodeType(kind);
    const std::string keyword = t ? std::string(t->keyword) : "confluence";
    std::vector<std::string> l(std::max<std::size_t>(43, hm::fe::nodeFileLinesNeeded(keyword)), "0");
    l[1] = "2020";
    l[7] = std::to_string(kind);
    l[5] = keyword;
    for (int i : {10, 11, 12, 13, 14}) l[static_cast<std::size_t>(i)] = "none";
    l[17] = "0,0:";
    for (int i : {15, 18, 19, 20, 21}) l[static_cast<std::size_t>(i)] = "9999";
    for (const auto& [line, text] : set) l[static_cast<std::size_t>(line)] = text;
    return l;
}

class FrontendNodeTable : public ::testing::Test {
protected:
    // The bytes a list of lines is saved as, through a scratch file.
    std::filesystem::path writeAndRead(const std::vector<std::string>& lines) {
        writeLines(dir_ / "scratch.txt", lines);
        return dir_ / "scratch.txt";
    }
    hm::fe::NodeTableBuild build(const std::vector<std::vector<std::string>>& nodes) {
        std::vector<std::string> features{std::to_string(nodes.size())};
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            std::string name = "n" + std::to_string(k + 1) + ".txt";
            writeLines(dir_ / name, nodes[k]);
            features.push_back(name);
        }
        return hm::fe::BuildNodeTable(table_, count_, hm::TextLines(features),
                                      {dir_.path().string(), (dir_ / "program").string(), (dir_ / "rain").string()});
    }
    TempDir dir_;
    hm::fe::NodeTableEntries table_;
    std::int32_t count_ = 1;
    hm::RecordingMessageSink messages_;
    hm::ScopedMessageSink scoped_{messages_};
};

TEST_F(FrontendNodeTable, FieldsByKind) {
    struct Case {
        int kind;
        std::map<int, std::string> lines;
        int storm, drain, grey, black, power, icon, storage, diversion, head, tail;
    };
    const std::map<int, std::string> links{{15, "5"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"},
                                           {8, "7"}, {33, "2"}, {41, "6"}, {42, "8"}};
    const Case cases[] = {
        {1, links, 1, 2, 3, 4, 5, 1, 0, 0, 0, 0},          // town: four outlets
        {7, links, 1, 2, 9999, 9999, 5, 4, 0, 0, 0, 0},    // rural catchment
        {102, links, 1, 9999, 9999, 9999, 5, 7, 1, 1, 0, 0},  // tank: icon from line 8
        {105, {{8, "7"}, {33, "0"}}, 9999, 9999, 9999, 9999, 9999, 7, 1, 0, 0, 0},
        {107, links, 1, 9999, 9999, 9999, 5, 14, 1, 0, 0, 0},  // wetland: fixed icon
        {500, links, 9999, 9999, 9999, 9999, 9999, 20, 0, 0, 6, 8},
        {203, links, 1, 2, 9999, 9999, 5, 21, 0, 0, 0, 0},
        {10, links, 1, 9999, 9999, 9999, 5, 0, 0, 0, 0, 0},
        {302, links, 1, 9999, 9999, 9999, 5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(build({nodeFile(c.kind, c.lines)}).result, hm::fe::NodeTableResult::Built);
        const hm::fe::LayoutNode& n = *table_[1];
        EXPECT_EQ(n.Kind, c.kind);
        EXPECT_EQ(n.Number, 1);
        EXPECT_EQ(n.FileName, "n1.txt");
        EXPECT_EQ(n.FormatOk, 1);
        EXPECT_EQ(std::vector<int>({n.StormwaterTo, n.DrainageTo, n.GreySewerTo, n.BlackSewerTo, n.PowerFrom}),
                  std::vector<int>({c.storm, c.drain, c.grey, c.black, c.power}));
        EXPECT_EQ(n.IconIndex, c.icon);
        EXPECT_EQ(n.IsStorage, c.storage);
        EXPECT_EQ(n.DiversionOptions, c.diversion);
        EXPECT_EQ(n.HydroHead, c.head);
        EXPECT_EQ(n.HydroTail, c.tail);
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// The data files found go into the record; line 17 is never rewritten by the build.
TEST_F(FrontendNodeTable, DataFileFlagsLeaveLine17AsItIs) {
    writeFile(dir_ / "program" / "cal.csv", "x");
    writeFile(dir_ / "rain" / "raindata" / "r.rai", "x");
    writeFile(dir_ / "program" / "raindata" / "grid.txt", "x");
    writeFile(dir_ / "program" / "e.evp", "x");
    writeFile(dir_ / "program" / "lake.feva", "x");
    struct Case {
        std::map<int, std::string> lines;
        int flags;
    };
    const Case cases[] = {
        {{{12, "cal.csv"}, {17, "4;2;"}}, 4},
        {{{12, "gone.csv"}, {17, "4;2;"}}, 0},
        {{{12, "cal.csv"}, {17, "4;2"}}, 4},  // no trailing separator
        {{{10, "r.rai"}, {13, "grid.txt"}, {11, "e.evp"}, {14, "lake.feva"}, {17, "0:"}}, 43},
        {{{10, "none"}, {17, "1,3:"}}, 0},
        {{{12, "gone.csv"}, {17, ";2:"}}, 0},  // unreadable flags
    };
    for (const Case& c : cases) {
        const std::vector<std::string> file = nodeFile(7, c.lines);
        SCOPED_TRACE(file[17]);
        ASSERT_EQ(build({file}).result, hm::fe::NodeTableResult::Built);
        EXPECT_EQ(table_[1]->DataFiles, c.flags);
        EXPECT_EQ(readFile(dir_ / "n1.txt"), readFile(writeAndRead(file)));
    }
}

TEST_F(FrontendNodeTable, EmptyListAndFormatYear) {
    ASSERT_EQ(build({}).result, hm::fe::NodeTableResult::Built);
    EXPECT_EQ(count_, 0);
    ASSERT_NE(table_[0], nullptr);
    EXPECT_EQ(table_[0]->StormwaterTo, 0);  // the add template is only zero-filled

    EXPECT_EQ(build({nodeFile(7, {{1, "2020"}})}).result, hm::fe::NodeTableResult::Built);
    std::vector<std::string> old = nodeFile(7, {{1, "2019"}, {12, "none"}, {17, "4,0:"}});
    hm::fe::NodeTableBuild b = build({nodeFile(1), old});
    EXPECT_EQ(b.result, hm::fe::NodeTableResult::FormatTooOld);
    EXPECT_EQ(table_[2]->FormatOk, 0);
    hm::TextLines after;
    ASSERT_TRUE(after.load(dir_ / "n2.txt"));
    EXPECT_EQ(after.lines(), old);  // nothing of it rewritten
}

// A node file that does not fit its kind is named, read as far as it can be and left as
// it is; only a file that cannot be read, or a node list that cannot be held, stops the
// build.
TEST_F(FrontendNodeTable, FilesThatDoNotFitTheirKindAreNamed) {
    std::vector<std::string> shortTown = nodeFile(1, {{18, "4"}});
    shortTown.erase(shortTown.begin() + 16);  // the flags move up to line 16, the storm outlet to 17
    std::vector<std::string> shortCatchment = nodeFile(7);
    shortCatchment.resize(12);
    // A power node's and an external store's file of the lines their engine readers read; the
    // power node's one line shorter.
    namespace nf = hm::nodefile;
    std::vector<std::string> enginePower = nodeFile(hm::fe::kTypePower);
    enginePower.resize(nf::LinesTheEngineReads(nf::power::kLayout));
    std::vector<std::string> engineExternal = nodeFile(hm::fe::kTypeExternal);
    engineExternal.resize(nf::LinesTheEngineReads(nf::external::kLayout));
    std::vector<std::string> shortPower = enginePower;
    shortPower.pop_back();
    struct Case {
        const char* name;
        std::vector<std::string> file;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"fits", nodeFile(30), {}},
        {"no type", nodeFile(0, {{5, "confluence"}}), {"n1.txt - Possible error in type"}},
        {"position", nodeFile(7, {{2, "east"}}), {"n1.txt line 3 must be a number, not 'east'"}},
        {"empty link", nodeFile(7, {{18, " "}}), {"n1.txt line 19 must be a number, not ' '"}},
        {"line missing", shortTown, {"n1.txt has 68 lines, 69 are needed: add line 69 (twn2_base.txt in the data folder's files folder holds it)"}},
        {"short", shortCatchment, {"n1.txt has 12 lines, 37 are needed: add lines 13 to 37 (cat_base.txt in the data folder's files folder holds them)"}},
        {"power of the engine's lines", enginePower, {}},
        {"external store of the engine's lines", engineExternal, {}},
        {"power a line short", shortPower, {"n1.txt has 39 lines, 40 are needed: add line 40 (elc_base.txt in the data folder's files folder holds it)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = readFile(writeAndRead(c.file));
        hm::fe::NodeTableBuild b = build({c.file});
        ASSERT_EQ(b.result, hm::fe::NodeTableResult::Built);
        EXPECT_EQ(b.problems, c.problems);
        EXPECT_EQ(readFile(dir_ / "n1.txt"), before);
        EXPECT_TRUE(messages_.texts.empty());
        ASSERT_NE(table_[1], nullptr);
        EXPECT_EQ(table_[1]->FileName, "n1.txt");
    }
    // What cannot be read at all: a missing line reads as no link, a bad number as 0.
    build({shortCatchment});
    EXPECT_EQ(table_[1]->StormwaterTo, 9999);
    build({nodeFile(7, {{2, "east"}})});
    EXPECT_EQ(table_[1]->WorldX, 0);

    EXPECT_THROW(hm::fe::BuildNodeTable(table_, count_, hm::TextLines({"1", "absent.txt"}), {dir_.path().string(), "", ""}),
                 hm::FileError);
    EXPECT_EQ(hm::fe::BuildNodeTable(table_, count_, hm::TextLines({"1", "../n1.txt"}), {dir_.path().string(), "", ""}).result,
              hm::fe::NodeTableResult::BadFileName);
    hm::TextLines tooMany({"1000"});
    for (int k = 1; k <= 1000; ++k) tooMany.add("n" + std::to_string(k) + ".txt");
    EXPECT_EQ(hm::fe::BuildNodeTable(table_, count_, tooMany, {dir_.path().string(), "", ""}).result,
              hm::fe::NodeTableResult::TooManyNodes);
    // A blank line among the node lines is refused, naming its line, before anything is read.
    const hm::fe::NodeTableBuild blank =
        hm::fe::BuildNodeTable(table_, count_, hm::TextLines({"2", "", "n1.txt"}), {dir_.path().string(), "", ""});
    EXPECT_EQ(blank.result, hm::fe::NodeTableResult::BadFileName);
    EXPECT_EQ(blank.detail.rfind("features.txt line 2: a blank line among the node file names", 0), 0u) << blank.detail;
}

// A node file far past the limits is named and not read past them; every other node is
// read as it stands.
TEST_F(FrontendNodeTable, FilesPastTheLimitsAreNamedAndNotRead) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"a sparse file of 1 GiB",
         [](const std::filesystem::path& p) { ASSERT_EQ(::truncate(p.c_str(), 1LL << 30), 0); },
         hm::fileTooLargeMessage("n2.txt", std::uintmax_t{1} << 30, hm::kLargestNodeFileBytes)},
        {"a line far too long",
         [](const std::filesystem::path& p) { writeFile(p, "1\r\n" + std::string(hm::kLongestLine + 10, '7') + "\r\n"); },
         hm::lineTooLongMessage("n2.txt", 1, hm::kLongestLine)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> nodes{nodeFile(7, {{18, "3"}}), nodeFile(102, {{8, "7"}}),
                                                    nodeFile(1, {{19, "1"}})};
        for (std::size_t k = 0; k < nodes.size(); ++k) writeLines(dir_ / ("n" + std::to_string(k + 1) + ".txt"), nodes[k]);
        c.spoil(dir_ / "n2.txt");
        const auto built = hm::fe::BuildNodeTable(table_, count_, hm::TextLines({"3", "n1.txt", "n2.txt", "n3.txt"}),
                                                  {dir_.path().string(), "", ""});
        ASSERT_EQ(built.result, hm::fe::NodeTableResult::Built);
        EXPECT_EQ(built.problems, std::vector<std::string>{c.message});
        EXPECT_LT(built.bytesRead, 2 * hm::kLongestLine + 4096);
        EXPECT_EQ(count_, 3);
        EXPECT_EQ(table_[1]->Kind, 7);
        EXPECT_EQ(table_[1]->StormwaterTo, 3);
        EXPECT_EQ(table_[3]->Kind, 1);
        EXPECT_EQ(table_[3]->DrainageTo, 1);
        // The refused node keeps its number and name, and links to nothing.
        EXPECT_EQ(table_[2]->Number, 2);
        EXPECT_EQ(table_[2]->FileName, "n2.txt");
        EXPECT_EQ(table_[2]->StormwaterTo, hm::fe::kNoNode);
        EXPECT_EQ(table_[2]->PowerFrom, hm::fe::kNoNode);
    }
}

}  // namespace
}  // namespace hmtest
