// Tests of the FEVA table files: header, unit words, rows, limits and the junction's variant.

#include "engine/models/feva.h"
#include "engine/models/catchment.h"
#include "engine/models/wetland.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;
namespace fs = std::filesystem;

// Small table files are written to a temporary folder and read back, and the tests compare the
// filled table and the messages caught by a recording sink. Failures come in two forms that the
// tests keep apart: a wrong first line leaves one message in the sink, while a file that cannot be
// opened throws FevaFileMissing and leaves the sink empty. In both the caller's table must keep
// its old values. The unit factors and the field splitter are also called directly, without a
// file.
const std::string kHeader = "FEVA file does not have the correct header \n";

// A file with the given unit line, row count line and rows.
std::vector<std::string> fevaLines(const std::string& units, const std::string& count,
                                   const std::vector<std::string>& rows,
                                   const std::string& header = "*feva test table") {
    // The order is fixed: header mark, column titles, unit words, row count, then the rows. Tests
    // that vary one of these rely on the others being valid, so a changed result has one cause.
    std::vector<std::string> lines{header, "flow level volume area flow2", units, count};
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
}

// The sink is declared before the object that installs it, because members are built in this order
// and destroyed in reverse: the sink exists before messages can reach it and outlives the
// redirection. GoogleTest builds a new fixture for each test, so folder and messages do not carry
// over between tests, only between the cases of one loop.
class FevaFile : public ::testing::Test {
protected:
    hmtest::TempDir dir;
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};

    // Loops call this with the default name, so a later case depends on its lines replacing those
    // of the case before. The full path is returned because the header message must repeat the
    // path it was given.
    std::string write(const std::vector<std::string>& lines, const std::string& name = "t.fev") {
        hmtest::writeLines(dir / name, lines);
        return (dir / name).string();
    }
};

TEST_F(FevaFile, ReadsRowsWithTheirUnitFactors) {
    // The factors follow from the unit line: 2 ML is 2000 kl, 0.5 ha is 5000 square metres, and
    // "kl/h" leaves the second flow of 7 alone. The second row has one value fewer and mixes the
    // separators.
    const auto path = write(fevaLines("ML/d,m,ML,ha,kl/h", "2",
                                      {"24,1.5,2,0.5,7", "48;2.5:4,1"}));
    FevaTable t;
    ReadFevaTable(t, path, dir.path().string());
    EXPECT_TRUE(sink.texts.empty());
    ASSERT_EQ(t.rowCount, 2);
    EXPECT_FLOAT_EQ(t.releaseFlow[0], 1000.0f);  // 24 Ml/d is 1000 kl/h
    EXPECT_FLOAT_EQ(t.elevation[0], 1.5f);
    EXPECT_FLOAT_EQ(t.volume[0], 2000.0f);
    EXPECT_FLOAT_EQ(t.surfaceArea[0], 5000.0f);
    EXPECT_FLOAT_EQ(t.secondFlow[0], 7.0f);
    // A row of four values split by ";", ":" and ",": the second flow stays 0.
    EXPECT_FLOAT_EQ(t.releaseFlow[1], 2000.0f);
    EXPECT_FLOAT_EQ(t.volume[1], 4000.0f);
    EXPECT_FLOAT_EQ(t.surfaceArea[1], 10000.0f);
    EXPECT_EQ(t.secondFlow[1], 0.0f);
}

