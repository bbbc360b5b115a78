#pragma once
// The small text rules that every reader of project lines shares: what a blank is, the four
// field separators, and trimming blanks off both ends.

#include <string_view>

namespace hm {

// Any character of code 32 or below: space, tab and the control characters.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The separators that split the fields of a project line.
inline bool IsFieldSeparator(char c) { return c == ',' || c == ';' || c == ':' || c == '/'; }

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace hm
