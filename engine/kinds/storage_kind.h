#pragma once
// The stores of a run: their store in the run context and the kind's row
// (storage_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/storage.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kStorageKindRow;

struct StorageKindStore final : KindStore {
    static constexpr NodeKind kKind{0};  // the kind code
    std::vector<StorageNode> Records;
};

// The run's stores, a record's index being its node's KindIndex.
inline std::vector<StorageNode>& StorageRecords(RunContext& ctx) { return RecordsOf<StorageKindStore>(ctx); }
inline const std::vector<StorageNode>& StorageRecords(const RunContext& ctx) { return RecordsOf<StorageKindStore>(ctx); }

}  // namespace hm::engine
