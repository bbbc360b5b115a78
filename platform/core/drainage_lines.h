#pragma once
// The node-file lines whose node numbers carry a node's water downstream, by the node's kind
// keyword (line 5): what the engine's drainage follows, and so what the layout window's loop
// rule takes. A line a kind keeps but does not follow (a wetland's second outlet) names no
// drainage link.

#include <cstddef>
#include <span>
#include <string_view>

namespace hm {

// The drainage lines of a node whose keyword is `keyword`, in no particular order; none for
// a keyword no kind follows (a power node, a keyword of no kind).
std::span<const std::size_t> DrainageLinesOf(std::string_view keyword);

}  // namespace hm
