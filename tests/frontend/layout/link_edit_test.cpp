// Moves, drainage classes, power connections and supply links: the file first, then the
// record; a failure changes neither.

#include "tests/frontend/core/network_fixture.h"

#include "frontend/gui/layout/layout_painter.h"
#include "frontend/core/link_edit.h"
#include "platform/core/node_layouts/wetland.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/treatment.h"
#include "support/example_project.h"

namespace hmtest {
namespace {

class FrontendLinkEdit : public LayoutProjectFixture {
protected:
    // Nodes 1 to 8: 3 and 8 power nodes, 7 a town, 4 and 5 dams, the rest catchments.
    void makeEight() {
        make({{"cat_a.txt", 7, {}},
              {"cat_b.txt", 7, {}},
              {"elc_p.txt", 500, {}},
              {"dam_d.txt", 105, {}},
              {"dam_e.txt", 105, {}},
              {"cat_f.txt", 7, {}},
              {"twn2_t.txt", 1, {}},
              {"elc_q.txt", 500, {}}},
             {"0"});
    }
};

TEST_F(FrontendLinkEdit, SupplyLinksInSourceTxt) {
    makeEight();
    ASSERT_TRUE(hm::fe::addSourceLink(net(), {3, 7, 1, 1.0f}).ok);
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "3,7,1,1.00:"}));
    ASSERT_TRUE(hm::fe::addSourceLink(net(), {4, 7, 2, 1.0f}).ok);
    ASSERT_TRUE(hm::fe::addSourceLink(net(), {5, 7, 1, 1.0f}).ok);
    // "Adopt Changes" with the panel's texts, read as the panel reads them.
    ASSERT_TRUE(hm::fe::changeSourceLink(net(), 1, hm::fe::TextToIntWarn("2.95"), hm::fe::TextToFloatPlain("0.5")).ok);
    ASSERT_TRUE(hm::fe::changeSourceLink(net(), 2, 1, hm::fe::TextToFloatPlain("1.75")).ok);
    ASSERT_TRUE(hm::fe::removeSourceLink(net(), 0).ok);
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"2", "4,7,3,0.50:", "5,7,1,1.75:"}));
    EXPECT_EQ(links_.size(), 2u);
    EXPECT_EQ(hm::fe::findSourceLink(links_, 5, 7), 1u);
    EXPECT_FALSE(hm::fe::findSourceLink(links_, 7, 5));

    // A missing source.txt is started afresh from the table.
    std::filesystem::remove(project() / "source.txt");
    ASSERT_TRUE(hm::fe::addSourceLink(net(), {4, 1, 1, 1.0f}).ok);
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"3", "4,7,3,0.50:", "5,7,1,1.75:", "4,1,1,1.00:"}));

    // The 101st link is refused.
    while (links_.size() < hm::fe::kMaxSourceLinks) links_.push_back({4, 7, 1, 1.0f});
    auto before = snapshot();
    EXPECT_FALSE(hm::fe::addSourceLink(net(), {4, 2, 1, 1.0f}).ok);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FrontendLinkEdit, ReadingSourceTxt) {
    struct Case {
        std::vector<std::string> file;
        std::vector<hm::fe::SourceLink> links;
    } cases[] = {
        {{"1", "3;7;1;1"}, {{3, 7, 1, 1.0f}}},
        {{"1", "3,7"}, {{3, 7, 0, 0.0f}}},
        {{"3", "3,7,1,1.00:"}, {{3, 7, 1, 1.0f}}},  // read as far as the lines go
        {{"2", "3,,1,0.5:", "4,7,2,abc:"}, {{3, 0, 1, 0.5f}, {4, 7, 2, 0.0f}}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::fe::readSourceLinks(hm::TextLines(c.file)), c.links);
    std::vector<std::string> many{"150"};
    for (int i = 0; i < 150; ++i) many.push_back("1,2,1,1:");
    EXPECT_EQ(hm::fe::readSourceLinks(hm::TextLines(many)).size(), hm::fe::kMaxSourceLinks);
}

TEST(FrontendSupplyOffer, ByKindPair) {
    using hm::fe::SupplyOffer;
    struct Case {
        int from, to;
        SupplyOffer offer;
    } cases[] = {
        {105, 1, SupplyOffer::Offered},        {1, 105, SupplyOffer::RefusedSource},
        {105, 7, SupplyOffer::RefusedTarget},  {203, 500, SupplyOffer::RefusedTarget},
        {203, 401, SupplyOffer::RefusedTarget}, {105, 500, SupplyOffer::RefusedTarget},
        {102, 13, SupplyOffer::RefusedTarget}, {203, 155, SupplyOffer::RefusedTarget},
        {107, 6, SupplyOffer::Offered},        {7, 1, SupplyOffer::RefusedSource},
        {203, 1, SupplyOffer::Offered},        {30, 1, SupplyOffer::RefusedSource},
        {154, 1, SupplyOffer::RefusedSource},  {155, 102, SupplyOffer::RefusedSource},
        {500, 1, SupplyOffer::RefusedSource},  {401, 1, SupplyOffer::RefusedSource},
        // A reservoir onto a node that draws no supply: a confluence, a splitter, a catchment,
        // a diversion, an external store.
        {hm::fe::kTypeDam, hm::fe::kTypeConfluence, SupplyOffer::RefusedTarget},
        {hm::fe::kTypeDam, hm::fe::kTypeSplitter, SupplyOffer::RefusedTarget},
        {hm::fe::kTypeDam, hm::fe::kTypeRuralCatchment, SupplyOffer::RefusedTarget},
        {hm::fe::kTypeDam, hm::fe::kTypeDiversion, SupplyOffer::RefusedTarget},
        {hm::fe::kTypeDam, hm::fe::kTypeExternal, SupplyOffer::RefusedTarget},
        {hm::fe::kTypeDam, hm::fe::kTypeTreatment, SupplyOffer::Offered},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::fe::supplyOffer(c.from, c.to), c.offer) << c.from << "->" << c.to;
    EXPECT_EQ(hm::fe::supplyRefusalText(SupplyOffer::RefusedTarget, hm::fe::kTypeConfluence),
              "No source link allowed to this node - confluence nodes draw no supply");
}

TEST_F(FrontendLinkEdit, PowerConnectionToggles) {
    makeEight();
    auto t = hm::fe::togglePowerConnection(net(), 7, 3);
    ASSERT_TRUE(t.result.ok);
    EXPECT_EQ(line("twn2_t.txt", 15), "3");
    EXPECT_EQ(table_[7]->PowerFrom, 3);
    t = hm::fe::togglePowerConnection(net(), 7, 8);
    EXPECT_EQ(line("twn2_t.txt", 15), "9999");
    EXPECT_EQ(table_[7]->PowerFrom, 9999);
}

TEST_F(FrontendLinkEdit, ShownPowerLinksFromNoPowerNodeAreCleared) {
    makeEight();
    struct Case { std::int32_t node; std::int32_t from; std::int32_t after; };
    const Case cases[] = {
        {7, 3, 3},        // a power node: kept
        {1, 4, 9999},     // a dam: no power link
        {2, 9, 9999},     // beyond the node count
        {6, 9997, 9999},  // the highest source number, beyond the count
        {4, 0, 0},        // none of these are source numbers: left as they are
        {5, 9998, 9998},
        {8, -3, -3},
    };
    for (const Case& c : cases) table_[static_cast<std::size_t>(c.node)]->PowerFrom = c.from;
    hm::fe::clearPowerLinksToNonPowerNodes(table_, count_);
    for (const Case& c : cases) EXPECT_EQ(table_[static_cast<std::size_t>(c.node)]->PowerFrom, c.after) << c.node;
}

TEST_F(FrontendLinkEdit, MovesAndDrainageClasses) {
    makeEight();
    ASSERT_TRUE(hm::fe::moveNode(net(), 4, 5120, 5080).ok);
    EXPECT_EQ(line("dam_d.txt", 2), "5120");
    EXPECT_EQ(line("dam_d.txt", 3), "5080");
    EXPECT_EQ(table_[4]->WorldX, 5120);

    ASSERT_TRUE(hm::fe::toggleDrainageClass(net(), 7, hm::fe::DrainageClass::Black, 5, false).ok);
    EXPECT_EQ(line("twn2_t.txt", 21), "5");
    EXPECT_EQ(line("twn2_t.txt", 20), "9999");
    ASSERT_TRUE(hm::fe::toggleDrainageClass(net(), 7, hm::fe::DrainageClass::Black, 5, true).ok);
    EXPECT_EQ(line("twn2_t.txt", 21), "9999");
    EXPECT_EQ(table_[7]->BlackSewerTo, 9999);

    // A file that cannot be written leaves the record as it was.
    writeLines(project() / "dam_e.txt", {"5", "2023"});
    EXPECT_FALSE(hm::fe::toggleDrainageClass(net(), 5, hm::fe::DrainageClass::Storm, 4, false).ok);
    EXPECT_EQ(table_[5]->StormwaterTo, 9999);
    EXPECT_FALSE(hm::fe::moveNode(net(), 9, 0, 0).ok);
}

// The layout refuses drawing a drainage link that closes a loop, in the words the engine
// stops a stored loop with: the example's treatment plant sending its bypass or its treated
// water back to the wetland that feeds it. Nothing is written; a link that closes none is.
TEST_F(FrontendLinkEdit, ADrainageLinkThatClosesALoopIsRefused) {
    std::filesystem::create_directories(project());
    std::filesystem::copy(exampleFolder(), project(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    reload();
    const std::int32_t wetland = exampleNodeNumber("wt_marsh.txt");
    const std::int32_t plant = exampleNodeNumber("tp_works.txt");
    const std::string w = std::to_string(wetland), t = std::to_string(plant);
    struct Case {
        hm::fe::DrainageClass drainageClass;
        std::size_t line;
    };
    for (const Case& c : {Case{hm::fe::DrainageClass::Storm, hm::nodefile::treatment::bypassNode},
                          Case{hm::fe::DrainageClass::Drain, hm::nodefile::treatment::overflowNode}}) {
        SCOPED_TRACE(c.line);
        const auto before = snapshot();
        const std::int32_t drawn = hm::fe::drainageTarget(*table_[static_cast<std::size_t>(plant)], c.drainageClass);
        const hm::fe::EditResult r = hm::fe::toggleDrainageClass(net(), plant, c.drainageClass, wetland, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Drainage loop: node " + w + " (wt_marsh.txt line 19) drains to node " + t +
                                 " (tp_works.txt line " + std::to_string(c.line + 1) + "), which drains to node " + w +
                                 " again - water would go round the loop at every sub-step");
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(hm::fe::drainageTarget(*table_[static_cast<std::size_t>(plant)], c.drainageClass), drawn);
    }
    // The wetland's own link to the plant, drawn again, replaces itself and closes nothing.
    EXPECT_TRUE(hm::fe::toggleDrainageClass(net(), wetland, hm::fe::DrainageClass::Storm, plant, false).ok);
    ASSERT_TRUE(hm::fe::toggleDrainageClass(net(), plant, hm::fe::DrainageClass::Drain, 1, false).ok);
    EXPECT_EQ(line("tp_works.txt", hm::nodefile::treatment::overflowNode), "1");
    // A wetland's second outlet, a line the engine keeps but does not follow, closes no loop
    // (even to the wetland itself); its first outlet does.
    EXPECT_TRUE(hm::fe::toggleDrainageClass(net(), wetland, hm::fe::DrainageClass::Drain, wetland, false).ok);
    EXPECT_EQ(line("wt_marsh.txt", hm::nodefile::wetland::secondOutlet), w);
    EXPECT_FALSE(hm::fe::toggleDrainageClass(net(), wetland, hm::fe::DrainageClass::Storm, wetland, false).ok);
}

// Every node of the example, drawn to drain to itself by each drainage class: the link is
// refused as a loop exactly where the node's layout marks the class's line a drain line (the
// lines the engine follows), and drawn on any other line (an urban catchment's second outlet,
// which its reader never reads).
TEST_F(FrontendLinkEdit, ALinkToItselfClosesALoopOnTheDrainLinesOfItsLayoutAlone) {
    std::filesystem::create_directories(project());
    std::filesystem::copy(exampleFolder(), project(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    reload();
    constexpr hm::fe::DrainageClass kClasses[]{hm::fe::DrainageClass::Storm, hm::fe::DrainageClass::Drain,
                                               hm::fe::DrainageClass::Grey, hm::fe::DrainageClass::Black};
    std::size_t refused = 0;
    for (std::int32_t n = 1; n <= count_; ++n) {
        const hm::fe::LayoutNode& node = *table_[static_cast<std::size_t>(n)];
        const hm::fe::NodeType* type = hm::fe::nodeType(node.Kind);
        ASSERT_NE(type, nullptr) << node.FileName;
        const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(type->keyword);
        for (const hm::fe::DrainageClass c : kClasses) {
            const std::size_t line = hm::fe::drainageLine(c);
            SCOPED_TRACE(node.FileName + " line " + std::to_string(line + 1));
            bool marked = false;
            if (layout)
                for (const hm::nodefile::NodeLine& l : layout->lines) marked = marked || (l.drains && l.index == line);
            const hm::fe::EditResult r = hm::fe::toggleDrainageClass(net(), n, c, n, false);
            // A node linked to itself on a line the engine follows is refused as draining to itself.
            const bool loop = r.message.rfind("Drainage loop", 0) == 0 ||
                              r.message.find("drains to itself") != std::string::npos;
            EXPECT_EQ(loop, marked) << r.message;
            refused += marked ? 1 : 0;
        }
    }
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace hmtest
