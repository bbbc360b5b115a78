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
#include <span>
#include <string>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::fe {

// `fromChoice`: the line's values come from a choice the controls do not hold (a set chosen
// in a list): a field written alike as shown and now takes the built text where its value
// differs from the stored one.
std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built,
                              bool fromChoice = false);

// A run of node lines whose values a page's apply takes from a choice in a list or a
// drawing rather than from its text fields: once anything on the pages changed, that apply
// writes each value the choice changed (MergeEditedFields with fromChoice).
struct ChoiceBuiltLines {
    std::string_view kind;  // the title of the kind's layout
    hm::nodefile::NodeLine lines;
    std::string_view panel;   // the object name of the panel whose apply builds them so
    std::string_view choice;  // what that apply builds them from
};
std::span<const ChoiceBuiltLines> ChoiceBuiltLineTable();
// True when the apply of panel `panel` builds line `line` of a node file of keyword
// `keyword` from a choice (the table holds it).
bool BuiltFromChoice(std::string_view keyword, std::size_t line, std::string_view panel);

}  // namespace hm::fe
