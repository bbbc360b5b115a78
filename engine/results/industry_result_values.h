#pragma once
// The industry's rows of the result value table: its daily, monthly and annual cells, its
// hourly values and the clearing of its sub-step values.

#include <cstdint>
#include <optional>

#include "engine/results/result_values.h"

namespace hm::engine {

std::optional<ValueCell> IndustryCell(const RunContext& ctx, std::int32_t index, std::int32_t item);
std::optional<LineValue> IndustryHourly(const RunContext& ctx, std::int32_t index, std::int32_t item);
void IndustryClearStep(RunContext& ctx, std::int32_t index);
std::int32_t IndustryObservedKind(const RunContext& ctx, std::int32_t index);

}  // namespace hm::engine