// Words are matched by position: release flow, elevation, volume, area, second flow. Letter case
// is ignored, a missing or unknown word gives the factor 1, and a sixth word has no effect. The
// same word can differ by position: "feet" as an area is 0.3048 squared, 0.0929.
TEST(FevaUnits, StoreWords) {
    struct Case {
        std::string line;
        FevaUnitFactors want;
    };
    // One ML a day is 1000 kl spread over 24 hours, about 41.67 kl an hour.
    const float perHour = static_cast<float>(1000.0 / 24.0);
    const std::vector<Case> cases{
        {"ML/d,m,ML,ha", {perHour, 1.0f, 1000.0f, 10000.0f, 1.0f}},
        {"ml/d, m, kl, ha", {perHour, 1.0f, 1.0f, 1.0f, 1.0f}},  // blanks make unknown words
        {"cumecs;ft;gl;acre;kl/day", {3600.0f, 0.3048f, 1.0e6f, 4046.8f, 1.0f / 24.0f}},
        {"cusecs:cm:megalitre:km:ml/h", {101.9f, 0.01f, 1000.0f, 1.0e6f, 1000.0f}},
        {"kl/h,inch,kilolitre,feet,cumecs,extra", {1.0f, 0.0254f, 1.0f, 0.09290304f, 3600.0f}},
        {"ml/day,mm", {perHour, 0.001f, 1.0f, 1.0f, 1.0f}},
        {"litres,yards,pints,m2", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const FevaUnitFactors f = StoreFevaUnitFactors(c.line);
        EXPECT_FLOAT_EQ(f.releaseFlow, c.want.releaseFlow);
        EXPECT_FLOAT_EQ(f.elevation, c.want.elevation);
        EXPECT_FLOAT_EQ(f.volume, c.want.volume);
        EXPECT_FLOAT_EQ(f.surfaceArea, c.want.surfaceArea);
        EXPECT_FLOAT_EQ(f.secondFlow, c.want.secondFlow);
    }
}

// A junction's table rows are taken by routing calls of an hour each, so a rate becomes
// kilolitres an hour whatever the records a day.
TEST(FevaUnits, JunctionWords) {
    // Elevation and second flow are not compared here. The two word lists are not interchangeable:
    // "acre" is 4046.8 for the stores and 1 for a junction, and "ml/d" is 1000 here against
    // 1000/24 there.
    struct Case {
        std::string line;
        float flow, volume, area;
    };
    const std::vector<Case> cases{
        {"ml/d,m,ml,ha", 1000.0f, 1000.0f, 10000.0f},
        {"cumecs,m,kl,m2", 3600.0f, 1.0f, 1.0f},
        {"CUMECS,m,kl,m2", 3600.0f, 1.0f, 1.0f},
        {"cusecs,m,kl,km2", 101.9f, 1.0f, 1.0e6f},
        {"cusecs,m,kl,km", 101.9f, 1.0f, 1.0f},  // "km" is no junction area word
        {"kl/h,m,gl,acre", 1.0f, 1.0e6f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const FevaUnitFactors f = JunctionFevaUnitFactors(c.line);
        EXPECT_FLOAT_EQ(f.releaseFlow, c.flow);
        EXPECT_FLOAT_EQ(f.volume, c.volume);
        EXPECT_FLOAT_EQ(f.surfaceArea, c.area);
    }
}

TEST_F(FevaFile, HeaderMarks) {
    // The mark may stand anywhere in the first line, but it needs its asterisk and must be wholly
    // upper or wholly lower case, so "*Feva" is refused.
    struct Case {
        std::string header;
        bool accepted;
    };
    const std::vector<Case> cases{{"*FEVA reservoir 3", true},
                                  {"table *feva", true},
                                  {"feva table", false},
                                  {"*Feva", false},
                                  {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The sink is shared by the cases, so it is emptied to let the message count below speak
        // for this case alone.
        sink.texts.clear();
        const auto path = write(fevaLines("kl/h,m,kl,m2", "1", {"1,2,3,4,5"}, c.header));
        FevaTable t;
        // The file holds one row with volume 3, so 7 rows and a volume of -1 can only survive if
        // the reader wrote nothing to the table.
        t.rowCount = 7;
        t.volume[0] = -1.0f;
        ReadFevaTable(t, path, "");
        if (c.accepted) {
            EXPECT_TRUE(sink.texts.empty());
            EXPECT_EQ(t.rowCount, 1);
            EXPECT_FLOAT_EQ(t.volume[0], 3.0f);
        } else {
            ASSERT_EQ(sink.texts.size(), 1u);
            EXPECT_EQ(sink.texts[0], kHeader + path);
            EXPECT_EQ(t.rowCount, 7);  // the table stays as it was
            EXPECT_EQ(t.volume[0], -1.0f);
        }
    }
}

// With no first line at all the reader takes the same path as with a wrong one: one message naming
// the file, no exception.
TEST_F(FevaFile, EmptyFileFailsTheHeader) {
    const auto path = write({});
    FevaTable t;
    ReadJunctionFeva(t, path, "");
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], kHeader + path);
}

// A file that cannot be found is refused by every reader, naming it; the table stays as it was.
TEST_F(FevaFile, MissingFileIsRefusedByEveryReaderNamingIt) {
    const std::string path = (dir / "nowhere.fev").string();
    using Reader = bool (*)(FevaTable&, const std::string&, const std::string&);
    // The braces convert each function to the common pointer type, so the readers can share one
    // loop.
    for (const Reader reader : {Reader{ReadFevaTable}, Reader{ReadJunctionFeva}, Reader{ReadCatchmentFeva},
                                Reader{ReadWetlandFeva}}) {
        // The empty name is tried as well: it must be refused like a missing file and not resolve
        // to the project folder itself.
        for (const std::string& named : {path, std::string()}) {
            FevaTable t;
            t.rowCount = 3;
            try {
                // Reaching the next line means that nothing was thrown, which is the failure. An
                // exception of another type is not caught here and fails the test too.
                reader(t, named, dir.path().string());
                ADD_FAILURE() << "a missing file was read: '" << named << "'";
            } catch (const FevaFileMissing& e) {
                EXPECT_EQ(e.path(), named);
            }
            EXPECT_EQ(t.rowCount, 3);
        }
    }
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(FevaFileMissingText("reach.fev", "No such file or directory", 7, "jn_conf.txt"),
              "Cant open (feva) reach.fev: No such file or directory (named by node 7, jn_conf.txt line 15)");
}

// A FEVA file named without its folder is looked for in the project folder, then in the run
// folder (the current one), so the project's own wins where both hold one; one found nowhere,
// or that cannot be read, is refused with the system's reason. Every reader looks so.
TEST_F(FevaFile, ANameWithoutItsFolderIsLookedForInTheProjectThenTheRunFolder) {
    const fs::path project = dir / "project", run = dir / "run";
    fs::create_directories(project);
    fs::create_directories(run);
    // The table's one row tells which file was read: its volume.
    const auto table = [](const std::string& volume) { return fevaLines("kl/h,m,kl,m2", "2", {"1,2," + volume + ",4", "2,3,100,5"}); };
    struct Case {
        const char* what;
        std::string named;
        // An empty volume creates only the parent folders. That is how the last case gets a
        // directory called "rs.fev": it lists "rs.fev/x" and writes no file.
        std::vector<std::pair<fs::path, std::string>> files;  // file and the volume of its row
        float volume;                                          // -1: refused
        std::string reason;
    };
    // The folder order counts for more than the spelling: asked for "RS.FEV", the reader takes the
    // project's "rs.fev" although the run folder has the exact name.
    const Case cases[] = {
        {"in the project folder", "rs.fev", {{project / "rs.fev", "7"}}, 7.0f, ""},
        {"in the run folder", "rs.fev", {{run / "rs.fev", "8"}}, 8.0f, ""},
        {"in both: the project's", "rs.fev", {{project / "rs.fev", "7"}, {run / "rs.fev", "8"}}, 7.0f, ""},
        {"in another letter case", "RS.FEV", {{project / "rs.fev", "7"}, {run / "RS.FEV", "8"}}, 7.0f, ""},
        {"below the project folder", "tables/rs.fev", {{project / "tables" / "rs.fev", "9"}}, 9.0f, ""},
        {"nowhere", "rs.fev", {}, -1.0f, "No such file or directory"},
        {"a folder of the name", "rs.fev", {{project / "rs.fev" / "x", ""}}, -1.0f, "Is a directory"},
    };
    // The current folder belongs to the whole process, so it is saved here and put back after each
    // case. Restoring it also means the run folder is not the current one when the next case
    // deletes it.
    const fs::path saved = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied first, since a file left by an earlier case could satisfy a
        // lookup that should fail.
        for (const fs::path& folder : {project, run}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        for (const auto& [file, volume] : c.files) {
            fs::create_directories(file.parent_path());
            if (!volume.empty()) hmtest::writeLines(file, table(volume));
        }
        fs::current_path(run);
        using Reader = bool (*)(FevaTable&, const std::string&, const std::string&);
        for (const Reader reader : {Reader{ReadFevaTable}, Reader{ReadJunctionFeva}, Reader{ReadCatchmentFeva},
                                    Reader{ReadWetlandFeva}}) {
            FevaTable t;
            try {
                EXPECT_TRUE(reader(t, c.named, project.string()));
                // For a refused case the volume is -1, which no file here holds, so a reader that
                // wrongly succeeds fails on this comparison.
                EXPECT_FLOAT_EQ(t.volume[0], c.volume);
            } catch (const FevaFileMissing& e) {
                EXPECT_EQ(c.volume, -1.0f);
                EXPECT_EQ(e.reason(), c.reason);
                // The reason function does the same lookup from the name and folder alone and must
                // agree with the exception.
                EXPECT_EQ(FevaOpenFailureReason(c.named, project.string()), c.reason);
            }
        }
        fs::current_path(saved);
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(FevaFile, WindowsPathFoundByNameInTheProjectFolder) {
    write(fevaLines("kl/h,m,kl,m2", "1", {"1,2,3,4"}), "Reach.fev");
    FevaTable t;
    // Only the part after the last backslash is used, and it is matched without regard to case:
    // "REACH.FEV" finds "Reach.fev". The drive and folders in the name need not exist.
    ReadJunctionFeva(t, "D:\\hollow\\proj\\REACH.FEV", dir.path().string());
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(t.rowCount, 1);
    EXPECT_FLOAT_EQ(t.volume[0], 3.0f);
}

TEST_F(FevaFile, RowLimitsAndShortFiles) {
    std::vector<std::string> rows;
    // Row r has volume r * 10, so a volume tells which row it came from: with 26 rows read, index
    // 25 must hold 250.
    for (int r = 0; r < 30; ++r) rows.push_back(std::to_string(r) + ",0," + std::to_string(r * 10));
    struct Case {
        std::string name;
        std::string count;
        std::size_t rowsInFile;
        bool junction;
        std::int32_t want;
    };
    // Thirty rows are on disk in the limit cases, so it is the reader's own limit that stops it,
    // 26 for stores and 20 for a junction. A count above the rows present yields the rows present,
    // and a negative count yields none.
    const std::vector<Case> cases{
        {"store limit", "40", 30, false, 26},
        {"junction limit", "40", 30, true, 20},
        {"count as written", "5", 30, false, 5},
        {"fewer rows than announced", "5", 2, false, 2},
        {"zero", "0", 30, false, 0},
        {"negative", "-3", 30, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> some(rows.begin(),
                                            rows.begin() + static_cast<long>(c.rowsInFile));
        const auto path = write(fevaLines("kl/h,m,kl,m2", c.count, some));
        FevaTable t;
        if (c.junction)
            ReadJunctionFeva(t, path, "");
        else
            ReadFevaTable(t, path, "");
        EXPECT_EQ(t.rowCount, c.want);
        // The last row read is the file's row, and nothing past it was read.
        if (c.want > 0) {
            EXPECT_FLOAT_EQ(t.volume[static_cast<std::size_t>(c.want - 1)],
                            static_cast<float>((c.want - 1) * 10));
        }
        // When the table is full there is no element after the last row, so the check is skipped
        // to stay inside the array.
        if (c.want < kFevaRows) {
            EXPECT_EQ(t.volume[static_cast<std::size_t>(c.want)], 0.0f);
        }
    }
}

TEST_F(FevaFile, BadFieldsReadAsZero) {
    // A word and an empty field both become 0 without shifting the fields after them. The two rows
    // leave a single message between them.
    const auto path = write(fevaLines("kl/h,m,kl,m2,kl/h", "2", {"abc,2,3,4,5", "1,,3,4,5"}));
    FevaTable t;
    ReadFevaTable(t, path, "");
    EXPECT_EQ(t.releaseFlow[0], 0.0f);
    EXPECT_FLOAT_EQ(t.elevation[0], 2.0f);
    EXPECT_EQ(t.elevation[1], 0.0f);
    EXPECT_FLOAT_EQ(t.volume[1], 3.0f);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "Null found in list");
}

TEST_F(FevaFile, JunctionRowsSplitAtSlashAndKeepFourColumns) {
    // The first row is split only at "/", the second only at ",". Both carry a fifth value, which
    // a junction drops. With these units 1 cumec is 3600 kl an hour, 3 ML is 3000 kl and 4 ha is
    // 40000 square metres.
    const auto path = write(fevaLines("cumecs,m,ml,ha", "2", {"1/2/3/4/5", "2,3,4,5,6"}));
    FevaTable t;
    ReadJunctionFeva(t, path, "");
    ASSERT_EQ(t.rowCount, 2);
    EXPECT_FLOAT_EQ(t.releaseFlow[0], 3600.0f);
    EXPECT_FLOAT_EQ(t.elevation[0], 2.0f);
    EXPECT_FLOAT_EQ(t.volume[0], 3000.0f);
    EXPECT_FLOAT_EQ(t.surfaceArea[0], 40000.0f);
    EXPECT_EQ(t.secondFlow[0], 0.0f);
    EXPECT_EQ(t.secondFlow[1], 0.0f);
    // The stores' reader keeps "/" inside a field: "1/2/3/4/5" is one field that is no number.
    FevaTable s;
    ReadFevaTable(s, path, "");
    EXPECT_EQ(s.releaseFlow[0], 0.0f);
    EXPECT_EQ(s.volume[0], 0.0f);
}

TEST(FevaFields, SplitAndClose) {
    struct Case {
        std::string line;
        std::vector<std::string> want;
    };
    // A separator at the end adds no empty field, yet the result has at least one element, so ""
    // and "," both give one empty field. Blanks are kept, which is why " m" after a comma does not
    // match the unit word "m".
    const std::vector<Case> cases{
        {"a,b;c", {"a", "b", "c"}},
        {"a,b,", {"a", "b"}},
        {"", {""}},
        {",", {""}},
        {"ml/d, m", {"ml/d", " m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitFevaFields(c.line, ",;:"), c.want);
    }
}

}  // namespace
