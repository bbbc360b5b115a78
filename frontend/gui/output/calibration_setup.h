#pragma once
// Setting up a calibration without the window: the parameter sets of catch.txt, the names
// of each runoff model's parameters, the default range offered for a parameter, the four
// parameter lists (caldef1.txt to caldef4.txt) and the hand-over file calibsetup.txt.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace hm::fe {

inline constexpr int kCalibrationSets = 20;        // parameter sets 1 to 20
inline constexpr int kCalibrationParameters = 15;  // parameters 1 to 15 of a set
inline constexpr int kCalibrationListRows = 15;    // entries a list holds at most

// The model code and the fifteen values of each of the 20 parameter sets; all 0 until a
// catch.txt is loaded.
struct CatchSetTable {
    std::array<int, kCalibrationSets> model{};
    std::array<std::array<float, kCalibrationParameters>, kCalibrationSets> values{};
};

// Reads catch.txt: with a set count of 20, sets 1 to 20 with values 1 to 15; with 15, sets
// 1 to 15 with values 1 to 10 (the rest of the table stays). Any other count, or fewer set
// lines than the count, reads nothing. A set line with a malformed number raises
// hm::ConversionError and leaves the table as it was.
void LoadCatchSetTable(const hm::TextLines& catchLines, CatchSetTable& table);

// The name of parameter q (from 0) of a model: "none" past the model's list; nothing for a
// model code without names (the caption stays).
std::optional<std::string> ParameterName(int model, int q);
// The model label ("model - simhyd" ...); nothing for a code without one.
std::optional<std::string> ModelLabel(int model);

// What the page shows for a set and parameter number: the description and model label
// (nothing: leave as shown), the current value and the default range, half and one and a
// half times the value, the smaller as minimum ("%0.5f" each). A set outside 1 to 20 or a
// parameter outside 1 to 15 shows "none" and zeros, and cannot be added.
struct ParameterChoice {
    bool valid = false;
    std::optional<std::string> description;
    std::optional<std::string> model;
    std::string current, minimum, maximum;
};
ParameterChoice ChooseParameter(const CatchSetTable& table, int set, int parameter);

// One entry of a parameter list, as the list's cells show it.
struct CalibrationEntry {
    std::string description, set, parameter, current, minimum, maximum;
};

// caldefN.txt: the first line the entry count, then one entry a line. A load takes the
// entry lines present, up to the count and at most 15, each split at blanks into
// description, set, parameter, minimum and maximum (the current value " ").
std::vector<CalibrationEntry> ReadCalibrationList(const hm::TextLines& lines);

// The lines of a list file: the count, then " %s %i %i %8.5f %8.5f" per entry. Every cell is
// checked first: a set that is not a whole number from 1 to 20, a parameter not from 1 to
// 15, or a bound that is not a plain number gives nothing, and `problem` names the row.
std::optional<hm::TextLines> CalibrationListLines(const std::vector<CalibrationEntry>& entries, std::string& problem);

// The file name of list n (1 to 4): "caldef1.txt" ...
std::string CalibrationListName(int n);

// calibsetup.txt: the program folder, the project name, the list's file name.
hm::TextLines CalibrationSetupLines(const std::string& programFolder, const std::string& projectName, int list);

}  // namespace hm::fe
