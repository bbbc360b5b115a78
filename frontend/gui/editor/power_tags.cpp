/*
 * Turns energy source codes into node file lines and the text of those lines into values. A code
 * is looked up in the source table, the page mode picks one of the row's lines, and the line is
 * then cut into tagged items whose tag index chooses the slot each value lands in. The functions
 * keep no state, and -1, nullptr or nullopt stands for a source or line that cannot be read.
 */
#include "frontend/gui/editor/power_tags.h"

#include <cmath>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/grid_inclusion.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Calls `item(text)` for every item of a line, read without its end blanks as the engine reads
// it; a line without a final delimiter reads as if ":" followed it.
template <typename Fn>
void forEachItem(std::string_view line, Fn&& item) {
    if (line.empty()) return;  // an empty line holds no item
    for (const std::string_view text : TaggedItemsOfLine(line)) item(text);
}

}  // namespace

const EnergySource* energySourceByCode(int code) {
    // The table has one row for the four panel sets, under code 0, so codes 1-3 would find nothing
    // in the search below.
    if (code >= 0 && code <= 3) return &kEnergySources[0];
    for (const EnergySource& s : kEnergySources)
        if (s.code == code) return &s;
    return nullptr;
}

const EnergySource* energySourceByTab(int tabIndex) {
    for (const EnergySource& s : kEnergySources)
        if (s.tabIndex == tabIndex) return &s;
    return nullptr;
}

int sourceLine(int code, int mode) {
    const EnergySource* s = energySourceByCode(code);
    if (s == nullptr) return -1;
    const int line = mode == kPowerNodePage ? s->powerLine : s->domesticLine;
    if (line < 0) return -1;
    // Panel set 3 has code 2 and so gives the first panel line plus 2; the other sources have one
    // line each.
    return s->code == kSourceSolar ? line + code : line;
}

int sourceCostLine(int code, int mode) {
    const EnergySource* s = energySourceByCode(code);
    if (s == nullptr) return -1;
    return mode == kPowerNodePage ? s->powerCostLine : s->domesticCostLine;
}

bool SourceIncludedInLines(const hm::TextLines& lines, int code, int mode) {
    // The network has no energy line, so sourceLine would give -1 for it; its cost line is judged
    // instead.
    if (code == kSourceNetwork) {
        const int at = sourceCostLine(code, mode);
        return at >= 0 && hm::GridLineKeepsTheGrid(lines.at(static_cast<std::size_t>(at)));
    }
    const int at = sourceLine(code, mode);
    return at >= 0 && ReadEnergyLine(lines.at(static_cast<std::size_t>(at))).value_or(EnergyLineValues{}).included();
}

const char* supplyOrderName(int code) { return nodefile::power::SupplyCodeName(code); }

std::size_t PowerTagIndex(std::string_view tag) { return hm::EnergyItemTagIndex(tag); }

std::optional<EnergyLineValues> ReadEnergyLine(std::string_view line) {
    // The length counts the delimiter: "on01" alone is not read, while "on01:" is.
    if (line.size() <= 4) return std::nullopt;
    EnergyLineValues v;
    forEachItem(line, [&v](std::string_view item) {
        const std::string_view value = ItemValue(item);
        const std::size_t index = PowerTagIndex(ItemTag(item));
        v.present[index] = true;
        // The four shade tags have consecutive indices, so "sc" at 21 less 19 goes to shade text
        // 2.
        if (index >= kTagSA && index <= kTagSD) {
            v.shade[index - kTagSA] = std::string(value);
        } else if (index == kTagFN) {
            v.fileName = std::string(value);
        } else {
            double number = 0.0;
            try {
                number = TextToFloatChecked(value, 0.0f);
            } catch (const hm::ConversionError&) {
                number = 0.0;  // a lone sign or point: no number
            }
            v.numbers[index] = number;
        }
    });
    return v;
}

int ReadPanelSetTag(std::string_view line) {
    if (line.find("none") != std::string_view::npos || (!line.empty() && line.front() == '0')) return 4;
    std::optional<int> tag;
    forEachItem(line, [&tag](std::string_view item) {
        if (PowerTagIndex(ItemTag(item)) != kTagIS) return;
        const std::string_view value = ItemValue(item);
        const double t = std::trunc(hm::strToFloat(value));
        // The negated test also catches NaN, and it must precede the cast, which is undefined for
        // a value outside the int range.
        if (!(t >= -2147483648.0 && t <= 2147483647.0))
            throw hm::ConversionError("'" + std::string(value) + "' is not a valid integer value");
        tag = static_cast<int>(t);
    });
    return tag.value_or(4);
}

bool HasTaggedItem(std::string_view line) {
    bool tagged = false;
    forEachItem(line, [&tagged](std::string_view t) {
        tagged = tagged || (!t.empty() && ((t[0] >= 'a' && t[0] <= 'z') || (t[0] >= 'A' && t[0] <= 'Z')));
    });
    return tagged;
}

bool HasItemDelimiter(std::string_view text) {
    return text.find_first_of(kFieldSeparators) != std::string_view::npos;
}

}  // namespace hm::fe
