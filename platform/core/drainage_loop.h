#pragma once
// Loops of drainage links. Water that drains round a loop reaches again a node that has
// released it, so no drainage order can hold it: the engine refuses a project with a loop
// before its day loop, and the layout window refuses drawing a link that would close one,
// both in the words of DrainageLoopMessage. Only drainage links count: a supply or power link
// carries no drainage.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hm {

// A drainage link: node `from` drains to node `to`, named on line `line` of from's node file.
struct DrainageLink {
    std::int32_t from = 0;
    std::size_t line = 0;
    std::int32_t to = 0;
    bool operator==(const DrainageLink&) const = default;
};

// A loop among `links`, link by link: each link's `to` is the next one's `from`, and the last
// one's `to` the first one's `from`; a link from a node to itself is a loop of one. Empty
// when the links close no loop. The loop found is the first one met walking the links from
// the lowest-numbered node, in the order the links are given.
std::vector<DrainageLink> FindDrainageLoop(std::span<const DrainageLink> links);

// The loop that adding `added` to `links` would close: `added` first, then the fewest links
// that lead from its `to` back to its `from`. Empty when it would close none.
std::vector<DrainageLink> DrainageLoopClosedBy(std::span<const DrainageLink> links, const DrainageLink& added);

// The message that refuses a loop (not empty), naming each node of it, its node file
// (fileOf(node)) and the line that drains it on (as a text editor numbers it), from the loop's
// lowest-numbered node on.
std::string DrainageLoopMessage(std::span<const DrainageLink> loop,
                                const std::function<std::string(std::int32_t)>& fileOf);

}  // namespace hm
