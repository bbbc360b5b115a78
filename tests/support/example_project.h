#pragma once
// A project's nodes as the tests name them: by node file, with the node's number (its place
// in features.txt) and the node count read from the project itself. Tests that name nodes of
// the example project this way stay as they are when a node is added to it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hmtest {

// The node files that features.txt of a project folder lists, node 1 first, as both programs
// read it. Throws std::runtime_error when features.txt cannot be read or is refused.
std::vector<std::string> projectNodeFiles(const std::filesystem::path& projectFolder);
// The number of the node whose file is `file`: its place in features.txt; nothing when
// features.txt does not list it.
std::optional<int> listedNodeNumber(const std::filesystem::path& projectFolder, const std::string& file);
// The same for a file that features.txt must list: throws std::runtime_error when it does not.
int projectNodeNumber(const std::filesystem::path& projectFolder, const std::string& file);

// The example project of examples/data: its folder, its node count and a node's number.
std::filesystem::path exampleFolder();
int exampleNodeCount();
int exampleNodeNumber(const std::string& file);

}  // namespace hmtest
