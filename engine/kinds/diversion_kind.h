#pragma once
// The diversions of a run: their store in the run context and the kind's row
// (diversion_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/diversion.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kDiversionKindRow;

struct DiversionKindStore final : KindStore {
    static constexpr NodeKind kKind{7};  // the kind code
    std::vector<DiversionNode> Records;
};

// The run's diversions, a record's index being its node's KindIndex.
inline std::vector<DiversionNode>& DiversionRecords(RunContext& ctx) { return RecordsOf<DiversionKindStore>(ctx); }
inline const std::vector<DiversionNode>& DiversionRecords(const RunContext& ctx) { return RecordsOf<DiversionKindStore>(ctx); }

}  // namespace hm::engine
