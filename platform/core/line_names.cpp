/*
 * Turns indexes counted from 0 into the wording of messages; every index passes through
 * editorNumber, so the shift to counting from 1 is made in one place.
 */
#include "platform/core/line_names.h"

namespace hm {

namespace {

// A text editor numbers lines (and a user counts items) from 1.
std::size_t editorNumber(std::size_t index) { return index + 1; }

}  // namespace

std::string LineName(std::size_t index) { return "line " + std::to_string(editorNumber(index)); }

std::string LineRange(std::size_t first, std::size_t last) {
    if (first >= last) return LineName(first);
    return "lines " + std::to_string(editorNumber(first)) + " to " + std::to_string(editorNumber(last));
}

std::string FileLine(std::string_view file, std::size_t index) {
    return std::string(file) + " " + LineName(index);
}

std::string TooFewLinesText(std::string_view file, std::size_t held, std::size_t needed, std::string_view templateName) {
    std::string text = std::string(file) + " has " + std::to_string(held) + " lines, " + std::to_string(needed) +
                       " are needed: add " + LineRange(held, needed - 1);
    if (!templateName.empty())
        text += " (" + std::string(templateName) + " in the data folder's files folder holds " +
                (needed - held == 1 ? "it" : "them") + ")";
    return text;
}

std::string LineItem(std::size_t index) { return "item " + std::to_string(editorNumber(index)) + " of the line"; }

}  // namespace hm
