#pragma once
// The small text rules that every reader of project lines shares: what a blank is, the four
// field separators, trimming blanks off both ends, and the one split of a line into its fields.

#include <string_view>
#include <vector>

namespace hm {

// Any character of code 32 or below: space, tab and the control characters.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The separators that split the fields of a project line.
inline constexpr std::string_view kFieldSeparators = ",;:/";

// The separators of a range list ("6-18", a shade's hours): "-" joins the ends of a range;
// "," and "/" cut none of its fields.
inline constexpr std::string_view kRangeSeparators = "-;:";

// Whether `c` is one of the few `separators`, compared one by one: a line's every character is
// tested, and a call to search so short a set costs more than the test.
inline bool IsOneOf(char c, std::string_view separators) {
    for (const char s : separators)
        if (s == c) return true;
    return false;
}

// kFieldSeparators spelt out, for the test every character of a record takes.
inline bool IsFieldSeparator(char c) { return c == ',' || c == ';' || c == ':' || c == '/'; }
static_assert(kFieldSeparators == ",;:/", "IsFieldSeparator spells out kFieldSeparators: change both together");

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the text's last character is one of `separators`: a line so ended is closed.
inline bool EndsAtSeparator(std::string_view text, std::string_view separators = kFieldSeparators) {
    return !text.empty() && separators.find(text.back()) != std::string_view::npos;
}

// The text without the one separator that closes it, if it has one.
inline std::string_view WithoutClosingSeparator(std::string_view text) {
    if (EndsAtSeparator(text)) text.remove_suffix(1);
    return text;
}

// A field of a line: where it starts in the line and its text between the separators, its
// blanks kept (a writer puts the field back byte for byte).
struct LineField {
    std::size_t offset = 0;
    std::string_view text;

    // The field as a number in it is read: without the blanks at its ends (" 0.8" is 0.8).
    std::string_view trimmed() const { return TrimBlanks(text); }
    // Where the field ends: at the separator after it, or at the line's end.
    std::size_t end() const { return offset + text.size(); }
};

// How a separator at the end of a line counts.
enum class TrailingSeparator {
    // The text after the last separator is a field, even when empty: "1,2," holds three
    // fields, the last empty; an empty line holds one empty field.
    StartsAField,
    // A separator at the line's end closes its last field, as if ":" were appended to a line
    // not so closed: "1,2," and "1,2" each hold two fields; an empty line holds one empty field.
    ClosesTheLine,
    // A line ending in any of the four separators is closed even where fewer cut its fields:
    // the text after its last cut is then no field ("1-5," cut at "-" holds the one field "1");
    // a line not closed reads as if ":" followed it.
    AnySeparatorClosesTheLine,
};

// The fields of `line`, cut at each character of `separators`: the one field split of both
// programs.
inline std::vector<LineField> FieldsOfLine(std::string_view line,
                                           TrailingSeparator trailing = TrailingSeparator::StartsAField,
                                           std::string_view separators = kFieldSeparators) {
    std::vector<LineField> out;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= line.size(); ++pos)
        if (pos == line.size() || IsOneOf(line[pos], separators)) {
            out.push_back({start, line.substr(start, pos - start)});
            start = pos + 1;
        }
    const bool closed = (trailing == TrailingSeparator::ClosesTheLine && EndsAtSeparator(line, separators)) ||
                        (trailing == TrailingSeparator::AnySeparatorClosesTheLine && EndsAtSeparator(line));
    if (closed) out.pop_back();
    return out;
}

// The texts of the fields of `line`, untrimmed, as FieldsOfLine cuts them.
inline std::vector<std::string_view> SplitAtSeparators(std::string_view line,
                                                      TrailingSeparator trailing = TrailingSeparator::StartsAField,
                                                      std::string_view separators = kFieldSeparators) {
    std::vector<std::string_view> out;
    for (const LineField& field : FieldsOfLine(line, trailing, separators)) out.push_back(field.text);
    return out;
}

// A tagged item of a line ("ar1000"), read as both programs read it: its tag is the first two
// characters of the field without its end blanks (" ar1000" is tagged ar; fewer characters
// where the field is shorter), its value the text after the tag, without end blanks.
inline std::string_view ItemTag(std::string_view field) { return TrimBlanks(field).substr(0, 2); }

inline std::string_view ItemValue(std::string_view field) {
    const std::string_view item = TrimBlanks(field);
    return item.size() > 2 ? TrimBlanks(item.substr(2)) : std::string_view{};
}

// The items of a tagged line, each without its end blanks: the line split as FieldsOfLine
// splits it, a separator at its end closing its last item.
inline std::vector<std::string_view> TaggedItemsOfLine(std::string_view line) {
    std::vector<std::string_view> out;
    for (const LineField& field : FieldsOfLine(line, TrailingSeparator::ClosesTheLine)) out.push_back(field.trimmed());
    return out;
}

}  // namespace hm
