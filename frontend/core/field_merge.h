#pragma once
// Keeping the fields of a node-file line that an apply did not change.
//
// A page writes a line in its own format (`250.0` for a stored `250`, `;` for a stored `,`).
// When a field on the line was edited, the line is rebuilt from three texts: the line as
// stored, the line the page writes from its controls as they were shown (`asShown`) and the
// line it writes from them now (`built`). A field the page writes the same in both keeps its
// stored text where it holds the stored value (the same text, or the same tag and number:
// `250` for `250.0`, an empty field for 0); an edited field takes its new text, and so does
// one whose value the page took from what it holds besides its controls. The line keeps its stored separators and
// terminator.
//
// Fields are the texts between the separators `,`, `;` and `:`; the separators after the last
// field are the terminator. Fields are matched by position when the stored line and the
// page's line as shown hold the same count of fields under the same tags (the letters a
// field starts with, as in `cc250000`) and the built line holds that count too. Otherwise,
// where every field of the three lines carries a tag of its own, they are matched by tag:
// the stored items keep their order, an item the edit adds comes after them and one it
// drops goes. A line that matches neither way is taken as built (it may hold what the page
// holds besides its controls), unless the page wrote it alike as shown with the stored values.

#include <string>
#include <string_view>

namespace hm::fe {

std::string MergeEditedFields(std::string_view stored, std::string_view asShown, std::string_view built);

}  // namespace hm::fe
