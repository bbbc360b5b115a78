/*
 * Checks town set names, turns a name into a file path under the program folder, lists the sets
 * found there and merges a set's lines into a node's. The path builder and the listing apply the
 * same name check, so the list leaves out files whose names the path builder would refuse. Nothing
 * here keeps state, and a refusal comes back as an empty optional.
 */
#include "frontend/gui/editor/town_sets.h"
#include "platform/core/node_layouts/town.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

bool validTownSetName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    // The cast is needed because std::isalnum is undefined for a negative char, which a byte above
    // 127 can be.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

bool reservedTownSetName(std::string_view name) {
    static constexpr std::string_view reserved = "_base";
    return name.size() == reserved.size() &&
           std::equal(name.begin(), name.end(), reserved.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::optional<std::filesystem::path> townSetPath(const std::filesystem::path& programFolder, std::string_view name) {
    if (!validTownSetName(name)) return std::nullopt;
    const std::filesystem::path folder = (programFolder / "files").lexically_normal();
    std::filesystem::path path = (folder / ("twn2_" + std::string(name) + ".txt")).lexically_normal();
    if (path.parent_path() != folder) return std::nullopt;
    return path;
}

std::vector<std::string> listTownSets(const std::filesystem::path& setsFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list; an error while stepping ends
    // the loop with the names found so far.
    for (std::filesystem::directory_iterator it(setsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string file = it->path().filename().string();
        // The 9 is five characters of prefix and four of ending: "twn2_ab.txt" has 11, so the name
        // is substr(5, 2), "ab".
        if (file.size() <= 9 || file.rfind("twn2_", 0) != 0 || file.substr(file.size() - 4) != ".txt") continue;
        const std::string name = file.substr(5, file.size() - 9);
        if (validTownSetName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return names;
}

std::optional<hm::TextLines> mergeTownSet(const hm::TextLines& node, const hm::TextLines& set) {
    // Both sizes are checked first because the copying below indexes both files by line number.
    // The result has the set's length, even when the node's file is longer.
    if (node.size() < kTownSetMinLines || set.size() < kTownNodeFileLines) return std::nullopt;
    hm::TextLines merged = set;
    for (std::size_t i = 0; i <= nf::town::dwellings; ++i) merged.at(i) = node.at(i);
    merged.at(nf::town::location) = node.at(nf::town::location);
    return merged;
}

}  // namespace hm::fe
