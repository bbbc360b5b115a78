#pragma once
// features.txt as both programs read it: line 0 holds the count of the node files, and every
// line after it names one node's file. A node's number is its line (node k on line k, which
// an editor shows as line k + 1), whatever kind its file holds, so the layout window's
// numbers and the engine's are one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace hm {

struct FeatureList {
    // The node files by number: Files[k] is node k's file name as written on line k; Files[0]
    // (the count line) is empty. The highest number is Files.size() - 1.
    std::vector<std::string> Files{std::string()};
    // The count line's number.
    std::int32_t Count = 0;
    // Said once when the count line differs from the node lines: the node lines hold.
    std::optional<std::string> CountMessage;
    // Why the list cannot be used (a count line that is no number, a blank line among the
    // node lines, a name that is no plain file of the project folder, a file listed twice);
    // nothing when every node line names a file of its own.
    std::optional<std::string> Refusal;

    std::int32_t Highest() const { return static_cast<std::int32_t>(Files.size()) - 1; }
};

// Reads features.txt's lines. The node lines run from line 1 to the last line that is not
// blank; blank lines after it are no node lines (an editor leaves them at the end of a file).
FeatureList ReadFeatureList(const TextLines& features);

// The message for a kind word (node-file line 5) that is no kind of node, with the words
// that are, from the kind-word table.
std::string UnknownKindWordMessage(std::string_view word);

}  // namespace hm
