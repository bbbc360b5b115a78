#pragma once
// Keeping the fields of a node-file line that an apply did not change.
//
// A page writes a line in its own format (`250.0` for a stored `250`, `;` for a stored `,`,
// a value rounded to the decimals it shows). When a field on the line was edited, the line is
// rebuilt from three texts: the line as stored, the line the page writes from its controls as
// they were shown (`asShown`) and the line it writes from them now (`built`). A field the
// page writes the same in both keeps its stored text, digits and all; an edited field takes
// its new text. The line keeps its stored separators and terminator, and the stored fields
// past those the page writes. A line written alike in both stands as stored.
//
// Fields are the texts between the separators `,`, `;` and `:`; the separators after the last
// field are the terminator. Fields are matched by position when the stored line and the
// page's line as shown hold the same tags (the letters a field starts with, as in
// `cc250000`) on the fields both hold. Otherwise, where every field of the three lines
// carries a tag of its own, they are matched by tag: the stored items keep their order, an
// item the edit adds comes after them and one it drops goes; failing that, by position
// where both hold as many fields. A line that matches none of these ways (a bare `0` in
// place of the page's items) is taken as built.
//
// A line whose values the page takes from a choice in a list rather than from its fields is
// merged with fromChoice (BuiltFromChoice).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node_layout.h"

namespace hm::fe {

// `fromChoice`: the line's values come from a choice the controls do not hold (a set chosen
// in a list): a field written alike as shown and now takes the built text where its value
// differs from the stored one.
std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built,
                              bool fromChoice = false);
// As MergeEditedFields, where the places of `built`'s fields that the controls the user
// changed write are known (`edited`): those take their new text, whatever the texts as
// shown and now compare, unless they hold the stored value, as does a field the two builds
// write otherwise. Where the line's
// values come from a choice, `chosenField` is the field the choice sets: it takes the built
// text where its value differs from the stored one; every other field keeps its stored text
// unless edited.
std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built,
                              const std::vector<std::size_t>& edited,
                              std::optional<std::size_t> chosenField = std::nullopt);

// Line `line` with field `field` replaced by what `text` makes of its text; the separators
// and terminator stand. A line without the field stays as it is.
std::string WithFieldText(std::string_view line, std::size_t field,
                          const std::function<std::string(std::string_view)>& text);

// A number as an edited field is written: at most 15 significant digits, no trailing zeros,
// no exponent below 1e15 (`3456789`, `2028850.8`, `51.25`, `0.0001`).
std::string PlainDoubleText(double value);

// A run of node lines whose values a page's apply takes from a choice in a list or a
// drawing rather than from its text fields: once anything on the pages changed, that apply
// writes each value the choice changed (MergeEditedFields with fromChoice).
struct ChoiceBuiltLines {
    std::string_view kind;  // the title of the kind's layout
    hm::nodefile::NodeLine lines;
    std::string_view panel;   // the object name of the panel whose apply builds them so
    std::string_view choice;  // what that apply builds them from
    // The one field the choice sets, where it sets one (the others are the page's own);
    // none where every field follows it (an order, a drawing).
    std::optional<std::size_t> chosenField;
};
std::span<const ChoiceBuiltLines> ChoiceBuiltLineTable();

// The places of the fields (counted from 0) whose text differs between two writings of a
// line, a field only one of them holds included.
std::vector<std::size_t> DifferingFields(std::string_view a, std::string_view b);
// True when the apply of panel `panel` builds line `line` of a node file of keyword
// `keyword` from a choice (the table holds it).
bool BuiltFromChoice(std::string_view keyword, std::size_t line, std::string_view panel);
// The field of that line the choice sets, where the table names one.
std::optional<std::size_t> ChosenField(std::string_view keyword, std::size_t line, std::string_view panel);

}  // namespace hm::fe
