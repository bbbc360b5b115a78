/*
 * Checks what an apply has built in its draft and stops it by throwing ApplyRefused; a check that
 * returns has found nothing to refuse. The field check first swaps the caller's line for the one
 * the node's own kind defines, then judges the changed fields one by one. The FEVA check works on
 * the file box's text alone, first ruling out a name that means no file, then looking the file up.
 */
#include "frontend/gui/editor/written_domains.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_page.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace nf = hm::nodefile;

namespace {

}  // namespace

// The result may refer to `line` itself, so the argument must outlive it; a temporary would
// dangle.
const nf::NodeLine& JudgedLineOfKind(std::span<const std::string> fileLines, const nf::NodeLine& line) {
    // Without a keyword line the kind is unknown, and indexing it below would run past the end.
    if (fileLines.size() <= nf::head::keyword.index) return line;
    const nf::KindLayout* layout = nf::LayoutForKeyword(hm::TrimBlanks(fileLines[nf::head::keyword.index]));
    if (const nf::NodeLine* bounded = layout ? nf::BoundedLineAt(*layout, line.index) : nullptr) return *bounded;
    return line;
}

void refuseWrittenOutsideDomain(const ApplyDraft& draft, const std::string& storedLine, const nf::NodeLine& line,
                                const std::string& caption) {
    const std::string& written = draft.get(line.index);
    if (written == storedLine) return;
    // Only the fields the page changed: a stored value it leaves as it stands is the run's to judge.
    const nf::NodeLine& judged = JudgedLineOfKind(draft.lines().lines(), line);
    const std::vector<std::string_view> was = hm::SplitAtSeparators(storedLine);
    const std::vector<std::string_view> now = hm::SplitAtSeparators(written);
    for (std::size_t k = 0; k < now.size(); ++k) {
        const std::string_view text = hm::TrimBlanks(now[k]);
        // Fields pair by position with blanks trimmed, so respacing is no change. With stored
        // fields 1, 5 and written 1, 7, 3, the 1 is skipped, while 7 (differs) and 3 (no stored
        // partner) are judged.
        if (text.empty() || (k < was.size() && hm::TrimBlanks(was[k]) == text)) continue;
        const nf::FieldBound* bound = nf::FieldBoundOf(judged, k);
        if (!bound) continue;
        const nf::FieldVerdict verdict = nf::JudgeField(judged, *bound, text, nf::Judging::Page, draft.lines().lines());
        if (verdict.refused()) throw ApplyRefused("\"" + caption + "\": " + verdict.text + " - nothing was changed");
    }
}

bool NamesNoFile(std::string_view text) {
    const std::string_view name = hm::TrimBlanks(text);
    if (name.empty()) return true;
    // " NONE " trims to four characters and matches; "none.txt" has eight and counts as a file
    // name.
    if (name.size() != 4) return false;
    std::string lower(name);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "none";
}

void refuseFevaTableFoundNowhere(const std::string& projectFolder, const std::string& name,
                                 const std::string& caption) {
    const std::string prefix = "\"" + caption + "\" needs a FEVA file, and ";
    if (NamesNoFile(name))
        throw ApplyRefused(prefix + "the file box reads \"" + name + "\" - nothing was changed");
    // The lookup uses the trimmed name, while the message quotes the box as typed.
    if (!hm::locateTableFile(projectFolder, hm::TrimBlanks(name)))
        throw ApplyRefused(prefix + "\"" + name +
                           "\" is found in neither the project folder nor the run folder - nothing was changed");
}

}  // namespace hm::fe
