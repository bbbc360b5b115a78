#pragma once
// The seventeen display quantities: the units each offers, the texts of the units panel's
// stepping buttons and presets, and the record of the choice in line 5 of projectmeta.txt.
// Plain data and functions; the main window's units panel shows them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

inline constexpr int kUnitQuantityCount = 17;

// The texts of one unit: long name, short name and factor text.
struct UnitTexts {
    std::string longName;
    std::string shortName;
    std::string factor;
    bool operator==(const UnitTexts&) const = default;
};

struct UnitQuantity {
    std::string caption;     // the row's label caption
    std::string label;       // object names of the row's controls
    std::string longEdit;
    std::string shortEdit;
    std::string factorEdit;
    std::string button;
    int slot;                // slot of the node editor's UnitFactors
    UnitTexts initial;       // texts before any project is opened
    std::vector<UnitTexts> units;  // the quantity's unit list, by index
    std::vector<UnitTexts> steps;  // positions of its ">>" button, where they differ
};

// The quantities in the order of line 5 and of the panel's rows.
const std::array<UnitQuantity, kUnitQuantityCount>& unitQuantities();

// Quantity numbers (0-based row order) that other code names.
enum UnitRow : int {
    kHouseTanks = 0, kTankWetland, kDams, kAquifer, kRainRunoff, kUrbanArea, kUrbanUse,
    kRuralArea, kSalinity, kDrainageFlow, kSupplyFlow, kLengthElev, kStoreArea, kInstnFlow,
    kPowerUnit, kCurrency, kCostPerVolume
};

using UnitIndexes = std::array<int, kUnitQuantityCount>;

// Reads line 5: seventeen fields of two characters, each read as the C library reads an
// integer (leading blanks, one sign, the digits up to the first other character), so "01",
// " 1", "1 " and "1x" give 1 and "-1" gives -1; a field with no digit first, or past the end
// of the line, gives 0.
UnitIndexes parseUnitLine(std::string_view line);

// Writes the indexes as "%2i" each, with every blank turned into the digit zero.
std::string formatUnitLine(const UnitIndexes& indexes);

// One press of a stepping button with N positions: the new index, and whether the
// position's texts are written (they are not for a negative new index).
struct StepResult {
    int index;
    bool writeTexts;
};
StepResult stepUnitIndex(int old, int positions);

// The factor a unit's texts give to the node editor (Currency gives 1 for every unit).
float unitFactorValue(int quantity, const UnitTexts& texts);

// The presets "Small", "Medium" and "Large" set the first twelve quantities.
enum class UnitPreset { Small = 0, Medium = 1, Large = 2 };
inline constexpr int kPresetQuantityCount = 12;
int presetIndex(UnitPreset preset, int quantity);
UnitTexts presetTexts(UnitPreset preset, int quantity);

}  // namespace hm::fe
