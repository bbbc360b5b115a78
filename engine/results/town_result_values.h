#pragma once
// The town's rows of the result value table: its daily, monthly and annual cells, its
// hourly values and the clearing of its sub-step values.

#include <cstdint>
#include <optional>

#include "engine/results/result_values.h"

namespace hm::engine {

struct UrbanNode;

// The cells and hourly values of one town record.
std::optional<ValueCell> UrbanNodeCell(const UrbanNode& n, std::int32_t item);
std::optional<LineValue> UrbanNodeHourly(const UrbanNode& n, std::int32_t item);

// The kind's entry of the result value table, by index within the town table.
std::optional<ValueCell> UrbanCell(const RunContext& ctx, std::int32_t index, std::int32_t item);
std::optional<LineValue> UrbanHourly(const RunContext& ctx, std::int32_t index, std::int32_t item);
void UrbanClearStep(RunContext& ctx, std::int32_t index);
std::int32_t UrbanObservedKind(const RunContext& ctx, std::int32_t index);

}  // namespace hm::engine
