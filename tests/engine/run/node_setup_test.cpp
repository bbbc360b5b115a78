// Node set-up from features.txt, the routing of one sub-step through the outflow record,
// and the selection of result series, on small junction networks built in a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/build_paths.h"
#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/wetland_kind.h"
#include "engine/run/day_loop.h"
#include "engine/run/drainage.h"
#include "engine/run/node_setup.h"
#include "engine/run/output_series.h"
#include "engine/run/run.h"
#include "platform/core/kind_words.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/observed_data.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

using namespace hm::engine;

namespace {

// A junction node file that passes its inflow on unrouted to `down`.
std::vector<std::string> junctionFile(const std::string& keyword, const std::string& down,
                                      const std::string& calibration = "none") {
    std::vector<std::string> l{"1", "2020", "0", "0", "0", keyword, "none", "30", "30", "0", "none", "none",
                               calibration, "0", "none", "9999", "1.0", "0,1:", down, "9999", "0", "0.0", "0.0",
                               "1.0", "8", "0", "0", "0", "0", "0", "0", "0,0,0,0:", "1,1,1,0,0:", "0", "0", "0.5", "0"};
    return l;
}

struct Project {
    hmtest::TempDir dir;
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped{messages};
    RunContext ctx;
    Project() {
        ctx.ProjectFolder = dir.path().string();
        ctx.Settings.StepsPerDay = 1;
        ctx.Settings.SubSteps = 1;
    }
    void node(const std::string& file, const std::vector<std::string>& lines) { hmtest::writeLines(dir / file, lines); }
    // features.txt naming `files`; each node file written already takes its line there as
    // its number on its line 1, as the layout window writes it.
    void features(const std::vector<std::string>& files) {
        std::vector<std::string> l{std::to_string(files.size())};
        l.insert(l.end(), files.begin(), files.end());
        hmtest::writeLines(dir / "features.txt", l);
        for (std::size_t n = 1; n <= files.size(); ++n) {
            hm::TextLines node;
            if (!std::filesystem::exists(dir / files[n - 1]) || !node.load(dir / files[n - 1]) || node.size() == 0)
                continue;
            std::vector<std::string> written = node.lines();
            written[hm::nodefile::head::nodeNumber] = std::to_string(n);
            hmtest::writeLines(dir / files[n - 1], written);
        }
    }
    // A file of the project folder as set-up loads it.
    hm::TextLines lines(const std::string& file) const {
        hm::TextLines l;
        EXPECT_TRUE(l.load(dir / file)) << file;
        return l;
    }
};

}  // namespace

// The kind each node-file keyword makes: the kind of the row that lists it, for every word
// of the kind words the engine builds a node of; none for a word only the front end's pages
// open, nor for a near miss (the case, a space or a word of no kind).
TEST(NodeSetUp, KeywordTable) {
    for (const hm::KindWord& k : hm::kKindWords) {
        SCOPED_TRACE(std::string(k.word));
        const std::optional<NodeKind> kind = NodeKindForKeyword(std::string(k.word));
        ASSERT_EQ(kind.has_value(), k.use == hm::KindWordUse::EngineModel);
        if (!kind) continue;
        const NodeKindRow* row = NodeKindRowOf(*kind);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(std::find(row->Keywords.begin(), row->Keywords.end(), k.word), row->Keywords.end()) << row->Name;
    }
    for (const char* nearMiss : {"Reservoir", "reservoir ", "", "streamstore"})
        EXPECT_FALSE(NodeKindForKeyword(nearMiss).has_value()) << "'" << nearMiss << "'";
}

