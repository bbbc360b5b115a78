#pragma once
// The aquifers of a run: their store in the run context and the kind's row
// (aquifer_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/aquifer.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kAquiferKindRow;

struct AquiferKindStore final : KindStore {
    static constexpr NodeKind kKind{1};  // the kind code
    std::vector<AquiferNode> Records;
};

// The run's aquifers, a record's index being its node's KindIndex.
inline std::vector<AquiferNode>& AquiferRecords(RunContext& ctx) { return RecordsOf<AquiferKindStore>(ctx); }
inline const std::vector<AquiferNode>& AquiferRecords(const RunContext& ctx) { return RecordsOf<AquiferKindStore>(ctx); }

}  // namespace hm::engine
