#pragma once
// Results within reach: no value a result file writes may reach 1e13. A water total grows
// with the sizes a node file gives (an area, a volume, a rate, dwellings); where their
// product carries a total there, the run ends at the day's end, before any result holds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kinds/kind_results.h"
#include "platform/core/text_lines.h"

namespace hm::nodefile {
struct KindLayout;
}

namespace hm::engine {

struct RunContext;

// The magnitude no result may reach.
inline constexpr double kLargestResult = 1.0e13;

// The largest magnitude a cell writes once the day is rolled into its month and year: a
// ratio's quotient where it is written, a sum's month and year with the day added.
double LargestOfCell(const ValueCell& cell);

// A field of a kind's node files that sizes what a node takes in or gives: field `field` of
// line `line` (from 0), what the layout calls it, and whether it is a factor (a factor of 1
// sizes nothing).
struct SizingField {
    std::size_t line;
    std::size_t field;
    std::string_view name;
    bool factor;
    std::string_view unit;  // the unit its page shows it in; empty for a count or a factor
    double largest;         // the largest magnitude its domain allows
};

// Every field of the layout that can size a node's water: the fields of the lines the engine
// reads that hold an area, a volume, a rate, dwellings, persons, an amount per dwelling, a
// depth of water a store holds (a starting store; an initial loss holds water back rather than
// sizing it) or a factor (a monthly pattern among them; a salinity's factor multiplies salt,
// not water), in line and field order.
std::vector<SizingField> SizingFieldsOfLayout(const hm::nodefile::KindLayout& layout);

// The fields of a node file that size what the node takes in or gives (areas, volumes,
// rates, dwellings, persons, amounts per dwelling and factors, by the layout of the keyword
// on its line 5, on the lines the engine reads: SizingFieldsOfLayout), each as
// "<file> line <n> <caption> <value> <unit>" with its line as a text editor numbers it and the
// field named by the caption its page gives it (field_captions.h); a field of 0, and a factor
// of 1, size nothing and are left out. The largest part first (RefuseResultsBeyondReach), fields
// of equal parts in line and field order.
std::vector<std::string> SizingFieldsOf(const TextLines& nodeFile, const std::string& fileName);

// Whether the look for totals beyond reach judges item `item` of a node of `kind`: an item
// whose unit (its column head's) is water, a depth of water, money or energy; a salinity, a
// quality code, an area, tonnes of CO2 and an item the result item table states is an index
// (the antecedent index, headed with the depth unit of its rain) never reach the bound by water.
bool ReachLooksAt(std::int32_t item, NodeKind kind);

// At the last day of an assessment year and at the run's end: the first node in drainage order (upstream first, where the water enters)
// with an item it looks at (ReachLooksAt) that reaches kLargestResult ends the run with
// RunFailure, naming the node, the item by its column head and the fields that size it
// (SizingFieldsOf, a rural catchment's catch.txt factors that are not 1 and a town's
// usedistribution.txt factors that are not 1 and shares above the year): at most three, the
// largest part first. The fields multiply the total: a field's part is the orders of magnitude
// it brings it, as a share of the orders its domain spans (log10 |value| / log10 largest). Its first call of a run
// gathers what it checks (RunContext::Reach) unless GatherResultReach did.
void RefuseResultsBeyondReach(RunContext& ctx);

// Gathers the items each node's results give (RunContext::Reach), once the nodes are read and
// before the day loop, so that the checks of the loop only look at them.
void GatherResultReach(RunContext& ctx);

}  // namespace hm::engine
