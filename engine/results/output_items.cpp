/*
 * Finds the column name and unit code that stand over a series in the result files. A node kind's
 * own heads are searched before the common item table, so a kind can rename an item for itself
 * alone.
 */
#include "engine/results/output_items.h"

#include <array>

#include "engine/models/node_kind.h"
#include "engine/results/result_values.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"

namespace hm::engine {

std::optional<ItemHead> LookUpItemHead(std::int32_t code, std::int32_t kind) {
    // HeadOf passes -1 for a node number out of range, so this test must come before the cast.
    if (kind < 0 || kind > kMaxNodeKindCode) return std::nullopt;
    const KindResults* results = ResultsOfKind(static_cast<NodeKind>(kind));
    if (!results) return std::nullopt;
    for (const KindItemHead& own : results->ItemHeads)
        if (own.Code == code) return own.Head;
    // The items' common heads (an item without one has a column only where a kind names it).
    const resultitems::ResultItem* row = resultitems::FindResultItem(code);
    if (!row || row->head.empty()) return std::nullopt;
    return ItemHead{row->head, row->unit};
}

std::int32_t ObservedDataUnit(std::int32_t observedKind, std::int32_t flowUnit, std::int32_t volumeUnit) {
    namespace head = hm::nodefile::head;
    const head::ObservedKind* k = head::ObservedKindOf(observedKind);
    if (!k || k->resultUnit == head::kObservedUnitUnknown) return kUnknownUnit;
    // The flow and volume marks are not unit codes themselves, so they are swapped for the
    // caller's units before the plain return.
    if (k->resultUnit == head::kObservedUnitOfFlow) return flowUnit;
    if (k->resultUnit == head::kObservedUnitOfVolume) return volumeUnit;
    return k->resultUnit;
}

// Two digits is a minimum: 5 gives "05" and 12 stays "12".
std::string UnitText(std::int32_t unit) { return formatPrintf("%02i", unit); }

}  // namespace hm::engine
