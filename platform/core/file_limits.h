#pragma once
// The limits both programs hold project files to, and the test of a file name that a
// project file may give for another file of the project folder.
//
// A node file, features.txt or projectmeta.txt is written by the editor and holds at most a
// few hundred short lines: a file far larger, or a line far longer, is damaged or no project
// file at all, and is refused by name without being read whole. Station and series files
// are not held to the file size (decades of hourly records are large), only to the line
// length.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace hm {

// The largest node file (and features.txt, projectmeta.txt), in bytes.
inline constexpr std::uintmax_t kLargestNodeFileBytes = 4u << 20;
// The longest line of any project text file, station and series files included.
inline constexpr std::size_t kLongestLine = 64u << 10;

// True for a bare file name inside the project folder: not empty, not "." or "..", and
// holding no separator (so neither "../x.txt" nor an absolute path nor "sub\\x.txt").
bool plainFileName(std::string_view name);

// A node file that features.txt lists on two lines (the names compared without regard to
// letter case, as the layout editor compares them) would be read as two nodes sharing one
// file. Given features.txt's lines and the lines that name node files (counted from 0),
// gives the message that names each file listed again and both of its lines, or nothing
// when every node file is listed once.
std::optional<std::string> repeatedNodeFileMessage(const TextLines& features, const std::vector<std::size_t>& fileLines);

// The outcome of loading a project file within the limits.
enum class LimitedLoadResult {
    Loaded,
    Unreadable,   // absent, not a regular file, or unreadable
    TooLarge,     // the file is larger than the byte limit
    LineTooLong,  // a line reached the line limit
};

struct LimitedLoad {
    LimitedLoadResult result = LimitedLoadResult::Unreadable;
    std::uintmax_t size = 0;    // the file's size in bytes (when it could be asked)
    std::size_t line = 0;       // the too-long line, from 0
    std::uintmax_t bytesRead = 0;  // how much of the file was read
};

// Loads `path` into `lines` as TextLines::load does, unless the file is larger than
// `largestBytes` (refused before anything is read) or a line grows past `longestLine`
// (refused as soon as the limit is reached, the rest not read). On any result but Loaded the
// lines are left empty.
LimitedLoad loadWithinLimits(TextLines& lines, const std::filesystem::path& path,
                             std::uintmax_t largestBytes = kLargestNodeFileBytes,
                             std::size_t longestLine = kLongestLine);

// The messages for the refusals, naming the file by `name`.
std::string fileTooLargeMessage(const std::string& name, std::uintmax_t size, std::uintmax_t largest);
std::string lineTooLongMessage(const std::string& name, std::size_t line, std::size_t longest);

}  // namespace hm
