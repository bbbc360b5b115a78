#pragma once
// The power node's rows of the result value table: its daily, monthly and annual cells, its
// hourly values and the clearing of its sub-step values.

#include <cstdint>
#include <optional>

#include "engine/results/result_values.h"

namespace hm::engine {

struct PowerNode;

// The cells and hourly values of one power node record.
std::optional<ValueCell> PowerNodeCell(const PowerNode& n, std::int32_t item);
std::optional<LineValue> PowerNodeHourly(const PowerNode& n, std::int32_t item);

// The kind's entry of the result value table, by index within the power node table.
std::optional<ValueCell> PowerCell(const RunContext& ctx, std::int32_t index, std::int32_t item);
std::optional<LineValue> PowerHourly(const RunContext& ctx, std::int32_t index, std::int32_t item);
void PowerClearStep(RunContext& ctx, std::int32_t index);
std::int32_t PowerObservedKind(const RunContext& ctx, std::int32_t index);

}  // namespace hm::engine
