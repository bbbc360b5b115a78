/*
 * Turns the element lines of a town node into the texts of the editor's boxes and back. One table
 * per element group pairs each line field with its box, display factor and decimals, and both
 * directions walk that table, so a field and its box are matched in one place. The pervious
 * element falls outside this scheme for its fields 4 to 7, whose units depend on a salinity model,
 * so they are converted by hand in readTownElementLine and again, inverted, in perviousLineFields.
 * A change to one of those formulas needs the matching change in the other.
 */
#include "frontend/gui/editor/town_element_fields.h"

#include <cmath>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

namespace {

// kAsText and kNoFactor share the value -1 but mark different FieldSpec members, so each is
// compared only with its own member.
constexpr int kAsText = -1;
constexpr int kAsTyped = -2;
constexpr int kNoFactor = -1;

// One field of an element line and its edit.
struct FieldSpec {
    int field;
    const char* control;
    int showDecimals;  // kAsText: the field's text as it stands
    int showSlot;
    int storeDecimals;  // kAsTyped: the edit's text as typed (checked to be a number)
    int storeSlot;      // kNoFactor: stored as typed, no unit
};

// The entries must stay in field order: writeTownElementLine appends them one after another
// without looking at `field`. The use table starts at 2 because field 1 is the "CBdirect" box, and
// the pervious table leaves out 4 to 7, which depend on the model. A group with no table gets the
// empty one, so the loops over it do nothing.
const std::vector<FieldSpec>& specs(TownGroup g) {
    static const std::vector<FieldSpec> roof{
        {1, "Eareat", 1, kConm2, 2, kConm2},        {2, "Ethisfrac", kAsText, kNoFactor, 2, kNoFactor},
        {3, "Emodparm1", 2, kConrain, 2, kConrain}, {4, "Emodparm2", kAsText, kNoFactor, 2, kNoFactor},
        {5, "Emodparm3", kAsText, kNoFactor, 2, kNoFactor}, {6, "Esalin", 0, kConmgl, 0, kConmgl},
        {7, "Eqcin", kAsText, kNoFactor, 0, kNoFactor}};
    static const std::vector<FieldSpec> tank{
        {1, "Ehtank", 1, kConhtank, 2, kConhtank},   {2, "Efillto", kAsText, kNoFactor, 2, kNoFactor},
        {3, "Efillrate", 1, kConhtank, 1, kConhtank}, {4, "Esrhead", kAsText, kNoFactor, kAsTyped, kNoFactor},
        {5, "Er1", 2, kConsupply, 2, kConsupply},    {6, "Esalin", 0, kConmgl, 0, kConmgl},
        {7, "Eqcin", kAsText, kNoFactor, 0, kNoFactor}, {8, "Esttank", 2, kConhtank, 2, kConhtank}};
    static const std::vector<FieldSpec> use{
        {2, "Edemand", 5, kConuuse, 2, kConuuse},     {3, "Edistrib", kAsText, kNoFactor, 0, kNoFactor},
        {4, "Esalin", 0, kConmgl, 0, kConmgl},        {5, "Eqcin", kAsText, kNoFactor, 0, kNoFactor},
        {6, "Esalout", kAsText, kNoFactor, 2, kNoFactor}, {7, "Elossrate2", kAsText, kNoFactor, 2, kNoFactor},
        {8, "Eleavenode", kAsText, kNoFactor, 0, kNoFactor}, {9, "Efracintern", kAsText, kNoFactor, 2, kNoFactor}};
    static const std::vector<FieldSpec> pervious{
        {1, "Epervarea", 1, kConha, 1, kConha}, {2, "Ehousepervarea", 1, kConm2, 1, kConm2},
        {3, "Epervmodel", kAsText, kNoFactor, 0, kNoFactor}, {8, "Eperqcode", kAsText, kNoFactor, 0, kNoFactor}};
    static const std::vector<FieldSpec> none;
    switch (g) {
        case TownGroup::RoofPave: return roof;
        case TownGroup::Tank: return tank;
        case TownGroup::Use: return use;
        case TownGroup::Pervious: return pervious;
        default: return none;
    }
}

// The index is tested for being negative before the cast, which would otherwise turn it into a
// huge unsigned number.
const std::string& fieldAt(const std::vector<std::string>& fields, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= fields.size())
        throw hm::FileError("List index out of bounds (" + std::to_string(i) + ")");
    return fields[static_cast<std::size_t>(i)];
}