// Node n is features.txt line n whatever its file holds: a kind only the front end's pages
// open keeps its number and makes no node, so the nodes after it keep the numbers the layout
// window gives them, and water drained past it reaches the node it was sent to.
TEST(NodeSetUp, PagesOnlyFilesKeepTheirNumberAndMakeNoNode) {
    Project p;
    p.node("a.txt", junctionFile("splitter", "5"));
    // Kinds only the front end's pages open.
    p.node("odd.txt", {"2", "2020", "0", "0", "0", "instream"});
    p.node("b.txt", junctionFile("confluence", "9999"));
    p.node("ops.txt", {"4", "2020", "0", "0", "0", "operation"});
    p.node("c.txt", junctionFile("controller", "9999"));
    p.features({"a.txt", "odd.txt", "b.txt", "ops.txt", "c.txt"});
    SetUpNodes(p.ctx);
    BuildDrainageSequence(p.ctx);
    EXPECT_EQ(p.ctx.FeatureCount, 5);
    ASSERT_EQ(JunctionRecords(p.ctx).size(), 3u);
    const std::int32_t junctions[] = {1, 3, 5};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t n = junctions[k];
        SCOPED_TRACE(n);
        EXPECT_EQ(p.ctx.Features.Kind[static_cast<std::size_t>(n)], JunctionKindStore::kKind);
        EXPECT_EQ(p.ctx.Features.KindIndex[static_cast<std::size_t>(n)], static_cast<std::int32_t>(k));
        EXPECT_EQ(JunctionRecords(p.ctx)[k].nodeNumber, n);
        EXPECT_TRUE(NodeTakesWater(p.ctx, n));
    }
    for (const std::int32_t n : {2, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(p.ctx.Features.Kind[static_cast<std::size_t>(n)], kNoNodeKind);
        EXPECT_NE(KindCode(kNoNodeKind), 0);  // the store's code
        EXPECT_EQ(NodeKindRowOfNode(p.ctx, n), nullptr);
        EXPECT_FALSE(NodeTakesWater(p.ctx, n));
    }
    for (const std::int32_t n : {0, 6, 9999}) EXPECT_FALSE(NodeTakesWater(p.ctx, n)) << n;
    EXPECT_TRUE(p.messages.texts.empty()) << p.messages.texts.front();
    // Node 1 drains to node 5 past both numbers that make no node.
    JunctionRecords(p.ctx)[0].stepInflow = 12.0f;
    RunSubStep(p.ctx, 0);
    EXPECT_FLOAT_EQ(JunctionRecords(p.ctx)[2].inflow.Day, 12.0f);
    EXPECT_FLOAT_EQ(JunctionRecords(p.ctx)[1].inflow.Day, 0.0f);
}

