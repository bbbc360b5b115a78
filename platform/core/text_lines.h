#pragma once
// A project text file held whole as a list of lines, read in one go and saved in one go.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// The UTF-8 byte-order mark a text file may begin with; it is dropped when the file is read.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a line ends: a run of CRs before an LF is one line end (CR LF, and the CR CR LF of a CR LF
// file converted once more); a lone CR and a lone LF each end a line. Every reader of both
// programs and the line counter of a file read within limits split lines by it.
struct LineEnd {
    std::size_t length = 0;          // the characters of the end; 0 where no line ends at that place
    std::size_t lines = 0;           // the lines it ends: a run of k CRs before no LF ends k lines
    bool carriageReturnRun = false;  // more than one CR before the LF
};
// The line end that starts at text[at] (with the lone CRs that follow it at once). Where a run
// of CRs reaches the end of text and more of the file may follow (`more`), the end is not
// known yet: nothing.
std::optional<LineEnd> LineEndAt(std::string_view text, std::size_t at, bool more = false);

// Says once in this program's life, for a file whose lines end in a run of CRs before an LF,
// that each such run was read as one line end (a message naming the file).
void NameCarriageReturnRuns(const std::filesystem::path& path);
// The message of NameCarriageReturnRuns naming one file, or several in one message.
std::string CarriageReturnRunsMessage(const std::vector<std::string>& fileNames);

// While one is alive, the files NameCarriageReturnRuns names are held back rather than said
// one message each, and the outermost says them all in one message as it ends: opening a
// project converted once more reads a file of each node.
class CarriageReturnRunsGathered {
public:
    CarriageReturnRunsGathered();
    ~CarriageReturnRunsGathered();
    CarriageReturnRunsGathered(const CarriageReturnRunsGathered&) = delete;
    CarriageReturnRunsGathered& operator=(const CarriageReturnRunsGathered&) = delete;
};

// While one is alive, the files read are neither named nor counted as named: a first look at
// a file that a later reading reads again (a project's settings, read as it is chosen in the
// list and again as it opens) leaves the naming to that reading.
class CarriageReturnRunsLeftToLaterReadings {
public:
    CarriageReturnRunsLeftToLaterReadings();
    ~CarriageReturnRunsLeftToLaterReadings();
    CarriageReturnRunsLeftToLaterReadings(const CarriageReturnRunsLeftToLaterReadings&) = delete;
    CarriageReturnRunsLeftToLaterReadings& operator=(const CarriageReturnRunsLeftToLaterReadings&) = delete;
};

// Raised when a line that a caller needs is not there, or a file cannot be read or saved.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Reads the whole file. Lines end as LineEndAt says; a final line end adds no empty line,
    // a file whose lines end in CR CR LF is named once (NameCarriageReturnRuns), and a UTF-8 byte-order mark at the start is dropped (a save does not
    // write it back). Returns false (and leaves the list empty) when the file cannot be read or
    // is not a regular file (a folder, a device, a pipe). The file's name is kept for the
    // error of a missing line.
    bool load(const std::filesystem::path& path);

    // Saves every line followed by CRLF. The text goes to a temporary file beside the
    // target, is flushed, and is then renamed over the target, so a failure part-way never
    // leaves a half-written file. A target that exists but is read-only (no write bit in
    // its mode) or that this program may not write is refused, whoever runs it; a replaced
    // file keeps its mode and, where allowed, its owner. Returns false when any step fails
    // or the save is refused; the old file stays as it was.
    bool save(const std::filesystem::path& path) const;

    // The first half of save(), for saves of several files that rename them only once all
    // are written: the text in a temporary file beside `path` with the target's mode and
    // owner, or nothing when the save is refused or fails (no temporary file is left).
    std::optional<std::filesystem::path> writeBeside(const std::filesystem::path& path) const;
    // The second half: renames the temporary file over its target; on failure removes it.
    static bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& path);

    // Splits text held in memory the same way load() splits a file.
    static TextLines fromText(std::string_view text);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // Line i, counted from 0; throws FileError naming the line (and the file, when the lines
    // were loaded from one) when it is not there.
    const std::string& at(std::size_t i) const;
    std::string& at(std::size_t i);
    // The name of the file the lines were loaded from; empty for lines made in memory.
    const std::string& fileName() const { return fileName_; }
    // Whether a line of the text ended in more than one CR before its LF.
    bool carriageReturnRuns() const { return carriageReturnRuns_; }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void clear() { lines_.clear(); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string>& lines() { return lines_; }

private:
    [[noreturn]] void throwMissingLine(std::size_t i) const;

    std::vector<std::string> lines_;
    std::string fileName_;
    bool carriageReturnRuns_ = false;
};

}  // namespace hm
