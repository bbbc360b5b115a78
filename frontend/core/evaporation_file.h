#pragma once
// The monthly evaporation file a project names: a station file (a climate or rainfall file,
// whose first line starts with "#") named in its place is refused by the page that names it,
// before every new node takes it and the run stops on its head line.

#include <optional>
#include <string>

namespace hm::fe {

// The refusal of `name` as a monthly evaporation file when it is a station file, naming it;
// nothing when it is not (or is not found). It is sought where the engine seeks an
// evaporation file: the project folder, its raindata folder, then the raindata folder of
// the rain-data folder.
std::optional<std::string> StationFileAsEvaporation(const std::string& projectFolder, const std::string& rainFolder,
                                                    const std::string& name);

}  // namespace hm::fe
