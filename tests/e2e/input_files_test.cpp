// The engine run on project folders whose input files are not what they should
// be: files that are no regular files, inputs under the names of the run's own output files,
// and lists that end early or hold what no number can be. Each run ends at set-up with a
// status that names the file (and the line), never hangs, and leaves every input as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/support/build_paths.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;
using hmtest::setLine;

TEST(InputFiles, RefusedAtSetUpByName) {
    struct Case {
        const char* name;
        const char* fixture;
        std::function<void(const fs::path&)> prepare;
        const char* status;
        const char* kept;  // an input that must come through unchanged ("" for none)
    };
    const Case cases[] = {
        {"node file that is a pipe", "junctions",
         [](const fs::path& p) {
             hmtest::writeLines(p / "features.txt", {"1", "pipe.txt"});
             ASSERT_EQ(::mkfifo((p / "pipe.txt").c_str(), 0600), 0);
         },
         "Input file pipe.txt is not a regular file\n", ""},
        {"node file that is the zero device", "junctions",
         [](const fs::path& p) {
             hmtest::writeLines(p / "features.txt", {"1", "zero.txt"});
             fs::create_symlink("/dev/zero", p / "zero.txt");
         },
         "Input file zero.txt is not a regular file\n", ""},
        {"node file that is a folder", "junctions",
         [](const fs::path& p) {
             hmtest::writeLines(p / "features.txt", {"1", "folder.txt"});
             fs::create_directory(p / "folder.txt");
         },
         "Input file folder.txt is not a regular file\n", ""},
        {"node file named as the set-up trace", "junctions",
         [](const fs::path& p) {
             fs::rename(p / "jn_conf.txt", p / "asetup.csv");
             hmtest::writeLines(p / "features.txt", {"3", "asetup.csv", "jn_north.txt", "jn_south.txt"});
         },
         "Input file asetup.csv has the name of a file the run writes and would be overwritten\n", "asetup.csv"},
        {"station file named as a result file", "series_project",
         [](const fs::path& p) {
             fs::rename(p / "daily.rai", p / "adaily.csv");
             setLine(p / "jn_day.txt", 10, "adaily.csv");
         },
         "Input file adaily.csv has the name of a file the run writes and would be overwritten\n", "adaily.csv"},
        {"source.txt count that is no number", "junctions",
         [](const fs::path& p) { hmtest::writeLines(p / "source.txt", {"x"}); },
         "Error in source.txt line 1: 'x' is not a valid integer value\n", ""},
        {"source.txt field that is no number", "junctions",
         [](const fs::path& p) { hmtest::writeLines(p / "source.txt", {"1", "2,x,1,1:"}); },
         "Error in source.txt line 2: 'x' is not a valid floating point value\n", ""},
        {"source.txt node beyond the whole numbers", "junctions",
         [](const fs::path& p) { hmtest::writeLines(p / "source.txt", {"1", "99999999999,1,1,1:"}); },
         "Error in source.txt line 2: the source node 1e+11 is out of range\n", ""},
        // A shared table that is there but cannot be read never runs as if it were absent.
        {"source.txt that is a folder", "junctions",
         [](const fs::path& p) {
             fs::remove(p / "source.txt");
             fs::create_directory(p / "source.txt");
         },
         "source.txt is in the project folder but cannot be read as a file\n", ""},
        {"source.txt that is a link to nothing", "junctions",
         [](const fs::path& p) {
             fs::remove(p / "source.txt");
             fs::create_symlink("gone.txt", p / "source.txt");
         },
         "source.txt is in the project folder but cannot be read as a file\n", ""},
        {"source.txt that is a link to itself", "junctions",
         [](const fs::path& p) {
             fs::remove(p / "source.txt");
             fs::create_symlink("source.txt", p / "source.txt");
         },
         "source.txt is in the project folder but cannot be read as a file\n", ""},
        {"catch.txt that is a pipe", "junctions",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo((p / "catch.txt").c_str(), 0600), 0); },
         "catch.txt is in the project folder but cannot be read as a file\n", ""},
        {"usedistribution.txt that is a link to nothing", "junctions",
         [](const fs::path& p) { fs::create_symlink("gone.txt", p / "usedistribution.txt"); },
         "usedistribution.txt is in the project folder but cannot be read as a file\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p(c.fixture);
        c.prepare(p.project());
        std::string before;
        if (*c.kept) before = p.read(c.kept);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        EXPECT_EQ(result.status, c.status);
        // The message names the file as the status does.
        EXPECT_NE(result.messages.find(std::string(c.status, std::strlen(c.status) - 1)), std::string::npos)
            << result.messages;
        if (*c.kept) {
            EXPECT_EQ(p.read(c.kept), before);
        }
    }
}

// features.txt names its node files as plain files of the project folder: a name leading out
// of it (or into a folder of it) is refused by its line, even where the file exists and reads.
TEST(InputFiles, NodeFilesNamedOutsideTheProjectFolderAreRefused) {
    hmtest::E2eProject p("junctions");
    const fs::path elsewhere = p.project().parent_path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::copy_file(p / "jn_south.txt", elsewhere / "jn_south.txt");
    fs::create_directory(p / "sub");
    fs::copy_file(p / "jn_south.txt", p / "sub" / "jn_south.txt");
    const std::string names[] = {"../elsewhere/jn_south.txt", (elsewhere / "jn_south.txt").string(),
                                 (p / "jn_south.txt").string(), "sub\\jn_south.txt", "sub/jn_south.txt", ".."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hmtest::writeLines(p / "features.txt", {"3", "jn_conf.txt", "jn_north.txt", name});
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        const std::string text = "features.txt line 4: Node file name not allowed in features.txt - " + name;
        EXPECT_EQ(result.status, text + "\n");
        EXPECT_NE(result.messages.find(text), std::string::npos) << result.messages;
        EXPECT_FALSE(fs::exists(p / "adaily.csv"));
    }
    // The same file by its plain name runs.
    hmtest::writeLines(p / "features.txt", {"3", "jn_conf.txt", "jn_north.txt", "jn_south.txt"});
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_TRUE(fs::exists(p / "adaily.csv"));
}

TEST(InputFiles, PriorityOutsideItsRangeIsNamed) {
    // The link from the store to the tank is kept but never drawn along; the run goes on.
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    p.setLine("source.txt", 1, "6,8,11,1");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_NE(result.messages.find("source.txt line 2: priority 11 is outside 1 to 10"), std::string::npos)
        << result.messages;
}

