#pragma once
// The drainage sequence: the order in which nodes release their water each sub-step, built
// once per run from the downstream links, and the set-up trace asetup.csv that records it.

#include <cstdint>
#include <vector>

#include "engine/driver/node_kinds.h"
#include "engine/driver/run_context.h"

namespace hm::engine {

struct DrainageResult {
    bool Complete = false;
    std::vector<std::int32_t> Sequence;  // node numbers in release order
    std::vector<std::int32_t> Waiting;   // nodes that could not be placed
};

// Orders nodes 1..N whose links are given in links[1..N] (links[0] unused). A node that
// nothing drains into comes first; a waiting node is placed once the links of the nodes
// already placed, subtracted again on every pass, bring its inflow count to 0 or below.
// Link values of 9000 or more are no link; links outside 1..N are passed over. The passes
// stop when one places no node and lowers no waiting count that is still above 0.
DrainageResult OrderDrainage(const std::vector<DownstreamLinks>& links);

// Builds the run's drainage sequence, reports links to nodes that do not exist, creates
// asetup.csv and writes the sequence into it. Throws RunFailure when a node drains to
// itself, when the sequence cannot be completed or when the trace cannot be created.
void BuildDrainageSequence(RunContext& ctx);

}  // namespace hm::engine
