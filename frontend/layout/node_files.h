#pragma once
// Node files as the layout writes them: the file name and template of each kind, the
// lines a new node file receives, and the link lines that a renumbering rewrites.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/main/node_table.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// What lines 10 and 11 of a new node file receive.
enum class CreationFiles {
    RainAndEvaporation,  // the default rain and evaporation files
    RainOnly,            // the default rain file and "none"
    None,                // "none" in both
};

struct NodeFileTemplate {
    std::int32_t kind;
    std::string_view prefix;        // such as "dam_"
    std::string_view templateName;  // in the data folder's "files" folder
    CreationFiles files;
};

// The template of a kind; nothing for a kind that has none.
const NodeFileTemplate* nodeFileTemplate(std::int32_t kind);

inline constexpr int kFormatYear = 2023;
// Node numbers the engine can hold.
inline constexpr std::int32_t kMaxNodes = 799;

// The name typed for a new node with its blanks written as "_", or nothing when the result
// is not one plain file-name component (only letters, digits, "_", "-" and ".").
std::optional<std::string> nodeNameForFile(std::string_view typed);

// The default rain or evaporation file as new nodes receive it: blanks written as "_".
std::string defaultFileName(std::string_view text);

// Puts the lines a new node file receives: number, format year, position and the default
// files of its kind. Raises hm::FileError when the template is shorter than line 11.
void setCreationLines(hm::TextLines& lines, std::int32_t number, int worldX, int worldY, std::int32_t kind,
                      const std::string& defaultRain, const std::string& defaultEvap);

// The link lines a kind keeps: line 15 (power source, not for power and operation nodes),
// 18 (stormwater, not for power nodes), 19 (kinds 1, 2, 7, 155, 203) and 20 and 21 (towns).
struct LinkLines {
    bool power = false, storm = false, drain = false, sewers = false;
};
LinkLines linkLinesOfKind(std::int32_t kind);

// How many lines a node file of this kind must hold for the link lines to be rewritten
// (power nodes: up to line 42, their hydro lines).
std::size_t linkLinesNeeded(std::int32_t kind);

// Writes the node's number on line 0 and its link lines from the record.
void rewriteLinkLines(hm::TextLines& lines, std::int32_t number, const LayoutNode& node);

}  // namespace hm::fe
