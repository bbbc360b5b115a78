// The town page driven offscreen on a 69-line town node: the layout model (positions by
// density, the hit test, the link rules), the element lines and their tabs, line 60 in its
// one layout, town sets, and the page's apply.

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <sstream>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_element_fields.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "frontend/gui/editor/town_sets.h"
#include "frontend/gui/editor/town_use_rules.h"
#include "platform/core/numbers.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

UnitFactorArray ones() {
    UnitFactorArray f;
    f.fill(1.0f);
    return f;
}

// ---------------------------------------------------------------------------------------
// The layout model

TEST(TownElementsModel, PositionsIconsAndHitsByDensity) {
    struct Case {
        int dpi;
        int x, y;        // drawing position of an element stored at (100, 40)
        int square;      // icon square side
        int radius;
    };
    for (const Case& c : std::vector<Case>{{96, 100, 40, 32, 16}, {120, 125, 50, 40, 20},
                                           {144, 150, 60, 40, 20}, {168, 175, 70, 40, 20}}) {
        SCOPED_TRACE(c.dpi);
        const EditorMetrics m = editorMetrics(c.dpi);
        TownElements e = initialTownElements();
        for (TownElement& t : e) t.Shown = false;
        e[3].Shown = true;
        e[3].X = 100;
        e[3].Y = 40;
        const TownGeometry g = townGeometry(e, m);
        ASSERT_EQ(g.icons.size(), 1u);
        EXPECT_EQ(g.icons[0].left, c.x - c.radius);
        EXPECT_EQ(g.icons[0].top, c.y - c.radius);
        EXPECT_EQ(g.icons[0].size, c.square);
        EXPECT_EQ(g.icons[0].labelX, c.x - 16);
        EXPECT_EQ(g.icons[0].labelY, c.y - 27);
        // Strictly inside the radius picks it; at the radius, or hidden, does not.
        EXPECT_EQ(FindTownElementAt(e, m, c.x + c.radius - 1, c.y), 3);
        EXPECT_EQ(FindTownElementAt(e, m, c.x + c.radius, c.y), kNoLink);
        EXPECT_EQ(FindTownElementAt(e, m, c.x - c.radius + 2, c.y - c.radius + 2), kNoLink);  // icon corner
        e[1] = e[3];
        e[1].Index = 1;
        EXPECT_EQ(FindTownElementAt(e, m, c.x, c.y), 1);  // the lower index wins
        e[1].Shown = false;
        e[3].Shown = false;
        EXPECT_EQ(FindTownElementAt(e, m, c.x, c.y), kNoLink);
    }
    // Arrow heads point at the second end, whichever way the link runs.
    int tx, ty;
    std::array<int, 4> b;
    townArrowHead(0, 0, 90, 0, 15, 2, 15, tx, ty, b);
    EXPECT_EQ(std::make_pair(tx, ty), std::make_pair(60, 0));
    EXPECT_EQ(b, (std::array<int, 4>{45, 3, 45, -3}));
    townArrowHead(90, 0, 0, 0, 15, 2, 15, tx, ty, b);
    EXPECT_EQ(std::make_pair(tx, ty), std::make_pair(30, 0));
    EXPECT_EQ(b, (std::array<int, 4>{44, -3, 44, 3}));
}

TEST(TownElementsModel, LayoutLinesReadIntoFreshRecords) {
    for (const char* line : {"4;1;108;67;99;9;99;99;99:", "4,1,108,67,99,9,99,99,99", "4/1/108/67/99/9/99/99/99"}) {
        const TownElement e = readLayoutLine(line);
        EXPECT_TRUE(e.Shown) << line;
        EXPECT_EQ(e.X, 108);
        EXPECT_EQ(e.Y, 67);
        EXPECT_EQ(e.DrainTo, kNoLink);
        EXPECT_EQ(e.SupplyLinks, (std::array<int, 4>{9, 99, 99, 99}));
    }
    EXPECT_EQ(writeLayoutLine(4, readLayoutLine("4;1;108;67;7;9;10;99;99:")), "4;1;108;67;7;9;10;99;99:");
    EXPECT_FALSE(readLayoutLine("4;2;108;67;99;9;99;99;99:").Shown);
    EXPECT_EQ(readLayoutLine("4;1; 108;67;99;9;99;99;99:").X, 0);  // a blank makes the field text
    // A short line: links missing read 99, others 0 (never a previous element's values).
    const TownElement s = readLayoutLine("5;1;20:");
    EXPECT_EQ(s.Y, 0);
    EXPECT_EQ(s.DrainTo, kNoLink);
    EXPECT_EQ(s.SupplyLinks[3], kNoLink);
    EXPECT_THROW(readLayoutLine("4;1;108.5;67;99;9;99;99;99:"), hm::ConversionError);
    EXPECT_THROW(readLayoutLine("4;1;;67;99;9;99;99;99:"), hm::ConversionError);
}

