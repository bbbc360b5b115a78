/*
 * Holds the table of display quantities with their units and factors, and the functions that read,
 * write, step and preset a choice of unit. A choice is an index into a quantity's unit list:
 * parseUnitLine and formatUnitLine move the indexes between text and an array, stepUnitIndex
 * advances one, and presetIndex looks one up. The table is built once, on the first call of
 * unitQuantities(), and is constant afterwards. List order is therefore part of the stored format,
 * and inserting or moving a unit changes what saved indexes mean.
 */
#include "frontend/core/display_units.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

using U = UnitTexts;

// Each factor is the number of that unit in one base unit, the base being the entry with factor 1.
// One kilolitre is 0.001 megalitres, so 2500 kL shows as 2.5 ML. The same index can mean different
// units in different lists: 2 is Imp gallons for house tanks but gigalitres for tanks.
std::array<UnitQuantity, kUnitQuantityCount> makeQuantities() {
    const std::vector<U> houseTanks{{"kilolitres", "kL", "1.0"}, {"megalitres", "ML", "0.001"},
                                    {"Imp gallons", "gal", "220"}, {"US gallons", "gal_us", "264.2"}};
    const std::vector<U> tank{{"kilolitres", "kL", "1.0"},      {"megalitres", "ML", "0.001"},
                              {"gigalitres", "GL", "0.000001"}, {"Imp gallons", "gal", "220"},
                              {"Acre feet", "acft", "0.000811"}, {"US gallons", "gal_us", "264.2"}};
    const std::vector<U> dams{{"kilolitres", "kL", "1.0"},      {"megalitres", "ML", "0.001"},
                              {"gigalitres", "GL", "0.000001"}, {"Imp gallons", "gal", "220"},
                              {"Acrefeet", "acft", "0.000811"}, {"Million gallons", "Mgal", "0.00022"}};
    const std::vector<U> aquifer{{"kilolitres", "kL", "1.0"},      {"megalitres", "ML", "0.001"},
                                 {"gigalitres", "GL", "0.000001"}, {"Imp gallons", "gal", "220"},
                                 {"Acrefeet", "acft", "0.000811"}};
    const std::vector<U> rain{{"mm", "mm", "1.0"}, {"inch", "inch", "0.0394"}};
    const std::vector<U> urbanArea{{"sqmetre", "sqm", "1.0"}, {"sqfeet", "sqft", "10.765"}};
    const std::vector<U> urbanUse{{"kilolitres", "kilolitres", "1.0"}, {"litres", "litres", "1000"},
                                  {"gallons", "gallons", "220"}, {"USgallons", "USgallons", "263.9"}};
    // The base here is the hectare, while storeArea below counts from the square metre, so the
    // factors of the two area lists are not interchangeable.
    const std::vector<U> ruralArea{{"sqmetre", "sqm", "10000"}, {"hectare", "ha", "1.0"},
                                   {"sqkm", "sqkm", "0.01"},    {"sqfeet", "sqft", "107650"},
                                   {"acres", "acres", "2.47"},  {"sqmile", "sqmile", "0.00386"}};
    const std::vector<U> salinity{{"mg/L", "mg/L", "1.0"}, {"EC units", "EC", "1.67"},
                                  {"parts/million", "ppm", "1.0"}, {"grains/gall", "grains", "14.2538"}};
    const std::vector<U> drain{{"kL/day", "kL", "1.0"}, {"ML/day", "ML", "0.001"},
                               {"GL/day", "GL", "0.000001"}, {"gals/day", "gallons", "220"}};
    const std::vector<U> supply{{"kL/day", "kL", "1.0"},      {"ML/day", "ML", "0.001"},
                                {"GL/day", "GL", "0.000001"}, {"gals/day", "gallons", "220"},
                                {"L/day", "L", "1000"}};
    const std::vector<U> length{{"metres", "m", "1.0"}, {"feet", "ft", "3.281"}};
    const std::vector<U> storeArea{{"hectare", "ha", "0.0001"}, {"sqkm", "sqkm", "0.000001"},
                                   {"sqmetre", "sqm", "1.0"}, {"sqfeet", "sqft", "10.765"}};
    const std::vector<U> inst{{"cumecs", "cumecs", "1"},     {"l/sec", "l/sec", "1000"},
                              {"cusecs", "cusecs", "35.32"}, {"gall/min", "gall/min", "13198.2"},
                              {"gal_us/min", "gal_us/min", "15852"}};
    const std::vector<U> power{{"kWhrs", "kWh", "1.0"}, {"MWhrs", "MWh", "0.001"},
                               {"GWhrs", "GWh", "0.000001"}};
    const std::vector<U> currency{{"Aus $", "AU$", "1.0"}, {"US $", "US$", "1.0"},
                                  {"ENG pound", "pound", "1.0"}, {"Euro", "euro", "1.0"}};
    // The factors are those of the volume, as in the volume lists: one kilolitre is 0.001
    // megalitres or 264.2 US gallons.
    const std::vector<U> perVol{{"$/kilolitre", "$/kL", "1.0"},       {"$/megalitre", "$/ML", "0.001"},
                                {"$/gigalitre", "$/GL", "0.000001"},  {"$/million gallon", "$/Mgal", "0.00022"},
                                {"$/US gallon", "$/USgal", "264.2"}};

    // Stepping buttons whose texts differ from the unit lists.
    std::vector<U> drainSteps = drain;
    // Position 3 is the gallons entry of both flow lists; reordering either list means changing
    // the matching index here.
    drainSteps[3].shortName = "gals";
    std::vector<U> supplySteps = supply;
    supplySteps[3].shortName = "gals";
    const std::vector<U> powerSteps{{"kWh", "kWh", "1"}, {"MWh", "MWh", "0.001"}, {"GWh", "GWh", "0.000001"}};
    const std::vector<U> currencySteps{{"Aus $", "$Au", "1"}, {"US $", "$US", "1"}, {"ENG pound", "pound", "1"}};
    std::vector<U> perVolSteps = perVol;
    // Needs one text for each entry of perVol, in the same order, because the loop below runs to
    // the size of that list.
    const char* perVolShort[] = {"kL", "ML", "GL", "Mgal", "USgal"};
    for (std::size_t i = 0; i < perVolSteps.size(); ++i) perVolSteps[i].shortName = perVolShort[i];

    // Rows stand in the order of UnitRow, which is also the order of the fields in the stored
    // line. The slot number is separate: Dams is row 2 but slot 7, and no two rows share a slot.
    // The initial texts need not equal a list entry, as Length / Elev starts with "metre" where
    // its list has "m", so they cannot be used to find an index.
    return {{
        {"House Tanks", "Lht", "Unitsht", "Uhtank", "Conhtank", "Bht", 10, {"kilolitres", "kL", "1.0"}, houseTanks, houseTanks},
        {"Tank, Wetland", "Ltank", "Unittank", "Ukl", "Conkl", "Btank", 0, {"kilolitres", "kL", "1.0"}, tank, tank},
        {"Dams", "Ldam", "Unitdam", "Uml", "Conml", "Bdam", 7, {"megalitres", "ML", "0.001"}, dams, dams},
        {"Aquifer", "Laquif", "Unitaqu", "Ugl", "Congl", "Baquif", 13, {"megalitres", "ML", "0.001"}, aquifer, aquifer},
        {"Rain- Runoff", "Lrain", "Unitrain", "Urain", "Conrain", "Brain", 4, {"mm", "mm", "1.0"}, rain, rain},
        {"Urban Area", "Lua", "Unitua", "Um2", "Conm2", "Bua", 1, {"sqmetre", "sqm", "1.0"}, urbanArea, urbanArea},
        {"Urban use", "Luu", "Unituu", "Uuuse", "Conuuse", "Buu", 9, {"kilolitres", "kilolitres", "1.0"}, urbanUse, urbanUse},
        {"Rural Area", "Lra", "Unitra", "Uha", "Conha", "Bra", 2, {"hectare", "ha", "1.0"}, ruralArea, ruralArea},
        {"Salinity", "Lsal", "Unitsal", "Umgl", "Conmgl", "Bsal", 5, {"mg/L", "mg/L", "1.0"}, salinity, salinity},
        {"Drainage Flow", "Ldrain", "Unitdrain", "Uflow", "Conflow", "Bdrain", 11, {"kL/day", "kL", "1.0"}, drain, drainSteps},
        {"Supply Flow", "Lsupply", "Unitsupply", "Usupply", "Consupply", "Bsupply", 12, {"kL/day", "kL", "1.0"}, supply, supplySteps},
        {"Length / Elev", "Llen", "Unitlen", "Ulen", "Conlen", "Blen", 3, {"metres", "metre", "1.0"}, length, length},
        {"Store Area", "Lda", "Unitda", "Uda", "Conda", "Bda", 14, {"hectare", "ha", "0.0001"}, storeArea, storeArea},
        {"Instn Flow", "Linst", "Unitinst", "Uinst", "Coninst", "Binst", 8, {"cumecs", "cumecs", "1.0"}, inst, inst},
        {"Power Unit", "Lkwh", "Unitkwh", "Ukwh", "Conkwh", "Bkwh", 15, {"kWh", "kWh", "1.0"}, power, powerSteps},
        {"Currency", "Lcurrency", "Unitdol", "Udol", "Condol", "Bdol", 6, {"$A", "$Au", "1"}, currency, currencySteps},
        {"Cost per volume", "Lpervol", "Unitpervol", "Upervol", "Conpervol", "Bpervol", 16, {"$/kilolitre", "$/kl", "1"}, perVol, perVolSteps},
    }};
}

