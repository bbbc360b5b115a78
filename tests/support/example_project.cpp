/*
 * Reads a project's features.txt and converts between node files and node numbers, with each
 * lookup going through projectNodeFiles and reading the file afresh, so a number reflects the list
 * as it stands at the call.
 */
#include "tests/support/build_paths.h"
#include "support/example_project.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/feature_list.h"
#include "platform/core/text_lines.h"

namespace hmtest {
namespace fs = std::filesystem;

std::vector<std::string> projectNodeFiles(const fs::path& projectFolder) {
    const fs::path path = projectFolder / "features.txt";
    hm::TextLines features;
    if (!features.load(path)) throw std::runtime_error("cannot read " + path.string());
    const hm::FeatureList list = hm::ReadFeatureList(features);
    if (list.Refusal) throw std::runtime_error(path.string() + ": " + *list.Refusal);
    // Place 0 of Files is left out, so node 1 sits at index 0 of the result.
    return {list.Files.begin() + 1, list.Files.end()};
}

std::optional<int> listedNodeNumber(const fs::path& projectFolder, const std::string& file) {
    const std::vector<std::string> files = projectNodeFiles(projectFolder);
    const auto at = std::find(files.begin(), files.end(), file);
    if (at == files.end()) return std::nullopt;
    // Turns the index back into a node number: index 2 is node 3. A file listed twice gives its
    // first place.
    return static_cast<int>(at - files.begin()) + 1;
}

int projectNodeNumber(const fs::path& projectFolder, const std::string& file) {
    const std::optional<int> number = listedNodeNumber(projectFolder, file);
    if (!number) throw std::runtime_error((projectFolder / "features.txt").string() + " lists no " + file);
    return *number;
}

fs::path exampleFolder() { return fs::path(HM_EXAMPLES) / "data" / "example"; }

int exampleNodeCount() { return static_cast<int>(projectNodeFiles(exampleFolder()).size()); }

int exampleNodeNumber(const std::string& file) { return projectNodeNumber(exampleFolder(), file); }

}  // namespace hmtest
