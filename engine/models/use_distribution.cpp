/*
 * Replaces negative shares in the lines of a use distribution with 0 and tells the user once. Each
 * line index is matched to its kind of set, and lines of no kind stay untouched. A matched line is
 * rebuilt field by field and put back in place, so whatever parses the lines must run afterwards
 * to see the held values.
 */
#include "engine/models/use_distribution.h"

#include <array>
#include <string_view>

#include "engine/input/value_bounds.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// A kind of set whose values are shares, and what one of its values stands for.
struct ShareKind {
    std::size_t FirstLine;
    const char* Part;       // "month" or "hour"
    std::size_t FirstPart;  // the number of the first value: month 1, hour 0
};

constexpr std::array<ShareKind, 3> kShareKinds{{
    {kMonthlyUseLines, "month", 1},
    {kHourlyEnergyLines, "hour", 0},
    {kHourlyLoadLines, "hour", 0},
}};

const ShareKind* shareKindOfLine(std::size_t line) {
    // Each range is half open: the line at FirstLine + kSetsOfKind is already outside the kind.
    for (const ShareKind& kind : kShareKinds)
        if (line >= kind.FirstLine && line < kind.FirstLine + kSetsOfKind) return &kind;
    return nullptr;
}

}  // namespace

void HoldSharesBelowZero(TextLines& lines, const std::string& fileName) {
    std::string first;
    std::size_t held = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ShareKind* kind = shareKindOfLine(i);
        if (!kind) continue;
        // The fields point into this text, so the new line is built apart and replaces it only
        // after the loop.
        const std::string& text = lines.lines()[i];
        std::string written;
        std::size_t field = 0;
        for (const LineField& each : FieldsOfLine(text)) {
            const std::string_view piece = each.text;
            const std::optional<double> v = NumberOfText(piece);
            if (v && *v < 0.0) {
                // Only the first negative share is described, while held counts them all. In a
                // month set the third field is reported as month 3 (1 + 2), in an hour set as hour
                // 2.
                if (held++ == 0)
                    first = formatPrintf("%s %s %zu: the share %g is below 0 and is held at 0",
                                         FileLine(fileName, i).c_str(), kind->Part, kind->FirstPart + field, *v);
                written += "0";
            } else {
                // Text that is not a number, or is not below 0, is kept exactly as written.
                written += piece;
            }
            // Carries over the character after the field; a field that ends the line has none.
            if (each.end() < text.size()) written += text[each.end()];
            ++field;
        }
        lines.lines()[i] = std::move(written);
    }
    if (held == 0) return;
    // The count includes the share already described.
    if (held > 1) first += formatPrintf("; the file holds %zu shares below 0, all held at 0", held);
    showMessage(first);
}

}  // namespace hm::engine
