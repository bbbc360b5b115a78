#pragma once
// Copies of a run's result files: Set B (before a single run), Set C (the layout window's
// button) and the archive (a folder and a leader chosen on the archive panel), and the
// stamps by which a command knows that a run wrote a result file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/user_file_guard.h"

namespace hm::fe {

// Copies adaily.csv, amonthly.csv, aannual.csv and asummary.csv of the project folder to
// the same names with `letter` in place of the leading "a" (bdaily.csv, cdaily.csv ...),
// each read whole and saved whole (CRLF, atomic). A missing adaily.csv shows "Current
// File can't be found"; the other missing sources are skipped without a word. A source
// that cannot be read or a target that cannot be saved is reported ("Cant save - " and
// the path) and ends the copying there. Returns false then.
bool CopyResultSet(const std::filesystem::path& projectFolder, char letter);

// Copies asummary.csv, aannual.csv, amonthly.csv, adaily.csv and ahourly.csv byte for byte
// into `folder` as leader + "_" + the name, each written whole; a missing source is skipped,
// silently. Refused with a message, nothing copied (false): a leader holding "/" or "\" (it
// would leave the folder), a name of which a target exists (the earlier archive is kept), or a
// target the guard of the files a user names refuses (a file a project reads). A copy that
// fails takes back the copies before it, so nothing is left under the name.
bool ArchiveResults(const std::filesystem::path& projectFolder, const std::filesystem::path& folder,
                    std::string_view leader, const UserFileGuard& guard = {});

// Whether a file is there and how it looked, taken before a run starts.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
};
FileStamp StampOf(const std::filesystem::path& path);
// The file is there and differs (size or sub-second time) from what it was: the run wrote it.
bool WrittenSince(const FileStamp& before, const std::filesystem::path& path);

}  // namespace hm::fe
