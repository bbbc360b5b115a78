/*
 * Builds node file names and sets the lines of a node file that depend on its number, position,
 * kind and links. The NodeType entry of the kind decides which file template, link lines and rain
 * or evaporation files apply. All changes are made to a TextLines in memory, and saving is left to
 * the caller. rewriteLinkLines expects a file with at least the lines linkLinesNeeded reports, so
 * callers check that when loading.
 */
#include "frontend/core/node_files.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/core/file_limits.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/links.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Replaces only the space character. A tab stays and is then refused by nodeNameForFile.
std::string blanksToBars(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

}  // namespace

// Null for an unknown kind and also for a known one without a file prefix, so callers must test
// the result.
const NodeType* nodeFileTemplate(std::int32_t kind) {
    const NodeType* t = nodeType(kind);
    return t && !t->prefix.empty() ? t : nullptr;
}

// Blanks are replaced before the check, which would refuse them. "North dam 2" becomes
// "North_dam_2", while "dam/2" gives nothing.
std::optional<std::string> nodeNameForFile(std::string_view typed) {
    std::string name = blanksToBars(typed);
    for (char c : name)
        if (!nameCharacter(c)) return std::nullopt;
    return name;
}

// Unlike nodeNameForFile, this refuses no character.
std::string defaultFileName(std::string_view text) { return blanksToBars(text); }

void setCreationLines(hm::TextLines& lines, std::int32_t number, int worldX, int worldY, std::int32_t kind,
                      const std::string& defaultRain, const std::string& defaultEvap) {
    lines.at(nf::head::evapFile);  // the template must reach the evaporation file line
    lines.at(nf::head::nodeNumber) = hm::formatPrintf("%i", number);
    lines.at(nf::head::formatYear) = hm::formatPrintf("%i", kFormatYear);
    lines.at(nf::head::positionX) = hm::formatPrintf("%i", worldX);
    lines.at(nf::head::positionY) = hm::formatPrintf("%i", worldY);
    const NodeType* t = nodeFileTemplate(kind);
    const CreationFiles files = t ? t->files : CreationFiles::None;
    // A kind without a template counts as None, so both lines read "none". A kind with rain only
    // gets the default rain file and "none" for evaporation.
    lines.at(nf::head::rainFile) = files == CreationFiles::None ? std::string("none") : defaultRain;
    lines.at(nf::head::evapFile) = files == CreationFiles::RainAndEvaporation ? defaultEvap : std::string("none");
}

LinkLines linkLinesOfKind(std::int32_t kind) {
    if (const NodeType* t = nodeType(kind)) return t->links;
    // A kind missing from the type table is treated as having a power line and a first outlet.
    return {.power = true, .storm = true};
}

std::size_t linkLinesNeeded(std::int32_t kind) {
    // Up to the last link line.
    constexpr std::size_t kThroughSewers = nf::links::blackSewer + 1;
    constexpr std::size_t kThroughDrain = nf::links::secondOutlet + 1;
    constexpr std::size_t kThroughStorm = nf::links::firstOutlet + 1;
    // Tested from the furthest line back, since a file that reaches the black sewer line also
    // holds the outlets before it. The power line lies before the first outlet, so the smallest
    // result covers it too.
    const LinkLines l = linkLinesOfKind(kind);
    if (l.sewers) return kThroughSewers;
    if (l.drain) return kThroughDrain;
    return kThroughStorm;
}

// Link lines the kind does not have keep their text. The node's links must already be in the new
// numbering.
void rewriteLinkLines(hm::TextLines& lines, std::int32_t number, const LayoutNode& node) {
    lines.at(nf::head::nodeNumber) = hm::formatPrintf("%i", number);
    const LinkLines l = linkLinesOfKind(node.Kind);
    if (l.power) lines.at(nf::links::powerFrom) = hm::formatPrintf("%i", node.PowerFrom);
    if (l.storm) lines.at(nf::links::firstOutlet) = hm::formatPrintf("%i", node.StormwaterTo);
    if (l.drain) lines.at(nf::links::secondOutlet) = hm::formatPrintf("%i", node.DrainageTo);
    if (l.sewers) {
        lines.at(nf::links::greySewer) = hm::formatPrintf("%i", node.GreySewerTo);
        lines.at(nf::links::blackSewer) = hm::formatPrintf("%i", node.BlackSewerTo);
    }
}

void addLinesFromTemplate(hm::TextLines& lines, const std::string& dataFolder) {
    if (lines.size() <= nf::head::keyword || dataFolder.empty()) return;
    const std::string& keyword = lines.at(nf::head::keyword);
    const nf::KindLayout* layout = nf::LayoutForKeyword(keyword);
    const NodeType* type = nodeTypeForKeyword(keyword);
    const NodeType* t = type ? nodeFileTemplate(type->code) : nullptr;
    const std::size_t held = layout ? nf::LinesTheLayoutHolds(*layout) : 0;
    // A file below its kind's minimum is not padded here, and a complete one needs nothing.
    // Without a layout `held` is 0, so the last test always returns.
    if (!t || lines.size() < nodeFileLinesNeeded(keyword) || lines.size() >= held) return;
    const std::filesystem::path files = hm::joinPath(dataFolder, "files");
    const std::filesystem::path path =
        hm::locateIn(files.string(), std::string(t->templateName())).value_or(files / std::string(t->templateName()));
    hm::TextLines templateLines;
    // A template that cannot be loaded leaves the node file as it was.
    if (hm::loadWithinLimits(templateLines, path).result != hm::LimitedLoadResult::Loaded) return;
    for (std::size_t i = lines.size(); i < std::min(templateLines.size(), held); ++i) lines.add(templateLines.at(i));
}

}  // namespace hm::fe
