#pragma once
// The rainfall-runoff models of catch.txt sets, one table with a column per use: how a
// stored set of a code is shown, which parameters loading a set marks as rain depths, and
// what choosing a model's box puts up (the two views differ for several models and each
// keeps its own names and marks), with the choice's default values.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace hm::fe {

inline constexpr int kRunoffParameterCount = 15;

struct RunoffModelView {
    int box;                           // model box ticked (1-10)
    int count;                         // parameters required
    std::vector<int> rainMarks;        // positions (1-15) whose factor is the rain factor
    std::vector<int> rainUnitLabels;   // positions whose unit label names the rain unit
    bool filePanel;                    // the set names a file ("RFRO file")
    std::vector<std::string> names;    // names of positions 1 to count
};

struct RunoffModelRow {
    int code;
    std::optional<RunoffModelView> stored;   // a stored set of this code on show
    std::vector<int> loadMarks;              // marks that loading a set of this code adds
    std::optional<RunoffModelView> choice;   // the model chosen by its box (codes 1-10)
    std::array<const char*, kRunoffParameterCount> defaults{};  // nullptr: the edit keeps its text
};

// The row of a model code, or nullptr for a code outside the table (0, 15 and above).
const RunoffModelRow* runoffModel(int code);

// Captions of the fifteen model boxes.
const std::array<const char*, kRunoffParameterCount>& runoffModelCaptions();

// Decimals of a shown parameter: 4 at position 13, 5 at position 5 of code 1 and position 8
// of code 6, 3 elsewhere.
int runoffParameterDecimals(int code, int position);

}  // namespace hm::fe