// Indexes of the presets for the first twelve quantities, in row order.
constexpr std::array<std::array<int, kPresetQuantityCount>, 3> kPresetIndexes{{
    {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0},  // Small
    {0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // Medium
    {0, 1, 2, 2, 0, 0, 0, 2, 0, 1, 1, 0},  // Large
}};

}  // namespace

const std::array<UnitQuantity, kUnitQuantityCount>& unitQuantities() {
    // Callers may keep the returned reference, since the static array lasts until the program
    // ends.
    static const std::array<UnitQuantity, kUnitQuantityCount> quantities = makeQuantities();
    return quantities;
}

// The values are not checked against the unit lists: two characters can give anything from -9 to
// 99, so a caller must test an index before using it. For example, "0001-1" gives 0, 1 and -1,
// then 0 for the other quantities.
UnitIndexes parseUnitLine(std::string_view line) {
    UnitIndexes out{};
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const std::size_t at = static_cast<std::size_t>(q) * 2;
        // The test keeps substr from throwing when the line ends before this field. A line of odd
        // length leaves its last field one character long.
        const std::string_view field = at < line.size() ? line.substr(at, 2) : std::string_view();
        // Read as the C library reads an integer: leading white space, one sign, then the
        // digits up to the first other character.
        std::size_t k = 0;
        while (k < field.size() && std::isspace(static_cast<unsigned char>(field[k]))) ++k;
        bool negative = false;
        // The index moves past either sign, but only a minus sets the flag.
        if (k < field.size() && (field[k] == '+' || field[k] == '-')) negative = field[k++] == '-';
        int value = 0;
        while (k < field.size() && field[k] >= '0' && field[k] <= '9') value = value * 10 + (field[k++] - '0');
        out[static_cast<std::size_t>(q)] = negative ? -value : value;
    }
    return out;
}

