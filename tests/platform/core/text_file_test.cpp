/*
 * Checks the writing and reading of text files on a real file system, each test that needs files
 * using a temporary folder of its own. The writer turns each LF it is given into CR LF and is
 * followed from opening to closing, including what it does when something else bears or takes the
 * file's name. The reader is followed line by line, with and without a limit on the length of a
 * line. The last test covers the reason given for a file that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "platform/core/text_file.h"
#include "support/test_support.h"

TEST(TextFile, OutFileEndsLinesWithCrlfAndAppends) {
    hmtest::TempDir dir;
    {
        hm::OutFile f;
        ASSERT_TRUE(f.open(dir / "r.csv"));
        // 2.25 is exact in binary and lies halfway between 2.2 and 2.3; printf rounds such a tie
        // to the even digit, hence 2.2 below.
        f.printf("%d,%0.1f\n", 3, 2.25);
        // The text stops without a line end, so the "\n" appended by the second opening completes
        // the line "b" and does not add an empty one.
        f.write("a\nb");
        ASSERT_TRUE(f.close());
    }
    {
        hm::OutFile f;
        ASSERT_TRUE(f.open(dir / "r.csv", true));
        f.write("\n");
    }  // closed by its destructor: nothing buffered is lost
    EXPECT_EQ(hmtest::readFile(dir / "r.csv"), "3,2.2\r\na\r\nb\r\n");
}

TEST(TextFile, OutFileReportsFailures) {
    hm::OutFile f;
    // A missing folder already fails the opening; it is not created.
    EXPECT_FALSE(f.open("/nonexistent/folder/r.csv"));
    // A file that cannot take its name when it is closed (a folder took it meanwhile) fails,
    // and leaves no temporary file behind.
    hmtest::TempDir dir;
    hm::OutFile late;
    ASSERT_TRUE(late.open(dir / "r.csv"));
    late.write(std::string(3u << 20, 'x'));
    std::filesystem::create_directory(dir / "r.csv");
    // A rename cannot put a file over a folder, and a folder with something in it cannot be taken
    // away by a plain remove.
    std::filesystem::create_directory(dir / "r.csv" / "inside");
    // The failure shows only in what close() returns, so a caller that leaves closing to the
    // destructor does not learn of it.
    EXPECT_FALSE(late.close());
    std::size_t entries = 0;
    // The iterator does not go into subfolders, so the one entry expected is the folder r.csv
    // itself.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1u);
}

TEST(TextFile, LineReaderReadsWholeLinesOfEitherEnd) {
    hmtest::TempDir dir;
    std::string longLine(100000, '7');
    // CR LF and LF are mixed on purpose: the empty line between two LFs must be kept, and "last"
    // must be read although no line end follows it.
    hmtest::writeFile(dir / "s.txt", "a,b\r\n" + longLine + "\n\nlast");
    hm::LineReader r;
    ASSERT_TRUE(r.open(dir / "s.txt"));
    std::string line;
    std::vector<std::string> got;
    while (r.readLine(line)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a,b", longLine, "", "last"}));
}

// Whatever already bears a result file's name is replaced by the finished file, never opened
// for writing: a pipe would block the writer for ever, a link would be written through.
TEST(TextFile, OutFileReplacesWhatBearsItsName) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and are given the folder as
        // an argument.
        void (*prepare)(const fs::path& dir);
        bool append;
        const char* expected;  // the file's text afterwards
    };
    // Appending keeps old text only where a plain file bears the name. With a link the target's
    // text is not carried over, so the result is "new" alone and not "input" followed by "new".
    const Case cases[] = {
        {"nothing there", [](const fs::path&) {}, false, "new\r\n"},
        {"a plain file", [](const fs::path& d) { hmtest::writeFile(d / "r.csv", "old\r\n"); }, false, "new\r\n"},
        {"a plain file, appended", [](const fs::path& d) { hmtest::writeFile(d / "r.csv", "old\r\n"); }, true,
         "old\r\nnew\r\n"},
        {"a pipe", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "r.csv").c_str(), 0600), 0); }, false, "new\r\n"},
        {"a pipe, appended", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "r.csv").c_str(), 0600), 0); }, true,
         "new\r\n"},
        {"a link to an input", [](const fs::path& d) { fs::create_symlink(d / "input.txt", d / "r.csv"); }, false,
         "new\r\n"},
        {"a link to an input, appended",
         [](const fs::path& d) { fs::create_symlink(d / "input.txt", d / "r.csv"); }, true, "new\r\n"},
        {"a link outside the folder",
         [](const fs::path& d) { fs::create_symlink(d / "outside" / "kept.txt", d / "r.csv"); }, false, "new\r\n"},
        {"a dangling link", [](const fs::path& d) { fs::create_symlink(d / "none.txt", d / "r.csv"); }, false,
         "new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        hmtest::writeFile(dir / "input.txt", "input\r\n");
        hmtest::writeFile(dir.path() / "outside" / "kept.txt", "kept\r\n");
        // This runs after both targets are written, so that the links to them lead to real files.
        // A failed ASSERT inside it leaves only the lambda, not the test.
        c.prepare(dir.path());
        {
            hm::OutFile f;
            ASSERT_TRUE(f.open(dir / "r.csv", c.append));
            f.write("new\n");
            ASSERT_TRUE(f.close());
        }
        // symlink_status does not follow a link; with plain status a link left in place would pass
        // as the regular file it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "r.csv")));
        EXPECT_EQ(hmtest::readFile(dir / "r.csv"), c.expected);
        EXPECT_EQ(hmtest::readFile(dir / "input.txt"), "input\r\n");
        EXPECT_EQ(hmtest::readFile(dir.path() / "outside" / "kept.txt"), "kept\r\n");
        // No temporary file is left beside it.
        std::size_t files = 0;
        // The two files are input.txt and r.csv; the folder "outside" is not counted.
        for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_directory() ? 0 : 1;
        EXPECT_EQ(files, 2u);
    }
}

TEST(TextFile, OutFileRefusesAFolderOfItsName) {
    hmtest::TempDir dir;
    std::filesystem::create_directory(dir / "r.csv");
    hm::OutFile f;
    // A folder already there is refused on opening, unlike one that appears later, which is
    // noticed on closing.
    EXPECT_FALSE(f.open(dir / "r.csv"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "r.csv"));
}

TEST(TextFile, LineReaderStopsALineAtItsLimit) {
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "s.txt", "first\n" + std::string(50, 'x') + "\nnext\n");
    hm::LineReader r;
    ASSERT_TRUE(r.open(dir / "s.txt"));
    std::string line;
    bool tooLong = false;
    ASSERT_TRUE(r.readLine(line, 10, tooLong));
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(line, "first");
    // A line over the limit still returns true, with its first 10 characters; only the flag tells
    // it from a whole line, so callers have to test it.
    ASSERT_TRUE(r.readLine(line, 10, tooLong));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(line, std::string(10, 'x'));
    // The reading ends at the limit: nothing after the long line's first characters is read.
    EXPECT_FALSE(r.isOpen());
    EXPECT_FALSE(r.readLine(line, 10, tooLong));
}

TEST(TextFile, LineReaderLimitCountsNoLineEnd) {
    struct Case {
        std::string text;
        bool tooLong;
        std::string line;
    };
    // The limit of 10 applies to the text alone: ten characters with CR LF fit although they take
    // 12 bytes, while an eleventh character makes the line too long.
    const Case cases[] = {
        {std::string(10, 'x') + "\r\nnext\n", false, std::string(10, 'x')},
        {std::string(10, 'x') + "\nnext\n", false, std::string(10, 'x')},
        {std::string(10, 'x') + "\r", false, std::string(10, 'x')},
        {std::string(10, 'x'), false, std::string(10, 'x')},
        {std::string(10, 'x') + "\rx\n", false, std::string(10, 'x')},  // CR alone ends a line
        {std::string(11, 'x') + "\r\n", true, std::string(10, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        hmtest::TempDir dir;
        hmtest::writeFile(dir / "s.txt", c.text);
        hm::LineReader r;
        ASSERT_TRUE(r.open(dir / "s.txt"));
        std::string line;
        bool tooLong = false;
        ASSERT_TRUE(r.readLine(line, 10, tooLong));
        EXPECT_EQ(tooLong, c.tooLong);
        EXPECT_EQ(line, c.line);
    }
}

// A file that cannot be read is refused with the reason the system gives for it.
TEST(TextFile, OpenFailureReasonIsTheSystems) {
    hmtest::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The expected texts come from strerror, so the test does not depend on the system's wording.
    EXPECT_EQ(hm::OpenFailureReason(dir / "none.txt"), std::strerror(ENOENT));
    EXPECT_EQ(hm::OpenFailureReason(dir / "folder"), std::strerror(EISDIR));
    // No system error stands for this case, so the text is a fixed one. Opening a pipe for reading
    // normally waits for a writer, so the answer must come without such a wait.
    EXPECT_EQ(hm::OpenFailureReason(dir / "pipe"), "not a regular file");
    EXPECT_EQ(hm::OpenFailureReason(std::nullopt, dir / "none.txt"), std::strerror(ENOENT));
    // The first path's reason wins when both fail: the folder is named, not the missing file.
    // Without a first path, as above, the second one gives the reason.
    EXPECT_EQ(hm::OpenFailureReason(dir / "folder", dir / "none.txt"), std::strerror(EISDIR));
}
