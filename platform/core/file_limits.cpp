/*
 * Checks input files before their contents are used and words the refusals. The loader takes two
 * limits from its caller, bytes per file and characters per line, and fills the caller's lines
 * only when both hold; two message builders put a refused size or line into text. Two name checks
 * stand apart from it, one for a bare file name and one for node files that features.txt repeats.
 */
#include "platform/core/file_limits.h"
#include "platform/core/line_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm {

// Both separators are refused on every platform, so "sub\a.txt" fails even where a backslash is an
// ordinary character.
bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

// Each repeat is paired with the first line holding the name: one name at indexes 3, 5 and 7 gives
// 3 with 5, then 3 with 7.
std::optional<std::string> repeatedNodeFileMessage(const TextLines& features, const std::vector<std::size_t>& fileLines) {
    // Names that differ only in letter case or outer blanks count as the same file.
    auto key = [&features](std::size_t line) {
        std::string name(TrimBlanks(features.lines()[line]));
        // The cast matters because tolower is undefined for a negative char, which a non-ASCII
        // name can hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::vector<std::pair<std::string, std::size_t>> seen;
    seen.reserve(fileLines.size());
    std::string pairs;
    for (const std::size_t line : fileLines) {
        if (line >= features.size()) continue;
        std::string name = key(line);
        const auto first = std::find_if(seen.begin(), seen.end(), [&name](const auto& s) { return s.first == name; });
        if (first == seen.end()) {
            seen.emplace_back(std::move(name), line);
            continue;
        }
        if (!pairs.empty()) pairs += ", ";
        const std::string firstName(TrimBlanks(features.lines()[first->second]));
        const std::string againName(TrimBlanks(features.lines()[line]));
        if (firstName == againName)
            pairs += LineName(first->second) + " and " + LineName(line) + " (" + firstName + ")";
        else
            pairs += LineName(first->second) + " (" + firstName + ") and " + LineName(line) + " (" + againName + ")";
    }
    if (pairs.empty()) return std::nullopt;
    return "features.txt lists a node file twice: " + pairs + " - each node needs a node file of its own";
}

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Every return except the Loaded one leaves `lines` empty; a file that cannot be found, sized,
// opened or read returns the result LimitedLoad starts with.
LimitedLoad loadWithinLimits(TextLines& lines, const std::filesystem::path& path, std::uintmax_t largestBytes,
                             std::size_t longestLine) {
    lines.clear();
    LimitedLoad out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    out.size = std::filesystem::file_size(path, ec);
    // Must come before the size test: a failed file_size returns the largest value, which would
    // pass for a file too large.
    if (ec) return out;
    if (out.size > largestBytes) {
        out.result = LimitedLoadResult::TooLarge;
        return out;
    }
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return out;
    // Read in blocks, counting lines by the line ends every reader takes, and stop at the first
    // line that reaches the limit: the size was asked before, but the file may grow while it is
    // read. A run of CRs at the end of a block waits for the next block.
    std::string text;
    std::size_t lineStart = 0;
    std::size_t lineNumber = 0;
    std::size_t scan = 0;
    std::string block(64u << 10, '\0');
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got == 0) break;
        out.bytesRead += got;
        text.append(block.data(), got);
        while (scan < text.size()) {
            if (text[scan] != '\n' && text[scan] != '\r') {
                ++scan;
                continue;
            }
            const std::optional<LineEnd> end = LineEndAt(text, scan, true);
            // Leaves `scan` on the CR, so the next block resumes there.
            if (!end) break;
            lineNumber += end->lines;
            scan += end->length;
            lineStart = scan;
        }
        // A byte-order mark before the first line is no part of it.
        const std::size_t mark =
            lineStart == 0 && std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        // Measures only the line still unfinished at the block's end, which keeps an endless line
        // from filling memory. With a limit of 1000, 1001 bytes stop the read, or 1004 behind a
        // three-byte mark.
        const std::size_t current = scan - lineStart;
        if (current > longestLine + mark) {
            out.result = LimitedLoadResult::LineTooLong;
            out.line = lineNumber;
            return out;
        }
        if (out.bytesRead > largestBytes) {
            out.result = LimitedLoadResult::TooLarge;
            // The size asked earlier was within the limit, so the bytes counted replace it.
            out.size = out.bytesRead;
            return out;
        }
    }
    // fread returns 0 on an error as at the end; without this test a partly read file would load.
    if (std::ferror(file.get())) return out;
    lines = TextLines::fromText(text);
    // Catches long lines that began and ended between two block checks.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines.lines()[i].size() > longestLine) {
            lines.clear();
            out.result = LimitedLoadResult::LineTooLong;
            out.line = i;
            return out;
        }
    }
    if (lines.carriageReturnRuns()) NameCarriageReturnRuns(path);
    out.result = LimitedLoadResult::Loaded;
    return out;
}

std::string fileTooLargeMessage(const std::string& name, std::uintmax_t size, std::uintmax_t largest) {
    return formatPrintf("%s is %ju bytes, far larger than any file of its kind (at most %ju) - it is not read",
                        name.c_str(), size, largest);
}

std::string lineTooLongMessage(const std::string& name, std::size_t line, std::size_t longest) {
    return formatPrintf("%s is far longer than any valid line (at most %zu characters) - the file is not read",
                        FileLine(name, line).c_str(), longest);
}

}  // namespace hm
