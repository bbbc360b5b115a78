/*
 * Turns the user's display-unit texts into the names and factors shown in result grids and written
 * to exports. One path copies a fixed set of quantities into an OutputUnitFactors; the others
 * start from an engine unit code, look it up through unitCodeUse in one constant table, and let
 * that entry's flags choose between the user's texts and a fixed text. Test the flags before using
 * quantity as an index, because entries without a quantity hold -1. Factors are read in two ways:
 * strictly for the grids and the .csv export, plainly for the copy and the .flo scaling.
 */
#include "frontend/gui/output/unit_factors.h"

#include "frontend/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// The quantities copied, in the order of copying.
constexpr UnitRow kCopied[] = {kCurrency,   kSalinity,     kHouseTanks, kTankWetland, kDams,
                               kAquifer,    kDrainageFlow, kSupplyFlow, kRuralArea,   kUrbanArea,
                               kLengthElev, kRainRunoff,   kInstnFlow,  kPowerUnit};

// Codes 1 to 24 by their number; index 0 and any other code: no unit.
const std::array<UnitCodeUse, 25>& codeTable() {
    // Starts a code with all readers taking the user's texts; codes 7 and 20 then switch off
    // single flags.
    auto texts = [](int q) {
        UnitCodeUse u;
        u.quantity = q;
        u.gridTakesTexts = true;
        u.exportTakesTexts = true;
        u.floScales = true;
        return u;
    };
    auto fixed = [](const char* grid, const char* exportText) {
        UnitCodeUse u;
        u.gridName = grid;
        u.exportText = exportText;
        return u;
    };
    // Built once, on the first call, and shared afterwards, so the references that unitCodeUse
    // hands out stay valid.
    static const std::array<UnitCodeUse, 25> table = [&] {
        std::array<UnitCodeUse, 25> t{};
        t[1] = texts(kHouseTanks);
        t[2] = texts(kTankWetland);
        t[3] = texts(kDams);
        t[4] = texts(kAquifer);
        t[5] = texts(kRainRunoff);
        t[6] = texts(kUrbanArea);
        t[7] = texts(kUrbanUse);
        t[7].gridTakesTexts = false;  // the grids show "unknown", factor 1
        t[7].floScales = false;
        t[8] = texts(kRuralArea);
        t[9] = texts(kStoreArea);
        t[10] = texts(kSalinity);
        t[11] = texts(kDrainageFlow);
        t[12] = texts(kSupplyFlow);
        t[13] = texts(kInstnFlow);
        t[14] = texts(kLengthElev);
        t[15] = texts(kDrainageFlow);
        t[16] = texts(kCostPerVolume);
        t[17] = texts(kCurrency);
        t[18] = fixed("code", ",code");
        t[19] = fixed("unknown", ",unknown");
        t[20] = texts(kPowerUnit);
        t[20].floScales = false;  // energy goes to a flow file unscaled
        t[21] = fixed("Tonnes", ",tonnes");
        t[22] = fixed("$/kWh", ",$/kwh");
        t[23] = fixed("$", "");
        t[23].quantity = kCurrency;
        t[23].exportNameOnly = true;
        t[24] = fixed("$/kl", ",$/kL");
        return t;
    }();
    return table;
}

double strictFactor(const UnitTexts& t) { return strToFloat(TrimBlanks(t.factor)); }

// A factor as TextToFloatPlain reads it (its message and its error), kept as a double.
double plainFactor(std::string_view text) {
    // The float result serves only as the test for zero, so an empty text ends here with 0 and
    // does not reach strToFloat; other texts are converted a second time to keep the digits a
    // float would lose.
    if (TextToFloatPlain(text) == 0.0f) return 0.0;
    std::string_view t = TrimBlanks(text);
    t = hm::WithoutClosingSeparator(t);
    return strToFloat(t);
}

}  // namespace

OutputUnitFactors LoadUnitFactors(const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    OutputUnitFactors out;
    for (UnitRow row : kCopied) {
        const UnitTexts& t = unitTexts[static_cast<std::size_t>(row)];
        UnitFactor& f = out.quantities[static_cast<std::size_t>(row)];
        f.factor = plainFactor(t.factor);
        f.name = t.shortName;
    }
    return out;
}

ResultUnit UnitFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    const UnitCodeUse& u = unitCodeUse(code);
    // Code 7 leaves here although it has a quantity: the flag decides, not the quantity.
    if (!u.gridTakesTexts) return {u.gridName, "1", 1.0f};
    const UnitTexts& t = unitTexts[static_cast<std::size_t>(u.quantity)];
    return {t.shortName, t.factor, strictFactor(t)};
}

const UnitCodeUse& unitCodeUse(int code) {
    const auto& table = codeTable();
    // Codes such as 0, 25 or -1 get entry 0, whose defaults give "unknown" and factor 1.
    return code >= 1 && code <= 24 ? table[static_cast<std::size_t>(code)] : table[0];
}

ExportUnit ExportUnitHeader(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    const UnitCodeUse& u = unitCodeUse(code);
    if (u.exportTakesTexts) {
        const UnitTexts& t = unitTexts[static_cast<std::size_t>(u.quantity)];
        return {"," + t.shortName, strictFactor(t)};
    }
    // Code 23 with the short name "AUD" gives ",AUD" and 1.0, whatever the currency factor is.
    if (u.exportNameOnly) return {"," + unitTexts[static_cast<std::size_t>(u.quantity)].shortName, 1.0};
    return {u.exportText, 1.0};
}

double FloFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    const UnitCodeUse& u = unitCodeUse(code);
    if (!u.floScales) return 1.0;
    return plainFactor(unitTexts[static_cast<std::size_t>(u.quantity)].factor);
}

}  // namespace hm::fe
