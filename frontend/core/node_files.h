#pragma once
// Node files as the layout writes them: the file name and template of each kind, the
// lines a new node file receives, and the link lines that a renumbering rewrites.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The type whose template a new node of this type code is made from (its prefix, template
// name and creation files); nothing for a code that has none.
const NodeType* nodeFileTemplate(std::int32_t kind);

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

// The link lines a type keeps: line 15 (power source, not for power and operation nodes),
// 18 (stormwater, not for power nodes), 19 (towns, rural catchments, diversions and treatment
// plants) and 20 and 21 (towns). A code that is no type keeps lines 15 and 18.
LinkLines linkLinesOfKind(std::int32_t kind);

// How many lines a node file of this kind must hold for the link lines to be rewritten.
std::size_t linkLinesNeeded(std::int32_t kind);

// A node file short only of lines its engine reader does not need (nodeFileLinesNeeded) takes
// the lines it lacks of those its kind's layout holds (the lines its pages keep) from the
// kind's template in the data folder's "files" folder, as a new node of the kind holds them,
// so that its pages show and write them. The kind is line 5's keyword. A file short of lines
// the engine reads, or one whose template cannot be read, is left as it is.
void addLinesFromTemplate(hm::TextLines& lines, const std::string& dataFolder);

// Writes the node's number on line 0 and its link lines from the record.
void rewriteLinkLines(hm::TextLines& lines, std::int32_t number, const LayoutNode& node);

}  // namespace hm::fe
