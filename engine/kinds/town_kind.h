#pragma once
// The towns of a run: their store in the run context and the kind's row
// (town_kind.cpp).

#include <optional>
#include <vector>

#include "engine/kinds/kind_store.h"
#include "engine/models/town.h"

namespace hm::engine {

struct NodeKindRow;
extern const NodeKindRow kTownKindRow;

struct TownKindStore final : KindStore {
    static constexpr NodeKind kKind{10};  // the kind code
    std::vector<TownNode> Records;
    // catch.txt and usedistribution.txt as the towns read them, made with the first town.
    std::optional<TownProjectTables> Tables;
};

// The run's towns, a record's index being its node's KindIndex.
inline std::vector<TownNode>& TownRecords(RunContext& ctx) { return RecordsOf<TownKindStore>(ctx); }
inline const std::vector<TownNode>& TownRecords(const RunContext& ctx) { return RecordsOf<TownKindStore>(ctx); }

}  // namespace hm::engine
