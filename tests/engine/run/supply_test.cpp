// The supply loop of a sub-step: requests, offers, draws and debits in supply order, on
// small stand-in nodes (sources that hold water, supplied nodes that draw with the shared
// draw), and the debit selection on its own.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/kinds/storage_kind.h"
#include "engine/models/storage.h"
#include "engine/models/supply_draw.h"
#include "engine/run/node_setup.h"
#include "engine/run/supply.h"

namespace hm::engine {
namespace {

const SupplyDrawRules kStoreRules{false, false, 0.0001f};

// Sources hold water at a salinity; a node that is not a source cannot supply. Supplied
// nodes ask for a fixed request and draw it with the shared draw.
class StandIns final : public SupplyPhases {
public:
    // The cases fill this by position, so {10, 100} is a volume of 10 at salinity 100, with
    // quality and price left at 0.
    struct Source {
        float volume = 0.0f;
        float salinity = 0.0f;
        float quality = 0.0f;
        float price = 0.0f;
    };
    // A node missing from this map is one that cannot supply; a node present with volume 0 can
    // supply but has nothing to give.
    std::map<std::int32_t, Source> sources;
    std::map<std::int32_t, float> requests;
    // An entry appears when the draw hands a node water, so the number of entries also tells how
    // many nodes were served.
    std::map<std::int32_t, float> received;
    // Must point at the vector handed to the loop before a draw is made. It stays null in the
    // tests that only offer or debit, as those never reach Draw.
    std::vector<SupplyLink>* links = nullptr;
    std::vector<std::string> log;

