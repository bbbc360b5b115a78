#include "frontend/core/node_kind_pages.h"

#include <array>
#include <span>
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
    // The keywords of these types are tested before the kind word "dam" of the stores, the
    // rest after it.
    static constexpr std::array<std::int32_t, 7> first{kTypeRuralCatchment, kTypeUrbanRunoff, kTypeSplitter,
                                                       kTypeConfluence,     kTypeFlowFile,    kTypeDemandFile,
                                                       kTypeTown};
    static constexpr std::array<std::int32_t, 6> after{kTypeDiversion, kTypeAquifer,   kTypeIndustry,
                                                       kTypeWetland,   kTypeTreatment, kTypePower};
    auto byKeyword = [](std::string_view keyword, std::span<const std::int32_t> codes) -> const NodeType* {
        for (std::int32_t code : codes)
            if (const NodeType* t = nodeType(code); t && t->keyword == keyword) return t;
        return nullptr;
    };
    const std::string keyword = lineOr(lines, nf::head::keyword);
    if (const NodeType* t = byKeyword(keyword, first)) return viewOf(t->toolBar);
    if (lineOr(lines, nf::head::kindWord) == "dam") {
        // An external source keeps its own bar; the other stores share the dam's.
        const bool external = lineOr(lines, nf::head::typeCode) == std::to_string(kTypeExternal);
        return viewOf(nodeType(external ? kTypeExternal : kTypeDam)->toolBar);
    }
    // An external source or an in-stream store whose kind word is not "dam".
    if (keyword == "external") return {{"TBcost", "TBvolume"}, T::None, false, false};
    if (keyword == "instream") return {{"TBvolume", "TBvolarea", "TBcalibrate", "TBsurcharge"}, T::Rain, true, true};
    if (const NodeType* t = byKeyword(keyword, after)) return viewOf(t->toolBar);
    return {};
}

}  // namespace hm::fe
