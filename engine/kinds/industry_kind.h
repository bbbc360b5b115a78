#pragma once
// The industries of a run: their store in the run context and the kind's row
// (industry_kind.cpp).

#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/industry.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kIndustryKindRow;

struct IndustryKindStore final : KindStore {
    static constexpr NodeKind kKind{5};  // the kind code
    std::vector<IndustryNode> Records;
};

// The run's industries, a record's index being its node's KindIndex.
inline std::vector<IndustryNode>& IndustryRecords(RunContext& ctx) { return RecordsOf<IndustryKindStore>(ctx); }
inline const std::vector<IndustryNode>& IndustryRecords(const RunContext& ctx) { return RecordsOf<IndustryKindStore>(ctx); }

}  // namespace hm::engine
