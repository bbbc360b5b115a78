#pragma once
// Town sets: complete town node files kept as files/twn2_<name>.txt in the program folder,
// saved from a town node's page and loaded into any town node, which keeps its own lines
// 0 to 22 and 26. These are the plain parts: names, paths, the listing and the merge.
//
// A set name is 1 to 32 letters, digits, "_" or "-"; anything else is refused, so a name can
// never leave the sets' folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node_layouts/town.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// A node keeps its own lines 0 to 22 and 26 when a set is loaded, so it needs 27 lines; the
// set gives every other line, so it must hold a whole town node file (lines 0 to 68).
inline constexpr std::size_t kTownSetMinLines = nodefile::town::location + 1;
inline constexpr std::size_t kTownNodeFileLines = nodefile::town::kLineCount;

bool validTownSetName(std::string_view name);
// "_base" in any letter case: reserved, never saved.
bool reservedTownSetName(std::string_view name);
// The set's file in the program folder's "files" folder; nothing for a name that is not
// valid or a path that would not lie in that folder.
std::optional<std::filesystem::path> townSetPath(const std::filesystem::path& programFolder, std::string_view name);
// The names of the sets in the folder (the text between "twn2_" and ".txt" of every regular
// file so named with a valid name), in alphabetical order without regard to case.
std::vector<std::string> listTownSets(const std::filesystem::path& setsFolder);
// The node's lines after loading a set: the set's lines with the node's own lines 0 to 22
// and 26. Nothing when the node holds fewer than 27 lines or the set fewer than a town node
// file's 69.
std::optional<hm::TextLines> mergeTownSet(const hm::TextLines& node, const hm::TextLines& set);

}  // namespace hm::fe