// The slot must be a real one: kNoFactor cast to size_t would index far outside the array. Callers
// test for it first, or rely on every table entry that shows decimals also naming a slot.
float factorOf(const UnitFactorArray& f, int slot) { return f[static_cast<std::size_t>(slot)]; }

// A typed value written whole in the stored unit, whatever decimals its box shows.
std::string wholeText(const std::string& text, float factor, std::string_view box = {}) {
    const std::optional<double> typed = ReadNumberText(text);
    if (!typed)
        throw hm::ConversionError(std::string("'") + text + "' is not a number" +
                                  (box.empty() ? std::string() : " (" + std::string(box) + ")"));
    return StoredNumberText(*typed, DecimalFactor(factor));
}

// Only kAsTyped changes the path here; any other storeDecimals leads to wholeText, which does not
// round to that count. `texts` must hold every control of the group, since at() throws
// std::out_of_range for a missing one.
std::string storeText(const FieldSpec& s, const TownFieldTexts& texts, const UnitFactorArray& f) {
    const std::string& text = texts.at(s.control);
    if (s.storeDecimals == kAsTyped) {
        // The unsigned cast keeps bytes above 127 from counting as negative and being trimmed
        // along with blanks and control characters.
        std::string t = text;
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.erase(t.begin());
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.pop_back();
        // The search for a digit is a second condition beside the number test, so a text made of
        // signs or points alone is refused whatever that test says.
        if (t.empty() || !PassesNumberTest(t) || t.find_first_of("0123456789") == std::string::npos)
            throw hm::ConversionError(std::string("'") + text + "' is not a number (" + s.control + ")");
        return t;
    }
    return wholeText(text, s.storeSlot == kNoFactor ? 1.0f : factorOf(f, s.storeSlot), s.control);
}

// A stored field as its box shows it; a word shows as it stands (the page names it).
std::string shownText(const std::string& text, int decimals, float factor) {
    return ShownNumberText(text, DecimalFactor(factor), decimals).value_or(text);
}

}  // namespace

// The file's own markers are translated to the public ones by name, so either set can change its
// values alone. A storeDecimals of 0 is what marks a whole number, as for "Eqcin".
std::vector<TownElementField> townElementFields(TownGroup group) {
    std::vector<TownElementField> out;
    for (const FieldSpec& s : specs(group))
        out.push_back({s.field, s.control, s.showSlot == kNoFactor ? kTownNoFactor : s.showSlot,
                       s.showDecimals == kAsText ? kTownAsStored : s.showDecimals,
                       s.storeDecimals == 0});
    return out;
}

