#include "platform/core/text_lines.h"
#include "platform/core/line_names.h"

#include "platform/core/messages.h"
#include "platform/core/text_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hm {

std::optional<LineEnd> LineEndAt(std::string_view text, std::size_t at, bool more) {
    if (at >= text.size()) return LineEnd{};
    if (text[at] == '\n') return LineEnd{1, 1, false};
    if (text[at] != '\r') return LineEnd{};
    std::size_t after = at;
    while (after < text.size() && text[after] == '\r') ++after;
    if (after == text.size() && more) return std::nullopt;
    const std::size_t run = after - at;
    // CRs with no LF after them each end a line of their own.
    if (after == text.size() || text[after] != '\n') return LineEnd{run, run, false};
    return LineEnd{run + 1, 1, run > 1};
}

namespace {

// The files named so far (each once in the program's life), and those a gatherer holds back.
struct CarriageReturnRunNames {
    std::mutex guard;
    std::set<std::string> named;
    int gatherers = 0;
    std::vector<std::string> gathered;
    int leftToLaterReadings = 0;
};

CarriageReturnRunNames& carriageReturnRunNames() {
    static CarriageReturnRunNames names;
    return names;
}

}  // namespace

std::string CarriageReturnRunsMessage(const std::vector<std::string>& fileNames) {
    if (fileNames.size() == 1)
        return fileNames.front() +
               ": its lines end in CR CR LF (a CR LF file converted once more) - each run of CRs before an LF is read "
               "as one line end";
    std::string names;
    for (std::size_t i = 0; i < fileNames.size(); ++i)
        names += (i == 0 ? "" : i + 1 == fileNames.size() ? " and " : ", ") + fileNames[i];
    return names +
           ": their lines end in CR CR LF (CR LF files converted once more) - each run of CRs before an LF is read as "
           "one line end";
}

void NameCarriageReturnRuns(const std::filesystem::path& path) {
    CarriageReturnRunNames& names = carriageReturnRunNames();
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(path, ec);
    if (ec) whole = path;
    {
        const std::lock_guard<std::mutex> lock(names.guard);
        if (names.leftToLaterReadings > 0) return;
        if (!names.named.insert(whole.lexically_normal().string()).second) return;
        if (names.gatherers > 0) {
            names.gathered.push_back(path.filename().string());
            return;
        }
    }
    showMessage(CarriageReturnRunsMessage({path.filename().string()}));
}

CarriageReturnRunsLeftToLaterReadings::CarriageReturnRunsLeftToLaterReadings() {
    CarriageReturnRunNames& names = carriageReturnRunNames();
    const std::lock_guard<std::mutex> lock(names.guard);
    ++names.leftToLaterReadings;
}

CarriageReturnRunsLeftToLaterReadings::~CarriageReturnRunsLeftToLaterReadings() {
    CarriageReturnRunNames& names = carriageReturnRunNames();
    const std::lock_guard<std::mutex> lock(names.guard);
    --names.leftToLaterReadings;
}

CarriageReturnRunsGathered::CarriageReturnRunsGathered() {
    CarriageReturnRunNames& names = carriageReturnRunNames();
    const std::lock_guard<std::mutex> lock(names.guard);
    ++names.gatherers;
}

CarriageReturnRunsGathered::~CarriageReturnRunsGathered() {
    CarriageReturnRunNames& names = carriageReturnRunNames();
    std::vector<std::string> gathered;
    {
        const std::lock_guard<std::mutex> lock(names.guard);
        if (--names.gatherers > 0) return;
        gathered.swap(names.gathered);
    }
    if (gathered.empty()) return;
    try {
        showMessage(CarriageReturnRunsMessage(gathered));
    } catch (...) {
        // A message that cannot be shown loses no water and no file: the files were read.
    }
}

TextLines TextLines::fromText(std::string_view text) {
    TextLines out;
    // A byte-order mark is the text's own note of its encoding, not part of its first line.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        out.lines_.emplace_back(text.substr(start, end - start));
        const LineEnd lineEnd = *LineEndAt(text, end);
        out.carriageReturnRuns_ = out.carriageReturnRuns_ || lineEnd.carriageReturnRun;
        // The lines a run of lone CRs ends after this one are empty, the last of them too when
        // the text goes on.
        const std::size_t empty = lineEnd.lines > 1 ? lineEnd.lines - 1 : 0;
        start = end + std::max<std::size_t>(lineEnd.length, 1);
        out.lines_.insert(out.lines_.end(), empty, std::string());
    }
    return out;
}

bool TextLines::load(const std::filesystem::path& path) {
    lines_.clear();
    fileName_.clear();
    // A folder, a device or a pipe is no text file: reading one fails inside the library or
    // never ends.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    *this = fromText(text);
    fileName_ = path.filename().string();
    if (carriageReturnRuns_) NameCarriageReturnRuns(path);
    return true;
}

namespace {

// Whether an existing file may be replaced: it must carry a write bit (so a file made
// read-only stays so even for root) and this process must be allowed to write it.
bool mayReplace(const std::filesystem::path& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> TextLines::writeBeside(const std::filesystem::path& path) const {
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !mayReplace(path, target)) return std::nullopt;
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += "\r\n";
    }
    std::optional<TemporaryFile> made = CreateTemporaryBeside(path);
    if (!made) return std::nullopt;
    const std::filesystem::path tmp = made->path;
    auto& f = made->file;
    bool ok = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
    ok = ok && std::fflush(f.get()) == 0;
    if (exists && ok) {
        // The new file takes the old one's owner (allowed to root only; otherwise it stays
        // this user's) and mode, before it replaces it.
        const int fd = ::fileno(f.get());
        if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
            // Not permitted: the file stays this user's.
        }
        ok = ::fchmod(fd, target.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(::fileno(f.get())) == 0;
    if (std::fclose(f.release()) != 0) ok = false;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return std::nullopt;
    }
    return tmp;
}

bool TextLines::replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool TextLines::save(const std::filesystem::path& path) const {
    const std::optional<std::filesystem::path> tmp = writeBeside(path);
    return tmp && replaceWith(*tmp, path);
}

void TextLines::throwMissingLine(std::size_t i) const {
    const std::string index = "List index out of bounds (" + std::to_string(i) + ")";
    if (fileName_.empty()) throw FileError(index);
    throw FileError(fileName_ + " has no " + LineName(i) + " (" + index + ")");
}

const std::string& TextLines::at(std::size_t i) const {
    if (i >= lines_.size()) throwMissingLine(i);
    return lines_[i];
}

std::string& TextLines::at(std::size_t i) {
    if (i >= lines_.size()) throwMissingLine(i);
    return lines_[i];
}

}  // namespace hm
