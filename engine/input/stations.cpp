/*
 * Turns the names that node files give for climate files, grid cells and evaporation files into
 * entry numbers of the tables in StationTables. The three registrations share one search-or-append
 * helper, and entry 0 stands for no station. The two file registrations also note which node named
 * the file, taken from CurrentNamer, so that must be set before they are called.
 */
#include "engine/input/stations.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// Searches entries 1 to count and appends only a new name: with a count of 2 it becomes entry 3.
// Entry number limit is itself written, so limit must be below N.
template <std::size_t N>
std::int32_t registerName(std::array<std::string, N>& names, std::int32_t& count,
                          const std::string& name, std::int32_t limit, const char* full) {
    for (std::int32_t i = 1; i <= count; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    // Tested after the search, so a full table still finds the names it holds, and before the
    // count changes, so a throw leaves the table as it was.
    if (count >= limit) throw std::runtime_error(full);
    ++count;
    names[static_cast<std::size_t>(count)] = name;
    return count;
}

}  // namespace

// ClimateAt and EvapAt fall back on entry 0 for an index out of range, so both vectors must hold
// it from the start.
StationTables::StationTables() {
    ClimateStation none;
    none.Name = "no rainfall";
    Climate.push_back(none);
    EvapStation noEvap;
    noEvap.Name = "none";
    Evap.push_back(noEvap);
}

std::int32_t RegisterClimateStationFile(StationTables& t, const std::string& name) {
    if (name == "none") return 0;
    const std::int32_t before = t.ClimateStationCount;
    const std::int32_t entry = registerName(t.ClimateStationNames, t.ClimateStationCount, name, kStationEntries - 1,
                                            "Too many rainfall and climate stations - maximum of 34");
    const auto e = static_cast<std::size_t>(entry);
    // The count moves only when the name was appended, so a later node never replaces the first
    // namer.
    if (t.ClimateStationCount != before) t.ClimateStationNamers[e] = t.CurrentNamer;
    // Set by whichever rain-reading node comes along and not cleared here, so the order of the
    // nodes does not matter.
    if (!t.CurrentNamer.FlowSeries) t.ClimateStationRainNamed[e] = true;
    std::vector<StationNamer>& all = t.ClimateStationAllNamers[e];
    // Node 0 is no known node and is not listed; a node that names the file twice is listed once.
    if (t.CurrentNamer.Node > 0 &&
        std::none_of(all.begin(), all.end(), [&](const StationNamer& n) { return n.Node == t.CurrentNamer.Node; }))
        all.push_back(t.CurrentNamer);
    return entry;
}

// The pair is matched by its text: east 3 and north 12 give "3E12N", and the same pair again
// returns the same entry.
std::int32_t RegisterGridCell(StationTables& t, std::int32_t east, std::int32_t north) {
    return registerName(t.GridCellNames, t.GridCellCount, formatPrintf("%iE%iN", east, north),
                        kStationEntries - 1, "Too many rainfall grid cells - maximum of 34");
}

std::int32_t RegisterEvapStation(StationTables& t, const std::string& name) {
    if (name == "none") return 0;
    const std::int32_t before = t.EvapStationCount;
    const std::int32_t entry = registerName(t.EvapStationNames, t.EvapStationCount, name, kStationEntries - 1,
                                            "Too many evaporation stations - maximum of 34");
    if (t.EvapStationCount != before) t.EvapStationNamers[static_cast<std::size_t>(entry)] = t.CurrentNamer;
    return entry;
}

}  // namespace hm::engine
