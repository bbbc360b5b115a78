#pragma once
// The treatment plants of a run: their store in the run context and the kind's row
// (treatment_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/treatment.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kTreatmentKindRow;

struct TreatmentKindStore final : KindStore {
    static constexpr NodeKind kKind{6};  // the kind code
    std::vector<TreatmentNode> Records;
};

// The run's treatment plants, a record's index being its node's KindIndex.
inline std::vector<TreatmentNode>& TreatmentRecords(RunContext& ctx) { return RecordsOf<TreatmentKindStore>(ctx); }
inline const std::vector<TreatmentNode>& TreatmentRecords(const RunContext& ctx) { return RecordsOf<TreatmentKindStore>(ctx); }

}  // namespace hm::engine
