/*
 * Carries out single edits of the network, each on a file of the project folder and on the same
 * data in memory. An edit checks its arguments, loads the file, changes the lines concerned and
 * saves through `saved`; memory is changed only after a successful save, so a refused edit leaves
 * it as it was. Node edits go to the node's own file, supply links to source.txt. A new drainage
 * link is also tested for loops, against the table in memory, before its file is opened.
 */
#include "frontend/core/link_edit.h"

#include <algorithm>

#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/drainage_lines.h"
#include "platform/core/drainage_loop.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/links.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Returns the refusal, or nothing once `path` is set. The range test comes first because the later
// ones index with `n`; callers rely on this check when they use the node's table entry without
// testing it again.
std::optional<std::string> nodeFilePath(const NetworkRefs& net, std::int32_t n, std::filesystem::path& path) {
    if (n < 1 || n > net.nodeCount || !net.table[static_cast<std::size_t>(n)] ||
        net.features.size() <= static_cast<std::size_t>(n))
        return hm::formatPrintf("There is no node %i", n);
    const std::string& name = net.features.at(static_cast<std::size_t>(n));
    if (!plainFileName(name)) return "Not a file name of the project folder - " + name;
    path = projectFilePath(net.projectFolder, name);
    return std::nullopt;
}

// Loads a node file that must reach `lastLine`.
std::optional<std::string> load(const std::filesystem::path& path, std::size_t lastLine, hm::TextLines& lines) {
    if (auto refused = loadProjectFile(lines, path, path.filename().string())) return refused;
    if (lines.size() <= lastLine)
        return tooFewLinesMessage(path.filename().string(), lines, lastLine + 1) + " - " + path.string();
    return std::nullopt;
}

EditResult saved(const NetworkRefs& net, const hm::TextLines& lines, const std::filesystem::path& path) {
    // Asked before the write, so a refused file is left untouched on disk.
    if (net.refused)
        if (std::optional<std::string> refusal = net.refused->saveRefusal(path)) return {false, *refusal};
    if (!lines.save(path)) return {false, "Cant save - " + path.string()};
    return {};
}

// source.txt as it stands when its lines match the table, else written afresh.
hm::TextLines sourceFile(const NetworkRefs& net, const std::filesystem::path& path) {
    hm::TextLines lines;
    // The edits below find link i on line i + 1, after the count line, which holds only while the
    // file has one line more than there are links. A file that cannot be loaded or has another
    // length is replaced by text made from `net.links`, so the edit is applied to the links the
    // program shows.
    if (hm::loadWithinLimits(lines, path).result == hm::LimitedLoadResult::Loaded &&
        lines.size() == net.links.size() + 1)
        return lines;
    return sourceLinkFile(net.links);
}

}  // namespace

EditResult moveNode(NetworkRefs net, std::int32_t n, int worldX, int worldY) {
    std::filesystem::path path;
    if (auto error = nodeFilePath(net, n, path)) return {false, *error};
    hm::TextLines lines;
    if (auto error = load(path, nf::head::positionY, lines)) return {false, *error};
    lines.at(nf::head::positionX) = hm::formatPrintf("%i", worldX);
    lines.at(nf::head::positionY) = hm::formatPrintf("%i", worldY);
    EditResult r = saved(net, lines, path);
    if (!r.ok) return r;
    LayoutNode& node = *net.table[static_cast<std::size_t>(n)];
    node.WorldX = worldX;
    node.WorldY = worldY;
    return r;
}

// Returns a reference so that `toggleDrainageClass` can assign through it. It must pair each class
// with the same outlet as `drainageLine`, or file and memory would hold different links; a new
// class needs a case in both and a place in `kClasses`.
std::int32_t& drainageTarget(LayoutNode& node, DrainageClass c) {
    switch (c) {
        case DrainageClass::Storm: return node.StormwaterTo;
        case DrainageClass::Drain: return node.DrainageTo;
        case DrainageClass::Grey: return node.GreySewerTo;
        case DrainageClass::Black: break;
    }
    return node.BlackSewerTo;
}

std::size_t drainageLine(DrainageClass c) {
    switch (c) {
        case DrainageClass::Storm: return nf::links::firstOutlet;
        case DrainageClass::Drain: return nf::links::secondOutlet;
        case DrainageClass::Grey: return nf::links::greySewer;
        case DrainageClass::Black: break;
    }
    return nf::links::blackSewer;
}

bool drainsOn(const LayoutNode& node, std::size_t line) {
    // Only the lines the engine follows for the node's kind carry water round a loop.
    const NodeType* type = nodeType(node.Kind);
    const std::span<const std::size_t> followed = hm::DrainageLinesOf(type ? type->keyword : std::string_view());
    return std::find(followed.begin(), followed.end(), line) != followed.end();
}

std::vector<hm::DrainageLink> drainageLinks(NetworkRefs net) {
    constexpr DrainageClass kClasses[]{DrainageClass::Storm, DrainageClass::Drain, DrainageClass::Grey,
                                       DrainageClass::Black};
    std::vector<hm::DrainageLink> links;
    for (std::int32_t n = 1; n <= net.nodeCount && n < kNodeTableSize; ++n) {
        LayoutNode* node = net.table[static_cast<std::size_t>(n)].get();
        if (!node) continue;
        for (DrainageClass c : kClasses) {
            const std::int32_t to = drainageTarget(*node, c);
            // The range test drops targets that stand for no link, such as 0, so that the loop
            // search meets only node numbers of this project.
            if (drainsOn(*node, drainageLine(c)) && to >= 1 && to <= net.nodeCount)
                links.push_back({n, drainageLine(c), to});
        }
    }
    return links;
}

