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
// and the kind's files and tests take its records with RecordsOf<WetlandKindStore>(ctx).

#include <cstddef>
#include <memory>

#include "engine/kinds/run_context.h"
#include "engine/models/node_kind.h"

namespace hm::engine {

namespace detail {
// Made once per run and kind, out of the way of the phases that reach the store at every
// sub-step.
template <typename Store>
[[gnu::noinline]] Store& NewKindStore(std::unique_ptr<KindStore>& slot) {
    slot = std::make_unique<Store>();
    return static_cast<Store&>(*slot);
}
template <typename Store>
Store& MadeKindStore(const RunContext& ctx) {
    static_assert(KindCode(Store::kKind) >= 0 && KindCode(Store::kKind) <= kMaxNodeKindCode);
    std::unique_ptr<KindStore>& slot = ctx.KindStores[static_cast<std::size_t>(KindCode(Store::kKind))];
    if (!slot) [[unlikely]]
        return NewKindStore<Store>(slot);
    return static_cast<Store&>(*slot);
}
}  // namespace detail

// The run's store of the kind, made empty at its first use.
template <typename Store>
Store& KindStoreOf(RunContext& ctx) {
    return detail::MadeKindStore<Store>(ctx);
}
template <typename Store>
const Store& KindStoreOf(const RunContext& ctx) {
    return detail::MadeKindStore<Store>(ctx);
}

// The run's store of the kind, or nullptr before its first use: a test of the slot with
// no call, for the phases that reach the store for each node (WithNodeRecord in node_kinds.h).
template <typename Store>
Store* MadeKindStoreOrNull(const RunContext& ctx) {
    return static_cast<Store*>(ctx.KindStores[static_cast<std::size_t>(KindCode(Store::kKind))].get());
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
