#pragma once
// Station set-up: the evaporation stations read whole, the regional rainfall grid and the
// climate station files opened with their heads read, and the nodes' station indices
// moved past the grid cells.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/kinds/run_context.h"

namespace hm::engine {

enum class SeriesKind { ClimateStation, Evaporation, Grid };

// The folders a series file of the kind is sought in, in order: the project folder and its
// raindata folder; then, for station files, the shared data folder's datafiles and raindata
// folders, and for evaporation files its raindata folder. The grid is sought only in the
// project's two folders. Folders that are not set are left out.
std::vector<std::string> SeriesSearchFolders(const RunContext& ctx, SeriesKind kind);

// The first of those folders that holds the named file as a regular file (letter case
// ignored). Throws RunFailure when that file is one the run writes (CheckInputFile).
std::optional<std::filesystem::path> FindSeriesFile(const RunContext& ctx, SeriesKind kind,
                                                    const std::string& name);

// The name of a station file in run number runNumber of a multiple run: the number is put
// in front of the first "." of the file name (rain.rai becomes rain3.rai); a name without
// "." is used unchanged. Folders in the name are left alone.
std::string MultipleRunName(const std::string& name, std::int32_t runNumber);

// Evaporation stations 1 to EvapStationCount, each read whole. Throws RunFailure with
// "Cant open (evp) ", the name and the node that names it (EvapStationNamedBy) when a file is
// in none of its places, and
// std::runtime_error naming the file when it holds no twelve monthly totals.
void SetUpEvapStations(RunContext& ctx);

// " (named by node K, <node file> line L)": the first node that names station file i (from
// 1), for the messages about the file; empty when no node is known.
std::string StationNamedBy(const RunContext& ctx, std::int32_t i);

// The same for evaporation file i (from 1), with the node file's evaporation line.
std::string EvapStationNamedBy(const RunContext& ctx, std::int32_t i);

// The one message of each station file whose rain, evaporation or flow values were held at
// 0 while the run read it (see NoteHeldValues), naming the node that names the file.
void ReportHeldStationValues(const RunContext& ctx);

// Climate station table: entry 0 "no rainfall", the grid cells, then the station files,
// each opened into RunFileTable with its head read; the trace lines go to asetup.csv.
// Throws RunFailure for a missing or headless grid, a node's cell that the grid does not
// hold, too many stations, or a missing station file (named with the node that names it);
// AbnormalTermination (after its message) for a refused time step word. A station file serves
// a project whose records a day (projectmeta.txt line 8) are a multiple or a whole part of its
// own; any other is refused by name with RunFailure.
void SetUpClimateStations(RunContext& ctx);

}  // namespace hm::engine
