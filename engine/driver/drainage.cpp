/*
 * Turns the nodes' downstream links into the sequence kept in the run context and writes it to a
 * trace file. BuildDrainageSequence gathers the links from each node's kind and hands them to
 * OrderDrainage, which works on numbers alone and reports what it could not place. A node draining
 * to itself, an incomplete order or a trace file that cannot be opened ends in a RunFailure.
 */
#include "engine/driver/drainage.h"

#include <string>

#include "engine/driver/run.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"

namespace hm::engine {

namespace {

// Node numbers start at 1, so 0, negative numbers and those above n are no link.
bool isLink(std::int32_t v, std::size_t n) { return v >= 1 && static_cast<std::size_t>(v) <= n; }

}  // namespace

// Entry 0 of links is unused, so n nodes need n + 1 entries; an empty list gives an empty,
// complete result. Nodes without inflow come first, in number order, and the others join as their
// inflow counts run down. With 4 draining to 3, 3 to 2 and 2 to 1, the sequence starts as 4, and
// three passes add 3, 2 and 1.
DrainageResult OrderDrainage(const std::vector<DownstreamLinks>& links) {
    DrainageResult r;
    const std::size_t n = links.empty() ? 0 : links.size() - 1;
    // Counts links, not distinct upstream nodes: a node naming W twice adds 2.
    std::vector<std::int32_t> inflow(n + 1, 0);
    for (std::size_t u = 1; u <= n; ++u)
        for (std::int32_t k = 0; k < links[u].Count; ++k)
            if (isLink(links[u].Node[static_cast<std::size_t>(k)], n))
                ++inflow[static_cast<std::size_t>(links[u].Node[static_cast<std::size_t>(k)])];

    std::vector<std::int32_t> waiting;
    for (std::size_t w = 1; w <= n; ++w) {
        if (inflow[w] == 0)
            r.Sequence.push_back(static_cast<std::int32_t>(w));
        else
            waiting.push_back(static_cast<std::int32_t>(w));
    }
    std::vector<bool> placed(waiting.size(), false);
    std::size_t left = waiting.size();
    while (left > 0) {
        bool progress = false;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (placed[i]) continue;
            const std::int32_t w = waiting[i];
            std::int32_t& count = inflow[static_cast<std::size_t>(w)];
            // The sequence may grow while it is gone through: nodes placed earlier in the same
            // pass take part.
            for (std::size_t p = 0; p < r.Sequence.size(); ++p) {
                const DownstreamLinks& l = links[static_cast<std::size_t>(r.Sequence[p])];
                for (std::int32_t k = 0; k < l.Count; ++k) {
                    if (l.Node[static_cast<std::size_t>(k)] != w) continue;
                    if (count > 0) progress = true;
                    --count;
                }
                // Counts only fall, so a count that a node naming W in two links takes from 1
                // to -1 still places W; a true cycle never gets a subtraction at all.
                if (count <= 0) {
                    r.Sequence.push_back(w);
                    placed[i] = true;
                    --left;
                    progress = true;
                    // Without leaving the scan here, a further link to W would place it a second
                    // time.
                    break;
                }
            }
        }
        // A pass that lowers no count and places no node would repeat itself for ever, so the
        // nodes still left are reported as waiting.
        if (!progress) break;
    }
    for (std::size_t i = 0; i < waiting.size(); ++i)
        if (!placed[i]) r.Waiting.push_back(waiting[i]);
    r.Complete = r.Waiting.empty();
    return r;
}

void BuildDrainageSequence(RunContext& ctx) {
    const std::int32_t n = ctx.FeatureCount;
    std::vector<DownstreamLinks> links(static_cast<std::size_t>(n) + 1);
    for (std::int32_t u = 1; u <= n; ++u) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, u);
        // A node whose kind has no row or no Downstream call keeps its default entry.
        if (row && row->Downstream) links[static_cast<std::size_t>(u)] = row->Downstream(ctx, u);
        const DownstreamLinks& l = links[static_cast<std::size_t>(u)];
        for (std::int32_t k = 0; k < l.Count; ++k) {
            std::int32_t v = l.Node[static_cast<std::size_t>(k)];
            if (v == u) {
                // It could never be placed; say why rather than listing it as waiting.
                std::string text = formatPrintf("Node %i drains to itself", u);
                throw RunFailure(text, text);
            }
            // Only tells the user; the run goes on, and OrderDrainage drops the link by its own
            // range test. A no-node value passes without a message.
            if (!IsNoNode(v) && (v < 1 || v > n))
                showMessage(formatPrintf("Node %i drains to node %i, which is not in the project - "
                                         "the link is passed over", u, v));
        }
    }
    DrainageResult r = OrderDrainage(links);
    if (!r.Complete) {
        std::string text = "Drainage path cannot be ordered - nodes still waiting:";
        for (std::int32_t w : r.Waiting) text += " " + std::to_string(w);
        throw RunFailure(text, text);
    }
    // Positions count from 0 while the node numbers stored there count from 1. This comes before
    // the trace is opened, so the sequence is already set if that fails.
    for (std::size_t p = 0; p < r.Sequence.size(); ++p) ctx.Features.DrainageSequence[p] = r.Sequence[p];

    std::filesystem::path trace = joinPath(ctx.ProjectFolder, "asetup.csv");
    if (!ctx.Files.Setup.open(trace)) {
        const char* text = "Setup output file in use by another program";
        throw RunFailure(text, text);
    }
    ctx.Files.Setup.write("Drainage Path Sequence\n");
    for (std::int32_t node : r.Sequence) ctx.Files.Setup.printf("%i\n", node);
}

}  // namespace hm::engine
