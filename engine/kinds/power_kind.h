#pragma once
// The power nodes of a run: their store in the run context and the kind's row
// (power_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/power.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kPowerKindRow;

struct PowerKindStore final : KindStore {
    static constexpr NodeKind kKind{13};  // the kind code
    std::vector<PowerNode> Records;
};

// The run's power nodes, a record's index being its node's KindIndex.
inline std::vector<PowerNode>& PowerRecords(RunContext& ctx) { return RecordsOf<PowerKindStore>(ctx); }
inline const std::vector<PowerNode>& PowerRecords(const RunContext& ctx) { return RecordsOf<PowerKindStore>(ctx); }

}  // namespace hm::engine
