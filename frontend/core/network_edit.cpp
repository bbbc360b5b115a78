/*
 * Changes the node numbering of an open project, on disk and in memory. Adding, deleting and
 * moving a node share one path: checkFeatures vets the names and records, a NodeNumberMap gives
 * each old number its new one, renumber prepares the changed records and files without touching
 * the project, FileBatch::commit writes them, and adopt then replaces the tables. Appending skips
 * the map, because no existing number changes. NetworkRefs is passed by value but holds
 * references, so what adopt and appendNode assign reaches the caller's project. That is why they
 * may run those assignments only after commit has returned no error.
 */
#include "frontend/core/network_edit.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "frontend/core/node_files.h"
#include "frontend/core/project_open.h"
#include "frontend/core/renumbering.h"
#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"

namespace nf = hm::nodefile;

namespace hm::fe {

// When locateIn finds nothing, the plain joined path is returned, so a file that does not exist
// yet still has a place to be written.
std::filesystem::path projectFilePath(const std::string& projectFolder, const std::string& name) {
    return hm::locateIn(projectFolder, name).value_or(hm::joinPath(projectFolder, name));
}

void FileBatch::write(std::filesystem::path path, hm::TextLines lines) {
    writes_.emplace_back(std::move(path), std::move(lines));
}

void FileBatch::remove(std::filesystem::path path) { removes_.push_back(std::move(path)); }

std::optional<std::string> FileBatch::commit(const RefusedFiles* refused) {
    // Refusals are looked up before the first temporary file is made, so a refused batch leaves
    // nothing to clean up. Only files to be written are looked up, not those to be removed.
    if (refused)
        for (const auto& write : writes_)
            if (std::optional<std::string> refusal = refused->saveRefusal(write.first)) return refusal;
    std::vector<std::filesystem::path> temps;
    // Uses the error_code form of remove, which does not throw, so one temporary that is already
    // gone or cannot be deleted does not stop the others from being dropped.
    auto dropTemps = [&temps] {
        std::error_code ec;
        for (const auto& t : temps) std::filesystem::remove(t, ec);
    };
    // The slow and failure-prone part, such as running out of disk space, happens in this loop
    // while every target still has its old content.
    for (const auto& [path, lines] : writes_) {
        std::optional<std::filesystem::path> tmp = lines.writeBeside(path);
        if (!tmp) {
            dropTemps();
            return "Cant save - " + path.string();
        }
        temps.push_back(*tmp);
    }
    for (std::size_t i = 0; i < writes_.size(); ++i) {
        if (!hm::TextLines::replaceWith(temps[i], writes_[i].first)) {
            // Only a vanished folder gets here, after every content was written.
            dropTemps();
            return "Cant save - " + writes_[i].first.string();
        }
    }
    // A file that cannot be removed does not fail the batch: the error code is dropped, since the
    // renames are already done by now and the new state stands.
    for (const auto& path : removes_) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    // Emptied only on success, so the object can take a new batch. After a failure the queued
    // writes and removals are still there.
    writes_.clear();
    removes_.clear();
    return std::nullopt;
}

std::int32_t newNodeIconIndex(std::int32_t kind, std::int32_t fallback) {
    const NodeType* t = nodeType(kind);
    return t ? t->icon : fallback;
}

namespace {

// Equal lengths are required first, which keeps b[i] in range. The casts are needed because
// std::tolower is undefined for negative char values. "Dam_A.txt" and "dam_a.TXT" count as the
// same name.
bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Checks that features.txt holds a plain file name for every node.
std::optional<std::string> checkFeatures(const NetworkRefs& net) {
    if (net.features.size() < static_cast<std::size_t>(net.nodeCount) + 1)
        return "features.txt names fewer nodes than the layout holds";
    for (std::int32_t k = 1; k <= net.nodeCount; ++k) {
        const std::string& name = net.features.at(static_cast<std::size_t>(k));
        // These names become paths that an edit rewrites or removes, so anything that is not a
        // plain file name stops the edit before a path is built from it.
        if (!plainFileName(name)) return "Not a file name of the project folder - " + name;
        // renumber dereferences the table entries without a test of its own and relies on this
        // check.
        if (!net.table[static_cast<std::size_t>(k)]) return "No record of node " + std::to_string(k);
    }
    return std::nullopt;
}

// `needed` is a number of lines, not an index: the highest line the caller will touch plus one.
// Once this returns nothing, those lines can be read and set through at().
std::optional<std::string> loadNodeFile(const std::filesystem::path& path, std::size_t needed, hm::TextLines& lines) {
    if (auto refused = loadProjectFile(lines, path, path.filename().string())) return refused;
    if (lines.size() < needed)
        return tooFewLinesMessage(path.filename().string(), lines, needed) + " - " + path.string();
    return std::nullopt;
}

// The new state of the project after a change of numbering; built whole before anything
// is written.
struct Renumbered {
    // These are copies, so the table keeps its old records until adopt runs, and a failure halfway
    // needs no undoing.
    std::vector<LayoutNode> records;  // index 0 unused, 1..count
    hm::TextLines features;
    std::vector<SourceLink> links;
    hm::TextLines meta;
    bool metaChanged = false;
};

// Maps every node number the records, links and presets hold, then fills the batch with
// every node file (line 0, link lines, hydro line and lines of power nodes), source.txt,
// projectmeta.txt when a preset changed, and features.txt last. `order[j]` is the old
// number of new node j, or 0 for a node whose file content is given in `newFile`.
std::optional<std::string> renumber(const NetworkRefs& net, const NodeNumberMap& map,
                                    const std::vector<std::int32_t>& order, const LayoutNode* newRecord,
                                    hm::TextLines* newFile, hm::TextLines features, Renumbered& out,
                                    FileBatch& batch) {
    // Slot 0 of `order` is unused, so its size is the new node count plus one. Callers that add no
    // node pass null for newRecord and newFile, which is sound only while no slot from 1 to count
    // holds 0.
    const std::int32_t count = static_cast<std::int32_t>(order.size()) - 1;
    out.records.assign(static_cast<std::size_t>(count) + 1, LayoutNode{});
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::int32_t old = order[static_cast<std::size_t>(j)];
        LayoutNode record = old == 0 ? *newRecord : *net.table[static_cast<std::size_t>(old)];
        record.Number = j;
        // Old records still hold old numbers. With a node inserted before node 3, an outlet to
        // node 3 must become 4. The new record skips this, since its numbers already belong to the
        // new numbering.
        if (old != 0) {
            record.StormwaterTo = map.outlet(record.StormwaterTo);
            record.DrainageTo = map.outlet(record.DrainageTo);
            record.GreySewerTo = map.outlet(record.GreySewerTo);
            record.BlackSewerTo = map.outlet(record.BlackSewerTo);
            record.PowerFrom = map.powerSource(record.PowerFrom);
            record.HydroHead = map.hydroNode(record.HydroHead);
            record.HydroTail = map.hydroNode(record.HydroTail);
        }
        // `features` arrives already in the new order, so line j names the file of new node j. A
        // file keeps its name when its node gets another number; only its content changes.
        const std::string& name = features.at(static_cast<std::size_t>(j));
        const std::filesystem::path path = projectFilePath(net.projectFolder, name);
        hm::TextLines lines;
        // The new node's content comes from memory, as it has no file in the project yet. An
        // existing power node must reach at least the hydro line, because that line is read below;
        // for other kinds the last link line is enough.
        if (old == 0) {
            lines = *newFile;
        } else if (auto error = loadNodeFile(path, record.Kind == kTypePower ? nf::power::hydro + 1
                                                                               : linkLinesNeeded(record.Kind),
                                             lines)) {
            // Leaving here is harmless to the project: the batch has only queued content so far
            // and nothing is committed.
            return error;
        }
        // Must follow the mapping above, because the link lines are printed from the record and
        // not translated from the file's old text.
        rewriteLinkLines(lines, j, record);
        if (record.Kind == kTypePower && old != 0) {
            // When renumberHydroLine returns nothing, the line keeps its text.
            if (auto line = renumberHydroLine(lines.at(nf::power::hydro), map)) lines.at(nf::power::hydro) = *line;
            // The hydro node lines the power page keeps; a file without them reads them as no
            // node, which a renumbering leaves so.
            if (lines.size() > nf::power::hydroHeadNode)
                lines.at(nf::power::hydroHeadNode) = hm::formatPrintf("%i", record.HydroHead);
            if (lines.size() > nf::power::hydroTailNode)
                lines.at(nf::power::hydroTailNode) = hm::formatPrintf("%i", record.HydroTail);
        }
        // Hands the finished text, with number and link lines set, back to the caller. It has to
        // be copied before the move in the next statement.
        if (old == 0) *newFile = lines;
        batch.write(path, std::move(lines));
        out.records[static_cast<std::size_t>(j)] = std::move(record);
    }

