#pragma once
// Everything one engine run works on: the settings, the project's folders, the node and
// station tables, the status line and the open files. The phases of a run take it by
// reference, so a test can build one and run it in-process.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/driver/settings.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr int kMaxNodeNumbers = 800;  // node numbers 1..799

inline constexpr const char* kStatusWaiting = "Program waiting";
inline constexpr const char* kStatusCompleted = "Program completed correctly";

enum class StatusColour { TealOnWhite, WhiteOnRed };

// Per node number: the node's kind and its index within its kind's table, and the two
// node orders by position.
struct FeatureTable {
    std::array<std::int32_t, kMaxNodeNumbers> KindCode{};
    std::array<std::int32_t, kMaxNodeNumbers> KindIndex{};
    std::array<std::int32_t, kMaxNodeNumbers> DrainageSequence{};
    std::array<std::int32_t, kMaxNodeNumbers> SupplySequence{};
};

// The result files and traces the run writes. Every one is flushed and closed at the end
// of the run, whichever way it ends.
struct RunFileTable {
    OutFile Monthly;
    OutFile Annual;
    OutFile Summary;
    OutFile Daily;
    OutFile Hourly;
    OutFile Calibrate;
    OutFile Setup;

    // Closes every open file; returns the path of the first file whose writing failed,
    // or an empty text when all went well.
    std::string CloseAll();
};

struct RunContext {
    // The folder the program started in; program_init.txt is read from here.
    std::filesystem::path CurrentFolder;

    std::string ProjectFolder;
    std::string RainFolder;
    TextLines ProjectMetaLines;
    RunSettings Settings;
    // Set when projectmeta.txt could not be read: the run ends before simulating.
    bool SettingsFailed = false;

    std::array<std::string, 35> ClimateStationNames;
    std::array<std::string, 100> GridCellNames;
    std::array<std::string, 35> EvapStationNames;

    FeatureTable Features;
    std::int32_t FeatureCount = 0;

    std::string StatusText;
    StatusColour Colour = StatusColour::TealOnWhite;
    float YearCount = 0.0f;
    bool WarmUpOver = false;

    RunFileTable Files;
};

}  // namespace hm::engine
