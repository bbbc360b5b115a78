// Run control without a window: the readers of result lines, the run period and quality
// codes, the water summary table, the electricity summary page, result files, result sets
// and the single run with a stand-in engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/gui/output/elec_summary.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/result_sets.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/run_settings.h"
#include "frontend/gui/output/single_run.h"
#include "frontend/gui/output/water_summary.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// Gives each test its own copy of the initial unit texts, indexed by quantity, so a test can
// overwrite one entry, such as units[kDams], without touching the table it came from.
std::array<UnitTexts, kUnitQuantityCount> unitTexts() {
    std::array<UnitTexts, kUnitQuantityCount> u;
    for (int q = 0; q < kUnitQuantityCount; ++q) u[static_cast<std::size_t>(q)] = unitQuantities()[static_cast<std::size_t>(q)].initial;
    return u;
}

TEST(FrontendOutputText, FieldValuesScaledAndSigned) {
    struct Case {
        const char* line;
        int n;
        float factor;
        const char* shown;
    };
    // The decimals shown follow both the text and the factor: 12.5 by 2 keeps one decimal (25.0),
    // by 10 it drops one (125), and 0.001 adds three, so 60000 becomes 60.000. A factor of 0
    // leaves the figure unscaled. Field numbers count from 1, and a number past the end reads the
    // last field, so field 9 of "a,b" is "b". An empty field shows as one blank.
    const Case cases[] = {
        {"a,12.5", 2, 2.0f, "25.0"},    {"a,12.5", 2, 10.0f, "125"},    {"a,12.5", 2, 0.0f, "12.5"},
        {"a,-3", 2, 2.0f, "-6"},        {"a,60000", 2, 0.001f, "60.000"}, {"a,-60000", 2, 0.001f, "-60.000"},
        {"a,45000", 2, 0.001f, "45.000"}, {"a,-5.0", 2, 1.0f, "-5.0"},  {"a,na", 2, 1.0f, "na"},
        {"a,,b", 2, 1.0f, " "},         {"a,b", 9, 0.0f, "b"},          {"  3;7;9  ", 5, 0.0f, "9"},
        {"", 1, 0.0f, " "},             {"a, 5", 2, 1.0f, " 5"},        {"a,12", 2, 0.001f, "0.012"},
        {"a,-", 2, 1.0f, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFieldValue(c.line, c.n, c.factor), c.shown) << c.line << " " << c.n;
    // Text such as "na" or a lone "-" passes through unchanged, but a malformed number throws.
    EXPECT_THROW(FormatFieldValue("a,1.2.3", 2, 1.0f), hm::ConversionError);
}

TEST(FrontendOutputText, OtherReaders) {
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    EXPECT_EQ(GetCsvField("day,1_NodeRain,2_DrainOut", 2), "1_NodeRain");
    // A field number past the end yields the last field, the same rule as in FormatFieldValue.
    EXPECT_EQ(GetCsvField("day,1_NodeRain,2_DrainOut", 9), "2_DrainOut");
    EXPECT_EQ(GetCsvField("a,,b", 2), " ");
    EXPECT_EQ(IntFieldOfText("3-12-1990", 3), 1990);
    EXPECT_EQ(IntFieldOfText("3-12-1990", 7), 1990);
    // The unreadable month gives 0 and one message. The comparison of the whole list below also
    // proves that the two good reads before it reported nothing.
    EXPECT_EQ(IntFieldOfText("3-1a-1990", 2), 0);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Error in date in outputstrings"}));
    // The first field is kept as the date and the rest become numbers. The empty field and "x"
    // both read 0, keeping later values in their places, while the trailing comma adds no fifth
    // value.
    NumericFields f = SplitNumericFields("1-1-1990,0.5, 2,,x,");
    EXPECT_EQ(f.date, "1-1-1990");
    EXPECT_EQ(f.values, (std::vector<float>{0.5f, 2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(FormatFieldValueFine("1.23456", 4), "1.2346");
    EXPECT_EQ(FormatFieldValueFine(" 1.23456 ", 5), "1.23456");
    // Unlike FormatFieldValue, which shows "na" as it stands, this formatter turns it into a zero
    // with the decimals asked for.
    EXPECT_EQ(FormatFieldValueFine("na", 3), "0.000");
    // One trailing separator is tolerated, two make the text read 0. A fraction is not simply cut
    // off: 0.95 gives 1.
    EXPECT_EQ(TextToInt("12,"), 12);
    EXPECT_EQ(TextToInt("12;;"), 0);
    EXPECT_EQ(TextToInt("0.95"), 1);
    EXPECT_EQ(TextToInt("-3"), -3);  // a negative number mirrors the positive rule
    EXPECT_EQ(TextToInt("-3.95"), -4);
}

TEST(FrontendRunPeriod, RangesAndOrder) {
    struct Case {
        RunPeriodEdits edits;
        const char* line;
    };
    // The line is start month (2 digits), start year (4), assessment month (2), assessment year
    // (4) and the sixth edit (3). Months are held to 1 to 12 and the last number to 1 to 999, so 0
    // gives 001 and 5000 gives 999. An early assessment year is raised to the start year first,
    // and the month is raised only if it is still too early: 9-1985 against a start of 7-1990
    // becomes 9-1990, but 3-1985 becomes 7-1990.
    const Case cases[] = {
        {{"7", "1990", "20", "3", "1985", "25"}, "071990071990025"},
        {{"0", "1800", "20", "13", "1990", "0"}, "011800121990001"},
        {{"1", "1974", "20", "1", "1974", "20"}, "011974011974020"},
        {{"1", "1974", "20", "1", "1974", "5"}, "011974011974005"},
        {{"7", "1990", "1", "3", "1990", "1"}, "071990071990001"},
        {{"7", "1990", "1", "3", "1991", "1"}, "071990031991001"},
        {{"7", "1990", "1", "9", "1985", "1"}, "071990091990001"},
        {{"3", "2000", "1", "5", "1999", "1"}, "032000052000001"},
        {{"3", "2000", "1", "1", "2001", "1"}, "032000012001001"},
        {{"12.9", "1800", "1", "0.95", "1800", "1"}, "121800121800001"},
        {{"1", "9999", "1", "1", "9999", "5000"}, "019999019999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdateRunPeriod(c.edits).line, c.line) << c.line;
    // A year outside 1800 to 9999 is refused under its caption (a text that is no number reads 0).
    const std::pair<RunPeriodEdits, const char*> refused[] = {
        {{"1", "0", "5", "1", "1990", "5"}, "\"Start run at\" year 0 is outside 1800 to 9999 - nothing was changed"},
        {{"1", "1750", "5", "1", "1990", "5"}, "\"Start run at\" year 1750 is outside 1800 to 9999 - nothing was changed"},
        {{"1", "x", "5", "1", "1990", "5"}, "\"Start run at\" year x is outside 1800 to 9999 - nothing was changed"},
        {{"1", "1990", "5", "1", "12000", "5"},
         "\"Assess Data from\" year 12000 is outside 1800 to 9999 - nothing was changed"},
    };
    for (const auto& [edits, text] : refused) {
        // The exception is caught by hand because the full text matters: it must name the caption
        // and repeat the year as typed, "x" included. EXPECT_THROW would check the type alone.
        try {
            (void)UpdateRunPeriod(edits);
            // Reached only when no exception came, which would otherwise let the case pass
            // silently.
            ADD_FAILURE() << "not refused: " << text;
        } catch (const hm::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
    // An assessment typed before the run's first day is moved to it and said so; one within the
    // run is not.
    EXPECT_EQ(UpdateRunPeriod({"1", "1990", "5", "7", "1989", "5"}).moved.value_or(""),
              "7-1989 is before the run's first day 1-1-1990: the assessment starts 7-1990");
    // The year already matches, so this time the month is raised, from 3 to 7.
    EXPECT_EQ(UpdateRunPeriod({"7", "1990", "1", "3", "1990", "1"}).moved.value_or(""),
              "3-1990 is before the run's first day 1-7-1990: the assessment starts 7-1990");
    EXPECT_FALSE(UpdateRunPeriod({"7", "1990", "1", "3", "1991", "1"}).moved);
    RunPeriod p = UpdateRunPeriod({"01", "1974", "20", "1", "1974", "20"});
    EXPECT_FALSE(p.moved);
    EXPECT_EQ(p.startMonth, 1);
    EXPECT_EQ(p.line.size(), 15u);
    // The third edit does not show in the lines above, yet leaving it empty is still an error.
    EXPECT_THROW(UpdateRunPeriod({"1", "1974", "", "1", "1974", "20"}), hm::ConversionError);
}

TEST(FrontendQualityCodes, LineAndFields) {
    EXPECT_EQ(QualityCodesLine({"9", "8", "0", "0", "0"}), "9,8,0,0,0:");
    // Blanks around a code are accepted and carried into the line untrimmed.
    EXPECT_EQ(QualityCodesLine({" 9", "8 ", "0", "0", "0"}), " 9,8 ,0,0,0:");
    // One field that is not a whole number, be it text, empty or a fraction, means no line at all.
    EXPECT_FALSE(QualityCodesLine({"x", "8", "0", "0", "0"}));
    EXPECT_FALSE(QualityCodesLine({"9", "", "0", "0", "0"}));
    EXPECT_FALSE(QualityCodesLine({"9", "2.5", "0", "0", "0"}));
    // With fewer than five codes, the last one fills the remaining fields; an empty line gives
    // five blanks.
    EXPECT_EQ(QualityCodeFields("3;7;9"), (std::array<std::string, 5>{"3", "7", "9", "9", "9"}));
    EXPECT_EQ(QualityCodeFields(""), (std::array<std::string, 5>{" ", " ", " ", " ", " "}));
    EXPECT_EQ(QualityCodeFields("1, 2,3,4,5:"), (std::array<std::string, 5>{"1", " 2", "3", "4", "5"}));
}

// Builds four head lines, the third holding the node count, then one row per node from index 4 on.
// A row is the name plus fields 2 to 21.
hm::TextLines waterSummaryFile(int nodes) {
    hm::TextLines lines;
    lines.add("Hollowmere-e Output");
    lines.add("TotalSummary");
    lines.add(std::to_string(nodes));
    lines.add("21,1/1990 - 1/2000,over 10 yrs");
    for (int i = 0; i < nodes; ++i) {
        std::string row = "N" + std::to_string(i + 1) + "-Reservoir";
        // Fields 2 and 14 carry the figures the test looks at; the others are 1. Field 2 is 60000,
        // except -60000 for the second node and 45000 for the third. Field 14 is 0.04 for the
        // first node and 0.25 for the rest.
        for (int j = 2; j <= 21; ++j) row += "," + std::string(j == 2 ? (i == 1 ? "-60000" : i == 2 ? "45000" : "60000") : j == 14 ? (i == 0 ? "0.04" : "0.25") : "1");
        lines.add(row);
    }
    return lines;
}

TEST(FrontendWaterSummary, TableInDisplayUnits) {
    auto units = unitTexts();
    units[kDrainageFlow] = {"Megalitres", "ML", "0.001"};
    units[kSupplyFlow] = {"Megalitres", "ML", "0.001"};
    OutputUnitFactors f = LoadUnitFactors(units);
    TextTable t = BuildWaterSummary(waterSummaryFile(3), f);
    EXPECT_EQ(t.columns(), 22);
    // Two heading rows plus three nodes. Cells are addressed column first, then row, so node 1
    // stands in row 2.
    EXPECT_EQ(t.rows(), 5);
    EXPECT_EQ(t.cell(1, 0), "21");
    EXPECT_EQ(t.cell(1, 1), "1/1990 - 1/2000");
    EXPECT_EQ(t.cell(2, 0), "Node Inflow");
    EXPECT_EQ(t.cell(2, 1), "ML");
    EXPECT_EQ(t.cell(14, 1), "$Au/ML");
    EXPECT_EQ(t.cell(20, 1), " ");  // a fraction: no unit
    EXPECT_EQ(t.cell(16, 1), " ");
    EXPECT_EQ(t.cell(2, 2), "60.000");  // the file's decimals, moved by the factor
    EXPECT_EQ(t.cell(2, 3), "-60.000");
    EXPECT_EQ(t.cell(2, 4), "45.000");
    // A cost per unit of water is divided by the supply factor, not multiplied: 0.04 / 0.001 = 40
    // and 0.25 / 0.001 = 250.
    EXPECT_EQ(t.cell(14, 2), "40");
    EXPECT_EQ(t.cell(14, 3), "250");
    EXPECT_EQ(t.cell(1, 2), "N1-Reservoir");
    EXPECT_EQ(t.cell(0, 2), "1");
    EXPECT_EQ(t.cell(0, 4), "3");
    // A supply factor of 0 shows the costs unscaled; a line without its fields blanks.
    units[kSupplyFlow].factor = "0";
    hm::TextLines shortRow = waterSummaryFile(1);
    // Index 4 is the first node row. It now has only fields 1 and 2, so column 3 has nothing to
    // read.
    shortRow.at(4) = "N1-Tank,5";
    TextTable s = BuildWaterSummary(shortRow, LoadUnitFactors(units));
    EXPECT_EQ(s.cell(3, 2), " ");
    // The factor for column 14 is a reciprocal, so a supply factor of 0 has to fall back to 1
    // rather than be divided by.
    EXPECT_DOUBLE_EQ(WaterSummaryFactor(14, LoadUnitFactors(units)), 1.0);
    // A file that lacks the node lines its head counts.
    hm::TextLines missing = waterSummaryFile(1);
    // The head now promises four nodes while only one row follows.
    missing.at(2) = "4";
    EXPECT_THROW(BuildWaterSummary(missing, f), hm::FileError);
}

// Five head lines, then blocks of 14 lines each: a title, twelve months and the annual line. The
// extra lines at the end imitate a block that was cut short.
hm::TextLines elecFile(int blocks, int extra = 0) {
    hm::TextLines lines;
    lines.add("Hollowmere-e Output");
    lines.add("ElectricalSummary");
    lines.add("1/1990 to 1/2000");
    lines.add("period,TotalEnergy,EnergyTo,PVdirect,BattEnergy,SolarXport,PVtotal,$Energyto,$PVexport,$Intnenergy,$Totalenergy,$Paid,$Refprice,$NoRenew");
    lines.add("units,kWh,kWh,kWh,kWh,kWh,kWh,$,$,$,$,$,$,$");
    for (int b = 1; b <= blocks; ++b) {
        lines.add(std::to_string(b * 10) + ",Town" + std::to_string(b));
        for (int m = 1; m <= 12; ++m) lines.add("Month" + std::to_string(m) + ",1,1,0,0,0,0,0,0,0,0,0,0,0");
        // The annual figures differ from one another, so a quotient built from a wrong column
        // gives a visibly wrong result.
        lines.add("Annual,100,60,20,10,5,25,1,2,8,30,12,13,40");
    }
    for (int e = 0; e < extra; ++e) lines.add("x");
    return lines;
}

TEST(FrontendElecSummary, PagesAndQuotients) {
    ElecSummaryPage p = LoadElecSummary(elecFile(3), 3);
    EXPECT_EQ(p.pages, 3);
    EXPECT_EQ(p.page, 3);
    EXPECT_EQ(p.viewed, " Node- 30   Town3");
    EXPECT_EQ(p.used, "100");  // as the file writes it
    EXPECT_EQ(p.internalPerKwh, "0.200");  // 8 / (100 - 60)
    EXPECT_EQ(p.truePowerCost, "0.300");   // 30 / 100
    EXPECT_EQ(p.billPerKwh, "0.200");      // 12 / 60
    // 40 / 100, the last annual field over the total energy.
    EXPECT_EQ(p.noRenewPerKwh, "0.400");
    // The grid is turned against the file: months run down column 0 from row 2, and the file's
    // field names run across row 0.
    EXPECT_EQ(p.grid.cell(0, 2), "Month1");
    EXPECT_EQ(p.grid.cell(1, 0), "TotalEnergy");
    // A page number beyond the last one is brought back to the last.
    EXPECT_EQ(LoadElecSummary(elecFile(3), 9).page, 3);
    // An incomplete last block is no page; no block at all clears the page.
    EXPECT_EQ(LoadElecSummary(elecFile(1, 5), 1).pages, 1);
    // Thirteen lines are one short of a full block, the closest case that must still count as no
    // page.
    ElecSummaryPage none = LoadElecSummary(elecFile(0, 13), 1);
    EXPECT_EQ(none.pages, 0);
    EXPECT_EQ(none.used, "");
    // The month labels stay when there is no page. January is row 2, so July is row 8.
    EXPECT_EQ(none.grid.cell(0, 8), "Jly");
}

TEST(FrontendResultFile, ColumnsFactorsAndMeans) {
    auto units = unitTexts();
    units[kDams].factor = "0.001";
    // The third line gives the column count, date included, and the units line gives a code per
    // data column. The second month ends in a comma, leaving its last field empty.
    hm::TextLines lines = hm::TextLines::fromText(
        "HollowmereOutput\nMonthlyOutput\n3\nmonth,1_NodeRain,2_Store\nunits,05,03\n"
        "1-1990,0.05,12345\n2-1990,1.5,\n3-1990,2.5,-7000\n");
    ResultTable t = ReadResultFile(lines, units);
    EXPECT_EQ(t.columnCount, 3);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.names[3], "2_Store");
    EXPECT_EQ(t.unitNames[3], units[kDams].shortName);
    EXPECT_EQ(t.factorTexts[3], "0.001");
    ResultTableModel model;
    model.setTable(t);
    // Takes column, then row. The column number matches the index in names, so 3 is "2_Store" in
    // both.
    auto cell = [&](int c, int r) { return model.index(r, c).data().toString().toStdString(); };
    // The file's figures at its decimals; a factor of 0.001 adds three.
    EXPECT_EQ(cell(0, 0), "1-1990");
    EXPECT_EQ(cell(2, 0), "0.05");
    EXPECT_EQ(cell(2, 1), "1.5");
    EXPECT_EQ(cell(2, 2), "2.5");
    EXPECT_EQ(cell(3, 0), "12.345");
    EXPECT_EQ(cell(3, 1), "");       // the row has no field there
    EXPECT_EQ(cell(3, 2), "-7.000");
    ASSERT_TRUE(t.means[3].has_value());
    // The month without a figure is left out of the mean: (12.345 - 7.000) / 2 = 2.6725, not a
    // third of the sum.
    EXPECT_DOUBLE_EQ(*t.means[3], (12345.0 * 0.001 - 7000.0 * 0.001) / 2.0);
    // Headers only; a short file.
    EXPECT_EQ(ReadResultFile(hm::TextLines::fromText("H\nM\n2\nmonth,a\nunits,05\n"), units).rowCount(), 0);
    EXPECT_THROW(ReadResultFile(hm::TextLines::fromText("HollowmereOutput\n"), units), hm::FileError);
    // The optional last argument caps the rows read, here 2 of the 3.
    EXPECT_EQ(ReadResultFile(lines, units, 2).rowCount(), 2);
}

TEST(FrontendResultSets, SetCopiesAndArchive) {
    TempDir dir;
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    writeFile(dir / "amonthly.csv", "m1\nm2");
    writeFile(dir / "asummary.csv", "s1\r\n");
    writeFile(dir / "ahourly.csv", "h");
    // The copy succeeds although part of the set is absent, with a single message for that.
    EXPECT_TRUE(CopyResultSet(dir.path(), 'c'));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Current File can't be found"}));
    // The copy is rewritten line by line with CRLF endings, and the last line gains one too; a
    // file already in that form comes out the same.
    EXPECT_EQ(readFile(dir / "cmonthly.csv"), "m1\r\nm2\r\n");
    EXPECT_EQ(readFile(dir / "csummary.csv"), "s1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "cdaily.csv"));
    // The hourly file exists in the source but is not part of a set copy; archiving below does
    // include it.
    EXPECT_FALSE(std::filesystem::exists(dir / "chourly.csv"));

    // An archive saved twice under one name: the second is refused naming the files, nothing
    // copied, the first kept.
    std::filesystem::create_directories(dir / "arch");
    messages.texts.clear();
    EXPECT_TRUE(ArchiveResults(dir.path(), dir / "arch", "Run 1"));
    // Archiving keeps the content unchanged, with no line ending added or converted.
    EXPECT_EQ(readFile(dir / "arch" / "Run 1_amonthly.csv"), "m1\nm2");
    EXPECT_EQ(readFile(dir / "arch" / "Run 1_ahourly.csv"), "h");
    // New content would reveal an overwrite, and the annual file, which has no archived namesake,
    // would reveal a partial copy.
    writeFile(dir / "amonthly.csv", "second run");
    writeFile(dir / "aannual.csv", "second run");
    EXPECT_FALSE(ArchiveResults(dir.path(), dir / "arch", "Run 1"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Run 1_asummary.csv, Run 1_amonthly.csv, Run 1_ahourly.csv already"),
              std::string::npos)
        << messages.texts[0];
    EXPECT_EQ(readFile(dir / "arch" / "Run 1_amonthly.csv"), "m1\nm2");
    EXPECT_FALSE(std::filesystem::exists(dir / "arch" / "Run 1_aannual.csv"));
    // An empty name is allowed and leaves just the underscore before the file name.
    EXPECT_TRUE(ArchiveResults(dir.path(), dir / "arch", ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "arch" / "_asummary.csv"));
    // Used as a prefix, this name would lead out of the archive folder into its parent, so it is
    // refused and nothing may appear there.
    EXPECT_FALSE(ArchiveResults(dir.path(), dir / "arch", "../x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x_asummary.csv"));
}

}  // namespace
}  // namespace hmtest