// Values from -9 to 99 fill exactly two characters and read back unchanged: 5 becomes "05" and -1
// stays "-1". A value outside that range takes three or more and shifts every later field out of
// place for parseUnitLine.
std::string formatUnitLine(const UnitIndexes& indexes) {
    std::string out;
    for (int v : indexes) out += formatPrintf("%2i", v);
    for (char& c : out)
        if (c == ' ') c = '0';
    return out;
}

StepResult stepUnitIndex(int old, int positions) {
    // The last position wraps to the first, and so does an index beyond it. With three positions,
    // 2 and 99 both give 0.
    if (old >= positions - 1) return {0, true};
    int next = old + 1;
    // From -1 the step reaches 0 and the texts are written; from -3 it reaches -2 and they are
    // not.
    return {next, next >= 0};
}

float unitFactorValue(int quantity, const UnitTexts& texts) {
    if (quantity == kCurrency) return 1.0f;
    // A factor text that does not read as a number counts as 1, which leaves values in the base
    // unit.
    return static_cast<float>(tryStrToFloat(texts.factor).value_or(1.0));
}

int presetIndex(UnitPreset preset, int quantity) {
    // The preset's enum value picks the row. The quantity must be below kPresetQuantityCount, as
    // neither index is checked. Large with kDams gives 2, which is gigalitres.
    return kPresetIndexes[static_cast<std::size_t>(preset)][static_cast<std::size_t>(quantity)];
}

UnitTexts presetTexts(UnitPreset preset, int quantity) {
    // The factor text here is "1" where the list has "1.0": the same number, but unequal when
    // UnitTexts are compared. Small is not special and takes index 1 from the table, litres.
    if (quantity == kUrbanUse && preset == UnitPreset::Medium) return {"kilolitres", "kilolitres", "1"};
    if (quantity == kUrbanUse && preset == UnitPreset::Large) return {"kilolitres", "kiloitres", "1"};
    const UnitQuantity& uq = unitQuantities()[static_cast<std::size_t>(quantity)];
    return uq.units[static_cast<std::size_t>(presetIndex(preset, quantity))];
}

}  // namespace hm::fe
