/*
 * Checks each cost for a life, but the interest rate against the sum: two costs of 0.00006 need no
 * life, yet together need interest.
 */
#include "platform/core/capital_costs.h"

namespace hm {

CapitalShortfall CapitalCostShortfall(std::span<const CapitalCost> costs, double interest) {
    CapitalShortfall out;
    double total = 0.0;
    for (std::size_t k = 0; k < costs.size(); ++k) {
        if (costs[k].cost > 0.0001 && costs[k].life < 0.001) out.withoutLife.push_back(k);
        total += costs[k].cost;
    }
    out.withoutInterest = total > 0.0001 && interest < 0.0001;
    return out;
}

}  // namespace hm
