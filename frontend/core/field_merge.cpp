#include "frontend/core/field_merge.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <map>
#include <optional>
#include <vector>

namespace hm::fe {

namespace {

bool isSeparator(char c) { return c == ',' || c == ';' || c == ':'; }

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
    std::size_t start = 0;
    for (std::size_t i = 0; i <= end; ++i) {
        if (i == end || isSeparator(line[i])) {
            f.texts.push_back(line.substr(start, i - start));
            if (i < end) f.separators.push_back(line[i]);
            start = i + 1;
        }
    }
    return f;
}

std::string_view tagOf(std::string_view field) {
    std::size_t n = 0;
    while (n < field.size() && std::isalpha(static_cast<unsigned char>(field[n]))) ++n;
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
// the same tag and number (`250` and `250.0`). A page that writes a field alike from the
// controls as shown and as they are writes it from what the pages hold besides the controls
// (a set chosen in a list) when it holds another value: that value is written.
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
std::optional<std::string> mergeByTag(const Fields& stored, const Fields& shown, const Fields& built) {
    const auto s = byTag(stored);
    const auto a = byTag(shown);
    const auto b = byTag(built);
    if (!s || !a || !b) return std::nullopt;
    std::vector<std::string_view> texts;
    for (std::string_view text : stored.texts) {
        const auto was = a->find(tagOf(text));
        const auto now = b->find(tagOf(text));
        if (was == a->end()) texts.push_back(text);
        else if (now != b->end())
            texts.push_back(was->second == now->second && sameValue(text, now->second) ? text : now->second);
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

}  // namespace

std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built) {
    const Fields s = cut(stored);
    const Fields a = cut(asShown);
    const Fields b = cut(built);
    // An edited field may change its tag (a file name); the others stand where they stood.
    if (sameTags(s, a) && b.texts.size() == a.texts.size()) {
        std::vector<std::string_view> texts;
        for (std::size_t k = 0; k < s.texts.size(); ++k)
            texts.push_back(a.texts[k] == b.texts[k] && sameValue(s.texts[k], b.texts[k]) ? s.texts[k] : b.texts[k]);
        return join(s, texts);
    }
    if (std::optional<std::string> merged = mergeByTag(s, a, b)) return *merged;
    // Built alike as shown and now, the line holds the stored values when its fields read the
    // same, a field one of them lacks reading as 0 (a template's bare 0 for a pair of zeros).
    if (built == asShown) {
        bool same = true;
        for (std::size_t k = 0; k < std::max(s.texts.size(), b.texts.size()); ++k)
            same = same && sameValue(k < s.texts.size() ? s.texts[k] : std::string_view(),
                                     k < b.texts.size() ? b.texts[k] : std::string_view());
        if (same) return std::string(stored);
    }
    return std::string(built);
}

}  // namespace hm::fe
