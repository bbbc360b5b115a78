#pragma once
// The small text rules that every reader of project lines shares: what a blank is, the four
// field separators, and trimming blanks off both ends.

#include <string_view>
#include <vector>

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

// The fields of a line as every reader splits it: at each separator, untrimmed; a line's end
// mark leaves an empty last field.
inline std::vector<std::string_view> SplitAtSeparators(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= line.size(); ++pos)
        if (pos == line.size() || IsFieldSeparator(line[pos])) {
            out.push_back(line.substr(start, pos - start));
            start = pos + 1;
        }
    return out;
}

}  // namespace hm
