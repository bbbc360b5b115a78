#include "frontend/core/node_kind_pages.h"

#include <string>

#include "frontend/core/node_types.h"
#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

std::string lineOr(const hm::TextLines& lines, std::size_t i) {
    return i < lines.size() ? lines.lines()[i] : std::string();
}

NodeKindView viewOf(const ToolBar& bar) {
    NodeKindView view;
    for (std::string_view b : bar.buttons)
        if (!b.empty()) view.buttons.emplace_back(b);
    view.tab = bar.tab;
    view.rainFactor = bar.rainFactor;
    view.zone = bar.zone;
    return view;
}

}  // namespace

const std::vector<std::string>& toolbarButtonNames() {
    static const std::vector<std::string> names{
        "TBlayout", "TBvolume", "TBdivert", "TBdemand", "TBvolarea", "TBtreat", "TBcost",
        "TBelec", "TBhousesolar", "TBsurcharge", "TBcalibrate", "TBoperate", "TBfile"};
    return names;
}

NodeKindView nodeKindView(const hm::TextLines& lines) {
    using T = NodeFileTab;
    const std::string keyword = lineOr(lines, nf::head::keyword);
    // The row whose keyword the node's is, among those tested at this point.
    auto byKeyword = [&keyword](BarKeyword when) -> const NodeType* {
        for (const NodeType& t : nodeTypes())
            if (t.barKeyword == when && t.keyword == keyword) return &t;
        return nullptr;
    };
    if (const NodeType* t = byKeyword(BarKeyword::BeforeStores)) return viewOf(t->toolBar);
    if (lineOr(lines, nf::head::kindWord) == "dam") {
        // An external source keeps its own bar; the other stores share the dam's.
        const bool external = lineOr(lines, nf::head::typeCode) == std::to_string(kTypeExternal);
        return viewOf(nodeType(external ? kTypeExternal : kTypeDam)->toolBar);
    }
    // An external source or an in-stream store whose kind word is not "dam".
    if (keyword == "external") return {{"TBcost", "TBvolume"}, T::None, false, false};
    if (keyword == "instream") return {{"TBvolume", "TBvolarea", "TBcalibrate", "TBsurcharge"}, T::Rain, true, true};
    if (const NodeType* t = byKeyword(BarKeyword::AfterStores)) return viewOf(t->toolBar);
    return {};
}

}  // namespace hm::fe
