#include "engine/models/supply_draw.h"

namespace hm::engine {

// Not written yet: clears the flags and draws nothing.
void DrawBySupplyPriority(std::vector<SupplyLink>& links, std::int32_t node, float, float, float,
                          const SupplyDrawRules&, const SupplyTake&) {
    for (SupplyLink& l : links) {
        l.Used = false;
        if (l.SuppliedNode == node) l.Taken.fill(0.0f);
    }
}

}  // namespace hm::engine
