#pragma once
// Adding, inserting, deleting and renumbering nodes on disk and in memory. Each operation
// reads every file it needs first, builds every new content in memory, writes them all
// beside their targets and only then renames them into place, features.txt last; when
// anything fails nothing on disk and nothing in the tables has changed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/supply_links.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project_open.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The parts of the open project that node edits read and change.
struct NetworkRefs {
    const std::string& projectFolder;
    hm::TextLines& features;  // line 0 the node count, line k node k's file name
    NodeTableEntries& table;
    std::int32_t& nodeCount;
    std::vector<SourceLink>& links;
    hm::TextLines& meta;  // projectmeta.txt
    // The files the project's opening refused (not read, or node files that do not fit
    // their kind): an edit that would write one is refused with the reason, before anything
    // is written.
    const RefusedFiles* refused = nullptr;
};

std::filesystem::path projectFilePath(const std::string& projectFolder, const std::string& name);

// Writes a set of files together: every content goes to a temporary file first; only when
// all are written are they renamed over their targets, in the order added. Files to
// remove go after the renames.
class FileBatch {
public:
    void write(std::filesystem::path path, hm::TextLines lines);
    void remove(std::filesystem::path path);
    // Nothing on success, else the message; on failure no target has changed. A target
    // among `refused` refuses the whole batch.
    std::optional<std::string> commit(const RefusedFiles* refused = nullptr);

private:
    std::vector<std::pair<std::filesystem::path, hm::TextLines>> writes_;
    std::vector<std::filesystem::path> removes_;
};

struct AddNodeRequest {
    std::string dataFolder;  // holds files/<template>
    std::int32_t kind = 0;
    std::int32_t storageFlag = 0;
    std::string typedName;       // as typed, blanks allowed
    std::int32_t positionValue = 0;  // the "Adding Position"
    int worldX = 0, worldY = 0, screenX = 0, screenY = 0;
    std::string defaultRain, defaultEvap;  // blanks already written as "_"
};

enum class AddOutcome { Added, DuplicateName, BadName, BadPosition, TableFull, Failed };

struct AddResult {
    AddOutcome outcome = AddOutcome::Failed;
    std::int32_t number = 0;  // the new node's number
    std::string fileName;
    std::string message;  // for BadName, BadPosition, TableFull and Failed
};

// The icon a new node of this kind is drawn with.
std::int32_t newNodeIconIndex(std::int32_t kind, std::int32_t fallback);

// Makes the node file from the kind's template and appends the node (a position above the
// node count) or inserts it at the position, renumbering every stored node number.
AddResult addNode(NetworkRefs net, const AddNodeRequest& request);

struct EditResult {
    bool ok = true;
    std::string message;  // why nothing was done
};

// Removes node k and its file; every later node moves down one.
EditResult deleteNode(NetworkRefs net, std::int32_t k);
// Gives node o the number n; the nodes between move one place toward o's old place.
EditResult changeNodeNumber(NetworkRefs net, std::int32_t o, std::int32_t n);

}  // namespace hm::fe