// features.txt as both programs read it (platform/core/feature_list.h): the node lines run
// from line 2 to the last line that is not blank. A blank line among them is refused, naming
// the line; a count that differs is said and every node line is read.
TEST(NodeSetUp, FeaturesListsAsBothProgramsReadThem) {
    struct Case {
        const char* name;
        std::vector<std::string> features;
        const char* refusal;  // nullptr: set up
        std::int32_t nodes;
        std::vector<std::string> said;
    };
    const std::string countSaid = "features.txt line 1: the count of node files is 3 but 2 node files stand below it - "
                                  "every node file below it is read";
    const Case cases[] = {
        {"as counted", {"2", "a.txt", "b.txt"}, nullptr, 2, {}},
        {"blank lines after the last", {"2", "a.txt", "b.txt", "", " "}, nullptr, 2, {}},
        {"count above the list", {"3", "a.txt", "b.txt"}, nullptr, 2, {countSaid}},
        {"blank line among them", {"3", "a.txt", "", "b.txt"}, "features.txt line 3: a blank line among the node file names", 0, {}},
        {"blank line of spaces among them", {"2", "a.txt", "  ", "b.txt", ""}, "features.txt line 3: a blank line", 0, {}},
        {"count no number", {"two", "a.txt"}, "Error in features.txt line 1: 'two' is not a valid integer value", 0, {}},
        {"file outside the folder", {"2", "a.txt", "../b.txt"}, "features.txt line 3: Node file name not allowed", 0, {}},
        {"file twice", {"2", "a.txt", "A.txt"}, "features.txt lists a node file twice: line 2 (a.txt) and line 3 (A.txt)", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.node("a.txt", {"1", "2020", "0", "0", "0", "operation"});
        p.node("b.txt", [] { auto l = junctionFile("splitter", "9999"); l[0] = "2"; return l; }());
        hmtest::writeLines(p.dir / "features.txt", c.features);
        if (c.refusal) {
            try {
                SetUpNodes(p.ctx);
                ADD_FAILURE() << "no refusal";
            } catch (const RunFailure& e) {
                EXPECT_EQ(e.status().rfind(c.refusal, 0), 0u) << e.status();
            }
            continue;
        }
        SetUpNodes(p.ctx);
        EXPECT_EQ(p.ctx.FeatureCount, c.nodes);
        EXPECT_EQ(p.messages.texts, c.said);
    }
}

TEST(NodeSetUp, RefusalsNameWhatIsMissing) {
    struct Case {
        const char* name;
        int junctions;                  // junction files before the last one
        std::vector<std::string> last;  // the last node file
        const char* text;
    };
    const Case cases[] = {
        {"power node file too short", 1, {"1", "2020", "0", "0", "0", "power"}, "last.txt has 6 lines, 40 are needed: add lines 7 to 40"},
        {"table full", 100, junctionFile("splitter", "9999"), "Too many junction nodes - maximum of 100"},
        {"file too short", 0, {"1", "2020"}, "last.txt"},
        // A word neither program knows would drop the node and renumber every later one.
        {"kind word in capitals", 1, {"1", "2020", "0", "0", "0", "Splitter"},
         "last.txt line 6: the kind word 'Splitter' is no kind of node"},
        {"kind word with a trailing blank", 1, {"1", "2020", "0", "0", "0", "reservoir "},
         "last.txt line 6: the kind word 'reservoir ' is no kind of node"},
        {"empty kind word", 0, {"1", "2020", "0", "0", "0", ""}, "last.txt line 6: the kind word '' is no kind of node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        std::vector<std::string> files;
        for (int i = 0; i < c.junctions; ++i) {
            files.push_back("j" + std::to_string(i) + ".txt");
            p.node(files.back(), junctionFile("splitter", "9999"));
        }
        files.push_back("last.txt");
        p.node("last.txt", c.last);
        p.features(files);
        try {
            SetUpNodes(p.ctx);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& e) {
            EXPECT_NE(e.status().find(c.text), std::string::npos) << e.status();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
        // Never more records than the table holds.
        EXPECT_LE(JunctionRecords(p.ctx).size(), 100u);
    }
}

TEST(NodeSetUp, RoutingMixesInflowsAndPassesOverUnknownDestinations) {
    Project p;
    // 1 and 2 drain into 3; 4 names a node that is not in the project.
    p.node("a.txt", junctionFile("splitter", "3"));
    p.node("b.txt", junctionFile("splitter", "3"));
    p.node("c.txt", junctionFile("confluence", "9999"));
    p.node("d.txt", junctionFile("controller", "7"));
    p.features({"a.txt", "b.txt", "c.txt", "d.txt"});
    SetUpNodes(p.ctx);
    BuildDrainageSequence(p.ctx);
    ASSERT_EQ(p.messages.texts.size(), 1u);  // the link to node 7, reported once
    auto& j = JunctionRecords(p.ctx);
    j[0].stepInflow = 10.0f;
    j[0].stepSalinity = 100.0f;
    j[0].stepQuality = 1.0f;
    j[1].stepInflow = 30.0f;
    j[1].stepSalinity = 200.0f;
    j[1].stepQuality = 3.0f;
    j[3].stepInflow = 5.0f;
    RunSubStep(p.ctx, 0);
    EXPECT_FLOAT_EQ(j[2].inflow.Day, 40.0f);
    EXPECT_FLOAT_EQ(j[2].outflow.Day, 40.0f);
    // Node 3 releases last: the record holds its outflow at the mixed concentrations.
    EXPECT_EQ(p.ctx.Features.DrainageSequence[3], 3);
    EXPECT_FLOAT_EQ(p.ctx.Outflow.Amount[0], 40.0f);
    EXPECT_FLOAT_EQ(p.ctx.Outflow.Salinity[0], 175.0f);
    EXPECT_FLOAT_EQ(p.ctx.Outflow.Quality[0], 2.5f);
}

// The routing's turns, made from the drainage sequence: a junction releases and receives
// by its record, into a junction with both models called directly; a diversion, whose
// release chooses its destinations itself, by its node number, with its destinations read
// from the outflow record after its release. Catchment 8 reaches junction 3 along two paths
// (directly and through 2 and the diversion): junction 3 counts its area once, so the turns
// of the catchments and of the nodes linked to 3 go by node number and count areas once,
// after a first turn that clears what the joins received.
TEST(NodeSetUp, RoutingTurnsFollowTheDrainageSequence) {
    RunContext ctx;
    const auto noRow = static_cast<NodeKind>(4);  // a kind code without a row
    struct Node {
        NodeKind kind;
        std::int32_t record, drainTo;
    };
    // Nodes 1..9. Node 6's record index lies outside the junction table; catchment 8 sends
    // its quick flow to 3 and its base flow to 2, catchment 9 all its water to 3.
    const Node nodes[] = {{JunctionKindStore::kKind, 0, 3}, {JunctionKindStore::kKind, 1, 4}, {JunctionKindStore::kKind, 2, 9999},
                          {DiversionKindStore::kKind, 0, 3}, {noRow, 0, 0},              {JunctionKindStore::kKind, 7, 3},
                          {JunctionKindStore::kKind, 3, 12}, {CatchmentKindStore::kKind, 0, 3},
                          {CatchmentKindStore::kKind, 1, 3}};
    ctx.FeatureCount = 9;
    JunctionRecords(ctx).resize(4);
    DiversionRecords(ctx).resize(1);
    CatchmentRecords(ctx).resize(2);
    CatchmentRecords(ctx)[0].secondNode = 2;
    CatchmentRecords(ctx)[1].secondNode = kNoNode;
    for (std::size_t i = 0; i < 9; ++i) {
        const Node& n = nodes[i];
        ctx.Features.Kind[i + 1] = n.kind;
        ctx.Features.KindIndex[i + 1] = n.record;
        if (n.kind == JunctionKindStore::kKind && n.record < 4) JunctionRecords(ctx)[static_cast<std::size_t>(n.record)].drainTo = n.drainTo;
        if (n.kind == DiversionKindStore::kKind) DiversionRecords(ctx)[0].drainTo = n.drainTo;
        if (n.kind == CatchmentKindStore::kKind) CatchmentRecords(ctx)[static_cast<std::size_t>(n.record)].drainTo = n.drainTo;
    }
    const std::array<std::int32_t, 9> order{7, 8, 9, 2, 1, 5, 6, 4, 3};
    std::copy(order.begin(), order.end(), ctx.Features.DrainageSequence.begin());
    BuildPhaseNodeLists(ctx);

    const auto& J = kJunctionKindRow;
    const auto& D = kDiversionKindRow;
    struct Turn {
        const char* what;
        decltype(RouteStep::Run) run;
        decltype(RouteStep::Release) release;
        std::int32_t id;
        bool fixed;
        std::vector<RouteCall> to;
    };
    const auto C = kCatchmentKindRow;
    const auto once = RunTurnCountingAreasOnce;
    const Turn want[] = {
        {"the joins start the sub-step empty", nullptr, nullptr, 0, false, {}},
        {"7: drains to 12, not in the project", RunTurnByRecord, J.ReleaseRecord, 3, true, {}},
        {"8: quick flow to the join 3, base flow to 2", once, C.Release, 8, false, {}},
        {"9: into the join 3", once, C.Release, 9, false, {}},
        {"2: into the diversion by its node number", RunTurnByRecord, J.ReleaseRecord, 1, true, {{D.Receive, 4, 0}}},
        {"1: into the join 3", once, J.Release, 1, false, {}},
        {"6: its record is not in the table", RunTurnByNode, J.Release, 6, false, {}},
        {"4: the diversion, into the join 3", once, D.Release, 4, false, {}},
        {"3: drains to no node", RunTurnByRecord, J.ReleaseRecord, 2, true, {}},
    };
    const std::vector<RouteStep>& route = ctx.PhaseNodes.Route;
    ASSERT_EQ(route.size(), std::size(want));
    for (std::size_t t = 0; t < route.size(); ++t) {
        SCOPED_TRACE(want[t].what);
        const RouteStep& step = route[t];
        if (!want[t].run) {
            EXPECT_NE(step.Run, nullptr);
            EXPECT_EQ(step.Release, nullptr);
            continue;
        }
        EXPECT_EQ(step.Run, want[t].run);
        EXPECT_EQ(step.Release, want[t].release);
        EXPECT_EQ(step.Id, want[t].id);
        EXPECT_EQ(step.FixedDestinations, want[t].fixed);
        ASSERT_EQ(step.DestinationCount, static_cast<std::int32_t>(want[t].to.size()));
        for (std::size_t d = 0; d < want[t].to.size(); ++d) {
            EXPECT_EQ(step.Destinations[d].Receive, want[t].to[d].Receive);
            EXPECT_EQ(step.Destinations[d].Id, want[t].to[d].Id);
            EXPECT_EQ(step.Destinations[d].Slot, want[t].to[d].Slot);
        }
    }
}

TEST(NodeSetUp, ResultSeriesAndTheCalibrationSeries) {
    struct Case {
        const char* line;
        bool firstObserved, secondObserved;
        std::vector<std::pair<std::int32_t, std::int32_t>> kept;
        std::int32_t calibrationNode;  // 0: calibration off
        std::vector<std::string> messages;  // "{dir}" stands for the project folder
        const char* aNames = nullptr;       // node a's line 13 where not its observed file's full path
        const char* aFlags = "0,1:";        // node a's line 18: the flags and its observed kind
        std::int32_t observedKind = 1;      // the calibration's observed kind, as line 18 gives it
    };
    // A junction has no modelled flow: the calibration's set-up refuses it, once it has read
    // the observed file's head; the series are chosen without a word of it.
    const std::string noSeriesA =
        hm::CalibrationWithoutSeriesText("a.txt");
    const Case cases[] = {
        {"3,139,239,101:", true, true, {{1, 39}, {1, 1}}, 1,
         {"b.txt line 13 names {dir}/obs2.csv: too many calibration files - calibration removed (a run compares one "
          "node: a.txt, whose series comes first on projectmeta.txt line 17, is compared)"}},
        // A calibration set with no observed kind is named: it compares nothing.
        {"2,139,101:", true, false, {{1, 39}, {1, 1}}, 1,
         {"a.txt line 18: a calibration is set with no observed kind - none is run"}, nullptr, "4,0:", 0},
        {"3,139,239,101:", false, true, {{2, 39}, {1, 1}}, 2,
         {"Cant open calibration file - calibration removed: a.txt line 13 names {dir}/obs1.csv, which is not found "
          "(looked for: {dir}/obs1.csv)"}},
        // A bare name is looked for in the program folder; a full name of another machine's
        // folder as written, then by its name in the project folder.
        {"2,139,101:", true, false, {{1, 1}}, 0,
         {"Cant open calibration file - calibration removed: a.txt line 13 names obs1.csv, which is not found "
          "(looked for: {dir}/program/obs1.csv)"},
         "obs1.csv"},
        {"2,139,101:", false, false, {{1, 1}}, 0,
         {"Cant open calibration file - calibration removed: a.txt line 13 names C:\\gauges\\obs9.csv, which is not "
          "found (looked for: C:/gauges/obs9.csv, {dir}/obs9.csv)"},
         "C:\\gauges\\obs9.csv"},
        {"2,139,101:", false, false, {{1, 1}}, 0,
         {"Cant open calibration file - calibration removed: a.txt line 13 names no observed data file: 'none'"},
         "none"},
        // A node with its observed file found and no series of it is named; one whose file is
        // not found (b) is not.
        {"1,101:", true, false, {{1, 1}}, 0, {noSeriesA}},
        {"0,101:", true, true, {}, 0, {noSeriesA, hm::CalibrationWithoutSeriesText("b.txt")}},
        {"3,101,200,302:", false, false, {{1, 1}, {3, 2}}, 0, {}},
        {"2,502,102:", false, false, {{1, 2}}, 0,
         {"projectmeta.txt line 17: result series 2 of node 5 is not in the project - the series is removed"}},
        // Node 3's kind code makes no node of the run (a kind only the node pages open).
        {"3,101,303,102:", false, false, {{1, 1}, {1, 2}}, 0,
         {"projectmeta.txt line 17: result series 3 of node 3 (c) is of a kind only the node pages open - the "
          "series is removed"}},
        {"0,101:", false, false, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Project p;
        if (c.firstObserved) hmtest::writeFile(p.dir / "obs1.csv", "x");
        if (c.secondObserved) hmtest::writeFile(p.dir / "obs2.csv", "x");
        p.ctx.CurrentFolder = p.dir / "program";
        std::vector<std::string> a = junctionFile("splitter", "3", c.aNames ? c.aNames : (p.dir / "obs1.csv").string());
        a.at(hm::nodefile::head::dataFileFlags.index) = c.aFlags;
        p.node("a.txt", a);
        p.node("b.txt", junctionFile("splitter", "3", (p.dir / "obs2.csv").string()));
        p.node("c.txt", junctionFile("confluence", "9999"));
        p.features({"a.txt", "b.txt", "c.txt"});
        SetUpNodes(p.ctx);
        if (std::string(c.line).find("303") != std::string::npos)
            for (std::int32_t code = 0; code <= kMaxNodeKindCode; ++code)
                if (!NodeKindRowOf(static_cast<NodeKind>(code))) {
                    p.ctx.Features.Kind[3] = static_cast<NodeKind>(code);
                    break;
                }
        p.ctx.ProjectMetaLines = hm::TextLines(std::vector<std::string>(21, "1,101:"));
        p.ctx.ProjectMetaLines.at(16) = c.line;
        p.ctx.Settings.PresetSelector = 1;
        SelectOutputSeries(p.ctx);
        ASSERT_EQ(p.ctx.OutputSeries.Entries.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(p.ctx.OutputSeries.Entries[i].Node, c.kept[i].first);
            EXPECT_EQ(p.ctx.OutputSeries.Entries[i].Item, c.kept[i].second);
        }
        EXPECT_EQ(p.ctx.Calibration.Active, c.calibrationNode != 0);
        EXPECT_EQ(p.ctx.Calibration.Node, c.calibrationNode);
        if (c.calibrationNode) {
            EXPECT_EQ(p.ctx.Calibration.ObservedDataKind, c.observedKind);
        }
        std::vector<std::string> said = c.messages;
        for (std::string& text : said)
            for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
                text.replace(at, 5, p.dir.path().string());
        EXPECT_EQ(p.messages.texts, said);
    }
}

// A series listed beyond the 30 a run holds is named, with the line that lists it as a text
// editor numbers it (preset 1 is line 16, editor line 17); the run goes on with 30.
TEST(NodeSetUp, ResultSeriesBeyondThirtyAreNamed) {
    Project p;
    p.node("a.txt", junctionFile("confluence", "9999"));
    p.features({"a.txt"});
    SetUpNodes(p.ctx);
    std::string line = "32";
    for (int i = 0; i < 30; ++i) line += ",101";
    line += ",102,,103:";
    p.ctx.ProjectMetaLines = hm::TextLines(std::vector<std::string>(21, "1,101:"));
    p.ctx.ProjectMetaLines.at(16) = line;
    p.ctx.Settings.PresetSelector = 1;
    SelectOutputSeries(p.ctx);
    EXPECT_EQ(p.ctx.OutputSeries.Entries.size(), 30u);
    EXPECT_EQ(p.messages.texts, std::vector<std::string>{"projectmeta.txt line 17: a run holds at most 30 result "
                                                         "series - the 2 listed after them are not written: 102 "
                                                         "(node 1 item 2), an empty entry"});
}

// catch.txt and usedistribution.txt are read once per run: the nodes that need them share
// the lines read first (by set-up's check, or by the first such node), so a file gone after
// that no longer matters, while a file missing from the start is still reported by the
// node's own reader.
TEST(NodeSetUp, SharedProjectFilesAreReadOncePerRun) {
    const std::vector<std::string> rural{"1", "2023", "0", "0", "20.0", "rural", "catchment", "7", "4", "0",
                                         "none", "none", "none", "0", "none", "9999", "1.0", "0,1:", "9999", "9999",
                                         "250", "1", "0", "0", "0", "0,0,0:", "300", "1.0", "0", "0", "0", "0",
                                         "1,0.5,1.0,0.0,2.0:", "50", "20", "500", "30"};
    std::vector<std::string> catchSets{"20", "2,300,1.5,200,3,0.1,0.1,0.2,6,0,0,0,0,0,0,0,set one:"};
    for (int i = 2; i <= 20; ++i) catchSets.push_back("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,set:");
    struct Case {
        const char* keyword;
        const char* shared;  // the shared file
    };
    for (const Case& c : {Case{"rural", "catch.txt"}, Case{"tank", "usedistribution.txt"}}) {
        SCOPED_TRACE(c.keyword);
        const NodeKindRow* row = NodeKindRowForKeyword(c.keyword);
        ASSERT_NE(row, nullptr);
        auto writeProject = [&](Project& p) {
            if (std::string(c.keyword) == "rural") {
                p.node("a.txt", rural);
                p.node("b.txt", rural);
                p.node(c.shared, catchSets);
            } else {
                hmtest::copyFixture("supply", p.dir.path());
                std::filesystem::copy_file(p.dir / "tk_a.txt", p.dir / "a.txt");
                std::filesystem::copy_file(p.dir / "tk_a.txt", p.dir / "b.txt");
            }
        };
        {
            Project p;
            writeProject(p);
            row->Create(p.ctx, c.keyword, "a.txt", p.lines("a.txt"), 1);
            std::filesystem::remove(p.dir / c.shared);
            EXPECT_NO_THROW(row->Create(p.ctx, c.keyword, "b.txt", p.lines("b.txt"), 2));
            EXPECT_EQ(p.ctx.SharedFiles.Reads, 1);
        }
        {
            Project p;
            writeProject(p);
            std::filesystem::remove(p.dir / c.shared);
            try {
                row->Create(p.ctx, c.keyword, "a.txt", p.lines("a.txt"), 1);
                ADD_FAILURE() << "no failure";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("Cant open - "), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.shared), std::string::npos) << e.what();
            }
        }
    }
    // A whole set-up: the check of catch.txt is its only reading.
    Project p;
    std::vector<std::string> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        p.node(name, rural);
        files.push_back(name);
    }
    p.node("catch.txt", catchSets);
    p.features(files);
    SetUpNodes(p.ctx);
    EXPECT_EQ(CatchmentRecords(p.ctx).size(), 3u);
    EXPECT_EQ(p.ctx.SharedFiles.Reads, 1);
}

// Set-up loads each node file once and the kind's reader takes those lines: with every node
// file of the example project removed once loaded, each node is still made from its lines,
// and every built kind is among them.
TEST(NodeSetUp, ReadersTakeTheLoadedLinesAndOpenNoNodeFile) {
    Project p;
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", p.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const hm::TextLines features = p.lines("features.txt");
    std::set<NodeKind> kindsMade;
    for (std::size_t i = 1; i < features.size(); ++i) {
        const std::string& name = features.at(i);
        SCOPED_TRACE(name);
        const hm::TextLines lines = p.lines(name);
        ASSERT_TRUE(std::filesystem::remove(p.dir / name));
        const std::string keyword = lines.at(hm::nodefile::head::keyword);
        const NodeKindRow* row = NodeKindRowForKeyword(keyword);
        ASSERT_NE(row, nullptr) << keyword;
        ASSERT_NE(row->Create, nullptr) << keyword;
        const auto node = static_cast<std::int32_t>(i);
        p.ctx.Stations.CurrentNamer = StationNamer{node, name, false, {}};
        EXPECT_NO_THROW(row->Create(p.ctx, keyword, name, lines, node)) << keyword;
        kindsMade.insert(row->Kind);
    }
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        EXPECT_TRUE(kindsMade.contains(row->Kind)) << row->Name << " is not in the example project";
    }
}

