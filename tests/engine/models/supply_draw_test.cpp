// The supply draw by priority shared by stores, aquifers and wetlands: take-all, sharing by
// weight in passes, the salinity and quality screens, the priority order and the three
// kinds' differences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/models/supply_draw.h"

namespace hm::engine {
namespace {

// Each test describes links briefly, lets makeLinks turn them into SupplyLink records, runs
// DrawBySupplyPriority through draw, and then checks what it left behind. Results come out by two
// routes: the links themselves, changed in place (Used, Taken, Available), and the takes handed to
// the callback, which draw collects. The rule sets below stand for the three kinds of supply; the
// last number is the rest at which the sharing passes stop, ten times larger for a store than for
// the other two.
const SupplyDrawRules kStore{false, false, 0.0001f};
// Both flags are on only here, so these tests cover them as a pair. Together they make take-all
// skip a source of weight 0 and let a tiny rest stay in a source instead of becoming 0.
const SupplyDrawRules kAquifer{true, true, 0.00001f};
const SupplyDrawRules kWetland{false, false, 0.00001f};

// The cases fill this by position, so the field order matters: {100, 1, 600} is 100 available,
// weight 1, salinity 600. Moving a field would silently change what the cases mean, while a new
// one at the end with a default leaves them as they are.
struct Src {
    float available = 0.0f;
    float weight = 1.0f;
    float salinity = 0.0f;
    float quality = 0.0f;
    float price = 0.0f;
    std::int32_t node = 0;  // the source node; 0: a source of its own, named by no other slot
};

// Node 7 is also the node draw serves by default; a link given another node checks that it is left
// alone.
struct Link {
    std::int32_t node = 7;
    std::int32_t priority = 1;
    std::vector<Src> sources;
};

// Copies each spec into the slots of a link in the given order, so source i of the spec is slot i
// in the checks. The slots are indexed without a bound check, so a spec must not list more sources
// than a link holds.
std::vector<SupplyLink> makeLinks(const std::vector<Link>& spec) {
    std::vector<SupplyLink> links;
    // Counts on across all links, so unnamed sources stay distinct even between priorities. It
    // starts above the node numbers the tests write out (3, 7, 8 and 50), which keeps an unnamed
    // source from being merged with a named one.
    std::int32_t next = 100;
    for (const Link& s : spec) {
        SupplyLink l;
        l.SuppliedNode = s.node;
        l.Priority = s.priority;
        l.SourceCount = static_cast<std::int32_t>(s.sources.size());
        for (std::size_t i = 0; i < s.sources.size(); ++i) {
            l.SourceNode[i] = s.sources[i].node != 0 ? s.sources[i].node : next++;
            l.SourceWeight[i] = s.sources[i].weight;
            l.Available[i] = s.sources[i].available;
            l.SourceSalinity[i] = s.sources[i].salinity;
            l.SourceQuality[i] = s.sources[i].quality;
            l.SourcePrice[i] = s.sources[i].price;
        }
        links.push_back(l);
    }
    return links;
}

// What one call of the callback receives. It carries no source node, so a test that needs to know
// which source gave the water must read Taken in the links.
struct Take {
    float amount, salinity, quality, price;
};

struct Drawn {
    std::vector<Take> takes;
    float total = 0.0f;
};

// The default limits are far above any salinity or quality used here, so the screens reject
// nothing unless a test passes its own. The links are taken by reference because the draw's marks
// on them are half of what is tested.
Drawn draw(std::vector<SupplyLink>& links, float request, const SupplyDrawRules& rules, float maxSalinity = 1e9f,
           float maxQuality = 1e9f, std::int32_t node = 7) {
    Drawn d;
    DrawBySupplyPriority(links, node, request, maxSalinity, maxQuality, rules,
                         [&](float a, float s, float q, float p) {
                             d.takes.push_back({a, s, q, p});
                             d.total += a;
                         });
    return d;
}

TEST(SupplyDraw, TakesAndSharesAsTheLevelsAllow) {
    struct Case {
        std::string name;
        SupplyDrawRules rules;
        std::vector<Link> links;
        float request;
        float maxSalinity, maxQuality;
        // Per link: the amount taken from each of its sources, and its drawn flag.
        std::vector<std::vector<float>> taken;
        std::vector<bool> used;
    };
    const float big = 1e9f;
    // Weights 1 and 3 split 40 into 40*1/4 = 10 and 40*3/4 = 30. In the capped case each source is
    // asked for 20, the first gives its 5, and the 15 left goes to the second: 20 + 15 = 35. In
    // the aquifer's take-all, 10 + 20 falls short of 100, but only the weighted 20 is taken, so 80
    // is left for priority 2.
    const Case cases[] = {
        {"two sources of priority 1 too small: both give all, the rest is shared at priority 2", kStore,
         {{7, 1, {{30}, {50}}}, {7, 2, {{100}}}}, 100, big, big, {{30, 50}, {20}}, {true, true}},
        {"weights 1 and 3 share a request they can meet; priority 2 is not visited", kStore,
         {{7, 1, {{100, 1}, {100, 3}}}, {7, 2, {{100}}}}, 40, big, big, {{10, 30}, {0}}, {true, false}},
        {"a capped source: the second pass gives the rest to the other", kStore,
         {{7, 1, {{5, 1}, {100, 1}}}}, 40, big, big, {{5, 35}}, {true}},
        {"a capped source in the wetland's draw, the same", kWetland,
         {{7, 1, {{5, 1}, {100, 1}}}}, 40, big, big, {{5, 35}}, {true}},
        {"request at the threshold draws nothing", kStore, {{7, 1, {{100}}}}, 0.00001f, big, big, {{0}}, {false}},
        {"request just above the threshold is drawn", kStore, {{7, 1, {{100}}}}, 0.00002f, big, big, {{0.00002f}},
         {true}},
        {"levels served from 1 to 10 whatever the table order", kStore,
         {{7, 3, {{100}}}, {7, 1, {{10}}}, {7, 2, {{5}}}}, 25, big, big, {{10}, {10}, {5}}, {true, true, true}},
        {"priorities 0 and 11 are never served", kStore, {{7, 0, {{100}}}, {7, 11, {{100}}}}, 25, big, big,
         {{0}, {0}}, {false, false}},
        {"another node's links are not drawn", kStore, {{8, 1, {{100}}}, {7, 1, {{100}}}}, 25, big, big,
         {{0}, {25}}, {false, true}},
        {"a source saltier than the limit counts as empty, the level is passed over", kStore,
         {{7, 1, {{100, 1, 600}}}, {7, 2, {{100, 1, 100}}}}, 25, 500, big, {{0}, {25}}, {false, true}},
        {"salinity equal to the limit passes the screen", kStore, {{7, 1, {{100, 1, 500}}}}, 25, 500, big, {{25}},
         {true}},
        {"a source of worse quality counts as empty; the other meets the request alone", kStore,
         {{7, 1, {{100, 1, 0, 3}, {100, 1, 0, 1}}}}, 25, big, 2, {{0, 25}}, {true}},
        {"an offer of 0.000001 or less is passed over", kStore, {{7, 1, {{0.000001f}}}, {7, 2, {{100}}}}, 25, big,
         big, {{0}, {25}}, {false, true}},
        {"a store's take-all takes from a source of weight 0", kStore, {{7, 1, {{10, 0}, {20, 1}}}}, 100, big, big,
         {{10, 20}}, {true}},
        {"an aquifer's take-all passes over a source of weight 0 though it counted", kAquifer,
         {{7, 1, {{10, 0}, {20, 1}}}, {7, 2, {{100}}}}, 100, big, big, {{0, 20}, {80}}, {true, true}},
        {"a wetland's take-all takes from a source of weight 0", kWetland, {{7, 1, {{10, 0}, {20, 1}}}}, 100, big,
         big, {{10, 20}}, {true}},
        {"all weights 0: the sources share alike", kStore, {{7, 1, {{100, 0}, {100, 0}}}}, 40, big, big,
         {{20, 20}}, {true}},
        {"all weights 0 in an aquifer's sharing: alike too", kAquifer, {{7, 1, {{100, 0}, {100, 0}}}}, 40, big,
         big, {{20, 20}}, {true}},
        {"the only weighted source runs dry: the unweighted one gives the rest", kStore,
         {{7, 1, {{5, 1}, {100, 0}}}}, 40, big, big, {{5, 35}}, {true}},
        {"a negative weight counts as 0", kStore, {{7, 1, {{100, 3}, {100, -1}}}}, 40, big, big, {{40, 0}},
         {true}},
        {"fractional weights share by their fractions", kStore, {{7, 1, {{100, 0.25f}, {100, 0.75f}}}}, 40, big,
         big, {{10, 30}}, {true}},
        {"an empty level between two full ones", kStore, {{7, 1, {{0}}}, {7, 2, {{0.000005f}}}, {7, 3, {{100}}}},
         25, big, big, {{0}, {0}, {25}}, {false, false, true}},
        {"every level too small: the node gets what there is", kStore,
         {{7, 1, {{3}}}, {7, 2, {{4}}}, {7, 10, {{5}}}}, 25, big, big, {{3}, {4}, {5}}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SupplyLink> links = makeLinks(c.links);
        draw(links, c.request, c.rules, c.maxSalinity, c.maxQuality);
        // Stops the test before the loop indexes past the expectations. A case must also list one
        // used flag per link, which this does not check.
        ASSERT_EQ(links.size(), c.taken.size());
        for (std::size_t k = 0; k < links.size(); ++k) {
            SCOPED_TRACE("link " + std::to_string(k));
            // The flag is what decides the case at the threshold: a take of 0.00001 would lie
            // about at the tolerance below, so the amount alone could hardly tell it from none.
            EXPECT_EQ(links[k].Used, c.used[k]);
            for (std::size_t i = 0; i < c.taken[k].size(); ++i) EXPECT_NEAR(links[k].Taken[i], c.taken[k][i], 1e-5f);
        }
    }
}

// A source named by two slots (a source.txt line repeated, or the same source at a second
// priority) offers its water once: what all its slots take together never exceeds what it
// offered, and a slot's take lowers what the others may take.
TEST(SupplyDraw, ASourceNamedByTwoSlotsOffersItsWaterOnce) {
    struct Case {
        std::string name;
        SupplyDrawRules rules;
        std::vector<Link> links;
        float request;
        float drawnFromShared;  // what the slots of source 50 give together
        float total;
    };
    // Node 50 lies below the numbers makeLinks gives out, so only the slots filled from this
    // constant name it.
    const Src shared{100, 1, 0, 0, 0, 50};
    // In the first case level 1 offers 100, not 200, against a request of 150, so the other 50
    // comes from priority 2. Counted twice, the source would seem able to meet the request alone.
    // With neighbours, the request of 300 gets 100 + 30 at priority 3 and just 40 at priority 4,
    // 170 in all.
    const Case cases[] = {
        {"repeated at one priority, request beyond it: it gives all once, priority 2 the rest", kStore,
         {{7, 1, {shared, shared}}, {7, 2, {{100}}}}, 150, 100, 150},
        {"repeated at one priority, request within it: shared by weight", kStore, {{7, 1, {shared, shared}}}, 80, 80,
         80},
        {"at priorities 3 and 4: priority 4 finds it drawn", kStore, {{7, 3, {shared}}, {7, 4, {shared}}}, 150, 100,
         100},
        {"at priorities 3 and 4 beside another source", kWetland,
         {{7, 3, {shared, {30}}}, {7, 4, {shared, {40}}}}, 300, 100, 170},
        {"an aquifer's take-all by weight", kAquifer, {{7, 1, {shared, shared}}, {7, 2, {shared}}}, 150, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SupplyLink> links = makeLinks(c.links);
        const Drawn d = draw(links, c.request, c.rules);
        float fromShared = 0.0f;
        for (const SupplyLink& l : links)
            for (int i = 0; i < l.SourceCount; ++i)
                if (l.SourceNode[static_cast<std::size_t>(i)] == 50) fromShared += l.Taken[static_cast<std::size_t>(i)];
        // Only the sum over the slots is checked, so a case does not fix how the slots split it.
        EXPECT_NEAR(fromShared, c.drawnFromShared, 1e-4f);
        EXPECT_NEAR(d.total, c.total, 1e-4f);
    }
}

TEST(SupplyDraw, ClearsFlagsAndTakenAmountsEvenWhenNothingIsDrawn) {
    std::vector<SupplyLink> links = makeLinks({{8, 1, {{100}}}, {7, 1, {{100}}}});
    // Stale marks from an earlier draw; 9 matches no amount in this test, so a value left
    // untouched can be told from one written again.
    for (SupplyLink& l : links) {
        l.Used = true;
        l.Taken.fill(9.0f);
    }
    Drawn d = draw(links, 0.0f, kStore);
    EXPECT_TRUE(d.takes.empty());
    EXPECT_FALSE(links[0].Used);
    EXPECT_FALSE(links[1].Used);
    EXPECT_EQ(links[0].Taken[0], 9.0f);  // another node's amounts stay for its own debit
    EXPECT_EQ(links[1].Taken[0], 0.0f);

    // A node without links draws nothing, and still clears every flag.
    links[0].Used = links[1].Used = true;
    d = draw(links, 50.0f, kStore, 1e9f, 1e9f, 3);
    EXPECT_TRUE(d.takes.empty());
    EXPECT_FALSE(links[0].Used);
    EXPECT_FALSE(links[1].Used);
}

TEST(SupplyDraw, EachTakeCarriesItsSourcesWater) {
    // Take-all: one take per source, in slot order, with its salinity, quality and price; an
    // aquifer injecting these two gets 40 at (10*100 + 30*500) / 40 = 400.
    std::vector<SupplyLink> links = makeLinks({{7, 1, {{10, 1, 100, 1, 0.5f}, {30, 1, 500, 2, 0.25f}}}});
    // The request of 100 exceeds the 40 on offer, which makes this a take-all; each source gives
    // its whole amount, so the checks can compare exactly.
    Drawn d = draw(links, 100.0f, kAquifer);
    ASSERT_EQ(d.takes.size(), 2u);
    EXPECT_EQ(d.takes[0].amount, 10.0f);
    EXPECT_EQ(d.takes[0].salinity, 100.0f);
    EXPECT_EQ(d.takes[0].quality, 1.0f);
    EXPECT_EQ(d.takes[0].price, 0.5f);
    EXPECT_EQ(d.takes[1].amount, 30.0f);
    EXPECT_EQ(d.takes[1].salinity, 500.0f);
    EXPECT_EQ(d.takes[1].price, 0.25f);
    EXPECT_FLOAT_EQ((d.takes[0].amount * d.takes[0].salinity + d.takes[1].amount * d.takes[1].salinity) / d.total,
                    400.0f);
    EXPECT_EQ(links[0].Available[0], 0.0f);
    EXPECT_EQ(links[0].Available[1], 0.0f);

    // Sharing in two passes: the capped source's take, the other's two takes; a share of
    // nothing (weight 0) is not handed to the node.
    links = makeLinks({{7, 1, {{5, 1, 10}, {100, 1, 20}, {100, 0, 30}}}});
    // Weights 1, 1 and 0 ask 20, 20 and 0. The first source gives 5, the second 20, and the second
    // pass takes the remaining 15 from the second again, leaving it 100 - 35 = 65.
    d = draw(links, 40.0f, kStore);
    ASSERT_EQ(d.takes.size(), 3u);
    EXPECT_FLOAT_EQ(d.takes[0].amount, 5.0f);
    EXPECT_FLOAT_EQ(d.takes[1].amount, 20.0f);
    EXPECT_FLOAT_EQ(d.takes[2].amount, 15.0f);
    EXPECT_EQ(d.takes[2].salinity, 20.0f);
    EXPECT_FLOAT_EQ(links[0].Available[1], 65.0f);
    EXPECT_FLOAT_EQ(links[0].Available[2], 100.0f);
}

TEST(SupplyDraw, ScreenedSourcesAreEmptiedInTheLink) {
    std::vector<SupplyLink> links = makeLinks({{7, 1, {{100, 1, 600, 0}, {50, 1, 0, 5}, {70, 1, 10, 1}}}});
    // The first source fails on salinity (600 over 500), the second on quality (5 over 2). The
    // third passes both and, being short of the request, gives all its 70.
    draw(links, 1000.0f, kStore, 500.0f, 2.0f);
    EXPECT_EQ(links[0].Available[0], 0.0f);
    EXPECT_EQ(links[0].Available[1], 0.0f);
    EXPECT_EQ(links[0].Taken[0], 0.0f);
    EXPECT_EQ(links[0].Taken[1], 0.0f);
    EXPECT_EQ(links[0].Taken[2], 70.0f);
}

TEST(SupplyDraw, KindsDifferInSmallRestsAndWhereThePassesStop) {
    struct Case {
        std::string name;
        SupplyDrawRules rules;
        bool smallRestKept;
        float secondGivesAfterCap;  // what the uncapped source gives in all, below
    };
    // After 5 and 5.000025 the rest is 0.000025. That is below the store's 0.0001, so its passes
    // end there; it is above the 0.00001 of the others, so a second pass adds it and the uncapped
    // source reaches 5.00005.
    const Case cases[] = {
        {"store: a rest below 0.00001 becomes 0; 0.000025 left ends the passes", kStore, false, 5.000025f},
        {"wetland: the rest becomes 0; 0.000025 left is shared in a second pass", kWetland, false, 5.00005f},
        {"aquifer: the rest stays; 0.000025 left is shared in a second pass", kAquifer, true, 5.00005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Weights 1 and 1, request 10.00005: a share of 5.000025 leaves the first source,
        // holding 5.000029, about 0.000004.
        std::vector<SupplyLink> links = makeLinks({{7, 1, {{5.000029f, 1}, {100, 1}}}});
        draw(links, 10.00005f, c.rules);
        if (c.smallRestKept) {
            EXPECT_GT(links[0].Available[0], 0.0f);
            EXPECT_LT(links[0].Available[0], 0.00001f);
        } else {
            EXPECT_EQ(links[0].Available[0], 0.0f);
        }
        // The first source holding only 5 is capped: pass 1 gives 5 and 5.000025, and
        // 0.000025 is left.
        links = makeLinks({{7, 1, {{5, 1}, {100, 1}}}});
        draw(links, 10.00005f, c.rules);
        EXPECT_FLOAT_EQ(links[0].Taken[0], 5.0f);
        // The tolerance must stay well under 0.000025, the gap between the two outcomes, yet above
        // float rounding near 5, which is about 0.0000005.
        EXPECT_NEAR(links[0].Taken[1], c.secondGivesAfterCap, 3e-6f);
    }
}

TEST(SupplyDraw, RoundingAfterATakeAllNeverSharesANegativeRequest) {
    // The sum of these two rounds so that taking each from it leaves a hair below 0.
    const float a0 = 18.7073956f, a1 = 38.8522835f;
    // Added in float on purpose, since the case depends on how this very sum rounds; other values
    // may leave a rest of exactly 0 or above it and test nothing.
    const float request = a0 + a1;
    std::vector<SupplyLink> links = makeLinks({{7, 1, {{a0}, {a1}}}, {7, 2, {{100}}}});
    Drawn d = draw(links, request, kStore);
    // A negative rest carried on to priority 2 would show as a negative take here and as more than
    // 100 available below.
    EXPECT_EQ(links[1].Taken[0], 0.0f);
    EXPECT_EQ(links[1].Available[0], 100.0f);
    for (const Take& t : d.takes) EXPECT_GT(t.amount, 0.0f);
}

}  // namespace
}  // namespace hm::engine
