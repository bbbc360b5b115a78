#include "frontend/editor/node_kind_pages.h"
#include "frontend/main/node_types.h"

#include <array>

namespace hm::fe {

namespace {

struct KindRow {
    const char* keyword;  // line 5; nullptr for the rows tested on line 6
    NodeKindView view;
};

// A line beyond the end reads as empty text, which matches no keyword, so a short file needs no
// check by the caller.
std::string lineOr(const hm::TextLines& lines, std::size_t i) {
    return i < lines.size() ? lines.lines()[i] : std::string();
}

}  // namespace

const std::vector<std::string>& toolbarButtonNames() {
    // Built once on the first call and kept for the program's life, so callers may hold the
    // returned reference.
    static const std::vector<std::string> names{
        "TBlayout", "TBvolume", "TBdivert", "TBdemand", "TBvolarea", "TBtreat", "TBcost",
        "TBelec", "TBhousesolar", "TBsurcharge", "TBcalibrate", "TBoperate", "TBfile"};
    return names;
}

NodeKindView nodeKindView(const hm::TextLines& lines) {
    using T = NodeFileTab;
    // The first seven keywords come before the stores (line 6 "dam"), the rest after.
    static const std::array<KindRow, 7> first{{
        {"rural", {{"TBlayout", "TBcalibrate", "TBsurcharge"}, T::Rain, true, true}},
        {"urban_ro", {{"TBlayout", "TBcalibrate", "TBsurcharge"}, T::Rain, true, true}},
        {"splitter", {{"TBsurcharge", "TBcalibrate"}, T::Rain, true, false}},
        {"confluence", {{"TBsurcharge", "TBcalibrate"}, T::Rain, true, false}},
        {"textinflow", {{"TBlayout"}, T::DataFile, true, true}},
        {"textdemand", {{"TBdemand", "TBelec"}, T::DataFile, true, true}},
        {"total_urban", {{"TBlayout", "TBelec", "TBhousesolar"}, T::Rain, true, true}},
    }};
    static const std::array<KindRow, 7> after{{
        {"external", {{"TBcost", "TBvolume"}, T::None, false, false}},
        {"diversion", {{"TBdivert", "TBcalibrate"}, T::None, false, false}},
        {"instream", {{"TBvolume", "TBvolarea", "TBcalibrate", "TBsurcharge"}, T::Rain, true, true}},
        {"ASR_bore",
         {{"TBvolume", "TBdemand", "TBvolarea", "TBtreat", "TBcost", "TBcalibrate"}, T::Rain, false, true}},
        {"indust", {{"TBdemand", "TBcalibrate", "TBelec"}, T::Rain, true, true}},
        {"wetland",
         {{"TBvolume", "TBdemand", "TBvolarea", "TBtreat", "TBcalibrate", "TBcost"}, T::Rain, true, true}},
        {"treatment", {{"TBtreat", "TBcalibrate", "TBcost"}, T::None, false, true}},
    }};
    const std::string keyword = lineOr(lines, 5);
    for (const auto& row : first)
        if (keyword == row.keyword) return row.view;
    if (lineOr(lines, 6) == "dam") {
        // The type code is compared as text, so a padded or zero-filled number does not match. A
        // store with this code gets two buttons instead of seven.
        if (lineOr(lines, 7) == std::to_string(kTypeExternal)) return {{"TBvolume", "TBcost"}, T::Rain, true, true};
        return {{"TBvolume", "TBcost", "TBdemand", "TBvolarea", "TBdivert", "TBcalibrate", "TBsurcharge"},
                T::Rain, true, true};
    }
    for (const auto& row : after)
        if (keyword == row.keyword) return row.view;
    if (keyword == "power") return {{"TBelec", "TBcalibrate"}, T::Rain, false, true};
    // An unknown kind gets no buttons, no tab and neither optional field.
    return {};
}

}  // namespace hm::fe