// A junction supplies nothing: a link that names one as its source is named and passed over,
// as a power node's is, before its priority is judged; so is a link from the store to a node
// that draws no supply (a confluence, a catchment, a diversion), which the layout window
// refuses. The run goes on and no water is made.
TEST(InputFiles, ASupplyLinkFromAJunctionIsNamedAndPassedOver) {
    hmtest::E2eProject junctions("junctions");
    junctions.write("source.txt", {"1", "2,1,11,1.00:"});
    const hmtest::EngineRunResult between = junctions.run();
    EXPECT_EQ(between.exitCode, 0) << between.messages;
    EXPECT_EQ(between.messages, "source.txt line 2: the source node 2 (jn_north) is a junction node, which supplies no "
                                "water - the link is passed over\n");

    const hmtest::E2eProject example = hmtest::E2eProject::example();
    std::vector<std::string> source = example.lines("source.txt");
    source.push_back("1,8,1,1");
    const std::size_t fromJunction = source.size() - 1;
    const std::vector<std::pair<std::string, std::string>> toNoDraw{
        {"6,1,1,1.00:", "node 1 (jn_conf) is a junction node (confluence)"},
        {"6,4,1,1.00:", "node 4 (ct_rural) is a catchment node (rural)"},
        {"6,5,1,1.00:", "node 5 (dv_weir) is a diversion node"}};
    for (const auto& [line, end] : toNoDraw) source.push_back(line);
    source[0] = std::to_string(source.size() - 1);
    example.write("source.txt", source);
    const hmtest::EngineRunResult result = example.run();
    EXPECT_EQ(result.exitCode, 0) << result.messages;
    const std::string said = hm::FileLine("source.txt", fromJunction) +
                             ": the source node 1 (jn_conf) is a junction node, which supplies no water - the link is "
                             "passed over\n";
    EXPECT_NE(result.messages.find(said), std::string::npos) << result.messages;
    for (std::size_t k = 0; k < toNoDraw.size(); ++k) {
        const std::string named = hm::FileLine("source.txt", fromJunction + 1 + k) + ": the supplied " +
                                  toNoDraw[k].second + ", which draws no supply - the link is passed over\n";
        EXPECT_NE(result.messages.find(named), std::string::npos) << result.messages;
    }
    const hmtest::AuditReport audit = example.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

namespace {

// The values of the first water summary row whose head names the kind.
std::vector<double> summaryRowOf(const hmtest::E2eProject& p, const std::string& kind) {
    std::vector<double> values;
    for (const std::string& line : p.lines("asummary_new.csv")) {
        if (line.find("  " + kind) == std::string::npos) continue;
        std::stringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        while (std::getline(fields, field, ',')) values.push_back(std::strtod(field.c_str(), nullptr));
        break;
    }
    return values;
}

// The example project cut to one year.
void cutToOneYear(const hmtest::E2eProject& p) {
    std::string meta = p.read("projectmeta.txt");
    const std::string period = "011990011991005";
    meta.replace(meta.find(period), period.size(), "011990011990001");
    hmtest::writeFile(p / "projectmeta.txt", meta);
}

// One line of an example node file set to a text, and how the run of the example cut to one
// year ends: its exit code and a line its messages show ("" for none looked for).
struct LineEditCase {
    const char* name;
    const char* file;
    int line;
    std::string text;
    int exitCode;
    std::string message;
    // Set where the message names another line of the file: that of a field held because
    // of the edit.
    bool namesAnotherLine = false;
};

// Each case's run ends with its exit code and message, and no result holds a number that is
// not finite. A message that names a line of the edited file names the edited line, as a text
// editor numbers it (unless the case says it names another field's).
void expectLineEditRuns(std::span<const LineEditCase> cases) {
    for (const LineEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        p.setLine(c.file, static_cast<std::size_t>(c.line), c.text);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        // The message is said once.
        std::size_t said = 0;
        for (std::size_t at = result.messages.find(c.message); !c.message.empty() && at != std::string::npos;
             at = result.messages.find(c.message, at + 1))
            ++said;
        EXPECT_EQ(said, c.message.empty() ? 0u : 1u) << result.messages;
        if (c.message.find(std::string(c.file) + " line ") != std::string::npos && !c.namesAnotherLine)
            hmtest::expectNamedLinesHold(p, c.message, c.file, {c.text});
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

}  // namespace

TEST(InputFiles, ValuesThatGiveNonsenseAreNamedOrRefused) {
    namespace nf = hm::nodefile;
    const std::string huge = "3" + std::string(38, '0');
    // An empty whole-number line is refused naming the file and its editor line.
    const auto emptyWhole = [](const char* file, std::size_t line) {
        return hm::FileLine(file, line) + ": '' is not a valid integer value";
    };
    const LineEditCase cases[] = {
        {"store outlet line empty", "tk_town.txt", nf::head::drainTo, "", 1, emptyWhole("tk_town.txt", nf::head::drainTo)},
        {"aquifer outlet line empty", "aq_bore.txt", nf::head::drainTo, "", 1,
         emptyWhole("aq_bore.txt", nf::head::drainTo)},
        {"plant outlet line empty", "tp_works.txt", nf::head::drainTo, "", 1,
         emptyWhole("tp_works.txt", nf::head::drainTo)},
        {"junction option flags empty", "jn_conf.txt", nf::junction::junctionFlags, "", 1,
         emptyWhole("jn_conf.txt", nf::junction::junctionFlags)},
        {"industry power link empty", "in_works.txt", nf::head::powerNode, "", 1,
         emptyWhole("in_works.txt", nf::head::powerNode)},
        {"catchment of no area", "ct_rural.txt", 20, "0", 0,
         "ct_rural.txt line 21: the catchment area is 0 ha - the catchment gives no runoff"},
        {"catchment area beyond any basin", "ct_rural.txt", 20, huge, 1,
         "ct_rural.txt line 21: catchment area " + huge + " is beyond the largest a project can hold (1e+13)"},
        // A routing coefficient below 0 under a power law is refused by the judge the pages
        // share; under no routing (method 0) the coefficient is not read and the run goes on.
        {"catchment routing coefficient below 0 under the implicit power law", "ct_rural.txt",
         static_cast<int>(nf::catchment::routing.index), "1,-0.5,1.0,0.0,0.0:", 1,
         "ct_rural.txt line 33: routing factor RF1: -0.5 is below 0 under method 1 - a store coefficient below 0 has "
         "no meaning"},
        {"catchment routing coefficient below 0 with no routing", "ct_rural.txt",
         static_cast<int>(nf::catchment::routing.index), "0,-0.5,1.0,0.0,0.0:", 0, ""},
        {"HM-1 recharge loss above 1", "catch.txt", 1, "1,0.2,40,0.5,0.3,0.05,0.1,1.5,1,0,0,0,0,0,0,0,Example HM-1 set",
         0,
         "catch.txt line 2: parameter 7 (share of the recharge lost) is 1.5, outside 0 to 1 - a share beyond them "
         "makes or loses water; it is held at 1"},
        {"wetland capacity that is no number", "wt_marsh.txt", 22, "lots", 1,
         "wt_marsh.txt line 23: 'lots' is not a valid floating point value"},
        {"catchment second node that is no number", "ct_rural.txt", 19, "two", 1,
         "ct_rural.txt line 20: 'two' is not a valid integer value"},
        // A method code that is none of the line's codes ends the set-up.
        {"store method codes beyond the whole numbers", "rs_main.txt", 29, "1" + std::string(12, '0') + ",1,1:", 1,
         "rs_main.txt line 30: volume-area method 1000000000000 is none of its codes (0, 1 or 2)"},
        {"store outflow code beyond the whole numbers", "rs_main.txt", 32, "1" + std::string(12, '0') + ",1,1,1:", 1,
         "rs_main.txt line 33: spill method 1000000000000 is none of its codes (0, 1, 2, 6 or 8)"},
        // A volume-area function whose area at the capacity is beyond any store's is refused
        // by its line before the run, so no area is beyond any reservoir or not finite.
        {"store area exponent that overflows the area", "rs_main.txt", 29, "0,1,100,0,0,0,0:", 1,
         "rs_main.txt line 30, at the capacity of 3e+06 kL: surface area above 1e308 is beyond the largest a "
         "project can hold (1e+10 m2)"},
        {"store area the square of its volume", "rs_main.txt", 29, "0,1,2,0,0,0,0:", 1,
         "rs_main.txt line 30, at the capacity of 3e+06 kL: surface area 9e+12 is beyond the largest a project can "
         "hold (1e+10 m2)"},
        {"wetland area exponent that overflows the area", "wt_marsh.txt", 29, "0,1,100,0,0,0,0:", 1,
         "wt_marsh.txt line 30, at the capacity of 20000 kL: surface area above 1e308 is beyond the largest a "
         "project can hold (1e+10 m2)"},
        // The wetland uses no mixing volume: the engine leaves the line to the page that writes it.
        {"wetland mixing volume in percent", "wt_marsh.txt", 35, "50", 0, ""},
        // A town's total beyond reach names the usedistribution.txt share that makes it.
        {"garden share beyond any year", "usedistribution.txt", 0,
         "0.0849,0.0767,0.0849,0.0821,1e12,0.0821,0.0849,0.0849,0.0821,0.0849,0.0821,0.0849:", 1,
         // The share at fault is named first, of at most three fields, each with its unit, the
         // largest part first: the share of its domain's orders of magnitude each field brings.
         "its sizes are beyond what a year's results can hold: usedistribution.txt line 1 Monthly water usage "
         "distribution May 1e+12; twn2_town.txt line 48 Impervious Area 200; twn2_town.txt line 49 Impervious Area "
         "100\n"},
        // Values beyond any physical bound end the run at set-up, before they reach a sum.
        {"store rain factor beyond any", "rs_main.txt", 16, huge, 1,
         "rs_main.txt line 17: multiplier of the station rainfall " + huge + " is beyond the largest a project can hold (1000)"},
        {"store volume beyond any reservoir", "rs_main.txt", 22, "2" + std::string(13, '0'), 1,
         "rs_main.txt line 23: full supply volume 20000000000000 is beyond the largest a project can hold (1e+13 kL)"},
        {"daily rain beyond any", "example.rai", 5, "5,1,1990,99999999999,6.5", 1,
         "example.rai line 6 (5-1-1990): rain 1e+11 is beyond the largest a project can hold (5000 mm)"},
        {"daily evaporation beyond any", "example.rai", 5, "5,1,1990,5.7,2000", 1,
         "example.rai line 6 (5-1-1990): evaporation 2000 is beyond the largest a project can hold (1000 mm)"},
        // Fields past the file's columns are read by no one, empty as a word.
        {"station record with extra empty fields", "example.rai", 5, "5,1,1990,5.7,6.5,,,", 0, ""},
        {"monthly evaporation beyond any", "example.evp", 0, "99999999", 1,
         "example.evp line 1: monthly evaporation 1e+08 is beyond the largest a project can hold (30000 mm) (named "
         "by node 1, jn_conf.txt line 12)"},
        {"town dwellings beyond any", "twn2_town.txt", 22, huge, 1,
         "twn2_town.txt line 23: number of dwellings " + huge + " is beyond the largest a project can hold (1e+07)"},
        {"town rain multiplier beyond any", "twn2_town.txt", 16, huge, 1,
         "twn2_town.txt line 17: multiplier of the station rainfall " + huge + " is beyond the largest a project can hold "
         "(1000)"},
        {"town roof area beyond any", "twn2_town.txt", 47, "0," + huge + ",1,2,0.9,0.5,10,1:", 1,
         "twn2_town.txt line 48: area per dwelling " + huge + " is beyond the largest a project can hold (1e+06)"},
        {"town pervious area beyond any", "twn2_town.txt", 60, "13," + huge + ",50,2,1,2,0.5,500,3:", 1,
         "twn2_town.txt line 61: pervious area " + huge + " is beyond the largest a project can hold (1e+13)"},
        {"power sale price beyond any", "elc_grid.txt", 15, "tp" + huge + ",to0.15:", 1,
         "elc_grid.txt line 16: price tp " + huge + " is beyond the largest a project can hold (1000 $ a kL or kWh)"},
        {"power capital cost beyond any", "elc_grid.txt", 25, "ii5,cc" + huge + ",cl12:", 1,
         "elc_grid.txt line 26: cost item cc " + huge + " is beyond the largest a project can hold (1e+12 $)"},
        {"grid price beyond any", "elc_grid.txt", 38, "tp" + huge + ",to0.12:", 1,
         "elc_grid.txt line 39: price tp " + huge + " is beyond the largest a project can hold (1000 $ a kL or kWh)"},
        {"catch.txt parameter beyond any number of a project", "catch.txt", 1,
         "1,0.2,1" + std::string(16, '0') + ",0.5,0.3,0.05,0.1,0.9,1,0,0,0,0,0,0,0,Example HM-1 set", 1,
         "catch.txt line 2: value 1e+16 is beyond the largest a project can hold (1e+15)"},
        {"series list entry that is no number", "projectmeta.txt", 16, "3,102,Infinity,302:", 1,
         "Error in projectmeta.txt line 17: 'Infinity' is not a valid integer value"},
        // The battery's grid timing is a mask of twelve two-hour blocks.
        {"battery grid timing beyond its mask", "elc_grid.txt", 24,
         "on01,ti400,ei95,eo95,li1,rr100,dr100,mf10,bf0,gi0,gr0,gt99999999999:", 0,
         "elc_grid.txt line 25: the battery's grid charging hours (gt) 1e+11 lie outside 0 to 4095, one bit for each "
         "two hours of the day - only its lowest 12 bits are used (4095)"},
        // Impossible values are named and held; the run goes on.
        {"store of negative volume", "rs_main.txt", 22, "-1000", 0,
         "rs_main.txt line 23: the full supply volume is -1000 - it cannot be below 0 and is held at 0"},
        {"store minimum above its full volume", "rs_main.txt", 20, "5000000", 0,
         "rs_main.txt line 21: the minimum volume 5e+06 lies above the maximum 3e+06 - it is held at the maximum"},
        {"town of negative dwellings", "twn2_town.txt", 22, "-200", 0,
         "twn2_town.txt line 23: the number of dwellings is -200 - it cannot be below 0 and is held at 0"},
        {"town tank of negative capacity", "twn2_town.txt", 51, "4,-2,0.5,1,1,0,500,5,2:", 0,
         "twn2_town.txt line 52: the tank capacity per dwelling is -2 - it cannot be below 0 and is held at 0"},
        {"industry of negative demand", "in_works.txt", 22, "-3650", 0,
         "in_works.txt line 23: the demand is -3650 - it cannot be below 0 and is held at 0"},
        {"wetland of negative capacity", "wt_marsh.txt", 22, "-20000", 0,
         "wt_marsh.txt line 23: the capacity is -20000 - it cannot be below 0 and is held at 0"},
        {"aquifer of negative capacity", "aq_bore.txt", 22, "-500000", 0,
         "aq_bore.txt line 21: the floor volume 20000 lies above the maximum 0 - it is held at the maximum", true},
        {"treatment plant of negative capacity", "tp_works.txt", 22, "-400", 0,
         "tp_works.txt line 23: the capacity is -400 - it cannot be below 0 and is held at 0"},
        // Each field's bound from the node-file layout, named by file, line and field.
        {"natural recharge beyond any river", "aq_bore.txt", 24, "100000000000", 1,
         "aq_bore.txt line 25: natural recharge per day 100000000000 is beyond the largest a project can hold (2e+10 kL a "
         "day)"},
        {"negative natural recharge", "aq_bore.txt", 24, "-50", 0,
         "aq_bore.txt line 25: the natural recharge per day is -50 - it cannot be below 0 and is held at 0"},
        {"transmission cost beyond a year's money", "elc_grid.txt", 38, "tp0.28,tm100000000000,to0.12:", 1,
         "elc_grid.txt line 39: transmission cost per day tm 100000000000 is beyond the largest a project can hold (1e+09 $ "
         "a day)"},
        {"treatment store limit above the whole", "tp_works.txt", 20, "1.5", 1,
         "tp_works.txt line 21: store limit 1.5 is beyond the largest a project can hold (1)"},
        // A capacity-like parameter below 0 made runoff out of nothing; it is held at 0.
        {"HM-1 interception capacity below 0", "catch.txt", 1,
         "1,0.2,-40,0.5,0.3,0.05,0.1,0.9,1,0,0,0,0,0,0,0,Example HM-1 set", 0,
         "catch.txt line 2: parameter 2 (interception capacity) is -40 - it cannot be below 0 and is held at 0"},
        // A power law with parameter 1 of 0 is no routing, as "No Routing" writes it: it runs.
        {"routing with parameter 1 of 0", "ct_rural.txt", 32, "1,0,1.0,0.0,0.0:", 0, ""},
        // A routing method that is none of the methods hands its runoff on unrouted, named once.
        {"routing method that is none of the methods", "ct_rural.txt", 32, "3,0.5,1.0,0.0,0.0:", 0,
         "ct_rural.txt line 33: routing method 3 is none of the routing methods (0 no routing, 1, 6 and 8) - the runoff is handed "
         "on unrouted"},
        // An empty field is held at 0 as a word is, with the word's message, once, naming its
        // own file and field.
        {"empty field of a list line", "rs_main.txt", 24, "1,1,,1:", 0,
         "rs_main.txt line 25, item 3 of the line: '' is no number - it is held at 0"},
        {"empty share of a set that two nodes read", "usedistribution.txt", 0,
         "0.0849,0.0767,0.0849,0.0821,,0.0821,0.0849,0.0849,0.0821,0.0849,0.0821,0.0849:", 0,
         "usedistribution.txt line 1, Monthly water usage distribution May: '' is no number - it is held at 0\n"},
        {"empty drain target of a town element", "twn2_town.txt", 29, "0;1;40;30;;99;99;99;99:", 1,
         "twn2_town.txt line 30, item 5 of the line: '' is no number - it is held at 0\n"},
    };
    expectLineEditRuns(cases);
}

// Values at the bounds of the quantities that a year of flow multiplies run to the end with
// every result below 1e13 (run() checks it), and each value beyond its bound is refused by
// file, line, field and bound.
TEST(InputFiles, ValuesAtTheirBoundsKeepEveryResultWithinReach) {
    const LineEditCase cases[] = {
        {"treatment energy per kL at its bound", "tp_works.txt", 23,
         "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd400;wp100:", 0, ""},
        {"treatment daily energy at its bound", "tp_works.txt", 23,
         "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd10000000000;wp0.5:", 0, ""},
        {"both at their bounds", "tp_works.txt", 23, "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd10000000000;wp100:", 0,
         ""},
        {"treatment energy per kL beyond its bound", "tp_works.txt", 23,
         "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd400;wp100000000000:", 1,
         "tp_works.txt line 24: energy per kL wp 100000000000 is beyond the largest a project can hold (100 kWh a kL)"},
        {"treatment daily energy beyond its bound", "tp_works.txt", 23,
         "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd100000000000;wp0.5:", 1,
         "tp_works.txt line 24: daily energy wd 100000000000 is beyond the largest a project can hold (1e+10 kWh a day)"},
        {"industry energy per kL beyond its bound", "in_works.txt", 23, "sp0;wp101;wd10:", 1,
         "in_works.txt line 24: energy per kL wp 101 is beyond the largest a project can hold (100 kWh a kL)"},
    };
    expectLineEditRuns(cases);
}

// An aquifer takes natural recharge only up to its room below its capacity: ten years of
// recharge at its bound into a small aquifer leave its volume at the capacity, every result
// below 1e13, and its water summary row closed (the part refused is in no column).
TEST(InputFiles, NaturalRechargeAtItsBoundFillsASmallAquiferOnlyToItsCapacity) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    std::string meta = p.read("projectmeta.txt");
    const std::string period = "011990011991005";
    meta.replace(meta.find(period), period.size(), "011990011990010");
    hmtest::writeFile(p / "projectmeta.txt", meta);
    p.write("example.rai", hmtest::dailyStation("#rain evap,daily,mm,mm", {1, 1, 1990}, {31, 12, 2000},
                                                [](const hmtest::StationDay& d) {
                                                    return std::string(d.index % 9 == 0 ? "12.5" : "0.0") + ",6.5";
                                                }));
    p.setLine("aq_bore.txt", 24, "20000000000");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    EXPECT_EQ(hmtest::auditSummaryRows(p / "asummary_new.csv").size(), 0u);
    // Column 10 (Divert/Sewer): the recharge taken a year, about what the aquifer's daily
    // loss makes room for, far below a year at the bound.
    const std::vector<double> row = summaryRowOf(p, "Aquifer");
    ASSERT_EQ(row.size(), 20u);
    EXPECT_GT(row[9], 0.0);
    EXPECT_LT(row[9], 1.0e9);
}

// A store as large as the largest reservoirs, at 24 sub-steps a day: its water summary row
// closes within 1e-4 of its flows (the store change is the water held, volume and carry, in
// double; the 32-bit volume alone is 8,192 kL apart there).
TEST(InputFiles, AStoreAsLargeAsTheLargestReservoirsClosesItsRow) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    cutToOneYear(p);
    p.setLine("rs_main.txt", 20, "140000000000");
    p.setLine("rs_main.txt", 22, "150000000000");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    const std::vector<double> row = summaryRowOf(p, "Reservoir");
    ASSERT_EQ(row.size(), 20u);
    // Water in: node inflow, rain on the surface, supply in; out: supply out, losses, store
    // change, node outflow (docs/result-values.md).
    const double in = row[0] + row[1] + row[3];
    const double out = row[4] + row[6] + row[7] + row[8];
    const double size = std::max(std::abs(row[0]) + std::abs(row[1]) + std::abs(row[3]),
                                 std::abs(row[4]) + std::abs(row[6]) + std::abs(row[7]) + std::abs(row[8]));
    ASSERT_GT(size, 1000.0);
    // Each column is written to 0.1.
    EXPECT_NEAR(in, out, 1e-4 * size + 7 * 0.05);
}

// A cost line, an energy source line or a house energy line of 20,000 unknown codes gives one
// message naming its file and line, whatever the kind that reads it.
TEST(InputFiles, UnknownCostCodesOfALineGiveOneMessage) {
    std::string codes;
    for (int i = 0; i < 20000; ++i) codes += "zz,";
    const struct {
        const char* file;
        int line;
        const char* message;
    } cases[] = {
        {"rs_main.txt", 23, "rs_main.txt line 24: Storage - Incorrect or Missing Identifier 'zz' (and 19999 more on this line)"},
        {"tp_works.txt", 23,
         "tp_works.txt line 24: Treatment - Incorrect or Missing Identifier 'zz' (and 19999 more on this line)"},
        {"twn2_town.txt", 23,
         "twn2_town.txt line 24: House - Incorrect or Missing cost Identifier (zz) (and 19999 more on this line)"},
        {"elc_grid.txt", 38, "elc_grid.txt line 39: Incorrect or Missing Identifier 'zz' (and 19999 more on this line)"},
        {"elc_grid.txt", 19, "elc_grid.txt line 20: Incorrect or Missing Identifier 'zz' (and 19999 more on this line)"},
        {"twn2_town.txt", 61,
         "twn2_town.txt line 62: Incorrect or Missing Identifier 'zz' (and 19999 more on this line)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        p.setLine(c.file, static_cast<std::size_t>(c.line), codes);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages.substr(0, 2000);
        EXPECT_NE(result.messages.find(std::string(c.message) + "\n"), std::string::npos)
            << result.messages.substr(0, 2000);
        std::size_t count = 0;
        for (std::size_t at = result.messages.find("Identifier"); at != std::string::npos;
             at = result.messages.find("Identifier", at + 1))
            ++count;
        EXPECT_EQ(count, 1u);
    }
}

// A file or a line far beyond any of its kind is refused by name at once, without reading it
// whole; one line of many empty fields gives one message.
TEST(InputFiles, OversizedFilesAndLinesAreRefusedAtOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"node file followed by megabytes of zero bytes",
         [](const fs::path& p) {
             std::string text = hmtest::readFile(p / "jn_conf.txt");
             hmtest::writeFile(p / "jn_conf.txt", text + std::string(5u << 20, '\0'));
         },
         1, "jn_conf.txt is 5243"},
        {"node file line far longer than any",
         [](const fs::path& p) { setLine(p / "rs_main.txt", 25, std::string(100000, '1')); }, 1,
         "rs_main.txt line 26 is 100000 characters long, far longer than any valid line (at most 65536) - the file "
         "is not read"},
        {"station file line far longer than any",
         [](const fs::path& p) { setLine(p / "example.rai", 3, "3,1,1990," + std::string(100000, '0')); }, 1,
         "example.rai line 4 is far longer than any valid line (at most 65536 characters) - the file is not read on"},
        {"power line of many empty fields",
         [](const fs::path& p) { setLine(p / "elc_grid.txt", 24, "on01,ti400" + std::string(30000, ',')); }, 0,
         "Null found in list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        c.prepare(p.project());
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages.substr(0, 2000);
        const std::size_t first = result.messages.find(c.message);
        EXPECT_NE(first, std::string::npos) << result.messages.substr(0, 2000);
        // Said once.
        if (first != std::string::npos) {
            EXPECT_EQ(result.messages.find(c.message, first + 1), std::string::npos);
        }
    }
}

// The last inputs that went through silently wrong: each is held with its message or read as
// its number, or refused by name; no result reaches 1e13 (run() checks it).
TEST(InputFiles, SetsEvaporationRatesPowerTagsAndStationHeadsAreNamed) {
    const std::string sfbTail = ",0.2,0.1,1,1,0,0,0,0,0,0,0,0,town pervious SFB set:";
    const std::string evapNamedBy = " (named by node 1, jn_conf.txt line 12)";
    const LineEditCase cases[] = {
        // The town's pervious area reads catch.txt line 2 by its own table of the model.
        {"town pervious store capacity below 0", "catch.txt", 2, "5,-99999999999,5,0.5" + sfbTail, 0,
         "catch.txt line 3 (town pervious area): parameter 1 (surface store capacity) is -1e+11 - it cannot be "
         "below 0 and is held at 0"},
        {"town pervious base-flow share of 1e12", "catch.txt", 2, "5,50,5,1e12" + sfbTail, 0,
         "catch.txt line 3 (town pervious area): parameter 3 (baseflow share) is 1e+12, outside 0 to 1 - a share "
         "beyond them makes or loses water; it is held at 1"},
        {"town pervious SimHyd infiltration below 0", "catch.txt", 2,
         "2,50,5,-10,2,0.3,0.1,0.1,5,0,0,0,0,0,0,0,town pervious SimHyd set:", 0,
         "catch.txt line 3 (town pervious area): parameter 3 (maximum infiltration loss) is -10 - it cannot be "
         "below 0 and is held at 0"},
        // Held at 0, a store the town's SimHyd divides by runs: the model guards the division.
        {"town pervious SimHyd store below 0", "catch.txt", 2,
         "2,-50,5,10,2,0.3,0.1,0.1,5,0,0,0,0,0,0,0,town pervious SimHyd set:", 0,
         "catch.txt line 3 (town pervious area): parameter 1 (soil moisture capacity) is -50 - it cannot be below 0 "
         "and is held at 0"},
        {"rural SFB base-flow share of 1.5", "catch.txt", 1, "5,50,5,1.5" + sfbTail, 0,
         "catch.txt line 2: parameter 3 (baseflow share) is 1.5, outside 0 to 1 - a share beyond them makes or "
         "loses water; it is held at 1"},
        {"monthly evaporation of a missing month", "example.evp", 7, "-9999", 0,
         "example.evp line 8: monthly evaporation -9999 is no value of 0 or more and is held at 0; 1 line of the "
         "file holds such values, all held at 0" + evapNamedBy},
        {"monthly evaporation below 0", "example.evp", 7, "-1", 0,
         "example.evp line 8: monthly evaporation -1 is no value of 0 or more and is held at 0; 1 line of the file "
         "holds such values, all held at 0" + evapNamedBy},
        {"monthly evaporation in exponent form", "example.evp", 7, "4.5E1", 0, ""},
        {"monthly evaporation that is no number", "example.evp", 7, "4.5x", 1,
         "example.evp line 8: '4.5x' is not a number" + evapNamedBy},
        {"power interest rate of 1e12", "elc_grid.txt", 23, "ii1e12,cc250000,cl25,mn2500,em300:", 1,
         "elc_grid.txt line 24: interest rate ii 1e12 is beyond the largest a project can hold (100 % a year)"},
        {"water interest rate of 1e12", "tp_works.txt", 23, "sp1.2;op0.3;ii1e12;cc200000;cl25;mn2000;wd400;wp0.5:", 1,
         "tp_works.txt line 24: interest rate ii 1e12 is beyond the largest a project can hold (100 % a year)"},
        {"power interest rate at its bound", "elc_grid.txt", 23, "ii100,cc250000,cl25,mn2500,em300:", 0, ""},
        {"sale prices beyond any", "elc_grid.txt", 15, "tp0.28,to1e12,ts0.22,of2207,sh717,tm1.2,xt0.08:", 1,
         "elc_grid.txt line 16: price to 1e12 is beyond the largest a project can hold (1000 $ a kL or kWh)"},
        {"grid prices beyond any", "elc_grid.txt", 38, "tp0.30,to0.12,of2207,ts1e12,sh717,tm1.5,gg0.85,xt0.06:", 1,
         "elc_grid.txt line 39: price ts 1e12 is beyond the largest a project can hold (1000 $ a kL or kWh)"},
        {"sale and grid prices at their bound", "elc_grid.txt", 15,
         "tp1000,to1000,ts1000,of2207,sh717,tm1.2,xt1000:", 0, ""},
        {"grid prices at their bound", "elc_grid.txt", 38,
         "tp1000,to1000,of2207,ts1000,sh717,tm1.5,gg0.85,xt1000:", 0, ""},
        {"water prices at their bound", "tp_works.txt", 23, "sp1000;op1000;ii100;cc200000;cl25;mn2000;wd400;wp0.5:",
         0, ""},
        {"panel area that is a word", "elc_grid.txt", 19,
         "on01,sw1,eo18,dr150,is4,arx,ag0,tl30,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:", 0,
         "elc_grid.txt line 20: the value of item ar 'x' is no number - it is held at 0"},
        {"battery size nan", "elc_grid.txt", 24, "on01,tinan,ei95,eo95,li1,rr100,dr100,mf10,bf0,gi0,gr0,gt0:", 0,
         "elc_grid.txt line 25: the value of item ti 'nan' is no number - it is held at 0"},
        {"latitude that is a word", "elc_grid.txt", 18, "x,151.2:", 0,
         "elc_grid.txt line 19, item 1 of the line: 'x' is no number - it is held at 0"},
        {"latitude nan", "elc_grid.txt", 18, "nan,151.2:", 0,
         "elc_grid.txt line 19, item 1 of the line: 'nan' is no number - it is held at 0"},
        {"station head of weekly records", "example.rai", 0, "#rain evap,weekly,mm,mm", 1,
         "example.rai line 1: timestep must be day or hour (named by node 1, jn_conf.txt line 11)"},
    };
    expectLineEditRuns(cases);
}

// A set that nodes of two readers name is held once for each, by each reader's own table of
// the model, with one message for each reader.
TEST(InputFiles, ACatchSetNamedByTwoKindsIsHeldWithOneMessagePerReader) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    cutToOneYear(p);
    p.setLine("catch.txt", 2, "5,-5,5,0.5,0.2,0.1,1,1,0,0,0,0,0,0,0,0,shared SFB set:");
    p.setLine("ct_rural.txt", 21, "2");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.messages;
    const std::string heldBy[] = {"catch.txt line 3: parameter 1 (surface store capacity) is -5",
                                  "catch.txt line 3 (town pervious area): parameter 1 (surface store capacity) is -5"};
    for (const std::string& held : heldBy) {
        const std::size_t first = result.messages.find(held);
        ASSERT_NE(first, std::string::npos) << result.messages;
        EXPECT_EQ(result.messages.find(held, first + 1), std::string::npos) << result.messages;
    }
}

