#pragma once
// Results within reach: no value a result file writes may reach 1e13. A water total grows
// with the sizes a node file gives (an area, a volume, a rate, dwellings); where their
// product carries a total there, the run ends at the day's end, before any result holds it.

#include <cstdint>
#include <string>

#include "engine/kinds/kind_results.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

struct RunContext;

// The magnitude no result may reach.
inline constexpr double kLargestResult = 1.0e13;

// The largest magnitude a cell writes once the day is rolled into its month and year: a
// ratio's quotient where it is written, a sum's month and year with the day added.
double LargestOfCell(const ValueCell& cell);

// The lines of a node file (counted from 0) whose fields size what the node takes in or
// gives: areas, volumes, rates, dwellings, persons, amounts per dwelling and factors, by the
// layout of the keyword on its line 5; "16, 20-24" where there are any, else empty.
std::string SizeLinesOf(const TextLines& nodeFile);

// At the last day of an assessment year and at the run's end: the first node in drainage order (upstream first, where the water enters)
// with a result item that reaches kLargestResult ends the run with RunFailure, naming the
// node, the item by its column head and the node-file lines that size it. Its first call of
// a run gathers what it checks (RunContext::Reach) unless GatherResultReach did.
void RefuseResultsBeyondReach(RunContext& ctx);

// Gathers the items each node's results give (RunContext::Reach), once the nodes are read and
// before the day loop, so that the checks of the loop only look at them.
void GatherResultReach(RunContext& ctx);

}  // namespace hm::engine
