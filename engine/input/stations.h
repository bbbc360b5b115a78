#pragma once
// Climate and evaporation stations: the records the node models read in their steps, the
// name tables the node readers fill while the project is read, and their registration.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/calendar.h"

namespace hm::engine {

inline constexpr int kStationEntries = 35;  // entry 0 and 34 more
inline constexpr int kGridCellNames = 100;
inline constexpr std::int32_t kAbsentColumn = 999;

// What a unit word of a station head measures: a depth, a flow or a volume a day, a
// salinity, a fraction (of cloud cover), a wind run (a distance or a speed), an energy, a
// power, another quantity (a temperature, a mass), or nothing ("none" or no unit field).
enum class UnitClass : std::uint8_t { None, Depth, Flow, Salinity, Fraction, WindRun, Energy, Power, Other };

// What a station's values held at 0 were (see NoteHeldValues): how many record lines held
// one, and the first of them.
struct HeldValues {
    std::int64_t Lines = 0;
    std::string First;  // "file line N (d-m-y): rain -5"
};

struct ClimateStation {
    std::string Name;
    std::int32_t ColumnCount = 0;
    bool HasRain = false, HasCloud = false, HasEvap = false, HasWind = false, HasTmax = false,
         HasTmin = false, HasPVin = false, HasWaterDemand = false, HasEnergyDemand = false;
    bool KeywordColumns = false;
    bool HasHeadLine = false;
    bool IsGridCell = false;
    std::int32_t FileSteps = 1;
    // Column index of each quantity, in the order rain, cloud, evap, wind, Tmax, Tmin,
    // PVin, waterdemand, energydemand; kAbsentColumn when the file has none.
    std::array<std::int32_t, 9> Columns{kAbsentColumn, kAbsentColumn, kAbsentColumn,
                                        kAbsentColumn, kAbsentColumn, kAbsentColumn,
                                        kAbsentColumn, kAbsentColumn, kAbsentColumn};
    // The kind of unit word the head gives each column, in the order of Columns: a flow (kL,
    // ML, GL and their daily forms, cumecs, cusecs), a depth (mm, inch), another unit, or
    // none. A station that only text inflows name (FlowSeries) reads a rain column without a
    // unit word, or a file without a head, as a flow.
    std::array<UnitClass, 9> ColumnUnits{};
    // The head line as written, and each column's unit word as written with whether the
    // unit table holds it; the head's judge names them.
    std::string HeadLine;
    std::array<std::string, 9> ColumnUnitWords{};
    std::array<bool, 9> ColumnUnitKnown{};
    bool FlowSeries = false;
    HeldValues Held;
    std::array<float, kHoursPerDay> RainSteps{};
    float RainDivisor = 1.0f;
    float RainDay = 0.0f;
    std::array<float, kHoursPerDay> CloudSteps{};
    float CloudDivisor = 1.0f;
    float CloudDay = 0.0f;
    std::array<float, kHoursPerDay> EvapSteps{};
    float EvapDivisor = 1.0f;
    float EvapDay = 0.0f;
    std::array<float, kHoursPerDay> WindSteps{};
    float WindDivisor = 1.0f;
    float WindDay = 0.0f;
    float Tmax = 20.0f;
    float Tmin = 20.0f;
    float TmaxDivisor = 1.0f;
    float TminDivisor = 1.0f;
    float PVin = 0.0f;
    float PVinDivisor = 1.0f;
    std::array<float, kHoursPerDay> WaterDemandSteps{};
    float WaterDemandDivisor = 1.0f;
    float WaterDemandDay = 0.0f;
    std::array<float, kHoursPerDay> EnergyDemandSteps{};
    float EnergyDemandDay = 0.0f;
    float EnergyDemandDivisor = 1.0f;
};

struct EvapStation {
    std::string Name;
    std::array<float, 12> MonthlyEvap{};
    std::array<float, 12> DailyEvap{};
};

// The node that names a station file: its number, its node file, and whether it reads the
// station's rain column as a flow (a text inflow). Node 0 when no node is known.
struct StationNamer {
    std::int32_t Node = 0;
    std::string File;
    bool FlowSeries = false;
    std::string Keyword;  // the node file's kind word, for what it reads of the station
};

// The name tables and the station records of one run. Entry 0 of each name table is
// unused; entry 0 of the records is "no rainfall" / "none".
struct StationTables {
    std::array<std::string, kStationEntries> ClimateStationNames;
    std::int32_t ClimateStationCount = 0;
    // The node being read while the node files are read, and for each station file the first
    // node that named it; RainNamed is set once a node that reads rain names it.
    StationNamer CurrentNamer;
    std::array<StationNamer, kStationEntries> ClimateStationNamers;
    std::array<bool, kStationEntries> ClimateStationRainNamed{};
    // Every node that names each station file, in the order they were read: the head is
    // judged for what each reads of it.
    std::array<std::vector<StationNamer>, kStationEntries> ClimateStationAllNamers;
    std::array<std::string, kGridCellNames> GridCellNames;
    std::int32_t GridCellCount = 0;
    std::array<std::string, kStationEntries> EvapStationNames;
    std::int32_t EvapStationCount = 0;
    // For each evaporation file the first node that named it.
    std::array<StationNamer, kStationEntries> EvapStationNamers;

    // ClimateStation entries: 0 "no rainfall", then the grid cells, then the station files.
    std::vector<ClimateStation> Climate;
    std::vector<EvapStation> Evap;

    StationTables();
    // The station a node's index names; entry 0 for an index outside the table. Inline: the
    // nodes look their stations up at every sub-step.
    const ClimateStation& ClimateAt(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Climate.size()) return Climate[0];
        return Climate[static_cast<std::size_t>(index)];
    }
    const EvapStation& EvapAt(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Evap.size()) return Evap[0];
        return Evap[static_cast<std::size_t>(index)];
    }
};

// Registration as the node readers do it. Each returns the entry number: 0 for the name
// "none", the number of an equal name already registered (letter case counts), or the
// number of the newly appended name. A table that is full throws std::runtime_error with
// a message naming the limit. A station or evaporation file's first namer is CurrentNamer.
std::int32_t RegisterClimateStationFile(StationTables& t, const std::string& name);
std::int32_t RegisterGridCell(StationTables& t, std::int32_t east, std::int32_t north);
std::int32_t RegisterEvapStation(StationTables& t, const std::string& name);

}  // namespace hm::engine
