#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/file_limits.h"
#include "support/test_support.h"

TEST(FileLimits, PlainFileNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"node.txt", true},   {"N 1.TXT", true},           {"", false},
        {".", false},         {"..", false},               {"../elsewhere/node.txt", false},
        {"/etc/passwd", false}, {"sub\\node.txt", false},  {"C:\\data\\node.txt", false},
        {"..node.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hm::plainFileName(c.name), c.plain);
    }
}

// A node file listed twice is named with both of its lines (from 0), its names compared
// without regard to letter case or blanks around them; lines not listed as node files (the
// count, blank lines) take no part.
TEST(FileLimits, NodeFileListedTwice) {
    struct Case {
        const char* what;
        std::vector<std::string> features;
        std::vector<std::size_t> fileLines;
        const char* message;  // nullptr: none
    };
    const std::string tail = " - each node needs a node file of its own";
    const Case cases[] = {
        {"every file once", {"3", "a.txt", "b.txt", "ab.txt"}, {1, 2, 3}, nullptr},
        {"the same name twice", {"3", "a.txt", "b.txt", "a.txt"}, {1, 2, 3}, "line 2 and line 4 (a.txt)"},
        {"another letter case", {"2", "Ct_Rural.txt", "ct_rural.TXT"}, {1, 2},
         "line 2 (Ct_Rural.txt) and line 3 (ct_rural.TXT)"},
        {"blanks around a name", {"2", "a.txt ", " a.txt"}, {1, 2}, "line 2 and line 3 (a.txt)"},
        {"two files twice and one three times",
         {"6", "a.txt", "b.txt", "b.txt", "a.txt", "c.txt", "b.txt"},
         {1, 2, 3, 4, 5, 6},
         "line 3 and line 4 (b.txt), line 2 and line 5 (a.txt), line 3 and line 7 (b.txt)"},
        {"a line not listed as a node file", {"1", "a.txt", "a.txt"}, {1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hm::TextLines features;
        for (const std::string& line : c.features) features.add(line);
        const std::optional<std::string> message = hm::repeatedNodeFileMessage(features, c.fileLines);
        if (!c.message) {
            EXPECT_FALSE(message) << *message;
            continue;
        }
        EXPECT_EQ(message.value_or(""), "features.txt lists a node file twice: " + std::string(c.message) + tail);
    }
}

TEST(FileLimits, LoadsWithinLimitsAndRefusesBeyond) {
    hmtest::TempDir dir;
    const auto ok = dir.path() / "ok.txt";
    hmtest::writeFile(ok, "a\r\nbb\ncc");
    hm::TextLines lines;
    auto r = hm::loadWithinLimits(lines, ok, 100, 4);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::Loaded);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"a", "bb", "cc"}));

    // A line of exactly the limit is taken, its CR not counted; one more character is not.
    hmtest::writeFile(ok, "abcd\r\nx\r\n");
    EXPECT_EQ(hm::loadWithinLimits(lines, ok, 100, 4).result, hm::LimitedLoadResult::Loaded);
    hmtest::writeFile(ok, "x\r\nabcde\r\n");
    r = hm::loadWithinLimits(lines, ok, 100, 4);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::LineTooLong);
    EXPECT_EQ(r.line, 1u);
    EXPECT_TRUE(lines.empty());

    // Lines ended by CR alone are lines while the file is read in blocks too: many lines of
    // the limit are taken, one beyond it is refused by its index.
    std::string crOnly;
    for (int i = 0; i < 200; ++i) crOnly += std::string(1000, 'x') + "\r";
    hmtest::writeFile(ok, crOnly);
    EXPECT_EQ(hm::loadWithinLimits(lines, ok, 1u << 20, 1000).result, hm::LimitedLoadResult::Loaded);
    EXPECT_EQ(lines.size(), 200u);
    hmtest::writeFile(ok, crOnly + std::string(1001, 'x') + "\r");
    r = hm::loadWithinLimits(lines, ok, 1u << 20, 1000);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::LineTooLong);
    EXPECT_EQ(r.line, 200u);

    r = hm::loadWithinLimits(lines, ok, 5, 100);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::TooLarge);
    EXPECT_EQ(r.bytesRead, 0u);

    EXPECT_EQ(hm::loadWithinLimits(lines, dir.path() / "none.txt").result, hm::LimitedLoadResult::Unreadable);
    EXPECT_EQ(hm::loadWithinLimits(lines, dir.path()).result, hm::LimitedLoadResult::Unreadable);
}

TEST(FileLimits, HugeSparseLineIsNotReadWhole) {
    // A sparse file of 1 GiB in one line: refused once the line limit is passed, after reading
    // little more than the limit.
    hmtest::TempDir dir;
    const auto big = dir.path() / "big.txt";
    hmtest::writeFile(big, "1\r\n");
    ASSERT_EQ(::truncate(big.c_str(), 1LL << 30), 0);
    hm::TextLines lines;
    auto r = hm::loadWithinLimits(lines, big, std::uintmax_t{1} << 31);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::LineTooLong);
    EXPECT_EQ(r.line, 1u);
    EXPECT_LT(r.bytesRead, 4 * hm::kLongestLine);
    // Under the node-file size limit, the same file is refused before anything is read.
    r = hm::loadWithinLimits(lines, big);
    EXPECT_EQ(r.result, hm::LimitedLoadResult::TooLarge);
    EXPECT_EQ(r.bytesRead, 0u);
    EXPECT_EQ(hm::fileTooLargeMessage("big.txt", r.size, hm::kLargestNodeFileBytes),
              "big.txt is 1073741824 bytes, far larger than any file of its kind (at most 4194304) - it is not read");
}
