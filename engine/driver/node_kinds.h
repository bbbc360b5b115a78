#pragma once
// The one place where the driver turns a node's kind into calls of that kind's model: node
// creation and every phase of the day and the sub-step. Every function takes a node number
// from 1 to FeatureCount and passes over kinds that have no such phase.

#include <array>
#include <cstdint>
#include <string>

#include "engine/driver/run_context.h"

namespace hm::engine {

// Builds the node of the given kind from its node file and puts it into its kind's table;
// returns the node's index within that table. Throws std::runtime_error when the kind is
// not available or its table is full.
std::int32_t CreateNode(RunContext& ctx, const std::string& keyword, std::int32_t kind,
                        const std::string& fileName, std::int32_t nodeNumber);

// The node's downstream links in record order (up to four; 9999 where there is none).
struct DownstreamLinks {
    std::int32_t Count = 0;
    std::array<std::int32_t, 4> Node{};
};
DownstreamLinks DownstreamLinksOf(const RunContext& ctx, std::int32_t node);

// The observed-data file path and ObservedDataKind of a node; no path for kinds without one.
struct ObservedData {
    bool HasPath = false;
    std::string Path;
    std::int32_t Kind = 0;
};
ObservedData ObservedDataOf(const RunContext& ctx, std::int32_t node);

void RollUpNodeDay(RunContext& ctx, std::int32_t node);
void RollNodePeriodTotals(RunContext& ctx, std::int32_t node, bool annualDue,
                          std::int32_t endedMonth, bool warmUpOver);
void SetNodeWarmUpVolume(RunContext& ctx, std::int32_t node);
void StepNode(RunContext& ctx, std::int32_t node, std::int32_t subStep);
void ClearNodeNetwork(RunContext& ctx, std::int32_t node);
void ReleaseNode(RunContext& ctx, std::int32_t node, std::int32_t subStep);
void ReceiveNode(RunContext& ctx, std::int32_t node, std::int32_t subStep, std::int32_t slot);

// Station files come after the grid cells in the climate station table: a node that takes
// its rain from a station file (index above 0) has its index raised by the cell count.
void ShiftClimateStationIndex(RunContext& ctx, std::int32_t node, std::int32_t gridCellCount);

// The node's modelled value of the day that the calibration compares with an observed
// quantity (1 flow, 2 volume, 4 salinity, 6 energy); 0 where the kind keeps none.
float CalibrationModelValue(const RunContext& ctx, std::int32_t node, std::int32_t observedDataKind);

// The supply phases of a sub-step, for the kinds that supply or are supplied (stores,
// aquifers, wetlands; later industries, treatment plants and towns). Other kinds pass.

// Preparation: the water supplied from the node in the sub-step starts at 0.
void ClearNodeSuppliedThisStep(RunContext& ctx, std::int32_t node);
// Preparation: a power-linked store, aquifer or wetland computes its own step energy. The
// driver calls it for every node; the kind passes over a node without a power link.
void SetNodeStepEnergy(RunContext& ctx, std::int32_t node, std::int32_t subStep);
// The supplied node states its request for the sub-step.
void RequestNodeSupply(RunContext& ctx, std::int32_t node, std::int32_t subStep);
// What a source node can give now; Supplies is false for a kind that cannot supply (its
// link slots are then left untouched).
struct SourceOffer {
    bool Supplies = false;
    float Available = 0.0f;
    float Salinity = 0.0f;
    float Quality = 0.0f;
    float Price = 0.0f;
};
SourceOffer OfferFromSource(RunContext& ctx, std::int32_t node);
// The supplied node draws its request from its supply links.
void DrawNodeSupply(RunContext& ctx, std::int32_t node);
// Takes the amount drawn (with the salinity it was offered at) out of a source node.
void DebitSource(RunContext& ctx, std::int32_t node, float amount, float salinity);
// Day end: aquifers and wetlands refresh the salinity they offer.
void RefreshNodeAtDayEnd(RunContext& ctx, std::int32_t node);

// Supply set-up fields of the six supplied kinds (stores, aquifers, wetlands, industries,
// treatment plants, towns); nullptr for a node of any other kind.
std::int32_t* SuppliedLinkCountOf(RunContext& ctx, std::int32_t node);
std::int32_t SupplySequenceNumberOf(const RunContext& ctx, std::int32_t node);

}  // namespace hm::engine
