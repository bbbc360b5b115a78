#pragma once
// The town page's rules that keep the town's water where the town has it: a tank is not
// taken out of use while an element in use drains into it or draws on it, and a drain that
// would close a loop among the tanks is refused. Plain functions over the element records,
// so that the engine's reader and the page refuse the same layouts.

#include <optional>
#include <string>

#include "frontend/gui/editor/town_elements.h"

namespace hm::fe {

// Nothing when element `element` may be taken out of use; for a tank that another element in
// use drains into or draws on, the refusal's message naming those elements by the page's
// names.
std::optional<std::string> townOutOfUseRefusal(const TownElements& elements, int element);

// Nothing when drawing a drain from `source` to `target` closes no loop among the tanks;
// else the refusal's message naming the tanks of the loop.
std::optional<std::string> townTankLoopRefusal(const TownElements& elements, int source, int target);

}  // namespace hm::fe
