#pragma once
// The drainage sequence: the order in which nodes release their water each sub-step, built
// once per run from the downstream links, and the set-up trace asetup.csv that records it.

#include <cstdint>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"

namespace hm::engine {

struct DrainageResult {
    bool Complete = false;
    std::vector<std::int32_t> Sequence;  // node numbers in release order
    std::vector<std::int32_t> Waiting;   // nodes that could not be placed
};

// Orders nodes 1..N whose links are given in links[1..N] (links[0] unused) upstream first:
// a node is placed after every node that drains into it. Nodes that nothing drains into
// come first, in number order; then passes over the waiting nodes in number order place
// each node whose inflowing links all come from placed nodes. Link values of 9000 or more
// are no link; links outside 1..N are passed over. A cycle fed from a placed node is
// opened at its lowest-numbered node that the placed nodes drain into; a cycle that nothing
// placed feeds, and every node below it, are left waiting. (A run refuses any cycle before
// it orders its nodes: BuildDrainageSequence.)
DrainageResult OrderDrainage(const std::vector<DownstreamLinks>& links);

// Builds the run's drainage sequence, reports links to nodes that do not exist, creates
// asetup.csv and writes the sequence into it. Throws RunFailure when the drainage links close
// a loop (a node draining to itself among them), naming its nodes and their lines, when the
// sequence cannot be completed or when the trace cannot be created.
void BuildDrainageSequence(RunContext& ctx);

}  // namespace hm::engine
