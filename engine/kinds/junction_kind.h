#pragma once
// The junctions of a run: their store in the run context and the kind's row
// (junction_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/junction.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kJunctionKindRow;

struct JunctionKindStore final : KindStore {
    static constexpr NodeKind kKind{9};  // the kind code
    std::vector<JunctionNode> Records;
};

// The run's junctions, a record's index being its node's KindIndex.
inline std::vector<JunctionNode>& JunctionRecords(RunContext& ctx) { return RecordsOf<JunctionKindStore>(ctx); }
inline const std::vector<JunctionNode>& JunctionRecords(const RunContext& ctx) { return RecordsOf<JunctionKindStore>(ctx); }

}  // namespace hm::engine
