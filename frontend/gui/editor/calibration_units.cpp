#include "frontend/gui/editor/calibration_units.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"

namespace hm::fe {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ObservedUnitClass classifyObservedUnit(std::string_view word) {
    struct Words {
        ObservedUnitClass cls;
        std::vector<const char*> words;
    };
    static const std::array<Words, 6> table{{
        {ObservedUnitClass::WaterVolume, {"ml", "kl", "gl", "kilolitre", "megalitre", "gigalitre"}},
        {ObservedUnitClass::WaterFlow,
         {"ml/d", "kl/d", "gl/d", "kilolitre/d", "megalitre/d", "gigalitre/d"}},
        {ObservedUnitClass::Energy, {"mwh", "twh", "gwh", "kwh", "wh"}},
        {ObservedUnitClass::Power,
         {"tw", "gw", "mw", "kw", "watt", "watts", "terawatt", "gigawatt", "megawatt", "kilowatt",
          "terawatts", "gigawatts", "megawatts", "kilowatts"}},
        {ObservedUnitClass::Depth, {"m", "metre", "meter", "metres", "meters", "feet", "ft"}},
        {ObservedUnitClass::Salinity, {"ec", "mgl"}},
    }};
    std::string w = lower(word);
    for (const auto& row : table)
        if (std::any_of(row.words.begin(), row.words.end(), [&](const char* x) { return w == x; }))
            return row.cls;
    return ObservedUnitClass::None;
}

std::optional<std::string> observedUnitWord(std::string_view firstLine) {
    std::vector<std::string> fields = SplitFields(firstLine, ",;:");
    if (fields.size() < 3) return std::nullopt;
    return fields[2];
}

int observedSeriesKind(ObservedUnitClass cls, bool assumed) {
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
        case ObservedUnitClass::WaterFlow: return assumed ? 1 : 2;
        case ObservedUnitClass::Energy:
        case ObservedUnitClass::Power: return assumed ? 6 : 7;
        case ObservedUnitClass::Salinity: return 4;
        case ObservedUnitClass::Depth: return 3;
        case ObservedUnitClass::None: break;
    }
    return 0;
}

}  // namespace hm::fe