TownFieldTexts readTownElementLine(int element, std::string_view line, const UnitFactorArray& f) {
    const TownGroup g = townGroup(element);
    // Line 60 is read as its writers rebuild it: fields it lacks, or holds empty, read "0",
    // so an old short form or an empty line opens its tab and an apply writes it whole.
    const bool pervious = g == TownGroup::Pervious;
    // Kept in a local because the view passed to SplitFields points into it.
    const std::string rebuilt = pervious ? RebuildPerviousLine(line, {}) : std::string();
    const std::vector<std::string> fields = SplitFields(pervious ? std::string_view(rebuilt) : line, ",;:");
    TownFieldTexts t;
    // Only a value that rounds to 1 ticks the box; a stored 2 reads as "0" and would be written
    // back as "0".
    if (g == TownGroup::Use) t["CBdirect"] = TextToIntRounded(fieldAt(fields, 1), 0) == 1 ? "1" : "0";
    for (const FieldSpec& s : specs(g)) {
        if (s.field == 8 && g == TownGroup::Pervious) continue;  // after the model factors
        const std::string& text = fieldAt(fields, s.field);
        t[s.control] = s.showDecimals == kAsText ? text : shownText(text, s.showDecimals, factorOf(f, s.showSlot));
    }
    if (g == TownGroup::Pervious) {
        const int model = TextToIntRounded(fieldAt(fields, 4), 0);
        const float mgl = f[kConmgl], rain = f[kConrain];
        if (model == 1) {
            // Fields 5 and 6 are the constant a and slope b of log10(c) = a + b * log10(r).
            // Showing c times mgl and r times rain shifts the constant and leaves the slope alone.
            // With mgl 10, rain 0.1, a 1 and b 2, the box shows 1 + 2 * 1 + 1 = "4.000".
            const float a = TextToFloatChecked(fieldAt(fields, 5), 0.0f);
            const float b = TextToFloatChecked(fieldAt(fields, 6), 0.0f);
            t["Epermod1"] = hm::formatPrintf("%0.3f", std::log10(static_cast<double>(mgl)) +
                                                          static_cast<double>(b) * std::log10(1.0 / static_cast<double>(rain)) +
                                                          static_cast<double>(a));
            t["Epermod2"] = hm::formatPrintf("%0.3f", static_cast<double>(b));
            t["Epermod3"] = shownText(fieldAt(fields, 7), 0, mgl);
        } else if (model == 2 || model == 3) {
            // Both models scale the first two values by mgl; the third takes rain with four
            // decimals in model 2, but mgl with none in model 3.
            const float a = TextToFloatChecked(fieldAt(fields, 5), 0.0f);
            const float b = TextToFloatChecked(fieldAt(fields, 6), 0.0f);
            const float c = TextToFloatChecked(fieldAt(fields, 7), 0.0f);
            t["Epermod1"] = hm::formatPrintf("%0.3f", static_cast<double>(a * mgl));
            t["Epermod2"] = hm::formatPrintf("%0.3f", static_cast<double>(b * mgl));
            t["Epermod3"] = model == 2 ? hm::formatPrintf("%0.4f", static_cast<double>(c * rain))
                                       : hm::formatPrintf("%0.0f", static_cast<double>(c * mgl));
        }
        // Any other stored model leaves "model" and the three "Epermod" texts unset, so a caller
        // must fill those three before perviousLineFields, which reads them with at().
        if (model >= 1 && model <= 3) t["model"] = std::to_string(model);
        t["Eperqcode"] = fieldAt(fields, 8);
    }
    return t;
}

// For a use element such as 8 with the box ticked, the line starts "8;1;" and the table's fields 2
// to 9 follow.
std::string writeTownElementLine(int element, const TownFieldTexts& texts, const UnitFactorArray& f) {
    std::string line = std::to_string(element);
    const TownGroup g = townGroup(element);
    if (g == TownGroup::Use) line += std::string(";") + (texts.at("CBdirect") == "1" ? "1" : "0");
    for (const FieldSpec& s : specs(g)) line += ";" + storeText(s, texts, f);
    return line + ":";
}

// Returns fields by number instead of a finished line, because the model's fields 4 to 7 fall
// between the table's 3 and 8. Without a "model" text the model is 3.
std::map<int, std::string> perviousLineFields(const TownFieldTexts& texts, const UnitFactorArray& f) {
    std::map<int, std::string> out;
    for (const FieldSpec& s : specs(TownGroup::Pervious)) out[s.field] = storeText(s, texts, f);
    const int model = texts.count("model") ? hm::strToInt(texts.at("model")) : 3;
    out[4] = std::to_string(model);
    const float mgl = f[kConmgl], rain = f[kConrain];
    if (model == 1) {
        const float a = TextToFloatChecked(texts.at("Epermod1"), 0.0f);
        const float b = TextToFloatChecked(texts.at("Epermod2"), 0.0f);
        // Undoes the shift made when reading: with mgl 10, rain 0.1, a shown 4 and slope 2, it
        // stores 4 - 2 - 1 = "1.000".
        out[5] = hm::formatPrintf("%0.3f", static_cast<double>(a) -
                                               static_cast<double>(b) * std::log10(1.0 / static_cast<double>(rain)) -
                                               std::log10(static_cast<double>(mgl)));
        out[6] = wholeText(texts.at("Epermod2"), 1.0f);
        out[7] = wholeText(texts.at("Epermod3"), mgl);
    } else {
        // Each value goes back through the factor it was shown with, so the third one has to
        // switch between rain and mgl here just as it does when read.
        out[5] = wholeText(texts.at("Epermod1"), mgl);
        out[6] = wholeText(texts.at("Epermod2"), mgl);
        out[7] = wholeText(texts.at("Epermod3"), model == 2 ? rain : mgl);
    }
    return out;
}

}  // namespace hm::fe
