#include "support/example_project.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_lines.h"

namespace hmtest {
namespace fs = std::filesystem;

std::vector<std::string> projectNodeFiles(const fs::path& projectFolder) {
    const fs::path path = projectFolder / "features.txt";
    hm::TextLines features;
    if (!features.load(path)) throw std::runtime_error("cannot read " + path.string());
    const std::optional<std::int32_t> count =
        features.empty() ? std::nullopt : hm::tryStrToInt(features.at(hm::kFeatureCountLine));
    if (!count || *count < 0) throw std::runtime_error(path.string() + ": the count line holds no node count");
    const auto listed = static_cast<std::size_t>(*count);
    if (features.size() <= listed)
        throw std::runtime_error(path.string() + ": " + std::to_string(listed) + " nodes counted, fewer listed");
    const auto first = features.lines().begin() + static_cast<std::ptrdiff_t>(hm::kFeatureCountLine + 1);
    return {first, first + static_cast<std::ptrdiff_t>(listed)};
}

std::optional<int> listedNodeNumber(const fs::path& projectFolder, const std::string& file) {
    const std::vector<std::string> files = projectNodeFiles(projectFolder);
    const auto at = std::find(files.begin(), files.end(), file);
    if (at == files.end()) return std::nullopt;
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
