#pragma once
// Line-by-line text files: series read a line at a time, result files written with printf
// formats. Written lines end with CRLF, as the project's files always have; read lines may
// end with CR, LF or CRLF and never keep a CR.
//
// A written file is built in a new temporary file beside its target and renamed over the
// target when it is closed. Whatever already has the target's name (a pipe, a symbolic link
// to another file, a file in use) is never opened for writing: a pipe cannot block the
// writer, and a link is replaced by the file rather than written through.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stat;

namespace hm {

// A new, empty file beside a target, named as the target with ".tmp-save" after it, for a
// save that renames it over the target. Whatever is left at that name from an earlier save
// (a file, a link, a pipe) is removed first and the file is made anew, so a link is never
// written through and a pipe never blocks; a folder at that name makes it fail. Its mode is
// what fopen would give a new file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct TemporaryFile {
    std::filesystem::path path;
    std::unique_ptr<std::FILE, FileCloser> file;
};
std::optional<TemporaryFile> CreateTemporaryBeside(const std::filesystem::path& target);

// A lock on a file, held by a descriptor of its own until it is destroyed.
class HeldLock {
public:
    HeldLock() = default;
    explicit HeldLock(int fd) : fd_(fd) {}
    HeldLock(HeldLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

private:
    int fd_ = -1;
};

// A new file beside a target for a writer that renames it over the target later, made as an
// OutFile's temporary is ("<target>.tmp-" and six characters, locked before it has that
// name), so that no other run removes it while this one writes it; the lock outlasts the
// closing of `file` until `lock` is destroyed (after the rename).
struct LockedTemporary {
    std::filesystem::path path;
    std::unique_ptr<std::FILE, FileCloser> file;
    HeldLock lock;
};
std::optional<LockedTemporary> CreateLockedTemporaryBeside(const std::filesystem::path& target);

// The marks of an OutFile's temporary, each followed by six characters after the target's
// name: the name it is written under, and the name it is made under before it is locked.
inline constexpr std::string_view kTemporaryMark = ".tmp-";
inline constexpr std::string_view kStagingMark = ".new-";

// How much older than a run's start a temporary must have been written to count as
// abandoned: file times are coarser than the clock, so a file made just after the start can
// read as written before it.
inline constexpr std::chrono::seconds kAbandonedMargin{10};

// The time a file was last written, from its stat.
std::filesystem::file_time_type FileTimeOf(const struct stat& st);

// Removes a temporary file that an OutFile left behind when its program was ended before
// closing it: a regular file (not a link or anything else) that no open OutFile holds (each
// holds a lock on its temporary from before it has its written name until it is renamed).
// Under its written name (kTemporaryMark) the lock alone tells: pass no time. Under its
// staging name (kStagingMark) a live writer has not locked it yet for a moment, so it must
// also have been last written (as its own descriptor tells) more than kAbandonedMargin before
// `writtenBefore`. True when it was removed.
bool RemoveAbandonedTemporary(const std::filesystem::path& path,
                              std::optional<std::filesystem::file_time_type> writtenBefore);

// A fault a test sets in the file layer, so that the paths of a file that cannot be written
// run in every build and as any user: while it is set, the step `step` on the file named
// `fileName` (its name within its folder) fails with errno `error`. Open: the open for
// writing of OpenForWritingError; Rename: the rename of a closing OutFile over its target.
struct FileFault {
    enum class Step { Open, Rename };
    Step step = Step::Open;
    std::string fileName;
    int error = 0;
};
// Sets a fault for its own lifetime (one at a time).
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFault fault);
    ~ScopedFileFault();
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

// Opens the regular file at `path` for writing without truncating it, and closes it again
// untouched: the errno when it cannot be opened so (a file made immutable, one this user may
// not write); 0 when it can, and for a path that holds no regular file (nothing, a link, a
// pipe, a folder: a writer replaces those or names them itself).
int OpenForWritingError(const std::filesystem::path& path);

class OutFile {
public:
    OutFile() = default;
    ~OutFile() { close(); }
    OutFile(OutFile&&) noexcept = default;
    OutFile& operator=(OutFile&& other) noexcept;
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Opens for writing with a large buffer; false when it cannot (the target is a folder,
    // or no temporary file can be made beside it). The temporary is locked while it is open,
    // so that another program's RemoveAbandonedTemporary leaves it alone. Appending starts from a copy of the
    // target's text when the target is a plain file (not a link); otherwise it starts empty.
    bool open(const std::filesystem::path& path, bool append = false);
    bool isOpen() const { return file_ != nullptr; }
    // The target's path.
    const std::filesystem::path& path() const { return path_; }

    // Writes text; each "\n" becomes CRLF.
    void write(std::string_view text);
    // printf with a format of the program's own; each "\n" becomes CRLF.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool flush();
    // Flushes and closes, then renames the file over its target; false when any write, the
    // flush, the close or the rename failed (the temporary file is then removed and the
    // target left as it was).
    bool close();
    // Closes without renaming: the temporary file is removed and the target stays as it
    // was (a run that failed leaves the files of the last one that completed).
    void discard();
    bool failed() const { return failed_; }
    // The system's error of the step that failed last (the rename over the target); 0 when
    // none is known.
    int error() const { return error_; }

private:
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::unique_ptr<char[]> buffer_;
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    bool failed_ = false;
    int error_ = 0;
};

// The reason the system gives (strerror) for a file that cannot be opened for reading, for a
// message that refuses it: "No such file or directory", "Permission denied", "Is a
// directory". A file that opens now was refused by its reading: its reason is an input/output
// error, or that it is no regular file.
std::string OpenFailureReason(const std::filesystem::path& path);
// The same for a file looked up as `wanted`: the one `found` there, or `wanted` itself when
// none was found.
std::string OpenFailureReason(const std::optional<std::filesystem::path>& found, const std::filesystem::path& wanted);

class LineReader {
public:
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next whole line, however long, without its line end (as LineEndAt says; a
    // file whose lines end in CR CR LF is named once); false at the end. A UTF-8 byte-order mark at the start of the file is dropped.
    bool readLine(std::string& line);
    // The same, but a line longer than maxLength is not read on: too long is set, line holds
    // its first maxLength characters, and the reader is closed without reading the rest of
    // the line or of the file (a line of a gigabyte is refused after maxLength characters).
    bool readLine(std::string& line, std::size_t maxLength, bool& tooLong);
    void close() {
        file_.reset();
        pending_.clear();
        emptyLines_ = 0;
        position_ = filled_ = 0;
    }

private:
    // The next character: one read ahead and not yet taken first, else the file's next.
    int next();
    // Reads the file's next block into the buffer; false at the end of the file.
    bool refill();

    std::unique_ptr<std::FILE, FileCloser> file_;
    // The file is read in blocks: a line's characters up to its end are taken from the block
    // at once (every record of a run's series files passes here, twice).
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    // Characters read ahead of the line (the start of a file that proved no byte-order mark,
    // or the characters after a CR).
    std::string pending_;
    // Empty lines still to give: the lone CRs that followed the last line's end.
    std::size_t emptyLines_ = 0;
    std::filesystem::path path_;
};

}  // namespace hm
