#pragma once
// The town's rows of the result value table: its daily, monthly and annual cells, its
// hourly values and the clearing of its sub-step values.

#include <cstdint>
#include <optional>

#include "engine/results/result_values.h"

namespace hm::engine {

struct TownNode;

// The cells and hourly values of one town record.
std::optional<ValueCell> TownNodeCell(const TownNode& n, std::int32_t item);
std::optional<LineValue> TownNodeHourly(const TownNode& n, std::int32_t item);

// The kind's entry of the result value table, by index within the town table.
std::optional<ValueCell> TownCell(const RunContext& ctx, std::int32_t index, std::int32_t item);
std::optional<LineValue> TownHourly(const RunContext& ctx, std::int32_t index, std::int32_t item);
void TownClearStep(RunContext& ctx, std::int32_t index);
std::int32_t TownObservedKind(const RunContext& ctx, std::int32_t index);

}  // namespace hm::engine