TEST(TownElementsModel, DrainRules) {
    const std::string A = "No drain allowed to this type node", B = "A tank can only pass water to tank 4",
                      C = "No internal drain allowed from this node";
    // Representatives of each source group against each target group.
    const std::vector<int> targets{0, 4, 7, 9, 13, 14};  // roof, tank 1, tank 4, use, pervious, exit
    struct Row {
        int source;
        std::vector<std::string> expect;  // "" allowed
    };
    for (const Row& r : std::vector<Row>{{1, {A, "", "", A, A, ""}},
                                         {5, {A, "", "", A, A, ""}},     // tank 2 to tank 1 is B below
                                         {7, {A, "", A, A, A, ""}},
                                         {8, {A, "", "", A, A, ""}},
                                         {12, {A, "", "", A, A, ""}},
                                         {13, {A, "", "", A, A, ""}},
                                         {11, {A, A, A, A, A, ""}},
                                         {16, {C, C, C, C, C, C}}}) {
        for (std::size_t t = 0; t < targets.size(); ++t) {
            const auto refusal = townDrainRefusal(r.source, targets[t]);
            std::string got = refusal ? *refusal : "";
            std::string want = r.expect[t];
            if (r.source == 5 && targets[t] == 4) want = B;
            EXPECT_EQ(got, want) << r.source << " -> " << targets[t];
        }
    }
    EXPECT_EQ(*townDrainRefusal(4, 4), A);
    EXPECT_EQ(*townDrainRefusal(14, 14), A);
    TownElements e = initialTownElements();
    for (std::size_t tank = 5; tank <= 7; ++tank) e[tank].Shown = true;  // every tank in use
    EXPECT_FALSE(applyTownDrain(e, 0, 4));
    EXPECT_EQ(e[0].DrainTo, 4);
    EXPECT_FALSE(applyTownDrain(e, 0, 4));
    EXPECT_EQ(e[0].DrainTo, kNoLink);
    applyTownDrain(e, 0, 4);
    applyTownDrain(e, 0, 5);
    EXPECT_EQ(e[0].DrainTo, 5);
    // A refused link keeps the drain there was; the message names what the element may
    // drain to by the drawing's names.
    EXPECT_EQ(applyTownDrain(e, 0, 13),
              A + " - roof 1 may drain to tank 1, tank 2, tank 3, tank 4, storm, qual1, grey sew or black sew");
    EXPECT_EQ(e[0].DrainTo, 5);
    EXPECT_EQ(applyTownDrain(e, 5, 4), B + " - tank 2 may drain to tank 4, storm, qual1, grey sew or black sew");
    EXPECT_EQ(applyTownDrain(e, 11, 4), A + " - garden may drain to storm, qual1, grey sew or black sew");
    EXPECT_EQ(applyTownDrain(e, 16, 4), C);  // an exit drains to nothing
    // A tank out of use is no target to offer.
    e[6].Shown = false;
    EXPECT_EQ(applyTownDrain(e, 11, 13), A + " - garden may drain to storm, qual1, grey sew or black sew");
    EXPECT_EQ(applyTownDrain(e, 0, 13),
              A + " - roof 1 may drain to tank 1, tank 2, tank 4, storm, qual1, grey sew or black sew");
    e[6].Shown = true;
    // A press and release on the element itself removes its drain, with no message.
    EXPECT_FALSE(applyTownDrain(e, 0, 0));
    EXPECT_EQ(e[0].DrainTo, kNoLink);
    EXPECT_FALSE(applyTownDrain(e, 0, 0));
    EXPECT_EQ(e[0].DrainTo, kNoLink);
}

// A tank stays in use while an element in use drains into it or draws on it, and no drain
// closes a loop among the tanks; the messages name the elements by the page's names.
TEST(TownElementsModel, TanksInUseAndLoops) {
    TownElements e = initialTownElements();  // tank 1 supplies wash
    EXPECT_EQ(*townOutOfUseRefusal(e, 4), "tank 1 cannot be taken out of use while wash draws on it - move those "
                                          "links first");
    e[0].DrainTo = 4;
    e[2].Shown = true;
    e[2].DrainTo = 4;
    e[8].Shown = true;
    e[8].SupplyLinks[0] = 4;  // drink names the tank on its side only
    EXPECT_EQ(*townOutOfUseRefusal(e, 4),
              "tank 1 cannot be taken out of use while roof 1 and pave 1 drain into it and drink and wash draw on "
              "it - move those links first");
    // Elements not in use hold it back no more; nor does anything hold back a roof or a
    // tank nothing uses.
    for (int i : {0, 2, 8, 9}) e[static_cast<std::size_t>(i)].Shown = false;
    EXPECT_FALSE(townOutOfUseRefusal(e, 4));
    EXPECT_FALSE(townOutOfUseRefusal(e, 5));
    EXPECT_FALSE(townOutOfUseRefusal(initialTownElements(), 0));

    e = initialTownElements();
    e[4].DrainTo = 7;
    EXPECT_EQ(*townTankLoopRefusal(e, 7, 4),
              "No drain allowed from tank 4 to tank 1 - it would close a loop among the tanks (tank 4 to tank 1 to "
              "tank 4)");
    EXPECT_FALSE(townTankLoopRefusal(e, 7, 5));   // tank 2 drains nowhere
    EXPECT_FALSE(townTankLoopRefusal(e, 4, 7));   // drawn again: the link goes
    EXPECT_FALSE(townTankLoopRefusal(e, 0, 4));   // a roof closes no loop
    e[5].DrainTo = 7;
    e[7].DrainTo = 6;
    EXPECT_EQ(*townTankLoopRefusal(e, 6, 5),
              "No drain allowed from tank 3 to tank 2 - it would close a loop among the tanks (tank 3 to tank 2 to "
              "tank 4 to tank 3)");
}

