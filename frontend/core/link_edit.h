#pragma once
// The layout's single-file edits: a node's position, one drainage outlet, a power
// connection, and the supply links in source.txt. Each saves its file first and changes
// the record only once the file is saved; a failure leaves both as they were.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/network_edit.h"
#include "platform/core/drainage_loop.h"

namespace hm::fe {

// Writes lines 2 and 3 of node n and then its world position.
EditResult moveNode(NetworkRefs net, std::int32_t n, int worldX, int worldY);

// The four drainage classes: stormwater (line 18), the second outlet (19), grey (20) and
// black sewer (21).
enum class DrainageClass { Storm = 0, Drain = 1, Grey = 2, Black = 3 };
std::int32_t& drainageTarget(LayoutNode& node, DrainageClass c);

// The node-file line of a drainage class.
std::size_t drainageLine(DrainageClass c);

// Whether the engine follows line `line` of the node's file as a drainage link (its kind's
// outlets); a line it keeps but does not follow closes no loop.
bool drainsOn(const LayoutNode& node, std::size_t line);

// The drainage links of the node table: every class the engine follows of every node that
// names a node of the project.
std::vector<hm::DrainageLink> drainageLinks(NetworkRefs net);

// Sets class `c` of node `from` to `to`, or clears it (9999) when `ticked` or when `to`
// names no node. A link that would close a loop of drainage links is refused, naming the
// loop's nodes and their lines.
EditResult toggleDrainageClass(NetworkRefs net, std::int32_t from, DrainageClass c, std::int32_t to, bool ticked);

// Connects power node `source` to node `target` (line 15), or disconnects it when the
// target already has a source. Returns the new source (9999 when disconnected).
struct PowerToggle {
    EditResult result;
    std::int32_t powerFrom = kNoNode;
};
PowerToggle togglePowerConnection(NetworkRefs net, std::int32_t target, std::int32_t source);

// Supply links, written to source.txt (a missing file is started afresh).
EditResult addSourceLink(NetworkRefs net, const SourceLink& link);
EditResult changeSourceLink(NetworkRefs net, std::size_t index, std::int32_t priority, float weight);
EditResult removeSourceLink(NetworkRefs net, std::size_t index);

}  // namespace hm::fe
