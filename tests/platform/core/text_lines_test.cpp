#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "platform/core/text_lines.h"
#include "support/test_support.h"

using hm::TextLines;

TEST(TextLines, SplitsEitherLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},                   // a final line end adds no empty line
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}}, // an empty last line is kept
        {"a\r\nb", {"a", "b"}},
        {"x\ry\n", {"x\ry"}},               // a lone CR inside a line is text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextLines::fromText(c.text).lines(), c.lines);
    }
}

TEST(TextLines, SaveWritesCrlfAndLoadsBack) {
    hmtest::TempDir dir;
    TextLines t({"one", "", "three"});
    ASSERT_TRUE(t.save(dir / "f.txt"));
    EXPECT_EQ(hmtest::readFile(dir / "f.txt"), "one\r\n\r\nthree\r\n");
    TextLines back;
    ASSERT_TRUE(back.load(dir / "f.txt"));
    EXPECT_EQ(back.lines(), t.lines());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()), 1);
}

TEST(TextLines, FailedSaveKeepsTheOldFile) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "keep.txt", "old\r\n");
    // A folder in the way of the temporary file makes the save fail before the rename.
    std::filesystem::create_directory(dir / "keep.txt.tmp-save");
    EXPECT_FALSE(TextLines({"new"}).save(dir / "keep.txt"));
    EXPECT_EQ(hmtest::readFile(dir / "keep.txt"), "old\r\n");
}

TEST(TextLines, MissingFileAndMissingLine) {
    TextLines t;
    EXPECT_FALSE(t.load("/nonexistent/folder/file.txt"));
    EXPECT_TRUE(t.empty());
    TextLines two({"a", "b"});
    EXPECT_EQ(two.at(1), "b");
    EXPECT_THROW(two.at(2), hm::FileError);
}

TEST(TextLines, OnlyRegularFilesAreRead) {
    // A folder would fail inside the file library; the zero device and a pipe with no
    // writer would be read, or wait, for ever.
    hmtest::TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    for (const std::filesystem::path& p : {dir / "folder.txt", std::filesystem::path("/dev/zero"), dir / "pipe.txt"}) {
        SCOPED_TRACE(p.string());
        TextLines t({"old"});
        EXPECT_FALSE(t.load(p));
        EXPECT_TRUE(t.empty());
    }
}
