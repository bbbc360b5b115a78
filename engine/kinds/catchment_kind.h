#pragma once
// The catchments of a run: their store in the run context and the kind's row
// (catchment_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/catchment.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kCatchmentKindRow;

struct CatchmentKindStore final : KindStore {
    static constexpr NodeKind kKind{3};  // the kind code
    std::vector<CatchmentNode> Records;
};

// The run's catchments, a record's index being its node's KindIndex.
inline std::vector<CatchmentNode>& CatchmentRecords(RunContext& ctx) { return RecordsOf<CatchmentKindStore>(ctx); }
inline const std::vector<CatchmentNode>& CatchmentRecords(const RunContext& ctx) { return RecordsOf<CatchmentKindStore>(ctx); }

}  // namespace hm::engine
