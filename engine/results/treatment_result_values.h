#pragma once
// The treatment plant's rows of the result value table: its daily, monthly and annual
// cells, its hourly values and the clearing of its sub-step values.

#include <cstdint>
#include <optional>

#include "engine/results/result_values.h"

namespace hm::engine {

std::optional<ValueCell> TreatmentCell(const RunContext& ctx, std::int32_t index, std::int32_t item);
std::optional<LineValue> TreatmentHourly(const RunContext& ctx, std::int32_t index, std::int32_t item);
void TreatmentClearStep(RunContext& ctx, std::int32_t index);
std::int32_t TreatmentObservedKind(const RunContext& ctx, std::int32_t index);

}  // namespace hm::engine
