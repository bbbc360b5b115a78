// Each kind's records live in its store in the run context: two runs in one process keep
// their own, a kind's store is made with the context and checked to be its kind's, and a
// record is found where its kind's row looks for it.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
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

TEST(KindStores, AStoreIsOneWhicheverWayItIsReached) {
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

// The run context puts each store in its kind's slot, and refuses by name a row whose maker
// makes another kind's store or whose kind's slot another row took.
TEST(KindStores, ARowMakingAnotherKindsStoreIsRefusedByName) {
    auto run = std::make_unique<RunContext>();
    for (const NodeKindRow* row : NodeKindRows()) {
        if (row->MakeStore) {
            EXPECT_EQ(run->KindStores[static_cast<std::size_t>(KindCode(row->Kind))]->Kind, row->Kind) << row->Name;
        }
    }

    NodeKindRow wrongMaker = *NodeKindRowOf(WetlandKindStore::kKind);
    wrongMaker.MakeStore = MakeKindStore<TownKindStore>;
    const NodeKindRow* const wrong[] = {&wrongMaker};
    KindStoreSlots slots;
    try {
        MakeKindStores(wrong, slots);
        ADD_FAILURE() << "a wetland row making the town's store was taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "the wetland kind's row makes the store of another kind");
    }

    const NodeKindRow* town = NodeKindRowOf(TownKindStore::kKind);
    const NodeKindRow* const twice[] = {town, town};
    KindStoreSlots taken;
    EXPECT_THROW(MakeKindStores(twice, taken), std::logic_error);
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
