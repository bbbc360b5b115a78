#pragma once
// Supply along the supply links, each sub-step after the routing: the preparation (the
// amounts supplied in the sub-step start at 0, power-linked nodes work out their own
// energy), then every supplied node in supply order states its request, its links are
// filled with what each source offers now, the node draws, and the sources are debited by
// what was taken.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/models/supply_link.h"

namespace hm::engine {

// The per-kind work of the supply loop. The run's own phases call the node kinds through
// the kind dispatch; a test can stand in for them.
class SupplyPhases {
public:
    virtual ~SupplyPhases() = default;
    virtual void Request(std::int32_t node) = 0;
    // Nothing for a source of a kind that cannot supply.
    virtual std::optional<SourceOffer> Offer(std::int32_t source) = 0;
    virtual void Draw(std::int32_t node) = 0;
    virtual void Debit(std::int32_t source, float amount, float salinity) = 0;
};

// Fills the links of `node` with what each source offers now (a source of a kind that
// cannot supply leaves its slot as it is) and clears their drawn flags.
void OfferToLinks(std::vector<SupplyLink>& links, std::int32_t node, SupplyPhases& phases);

// Debits every source of a link that the last draw took from, by each amount above 0.00001.
void DebitDrawnSources(const std::vector<SupplyLink>& links, SupplyPhases& phases);

// Serves the first `count` nodes of `sequence` in order: request, offer, draw, debit.
void ServeSupplySequence(std::vector<SupplyLink>& links, const std::int32_t* sequence, std::int32_t count,
                         SupplyPhases& phases);

// The preparation of a sub-step, for every node in node-number order.
void PrepareSupplyStep(RunContext& ctx, const StepClock& clock);

// The supply of a sub-step along the run's supply sequence.
void RunSupplyStep(RunContext& ctx, const StepClock& clock);

}  // namespace hm::engine
