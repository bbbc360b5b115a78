#include "platform/core/text_file.h"

#include "platform/core/text_lines.h"

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/numbers.h"

namespace hm {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;

// The permissions a file created by fopen would get: everyone may read and write, less the
// process's file mode mask.
mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Copies the target's text into out when the target is a plain file. A link is not
// followed and a pipe is not waited on.
bool copyPlainFile(const std::filesystem::path& from, std::FILE* out) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;  // nothing there, or a link: start empty
    struct stat st {};
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            if (std::fwrite(block, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

// Gives the locked staging file its temporary's name: by a link, which never replaces a
// file of that name (false, errno EEXIST, when one is there), or on a file system without
// links by a rename when no file has the name.
bool nameTemporary(const std::string& staging, const std::string& name) {
    if (::link(staging.c_str(), name.c_str()) == 0) {
        ::unlink(staging.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(staging.c_str(), name.c_str()) == 0;
}

// Makes the temporary of a result file, locked before it can be seen under its name: it is
// made under a staging name ("<target>.new-" and six characters), locked, then named
// "<target>.tmp-" and the same six characters. The descriptor, or -1 when any step failed
// (nothing is left behind then).
int createLockedTemporary(const std::filesystem::path& target, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string staging = target.string() + std::string(kStagingMark) + "XXXXXX";
        const int fd = ::mkstemp(staging.data());
        if (fd < 0) return -1;
        name = target.string() + std::string(kTemporaryMark) + staging.substr(staging.size() - 6);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked && nameTemporary(staging, name)) {
            ::fchmod(fd, newFileMode());
            return fd;
        }
        const int error = errno;
        ::unlink(staging.c_str());
        ::close(fd);
        // Another file has the name already: try another six characters.
        if (!locked || error != EEXIST) return -1;
    }
    return -1;
}
}  // namespace

namespace {
std::optional<FileFault>& fileFault() {
    static std::optional<FileFault> fault;
    return fault;
}

// The errno the fault set gives `step` on `path`; 0 when none does.
int faultOf(FileFault::Step step, const std::filesystem::path& path) {
    const std::optional<FileFault>& f = fileFault();
    return f && f->step == step && path.filename() == f->fileName ? f->error : 0;
}
}  // namespace

ScopedFileFault::ScopedFileFault(FileFault fault) { fileFault() = std::move(fault); }
ScopedFileFault::~ScopedFileFault() { fileFault().reset(); }

int OpenForWritingError(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (const int fault = faultOf(FileFault::Step::Open, path)) return fault;
    // Never truncated, never written: the file keeps its bytes and its time.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

std::filesystem::file_time_type FileTimeOf(const struct stat& st) {
    using namespace std::chrono;
    const sys_time<nanoseconds> written{seconds{st.st_mtim.tv_sec} + nanoseconds{st.st_mtim.tv_nsec}};
    return time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(written));
}

std::optional<TemporaryFile> CreateTemporaryBeside(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    path += ".tmp-save";
    // unlink never removes a folder; a missing file is no error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::nullopt;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode());
    if (fd < 0) return std::nullopt;
    TemporaryFile out{path, {}};
    out.file.reset(::fdopen(fd, "wb"));
    if (!out.file) {
        ::close(fd);
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return out;
}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HeldLock::~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<LockedTemporary> CreateLockedTemporaryBeside(const std::filesystem::path& target) {
    std::string name;
    const int fd = createLockedTemporary(target, name);
    if (fd < 0) return std::nullopt;
    const int held = ::dup(fd);
    LockedTemporary out{name, {}, HeldLock(held)};
    out.file.reset(::fdopen(fd, "wb"));
    if (!out.file || held < 0) {
        if (!out.file) ::close(fd);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return out;
}

bool RemoveAbandonedTemporary(const std::filesystem::path& path,
                              std::optional<std::filesystem::file_time_type> writtenBefore) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat st {};
    struct stat named {};
    // The time is the one of the file this descriptor holds, not of whatever has the name
    // later; and it must lie well before the run's start, since file times are coarser than
    // the clock the start was read from.
    const auto oldEnough = [&] { return !writtenBefore || FileTimeOf(st) < *writtenBefore - kAbandonedMargin; };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && oldEnough() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::move(other.file_);
        buffer_ = std::move(other.buffer_);
        path_ = std::move(other.path_);
        temporary_ = std::move(other.temporary_);
        other.temporary_.clear();
        failed_ = other.failed_;
        error_ = other.error_;
    }
    return *this;
}

bool OutFile::open(const std::filesystem::path& path, bool append) {
    close();
    failed_ = false;
    error_ = 0;
    path_ = path;
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return false;
    // Made anew (never something already there), and locked until it has been renamed
    // over the target.
    std::string name;
    const int fd = createLockedTemporary(path, name);
    if (fd < 0) return false;
    temporary_ = name;
    file_.reset(::fdopen(fd, "wb"));
    if (!file_) {
        ::close(fd);
        std::filesystem::remove(temporary_, ec);
        temporary_.clear();
        return false;
    }
    // Not filled: a file's pages of the buffer are touched only as far as it is written.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(file_.get(), buffer_.get(), _IOFBF, kBufferSize);
    if (append && !copyPlainFile(path, file_.get())) failed_ = true;
    return true;
}

void OutFile::write(std::string_view text) {
    if (!file_) return;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        if (end > start &&
            std::fwrite(text.data() + start, 1, end - start, file_.get()) != end - start)
            failed_ = true;
        if (nl == std::string_view::npos) break;
        if (std::fwrite("\r\n", 1, 2, file_.get()) != 2) failed_ = true;
        start = nl + 1;
    }
}

void OutFile::printf(const char* format, ...) {
    if (!file_) return;
    CNumericScope c;
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        failed_ = true;
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        write(std::string_view(small, static_cast<std::size_t>(n)));
    } else {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, args);
        big.resize(static_cast<std::size_t>(n));
        write(big);
    }
    va_end(args);
}

