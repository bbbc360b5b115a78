#include "engine/run/drainage.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "engine/results/result_lines.h"
#include "engine/run/run.h"
#include "platform/core/drainage_loop.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"

namespace hm::engine {

namespace {

bool isLink(std::int32_t v, std::size_t n) { return v >= 1 && static_cast<std::size_t>(v) <= n; }

}  // namespace

DrainageResult OrderDrainage(const std::vector<DownstreamLinks>& links) {
    DrainageResult r;
    const std::size_t n = links.empty() ? 0 : links.size() - 1;
    auto linksOf = [&](std::size_t u) {
        const DownstreamLinks& l = links[u];
        return std::span<const std::int32_t>(l.Node.data(), static_cast<std::size_t>(std::clamp(l.Count, 0, 4)));
    };
    // How many links every node receives, and how many of them come from placed nodes.
    std::vector<std::int32_t> count(n + 1, 0);
    std::vector<std::int32_t> fromPlaced(n + 1, 0);
    std::vector<char> isPlaced(n + 1, 0);
    for (std::size_t u = 1; u <= n; ++u)
        for (std::int32_t v : linksOf(u))
            if (isLink(v, n)) ++count[static_cast<std::size_t>(v)];
    auto place = [&](std::int32_t w) {
        r.Sequence.push_back(w);
        isPlaced[static_cast<std::size_t>(w)] = 1;
        for (std::int32_t v : linksOf(static_cast<std::size_t>(w)))
            if (isLink(v, n)) ++fromPlaced[static_cast<std::size_t>(v)];
    };

    std::vector<std::int32_t> waiting;
    for (std::size_t w = 1; w <= n; ++w) {
        if (count[w] == 0)
            place(static_cast<std::int32_t>(w));
        else
            waiting.push_back(static_cast<std::int32_t>(w));
    }
    // Each pass goes through the waiting nodes in number order and places every node whose
    // links in all come from nodes already placed, nodes placed earlier in the same pass
    // among them. A node is thus always placed after every node that drains into it,
    // whatever the numbering, so no water reaches it after it has released.
    //
    // Only a cycle stops the passes. A cycle that water enters from a placed node is
    // opened at its lowest-numbered node that such water reaches: that node is placed,
    // and what comes back to it round the cycle waits in it for its next release. A cycle
    // that nothing placed drains into can never be ordered; it and every node below it
    // are left waiting.
    // Whether w drains back to itself through nodes not yet placed.
    auto onCycle = [&](std::int32_t w) {
        std::vector<char> seen(n + 1, 0);
        std::vector<std::int32_t> stack{w};
        while (!stack.empty()) {
            const std::int32_t u = stack.back();
            stack.pop_back();
            for (std::int32_t v : linksOf(static_cast<std::size_t>(u))) {
                if (!isLink(v, n) || isPlaced[static_cast<std::size_t>(v)]) continue;
                if (v == w) return true;
                if (!seen[static_cast<std::size_t>(v)]) {
                    seen[static_cast<std::size_t>(v)] = 1;
                    stack.push_back(v);
                }
            }
        }
        return false;
    };
    std::vector<std::int32_t> left = std::move(waiting);
    while (!left.empty()) {
        std::vector<std::int32_t> still;
        for (std::int32_t w : left) {
            if (fromPlaced[static_cast<std::size_t>(w)] == count[static_cast<std::size_t>(w)])
                place(w);
            else
                still.push_back(w);
        }
        if (still.size() == left.size()) {
            const auto entry = std::find_if(still.begin(), still.end(), [&](std::int32_t w) {
                return fromPlaced[static_cast<std::size_t>(w)] > 0 && onCycle(w);
            });
            if (entry == still.end()) {
                left = std::move(still);
                break;
            }
            place(*entry);
            still.erase(entry);
        }
        left = std::move(still);
    }
    r.Waiting = std::move(left);
    r.Complete = r.Waiting.empty();
    return r;
}

void BuildDrainageSequence(RunContext& ctx) {
    const std::int32_t n = ctx.FeatureCount;
    std::vector<DownstreamLinks> links(static_cast<std::size_t>(n) + 1);
    std::vector<hm::DrainageLink> drainage;
    for (std::int32_t u = 1; u <= n; ++u) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, u);
        if (row && row->Downstream) links[static_cast<std::size_t>(u)] = row->Downstream(ctx, u);
        const DownstreamLinks& l = links[static_cast<std::size_t>(u)];
        for (std::int32_t k = 0; k < l.Count; ++k) {
            const std::int32_t v = l.Node[static_cast<std::size_t>(k)];
            if (v >= 1 && v <= n)
                drainage.push_back({u, l.Line[static_cast<std::size_t>(k)], v});
            else if (!IsNoNode(v))
                showMessage(formatPrintf("%s: node %i drains to node %i, which is not in the project - "
                                         "the link is passed over",
                                         FileLine(ctx.Features.FileName[static_cast<std::size_t>(u)],
                                                  l.Line[static_cast<std::size_t>(k)])
                                             .c_str(),
                                         u, v));
        }
    }
    // Water drained round a loop would reach a node after it has released, and again at
    // every sub-step: a loop of drainage links (a node draining to itself among them) is
    // refused before the day loop.
    const std::vector<hm::DrainageLink> loop = hm::FindDrainageLoop(drainage);
    if (!loop.empty()) {
        const std::string text = hm::DrainageLoopMessage(
            loop, [&](std::int32_t node) { return ctx.Features.FileName[static_cast<std::size_t>(node)]; });
        throw RunFailure(text, text);
    }
    DrainageResult r = OrderDrainage(links);
    if (!r.Complete) {
        std::string text = "Drainage path cannot be ordered - nodes still waiting:";
        for (std::int32_t w : r.Waiting) text += " " + std::to_string(w);
        throw RunFailure(text, text);
    }
    for (std::size_t p = 0; p < r.Sequence.size(); ++p) ctx.Features.DrainageSequence[p] = r.Sequence[p];
    PhaseNodesOf(ctx);
    BuildRoute(ctx);

    if (!ctx.Files.Setup.open(joinPath(ctx.ProjectFolder, kSetupFileName))) {
        const std::string text = CannotBeWritten(ctx.ProjectFolder, kSetupFileName);
        throw RunFailure(text, text);
    }
    ctx.Files.Setup.write("Drainage Path Sequence\n");
    for (std::int32_t node : r.Sequence) ctx.Files.Setup.printf("%i\n", node);
}

}  // namespace hm::engine
