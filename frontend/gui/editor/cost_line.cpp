/*
 * Judges by its first non-blank character whether a cost line holds costs; blank holds none.
 */
#include "frontend/gui/editor/cost_line.h"

#include "platform/core/text_fields.h"

namespace hm::fe {

bool costLineHoldsCosts(std::string_view line) {
    const std::string_view t = hm::TrimBlanks(line);
    return !t.empty() && t[0] != 'n' && t[0] != 'o' && t[0] != '0';
}

}  // namespace hm::fe