bool OutFile::flush() {
    if (!file_) return !failed_;
    if (std::fflush(file_.get()) != 0) failed_ = true;
    return !failed_;
}

bool OutFile::close() {
    if (!file_) return !failed_;
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get())) failed_ = true;
    // A second descriptor of the same open file keeps the lock past the close, so the
    // temporary is never unlocked while it still has its name.
    const int held = ::dup(::fileno(file_.get()));
    if (held < 0) failed_ = true;
    if (std::fclose(file_.release()) != 0) failed_ = true;
    buffer_.reset();
    std::error_code ec;
    if (!failed_) {
        // rename replaces a link or a pipe of the target's name; it fails on a folder.
        if (const int fault = faultOf(FileFault::Step::Rename, path_))
            ec = std::error_code(fault, std::generic_category());
        else
            std::filesystem::rename(temporary_, path_, ec);
        if (ec) {
            failed_ = true;
            error_ = ec.value();
        }
    }
    if (failed_) std::filesystem::remove(temporary_, ec);
    if (held >= 0) ::close(held);
    temporary_.clear();
    return !failed_;
}

void OutFile::discard() {
    if (!file_) return;
    // The lock is held past the close until the temporary has gone, as in close().
    const int held = ::dup(::fileno(file_.get()));
    std::fclose(file_.release());
    buffer_.reset();
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
    if (held >= 0) ::close(held);
    temporary_.clear();
}

std::string OpenFailureReason(const std::filesystem::path& path) {
    // Not blocking: a pipe of the name opens at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    if (!stated) return std::strerror(error);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    return std::strerror(EIO);
}

std::string OpenFailureReason(const std::optional<std::filesystem::path>& found, const std::filesystem::path& wanted) {
    return OpenFailureReason(found ? *found : wanted);
}

bool LineReader::open(const std::filesystem::path& path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    pending_.clear();
    emptyLines_ = 0;
    position_ = filled_ = 0;
    path_ = path;
    if (!file_) return false;
    // A UTF-8 byte-order mark at the start is no part of the first line; any other start is
    // read as it is.
    for (const char mark : kByteOrderMark) {
        const int c = std::getc(file_.get());
        if (c == EOF) break;
        pending_.push_back(static_cast<char>(c));
        if (static_cast<char>(c) != mark) break;
    }
    if (pending_ == kByteOrderMark) pending_.clear();
    return true;
}

bool LineReader::refill() {
    constexpr std::size_t kBlock = 64 * 1024;
    if (buffer_.size() != kBlock) buffer_.resize(kBlock);
    position_ = 0;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    return filled_ > 0;
}

int LineReader::next() {
    if (pending_.empty()) {
        if (position_ == filled_ && !refill()) return EOF;
        return static_cast<unsigned char>(buffer_[position_++]);
    }
    const int c = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return c;
}

bool LineReader::readLine(std::string& line) {
    bool tooLong = false;
    return readLine(line, std::string::npos, tooLong);
}

bool LineReader::readLine(std::string& line, std::size_t maxLength, bool& tooLong) {
    line.clear();
    tooLong = false;
    if (!file_) return false;
    if (emptyLines_ > 0) {
        --emptyLines_;
        return true;
    }
    bool any = false;
    for (;;) {
        if (pending_.empty()) {
            // The characters of the block before the next CR or LF are the line's: taken at once.
            if (position_ == filled_ && !refill()) break;
            const char* begin = buffer_.data() + position_;
            const char* blockEnd = buffer_.data() + filled_;
            const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(blockEnd - begin));
            const char* stop = lf ? static_cast<const char*>(lf) : blockEnd;
            const void* cr = std::memchr(begin, '\r', static_cast<std::size_t>(stop - begin));
            if (cr) stop = static_cast<const char*>(cr);
            const std::size_t n = static_cast<std::size_t>(stop - begin);
            if (n > 0) {
                any = true;
                if (n > maxLength - line.size()) {
                    // Anything beyond maxLength makes the line too long, and nothing more of the
                    // file is read.
                    line.append(begin, maxLength - line.size());
                    tooLong = true;
                    close();
                    return true;
                }
                line.append(begin, n);
                position_ += n;
                if (stop == blockEnd) continue;
            }
        }
        const int c = next();
        if (c == EOF) break;
        any = true;
        if (c == '\n') break;
        if (c == '\r') {
            // The CRs that follow and the character after them tell which line end this is;
            // the character after an end is read again, and the lone CRs of the run give
            // empty lines. The end counts to no line's length. CR LF, the common end, is
            // taken at once.
            int after = next();
            if (after == '\n') break;
            std::string ahead(1, '\r');
            for (; after == '\r'; after = next()) ahead.push_back('\r');
            if (after != EOF) ahead.push_back(static_cast<char>(after));
            const LineEnd end = *LineEndAt(ahead, 0);
            pending_.insert(0, ahead.substr(end.length));
            emptyLines_ = end.lines - 1;
            if (end.carriageReturnRun) NameCarriageReturnRuns(path_);
            break;
        }
        if (line.size() >= maxLength) {
            // Anything more makes the line too long, and nothing more of the file is read.
            tooLong = true;
            close();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

}  // namespace hm
