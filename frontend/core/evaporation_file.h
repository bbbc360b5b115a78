#pragma once
// The monthly evaporation file a project names: a station file (a climate or rainfall file,
// whose first line starts with "#") named in its place is refused by the page that names it,
// before every new node takes it and the run stops on its head line.

#include <optional>
#include <string>

namespace hm::fe {

// Where the engine seeks a station or evaporation file `name`: the project folder, its
// raindata folder, then the raindata folder of the rain-data folder; the first that holds it.
std::optional<std::string> FindStationFile(const std::string& projectFolder, const std::string& rainFolder,
                                           const std::string& name);
// The refusal of a default rain file typed on Project Information that is found nowhere the
// run looks ("\"Set rainfall gauge\" nofile.rai is not found in ... - nothing was changed");
// nothing for a file found, "none" or an empty name.
std::optional<std::string> RainFileNotFound(const std::string& projectFolder, const std::string& rainFolder,
                                            const std::string& name);

// The refusal of `name` as a monthly evaporation file when it is a station file, naming it;
// nothing when it is not (or is not found). It is sought where the engine seeks an
// evaporation file: the project folder, its raindata folder, then the raindata folder of
// the rain-data folder.
std::optional<std::string> StationFileAsEvaporation(const std::string& projectFolder, const std::string& rainFolder,
                                                    const std::string& name);

}  // namespace hm::fe
