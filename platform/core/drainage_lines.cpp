#include "platform/core/drainage_lines.h"

#include <array>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/treatment.h"

namespace hm {

namespace {

namespace nf = hm::nodefile;

struct KindDrainage {
    std::vector<std::string_view> keywords;
    std::vector<std::size_t> lines;
};

const std::vector<KindDrainage>& kindDrainage() {
    static const std::vector<KindDrainage> table{
        {{"urban_ro", "rural", "textinflow"}, {nf::head::drainTo, nf::rural::secondNode}},
        {{"diversion"}, {nf::head::drainTo, nf::diversion::divertTo}},
        {{"total_urban"},
         {nf::head::drainTo, nf::town::drainDestination, nf::town::greyDestination, nf::town::blackDestination}},
        {{"treatment"}, {nf::treatment::bypassNode, nf::treatment::overflowNode}},
        {{"ASR_bore", "indust", "textdemand", "controller", "confluence", "splitter", "reservoir", "tank", "external",
          "offstream", "wetland"},
         {nf::head::drainTo}},
    };
    return table;
}

}  // namespace

std::span<const std::size_t> DrainageLinesOf(std::string_view keyword) {
    for (const KindDrainage& k : kindDrainage())
        for (std::string_view w : k.keywords)
            if (w == keyword) return k.lines;
    return {};
}

}  // namespace hm
