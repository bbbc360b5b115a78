#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "platform/core/file_limits.h"
#include "platform/core/messages.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

using hm::TextLines;

// LF ends a line, a run of CRs before an LF is one line end, a lone CR ends a line, and a
// UTF-8 byte-order mark at the start is dropped, alike in text held in memory, in a file read
// whole, in a file read within the limits of a project file and in a file read a line at a
// time; a file whose lines end in CR CR LF is named once by each reader that reads a file.
TEST(TextLines, EveryReaderSplitsTheSameLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        bool named = false;  // said to end its lines in CR CR LF
    };
    const std::string mark(hm::kByteOrderMark);
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},                   // a final line end adds no empty line
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}}, // an empty last line is kept
        {"a\r\nb", {"a", "b"}},
        {"x\ry\r", {"x", "y"}},             // CR alone ends a line
        {"x\r\ry\n\nz", {"x", "", "y", "", "z"}},
        {"x\n\r\ny", {"x", "", "y"}},
        {mark + "13\r\n1", {"13", "1"}},    // the mark is no part of the first line
        {mark, {}},
        {mark + mark + "a", {mark + "a"}},  // only one mark, at the start, is dropped
        {"a" + mark, {"a" + mark}},
        {"\xEF\xBBx\r", {"\xEF\xBBx"}},    // the start of a mark alone is text
        {"a\nb", {"a", "b"}},
        {"a\r\r\nb\r\r\n", {"a", "b"}, true},          // a CR LF file converted once more
        {"a\r\r\r\nb\r\r\r\n", {"a", "b"}, true},    // and twice more
        {"a\r\r\n\r\r\nb", {"a", "", "b"}, true},      // an empty line keeps its place
        {"a\r\r\nb\r\r", {"a", "b", ""}, true},        // trailing CRs before no LF each end a line
        {"a\r", {"a"}},                                  // a trailing lone CR ends the last line
        {"a\r\r", {"a", ""}},
        {"\r\r\n\r\r\n", {"", ""}, true},
        {mark + "\r\r\na", {"", "a"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(TextLines::fromText(c.text).lines(), c.lines);
        EXPECT_EQ(TextLines::fromText(c.text).carriageReturnRuns(), c.named);
        // Each reader reads its own copy, so that each names it (a file is named once a run).
        const auto readBy = [&](const std::string& reader, const std::function<std::vector<std::string>(
                                                                const std::filesystem::path&)>& read) {
            SCOPED_TRACE(reader);
            hmtest::TempDir dir;
            hmtest::writeFile(dir / "f.txt", c.text);
            hm::RecordingMessageSink sink;
            const hm::ScopedMessageSink scoped(sink);
            EXPECT_EQ(read(dir / "f.txt"), c.lines);
            EXPECT_EQ(read(dir / "f.txt"), c.lines);
            const std::vector<std::string> named{
                "f.txt: its lines end in CR CR LF (a CR LF file converted once more) - each run of CRs before an "
                "LF is read as one line end"};
            EXPECT_EQ(sink.texts, c.named ? named : std::vector<std::string>{});
        };
        readBy("whole", [](const std::filesystem::path& f) {
            TextLines loaded;
            EXPECT_TRUE(loaded.load(f));
            return loaded.lines();
        });
        readBy("within limits", [](const std::filesystem::path& f) {
            TextLines limited;
            EXPECT_EQ(hm::loadWithinLimits(limited, f, 1000, 10).result, hm::LimitedLoadResult::Loaded);
            return limited.lines();
        });
        readBy("a line at a time", [](const std::filesystem::path& f) {
            hm::LineReader reader;
            EXPECT_TRUE(reader.open(f));
            std::vector<std::string> read;
            for (std::string line; reader.readLine(line);) read.push_back(line);
            return read;
        });
    }
}

// While a gatherer lives (a project opening), the files read with CR CR LF ends are named in
// one message as the outermost gatherer ends, each once, in the order read; a file of other
// line ends is not named, and one gatherer inside another says nothing of its own.
TEST(TextLines, FilesConvertedOnceMoreAreNamedInOneMessage) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "b.txt", "1\r\r\n2\r\r\n");
    hmtest::writeFile(dir / "a.txt", "1\r\r\n");
    hmtest::writeFile(dir / "plain.txt", "1\r\n");
    hmtest::writeFile(dir / "c.txt", "1\r\r\n");
    hm::RecordingMessageSink sink;
    const hm::ScopedMessageSink scoped(sink);
    {
        const hm::CarriageReturnRunsGathered opening;
        for (const char* name : {"b.txt", "a.txt", "plain.txt", "b.txt"}) {
            TextLines lines;
            EXPECT_TRUE(lines.load(dir / name));
        }
        {
            const hm::CarriageReturnRunsGathered inner;
            TextLines lines;
            EXPECT_TRUE(lines.load(dir / "c.txt"));
        }
        EXPECT_EQ(sink.texts, std::vector<std::string>{}) << "said before the opening ended";
    }
    EXPECT_EQ(sink.texts, std::vector<std::string>{
                              "b.txt, a.txt and c.txt: their lines end in CR CR LF (CR LF files converted once more) "
                              "- each run of CRs before an LF is read as one line end"});
    // A first look leaves the naming to the reading after it.
    hmtest::writeFile(dir / "e.txt", "1\r\r\n");
    sink.texts.clear();
    {
        const hm::CarriageReturnRunsLeftToLaterReadings look;
        TextLines lines;
        EXPECT_TRUE(lines.load(dir / "e.txt"));
    }
    EXPECT_EQ(sink.texts, std::vector<std::string>{});
    {
        TextLines lines;
        EXPECT_TRUE(lines.load(dir / "e.txt"));
    }
    EXPECT_EQ(sink.texts.size(), 1u);
    // One file gathered is named as it is without a gatherer.
    hmtest::writeFile(dir / "d.txt", "1\r\r\n");
    sink.texts.clear();
    {
        const hm::CarriageReturnRunsGathered opening;
        TextLines lines;
        EXPECT_TRUE(lines.load(dir / "d.txt"));
    }
    EXPECT_EQ(sink.texts, std::vector<std::string>{"d.txt: its lines end in CR CR LF (a CR LF file converted once "
                                                   "more) - each run of CRs before an LF is read as one line end"});
}

