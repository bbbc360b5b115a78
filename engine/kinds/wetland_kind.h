#pragma once
// The wetlands of a run: their store in the run context and the kind's row
// (wetland_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/wetland.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kWetlandKindRow;

struct WetlandKindStore final : KindStore {
    static constexpr NodeKind kKind{2};  // the kind code
    std::vector<WetlandNode> Records;
};

// The run's wetlands, a record's index being its node's KindIndex.
inline std::vector<WetlandNode>& WetlandRecords(RunContext& ctx) { return RecordsOf<WetlandKindStore>(ctx); }
inline const std::vector<WetlandNode>& WetlandRecords(const RunContext& ctx) { return RecordsOf<WetlandKindStore>(ctx); }

}  // namespace hm::engine