// Each reader judges a catch.txt set by its own table of the model: a catchment's creek-loss
// factor of -9999 is held at 0 (the catchment hands on less than its rain); a town's HMln
// initial loss of 50 mm is its own, with no message; a town Sacramento's Ku of 1e6 is held at
// 1, named as the town's; a town set of model 7 is refused by name; a wetland's monthly
// evaporation factor of -9999 is held at 0.
TEST(InputFiles, EachReaderJudgesASetByItsOwnTable) {
    struct Case {
        const char* name;
        const char* file;
        std::size_t line;
        std::string text;
        int exitCode;
        std::string message;  // said once; empty: nothing said of catch.txt
    };
    const Case cases[] = {
        {"HM-1 creek loss -9999", "catch.txt", 1, "1,0.2,40,0.5,0.3,0.05,0.1,0.9,1,0,-9999,0,0,0,0,0,Example HM-1 set",
         0, "catch.txt line 2: parameter 10 (creek loss factor) is -9999 - it cannot be below 0 and is held at 0"},
        {"town HMln initial loss 50", "catch.txt", 2,
         "10,150,15,25,0.003,0,0.7,0.05,0.9,0.2,0.03,50,0.9,0.95,0,0,town HMln set:", 0, ""},
        {"town Sacramento Ku 1e6", "catch.txt", 2, "9,25,50,2,1.5,150,50,30,1e6,0.02,0.01,0.3,0,1,0,0,town Sac set:", 0,
         "catch.txt line 3 (town pervious area): parameter 8 (upper free drainage per day) is 1e+06, outside 0 to 1 "
         "- a share beyond them makes or loses water; it is held at 1"},
        {"town V-arid", "catch.txt", 2, "7,10,10,10,5,5,5,0.3,0.3,0.4,1,0,0,0.5,0,0,town V-arid set:", 1,
         "catch.txt line 3: the pervious runoff set is of model 7 (V-arid), which a town's pervious area does not run "
         "(read for node file twn2_town.txt)"},
        {"wetland evaporation factor -9999", "wt_marsh.txt", hm::nodefile::wetland::evapMonthFactors,
         "1,1,1,1,1,-9999,1,1,1,1,1,1:", 0,
         "wt_marsh.txt line 25: the evaporation factor is -9999 - it cannot be below 0 and is held at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        p.setLine(c.file, c.line, c.text);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        const std::string said = c.message.empty() ? "catch.txt" : c.message;
        const std::size_t first = result.messages.find(said);
        EXPECT_EQ(first != std::string::npos, !c.message.empty()) << result.messages;
        if (first != std::string::npos) {
            EXPECT_EQ(result.messages.find(said, first + 1), std::string::npos) << result.messages;
        }
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
        if (c.exitCode != 0) continue;
        const std::vector<double> rural = hmtest::summaryColumns(p, "ct_rural");
        ASSERT_EQ(rural.size(), hm::summary::kColumnCount);
        EXPECT_LT(rural[hm::summary::NumberOf(hm::summary::Column::runoffCoefficient) - 1], 1.0);
    }
}

// An HMfile set whose antecedent decay (1.02) lets its index grow runs to the end: the index
// is no water, and no water total grows with it. The catchment's water summary row is the one
// the engine gave before its look judged every item (measured with that engine on the same
// inputs).
TEST(InputFiles, AnHmfileSetWhoseIndexGrowsRunsToTheEnd) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    cutToOneYear(p);
    p.setLine("catch.txt", 1, "8,100,20,50,0.5,1.02,0.1,0.1,1,0.5,0.5,0,0,0,0,0,hmfile set");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    const std::vector<double> measured{0.0, 149072.8, 0, 0, 0,     0,     0,     2.3,  149070.5, 0.0,
                                       0,   0,        0, 0, 0,     873.7, 873.7, 59.6, 0.07,     250.0};
    EXPECT_EQ(hmtest::summaryColumns(p, "ct_rural"), measured);
}

