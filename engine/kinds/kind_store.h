#pragma once
// How a kind reaches its store in the run context. A kind's header defines its store, a
// KindStore that names its kind code (kKind, which the kind's row takes too) and holds its
// table of records (Records, a record's index being its node's KindIndex):
//
//     struct WetlandKindStore final : KindStore {
//         static constexpr NodeKind kKind{2};  // the kind code
//         std::vector<WetlandNode> Records;
//     };
//
// its row names the store's maker (.MakeStore = MakeKindStore<WetlandKindStore>), and the
// kind's files and tests take its records with RecordsOf<WetlandKindStore>(ctx).

#include <cassert>
#include <cstddef>
#include <memory>
#include <typeinfo>

#include "engine/kinds/run_context.h"
#include "engine/models/node_kind.h"

namespace hm::engine {

// A kind row's maker of its store: an empty store that carries its kind and type, so that the
// run context can check, where it puts the store in a slot, that the slot is its kind's.
template <typename Store>
std::unique_ptr<KindStore> MakeKindStore() {
    auto store = std::make_unique<Store>();
    store->Kind = Store::kKind;
    store->Type = &typeid(Store);
    return store;
}

namespace detail {
template <typename Store>
KindStore* KindStoreSlot(const RunContext& ctx) {
    static_assert(KindCode(Store::kKind) >= 0 && KindCode(Store::kKind) <= kMaxNodeKindCode);
    KindStore* slot = ctx.KindStores[static_cast<std::size_t>(KindCode(Store::kKind))].get();
    // Every slot is filled when the context is made, each by its own kind's maker.
    assert(slot && slot->Type && *slot->Type == typeid(Store));
    return slot;
}
}  // namespace detail

// The run's store of the kind, made with the run context.
template <typename Store>
Store& KindStoreOf(RunContext& ctx) {
    return static_cast<Store&>(*detail::KindStoreSlot<Store>(ctx));
}
template <typename Store>
const Store& KindStoreOf(const RunContext& ctx) {
    return static_cast<const Store&>(*detail::KindStoreSlot<Store>(ctx));
}

// The kind's table of records.
template <typename Store>
auto& RecordsOf(RunContext& ctx) {
    return KindStoreOf<Store>(ctx).Records;
}
template <typename Store>
const auto& RecordsOf(const RunContext& ctx) {
    return KindStoreOf<Store>(ctx).Records;
}

}  // namespace hm::engine