namespace {

// One line of a file of the example project replaced.
struct ExampleEdit {
    const char* file;
    std::size_t line;
    std::string text;
};

// The example project with the edits, set up as a run sets up its nodes: the refusal that ends
// the set-up ("" when it runs on).
std::string setUpExampleWith(Project& p, const std::vector<ExampleEdit>& edits) {
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", p.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const ExampleEdit& e : edits) {
        hm::TextLines lines = p.lines(e.file);
        lines.at(e.line) = e.text;
        EXPECT_TRUE(lines.save(p.dir / e.file)) << e.file;
    }
    try {
        SetUpNodes(p.ctx);
    } catch (const RunFailure& e) {
        return e.what();
    }
    return {};
}

// The index within its kind of the node whose file is `file`.
std::size_t indexOfNodeFile(const RunContext& ctx, const std::string& file) {
    for (std::int32_t n = 1; n <= ctx.FeatureCount; ++n)
        if (ctx.Features.FileName[static_cast<std::size_t>(n)] == file)
            return static_cast<std::size_t>(ctx.Features.KindIndex[static_cast<std::size_t>(n)]);
    ADD_FAILURE() << file << " was not set up";
    return 0;
}

const StorageNode& mainStore(const RunContext& ctx) { return StorageRecords(ctx).at(indexOfNodeFile(ctx, "rs_main.txt")); }
const CatchmentNode& ruralCatchment(const RunContext& ctx) {
    return CatchmentRecords(ctx).at(indexOfNodeFile(ctx, "ct_rural.txt"));
}

