#include "platform/core/file_limits.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/core/numbers.h"

namespace hm {

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

LimitedLoad loadWithinLimits(TextLines& lines, const std::filesystem::path& path, std::uintmax_t largestBytes,
                             std::size_t longestLine) {
    lines.clear();
    LimitedLoad out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    out.size = std::filesystem::file_size(path, ec);
    if (ec) return out;
    if (out.size > largestBytes) {
        out.result = LimitedLoadResult::TooLarge;
        return out;
    }
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return out;
    // Read in blocks, splitting as TextLines::fromText does, and stop at the first line that
    // reaches the limit: the size was asked before, but the file may grow while it is read.
    std::string text;
    std::size_t lineStart = 0;
    std::size_t lineNumber = 0;
    std::string block(64u << 10, '\0');
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got == 0) break;
        out.bytesRead += got;
        const std::size_t from = text.size();
        text.append(block.data(), got);
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] != '\n') continue;
            ++lineNumber;
            lineStart = i + 1;
        }
        std::size_t current = text.size() - lineStart;
        if (current > longestLine + 1 || (current > longestLine && text.back() != '\r')) {
            out.result = LimitedLoadResult::LineTooLong;
            out.line = lineNumber;
            return out;
        }
        if (out.bytesRead > largestBytes) {
            out.result = LimitedLoadResult::TooLarge;
            out.size = out.bytesRead;
            return out;
        }
    }
    if (std::ferror(file.get())) return out;
    lines = TextLines::fromText(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines.lines()[i].size() > longestLine) {
            lines.clear();
            out.result = LimitedLoadResult::LineTooLong;
            out.line = i;
            return out;
        }
    }
    out.result = LimitedLoadResult::Loaded;
    return out;
}

std::string fileTooLargeMessage(const std::string& name, std::uintmax_t size, std::uintmax_t largest) {
    return formatPrintf("%s is %ju bytes, far larger than any file of its kind (at most %ju) - it is not read",
                        name.c_str(), size, largest);
}

std::string lineTooLongMessage(const std::string& name, std::size_t line, std::size_t longest) {
    return formatPrintf("%s line %zu is far longer than any valid line (at most %zu characters) - the file is not read",
                        name.c_str(), line, longest);
}

}  // namespace hm
