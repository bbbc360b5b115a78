#include "engine/results/result_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/results/output_items.h"
#include "engine/results/result_values.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/result_items.h"

namespace hm::engine {
namespace {

namespace nf = hm::nodefile;

// What a line writes before its format: a ratio's quotient only where it is written.
double writtenValue(const LineValue& v) {
    if (v.Format == Fmt::None) return 0.0;
    if (!v.Ratio) return static_cast<double>(v.Value);
    if (static_cast<double>(v.Divisor) > v.Threshold) return static_cast<double>(v.Value / v.Divisor);
    return 0.0;
}

// The quantities that size a node's water.
bool sizesWater(nf::Quantity q) {
    switch (q) {
        case nf::Quantity::Volume:
        case nf::Quantity::Area:
        case nf::Quantity::Rate:
        case nf::Quantity::Dwellings:
        case nf::Quantity::Persons:
        case nf::Quantity::PerDwelling:
        case nf::Quantity::SignedPerDwelling:
        case nf::Quantity::Factor: return true;
        default: return false;
    }
}

// "16, 20-24" of ascending line numbers.
std::string lineRanges(const std::vector<std::size_t>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size();) {
        std::size_t end = k;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += std::to_string(lines[k]);
        if (end > k) text += "-" + std::to_string(lines[end]);
        k = end + 1;
    }
    return text;
}

// The nodes in drainage order where the sequence names them, then any other.
std::vector<std::int32_t> nodesUpstreamFirst(const RunContext& ctx) {
    const std::int32_t n = std::min(ctx.FeatureCount, kMaxNodeNumbers - 1);
    std::vector<std::int32_t> order;
    std::vector<bool> placed(static_cast<std::size_t>(n) + 1, false);
    order.reserve(static_cast<std::size_t>(n));
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t node = ctx.Features.DrainageSequence[static_cast<std::size_t>(p)];
        if (node < 1 || node > n || placed[static_cast<std::size_t>(node)]) continue;
        placed[static_cast<std::size_t>(node)] = true;
        order.push_back(node);
    }
    for (std::int32_t node = 1; node <= n; ++node)
        if (!placed[static_cast<std::size_t>(node)]) order.push_back(node);
    return order;
}

// Items 37 to 39 hold the calibration series' observed values, the same under every node:
// they come from the observed file, not from the node.
bool nodeItem(std::int32_t item) { return item < item::maxObserved || item > item::observedData; }

[[noreturn]] void refuse(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    const std::string& file = ctx.Features.FileName[static_cast<std::size_t>(node)];
    const std::optional<ItemHead> head = LookUpItemHead(item, KindCode(ctx.Features.Kind[static_cast<std::size_t>(node)]));
    const std::string what = head && !head->Name.empty() && head->Name != "notused"
                                 ? formatPrintf("%s (item %i)", std::string(head->Name).c_str(), item)
                                 : formatPrintf("item %i", item);
    std::string lines;
    TextLines nodeFile;
    if (const auto path = locateIn(ctx.ProjectFolder, file); path && nodeFile.load(*path)) lines = SizeLinesOf(nodeFile);
    const std::string cause = lines.empty()
                                  ? "the water it takes in is beyond what a year's results can hold"
                                  : formatPrintf("the sizes on %s line%s %s are beyond what a year's results can hold",
                                                 file.c_str(), lines.find_first_of(",-") == std::string::npos ? "" : "s",
                                                 lines.c_str());
    const std::string text = formatPrintf("Node %i (%s): its %s reaches 1e+13 within a year - %s", node, file.c_str(),
                                          what.c_str(), cause.c_str());
    throw RunFailure(text, text);
}

}  // namespace

double LargestOfCell(const ValueCell& cell) {
    const double day = writtenValue(cell.Lines[kDailyLine]);
    double largest = std::fabs(day);
    for (const std::size_t line : {kMonthlyLine, kAnnualLine}) {
        double v = writtenValue(cell.Lines[line]);
        if (cell.Summed && cell.Lines[line].Format != Fmt::None) v += static_cast<double>(cell.Lines[kDailyLine].Value);
        largest = std::max(largest, std::fabs(v));
    }
    return largest;
}

std::string SizeLinesOf(const TextLines& nodeFile) {
    if (nodeFile.size() <= nf::head::keyword) return {};
    const nf::KindLayout* layout = nf::LayoutForKeyword(nodeFile.at(nf::head::keyword));
    if (!layout) return {};
    std::vector<std::size_t> sized;
    for (std::size_t i = 0; i < nodeFile.size(); ++i) {
        const nf::NodeLine* line = nf::BoundedLineAt(*layout, i);
        if (!line || !line->readByEngine) continue;
        if (std::any_of(line->bounds.begin(), line->bounds.end(),
                        [](const nf::FieldBound& b) { return sizesWater(b.holds); }))
            sized.push_back(i);
    }
    return lineRanges(sized);
}

void GatherResultReach(RunContext& ctx) {
    RunContext::ReachCheck& reach = ctx.Reach;
    // Which items a node gives a cell for depends on the item and the node as read: asked once.
    reach.Nodes = nodesUpstreamFirst(ctx);
    reach.Items.assign(reach.Nodes.size(), {});
    for (std::size_t k = 0; k < reach.Nodes.size(); ++k) {
        const auto n = static_cast<std::size_t>(reach.Nodes[k]);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        if (!results) continue;
        for (std::int32_t item = item::nodeRain; item <= item::powerReference; ++item)
            if (nodeItem(item) && results->Cell(ctx, ctx.Features.KindIndex[n], item))
                reach.Items[k].push_back(static_cast<std::int16_t>(item));
    }
    reach.Built = true;
}

void RefuseResultsBeyondReach(RunContext& ctx) {
    RunContext::ReachCheck& reach = ctx.Reach;
    if (!reach.Built) GatherResultReach(ctx);
    for (std::size_t k = 0; k < reach.Nodes.size(); ++k) {
        if (reach.Items[k].empty()) continue;
        const std::int32_t node = reach.Nodes[k];
        const auto n = static_cast<std::size_t>(node);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        const std::int32_t index = ctx.Features.KindIndex[n];
        for (const std::int16_t item : reach.Items[k]) {
            const std::optional<ValueCell> cell = results->Cell(ctx, index, item);
            if (cell && LargestOfCell(*cell) >= kLargestResult) refuse(ctx, node, item);
        }
    }
}

}  // namespace hm::engine