    // A link that loses either end is dropped, and the rest keep their priority and weight. After
    // deleting node 3, a link from 3 to 5 is gone and one from 4 to 5 runs from 3 to 4. The test
    // for removed ends comes first so that map is asked only about nodes that remain.
    out.links.clear();
    for (const SourceLink& l : net.links) {
        if (map.removed(l.from) || map.removed(l.to)) continue;
        out.links.push_back({map.map(l.from), map.map(l.to), l.priority, l.weight});
    }
    // Queued on every renumbering, even when no link is left.
    batch.write(projectFilePath(net.projectFolder, "source.txt"), sourceLinkFile(out.links));

    out.meta = net.meta;
    // Bounded by the file's own length as well, so a projectmeta.txt that ends before the last
    // preset is accepted. Preset lines for which renumberPresetLine returns nothing stay as they
    // are.
    for (std::size_t line = hm::projectmeta::kFirstPresetLine;
         line < hm::projectmeta::kFirstPresetLine + hm::projectmeta::kPresetCount && line < out.meta.size(); ++line) {
        if (auto preset = renumberPresetLine(out.meta.at(line), map)) {
            if (*preset != out.meta.at(line)) out.metaChanged = true;
            out.meta.at(line) = *preset;
        }
    }
    if (out.metaChanged) batch.write(projectFilePath(net.projectFolder, "projectmeta.txt"), out.meta);

