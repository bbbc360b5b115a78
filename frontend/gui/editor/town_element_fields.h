#pragma once
// The element lines of a town node (line 47 + element, elements 0-11 and 13) and the
// element tabs that show them: which field goes to which edit, through which display factor
// and with how many decimals, both ways. Texts are keyed by the edit's object name; the
// use elements' "Use any external source" box is "CBdirect" ("1" or "0") and the pervious
// element's salinity model is "model" ("1" to "3").

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/editor/town_elements.h"

namespace hm::fe {

using TownFieldTexts = std::map<std::string, std::string>;

// One number field of an element line of a group and the box that shows it (by object
// name): the slot of its display factor (kTownNoFactor: none), the decimals it shows
// (kTownAsStored: the stored text as it stands) and whether it holds a whole number (a
// code, a set, a node, a salinity).
inline constexpr int kTownNoFactor = -1;
inline constexpr int kTownAsStored = -1;
struct TownElementField {
    int field;
    const char* control;
    int slot;
    int decimals;
    bool whole;
};
std::vector<TownElementField> townElementFields(TownGroup group);

// The tab texts of an element line in display units. A line shorter than its group reads
// raises hm::FileError ("List index out of bounds (n)"), except line 60, whose missing or
// empty fields read "0" as RebuildPerviousLine keeps them; a field with no number where a
// factor applies raises hm::ConversionError. Element lines split at ",", ";" and ":".
TownFieldTexts readTownElementLine(int element, std::string_view line, const UnitFactorArray& factors);

// The element line written from the tab texts ("%i" of the element, then the fields joined
// by ";", ":" at the end); for the pervious element (13) the fields 1-8 of line 60, keyed
// 1 to 8 as RebuildPerviousLine takes them, are in `perviousFields`. Text that is no number
// is written as "0" with the message; text with no digit at all raises hm::ConversionError;
// a "fraction tank can retain" that is not a number raises hm::ConversionError naming it.
std::string writeTownElementLine(int element, const TownFieldTexts& texts, const UnitFactorArray& factors);
std::map<int, std::string> perviousLineFields(const TownFieldTexts& texts, const UnitFactorArray& factors);

}  // namespace hm::fe
