#pragma once
// The output window's copy of the display units (factor and unit name per quantity), and
// what each result unit code of the engine's files shows in the result grids.

#include <array>
#include <string>

#include "frontend/main/display_units.h"

namespace hm::fe {

struct UnitFactor {
    float factor = 0.0f;
    std::string name;
};

// One entry per display quantity (UnitRow order); only the fourteen quantities that the
// result views use are copied, the others stay 0 and empty.
struct OutputUnitFactors {
    std::array<UnitFactor, kUnitQuantityCount> quantities{};
    const UnitFactor& operator[](UnitRow row) const { return quantities[static_cast<std::size_t>(row)]; }
};

// Copies the factors (read as TextToFloatPlain reads an edit: an empty text shows "Null
// found in list" and gives 0) and the short unit names of the display units.
OutputUnitFactors LoadUnitFactors(const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The unit of a result column by its unit code: the unit name, the factor's text and the
// factor. Codes of a display quantity take its texts (the factor by the strict conversion:
// text that is no number raises hm::ConversionError); the others a fixed name and 1.
struct ResultUnit {
    std::string name;
    std::string factorText;
    float factor = 1.0f;
};
ResultUnit UnitFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

}  // namespace hm::fe
