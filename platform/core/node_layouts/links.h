#pragma once
// The lines the layout window's links write, whatever the kind: the power node, the first and
// second outlets and a town's two sewers.

#include <cstddef>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"

namespace hm::nodefile {

namespace links {
inline constexpr std::size_t powerFrom = head::powerNode;
inline constexpr std::size_t firstOutlet = head::drainTo;
inline constexpr std::size_t secondOutlet = town::drainDestination;
inline constexpr std::size_t greySewer = town::greyDestination;
inline constexpr std::size_t blackSewer = town::blackDestination;
}  // namespace links

}  // namespace hm::nodefile
