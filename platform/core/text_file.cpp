#include "platform/core/text_file.h"

#include <cstdarg>

#include "platform/core/numbers.h"

namespace hm {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::move(other.file_);
        buffer_ = std::move(other.buffer_);
        path_ = std::move(other.path_);
        failed_ = other.failed_;
    }
    return *this;
}

bool OutFile::open(const std::filesystem::path& path, bool append) {
    close();
    failed_ = false;
    path_ = path;
    file_.reset(std::fopen(path.c_str(), append ? "ab" : "wb"));
    if (!file_) return false;
    // Not filled: a file's pages of the buffer are touched only as far as it is written.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(file_.get(), buffer_.get(), _IOFBF, kBufferSize);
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
    if (std::fclose(file_.release()) != 0) failed_ = true;
    buffer_.reset();
    return !failed_;
}

bool LineReader::open(const std::filesystem::path& path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    return file_ != nullptr;
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    if (!file_) return false;
    int c;
    bool any = false;
    while ((c = std::getc(file_.get())) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace hm
