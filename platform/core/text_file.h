#pragma once
// Line-by-line text files: series read a line at a time, result files written with printf
// formats. Written lines end with CRLF, as the project's files always have; read lines may
// end with CRLF or LF and never keep the CR.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

class OutFile {
public:
    OutFile() = default;
    ~OutFile() { close(); }
    OutFile(OutFile&&) noexcept = default;
    OutFile& operator=(OutFile&& other) noexcept;
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Opens for writing (afresh or appending) with a large buffer; false when it cannot.
    bool open(const std::filesystem::path& path, bool append = false);
    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Writes text; each "\n" becomes CRLF.
    void write(std::string_view text);
    // printf with a format of the program's own; each "\n" becomes CRLF.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool flush();
    // Flushes and closes; false when any write, the flush or the close failed.
    bool close();
    bool failed() const { return failed_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::unique_ptr<char[]> buffer_;
    std::filesystem::path path_;
    bool failed_ = false;
};

class LineReader {
public:
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next whole line, however long, without its line end; false at the end.
    bool readLine(std::string& line);
    void close() { file_.reset(); }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace hm