TEST(TownElementsModel, SupplyRulesAndUpdates) {
    EXPECT_EQ(*townSupplyRefusal(0, 8), "No direct supply allowed from a catchment");
    for (int s : {9, 13, 14}) EXPECT_EQ(*townSupplyRefusal(s, 8), "Supply cant be made from a demand node");
    for (int t : {1, 5}) EXPECT_EQ(*townSupplyRefusal(4, t), "Supply only allowed to a demand node");
    TownElements e = initialTownElements();
    for (TownElement& t : e) t.SupplyLinks.fill(99);
    // Made, removed, moved in two steps.
    EXPECT_FALSE(applyTownSupply(e, 4, 8));
    EXPECT_EQ(e[4].SupplyLinks[0], 8);
    EXPECT_EQ(e[8].SupplyLinks[0], 4);
    EXPECT_FALSE(applyTownSupply(e, 4, 8));
    EXPECT_EQ(e[4].SupplyLinks[0], 99);
    EXPECT_EQ(e[8].SupplyLinks[0], 99);
    applyTownSupply(e, 5, 8);
    EXPECT_FALSE(applyTownSupply(e, 4, 8));  // drink was tank 2's: the old link goes
    EXPECT_EQ(e[5].SupplyLinks[0], 99);
    EXPECT_EQ(e[8].SupplyLinks[0], 99);
    EXPECT_EQ(e[4].SupplyLinks, (std::array<int, 4>{99, 99, 99, 99}));
    applyTownSupply(e, 4, 8);
    EXPECT_EQ(e[8].SupplyLinks[0], 4);
    // A full tank refuses and changes nothing.
    for (int d : {9, 10, 11}) applyTownSupply(e, 4, d);
    const TownElements before = e;
    EXPECT_EQ(applyTownSupply(e, 4, 12), "No free supply slot on this tank");
    EXPECT_EQ(e, before);
}

// ---------------------------------------------------------------------------------------
// Element lines and their tabs

TEST(TownElementFields, LinesToTabsAndBack) {
    const UnitFactorArray f = ones();
    TownFieldTexts roof = readTownElementLine(0, "0;300;0.5;1.5;0.9;0;1000;1:", f);
    EXPECT_EQ(roof.at("Eareat"), "300.0");
    EXPECT_EQ(roof.at("Ethisfrac"), "0.5");
    EXPECT_EQ(roof.at("Emodparm1"), "1.50");
    EXPECT_EQ(roof.at("Esalin"), "1000");
    EXPECT_EQ(roof.at("Eqcin"), "1");
    EXPECT_THROW(readTownElementLine(0, "0;300;0.5;1.5:", f), hm::FileError);
    // The page's starting texts write this roof line, each value whole.
    TownFieldTexts start{{"Eareat", "300"}, {"Ethisfrac", "0.5"}, {"Emodparm1", "1.0"}, {"Emodparm2", "0.9"},
                         {"Emodparm3", "0.0"}, {"Esalin", "1000"}, {"Eqcin", "1"}};
    EXPECT_EQ(writeTownElementLine(0, start, f), "0;300;0.5;1;0.9;0;1000;1:");
    // Tanks: "fraction tank can retain" as typed, but only a number.
    TownFieldTexts tank = readTownElementLine(5, "5,10,0,0,1,0,0,0,0:", f);
    tank["Esrhead"] = "0.5";
    EXPECT_EQ(writeTownElementLine(5, tank, f), "5;10;0;0;0.5;0;0;0;0:");
    tank["Esrhead"] = "0.5;9";
    EXPECT_THROW(writeTownElementLine(5, tank, f), hm::ConversionError);
    // Uses: the salinity through its factor, the external source box.
    UnitFactorArray g = f;
    g[kConmgl] = 0.001f;
    TownFieldTexts use = readTownElementLine(9, "9,1,0.05,3,2400,10,1.2,0,0,1:", g);
    EXPECT_EQ(use.at("Esalin"), "2");
    EXPECT_EQ(use.at("CBdirect"), "1");
    EXPECT_EQ(use.at("Edistrib"), "3");
    EXPECT_EQ(use.at("Edemand"), "0.05000");
    EXPECT_EQ(writeTownElementLine(9, use, g), "9;1;0.05;3;2000;10;1.2;0;0;1:");
    // Pervious: the salinity model factors both ways.
    TownFieldTexts p3 = readTownElementLine(13, "13,1000,50,2,3,100,200,2400,3:", g);
    EXPECT_EQ(p3.at("Epermod1"), "0.100");
    EXPECT_EQ(p3.at("Epermod3"), "2");
    EXPECT_EQ(p3.at("model"), "3");
    TownFieldTexts p2 = readTownElementLine(13, "13,1000,50,2,2,100,200,2400,3:", g);
    EXPECT_EQ(p2.at("Epermod3"), "2400.0000");
    UnitFactorArray rain10 = f;
    rain10[kConrain] = 10.0f;
    TownFieldTexts p1{{"Epervarea", "23.4"}, {"Ehousepervarea", "240.3"}, {"Epervmodel", "0"}, {"Eperqcode", "5"},
                      {"model", "1"}, {"Epermod1", "2"}, {"Epermod2", "0.5"}, {"Epermod3", "300"}};
    EXPECT_EQ(perviousLineFields(p1, rain10).at(5), "2.500");
    p1["model"] = "3";
    p1["Epermod1"] = "100";
    p1["Epermod2"] = "200";
    EXPECT_EQ(RebuildPerviousLine("", perviousLineFields(p1, f)), "13;23.4;240.3;0;3;100;200;300;5;0,0,none:");
}

