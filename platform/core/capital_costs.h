#pragma once
// The rule both programs hold a node's capital and replacement costs to: a cost above
// 0.0001 needs a life of 0.001 years or more, and costs above 0.0001 in all need an interest
// rate of 0.0001 (0.01 %) a year or more. The engine reports a set that breaks it and takes
// a life of one year or no interest; the front end's cost pages refuse it.

#include <cstddef>
#include <span>
#include <vector>

namespace hm {

struct CapitalCost {
    double cost;
    double life;  // years
};

// What a set of costs lacks: the costs (by their place) that have no life, and whether the
// set has no interest rate.
struct CapitalShortfall {
    std::vector<std::size_t> withoutLife;
    bool withoutInterest = false;
};

// `interest` is the yearly rate as a fraction (5 % is 0.05).
CapitalShortfall CapitalCostShortfall(std::span<const CapitalCost> costs, double interest);

}  // namespace hm