    void Request(std::int32_t node) override { log.push_back("request " + std::to_string(node)); }
    // Looks the source up with find, since operator[] would add it to the map and turn a node that
    // cannot supply into an empty source.
    std::optional<SourceOffer> Offer(std::int32_t source) override {
        log.push_back("offer " + std::to_string(source));
        auto it = sources.find(source);
        if (it == sources.end()) return std::nullopt;
        const Source& s = it->second;
        return SourceOffer{s.volume > 0.0f ? s.volume : 0.0f, s.salinity, s.quality, s.price};
    }
    void Draw(std::int32_t node) override {
        log.push_back("draw " + std::to_string(node));
        // The 1e9 limits lie far above the figures used here, so only the request and the offers
        // bound the draw. The callback adds amounts up, so water from several priorities sums to
        // one figure per node.
        DrawBySupplyPriority(*links, node, requests[node], 1e9f, 1e9f, kStoreRules,
                             [&](float a, float, float, float) { received[node] += a; });
    }
    void Debit(std::int32_t source, float amount, float salinity) override {
        // std::to_string writes a float with six decimals, which is why the expected log reads
        // "10.000000".
        log.push_back("debit " + std::to_string(source) + " " + std::to_string(amount) + " at " +
                      std::to_string(salinity));
        sources[source].volume -= amount;
    }
};

// Builds one link record for a supplied node and priority; a source without a given weight gets 1,
// so unweighted sources share equally. The list must fit the fixed source slots of a link.
SupplyLink link(std::int32_t supplied, std::int32_t priority, std::vector<std::int32_t> sources,
                std::vector<float> weights = {}) {
    SupplyLink l;
    l.SuppliedNode = supplied;
    l.Priority = priority;
    l.SourceCount = static_cast<std::int32_t>(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        l.SourceNode[i] = sources[i];
        l.SourceWeight[i] = i < weights.size() ? weights[i] : 1.0f;
    }
    return l;
}

TEST(SupplyLoop, ServesTheSuppliedNodesInSequenceOrder) {
    struct Case {
        std::string name;
        std::vector<SupplyLink> links;
        std::vector<std::int32_t> sequence;
        std::map<std::int32_t, StandIns::Source> sources;
        std::map<std::int32_t, float> requests;
        std::map<std::int32_t, float> received;
        std::map<std::int32_t, float> left;
    };
    // In the first case node 6 takes 30 of the 50, leaving 20 for node 5, which asked for 40.
    // Weights 1 and 3 split a request of 40 into 10 and 30, leaving 90 and 70. With priorities,
    // source 1 gives its 15 and source 2 the missing 25, leaving 75.
    const Case cases[] = {
        {"the first in the sequence is served first; the next gets only what is left",
         {link(5, 1, {1}), link(6, 1, {1})}, {6, 5}, {{1, {50}}}, {{5, 40}, {6, 30}}, {{5, 20}, {6, 30}}, {{1, 0}}},
        {"the same links in the other order", {link(5, 1, {1}), link(6, 1, {1})}, {5, 6}, {{1, {50}}},
         {{5, 40}, {6, 30}}, {{5, 40}, {6, 10}}, {{1, 0}}},
        {"a node of a kind that cannot supply gives nothing and is not debited",
         {link(5, 1, {9, 1})}, {5}, {{1, {10}}}, {{5, 40}}, {{5, 10}}, {{1, 0}}},
        {"a node not in the sequence draws nothing through its links", {link(5, 1, {1}), link(6, 1, {1})}, {5},
         {{1, {50}}}, {{5, 10}, {6, 30}}, {{5, 10}}, {{1, 40}}},
        {"sharing by weight debits each source by its share", {link(5, 1, {1, 2}, {1, 3})}, {5},
         {{1, {100}}, {2, {100}}}, {{5, 40}}, {{5, 40}}, {{1, 90}, {2, 70}}},
        {"a draw at priority 2 after priority 1 runs dry", {link(5, 1, {1}), link(5, 2, {2})}, {5},
         {{1, {15}}, {2, {100}}}, {{5, 40}}, {{5, 40}}, {{1, 0}, {2, 75}}},
        {"an empty sequence serves nobody", {link(5, 1, {1})}, {}, {{1, {50}}}, {{5, 10}}, {}, {{1, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SupplyLink> links = c.links;
        StandIns p;
        p.links = &links;
        p.sources = c.sources;
        p.requests = c.requests;
        ServeSupplySequence(links, c.sequence.data(), static_cast<std::int32_t>(c.sequence.size()), p);
        for (const auto& [node, amount] : c.received) EXPECT_NEAR(p.received[node], amount, 1e-4f) << node;
        for (const auto& [node, volume] : c.left) EXPECT_NEAR(p.sources[node].volume, volume, 1e-4f) << node;
        // The lookups above have already inserted expected nodes that got nothing, so a differing
        // size here means a node received water without being expected to.
        EXPECT_EQ(p.received.size(), c.received.size());
    }
}

TEST(SupplyLoop, EachNodeRequestsIsOfferedDrawsAndDebitsBeforeTheNext) {
    // Node 5's second link stands after node 6's, which shows that a node's links are gathered
    // from the whole vector and need not be adjacent.
    std::vector<SupplyLink> links = {link(5, 1, {1, 2}), link(6, 1, {2}), link(5, 2, {3})};
    StandIns p;
    p.links = &links;
    p.sources = {{1, {10, 100}}, {2, {10, 300}}, {3, {100, 7}}};
    p.requests = {{5, 25}, {6, 4}};
    const std::int32_t sequence[] = {5, 6};
    ServeSupplySequence(links, sequence, 2, p);
    // Node 5 is offered its sources of both priorities before it draws once. Of its 25, priority 1
    // gives 10 + 10 and source 3 the remaining 5.
    const std::vector<std::string> expected = {
        "request 5", "offer 1", "offer 2", "offer 3", "draw 5",
        "debit 1 10.000000 at 100.000000", "debit 2 10.000000 at 300.000000", "debit 3 5.000000 at 7.000000",
        // Source 2 is empty after node 5: node 6 draws nothing, so nothing is debited.
        "request 6", "offer 2", "draw 6",
    };
    EXPECT_EQ(p.log, expected);
}

TEST(SupplyLoop, OffersFillOnlyTheSlotsOfSourcesThatSupply) {
    SupplyLink mine = link(5, 1, {1, 9});
    // The links start out with figures from an earlier draw, so the checks can tell a slot that
    // was reset from one that was left alone.
    mine.Used = true;
    mine.Taken = {3.0f, 4.0f};
    mine.Available[1] = 0.0f;
    mine.SourceSalinity[1] = 77.0f;
    SupplyLink other = link(6, 1, {1});
    other.Used = true;
    other.Taken[0] = 2.0f;
    std::vector<SupplyLink> links = {mine, other};
    StandIns p;
    p.sources = {{1, {12, 100, 2, 0.5f}}};
    OfferToLinks(links, 5, p);
    EXPECT_FALSE(links[0].Used);
    EXPECT_EQ(links[0].Available[0], 12.0f);
    EXPECT_EQ(links[0].SourceSalinity[0], 100.0f);
    EXPECT_EQ(links[0].SourceQuality[0], 2.0f);
    EXPECT_EQ(links[0].SourcePrice[0], 0.5f);
    EXPECT_EQ(links[0].Taken[0], 0.0f);
    // Node 9 cannot supply: its slot keeps what it held.
    EXPECT_EQ(links[0].Available[1], 0.0f);
    EXPECT_EQ(links[0].SourceSalinity[1], 77.0f);
    EXPECT_EQ(links[0].Taken[1], 4.0f);
    // Another node's link is left alone.
    EXPECT_TRUE(links[1].Used);
    EXPECT_EQ(links[1].Taken[0], 2.0f);
}

TEST(SupplyLoop, DebitsOnlyDrawnLinksAndAmountsAboveTheThreshold) {
    struct Case {
        std::string name;
        bool used;
        float taken;
        bool debited;
    };
    // The bound is strict: 0.00001 itself is skipped. A link not marked as used is skipped
    // whatever its taken amount says, here 5.
    const Case cases[] = {
        {"a drawn amount of 5", true, 5.0f, true},
        {"exactly 0.00001 is not debited", true, 0.00001f, false},
        {"just above 0.00001 is debited", true, 0.0000101f, true},
        {"a link the draw did not take from", false, 5.0f, false},
        {"nothing taken", true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SupplyLink l = link(5, 1, {1});
        l.Used = c.used;
        l.Taken[0] = c.taken;
        l.SourceSalinity[0] = 250.0f;
        StandIns p;
        p.sources = {{1, {100}}};
        DebitDrawnSources({l}, p);
        // The log count is what proves the smallest debit: 0.0000101 is about one float step at
        // 100, which the volume comparison below would tolerate.
        EXPECT_EQ(p.log.size(), c.debited ? 1u : 0u);
        if (c.debited) {
            EXPECT_FLOAT_EQ(p.sources[1].volume, 100.0f - c.taken);
        }
    }
}

// Stores as sources and as supplied nodes, through the run's own kind dispatch.
struct StoreSpec {
    float volume = 0.0f;
    // A source holding less than this offers nothing, as with 5 held against a minimum of 10.
    float minimum = 0.0f;
    float salinity = 0.0f;
    float target = 0.0f;  // the volume the store asks to be filled to
};

// Builds a run whose node numbers start at 1 while the storage records start at 0, so store i is
// node i + 1 with kind index i. Links and sequence use the node numbers.
RunContext storesContext(const std::vector<StoreSpec>& stores, std::vector<SupplyLink> links,
                         const std::vector<std::int32_t>& sequence) {
    RunContext ctx;
    // With a single sub-step the whole shortfall is asked for at once: 60 held against a target of
    // 100 draws 40.
    ctx.Settings.SubSteps = 1;
    ctx.Day.RecordMonth = 3;
    ctx.FeatureCount = static_cast<std::int32_t>(stores.size());
    for (std::size_t i = 0; i < stores.size(); ++i) {
        StorageNode st;
        // Comes before the assignments below, so that they override the initial values rather than
        // being reset by them.
        InitStorageNode(st);
        st.nodeNumber = static_cast<std::int32_t>(i + 1);
        st.volume = stores[i].volume;
        st.minimumVolume = stores[i].minimum;
        st.salinity = stores[i].salinity;
        // Filling the whole array makes the target the same whichever entry the clock selects.
        st.targetVolume.fill(stores[i].target);
        // This and the next three limits are far above the volumes and salinities of the cases, so
        // none of them cuts a draw.
        st.supplyRateLimit.fill(1e6f);
        st.supplyFromDayLimit = 1e6f;
        st.maxSupplySalinity = 1e6f;
        st.maxSupplyQuality = 1e6f;
        // The expected amounts, several of them 0, come out only if the step clears this figure
        // instead of adding to it.
        st.suppliedThisStep = 99.0f;  // left from an earlier sub-step
        StorageRecords(ctx).push_back(st);
        ctx.Features.Kind[i + 1] = StorageKindStore::kKind;
        ctx.Features.KindIndex[i + 1] = static_cast<std::int32_t>(i);
    }
    ctx.SupplyLinks = std::move(links);
    ctx.SuppliedCount = static_cast<std::int32_t>(sequence.size());
    for (std::size_t k = 0; k < sequence.size(); ++k) ctx.Features.SupplySequence[k] = sequence[k];
    return ctx;
}

TEST(SupplyLoop, MovesWaterBetweenStoresInTheRun) {
    struct Case {
        std::string name;
        std::vector<StoreSpec> stores;
        std::vector<SupplyLink> links;
        std::vector<std::int32_t> sequence;
        std::vector<float> volume, salinity, suppliedThisStep;
    };
    // In the first case store 3 lacks 40 and takes 20 from each source, so its salinity becomes
    // (60 x 0 + 20 x 100 + 20 x 500) / 100 = 120. With source 1 below its minimum, 40 come at 500,
    // giving 200. In the third case the sequence 3, 2 gives store 3 its 40 and store 2 the last
    // 10.
    const Case cases[] = {
        {"two sources share the request by weight; the salinity of the supplied store is mixed",
         {{30, 0, 100}, {100, 0, 500}, {60, 0, 0, 100}}, {link(3, 1, {1, 2})}, {3},
         {10, 80, 100}, {100, 500, 120}, {20, 20, 0}},
        {"a source below its minimum volume offers nothing",
         {{5, 10, 100}, {100, 0, 500}, {60, 0, 0, 100}}, {link(3, 1, {1, 2})}, {3},
         {5, 60, 100}, {100, 500, 200}, {0, 40, 0}},
        {"two supplied stores in turn: the second gets what the first left",
         {{50, 0, 100}, {0, 0, 0, 40}, {0, 0, 0, 40}}, {link(2, 1, {1}), link(3, 1, {1})}, {3, 2},
         {0, 10, 40}, {0, 100, 100}, {50, 0, 0}},
        {"a source drawn to 0.0001 or less is empty, its salinity 0",
         {{40.00005f, 0, 100}, {0, 0, 0, 40}}, {link(2, 1, {1})}, {2}, {0, 40}, {0, 100}, {40, 0}},
        {"a store that needs nothing draws nothing", {{50, 0, 100}, {60, 0, 0, 40}}, {link(2, 1, {1})}, {2},
         {50, 60}, {100, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunContext ctx = storesContext(c.stores, c.links, c.sequence);
        // The sub-step is prepared before it is run, both with the clock of sub-step 0.
        PrepareSupplyStep(ctx, ClockOf(ctx, 0));
        RunSupplyStep(ctx, ClockOf(ctx, 0));
        for (std::size_t i = 0; i < c.stores.size(); ++i) {
            SCOPED_TRACE("store " + std::to_string(i + 1));
            const StorageNode& st = StorageRecords(ctx)[i];
            EXPECT_NEAR(st.volume, c.volume[i], 1e-4f);
            // Salinity is what shows that a source was emptied: 40.00005 - 40 leaves 0.00005,
            // which the volume tolerance of 0.0001 accepts as 0 anyway.
            EXPECT_NEAR(st.salinity, c.salinity[i], 1e-3f);
            EXPECT_NEAR(st.suppliedThisStep, c.suppliedThisStep[i], 1e-4f);
        }
    }
}

}  // namespace
}  // namespace hm::engine
