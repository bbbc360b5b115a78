// Tests of the soil moisture against runoff coefficient reader: where the row count
// stands, how many rows are kept, refused headers and broken counts.

#include "engine/models/smro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

// The tests hand lines of text to read(), which writes them to set.smr in a temporary folder and
// has ReadSmroFile fill the table from it. They then compare the table, inUse and the messages
// caught by the sink. Each case builds its own SmroRead, so rows, messages and inUse from one case
// can't reach the next. A refused header is expected to give a message and return, while a broken
// count, missing rows or a missing file must throw.
struct SmroRead {
    hmtest::TempDir dir;
    hm::RecordingMessageSink sink;
    // Holds a reference to sink, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    hm::ScopedMessageSink scoped{sink};
    SmroTable table;
    std::int32_t inUse = 1;

    void read(const std::vector<std::string>& lines) {
        hmtest::writeLines(dir / "set.smr", lines);
        ReadSmroFile(table, inUse, (dir / "set.smr").string());
    }
};

std::vector<std::string> withRows(std::vector<std::string> head, int rows) {
    // Row r reads "r*10,r.5", so 25 rows run to "240,24.5" and a table cut at 20 ends on row 19
    // with 190 and 19.5.
    for (int r = 0; r < rows; ++r) head.push_back(std::to_string(r * 10) + "," + std::to_string(r) + ".5");
    return head;
}

}  // namespace

TEST(SmroFile, RowCountLineAndRows) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::int32_t rows;
        float lastMoisture, lastCoefficient;
    };
    const Case cases[] = {
        {"count after a title and a blank-free text line",
         {"*smro HM set", "Catchment A", "3", "0,0", "50,0.2", "150,0.6"}, 3, 150.0f, 0.6f},
        {"count on line 1", {"*smro", "2", "10;0.1", "20:0.3"}, 2, 20.0f, 0.3f},
        {"count on line 3 after two titles", {"*smro", "title", "units mm", "1", "5,0.05"}, 1, 5.0f, 0.05f},
        {"25 rows keep the first 20", withRows({"*smro", "25"}, 25), 20, 190.0f, 19.5f},
        {"a count of 20 keeps 20", withRows({"*smro", "20"}, 20), 20, 190.0f, 19.5f},
        {"a count of 0 reads nothing", {"*smro", "0", "5,0.5"}, 0, 0.0f, 0.0f},
        {"a text coefficient reads 0", {"*smro", "1", "40,high"}, 1, 40.0f, 0.0f},
        {"no count line among lines 1 to 3", {"*smro", "a", "b", "c", "2", "1,1"}, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmroRead r;
        r.read(c.lines);
        EXPECT_EQ(r.table.rowCount, c.rows);
        // With 0 rows, c.rows - 1 would be -1, which the cast turns into a huge index.
        if (c.rows > 0) {
            const auto last = static_cast<std::size_t>(c.rows - 1);
            EXPECT_FLOAT_EQ(r.table.soilMoisture[last], c.lastMoisture);
            EXPECT_FLOAT_EQ(r.table.runoffCoefficient[last], c.lastCoefficient);
        }
        // Cutting 25 rows to 20, or finding no count line, must also pass without a message.
        EXPECT_TRUE(r.sink.texts.empty());
        EXPECT_EQ(r.inUse, 1);  // only a refused header changes it
    }
}

TEST(SmroFile, HeaderIsCaseSensitiveAndRefusalClearsUse) {
    SmroRead r;
    r.read({"*SMRO", "1", "5,0.5"});
    EXPECT_EQ(r.table.rowCount, 0);
    EXPECT_EQ(r.inUse, 0);
    // Stops the test here if the count is wrong, so texts[0] is not read from an empty list.
    ASSERT_EQ(r.sink.texts.size(), 1u);
    EXPECT_EQ(r.sink.texts[0], (r.dir / "set.smr").string() + " is not a SM vs RO definition file");
}

TEST(SmroFile, BrokenCountsAndMissingRowsEndTheReading) {
    {
        SCOPED_TRACE("12, passes the character test but is no whole number");
        SmroRead r;
        EXPECT_THROW(r.read({"*smro", "12,", "1,1"}), hm::ConversionError);
    }
    {
        SCOPED_TRACE("an empty count line");
        SmroRead r;
        EXPECT_THROW(r.read({"*smro", "", "1,1"}), hm::ConversionError);
    }
    {
        SCOPED_TRACE("fewer rows than announced");
        SmroRead r;
        EXPECT_THROW(r.read({"*smro", "3", "1,1"}), hm::FileError);
    }
    {
        SCOPED_TRACE("no file");
        SmroRead r;
        SmroTable t;
        std::int32_t inUse = 0;
        // Calls the reader directly because read() would create its file first.
        EXPECT_THROW(ReadSmroFile(t, inUse, (r.dir / "nothing.smr").string()), hm::FileError);
    }
}