// ct_rural's set (catch.txt line 2) of a model a rural catchment does not run, with a word or
// nothing for its model, ends the set-up naming the node, the line and the model field: such a
// set ran no model, and the plant and the wetland below ran dry.
TEST(InputFiles, ACatchmentSetItsReaderCannotRunEndsTheSetUp) {
    const std::string rest = ",0.2,40,0.5,0.3,0.05,0.1,0.9,1,0,0,0,0,0,0,0,Example HM-1 set";
    // Led by the line that holds the fault, naming the node file that reads it once, after it.
    const std::string named = "catch.txt line 2: the runoff set ";
    const std::string reader = " (read for node file ct_rural.txt)";
    const std::string noModel = ", which a rural catchment does not run" + reader;
    const LineEditCase cases[] = {
        {"model 0", "catch.txt", 1, "0" + rest, 1, named + "is of model 0" + noModel},
        {"model 11", "catch.txt", 1, "11" + rest, 1, named + "is of model 11" + noModel},
        {"model 12", "catch.txt", 1, "12" + rest, 1, named + "is of model 12" + noModel},
        {"model -1", "catch.txt", 1, "-1" + rest, 1, named + "is of model -1" + noModel},
        {"model 1E-3", "catch.txt", 1, "1E-3" + rest, 1, named + "is of model 1E-3" + noModel},
        {"an empty set line", "catch.txt", 1, "", 1,
         named + "is an empty line, with no model and no parameters" + reader},
        {"a word for the model", "catch.txt", 1, "x" + rest, 1,
         named + "has 'x' for its model, which is no number" + reader},
    };
    expectLineEditRuns(cases);
}