// catch.txt line 1, the rural catchment's set, with its field 1 (the model's first
// parameter) replaced.
std::string catchSetWith(const std::string& field1) {
    return "1," + field1 + ",40,0.5,0.3,0.05,0.1,0.9,1,0,0,0,0,0,0,0,Example HM-1 set";
}
// usedistribution.txt line 0, the first monthly set, with its field 1 replaced.
std::string monthlySetWith(const std::string& field1) {
    return "0.0849," + field1 + ",0.0849,0.0821,0.0849,0.0821,0.0849,0.0849,0.0821,0.0849,0.0821,0.0849:";
}

}  // namespace

// Every field kind of the node-file layout (a number line read leniently or strictly, a whole
// number line, a list, a tagged cost item) and the list of a project table reads a number in
// exponent form as its number, as the bound check reads it; a text that is no number is held
// at 0 with one message naming the file, the line and the field, or, on a line that must hold
// a number, refused by the file and the line.
TEST(NodeSetUp, EveryFieldKindReadsExponentFormAndNamesTextThatIsNoNumber) {
    using Value = std::function<double(const RunContext&)>;
    const Value fullVolume = [](const RunContext& c) { return mainStore(c).fullVolume; };
    const Value evapFactor = [](const RunContext& c) { return mainStore(c).evapMonthFactor[1]; };
    const Value operating = [](const RunContext& c) { return mainStore(c).costs.OperatingCostPerKl; };
    const Value supplyOrder = [](const RunContext& c) { return mainStore(c).supplyOrder; };
    const Value area = [](const RunContext& c) { return ruralCatchment(c).area; };
    const Value parameter = [](const RunContext& c) { return ruralCatchment(c).parameters[0]; };
    struct Case {
        const char* what;
        ExampleEdit edit;
        Value value;
        double expected;
        std::string message;  // the one message about the field ("" for none)
        std::string refusal;  // "" when the set-up runs on
    };
    const std::string evapLine = ",1,1,1,1,1,1,1,1,1,1:";
    const Case cases[] = {
        {"number line, exponent", {"rs_main.txt", 22, "3e6"}, fullVolume, 3.0e6, "", ""},
        {"number line, plain", {"rs_main.txt", 22, "3000000"}, fullVolume, 3.0e6, "", ""},
        {"number line, text", {"rs_main.txt", 22, "nan"}, fullVolume, 0.0,
         "rs_main.txt line 23, Maximum volume: 'nan' is no number - it is held at 0", ""},
        {"whole number line, exponent", {"rs_main.txt", 27, "2e0"}, supplyOrder, 2.0, "", ""},
        {"whole number line, plain", {"rs_main.txt", 27, "2"}, supplyOrder, 2.0, "", ""},
        {"whole number line, text", {"rs_main.txt", 27, "x"}, nullptr, 0.0, "",
         "rs_main.txt line 28: place in the supply order x is no whole number from 0 to 9999"},
        {"strict number line, exponent", {"ct_rural.txt", 20, "2.5e2"}, area, 2.5e6, "", ""},
        {"strict number line, plain", {"ct_rural.txt", 20, "250"}, area, 2.5e6, "", ""},
        {"strict number line, text", {"ct_rural.txt", 20, "inf"}, nullptr, 0.0, "",
         "ct_rural.txt line 21: 'inf' is not a valid floating point value"},
        {"list, exponent", {"rs_main.txt", 24, "1,2e-1" + evapLine}, evapFactor, 0.2, "", ""},
        {"list, plain", {"rs_main.txt", 24, "1,0.2" + evapLine}, evapFactor, 0.2, "", ""},
        {"list, text", {"rs_main.txt", 24, "1,inf" + evapLine}, evapFactor, 0.0,
         "rs_main.txt line 25, item 2 of the line: 'inf' is no number - it is held at 0", ""},
        {"cost tag, exponent", {"rs_main.txt", 23, "ii5;op1e3:"}, operating, 1000.0, "", ""},
        {"cost tag, plain", {"rs_main.txt", 23, "ii5;op1000:"}, operating, 1000.0, "", ""},
        {"cost tag, text", {"rs_main.txt", 23, "ii5;opnan:"}, operating, 0.0,
         "rs_main.txt line 24: the value of item op 'nan' is no number - it is held at 0", ""},
        {"catch.txt set, exponent", {"catch.txt", 1, catchSetWith("3e-1")}, parameter, 0.3, "", ""},
        {"catch.txt set, plain", {"catch.txt", 1, catchSetWith("0.3")}, parameter, 0.3, "", ""},
        {"catch.txt set, text", {"catch.txt", 1, catchSetWith("x")}, parameter, 0.0,
         "catch.txt line 2, item 2 of the line: 'x' is no number - it is held at 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        const std::string refusal = setUpExampleWith(p, {c.edit});
        EXPECT_EQ(refusal, c.refusal);
        if (!refusal.empty()) continue;
        EXPECT_NEAR(c.value(p.ctx), c.expected, c.expected * 1e-6);
        const auto& texts = p.messages.texts;
        if (c.message.empty()) {
            for (const std::string& t : texts) EXPECT_EQ(t.find("no number"), std::string::npos) << t;
        } else {
            EXPECT_EQ(std::count(texts.begin(), texts.end(), c.message), 1) << ::testing::PrintToString(texts);
        }
    }
}

// A fault in a project table that a node reads is named by the table's own file, line and
// field: a field of 400 digits in catch.txt and in usedistribution.txt ends the set-up; an
// empty field is held at 0 as a word is, with one message however many nodes read the line
// (the aquifer and the town both read usedistribution.txt line 0).
TEST(NodeSetUp, FaultsOfTheSharedTablesNameTheirOwnFileAndLine) {
    const std::string digits(400, '7');
    // The aquifer's scheduled extraction reads line 0 (its "0,0:"), before the town reads it.
    struct Case {
        const char* what;
        std::vector<ExampleEdit> edits;
        std::string refusal;
        std::string message;  // said once when the set-up runs on
    };
    const Case cases[] = {
        {"catch.txt, empty field", {{"catch.txt", 1, catchSetWith("")}}, "",
         "catch.txt line 2, item 2 of the line: '' is no number - it is held at 0"},
        {"catch.txt, 400 digits", {{"catch.txt", 1, catchSetWith(digits)}},
         "catch.txt line 2: value above 1e308 is beyond the largest a project can hold (1e+15)", ""},
        {"usedistribution.txt, empty field", {{"usedistribution.txt", 0, monthlySetWith("")}}, "",
         "usedistribution.txt line 1, Monthly water usage distribution Feb: '' is no number - it is held at 0"},
        {"usedistribution.txt, a word", {{"usedistribution.txt", 0, monthlySetWith("x")}}, "",
         "usedistribution.txt line 1, Monthly water usage distribution Feb: 'x' is no number - it is held at 0"},
        {"usedistribution.txt, 400 digits", {{"usedistribution.txt", 0, monthlySetWith(digits)}},
         "usedistribution.txt line 1: value above 1e308 is beyond the largest a project can hold (1e+15)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        EXPECT_EQ(setUpExampleWith(p, c.edits), c.refusal);
        if (c.message.empty()) continue;
        const auto& texts = p.messages.texts;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.message), 1) << ::testing::PrintToString(texts);
    }
    // The edits alone, with numbers in the tables, set up.
    Project p;
    EXPECT_EQ(setUpExampleWith(p, {{"usedistribution.txt", 0, monthlySetWith("1e-1")}}), "");
}

// A wetland's cost line with a capital cost and no life: its messages name the node file and
// the cost line, as every kind's do.
TEST(NodeSetUp, CostMessagesNameTheNodeFileAndLine) {
    Project p;
    EXPECT_EQ(setUpExampleWith(p, {{"wt_marsh.txt", 23, "cc1000:"}}), "");
    const std::vector<std::string> expected{"wt_marsh.txt line 24: Dam - Life of capital missing (Error I2)",
                                            "wt_marsh.txt line 24: Dam - Missing interest rate - (error I2)"};
    EXPECT_EQ(p.messages.texts, expected);
    EXPECT_NEAR(WetlandRecords(p.ctx).at(indexOfNodeFile(p.ctx, "wt_marsh.txt")).costs.DailyAssetCost, 1000.0 / 365.25,
                1e-3);
}
