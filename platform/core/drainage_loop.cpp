#include "platform/core/drainage_loop.h"
#include "platform/core/line_names.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace hm {

namespace {

// The links leaving each node, in the order given; the map walks the nodes in number order.
std::map<std::int32_t, std::vector<std::size_t>> linksLeaving(std::span<const DrainageLink> links) {
    std::map<std::int32_t, std::vector<std::size_t>> out;
    for (std::size_t k = 0; k < links.size(); ++k) {
        out[links[k].from].push_back(k);
        out.try_emplace(links[k].to);
    }
    return out;
}

std::string nodeAndLine(const DrainageLink& link, const std::function<std::string(std::int32_t)>& fileOf) {
    return "node " + std::to_string(link.from) + " (" + FileLine(fileOf(link.from), link.line) + ")";
}

}  // namespace

std::vector<DrainageLink> FindDrainageLoop(std::span<const DrainageLink> links) {
    const auto out = linksLeaving(links);
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::int32_t, Mark> mark;
    for (const auto& [start, unused] : out) {
        if (mark[start] != Mark::Unseen) continue;
        // A walk down the links: the path of links taken from `start`, and for each node on
        // it the next of its links to follow.
        std::vector<std::size_t> path;
        std::vector<std::pair<std::int32_t, std::size_t>> stack{{start, 0}};
        mark[start] = Mark::OnPath;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            const std::vector<std::size_t>& leaving = out.at(node);
            if (next == leaving.size()) {
                mark[node] = Mark::Done;
                stack.pop_back();
                if (!path.empty()) path.pop_back();
                continue;
            }
            const std::size_t k = leaving[next++];
            const std::int32_t to = links[k].to;
            if (mark[to] == Mark::OnPath) {
                // Back to a node of the path: the loop runs from the link that left it.
                std::vector<DrainageLink> loop;
                std::size_t first = 0;
                while (first < path.size() && links[path[first]].from != to) ++first;
                for (std::size_t p = first; p < path.size(); ++p) loop.push_back(links[path[p]]);
                loop.push_back(links[k]);
                return loop;
            }
            if (mark[to] == Mark::Unseen) {
                mark[to] = Mark::OnPath;
                path.push_back(k);
                stack.emplace_back(to, 0);
            }
        }
    }
    return {};
}

std::vector<DrainageLink> DrainageLoopClosedBy(std::span<const DrainageLink> links, const DrainageLink& added) {
    if (added.to == added.from) return {added};
    // The fewest links from added.to to added.from: a search by rings, keeping the link that
    // first reached each node.
    const auto out = linksLeaving(links);
    std::map<std::int32_t, std::size_t> reachedBy;
    std::deque<std::int32_t> ring{added.to};
    bool found = false;
    while (!ring.empty() && !found) {
        const std::int32_t node = ring.front();
        ring.pop_front();
        const auto leaving = out.find(node);
        if (leaving == out.end()) continue;
        for (std::size_t k : leaving->second) {
            const std::int32_t to = links[k].to;
            if (to == added.to || reachedBy.contains(to)) continue;
            reachedBy.emplace(to, k);
            if (to == added.from) {
                found = true;
                break;
            }
            ring.push_back(to);
        }
    }
    if (!found) return {};
    std::vector<DrainageLink> back;
    for (std::int32_t node = added.from; node != added.to; node = links[reachedBy.at(node)].from)
        back.push_back(links[reachedBy.at(node)]);
    std::vector<DrainageLink> loop{added};
    loop.insert(loop.end(), back.rbegin(), back.rend());
    return loop;
}

std::string DrainageLoopMessage(std::span<const DrainageLink> loop,
                                const std::function<std::string(std::int32_t)>& fileOf) {
    if (loop.empty()) return {};
    // The loop told from its lowest-numbered node, so that a loop reads the same whichever
    // of its links was found first.
    std::vector<DrainageLink> told(loop.begin(), loop.end());
    std::rotate(told.begin(),
                std::min_element(told.begin(), told.end(),
                                 [](const DrainageLink& a, const DrainageLink& b) { return a.from < b.from; }),
                told.end());
    const DrainageLink& first = told.front();
    if (told.size() == 1)
        return "Node " + std::to_string(first.from) + " drains to itself (" + FileLine(fileOf(first.from), first.line) +
               ")";
    std::string text = "Drainage loop: " + nodeAndLine(first, fileOf) + " drains to ";
    for (std::size_t k = 1; k < told.size(); ++k) text += nodeAndLine(told[k], fileOf) + ", which drains to ";
    text += "node " + std::to_string(first.from) + " again - water would go round the loop at every sub-step";
    return text;
}

}  // namespace hm