TEST(TownElementFields, LineSixtyKeepsOneLayoutWhateverItHeld) {
    TownFieldTexts p{{"Epervarea", "10"}, {"Ehousepervarea", "20"}, {"Epervmodel", "2"}, {"Eperqcode", "4"},
                     {"model", "3"}, {"Epermod1", "1"}, {"Epermod2", "2"}, {"Epermod3", "3"}};
    const std::map<int, std::string> owned = perviousLineFields(p, ones());
    struct Case {
        const char* old;
        const char* stores;  // fields 9-11 kept
    };
    for (const Case& c : std::vector<Case>{{"13,1000,50,2,1,2,0.5,500,3:", "0,0,none"},
                                           {"13;1;2;3;4;5;6;7;8;9:", "9,0,none"},
                                           {"13;1;2;3;4;5;6;7;8;12.5,3.5,rfro:", "12.5,3.5,rfro"},
                                           {"", "0,0,none"}}) {
        EXPECT_EQ(RebuildPerviousLine(c.old, owned),
                  std::string("13;10;20;2;3;1;2;3;4;") + c.stores + ":")
            << c.old;
    }
}

// ---------------------------------------------------------------------------------------
// Town sets

TEST(TownSetsModel, NamesPathsListingAndMerge) {
    const std::filesystem::path program = "/prog";
    struct Case {
        std::string name;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"hill", true}, {"_Base", true}, {"a-b_2", true}, {"../x", false},
                                           {"a/b", false}, {"", false}, {std::string(33, 'a'), false},
                                           {std::string(32, 'a'), true}, {"a b", false}, {"..", false}}) {
        const auto path = townSetPath(program, c.name);
        EXPECT_EQ(path.has_value(), c.ok) << c.name;
        if (path) {
            EXPECT_EQ(path->parent_path(), program / "files") << c.name;
        }
    }
    EXPECT_TRUE(reservedTownSetName("_BASE"));
    EXPECT_FALSE(reservedTownSetName("base"));

    TempDir dir;
    for (const char* file : {"old.twn2.txt", "twn2", "TWN2_X.TXT", "notes.txt", "twn2_base.txt", "twn2_Hill.txt",
                             "twn2_a b.txt"})
        writeLines(dir.path() / file, {"x"});
    std::filesystem::create_directory(dir.path() / "twn2_folder.txt");
    EXPECT_EQ(listTownSets(dir.path()), (std::vector<std::string>{"base", "Hill"}));

    hm::TextLines node, set;
    for (int i = 0; i < 69; ++i) node.add("node" + std::to_string(i));
    for (int i = 0; i < 70; ++i) set.add("set" + std::to_string(i));
    const auto merged = mergeTownSet(node, set);
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->size(), 70u);
    EXPECT_EQ(merged->at(22), "node22");
    EXPECT_EQ(merged->at(23), "set23");
    EXPECT_EQ(merged->at(26), "node26");
    EXPECT_EQ(merged->at(69), "set69");
    // A set shorter than a whole town node file would give a node that neither its page
    // nor the engine can read.
    for (std::size_t size : {26u, 27u, 61u, 68u}) {
        set.lines().resize(size);
        EXPECT_FALSE(mergeTownSet(node, set)) << size;
    }
    set.lines().resize(69, "s");
    EXPECT_TRUE(mergeTownSet(node, set));
    node.lines().resize(26);
    set.lines().resize(70, "s");
    EXPECT_FALSE(mergeTownSet(node, set));
}

// ---------------------------------------------------------------------------------------
// The page

class FrontendTownPage : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int q = 0; q < kUnitQuantityCount; ++q) setFactor(q, "1");
        hm::TextLines t;
        ASSERT_TRUE(t.load(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / "twn2_base.txt"));
        node_ = t.lines();
        ASSERT_EQ(node_.size(), 69u);
        writeLines(project_ / "twn2_test.txt", node_);
        open("twn2_test.txt", 12);
        click(nodeEditor->toolButton("TBlayout"));
        page = nodeEditor->townPage;
        ASSERT_TRUE(page->isVisible());
    }
    // Presses and releases on element i's drawing position.
    void press(int i) { page->drawingPressed(page->elements[i].X, page->elements[i].Y); }
    void drag(int from, int to) {
        press(from);
        page->drawingReleased(Qt::LeftButton, page->elements[to].X, page->elements[to].Y);
    }
    std::vector<std::string> node_;
    TownPage* page = nullptr;
};

// The set strip opens folded to its button and stays so once the window is fitted (its
// other controls used to be cut off by its size only, so the fitter grew it open); its
// button unfolds it and "X" folds it again.
TEST_F(FrontendTownPage, SetStripFoldsToItsButton) {
    TownSetPanel& strip = *page->setPanel;
    auto shownControls = [&strip] {
        int n = 0;
        for (QWidget* w : strip.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) n += w->isVisible() ? 1 : 0;
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        QApplication::processEvents();
        // One button high: 17 as designed, or what the fitter gives the button's caption.
        EXPECT_GE(strip.height(), 17) << round;
        EXPECT_LE(strip.height(), strip.showSetsButton->y() + strip.showSetsButton->height() + 4) << round;
        EXPECT_EQ(shownControls(), 1) << round;
        EXPECT_TRUE(strip.showSetsButton->isVisible());
        click(strip.showSetsButton);
        QApplication::processEvents();
        EXPECT_FALSE(strip.showSetsButton->isVisible());
        EXPECT_TRUE(strip.saveSetButton->isVisible() && strip.setList->isVisible() && strip.setNameEdit->isVisible());
        EXPECT_GE(strip.height(), 177);
        click(strip.foldButton);
    }
}

