#pragma once
// The lines a page's own apply builds from its choices (a flag set, a method code, a source
// kind), judged before the commit by the domains of the node's layout: a page cannot write
// what the run refuses. A refusal names the choice that wrote the field by its caption and
// changes nothing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/node_layout.h"

namespace hm::fe {

class ApplyDraft;

// The line the layout of the node's kind (its keyword line in `fileLines`) judges at `line`'s
// place: its bounded part or line, else `line` itself. A page that writes one line for several
// kinds (the routing line of a catchment, a store and a junction) is judged by each kind's own.
const hm::nodefile::NodeLine& JudgedLineOfKind(std::span<const std::string> fileLines, const hm::nodefile::NodeLine& line);

// Refuses the apply when line `line` of `draft`, as the page built it, differs from the
// stored `storedLine` and holds a field outside its domain in the layout of the node's kind
// (a code not in its set, a whole number out of its range, a quantity beyond its bound).
// The message calls the control that chose the value `caption`.
void refuseWrittenOutsideDomain(const ApplyDraft& draft, const std::string& storedLine, const hm::nodefile::NodeLine& line,
                                const std::string& caption);

// Whether a file box's text names no file: "none" in any letter case, or nothing at all.
bool NamesNoFile(std::string_view text);

// Refuses the apply of a choice that reads a FEVA table (its control called `caption`) when
// the file box's text `name` names no file, or a file found where the run looks for it
// (hm::locateTableFile: the project folder `projectFolder`, then the run folder) nowhere.
void refuseFevaTableFoundNowhere(const std::string& projectFolder, const std::string& name,
                                 const std::string& caption);

}  // namespace hm::fe
