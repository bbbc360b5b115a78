#include "frontend/core/evaporation_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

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
        if (found && std::filesystem::is_regular_file(*found, ec)) return found;
    }
    return std::nullopt;
}

// Whether the file's first character past leading blanks is "#", the mark of a station
// file's head line. Only the start of the file is read.
bool startsWithStationHead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char c = 0;
    while (in.get(c))
        if (c != ' ' && c != '\t') return c == '#';
    return false;
}

}  // namespace

std::optional<std::string> StationFileAsEvaporation(const std::string& projectFolder, const std::string& rainFolder,
                                                    const std::string& name) {
    const std::string trimmed(TrimBlanks(name));
    if (trimmed.empty()) return std::nullopt;
    const std::optional<std::filesystem::path> found = findEvaporationFile(projectFolder, rainFolder, trimmed);
    if (!found || !startsWithStationHead(*found)) return std::nullopt;
    return trimmed +
           " is a station file, not a monthly evaporation file - a monthly evaporation file holds twelve values, "
           "one a line; daily evaporation is a column of the climate file, named as the rain file";
}

}  // namespace hm::fe
