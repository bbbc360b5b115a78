// The observed head both programs read: the unit table, the head line's words and what an
// observed file that cannot be compared is refused with; where line 13's name is looked for;
// the run's series line and whether it holds a node's observed data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/core/node_layout.h"
#include "platform/core/observed_data.h"
#include "platform/core/project_files.h"
#include "support/test_support.h"

namespace {

std::string withCase(std::string_view word, int (*change)(int)) {
    std::string out(word);
    for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return out;
}

TEST(ObservedData, EveryUnitWordReadsItsRowInAnyLetterCase) {
    std::set<std::string> seen;
    for (const hm::ObservedUnitRow& row : hm::ObservedUnitRows()) {
        EXPECT_NE(row.unit.cls, hm::ObservedUnitClass::None) << row.words.front();
        for (std::string_view word : row.words) {
            EXPECT_TRUE(seen.insert(withCase(word, ::tolower)).second) << word << " names two units";
            for (const std::string& w : {std::string(word), withCase(word, ::toupper), withCase(word, ::tolower)}) {
                const std::optional<hm::ObservedUnit> unit = hm::ObservedUnitOf(w);
                ASSERT_TRUE(unit) << w;
                EXPECT_EQ(unit->cls, row.unit.cls) << w;
                EXPECT_EQ(unit->factor, row.unit.factor) << w;
                EXPECT_EQ(unit->line, row.unit.line) << w;
            }
        }
    }
    // Words no row holds, a word with a blank kept among them.
    for (const char* word : {"litres", "feet", "watts", " Ml", ""}) EXPECT_FALSE(hm::ObservedUnitOf(word)) << word;
}

TEST(ObservedData, HeadLinesAndTheirRefusals) {
    struct Case {
        const char* line;
        bool head;
        const char* step;
        const char* unit;
        const char* refusal;  // nullptr: the file is taken
        std::optional<std::int32_t> records = std::nullopt;  // records a day of the step; none: no step word
    };
    const Case cases[] = {
        {"*gauge,daily,ML/day", true, "daily", "ML/day", nullptr, 1},
        {" # flow ; hourly ; ppm ; code", true, "hourly", "ppm", nullptr, 24},
        {"*gauge,daily", true, "daily", "kL", nullptr, 1},  // no unit: kilolitres
        {"*gauge,2HR,Ml", true, "2HR", "Ml", nullptr, 12},
        // A monthly file has a unit of the table; the run cannot compare it day by day.
        {"*gauge,Monthly,ML/d", true, "Monthly", "ML/d", "g.flo line 1: a monthly file cannot be compared day by day",
         0},
        {"*gauge,weekly,kl", true, "weekly", "kl",
         "g.flo line 1 gives the time step 'weekly', which is no time step of observed data (daily, 2hour, hourly)"},
        // The flow export's own head: one field, its words parted by blanks, read as daily flows
        // in kL a day.
        {"*calibrate daily 194072.8 code", true, "daily", "kL", nullptr, 1},
        {"*gauge,,kl", true, "", "kl",
         "g.flo line 1 gives the time step '', which is no time step of observed data (daily, 2hour, hourly)"},
        {"*flow,daily,furlongs", true, "daily", "furlongs",
         "g.flo line 1 gives the unit 'furlongs', which is no unit of observed data (kl, kl/d, Ml, ML/d, Gl, GL/d, "
         "mg/l, EC, grains, m, kwhrs, Mwhrs, Gwhrs, Twhrs)", 1},
        {"*gauge,daily,litres:", true, "daily", "litres",
         "g.flo line 1 gives the unit 'litres', which is no unit of observed data (kl, kl/d, Ml, ML/d, Gl, GL/d, "
         "mg/l, EC, grains, m, kwhrs, Mwhrs, Gwhrs, Twhrs)", 1},
        {"Gauge;123;ML/D;", false, "", "",
         "g.flo line 1 is no head line: it begins with * or # and gives the time step and the unit "
         "(*gauge,daily,ML/day)"},
        {"", false, "", "",
         "g.flo line 1 is no head line: it begins with * or # and gives the time step and the unit "
         "(*gauge,daily,ML/day)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const hm::ObservedHeadWords words = hm::ReadObservedHead(c.line);
        EXPECT_EQ(words.isHeadLine, c.head);
        EXPECT_EQ(words.step, c.step);
        EXPECT_EQ(words.unit, c.unit);
        EXPECT_EQ(hm::ObservedHeadRefusal(c.line, "g.flo line 1"),
                  c.refusal ? std::optional<std::string>(c.refusal) : std::nullopt);
        EXPECT_EQ(hm::ObservedRecordsPerDay(words.step), c.records);
        // Only a head without its step and unit fields is said to be read as daily flows.
        const bool oneField = c.head && std::string_view(c.line).find_first_of(",;:") == std::string_view::npos;
        EXPECT_EQ(hm::ObservedHeadAssumedText(c.line, "g.flo line 1"),
                  oneField ? std::optional<std::string>(
                                 "g.flo line 1 has no time step or unit field: read as daily flows in kL a day")
                           : std::nullopt);
    }
    // A volume takes the unit line of its observed kind.
    const hm::ObservedUnit megalitres = *hm::ObservedUnitOf("Ml");
    EXPECT_EQ(hm::ObservedUnitLine(megalitres, 1), "kL/d,kL/d");
    EXPECT_EQ(hm::ObservedUnitLine(megalitres, 2), "kL,kL");
    EXPECT_EQ(hm::ObservedUnitLine(megalitres, 4), "");
    EXPECT_EQ(hm::ObservedUnitLine(*hm::ObservedUnitOf("ppm"), 1), "mg/L,mg/L");
}

// The observed kind of line 18 against the head's unit and the node's kind, for every layout,
// every unit of the table and every observed kind: refused where the unit's class gives
// another kind, or where the node has no modelled value for it and does not take it uncompared
// (a junction's flow); kinds that name no quantity (none, 5) are not judged.
TEST(ObservedData, ObservedKindsAgainstTheUnitAndTheNode) {
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts())
        for (const hm::ObservedUnitRow& row : hm::ObservedUnitRows())
            for (const int kind : hm::nodefile::head::kObservedKindCodes) {
                const std::string head = "*gauge,daily," + std::string(row.words.front());
                SCOPED_TRACE(std::string(layout.title) + " " + head + " kind " + std::to_string(kind));
                const std::optional<std::string> refusal = hm::ObservedKindRefusal(layout, head, kind, "g.flo line 1");
                const bool named = !hm::nodefile::head::ObservedKindName(kind).empty();
                const bool given = kind == hm::ObservedSeriesKind(row.unit.cls, true) ||
                                   kind == hm::ObservedSeriesKind(row.unit.cls, false);
                const bool kept = !layout.compared.node.empty() &&
                                  std::find(layout.compared.kinds.begin(), layout.compared.kinds.end(), kind) ==
                                      layout.compared.kinds.end() &&
                                  !layout.compared.takesUncompared(kind);
                EXPECT_EQ(refusal.has_value(), named && (!given || kept)) << refusal.value_or("");
            }
    const hm::nodefile::KindLayout& catchment = *hm::nodefile::LayoutForKeyword("rural");
    const hm::nodefile::KindLayout& junction = *hm::nodefile::LayoutForKeyword("confluence");
    struct Case {
        const hm::nodefile::KindLayout* layout;
        const char* head;
        int kind;
        const char* refusal;  // nullptr: compared
    };
    const Case cases[] = {
        {&catchment, "*flow,daily,Ml,code", 1, nullptr},
        {&catchment, "*salinity,daily,ppm", 1,
         "obs.csv line 1 gives ppm, which measures salinity, and observed kind 1 compares flow"},
        {&catchment, "*salinity,daily,ppm", 4, "obs.csv line 1 gives ppm, and a catchment has no salinity"},
        {&catchment, "*depth,daily,m", 1, "obs.csv line 1 gives m, which measures depth, and observed kind 1 compares flow"},
        {&catchment, "*flow,daily,Ml", 2, "obs.csv line 1 gives Ml, and a catchment has no volume"},
        {&catchment, "*power,daily,kwh", 4,
         "obs.csv line 1 gives kwh, which measures energy or stored energy, and observed kind 4 compares salinity"},
        // A junction's flow is taken and compared nowhere; any other series is refused.
        {&junction, "*flow,daily,Ml", 1, nullptr},
        {&junction, "*salinity,daily,ppm", 4, "obs.csv line 1 gives ppm, and a junction has no salinity"},
        {&catchment, "*flow,daily,Ml", 0, nullptr},
        {&catchment, "*flow,daily,Ml", 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(hm::ObservedKindRefusal(*c.layout, c.head, c.kind, "obs.csv line 1"),
                  c.refusal ? std::optional<std::string>(c.refusal) : std::nullopt);
    }
}

TEST(ObservedData, TheRunsSeriesLineAndItsObservedSeries) {
    for (std::int32_t selector = -1; selector <= 7; ++selector) {
        const std::int32_t preset = selector >= 1 && selector <= 5 ? selector : 1;
        EXPECT_EQ(hm::RunSeriesLine(selector), hm::projectmeta::kFirstPresetLine + static_cast<std::size_t>(preset) - 1)
            << selector;
    }
    EXPECT_TRUE(hm::HoldsObservedSeries(hm::ParseOutputSeriesLine("2,101,1239:"), 12));
    EXPECT_FALSE(hm::HoldsObservedSeries(hm::ParseOutputSeriesLine("2,101,1239:"), 1));
    EXPECT_FALSE(hm::HoldsObservedSeries(hm::ParseOutputSeriesLine("1,101,1239:"), 12));  // beyond the count
    EXPECT_EQ(hm::CalibrationWithoutSeriesText("rs_main.txt"),
              "rs_main.txt line 18: a calibration is set, but no result series holds the node's observed data - "
              "none is run (add it in the layout window's Output Options: the node, \"Observed data\")");
}

// Line 13's name is looked for at the places the lookup names, in their order, and found at
// the first that holds a file: a name with a folder as written, then by its file name in the
// project folder; a bare name from the program folder alone (a file of that name in the
// project folder is not taken). Letter case is matched as the project's other files are.
TEST(ObservedData, TheObservedFileIsFoundAtThePlacesItsLookupNames) {
    hmtest::TempDir dir;
    const std::filesystem::path project = dir / "project";
    const std::filesystem::path program = dir / "program";
    hmtest::writeFile(project / "obs.csv", "*flow,daily,ML/day\r\n");
    hmtest::writeFile(program / "gauge.csv", "*flow,daily,ML/day\r\n");
    hmtest::writeFile(program / "Sub" / "Deep.CSV", "*flow,daily,ML/day\r\n");
    // A folder named as the file is no file: the next place is tried.
    std::filesystem::create_directories(dir / "held" / "obs.csv");
    const std::string projectText = project.string();
    struct Case {
        std::string named;
        std::vector<std::filesystem::path> places;
        std::optional<std::filesystem::path> found;
    };
    const Case cases[] = {
        {"gauge.csv", {program / "gauge.csv"}, program / "gauge.csv"},
        {"sub\\deep.csv", {program / "sub/deep.csv"}, program / "Sub" / "Deep.CSV"},
        {"obs.csv", {program / "obs.csv"}, std::nullopt},
        {"C:\\obs\\OBS.csv", {"C:/obs/OBS.csv", project / "OBS.csv"}, project / "obs.csv"},
        {"\\obs\\obs2.csv", {"/obs/obs2.csv", project / "obs2.csv"}, std::nullopt},
        {(dir / "held" / "obs.csv").string(), {dir / "held" / "obs.csv", project / "obs.csv"}, project / "obs.csv"},
        // A name in the project folder is looked for there once.
        {(project / "gone.csv").string(), {project / "gone.csv"}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(hm::ObservedFilePlaces(projectText, program, c.named), c.places);
        EXPECT_EQ(hm::FindObservedFile(projectText, program, c.named), c.found);
    }
}

// The one rule by which the calibration page and Output Options judge a second calibration,
// the run's: the first observed-data series whose node's observed file is found holds it; a
// series of another node whose page sets no file found, standing first, is named with where to
// take it off.
TEST(ObservedData, ASecondCalibrationIsJudgedByTheRunsRule) {
    const hm::TextLines features({"3", "ct_rural.txt", "rs_main.txt", "jn_north.txt"});
    const std::size_t line = 16;  // projectmeta.txt line 17
    const std::string held = hm::SecondCalibrationText(features, 1, line);
    const std::string stale = "ct_rural's series 139 is still on projectmeta.txt line 17 - take \"Observed data\" off "
                              "ct_rural in Output Options";
    struct Case {
        const char* what;
        std::vector<hm::SeriesEntry> entries;
        std::set<std::int32_t> found;  // the nodes whose observed file is found
        std::string refusal;          // empty: none
    };
    const Case cases[] = {
        {"ct_rural's file found, its series first", {{1, 39}, {2, 39}}, {1, 2}, held},
        {"ct_rural's page shows none, its series first", {{1, 39}, {2, 39}}, {2}, stale},
        {"ct_rural's page shows none, its series alone", {{1, 39}}, {2}, stale},
        {"rs_main's own series first", {{2, 39}, {1, 39}}, {1, 2}, ""},
        {"ct_rural's stale series after rs_main's own", {{2, 39}, {1, 39}}, {2}, ""},
        {"a stale series, then a node whose file is found", {{3, 39}, {1, 39}}, {1, 2},
         hm::SecondCalibrationText(features, 1, line)},
        {"no observed series", {{1, 1}, {2, 5}}, {1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> refusal = hm::SecondCalibrationRefusal(
            c.entries, 2, features, line, [&](std::int32_t n) { return c.found.count(n) != 0; });
        EXPECT_EQ(refusal.value_or(""), c.refusal);
    }
}

}  // namespace
