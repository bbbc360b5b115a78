#pragma once
// The project's own files that node readers read beside the node files (catch.txt,
// usedistribution.txt): found in the project folder as the project's files are found.

#include <string>

#include "platform/core/text_lines.h"

namespace hm::engine {

// The lines of `name` in `projectFolder`. A file that is missing or cannot be read throws
// hm::FileError "Cant open - <folder>/<name>: <reason>".
TextLines LoadProjectFile(const std::string& projectFolder, const std::string& name);

}  // namespace hm::engine
