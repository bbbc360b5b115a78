#pragma once
// The node-file lines whose node numbers carry a node's water downstream, by the node's kind
// keyword (line 5): what the engine's drainage follows, and so what the layout window's loop
// rule takes. They are the lines each kind's layout marks with DrainLine (node_layout.h); a
// line a kind keeps but does not follow (a wetland's second outlet) names no drainage link.

#include <cstddef>
#include <span>
#include <string_view>

namespace hm {

// The drainage lines of a node whose keyword is `keyword`, in line order; none for a keyword
// whose layout marks none (a power node) and for a keyword of no layout.
std::span<const std::size_t> DrainageLinesOf(std::string_view keyword);

}  // namespace hm
