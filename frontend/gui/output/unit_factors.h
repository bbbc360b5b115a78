#pragma once
// The output window's copy of the display units (factor and unit name per quantity), and
// what each result unit code of the engine's files shows in the result grids.

#include <array>
#include <string>

#include "frontend/core/display_units.h"

namespace hm::fe {

struct UnitFactor {
    double factor = 0.0;
    std::string name;
};

// One entry per display quantity (UnitRow order); only the fourteen quantities that the
// result views use are copied, the others stay 0 and empty.
struct OutputUnitFactors {
    std::array<UnitFactor, kUnitQuantityCount> quantities{};
    const UnitFactor& operator[](UnitRow row) const { return quantities[static_cast<std::size_t>(row)]; }
};

// Copies the factors (read as TextToFloatPlain reads an edit: an empty text shows "Null
// found in list" and gives 0; a number is kept as a double) and the short unit names of the
// display units.
OutputUnitFactors LoadUnitFactors(const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The unit of a result column by its unit code: the unit name, the factor's text and the
// factor. Codes of a display quantity take its texts (the factor by the strict conversion:
// text that is no number raises hm::ConversionError); the others a fixed name and 1.
struct ResultUnit {
    std::string name;
    std::string factorText;
    double factor = 1.0;
};
ResultUnit UnitFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// What one result unit code means to each reader of result files. The grids, the .csv
// export, the .flo export and the daily statistics each take a code differently: the grids
// show code 7 as "unknown" with factor 1 where the .csv export takes the Urban use unit;
// the .flo export and the daily statistics scale by a display factor only for codes 1 to 6
// and 8 to 17; code 23 names the currency unit but keeps factor 1.
struct UnitCodeUse {
    int quantity = -1;            // the UnitRow whose texts the code takes, -1 for none
    const char* gridName = "unknown";  // the grids' fixed name when they do not take the texts
    bool gridTakesTexts = false;
    const char* exportText = ",unknown";  // the .csv units row's fixed text
    bool exportTakesTexts = false;  // ",<unit name>" and the factor edit's factor
    bool exportNameOnly = false;    // ",<unit name>" with factor 1 (code 23)
    bool floScales = false;         // the .flo export and the daily statistics scale
};
const UnitCodeUse& unitCodeUse(int code);

// The .csv export's unit text for a code (appended to the units row) and its factor (strict
// conversion of the factor edit, kept as a double). Codes without a unit append ",unknown" so
// that later unit names stay over their columns.
struct ExportUnit {
    std::string text;
    double factor = 1.0;
};
ExportUnit ExportUnitHeader(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The factor of a code in the .flo export and the daily statistics: the factor edit read as
// TextToFloatPlain reads it (kept as a double) for codes 1 to 6 and 8 to 17, else 1.
double FloFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

}  // namespace hm::fe