    features.at(hm::kFeatureCountLine) = hm::formatPrintf("%i", count);
    // Copied for the in-memory tables before the batch takes the lines by move.
    out.features = features;
    batch.write(projectFilePath(net.projectFolder, "features.txt"), std::move(features));
    return std::nullopt;
}

// Call only after a successful commit. Every entry becomes a newly allocated LayoutNode, so
// pointers or references to the former records are invalid afterwards.
void adopt(NetworkRefs& net, Renumbered& r) {
    const std::int32_t count = static_cast<std::int32_t>(r.records.size()) - 1;
    for (std::int32_t j = 1; j <= count; ++j)
        net.table[static_cast<std::size_t>(j)] = std::make_unique<LayoutNode>(std::move(r.records[static_cast<std::size_t>(j)]));
    // Has work only after a deletion: going from 10 nodes to 9 resets slot 10. It compares with
    // the old nodeCount, so it must run before that is overwritten.
    for (std::int32_t j = count + 1; j <= net.nodeCount && j < kNodeTableSize; ++j)
        net.table[static_cast<std::size_t>(j)].reset();
    net.nodeCount = count;
    net.features = std::move(r.features);
    net.links = std::move(r.links);
    if (r.metaChanged) net.meta = std::move(r.meta);
}

// Checks a request to add a node: the project's node names, a node kind with a file
// template, a typed name usable in a file name and not taken (in any case), a position of
// 1 or more and room in the table. Returns the kind's template with the new file's name in
// the result, or null with the result's outcome and message set.
const NodeType* checkAddRequest(const NetworkRefs& net, const AddNodeRequest& request, AddResult& result) {
    // Like the template check after it, this leaves the outcome at its default, Failed, and sets
    // only the message.
    if (auto error = checkFeatures(net)) {
        result.message = *error;
        return nullptr;
    }
    const NodeType* t = nodeFileTemplate(request.kind);
    if (!t) {
        result.message = "No node file template for node kind " + std::to_string(request.kind);
        return nullptr;
    }
    std::optional<std::string> name = nodeNameForFile(request.typedName);
    if (!name) {
        result.outcome = AddOutcome::BadName;
        result.message = "A node name may hold only letters, digits, \"_\", \"-\" and \".\"";
        return nullptr;
    }
    // Set before the duplicate test, so a DuplicateName result, which carries no message, still
    // tells the caller which file name was taken.
    result.fileName = std::string(t->prefix) + *name + ".txt";
    // Compares complete file names, prefix included. Names that differ only in case count as taken
    // because some file systems treat them as one file.
    for (std::int32_t k = 1; k <= net.nodeCount; ++k) {
        if (sameNameIgnoringCase(net.features.at(static_cast<std::size_t>(k)), result.fileName)) {
            result.outcome = AddOutcome::DuplicateName;
            return nullptr;
        }
    }
    if (request.positionValue < 1) {
        result.outcome = AddOutcome::BadPosition;
        result.message = "The adding position must be 1 or more";
        return nullptr;
    }
    // Checked for both appending and inserting, so the new last number, nodeCount + 1, is at most
    // kMaxNodes.
    if (net.nodeCount >= kMaxNodes) {
        result.outcome = AddOutcome::TableFull;
        result.message = hm::formatPrintf("No node can be added: a project holds at most %i nodes", kMaxNodes);
        return nullptr;
    }
    return t;
}

// The layout record of a new node numbered `number`: linked to nothing yet.
LayoutNode newNodeRecord(const AddNodeRequest& request, const std::string& fileName, std::int32_t number) {
    LayoutNode record;
    record.Kind = request.kind;
    record.IsStorage = request.storageFlag;
    record.FileName = fileName;
    record.Number = number;
    record.WorldX = request.worldX;
    record.WorldY = request.worldY;
    record.ScreenX = request.screenX;
    record.ScreenY = request.screenY;
    record.IconIndex = newNodeIconIndex(request.kind, 0);
    record.DiversionOptions = request.kind == kTypeOffstream ? 1 : 0;
    // HydroHead and HydroTail are not set here and keep the defaults of LayoutNode.
    record.StormwaterTo = record.DrainageTo = record.GreySewerTo = record.BlackSewerTo = kNoNode;
    record.PowerFrom = kNoNode;
    return record;
}

// Adds the node after the last: its file and features.txt are written, nothing else
// already on disk changes.
std::optional<std::string> appendNode(NetworkRefs& net, const LayoutNode& record, hm::TextLines lines,
                                      hm::TextLines features, const std::filesystem::path& newPath) {
    const std::int32_t p = record.Number;
    rewriteLinkLines(lines, p, record);
    // Node p is features.txt line p: blank lines an editor left after the last node go.
    features.lines().resize(static_cast<std::size_t>(p));
    features.add(record.FileName);
    features.at(hm::kFeatureCountLine) = hm::formatPrintf("%i", p);
    FileBatch batch;
    batch.write(newPath, std::move(lines));
    // Passed as a copy, because net.features takes over the original after the commit.
    batch.write(projectFilePath(net.projectFolder, "features.txt"), features);
    if (auto error = batch.commit(net.refused)) return error;
    net.table[static_cast<std::size_t>(p)] = std::make_unique<LayoutNode>(record);
    net.nodeCount = p;
    net.features = std::move(features);
    return std::nullopt;
}

// Adds the node before node `record.Number`: the nodes from there on move up by one, with
// every file that names them.
std::optional<std::string> insertNode(NetworkRefs& net, const LayoutNode& record, hm::TextLines& lines,
                                      hm::TextLines features) {
    const std::int32_t count = net.nodeCount;
    const std::int32_t p = record.Number;
    const NodeNumberMap map = NodeNumberMap::insertion(count, p);
    // Runs from 0 to count + 1. No old node maps to p, so slot p keeps its 0, which marks the new
    // node for renumber. With 4 nodes and p = 2 the result is 0, 1, 0, 2, 3, 4.
    std::vector<std::int32_t> order(static_cast<std::size_t>(count) + 2, 0);
    for (std::int32_t v = 1; v <= count; ++v) order[static_cast<std::size_t>(map.map(v))] = v;
    features.lines().insert(features.lines().begin() + p, record.FileName);
    Renumbered r;
    FileBatch batch;
    if (auto error = renumber(net, map, order, &record, &lines, std::move(features), r, batch)) return error;
    if (auto error = batch.commit(net.refused)) return error;
    adopt(net, r);
    return std::nullopt;
}

}  // namespace

