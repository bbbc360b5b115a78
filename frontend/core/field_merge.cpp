#include "frontend/core/field_merge.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// A merged line's fields are cut at these; "/" stays inside a field.
constexpr std::string_view kMergeSeparators = ",;:";

bool isSeparator(char c) { return kMergeSeparators.find(c) != std::string_view::npos; }

// A line cut into fields, the separator after each field but the last, and the terminator.
struct Fields {
    std::vector<std::string_view> texts;
    std::vector<char> separators;  // separators[k] stands between texts[k] and texts[k + 1]
    std::string_view terminator;
};

Fields cut(std::string_view line) {
    std::size_t end = line.size();
    while (end > 0 && isSeparator(line[end - 1])) --end;
    Fields f;
    f.terminator = line.substr(end);
    for (const hm::LineField& field : hm::FieldsOfLine(line.substr(0, end), hm::TrailingSeparator::StartsAField,
                                                       kMergeSeparators)) {
        f.texts.push_back(field.text);
        if (field.end() < end) f.separators.push_back(line[field.end()]);
    }
    return f;
}

// The letters a field starts with. A field of letters alone is a tagged item whose value is
// a word (`iiabc`: the interest rate's item holding no number) where it holds more than a
// tag's two letters: its tag is those two.
std::string_view tagOf(std::string_view field) {
    std::size_t n = 0;
    while (n < field.size() && std::isalpha(static_cast<unsigned char>(field[n]))) ++n;
    if (n == field.size() && n > 2) n = 2;
    return field.substr(0, n);
}

