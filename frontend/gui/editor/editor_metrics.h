#pragma once
// The node editor's layout numbers by screen density, and the reading of its display-unit
// factors from the main window's factor texts.

#include <array>
#include <string>

namespace hm::fe {

struct EditorMetrics {
    int WidthMargin = 16;
    int HeightMargin = 81;
    int HomeWidth = 290;
    int HomeHeight = 200;
    int PanelTop = 42;
    int HitRadius = 16;
    float DpiScale = 1.0f;
    bool operator==(const EditorMetrics&) const = default;
};

// 120, 144 and 168 dots per inch scale the sizes; any other density keeps the 96-dpi values.
EditorMetrics editorMetrics(int dotsPerInch);

inline constexpr int kUnitFactorCount = 17;
using UnitFactorArray = std::array<float, kUnitFactorCount>;

// The factors by slot (0 Conkl, 1 Conm2, 2 Conha, 3 Conlen, 4 Conrain, 5 Conmgl, 6 Condol,
// 7 Conml, 8 Coninst, 9 Conuuse, 10 Conhtank, 11 Conflow, 12 Consupply, 13 Congl, 14 Conda,
// 15 Conkwh, 16 Conpervol) from the factor texts by slot, read in the main window's order
// with TextToFloatChecked (one "Null found in list" per empty text); afterwards any factor
// below 1e-10 becomes 1. A text with no digit raises hm::ConversionError; the slots read
// before it keep their new values in `factors`.
void readUnitFactors(const std::array<std::string, kUnitFactorCount>& textsBySlot, UnitFactorArray& factors);

// Slot numbers of the factors the catchment pages use.
enum UnitFactorSlot : int {
    kConkl = 0, kConm2, kConha, kConlen, kConrain, kConmgl, kCondol, kConml, kConinst, kConuuse,
    kConhtank, kConflow, kConsupply, kCongl, kConda, kConkwh, kConpervol
};

}  // namespace hm::fe