AddResult addNode(NetworkRefs net, const AddNodeRequest& request) {
    AddResult result;
    const NodeType* t = checkAddRequest(net, request, result);
    if (!t) return result;

    const std::filesystem::path templatePath =
        hm::locateIn(hm::joinPath(request.dataFolder, "files").string(), std::string(t->templateName()))
            .value_or(hm::joinPath(request.dataFolder, "files") / std::string(t->templateName()));
    hm::TextLines lines;
    // Besides the fixed minimum, the template must hold the kind's link lines, because
    // rewriteLinkLines sets them later outside the try block below.
    if (auto error = loadNodeFile(templatePath, std::max<std::size_t>(12, linkLinesNeeded(request.kind)), lines)) {
        result.message = *error;
        return result;
    }

    const std::int32_t count = net.nodeCount;
    // With 5 nodes, position 3 inserts before node 3, while 6 and 40 both append as node 6.
    const std::int32_t p = request.positionValue <= count ? request.positionValue : count + 1;
    const LayoutNode record = newNodeRecord(request, result.fileName, p);
    // A template too short for a line set here raises FileError. It is turned into a Failed result
    // before any project file is touched.
    try {
        setCreationLines(lines, p, request.worldX, request.worldY, request.kind, request.defaultRain,
                         request.defaultEvap);
    } catch (const hm::FileError& e) {
        result.message = std::string(e.what()) + " - " + templatePath.string();
        return result;
    }

    hm::TextLines features = net.features;
    // Cuts surplus lines after the last node. checkFeatures has ensured at least count + 1 lines,
    // so this never pads with empty names.
    features.lines().resize(static_cast<std::size_t>(count) + 1);
    const std::filesystem::path newPath = hm::joinPath(net.projectFolder, result.fileName);
    std::optional<std::string> error = p == count + 1
                                           ? appendNode(net, record, std::move(lines), std::move(features), newPath)
                                           : insertNode(net, record, lines, std::move(features));
    if (error) {
        result.message = *error;
        return result;
    }
    result.outcome = AddOutcome::Added;
    result.number = p;
    return result;
}

