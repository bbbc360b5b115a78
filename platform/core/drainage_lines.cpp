/*
 * Answers from a table built once, on the first call, by walking the lines of every layout; the
 * spans handed out point into that static table and stay valid while the program runs.
 */
#include "platform/core/drainage_lines.h"

#include <vector>

#include "platform/core/node_layout.h"

namespace hm {

namespace {

namespace nf = hm::nodefile;

// The drain lines of each layout, in the order of the table of layouts.
const std::vector<std::vector<std::size_t>>& drainLinesOfLayouts() {
    static const std::vector<std::vector<std::size_t>> table = [] {
        std::vector<std::vector<std::size_t>> lines;
        for (const nf::KindLayout& layout : nf::NodeFileLayouts()) {
            std::vector<std::size_t>& own = lines.emplace_back();
            // A marked entry may cover several lines: index 20 with last() 22 adds 20, 21 and 22.
            for (const nf::NodeLine& line : layout.lines)
                if (line.drains)
                    for (std::size_t index = line.index; index <= line.last(); ++index) own.push_back(index);
        }
        return lines;
    }();
    return table;
}

}  // namespace

std::span<const std::size_t> DrainageLinesOf(std::string_view keyword) {
    const nf::KindLayout* layout = nf::LayoutForKeyword(keyword);
    if (!layout) return {};
    const std::span<const nf::KindLayout> layouts = nf::NodeFileLayouts();
    // The pointer's distance from the first layout is the table's row, so both must keep the same
    // order.
    return drainLinesOfLayouts()[static_cast<std::size_t>(layout - layouts.data())];
}

}  // namespace hm
