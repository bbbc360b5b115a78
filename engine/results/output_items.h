#pragma once
// The output items' heads: for each output item code (1 to 98) and node kind, the column
// name and two-digit unit code that the heads of the daily, monthly and annual result files
// give a series. The items' common heads are the result item table's
// (platform/core/result_items.h); a kind's row names the items it heads
// otherwise (KindResults::ItemHeads), and gives the values (KindResults::Cell).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kinds/kind_results.h"
#include "platform/core/result_items.h"

namespace hm::engine {

// The unit code the front end shows as "unknown" with factor 1. Item 39 of a node whose
// observed-data kind is none of 1 to 7 gets it, so that the units row keeps one code under
// every name.
inline constexpr std::int32_t kUnknownUnit = kUnknownItemUnit;

// The head entry of an item for a node kind (a kind code): the kind's own, else the item's
// common head; nothing when the kind gets no column for the item (codes outside 1..98 and
// codes of no built kind included). Item 39's unit is the ObsData row's placeholder:
// ask ObservedDataUnit for the real one.
std::optional<ItemHead> LookUpItemHead(std::int32_t code, std::int32_t kind);

// The unit of item 39 by the node's observed-data kind, given the units its kind writes an
// observed flow and an observed volume in (KindResults::ObservedFlowUnit, ObservedVolumeUnit).
std::int32_t ObservedDataUnit(std::int32_t observedKind, std::int32_t flowUnit, std::int32_t volumeUnit);

// The two-digit text of a unit code ("05").
std::string UnitText(std::int32_t unit);

}  // namespace hm::engine