// A town runs its pervious area's model only where that area is above 0: a set of a model a
// town does not run (none, V-arid, urban) is refused where the area would run it and left
// unused where the area is 0, and the town's run then ends as any other.
TEST(InputFiles, ATownRefusesAPerviousSetOnlyWhereItsAreaRunsIt) {
    struct Case {
        const char* model;
        const char* area;
        bool refused;
    };
    // A V-arid set where the area runs it is refused in EachReaderJudgesASetByItsOwnTable.
    const Case cases[] = {{"0", "0", false}, {"7", "0", false}, {"99", "0", false}, {"0", "1000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("model ") + c.model + ", pervious area " + c.area);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        p.setLine("catch.txt", 2, std::string(c.model) + ",10,10,10,5,5,5,0.3,0.3,0.4,1,0,0,0.5,0,0,town set:");
        p.setLine("twn2_town.txt", hm::nodefile::town::perviousElementLine,
                  std::string("13,") + c.area + ",50,2,1,2,0.5,500,3:");
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.refused ? 1 : 0) << result.messages;
        EXPECT_EQ(result.messages.find("which a town's pervious area does not run") != std::string::npos, c.refused)
            << result.messages;
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// The latitude in exponent form gives the results of the same latitude written plainly.
TEST(InputFiles, PowerLocationInExponentFormIsItsNumber) {
    std::vector<std::string> daily;
    for (const char* location : {"-33.9,151.2:", "-3.39e1,151.2:"}) {
        SCOPED_TRACE(location);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        p.setLine("elc_grid.txt", 18, location);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages;
        daily.push_back(p.read("adaily.csv"));
    }
    EXPECT_EQ(daily[0], daily[1]);
}

// features.txt's node files are its lines after line 0 that are not blank: a count that
// differs is said once and every node listed runs, with the results of the right count.
TEST(InputFiles, FeaturesCountThatDiffersFromItsLinesIsNamedAndEveryNodeRuns) {
    struct Case {
        std::string count;
        bool blankLastLine;
        std::string message;  // "" for none
    };
    const std::string listed = std::to_string(hmtest::exampleNodeCount());
    const auto differs = [&listed](const std::string& count) {
        return "features.txt line 1: the count of node files is " + count + " but " + listed +
               " node files stand below it - every node file below it is read\n";
    };
    const std::string fewer = std::to_string(hmtest::exampleNodeCount() / 2);
    const std::string more = std::to_string(hmtest::exampleNodeCount() + 7);
    const Case cases[] = {
        {listed, false, ""},       {"0", false, differs("0")},      {"-1", false, differs("-1")},
        {fewer, false, differs(fewer)}, {more, false, differs(more)}, {listed, true, ""},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + (c.blankLastLine ? " and a blank last line" : ""));
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        std::vector<std::string> features = p.lines("features.txt");
        features[0] = c.count;
        if (c.blankLastLine) features.push_back("");
        p.write("features.txt", features);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages;
        const std::size_t said = result.messages.find("features.txt line 1");
        if (c.message.empty()) {
            EXPECT_EQ(said, std::string::npos) << result.messages;
        } else {
            EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
            EXPECT_EQ(result.messages.find("features.txt line 1", said + 1), std::string::npos) << result.messages;
        }
        if (expected.empty()) expected = p.read("adaily.csv");
        EXPECT_EQ(p.read("adaily.csv"), expected);
    }
}

// Prices at their bound times a daily energy at its bound would give a year's cost beyond
// 1e13 $: the run ends at that day's end naming the node, its cost and its price line, and no
// result holds such a value (run() checks it). Rows for the power node (a plant's energy at the
// grid's cost), an industry (its energy at the power node's sale price: the industry names it
// before the power node does) and a town (its houses' energy at their reference price, and
// their battery's cost).
TEST(InputFiles, AYearsCostBeyondReachEndsTheRunByNodeAndPriceLine) {
    namespace nf = hm::nodefile;
    struct Edit {
        const char* file;
        std::size_t line;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        const char* nodeFile;
        const char* cost;
        std::size_t priceLine;
        const char* items = "prices";  // what of the line the message names
    };
    const std::string powerNode = std::to_string(hmtest::exampleNodeNumber("elc_grid.txt"));
    const Case cases[] = {
        {"a plant's energy at the grid's cost",
         {{"tp_works.txt", nf::costs::costLine, "sp1.2;op0.3;ii5;cc200000;cl25;mn2000;wd10000000000;wp0.5:"},
          {"elc_grid.txt", nf::power::gridCosts, "tp1000,to1000,of2207,ts1000,sh717,tm1.5,gg0.85,xt0.06:"}},
         "elc_grid.txt", "grid cost", nf::power::gridCosts},
        {"an industry's energy at the power node's sale price",
         {{"in_works.txt", nf::head::powerNode, powerNode.c_str()},
          {"in_works.txt", nf::costs::costLine, "sp0;wp0.5;wd10000000000:"},
          {"elc_grid.txt", nf::power::salePrice, "tp1000,to0.15,ts0.22,of2207,sh717,tm1.2,xt0.08:"}},
         "in_works.txt", "cost of water", nf::costs::costLine},
        {"a town's energy at its houses' reference price",
         {{"twn2_town.txt", nf::costs::costLine, "wd10000000000:"},
          {"twn2_town.txt", nf::town::housePriceLine, "tp1000:"}},
         "twn2_town.txt", "reference energy cost", nf::town::housePriceLine},
        {"a town's house battery at the money bound",
         {{"twn2_town.txt", nf::town::houseBatteryLine, "on1:"},
          {"twn2_town.txt", nf::town::houseBatteryCostLine, "cc1000000000000;cl1:"}},
         "twn2_town.txt", "cost of its houses' energy", nf::town::houseBatteryCostLine, "capital items"},
        {"a plant's capital at the money bound lasting 0.1 years",
         {{"tp_works.txt", nf::costs::costLine, "sp1.2;op0.3;ii5;cc1000000000000;cl0.1;mn2000:"}}, "tp_works.txt",
         "cost of water", nf::costs::costLine, "capital items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        for (const Edit& e : c.edits) p.setLine(e.file, e.line, e.text);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        EXPECT_NE(result.messages.find("Node " + std::to_string(hmtest::exampleNodeNumber(c.nodeFile)) + ": its " +
                                       c.cost + " of a year passes 1e+13 $ - the " + c.items + " of " + c.nodeFile +
                                       " line " +
                                       std::to_string(c.priceLine + 1) + " are beyond what a year's results can hold"),
                  std::string::npos)
            << result.messages;
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// Shares and dates are judged: a usedistribution.txt share below 0 is held at 0 with one
// message, a station record's date that no calendar holds or of another year ends the run as a
// sequence fault does, and an empty evaporation field is held as a word is. The run starts in
// 1991, so that line 369 (4 January 1991) is read.
// A date fault names the station file, the record's line as a text editor numbers it and
// the date as written, on standard error as every message; each message of these cases names
// the line that holds the fault.
TEST(InputFiles, SharesAndStationDatesAreJudged) {
    const auto sequence = [](const std::string& date, const std::string& what) {
        return "Data sequence problem in example.rai line 370: the record's date " + date + " " + what +
               " (4-1-1991 expected)\n";
    };
    const std::string noCalendar = "is no date of the calendar";
    const LineEditCase cases[] = {
        {"a monthly share of -9999", "usedistribution.txt", 0,
         "0.0849,0.0767,0.0849,0.0821,-9999,0.0821,0.0849,0.0849,0.0821,0.0849,0.0821,0.0849:", 0,
         "usedistribution.txt line 1 month 5: the share -9999 is below 0 and is held at 0\n"},
        {"month 13", "example.rai", 369, "4,13,1991,1.3,6.5", 1, sequence("4-13-1991", noCalendar)},
        {"month 0", "example.rai", 369, "4,0,1991,1.3,6.5", 1, sequence("4-0-1991", noCalendar)},
        {"month a word", "example.rai", 369, "4,x,1991,1.3,6.5", 1, sequence("4-x-1991", noCalendar)},
        {"month nan", "example.rai", 369, "4,nan,1991,1.3,6.5", 1, sequence("4-nan-1991", noCalendar)},
        {"year a word", "example.rai", 369, "4,1,x,1.3,6.5", 1,
         sequence("4-1-x", "is not the day that follows the record before")},
        {"month not whole", "example.rai", 369, "4,1.5,1991,1.3,6.5", 1,
         sequence("4-1.5-1991", "is no date: its day, month and year must be whole numbers")},
        {"an empty evaporation field", "example.rai", 369, "4,1,1991,1.3,", 0,
         "example.rai line 370 (4-1-1991): evaporation \"\" is no value of 0 or more and is held at 0; 1 line of the "
         "file holds such values, all held at 0"},
        {"evaporation a word", "example.rai", 369, "4,1,1991,1.3,x", 0,
         "example.rai line 370 (4-1-1991): evaporation x is no value of 0 or more and is held at 0; 1 line of the "
         "file holds such values, all held at 0"},
    };
    for (const LineEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        std::string meta = p.read("projectmeta.txt");
        const std::string period = "011990011991005";
        meta.replace(meta.find(period), period.size(), "011991011991001");
        hmtest::writeFile(p / "projectmeta.txt", meta);
        p.setLine(c.file, static_cast<std::size_t>(c.line), c.text);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        // The message is on standard error, whether or not the status says it too.
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.status << result.messages;
        expectNamedLinesHold(p, result.messages, c.file, {c.text});
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// Each message points at the fault: the file, the line and the item, and the value the engine
// then uses; the line it names, as a text editor numbers it, holds the field at fault.
TEST(InputFiles, EachMessagePointsAtTheFault) {
    using Lines = std::vector<std::pair<std::string, std::pair<std::size_t, std::string>>>;
    struct Case {
        const char* name;
        Lines edits;  // file, line, text
        int exitCode;
        std::string message;
    };
    const std::string marsh = std::to_string(hmtest::exampleNodeNumber("wt_marsh.txt"));
    const std::string store = std::to_string(hmtest::exampleNodeNumber("rs_main.txt"));
    const std::string power = std::to_string(hmtest::exampleNodeNumber("elc_grid.txt"));
    const Case cases[] = {
        {"a recovery efficiency below 0", {{"tp_works.txt", {30, "-5,80:"}}}, 0,
         "tp_works.txt line 31: the recovery efficiency is -5 - it cannot be below 0 and is held at 0; the plant "
         "works at its least, 5 %\n"},
        {"a shade field in exponent form", {{"elc_grid.txt",
                                             {19, "on01,sw1,eo18,dr150,is4,ar1000,ag0,tl30,sa1e6-0-0-0-0,sb0-0-0-0-0,"
                                                  "sc0-0-0-0-0,sd0-0-0-0-0:"}}},
         0, "elc_grid.txt line 20: shade item sa field \"1e6\" is not a whole number - read as 0\n"},
        {"a battery without its charging efficiency",
         {{"elc_grid.txt", {24, "on01,ti400,ei0,eo95,li1,rr100,dr100,mf10,bf0,gi0,gr0,gt0:"}}}, 0,
         "elc_grid.txt line 25: the battery source of node " + power +
             " has no charging efficiency (item ei) - it neither stores nor supplies energy\n"},
        {"a supply code twice in the supply order", {{"elc_grid.txt", {39, "4,9,4:"}}}, 0,
         "elc_grid.txt line 40: supply code 4 stands twice in the supply order of node " + power +
             " - it is used once\n"},
        {"a store's most per day below 0", {{"rs_main.txt", {35, "-9999,1,1,1,1,1,1,1,1,1,1,1,1:"}}}, 0,
         "rs_main.txt line 36: the most per day is -9999 - it cannot be below 0 and is held at 0\n"},
        {"a missing FEVA file of a junction", {{"jn_conf.txt", {24, "64"}}, {"jn_conf.txt", {14, "reach.fev"}}}, 1,
         "Cant open (feva) reach.fev: No such file or directory (named by node 1, jn_conf.txt line 15)"},
        {"a missing FEVA file of a store", {{"rs_main.txt", {29, "2,0,0,0,0,0,0:"}}, {"rs_main.txt", {14, "main.fev"}}},
         1, "Cant open (feva) main.fev: No such file or directory (named by node " + store + ", rs_main.txt line 15)"},
        {"a missing FEVA file of a wetland",
         {{"wt_marsh.txt", {29, "2,0,0,0,0,0,0:"}}, {"wt_marsh.txt", {14, "marsh.fev"}}}, 1,
         "Cant open (feva) marsh.fev: No such file or directory (named by node " + marsh + ", wt_marsh.txt line 15)"},
        {"a missing FEVA file of a catchment routing by it",
         {{"ct_rural.txt", {32, "8,0.5,1.0,0.0,0.0:"}}, {"ct_rural.txt", {14, "rural.fev"}}}, 1,
         "Cant open (feva) rural.fev: No such file or directory (named by node " + std::to_string(hmtest::exampleNodeNumber("ct_rural.txt")) +
             ", ct_rural.txt line 15)"},
        // The example's catchment as an urban runoff node of 100 houses: the area of the houses
        // is judged too large for the area per house, named at its own line.
        {"an urban node's pervious area per house of 1e13",
         {{"ct_rural.txt", {5, "urban_ro"}},
          {"ct_rural.txt", {20, "99"}},
          {"ct_rural.txt", {21, "0"}},
          {"ct_rural.txt", {22, "100"}},
          {"ct_rural.txt", {24, "200"}},
          {"ct_rural.txt", {25, "0.9,1,1,1:"}},
          {"ct_rural.txt", {26, "100"}},
          {"ct_rural.txt", {27, "0.9,1,1,1:"}},
          {"ct_rural.txt", {28, "1e13"}},
          {"ct_rural.txt", {29, "1,1,1:"}},
          {"ct_rural.txt", {30, "0,0,0,0:"}}},
         1,
         "ct_rural.txt line 29: Other Area 1e13 makes the area of the houses beyond the largest a catchment can "
         "have (1e+09 ha)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        for (const auto& [file, edit] : c.edits) p.setLine(file, edit.first, edit.second);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
        // The line each message names of an edited file is one the case edited.
        for (const auto& [file, edit] : c.edits) {
            std::vector<std::string> texts;
            for (const auto& [other, e] : c.edits)
                if (other == file) texts.push_back(e.second);
            hmtest::expectNamedLinesHold(p, c.message, file, texts);
        }
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
    // A projectmeta.txt that ends before a line the engine reads is named.
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    std::vector<std::string> meta = p.lines("projectmeta.txt");
    meta.resize(10);
    p.write("projectmeta.txt", meta);
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 1) << result.messages;
    EXPECT_NE(result.messages.find("projectmeta.txt has no line 11 (List index out of bounds (10))"),
              std::string::npos)
        << result.messages;
}

namespace {

// Every result and summary file a run left in the project folder, by name.
std::map<std::string, std::string> resultFiles(const hmtest::E2eProject& p) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(p.project()))
        if (entry.path().extension() == ".csv") files[entry.path().filename().string()] = p.read(entry.path().filename());
    return files;
}

// How many times `text` stands in `messages`.
std::size_t timesIn(const std::string& messages, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = messages.find(text); at != std::string::npos; at = messages.find(text, at + 1)) ++count;
    return count;
}

}  // namespace

// A rain multiplier below 0 would take water out of the node (a store's and a wetland's
// rain, a catchment's runoff, an industry's demand series): it is held at 0 with one message
// naming the file and line, and the results are those of a multiplier of 0.
TEST(InputFiles, ARainMultiplierBelowZeroIsHeldAtZero) {
    for (const char* file : {"rs_main.txt", "wt_marsh.txt", "ct_rural.txt", "in_works.txt"}) {
        SCOPED_TRACE(file);
        const std::size_t line = hm::nodefile::head::rainFactor.index;
        const hmtest::E2eProject held = hmtest::E2eProject::example();
        cutToOneYear(held);
        held.setLine(file, line, "-0.5");
        const hmtest::EngineRunResult result = held.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages;
        const std::string message =
            std::string(file) + " line 17: the multiplier of the station rainfall is -0.5 - it cannot be below 0 and "
                                "is held at 0";
        EXPECT_EQ(timesIn(result.messages, message), 1u) << result.messages;
        hmtest::expectNamedLinesHold(held, message, file, {"-0.5"});
        const hmtest::E2eProject zero = hmtest::E2eProject::example();
        cutToOneYear(zero);
        zero.setLine(file, line, "0");
        EXPECT_EQ(zero.run().exitCode, 0);
        EXPECT_EQ(resultFiles(held), resultFiles(zero));
    }
}

// A surface area below 0 at a volume the store or wetland can hold is refused by its file
// and line, as an area beyond the bound is; the bound is judged up to the capacity, where an
// area of exactly 1e10 m2 runs, and the message names a volume the user typed.
TEST(InputFiles, ASurfaceAreaBelowZeroOrBeyondItsBoundUpToTheCapacityIsRefused) {
    const LineEditCase cases[] = {
        {"wetland base area below 0", "wt_marsh.txt", 29, "0,0,0,-40000,0,0,0:", 1,
         "wt_marsh.txt line 30, at 0 kL: surface area -40000 is below 0 - no surface is smaller than none"},
        {"wetland coefficient below 0", "wt_marsh.txt", 29, "0,-1,1,0,0,0,0:", 1,
         "wt_marsh.txt line 30, at the capacity of 20000 kL: surface area -20000 is below 0 - no surface is "
         "smaller than none"},
        {"store area that turns below 0 before the capacity", "rs_main.txt", 29, "0,-0.1,1,200000,0,0,0:", 1,
         "rs_main.txt line 30, at the capacity of 3e+06 kL: surface area -100000 is below 0"},
        {"store area below 0 above its break volume", "rs_main.txt", 29, "0,1,1,0,-2,1,1000000:", 1,
         "rs_main.txt line 30, at the capacity of 3e+06 kL: surface area -3e+06 is below 0"},
        // 3333.333 x 3e6 kL: 1e10 m2 at the capacity, beyond it above it.
        {"store area of 1e10 m2 at its capacity", "rs_main.txt", 29, "0,3333.333,1,0,0,0,0:", 0, ""},
        {"store area beyond the bound at its break volume", "rs_main.txt", 29, "0,1e5,1,0,0,0,200000:", 1,
         "rs_main.txt line 30, at the break volume of 200000 kL: surface area 2e+10 is beyond the largest a "
         "project can hold (1e+10 m2)"},
    };
    expectLineEditRuns(cases);

    // A FEVA file row up to the capacity with an area below 0 is refused by the file's line;
    // rows above the capacity are held within 0 and the bound.
    struct FevaCase {
        const char* row3;
        int exitCode;
        const char* message;
    };
    const FevaCase feva[] = {
        {"0,103,2000000,-5,0:", 1,
         "/area.fev line 7, at 2e+06 kL: surface area -5 is below 0 - no surface is smaller than none"},
        {"0,103,2000000,2e10,0:", 1,
         "/area.fev line 7, at 2e+06 kL: surface area 2e+10 is beyond the largest a project can hold (1e+10 m2)"},
        {"0,103,2000000,300000,0:", 0, ""},
    };
    for (const FevaCase& c : feva) {
        SCOPED_TRACE(c.row3);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        cutToOneYear(p);
        hmtest::writeLines(p / "area.fev", {"*feva", "a store's table", "kl/d,m,kl,m2,kl/d", "4", "0,100,0,100000,0:",
                                            "0,101,1000000,200000,0:", c.row3, "0,104,9000000,-7,0:"});
        // A FEVA file is named by its path.
        p.setLine("rs_main.txt", hm::nodefile::head::fevaFile, (p / "area.fev").string());
        p.setLine("rs_main.txt", 29, "2,0,0,200000,0,0,0:");
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        if (*c.message) {
            EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
            hmtest::expectNamedLinesHold(p, c.message, "area.fev", {c.row3});
        }
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// A kind word no program knows ends the set-up naming the file and the word (a node dropped
// would renumber every later one); the kinds only the front end's pages open are skipped,
// the results byte for byte the example's.
TEST(InputFiles, AKindWordNoProgramKnowsEndsTheSetUp) {
    const struct {
        const char* file;
        const char* word;
    } refused[] = {{"twn2_town.txt", "Total_urban"}, {"rs_main.txt", "Reservoir"}, {"rs_main.txt", "reservoir "},
                   {"jn_conf.txt", ""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.word);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine(c.file, hm::nodefile::head::keyword, c.word);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status.rfind(std::string(c.file) + " line 6: the kind word '" + c.word + "' is no kind of node",
                                      0),
                  0u)
            << result.status;
        hmtest::expectNamedLinesHold(p, result.status, c.file, {c.word});
    }
    // features.txt naming catch.txt: its line 5 is a parameter set.
    {
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        std::vector<std::string> features = p.lines("features.txt");
        features[0] = std::to_string(features.size());
        features.push_back("catch.txt");
        p.write("features.txt", features);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status.rfind("catch.txt line 6: the kind word", 0), 0u) << result.status;
    }

    const hmtest::E2eProject plain = hmtest::E2eProject::example();
    ASSERT_EQ(plain.run().exitCode, 0);
    for (const char* word : {"operation", "instream"}) {
        SCOPED_TRACE(word);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        std::vector<std::string> node = hmtest::crlfLines(hmtest::readFile(fs::path(HM_EXAMPLES) / "data" / "files" /
                                                                           "ops_base.txt"));
        node[hm::nodefile::head::keyword] = word;
        p.write("extra.txt", node);
        // The pages-only node takes the next number and makes no node: every other node keeps
        // its number and its results; the summaries hold one more row, the node's name and zeros.
        std::vector<std::string> features = p.lines("features.txt");
        while (!features.empty() && features.back().empty()) features.pop_back();
        features.push_back("extra.txt");
        features[0] = std::to_string(features.size() - 1);
        p.write("features.txt", features);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.messages;
        auto withoutSummaries = [](auto files) {
            for (const char* summary : {"asummary.csv", "asummary_new.csv"}) files.erase(summary);
            return files;
        };
        EXPECT_EQ(withoutSummaries(resultFiles(p)), withoutSummaries(resultFiles(plain)));
        EXPECT_NE(p.read("asummary.csv").find("extra."), std::string::npos);
    }
}