TEST_F(FrontendTownPage, OpensWithItsLayoutAndShowsTabsByGroup) {
    EXPECT_EQ(page->dwellingCountEdit->text().toStdString(), node_[22]);
    EXPECT_EQ(page->setPanel->setPrefixLabel->text(), "twn2_");
    EXPECT_EQ(page->componentList->count(), 18);
    EXPECT_EQ(page->componentList->item(15)->text(), "quality exit");
    EXPECT_EQ(page->elements[4].SupplyLinks, (std::array<int, 4>{8, 9, 10, 11}));
    EXPECT_FALSE(page->elementTabs->isVisible());
    struct Case {
        int element;
        QWidget* first;
        const char* heading;
    };
    for (const Case& c : std::vector<Case>{{0, page->areaTab, "Quality generated by node"},
                                           {4, page->volumeTab, "Quality demanded by node"},
                                           {11, page->demandTab, "Quality demanded by node"},
                                           {13, page->perviousTab, nullptr}}) {
        press(c.element);
        EXPECT_EQ(page->pickedElement, c.element);
        EXPECT_TRUE(page->elementTabs->isVisible());
        EXPECT_EQ(page->elementTabs->currentWidget(), c.first);
        if (c.heading) {
            EXPECT_EQ(page->qualityHeadingLabel->text().toStdString(), c.heading);
        }
    }
    EXPECT_EQ(page->dailyDemandLabel->text(), "Annual Demand");
    press(9);
    EXPECT_EQ(page->dailyDemandLabel->text(), "Daily Demand");
    EXPECT_EQ(page->field("Edemand")->text(), "0.05000");
    press(17);  // an exit: no tabs
    EXPECT_FALSE(page->elementTabs->isVisible());
    EXPECT_EQ(page->pickedElement, 17);
    EXPECT_TRUE(messages_.texts.empty());
}

