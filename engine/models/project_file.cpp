/*
 * Finds a named file through the project folder lookup and returns its lines, or throws.
 */
#include "engine/models/project_file.h"

#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace hm::engine {

TextLines LoadProjectFile(const std::string& projectFolder, const std::string& name) {
    TextLines lines;
    const auto path = hm::locateIn(projectFolder, name);
    // The message names the joined path because a failed lookup leaves no path to show.
    if (!path || !lines.load(*path))
        throw hm::FileError("Cant open - " + hm::joinPath(projectFolder, name).string() + ": " +
                            hm::OpenFailureReason(path, hm::joinPath(projectFolder, name)));
    return lines;
}

}  // namespace hm::engine
