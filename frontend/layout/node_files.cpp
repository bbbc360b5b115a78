/*
 * Holds the fixed line positions of a node file and which of them each node kind uses. A new file
 * starts from the template found for its kind and gets its number, position and rain files from
 * setCreationLines; a renumbered one has its number and links rewritten by rewriteLinkLines, which
 * asks linkLinesOfKind what to touch. linkLinesNeeded works from the same flags, so a new link
 * line must be reflected in all three. Line numbers count from 0.
 */
#include "frontend/layout/node_files.h"

#include <array>

#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

using enum CreationFiles;

constexpr std::array<NodeFileTemplate, 19> kTemplates{{
    {1, "twn2_", "twn2_base.txt", RainAndEvaporation},
    {5, "fop_", "fop_base.txt", None},
    {6, "ind_", "ind_base.txt", RainAndEvaporation},
    {7, "cat_", "cat_base.txt", RainAndEvaporation},
    {8, "txt_", "txt_base.txt", None},
    {13, "urb_", "urb_base.txt", RainAndEvaporation},
    {30, "env_", "con_base.txt", None},
    {31, "env_", "env_base.txt", None},
    {102, "tan_", "tan_base.txt", None},
    {103, "asr_", "asr_base.txt", None},
    {105, "dam_", "dam_base.txt", RainAndEvaporation},
    {106, "ext_", "ext_base.txt", None},
    {107, "wet_", "wet_base.txt", RainAndEvaporation},
    {153, "dam_", "dam_base.txt", RainAndEvaporation},
    {154, "str_", "str_base.txt", RainAndEvaporation},
    {155, "div_", "div_base.txt", RainAndEvaporation},
    {203, "stw_", "stw_base.txt", None},
    {401, "ops_", "ops_base.txt", RainOnly},
    {500, "elc_", "elc_base.txt", RainOnly},
}};

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

std::string blanksToBars(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

}  // namespace

const NodeFileTemplate* nodeFileTemplate(std::int32_t kind) {
    for (const NodeFileTemplate& t : kTemplates)
        if (t.kind == kind) return &t;
    return nullptr;
}

// "Dam 3" becomes "Dam_3"; "a/b" gives nothing, since a slash would lead into another folder.
std::optional<std::string> nodeNameForFile(std::string_view typed) {
    std::string name = blanksToBars(typed);
    for (char c : name)
        if (!nameCharacter(c)) return std::nullopt;
    return name;
}

std::string defaultFileName(std::string_view text) { return blanksToBars(text); }

void setCreationLines(hm::TextLines& lines, std::int32_t number, int worldX, int worldY, std::int32_t kind,
                      const std::string& defaultRain, const std::string& defaultEvap) {
    // Tested before the first write, so a short template raises its error with no line changed
    // yet.
    lines.at(11);  // the template must reach line 11
    lines.at(0) = hm::formatPrintf("%i", number);
    lines.at(1) = hm::formatPrintf("%i", kFormatYear);
    lines.at(2) = hm::formatPrintf("%i", worldX);
    lines.at(3) = hm::formatPrintf("%i", worldY);
    const NodeFileTemplate* t = nodeFileTemplate(kind);
    const CreationFiles files = t ? t->files : None;
    lines.at(10) = files == None ? std::string("none") : defaultRain;
    lines.at(11) = files == RainAndEvaporation ? defaultEvap : std::string("none");
}

LinkLines linkLinesOfKind(std::int32_t kind) {
    LinkLines l;
    if (kind == 500) return l;
    // An operation node keeps its operation file on line 15.
    l.power = kind != 401;
    l.storm = true;
    l.drain = kind == 1 || kind == 2 || kind == 7 || kind == 155 || kind == 203;
    l.sewers = kind == 1 || kind == 2;
    return l;
}

std::size_t linkLinesNeeded(std::int32_t kind) {
    if (kind == 500) return 43;
    const LinkLines l = linkLinesOfKind(kind);
    if (l.sewers) return 22;
    if (l.drain) return 20;
    return 19;
}

// Compare the line count with linkLinesNeeded first: a missing line raises an error partway, after
// earlier lines have changed. Lines of links the kind lacks are left alone, since they can hold
// other data.
void rewriteLinkLines(hm::TextLines& lines, std::int32_t number, const LayoutNode& node) {
    lines.at(0) = hm::formatPrintf("%i", number);
    const LinkLines l = linkLinesOfKind(node.Kind);
    if (l.power) lines.at(15) = hm::formatPrintf("%i", node.PowerFrom);
    if (l.storm) lines.at(18) = hm::formatPrintf("%i", node.StormwaterTo);
    if (l.drain) lines.at(19) = hm::formatPrintf("%i", node.DrainageTo);
    if (l.sewers) {
        lines.at(20) = hm::formatPrintf("%i", node.GreySewerTo);
        lines.at(21) = hm::formatPrintf("%i", node.BlackSewerTo);
    }
}

}  // namespace hm::fe