// A damaged town file: the message names the file and the line the page cannot read.
TEST_F(FrontendTownPage, ALineThatCannotBeReadIsNamedWithItsFile) {
    struct Case {
        std::size_t line;
        std::string text;
        std::function<void()> show;
        std::string message;
    };
    const std::size_t layoutLine = hm::fe::kTownLayoutLine + 3;
    const std::size_t elementLine = hm::fe::kTownElementLine + 0;
    const Case cases[] = {
        {layoutLine, "3;1;0.9;40;9999;9999;9999;9999;9999:", [this] { click(nodeEditor->toolButton("TBlayout")); },
         "'0.9' is not a valid integer value - twn2_test.txt line " + std::to_string(layoutLine + 1) +
             " - the town page was not opened"},
        {elementLine, "0;300;0.5;1.5:", [this] { press(0); },
         "twn2_test.txt line " + std::to_string(elementLine + 1) + " cannot be shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> damaged = node_;
        damaged.at(c.line) = c.text;
        writeLines(project_ / "twn2_test.txt", damaged);
        open("twn2_test.txt", 12);
        click(nodeEditor->toolButton("TBlayout"));
        messages_.texts.clear();
        c.show();
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find(c.message), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(lines("twn2_test.txt"), damaged);
    }
}

TEST_F(FrontendTownPage, ApplyWritesAllOrNothing) {
    press(0);
    type(page->field("Eareat"), "250");
    type(page->personsPerDwellingEdit, "2.456");
    click(page->townApplyButton);
    std::vector<std::string> l = lines("twn2_test.txt");
    EXPECT_EQ(l[28], "2.456");  // as typed, though the page writes two decimals
    EXPECT_EQ(l[47].substr(0, 6), "0,250,");  // as typed; the stored separators stay
    EXPECT_EQ(l[29], node_[29]);  // layout untouched
    // A failing apply changes nothing: an edit with no number at all.
    press(4);
    const std::string before = bytes("twn2_test.txt");
    type(page->field("Esrhead"), "0.5;2");
    click(page->townApplyButton);
    EXPECT_EQ(bytes("twn2_test.txt"), before);
    type(page->field("Esrhead"), "0.5");
    type(page->dwellingCountEdit, "-");
    click(page->townApplyButton);
    EXPECT_EQ(bytes("twn2_test.txt"), before);
    EXPECT_EQ(messages_.texts.size(), 2u);
    type(page->dwellingCountEdit, "100");
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt")[51].substr(0, 2), "4,");  // the stored separators stay
}

TEST_F(FrontendTownPage, LinkEditsAndListTicksAreWrittenAfterAnApply) {
    click(page->addDrainCheck);
    EXPECT_TRUE(page->lockLayoutCheck->isChecked());
    click(page->townApplyButton);  // writes the layout and clears the mark
    drag(2, 4);                // pave 1 to tank 1, the add-drain box still ticked
    EXPECT_EQ(page->elements[2].DrainTo, 4);
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt")[31], "2;1;160;30;4;99;99;99;99:");
    // A refused drain: the message, and the source's drain kept.
    drag(16, 4);
    EXPECT_EQ(messages_.texts.back(), "No internal drain allowed from this node");
    drag(2, 13);
    EXPECT_EQ(page->elements[2].DrainTo, 4);
    // A component-list tick.
    page->toggleComponentList();
    page->componentList->item(2)->setCheckState(Qt::Unchecked);
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt")[31], "2;0;160;30;99;99;99;99;99:");
    // A move.
    page->lockLayoutCheck->setChecked(false);
    page->addDrainCheck->setChecked(false);
    page->drawingPressed(40, 30);
    page->drawingReleased(Qt::LeftButton, 60, 50);
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt")[29], "0;1;60;50;4;99;99;99;99:");
}

// Unticking tank 1 while roof 1 drains into it and the uses draw on it is refused: the tick
// comes back and nothing is written. With tank 1 draining to tank 4, tank 4 to tank 1 is
// refused and the links stay.
TEST_F(FrontendTownPage, ATankInUseStaysAndTanksCloseNoLoop) {
    const auto time = std::filesystem::last_write_time(project_ / "twn2_test.txt");
    page->toggleComponentList();
    page->componentList->item(4)->setCheckState(Qt::Unchecked);
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_EQ(messages_.texts.back(),
              "tank 1 cannot be taken out of use while roof 1 drains into it and drink, wash, toilet and garden "
              "draw on it - move those links first");
    EXPECT_EQ(page->componentList->item(4)->checkState(), Qt::Checked);
    EXPECT_TRUE(page->elements[4].Shown);
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt"), node_);
    EXPECT_EQ(std::filesystem::last_write_time(project_ / "twn2_test.txt"), time);

    page->componentList->item(7)->setCheckState(Qt::Checked);
    click(page->addDrainCheck);
    drag(4, 7);
    EXPECT_EQ(page->elements[4].DrainTo, 7);
    drag(7, 4);
    EXPECT_EQ(messages_.texts.back(),
              "No drain allowed from tank 4 to tank 1 - it would close a loop among the tanks (tank 4 to tank 1 to "
              "tank 4)");
    EXPECT_EQ(page->elements[7].DrainTo, kNoLink);
    EXPECT_EQ(page->elements[4].DrainTo, 7);
}

// An element out of use keeps every byte of its layout line through any number of applies,
// however often it is brought into use and taken out again in between: tank 3's target 999,
// pave 2's shown field 2, and a line as the template writes it.
TEST_F(FrontendTownPage, AnElementOutOfUseKeepsItsLineThroughApplies) {
    ASSERT_EQ(node_[kTownLayoutLine + 6], "6;0;160;95;999;99;99;99;99:");
    ASSERT_EQ(node_[kTownLayoutLine + 1], "1;2;100;30;99;99;99;99;99:");
    for (const int element : {6, 1, 12}) {
        SCOPED_TRACE(element);
        for (int round = 0; round < 2; ++round) {
            page->toggleComponentList();
            page->componentList->item(element)->setCheckState(Qt::Checked);
            click(page->townApplyButton);
            EXPECT_NE(lines("twn2_test.txt"), node_);
            page->toggleComponentList();
            page->componentList->item(element)->setCheckState(Qt::Unchecked);
            click(page->townApplyButton);
            EXPECT_EQ(lines("twn2_test.txt"), node_);
        }
    }
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

// Drags with "add drain" ticked, each then applied: a refused one changes no line and names
// what the element may drain to; a press and release on the element itself removes its
// drain with no message; an allowed one replaces the drain.
TEST_F(FrontendTownPage, ARefusedDragKeepsTheLinkThereWas) {
    struct Case {
        int from, to;
        const char* message;  // empty: none
        const char* line29;   // roof 1's layout line after the apply
    };
    const std::string roof = node_[29];
    const Case cases[] = {
        {0, 13,
         "No drain allowed to this type node - roof 1 may drain to tank 1, storm, qual1, grey sew or black sew",
         "0;1;40;30;4;99;99;99;99:"},
        {0, 8, "No drain allowed to this type node - roof 1 may drain to tank 1, storm, qual1, grey sew or black sew",
         "0;1;40;30;4;99;99;99;99:"},
        {0, 0, "", "0;1;40;30;99;99;99;99;99:"},
        {0, 14, "", "0;1;40;30;14;99;99;99;99:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        writeLines(project_ / "twn2_test.txt", node_);
        open("twn2_test.txt", 12);
        click(nodeEditor->toolButton("TBlayout"));
        page = nodeEditor->townPage;
        if (!page->addDrainCheck->isChecked()) click(page->addDrainCheck);
        messages_.texts.clear();
        drag(c.from, c.to);
        if (*c.message) {
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(messages_.texts[0], c.message);
        } else {
            EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        }
        click(page->townApplyButton);
        std::vector<std::string> expected = node_;
        expected[29] = c.line29;
        EXPECT_EQ(lines("twn2_test.txt"), expected);
    }
    EXPECT_EQ(roof, "0;1;40;30;4;99;99;99;99:");
    // The tick is cleared with the project: a press on the next one's drawing makes no link.
    ASSERT_TRUE(page->addDrainCheck->isChecked());
    ASSERT_TRUE(projectModel->open("example", project_.string()));
    EXPECT_FALSE(page->addDrainCheck->isChecked());
}

// A value below its bound typed on the garden, shown or not: refused by the caption its box
// shows for the garden, nothing written.
TEST_F(FrontendTownPage, TheGardensDemandIsRefusedByItsOwnCaption) {
    const std::string before = bytes("twn2_test.txt");
    // A pick as the user makes it, through the drawing's mouse handlers.
    const auto pick = [this](int e) {
        const QPoint at(page->elements[static_cast<std::size_t>(e)].X, page->elements[static_cast<std::size_t>(e)].Y);
        QTest::mousePress(page->drawing, Qt::LeftButton, {}, at);
        QTest::mouseRelease(page->drawing, Qt::LeftButton, {}, at);
    };
    for (const bool gardenShown : {true, false}) {
        SCOPED_TRACE(gardenShown);
        open("twn2_test.txt", 12);
        click(nodeEditor->toolButton("TBlayout"));
        page = nodeEditor->townPage;
        pick(11);
        EXPECT_EQ(page->dailyDemandLabel->text(), "Annual Demand");
        type(page->field("Edemand"), "-1");
        if (!gardenShown) pick(9);
        messages_.texts.clear();
        click(page->townApplyButton);
        ASSERT_EQ(messages_.texts.size(), 1u);
        const std::string name = gardenShown ? "\"Annual Demand\"" : "\"Annual Demand\" of \"garden\"";
        EXPECT_EQ(messages_.texts[0].rfind(name + " cannot be below 0", 0), 0u) << messages_.texts[0];
        EXPECT_EQ(bytes("twn2_test.txt"), before);
    }
}

// A drain removed and put back, then the apply: no layout line is written, so a line whose
// shown mark the page does not read as 1 (element 1's "2") keeps its bytes; a move writes the
// moved element's line alone.
TEST_F(FrontendTownPage, ALinkPutBackWritesNoLayoutLine) {
    ASSERT_EQ(node_[30], "1;2;100;30;99;99;99;99;99:");
    const auto time = std::filesystem::last_write_time(project_ / "twn2_test.txt");
    click(page->addDrainCheck);
    drag(0, 4);
    EXPECT_EQ(page->elements[0].DrainTo, kNoLink);
    drag(0, 4);
    EXPECT_EQ(page->elements[0].DrainTo, 4);
    click(page->townApplyButton);
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(lines("twn2_test.txt"), node_);
    EXPECT_EQ(std::filesystem::last_write_time(project_ / "twn2_test.txt"), time);

    page->lockLayoutCheck->setChecked(false);
    page->addDrainCheck->setChecked(false);
    page->drawingPressed(40, 30);
    page->drawingReleased(Qt::LeftButton, 60, 50);
    click(page->townApplyButton);
    std::vector<std::string> expected = node_;
    expected[29] = "0;1;60;50;4;99;99;99;99:";
    EXPECT_EQ(lines("twn2_test.txt"), expected);
}

TEST_F(FrontendTownPage, SetsSaveAndLoadThroughTheStrip) {
    TownSetPanel* sets = page->setPanel;
    const std::filesystem::path files = std::filesystem::path(projectModel->folders().program) / "files";
    std::filesystem::create_directories(files);
    click(sets->showSetsButton);
    EXPECT_EQ(sets->setNameEdit->text(), "base");
    for (const char* bad : {"../x", "a/b", "_Base", ""}) {
        type(sets->setNameEdit, bad);
        click(sets->saveSetButton);
        EXPECT_TRUE(sets->confirmPanel->isVisible()) << bad;
        EXPECT_EQ(sets->pendingAction, 0) << bad;
        click(sets->okButton);
    }
    EXPECT_FALSE(std::filesystem::exists(files.parent_path() / "x.txt"));
    type(sets->setNameEdit, "hill");
    click(sets->saveSetButton);
    EXPECT_EQ(sets->confirmLabel->text(), "File Saved");
    ASSERT_TRUE(std::filesystem::exists(files / "twn2_hill.txt"));
    click(sets->okButton);
    // A 70-line set with other values, loaded into the 69-line node.
    std::vector<std::string> set = node_;
    set[22] = "999";
    set[28] = "4.5";
    set[47] = "0;123.00;0.50;1.00;0.90;0.00;1000;1:";
    set.push_back("extra");
    writeLines(files / "twn2_big.txt", set);
    click(nodeEditor->toolButton("TBlayout"));
    click(sets->showSetsButton);
    EXPECT_EQ(sets->setList->count(), 2);
    type(sets->setNameEdit, "big");
    click(sets->loadSetButton);
    EXPECT_EQ(sets->confirmLabel->text(), "File Loaded");
    std::vector<std::string> l = lines("twn2_test.txt");
    ASSERT_EQ(l.size(), 70u);
    EXPECT_EQ(l[22], node_[22]);
    EXPECT_EQ(l[28], "4.5");
    // The page reads the loaded lines, so an apply keeps them.
    EXPECT_EQ(page->personsPerDwellingEdit->text(), "4.5");
    click(page->townApplyButton);
    EXPECT_EQ(lines("twn2_test.txt")[28], "4.5");  // unchanged: kept as loaded
    EXPECT_EQ(lines("twn2_test.txt")[47], set[47]);
    // A short set is refused and the node stays as it was.
    writeLines(files / "twn2_short.txt", std::vector<std::string>(20, "0"));
    const std::string before = bytes("twn2_test.txt");
    type(sets->setNameEdit, "short");
    click(sets->loadSetButton);
    EXPECT_EQ(bytes("twn2_test.txt"), before);
    EXPECT_FALSE(messages_.texts.empty());
}

// Each writer of line 60 on each old form of it: the line comes out in the one layout, the
// writer's own fields changed and every other field kept (missing ones "0", the set's text
// "none").
TEST_F(FrontendTownPage, LineSixtyWritersOnEveryOldForm) {
    auto reopen = [this](const std::string& old) {
        std::vector<std::string> l = node_;
        l[60] = old;
        writeLines(project_ / "twn2_test.txt", l);
        open("twn2_test.txt", 12);
        click(nodeEditor->toolButton("TBlayout"));
        ASSERT_TRUE(page->isVisible());
    };
    struct Case {
        const char* form;
        const char* old;
        const char* kept;          // fields 1-3 and 8 as the salinity and runoff writers keep them
        const char* stores;        // fields 9-11 as every writer keeps them
        const char* shownSoil;     // the runoff page's initial stores, from fields 9 and 10
        const char* shownGround;
        // Where the stored line has another form than the pages write: the line each writer
        // leaves, its stored separators and fields kept, only the edited fields changed.
        const char* townAfter = nullptr;
        const char* salinityAfter = nullptr;
        const char* runoffAfter = nullptr;
    };
    const Case cases[] = {
        {"9 fields", "13,1000,50,2,1,2,0.5,500,3:", "1000;50;2;3", "0,none", "0", "0",
         "13,12,34,2,3,1,2,3,4:", "13,1000,50,2,2,1,2,3,3:", "13,1000,50,2,1,2,0.5,500,3;11,22:"},
        {"10 fields", "13;1000;50;2;1;2;0.5;500;3;7.5:", "1000;50;2;3", "0,none", "7.5", "0",
         "13;12;34;2;3;1;2;3;4;7.5:", "13;1000;50;2;2;1;2;3;3;7.5:", "13;1000;50;2;1;2;0.5;500;3;11,22:"},
        {"12 fields", "13;1000;50;2;1;2;0.5;500;3;7.5,2.5,pset:", "1000;50;2;3", "2.5,pset", "7.5", "2.5"},
        // An empty line: the line made whole, the salinity factors written as typed.
        {"empty", "", "0;0;0;0", "0,none", "0", "0", nullptr, "13;0;0;0;2;1;2;3;0;0,0,none:"},
    };
    auto kept = [](const std::string& k, int i) {  // field i of the four kept: 1, 2, 3, 8
        std::vector<std::string> f;
        std::stringstream cut(k);
        for (std::string x; std::getline(cut, x, ';');) f.push_back(x);
        return f.at(static_cast<std::size_t>(i));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string soil = std::string(c.shownSoil) + ",";
        // The town page owns fields 1-8.
        reopen(c.old);
        press(13);
        EXPECT_TRUE(page->elementTabs->isVisible());
        type(page->field("Epervarea"), "12");
        type(page->field("Ehousepervarea"), "34");
        type(page->field("Epervmodel"), "2");
        type(page->field("Eperqcode"), "4");
        page->salinityModel3Radio->setChecked(true);
        type(page->field("Epermod1"), "1");
        type(page->field("Epermod2"), "2");
        type(page->field("Epermod3"), "3");
        click(page->townApplyButton);
        EXPECT_EQ(lines("twn2_test.txt")[60], c.townAfter ? std::string(c.townAfter)
                                                          : "13;12;34;2;3;1;2;3;4;" + soil + c.stores + ":");

        // The salinity page owns the model and its three factors.
        reopen(c.old);
        press(13);
        page->salinityModel2Radio->setChecked(true);
        click(page->salinityFactorsButton);
        SalinityPage* sal = nodeEditor->salinityPage;
        ASSERT_TRUE(sal->isVisible());
        type(sal->factor1Edit, "1");
        type(sal->factor2Edit, "2");
        type(sal->factor3Edit, "3");
        click(sal->applyButton);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(lines("twn2_test.txt")[60],
                  c.salinityAfter ? std::string(c.salinityAfter)
                                  : "13;" + kept(c.kept, 0) + ";" + kept(c.kept, 1) + ";" + kept(c.kept, 2) +
                                        ";2;1;2;3;" + kept(c.kept, 3) + ";" + soil + c.stores + ":");

        // The runoff model page owns the catch.txt set and the two initial stores.
        reopen(c.old);
        press(13);
        type(page->field("Epervmodel"), "2");
        click(page->perviousModelButton);
        RunoffModelPage* runoff = nodeEditor->runoffModelPage;
        ASSERT_TRUE(runoff->isVisible());
        EXPECT_EQ(runoff->soilStoreEdit->text().toStdString(), c.shownSoil);
        EXPECT_EQ(runoff->groundStoreEdit->text().toStdString(), c.shownGround);
        type(runoff->soilStoreEdit, "11");
        type(runoff->groundStoreEdit, "22");
        click(runoff->applyButton);
        const std::string stores = std::string(c.stores).substr(std::string(c.stores).find(',') + 1);
        EXPECT_EQ(lines("twn2_test.txt")[60],
                  c.runoffAfter ? std::string(c.runoffAfter)
                                : "13;" + kept(c.kept, 0) + ";" + kept(c.kept, 1) + ";2;" +
                                      (std::string(c.old).empty() ? "0;0;0;0" : "1;2;0.5;500") + ";" + kept(c.kept, 3) +
                                      ";11,22," + stores + ":");
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        messages_.texts.clear();
    }
}

TEST_F(FrontendTownPage, UseDistributionAndPerviousPanels) {
    press(9);  // wash: kind 1
    type(page->field("Edistrib"), "3");
    click(page->demandDistributionButton);
    EXPECT_TRUE(nodeEditor->distributionView->isVisible());
    EXPECT_EQ(nodeEditor->distributionView->kind(), 1);
    type(nodeEditor->distributionView->setNumberEdit, "5");
    click(nodeEditor->distributionView->acceptButton);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->field("Edistrib")->text(), "5");
    // The salinity curve of the pervious area, and back.
    press(13);
    page->salinityModel3Radio->setChecked(true);
    type(page->field("Epermod3"), "250");
    click(page->salinityFactorsButton);
    EXPECT_TRUE(nodeEditor->salinityPage->isVisible());
    EXPECT_TRUE(nodeEditor->salinityPage->constantRadio->isChecked());
    click(nodeEditor->salinityPage->closeButton);
    EXPECT_TRUE(page->isVisible());
}

}  // namespace
}  // namespace hmtest
