#include "engine/results/water_summary.h"

#include <cmath>
#include <string_view>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

std::string render(const SummaryCell& c, std::int32_t node, bool& reported) {
    if (!c.Format) return c.Text;
    double v = c.Value;
    if (c.Divide) {
        if (!(c.Test > c.Threshold)) {
            if (c.Fallback) return c.Fallback;
            v = 0.0;
        } else {
            v = c.Divisor > 0.0 ? c.Value / c.Divisor : 0.0;
        }
    }
    if (!std::isfinite(v)) {
        if (!reported) {
            reported = true;
            showMessage(formatPrintf("Node %i: a water summary value is not a finite number and is written as 0",
                                     node));
        }
        v = 0.0;
    }
    return formatPrintf(c.Format, v);
}

}  // namespace

std::string NodeSummaryLabel(const std::string& featuresLine) {
    const std::size_t p = featuresLine.find(".t");
    return p == std::string::npos ? std::string() : featuresLine.substr(0, p + 1);
}

std::optional<WaterSummaryRows> WaterSummaryRowsOf(RunContext& ctx, std::int32_t node, const std::string& label,
                                                   float years) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return std::nullopt;
    const auto n = static_cast<std::size_t>(node);
    SummaryRow row(years);
    std::string listKind, fileHead;
    if (ctx.Features.Kind[n] == kNoNodeKind) {
        // A number that makes no node keeps its row, all zeros, so that rows read by position
        // stay with their numbers.
        listKind = ctx.Features.Word[n];
        fileHead = "-" + listKind + ",";
    } else {
        const NodeKindRow* kindRow = NodeKindRowOf(ctx.Features.Kind[n]);
        if (!kindRow || !kindRow->Results.Summary) return std::nullopt;
        const std::optional<SummaryRowHead> head = kindRow->Results.Summary(ctx, ctx.Features.KindIndex[n], row);
        if (!head) return std::nullopt;
        listKind = head->ListKind;
        fileHead = head->FileHead;
    }
    // The list row's kind stands two blanks after the node's name.
    WaterSummaryRows out{label + "  " + listKind, label + fileHead};
    bool reported = false;
    for (const SummaryColumn& c : row.columns()) {
        out.List += render(c.List, node, reported);
        out.File += render(c.File, node, reported);
    }
    // A summary value written as 0 because it was no finite number ends the run with
    // the same error status as such a result value (item -1 stands for the summary).
    if (reported) ctx.NoteNonFinite(node, -1);
    return out;
}

}  // namespace hm::engine