// The number after a field's tag; nothing for a text. An empty field reads as 0.
std::optional<double> numberOf(std::string_view text) {
    if (text.empty()) return 0.0;
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// The numbers of a field's value, which may hold several joined by "-" (`1-30-45`); a "-"
// after a digit or point joins, any other is a sign.
std::optional<std::vector<double>> numbersOf(std::string_view text) {
    std::vector<double> out;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const bool joins = i < text.size() && text[i] == '-' &&
                           (std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.');
        if (i < text.size() && !joins) continue;
        const std::optional<double> v = numberOf(text.substr(start, i - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        start = i + 1;
    }
    if (text.empty()) out.push_back(0.0);
    return out;
}

// True when a field written `built` holds what the stored text holds: the same text, or
// the same tag and number (`250` and `250.0`).
bool sameValue(std::string_view stored, std::string_view built) {
    if (stored == built) return true;
    const std::string_view tag = tagOf(built);
    if (tagOf(stored) != tag) return false;
    const std::optional<std::vector<double>> a = numbersOf(stored.substr(tag.size()));
    const std::optional<std::vector<double>> b = numbersOf(built.substr(tag.size()));
    return a && b && *a == *b;
}

std::string join(const Fields& layout, const std::vector<std::string_view>& texts) {
    std::string out;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        out += texts[k];
        if (k < layout.separators.size()) out += layout.separators[k];
    }
    out += layout.terminator;
    return out;
}

bool sameTags(const Fields& a, const Fields& b) {
    if (a.texts.size() != b.texts.size()) return false;
    for (std::size_t k = 0; k < a.texts.size(); ++k)
        if (tagOf(a.texts[k]) != tagOf(b.texts[k])) return false;
    return true;
}

// The fields of a line by their tags; nothing when a field has no tag or shares one.
std::optional<std::map<std::string_view, std::string_view>> byTag(const Fields& f) {
    std::map<std::string_view, std::string_view> out;
    for (std::string_view text : f.texts) {
        const std::string_view tag = tagOf(text);
        if (tag.empty() || !out.emplace(tag, text).second) return std::nullopt;
    }
    return out;
}

// Items in the stored order: an item the page writes alike in both builds keeps its stored
// text, an edited one takes its new text; an item the edit adds comes after the stored ones,
// one the edit drops goes, and a stored item the page never writes stays.
// The places of `built`'s fields that controls the user changed write, and the one field a
// choice sets (taken where its value differs from the stored one).
struct EditedPlaces {
    std::vector<std::size_t> fields;
    std::optional<std::size_t> chosen;
    bool has(std::size_t k) const { return std::find(fields.begin(), fields.end(), k) != fields.end(); }
};

std::optional<std::string> mergeByTag(const Fields& stored, const Fields& shown, const Fields& built, bool fromChoice,
                                      const EditedPlaces& places) {
    const auto s = byTag(stored);
    const auto a = byTag(shown);
    const auto b = byTag(built);
    if (!s || !a || !b) return std::nullopt;
    std::vector<std::string_view> editedTags;
    for (std::size_t k : places.fields) {
        if (k >= built.texts.size()) continue;
        const auto was = s->find(tagOf(built.texts[k]));
        if (was == s->end() || !sameValue(was->second, built.texts[k])) editedTags.push_back(tagOf(built.texts[k]));
    }
    auto editedTag = [&](std::string_view tag) {
        return std::find(editedTags.begin(), editedTags.end(), tag) != editedTags.end();
    };
    std::vector<std::string_view> texts;
    for (std::string_view text : stored.texts) {
        const auto was = a->find(tagOf(text));
        const auto now = b->find(tagOf(text));
        if (was == a->end() && !editedTag(tagOf(text))) texts.push_back(text);
        else if (now != b->end())
            texts.push_back(was != a->end() && was->second == now->second && !editedTag(tagOf(text)) &&
                                    (!fromChoice || sameValue(text, now->second))
                                ? text
                                : now->second);
    }
    for (std::string_view text : built.texts) {
        const auto was = a->find(tagOf(text));
        if (!s->contains(tagOf(text)) && (was == a->end() || was->second != text)) texts.push_back(text);
    }
    if (texts.empty()) return std::nullopt;
    Fields layout = stored;
    const char separator = layout.separators.empty() ? ',' : layout.separators.back();
    layout.separators.resize(texts.size() - 1, separator);
    return join(layout, texts);
}

// True when the fields the stored line and the line as shown both hold carry the same tags.
bool sameLeadingTags(const Fields& a, const Fields& b) {
    for (std::size_t k = 0; k < std::min(a.texts.size(), b.texts.size()); ++k)
        if (tagOf(a.texts[k]) != tagOf(b.texts[k])) return false;
    return true;
}

// Field by field: a field the page writes alike as shown and now keeps its stored text, an
// edited one takes its new text. Stored fields past those the page writes stay; fields the
// page writes past the stored ones are added only up to the last edited one; a field the
// edit drops goes. The stored separators stand, a new field taking the page's.
std::string mergeByPlace(const Fields& stored, const Fields& shown, const Fields& built, bool fromChoice,
                         const EditedPlaces& places) {
    std::vector<std::string_view> texts;
    std::string separators;
    std::size_t kept = 0;  // the fields up to the last one the line must hold
    const std::size_t n = std::max({stored.texts.size(), shown.texts.size(), built.texts.size()});
    for (std::size_t k = 0; k < n; ++k) {
        const bool inStored = k < stored.texts.size();
        const bool inBuilt = k < built.texts.size();
        // A field an edited control writes keeps its stored text where it writes the stored
        // value (a method chosen that writes its parameters as they stand).
        const bool written = places.has(k) && !(inStored && inBuilt && sameValue(stored.texts[k], built.texts[k]));
        bool edited = inBuilt ? k >= shown.texts.size() || shown.texts[k] != built.texts[k] || written
                              : k < shown.texts.size();
        // A line built from a choice takes each value the choice changed (or the one field
        // the choice sets, where the line names it).
        const bool followsChoice = fromChoice || places.chosen == k;
        if (followsChoice && inBuilt && inStored && !edited) edited = !sameValue(stored.texts[k], built.texts[k]);
        if (!inBuilt && edited) break;  // the edit drops this field and those after it
        texts.push_back(inStored && !edited ? stored.texts[k] : built.texts[k]);
        if (k < stored.separators.size()) separators += stored.separators[k];
        else if (k < built.separators.size()) separators += built.separators[k];
        else separators += stored.separators.empty() ? ',' : stored.separators.back();
        if (inStored || edited) kept = texts.size();
    }
    std::string out;
    for (std::size_t k = 0; k < kept; ++k) {
        out += texts[k];
        if (k + 1 < kept) out += separators[k];
    }
    out += stored.terminator;
    return out;
}

}  // namespace

namespace {

std::string merge(std::string_view stored, std::string_view asShown, std::string_view built, bool fromChoice,
                  const EditedPlaces& places) {
    // Written alike as shown and now, the line holds no edit: it stands as stored.
    if (built == asShown && !fromChoice && places.fields.empty() && !places.chosen) return std::string(stored);
    const Fields s = cut(stored);
    const Fields a = cut(asShown);
    const Fields b = cut(built);
    // An edited field may change its tag (a file name); the others stand where they stood.
    if (sameTags(s, a) && b.texts.size() == a.texts.size()) return mergeByPlace(s, a, b, fromChoice, places);
    if (std::optional<std::string> merged = mergeByTag(s, a, b, fromChoice, places)) return *merged;
    // By place too where the fields both hold carry the same tags, or where the stored line
    // holds as many fields as the page writes (a text in a field the page writes as a number);
    // a bare stored field (an empty line, a 0 for no items) holds no fields to keep.
    const bool bare = s.texts.size() <= 1 && a.texts.size() > 1;
    if (!bare && (sameLeadingTags(s, a) || s.texts.size() == a.texts.size()))
        return mergeByPlace(s, a, b, fromChoice, places);
    return std::string(built);
}

}  // namespace

std::string PlainDoubleText(double value) {
    if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : hm::formatPrintf("%g", value);
    const std::string probe = hm::formatPrintf("%.14e", value);
    // The exponent of the value as rounded to 15 digits (rounding may carry into the next power).
    const int exponent = std::atoi(probe.c_str() + probe.find('e') + 1);
    if (exponent > 15) return hm::formatPrintf("%.15g", value);
    // Sixteen whole digits (up to 1e15, the bound of any value): the fifteen significant
    // ones of the probe and a zero, never an exponent the list readers take for another value.
    if (exponent == 15) {
        std::string digits = probe.substr(0, probe.find('e'));
        std::erase(digits, '.');
        return digits + "0";
    }
    std::string text = hm::formatPrintf("%.*f", std::max(0, 14 - exponent), value);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built,
                              bool fromChoice) {
    return merge(stored, asShown, built, fromChoice, {});
}

std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built,
                              const std::vector<std::size_t>& edited, std::optional<std::size_t> chosenField) {
    return merge(stored, asShown, built, false, {edited, chosenField});
}