// A run of CRs split over the blocks a file within limits is read in is still one line end:
// a line of the limit before it is taken, the line numbers after it count it once.
TEST(TextLines, ACarriageReturnRunAcrossBlocksIsOneLineEnd) {
    hmtest::TempDir dir;
    const std::size_t block = 64u << 10;
    std::string text = std::string(block - 1, 'x');  // the first CR ends the first block
    text += "\r\r\nshort\r\r\n" + std::string(11, 'y') + "\r\r\n";
    hmtest::writeFile(dir / "f.txt", text);
    hm::RecordingMessageSink sink;
    const hm::ScopedMessageSink scoped(sink);
    TextLines lines;
    const hm::LimitedLoad load = hm::loadWithinLimits(lines, dir / "f.txt", 1u << 20, block - 1);
    EXPECT_EQ(load.result, hm::LimitedLoadResult::Loaded);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{std::string(block - 1, 'x'), "short", std::string(11, 'y')}));
    hmtest::writeFile(dir / "f.txt", text + std::string(block, 'z'));
    const hm::LimitedLoad tooLong = hm::loadWithinLimits(lines, dir / "f.txt", 1u << 20, block - 1);
    EXPECT_EQ(tooLong.result, hm::LimitedLoadResult::LineTooLong);
    EXPECT_EQ(tooLong.line, 3u);
}

// A byte-order mark read is not written back by a save.
TEST(TextLines, SaveWritesNoByteOrderMarkBack) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "f.txt", std::string(hm::kByteOrderMark) + "13\rjn_conf.txt\r");
    TextLines t;
    ASSERT_TRUE(t.load(dir / "f.txt"));
    ASSERT_TRUE(t.save(dir / "f.txt"));
    EXPECT_EQ(hmtest::readFile(dir / "f.txt"), "13\r\njn_conf.txt\r\n");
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

// What an earlier save left at the temporary name is never written through or waited on: a
// link there is removed (its target keeps its text) and a pipe is replaced.
TEST(TextLines, SaveReplacesALinkOrPipeAtItsTemporaryName) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& victim)> make;
    };
    const Case cases[] = {
        {"link", [](const auto& t, const auto& v) { std::filesystem::create_symlink(v, t); }},
        {"pipe", [](const auto& t, const auto&) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hmtest::TempDir dir;
        hmtest::writeFile(dir / "keep.txt", "old\r\n");
        hmtest::writeFile(dir / "victim.txt", "victim\r\n");
        c.make(dir / "keep.txt.tmp-save", dir / "victim.txt");
        EXPECT_TRUE(TextLines({"new"}).save(dir / "keep.txt"));
        EXPECT_EQ(hmtest::readFile(dir / "keep.txt"), "new\r\n");
        EXPECT_EQ(hmtest::readFile(dir / "victim.txt"), "victim\r\n");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "keep.txt.tmp-save")));
    }
}

namespace {
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}
}  // namespace

// A file without any write bit is refused (also when the test runs as root), and left with
// its bytes and mode; a file that is replaced keeps its mode across the rename.
TEST(TextLines, SaveRespectsAndKeepsTheFileMode) {
    hmtest::TempDir dir;
    for (mode_t mode : {0444u, 0400u, 0555u}) {
        SCOPED_TRACE(mode);
        const auto file = dir / "ro.txt";
        hmtest::writeFile(file, "old\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_FALSE(TextLines({"new"}).save(file));
        EXPECT_FALSE(TextLines({"new"}).writeBeside(file).has_value());
        EXPECT_EQ(hmtest::readFile(file), "old\r\n");
        EXPECT_EQ(modeOf(file), mode);
        ::chmod(file.c_str(), 0644);
        std::filesystem::remove(file);
    }
    for (mode_t mode : {0600u, 0640u, 0664u, 0200u}) {
        SCOPED_TRACE(mode);
        const auto file = dir / "rw.txt";
        hmtest::writeFile(file, "old\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(TextLines({"new"}).save(file));
        EXPECT_EQ(modeOf(file), mode);
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(hmtest::readFile(file), "new\r\n");
        std::filesystem::remove(file);
    }
    // Nothing is left beside the files.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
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