EditResult toggleDrainageClass(NetworkRefs net, std::int32_t from, DrainageClass c, std::int32_t to, bool ticked) {
    std::filesystem::path path;
    if (auto error = nodeFilePath(net, from, path)) return {false, *error};
    const std::size_t line = drainageLine(c);
    // `ticked` is the state before the toggle: a ticked class is unlinked whatever `to` says, an
    // unticked one is linked to `to`. With `to` 12, ticked writes 9999 and unticked writes 12.
    const std::int32_t target = ticked || to >= kNoNode ? kNoNode : to;
    if (target != kNoNode && drainsOn(*net.table[static_cast<std::size_t>(from)], line)) {
        // The new link replaces the class's old one; it may not close a loop with the others.
        std::vector<hm::DrainageLink> others = drainageLinks(net);
        std::erase_if(others, [&](const hm::DrainageLink& l) { return l.from == from && l.line == line; });
        // With links 2 to 3 and 3 to 1 in place, a new link 1 to 2 closes a loop and is refused
        // here, before the file is loaded.
        const std::vector<hm::DrainageLink> loop = hm::DrainageLoopClosedBy(others, {from, line, target});
        if (!loop.empty())
            return {false, hm::DrainageLoopMessage(loop, [&](std::int32_t n) {
                        return net.table[static_cast<std::size_t>(n)]->FileName;
                    })};
    }
    hm::TextLines lines;
    if (auto error = load(path, line, lines)) return {false, *error};
    lines.at(line) = hm::formatPrintf("%i", target);
    EditResult r = saved(net, lines, path);
    if (r.ok) drainageTarget(*net.table[static_cast<std::size_t>(from)], c) = target;
    return r;
}

PowerToggle togglePowerConnection(NetworkRefs net, std::int32_t target, std::int32_t source) {
    PowerToggle out;
    std::filesystem::path path;
    if (auto error = nodeFilePath(net, target, path)) {
        out.result = {false, *error};
        return out;
    }
    hm::TextLines lines;
    if (auto error = load(path, nf::links::powerFrom, lines)) {
        out.result = {false, *error};
        return out;
    }
    const std::int32_t current = TextToIntWarn(lines.at(nf::links::powerFrom));
    // The present state is read from the file, not from the table. Any existing supply is cleared
    // first, even when `source` is another node: a node fed by 4 and toggled with 7 gets 9999, and
    // takes a second toggle to be fed by 7.
    out.powerFrom = current == 0 || current == kNoNode ? source : kNoNode;
    lines.at(nf::links::powerFrom) = hm::formatPrintf("%i", out.powerFrom);
    // `out.powerFrom` already holds the new value if this save fails, so a caller must look at
    // `result.ok` before using it.
    out.result = saved(net, lines, path);
    if (out.result.ok) net.table[static_cast<std::size_t>(target)]->PowerFrom = out.powerFrom;
    return out;
}

EditResult addSourceLink(NetworkRefs net, const SourceLink& link) {
    if (net.links.size() >= kMaxSourceLinks)
        return {false, hm::formatPrintf("A project holds at most %i supply links", static_cast<int>(kMaxSourceLinks))};
    const std::filesystem::path path = projectFilePath(net.projectFolder, "source.txt");
    hm::TextLines lines = sourceFile(net, path);
    lines.at(hm::kLinkCountLine) = hm::formatPrintf("%i", static_cast<int>(net.links.size() + 1));
    lines.add(sourceLinkLine(link));
    EditResult r = saved(net, lines, path);
    if (r.ok) net.links.push_back(link);
    return r;
}

EditResult changeSourceLink(NetworkRefs net, std::size_t index, std::int32_t priority, float weight) {
    if (index >= net.links.size()) return {false, "There is no such supply link"};
    const std::filesystem::path path = projectFilePath(net.projectFolder, "source.txt");
    hm::TextLines lines = sourceFile(net, path);
    // Edited as a copy, so that a failed save leaves the link in memory with its old priority and
    // weight.
    SourceLink link = net.links[index];
    link.priority = priority;
    link.weight = weight;
    lines.at(index + 1) = sourceLinkLine(link);
    EditResult r = saved(net, lines, path);
    if (r.ok) net.links[index] = link;
    return r;
}

EditResult removeSourceLink(NetworkRefs net, std::size_t index) {
    if (index >= net.links.size()) return {false, "There is no such supply link"};
    const std::filesystem::path path = projectFilePath(net.projectFolder, "source.txt");
    hm::TextLines lines = sourceFile(net, path);
    lines.at(hm::kLinkCountLine) = hm::formatPrintf("%i", static_cast<int>(net.links.size() - 1));
    lines.lines().erase(lines.lines().begin() + static_cast<std::ptrdiff_t>(index) + 1);
    EditResult r = saved(net, lines, path);
    if (r.ok) net.links.erase(net.links.begin() + static_cast<std::ptrdiff_t>(index));
    return r;
}

}  // namespace hm::fe
