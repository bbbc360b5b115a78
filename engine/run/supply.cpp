/*
 * Takes the supplied nodes one after another through request, offer, draw and debit, with the link
 * records as the shared state between the phases. Offers are asked for at a node's own turn, after
 * the debits of the turn before, so a node's place in the sequence bears on the water it finds.
 * RunSupplyStep joins this loop to the node kinds through RunPhases; PrepareSupplyStep is a
 * separate call and has to come first.
 */
#include "engine/run/supply.h"

#include <algorithm>
#include <optional>

namespace hm::engine {
namespace {

// A drawn amount is debited only when it is above this.
constexpr float kSmallestDebit = 0.00001f;

// Keeps slot loops inside the ten source slots whatever the record holds: a count of 12 gives 10,
// a count of -1 gives 0 and no pass at all.
int slotCount(const SupplyLink& link) { return std::clamp(link.SourceCount, 0, 10); }

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The run's phases: each node's kind row.
class RunPhases final : public SupplyPhases {
public:
    RunPhases(RunContext& ctx, const StepClock& clock) : ctx_(ctx), clock_(clock) {}
    void Request(std::int32_t node) override { RunNodePhase(ctx_, &NodeKindRow::RequestSupply, node, clock_); }
    std::optional<SourceOffer> Offer(std::int32_t source) override {
        const NodeKindRow* row = NodeKindRowOfNode(ctx_, source);
        // An empty result makes OfferToLinks skip the slot, so a missing row or handler is never
        // called through.
        if (!row || !row->OfferSupply) return std::nullopt;
        return row->OfferSupply(ctx_, source, clock_);
    }
    void Draw(std::int32_t node) override { RunNodePhase(ctx_, &NodeKindRow::DrawSupply, node, clock_); }
    void Debit(std::int32_t source, float amount, float salinity) override {
        RunNodePhase(ctx_, &NodeKindRow::DebitSupply, source, clock_, amount, salinity);
    }

private:
    RunContext& ctx_;
    StepClock clock_;
};

}  // namespace

void OfferToLinks(std::vector<SupplyLink>& links, std::int32_t node, SupplyPhases& phases) {
    for (SupplyLink& link : links) {
        if (link.SuppliedNode != node) continue;
        link.Used = false;
        for (int i = 0; i < slotCount(link); ++i) {
            // Nothing is debited between these calls, so a source that stands in two slots is
            // asked twice and each slot stores its answer in full.
            const std::optional<SourceOffer> offer = phases.Offer(link.SourceNode[at(i)]);
            if (!offer) continue;
            link.Available[at(i)] = offer->Available;
            link.SourceSalinity[at(i)] = offer->Salinity;
            link.SourceQuality[at(i)] = offer->Quality;
            link.SourcePrice[at(i)] = offer->Price;
            link.Taken[at(i)] = 0.0f;
        }
    }
}

void DebitDrawnSources(const std::vector<SupplyLink>& links, SupplyPhases& phases) {
    for (const SupplyLink& link : links) {
        if (!link.Used) continue;
        for (int i = 0; i < slotCount(link); ++i) {
            const float amount = link.Taken[at(i)];
            if (amount > kSmallestDebit) phases.Debit(link.SourceNode[at(i)], amount, link.SourceSalinity[at(i)]);
        }
    }
}

void ServeSupplySequence(std::vector<SupplyLink>& links, const std::int32_t* sequence, std::int32_t count,
                         SupplyPhases& phases) {
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t node = sequence[k];
        phases.Request(node);
        OfferToLinks(links, node, phases);
        phases.Draw(node);
        DebitDrawnSources(links, phases);
    }
}

void PrepareSupplyStep(RunContext& ctx, const StepClock& clock) {
    for (const NodeWithRow& n : PhaseNodesOf(ctx).SupplyStepStart) {
        // The start handler runs before the energy handler of the same node, and a kind may lack
        // either.
        if (n.Row->StartSupplyStep) n.Row->StartSupplyStep(ctx, n.Node, clock);
        // Each kind works out its step energy only for a node linked to a power node.
        if (n.Row->StepEnergy) n.Row->StepEnergy(ctx, n.Node, clock);
    }
}

void RunSupplyStep(RunContext& ctx, const StepClock& clock) {
    RunPhases phases(ctx, clock);
    // The count is the loop's limit over a raw pointer, so it is bounded before use; 0 serves
    // nobody.
    const std::int32_t count = std::clamp(ctx.SuppliedCount, 0, kMaxNodeNumbers);
    ServeSupplySequence(ctx.SupplyLinks, ctx.Features.SupplySequence.data(), count, phases);
}

}  // namespace hm::engine
