#pragma once
// Paths of project files. Projects made on Windows store names with backslashes, in any
// letter case, and sometimes with a drive letter; these helpers find such files here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

// Turns every backslash into a forward slash.
std::string toSlashes(std::string_view p);

// True for names such as "C:\data\rain.rai" or "d:/x".
bool isDriveLetterPath(std::string_view p);

// Joins a folder and a stored name with "/", after turning backslashes into slashes.
// An empty folder gives the name alone (relative to the current folder).
std::filesystem::path joinPath(std::string_view folder, std::string_view name);

// Finds an existing file or folder: the path as it stands, else the same path matched one
// component at a time without regard to letter case. Returns nothing when no match exists.
std::optional<std::filesystem::path> locate(const std::filesystem::path& p);

// Finds a file that a project names: a relative name is joined to the folder; a
// drive-letter name that does not exist here is tried by its file name in the folder.
std::optional<std::filesystem::path> locateIn(std::string_view folder, std::string_view stored);

// Finds a table file a node file names (a FEVA file): a name without its folder (any relative
// name) in the project folder, else from the current folder (the run folder the engine starts
// in, which the front end makes current too), so the project folder wins when both hold one;
// a full path as it stands, and a drive-letter path that does not exist here by its file name
// in the project folder. Both programs look such a file up through this one function.
std::optional<std::filesystem::path> locateTableFile(std::string_view projectFolder, std::string_view stored);

}  // namespace hm