std::string WithFieldText(std::string_view line, std::size_t field,
                          const std::function<std::string(std::string_view)>& text) {
    const Fields f = cut(line);
    if (field >= f.texts.size()) return std::string(line);
    std::vector<std::string> owned(f.texts.begin(), f.texts.end());
    owned[field] = text(f.texts[field]);
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    return join(f, views);
}

std::optional<std::size_t> ChosenField(std::string_view keyword, std::size_t line, std::string_view panel) {
    const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(keyword);
    if (!layout) return std::nullopt;
    for (const ChoiceBuiltLines& t : ChoiceBuiltLineTable())
        if (t.kind == layout->title && t.panel == panel && line >= t.lines.index && line <= t.lines.last())
            return t.chosenField;
    return std::nullopt;
}

std::vector<std::size_t> DifferingFields(std::string_view a, std::string_view b) {
    const Fields x = cut(a);
    const Fields y = cut(b);
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < std::max(x.texts.size(), y.texts.size()); ++k)
        if (k >= x.texts.size() || k >= y.texts.size() || x.texts[k] != y.texts[k]) out.push_back(k);
    return out;
}

std::span<const ChoiceBuiltLines> ChoiceBuiltLineTable() {
    namespace nf = hm::nodefile;
    static const ChoiceBuiltLines table[] = {
        {"Power node", nf::power::supplyOrder, "Peorder", "the order of the sources' list", std::nullopt},
        {"Town", nf::town::layoutLines, "Panelhouse", "the elements' drawing and list of components", std::nullopt},
        // The distribution view hands back the set chosen there, or typed on the page that
        // opened it: the set's field follows it.
        {"Reservoir, tank and off-stream store", nf::store::scheduledRelease, "PanelDist", "the use distribution chosen",
         1},
        {"Aquifer", nf::aquifer::scheduledExtraction, "PanelDist", "the use distribution chosen", 1},
        {"Wetland", nf::wetland::scheduledExtraction, "PanelDist", "the use distribution chosen", 1},

    };
    return table;
}

bool BuiltFromChoice(std::string_view keyword, std::size_t line, std::string_view panel) {
    const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(keyword);
    if (!layout) return false;
    for (const ChoiceBuiltLines& t : ChoiceBuiltLineTable())
        if (t.kind == layout->title && t.panel == panel && line >= t.lines.index && line <= t.lines.last())
            return true;
    return false;
}

}  // namespace hm::fe
