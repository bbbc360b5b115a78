/*
 * Looks for the station and evaporation files a project names and words the refusals for
 * unsuitable names. One search serves all three public functions, so a file they accept or refuse
 * is the same file. The two refusal functions trim the name first and return a message to show, or
 * nothing when they have no objection.
 */
#include "frontend/core/evaporation_file.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/file_limits.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// The first match wins, so a copy in the project folder hides one of the same name in the
// rain-data folder. The rain-data folder itself is not searched, only its raindata folder.
std::optional<std::filesystem::path> findEvaporationFile(const std::string& projectFolder,
                                                         const std::string& rainFolder, const std::string& name) {
    std::vector<std::string> folders;
    if (!projectFolder.empty()) {
        folders.push_back(projectFolder);
        folders.push_back(joinPath(projectFolder, "raindata").string());
    }
    if (!rainFolder.empty()) folders.push_back(joinPath(rainFolder, "raindata").string());
    for (const std::string& folder : folders) {
        const std::optional<std::filesystem::path> found = locateIn(folder, name);
        std::error_code ec;
        // With the error code, a failed check counts as no match instead of throwing. A directory
        // of that name is passed over and the search goes on.
        if (found && std::filesystem::is_regular_file(*found, ec)) return found;
    }
    return std::nullopt;
}

// Whether the file's first character past leading blanks is "#", the mark of a station
// file's head line. Only the first line is read.
bool startsWithStationHead(const std::filesystem::path& path) {
    // A file's byte-order mark is dropped as every reader drops it; the first line is read
    // no further than the longest line of a project file.
    LineReader in;
    std::string line;
    bool tooLong = false;
    // A file that cannot be opened or yields no line counts as not a station file.
    if (!in.open(path) || !in.readLine(line, kLongestLine, tooLong)) return false;
    const std::size_t first = line.find_first_not_of(" \t");
    // A blank first line gives npos, which must be ruled out before indexing. "  # Gauge" counts
    // as a head line.
    return first != std::string::npos && line[first] == '#';
}

}  // namespace

// The name is used as given, so blanks around it must be trimmed by the caller.
std::optional<std::string> FindStationFile(const std::string& projectFolder, const std::string& rainFolder,
                                           const std::string& name) {
    const std::optional<std::filesystem::path> found = findEvaporationFile(projectFolder, rainFolder, name);
    if (!found) return std::nullopt;
    return found->string();
}

std::optional<std::string> RainFileNotFound(const std::string& projectFolder, const std::string& rainFolder,
                                            const std::string& name) {
    const std::string trimmed(TrimBlanks(name));
    std::string lowered = trimmed;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search comes last, so an empty name or "none" in any case never touches the disk.
    if (trimmed.empty() || lowered == "none" || FindStationFile(projectFolder, rainFolder, trimmed)) return std::nullopt;
    std::string places = projectFolder + ", " + joinPath(projectFolder, "raindata").string();
    if (!rainFolder.empty()) places += ", " + joinPath(rainFolder, "raindata").string();
    return "\"Set rainfall gauge\" " + trimmed + " is not found (looked for in " + places + ") - nothing was changed";
}

std::optional<std::string> StationFileAsEvaporation(const std::string& projectFolder, const std::string& rainFolder,
                                                    const std::string& name) {
    const std::string trimmed(TrimBlanks(name));
    if (trimmed.empty()) return std::nullopt;
    const std::optional<std::filesystem::path> found = findEvaporationFile(projectFolder, rainFolder, trimmed);
    // Nothing is also returned for a file that was not found, so an empty result does not prove
    // that the file exists or holds monthly values.
    if (!found || !startsWithStationHead(*found)) return std::nullopt;
    return trimmed +
           " is a station file, not a monthly evaporation file - a monthly evaporation file holds twelve values, "
           "one a line; daily evaporation is a column of the climate file, named as the rain file";
}

}  // namespace hm::fe
