#pragma once
// Generated projects for the benchmarks: N rural catchments (SimHyd) each draining to a
// confluence junction, the junctions chained one into the next, fed by one daily rain and
// evaporation station, over a number of years.

#include <cstdint>
#include <filesystem>
#include <string>

namespace hm::bench {

struct NetworkShape {
    std::int32_t Catchments = 10;
    // Junctions; catchment i drains to junction (i - 1) mod Junctions.
    std::int32_t Junctions = 10;
    std::int32_t Years = 1;
    // Computation steps per day (the model's time step stays one day).
    std::int32_t SubSteps = 24;
    // Daily result series to select (at most the 30 a run can hold); 0 selects the first
    // junction's outflow only.
    std::int32_t Series = 0;
    // Numbering: with the flow, catchments come first and each junction drains to the next
    // number; against the flow, the outlet junction is node 1, each junction drains to the
    // number below it, and the catchments follow in reverse. The network is the same.
    bool AgainstFlow = false;
};

// Nodes of the shape: catchments then junctions.
inline std::int32_t NodeCount(const NetworkShape& s) { return s.Catchments + s.Junctions; }

// The node number of catchment i (1 to Catchments) and of junction k (1 to Junctions,
// counted from the most upstream; junction Junctions is the outlet) in the shape's numbering.
std::int32_t CatchmentNodeNumber(const NetworkShape& s, std::int32_t i);
std::int32_t JunctionNodeNumber(const NetworkShape& s, std::int32_t k);

// The most junctions a project may hold.
inline constexpr std::int32_t kMostJunctions = 100;

// Writes the project into root/proj and a program_init.txt into root naming it; root is
// emptied first. The run starts on 1 January 1990 and is assessed from its first day.
void WriteNetworkProject(const std::filesystem::path& root, const NetworkShape& shape);

// An empty project (no nodes, one year) in root/proj with its program_init.txt.
void WriteEmptyProject(const std::filesystem::path& root);

}  // namespace hm::bench
