/*
 * Turns the display units, which are held as texts, into what the result views need, by two
 * separate routes. LoadUnitFactors converts the copied quantities in one go into a table indexed
 * by UnitRow, while UnitFactorForCode resolves one engine code on demand, straight from the texts.
 * The second route therefore also reaches kStoreArea and kCostPerVolume, which kCopied leaves out.
 */
#include "frontend/output/unit_factors.h"

#include "frontend/main/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// The quantities copied, in the order of copying.
constexpr UnitRow kCopied[] = {kCurrency,   kSalinity,     kHouseTanks, kTankWetland, kDams,
                               kAquifer,    kDrainageFlow, kSupplyFlow, kRuralArea,   kUrbanArea,
                               kLengthElev, kRainRunoff,   kInstnFlow,  kPowerUnit};

struct CodeUnit {
    int quantity;       // a UnitRow, or -1 for a fixed name
    const char* fixed;  // the fixed name
};

// Codes 7 and 19 have no case and give "unknown", as does any number outside 1 to 24; codes 11 and
// 15 share kDrainageFlow.
CodeUnit codeUnit(int code) {
    switch (code) {
    case 1: return {kHouseTanks, ""};
    case 2: return {kTankWetland, ""};
    case 3: return {kDams, ""};
    case 4: return {kAquifer, ""};
    case 5: return {kRainRunoff, ""};
    case 6: return {kUrbanArea, ""};
    case 8: return {kRuralArea, ""};
    case 9: return {kStoreArea, ""};
    case 10: return {kSalinity, ""};
    case 11: return {kDrainageFlow, ""};
    case 12: return {kSupplyFlow, ""};
    case 13: return {kInstnFlow, ""};
    case 14: return {kLengthElev, ""};
    case 15: return {kDrainageFlow, ""};
    case 16: return {kCostPerVolume, ""};
    case 17: return {kCurrency, ""};
    case 18: return {-1, "code"};
    case 20: return {kPowerUnit, ""};
    case 21: return {-1, "Tonnes"};
    case 22: return {-1, "$/kWh"};
    case 23: return {-1, "$"};
    case 24: return {-1, "$/kl"};
    default: return {-1, "unknown"};
    }
}

}  // namespace

OutputUnitFactors LoadUnitFactors(const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    OutputUnitFactors out;
    for (UnitRow row : kCopied) {
        const UnitTexts& t = unitTexts[static_cast<std::size_t>(row)];
        UnitFactor& f = out.quantities[static_cast<std::size_t>(row)];
        f.factor = TextToFloatPlain(t.factor);
        f.name = t.shortName;
    }
    return out;
}

ResultUnit UnitFactorForCode(int code, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    CodeUnit u = codeUnit(code);
    // A fixed name is not scaled: code 21 gives "Tonnes", "1" and 1.0. Returning here also keeps
    // -1 from being used as an index.
    if (u.quantity < 0) return {u.fixed, "1", 1.0f};
    const UnitTexts& t = unitTexts[static_cast<std::size_t>(u.quantity)];
    // The blanks are trimmed for the conversion only; the factor text returned keeps them.
    float factor = static_cast<float>(strToFloat(TrimBlanks(t.factor)));
    return {t.shortName, t.factor, factor};
}

}  // namespace hm::fe
