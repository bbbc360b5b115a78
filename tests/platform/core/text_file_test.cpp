#include <gtest/gtest.h>

#include "platform/core/text_file.h"
#include "support/test_support.h"

TEST(TextFile, OutFileEndsLinesWithCrlfAndAppends) {
    hmtest::TempDir dir;
    {
        hm::OutFile f;
        ASSERT_TRUE(f.open(dir / "r.csv"));
        f.printf("%d,%0.1f\n", 3, 2.25);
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
    EXPECT_FALSE(f.open("/nonexistent/folder/r.csv"));
    hm::OutFile full;
    if (full.open("/dev/full")) {
        full.write(std::string(3u << 20, 'x'));
        EXPECT_FALSE(full.close());
    }
}

TEST(TextFile, LineReaderReadsWholeLinesOfEitherEnd) {
    hmtest::TempDir dir;
    std::string longLine(100000, '7');
    hmtest::writeFile(dir / "s.txt", "a,b\r\n" + longLine + "\n\nlast");
    hm::LineReader r;
    ASSERT_TRUE(r.open(dir / "s.txt"));
    std::string line;
    std::vector<std::string> got;
    while (r.readLine(line)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a,b", longLine, "", "last"}));
}
