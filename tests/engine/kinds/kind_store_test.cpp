// Each kind's records live in its store in the run context: two runs in one process keep
// their own, a kind's store is made once however it is first reached, and a record is found
// where its kind's row looks for it.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "engine/kinds/wetland_kind.h"

namespace hm::engine {
namespace {

TEST(KindStores, TwoRunsKeepTheirOwnRecords) {
    auto first = std::make_unique<RunContext>();
    auto second = std::make_unique<RunContext>();
    StorageRecords(*first).emplace_back().nodeNumber = 4;
    WetlandRecords(*second).emplace_back().nodeNumber = 7;
    WetlandRecords(*second).emplace_back().nodeNumber = 8;

    ASSERT_EQ(StorageRecords(*first).size(), 1u);
    EXPECT_EQ(StorageRecords(*first)[0].nodeNumber, 4);
    EXPECT_TRUE(WetlandRecords(*first).empty());
    EXPECT_TRUE(StorageRecords(*second).empty());
    ASSERT_EQ(WetlandRecords(*second).size(), 2u);

    // A run ended and a new one made in its place starts with no records of any kind.
    first = std::make_unique<RunContext>();
    EXPECT_TRUE(StorageRecords(*first).empty());
    EXPECT_EQ(WetlandRecords(*second)[1].nodeNumber, 8);
}

TEST(KindStores, AStoreIsMadeOnceWhicheverWayItIsFirstReached) {
    auto run = std::make_unique<RunContext>();
    const RunContext& readOnly = *run;
    const std::vector<TownNode>* seen = &TownRecords(readOnly);
    EXPECT_TRUE(seen->empty());
    TownRecords(*run).emplace_back();
    EXPECT_EQ(&TownRecords(*run), seen);
    EXPECT_EQ(TownRecords(readOnly).size(), 1u);
    // What else the kind keeps for the run stays in the same store.
    EXPECT_FALSE(KindStoreOf<TownKindStore>(readOnly).Tables.has_value());
}

// A node's row finds its record in the store of the node's kind, at the node's KindIndex.
TEST(KindStores, TheRowFindsTheRecordAtItsKindIndex) {
    auto run = std::make_unique<RunContext>();
    RunContext& ctx = *run;
    StorageRecords(ctx).resize(3);
    ctx.FeatureCount = 2;
    ctx.Features.Kind[2] = StorageKindStore::kKind;
    ctx.Features.KindIndex[2] = 1;
    EXPECT_EQ(&NodeKindRowOf(StorageKindStore::kKind)->Links.Of(ctx, 2), &StorageRecords(ctx)[1]);
    EXPECT_EQ(&NodeKindRowOf(StorageKindStore::kKind)->Links.OfConst(std::as_const(ctx), 2), &StorageRecords(ctx)[1]);
}

}  // namespace
}  // namespace hm::engine