EditResult deleteNode(NetworkRefs net, std::int32_t k) {
    if (auto error = checkFeatures(net)) return {false, *error};
    if (k < 1 || k > net.nodeCount)
        return {false, hm::formatPrintf("There is no node %i to delete (nodes 1 to %i)", k, net.nodeCount)};
    const std::int32_t count = net.nodeCount;
    const NodeNumberMap map = NodeNumberMap::deletion(count, k);
    std::vector<std::int32_t> order(static_cast<std::size_t>(count), 0);
    // Node k is skipped because it has no new number. Deleting 2 of 4 nodes gives 0, 1, 3, 4: no
    // slot after the first is 0, so renumber never uses the null pointers it is given.
    for (std::int32_t v = 1; v <= count; ++v)
        if (v != k) order[static_cast<std::size_t>(map.map(v))] = v;
    hm::TextLines features = net.features;
    features.lines().resize(static_cast<std::size_t>(count) + 1);
    // Has to be worked out before the erase below, after which line k names the following node.
    const std::filesystem::path deadPath =
        projectFilePath(net.projectFolder, features.at(static_cast<std::size_t>(k)));
    features.lines().erase(features.lines().begin() + k);
    Renumbered r;
    FileBatch batch;
    if (auto error = renumber(net, map, order, nullptr, nullptr, features, r, batch)) return {false, *error};
    // The file goes only after all the renames, so a failed write leaves it in place. It is never
    // loaded or rewritten, so a refusal of this file does not block deleting its node.
    batch.remove(deadPath);
    if (auto error = batch.commit(net.refused)) return {false, *error};
    adopt(net, r);
    return {};
}

// Equal numbers are not a special case: o = n passes the range check and the files are loaded and
// written as for a real move.
EditResult changeNodeNumber(NetworkRefs net, std::int32_t o, std::int32_t n) {
    if (auto error = checkFeatures(net)) return {false, *error};
    if (o < 1 || o > net.nodeCount || n < 1 || n > net.nodeCount)
        return {false, hm::formatPrintf("Node numbers run from 1 to %i: %i cannot become %i", net.nodeCount, o, n)};
    const std::int32_t count = net.nodeCount;
    const NodeNumberMap map = NodeNumberMap::move(count, o, n);
    std::vector<std::int32_t> order(static_cast<std::size_t>(count) + 1, 0);
    // With 5 nodes, giving node 2 the number 4 moves 3 to 2 and 4 to 3, so the order becomes 0, 1,
    // 3, 4, 2, 5.
    for (std::int32_t v = 1; v <= count; ++v) order[static_cast<std::size_t>(map.map(v))] = v;
    hm::TextLines features = net.features;
    features.lines().resize(static_cast<std::size_t>(count) + 1);
    // Reads from net.features and not from the copy, whose earlier lines this loop has already
    // overwritten.
    for (std::int32_t j = 1; j <= count; ++j)
        features.at(static_cast<std::size_t>(j)) = net.features.at(static_cast<std::size_t>(order[static_cast<std::size_t>(j)]));
    Renumbered r;
    FileBatch batch;
    if (auto error = renumber(net, map, order, nullptr, nullptr, features, r, batch)) return {false, *error};
    if (auto error = batch.commit(net.refused)) return {false, *error};
    adopt(net, r);
    return {};
}

}  // namespace hm::fe
