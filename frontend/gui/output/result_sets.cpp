/*
 * Copies a project's result files under other names and tells whether a result file changed
 * between two moments. CopyResultSet passes each file through TextLines and stops at the first
 * failure, leaving the copies it has already saved. ArchiveResults works in two passes: the first
 * checks every target and copies nothing, the second writes the bytes and removes its own copies
 * again if one fails. For the stamps, StampOf has to be called before the run, and WrittenSince
 * then stamps the same path again and compares the two. Nothing is remembered between calls, so
 * the caller keeps the earlier stamp.
 */
#include "frontend/gui/output/result_sets.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

namespace {
// Held without the leading letter, so that one entry builds both the source name and the target
// name.
constexpr const char* kSetFiles[] = {"daily.csv", "monthly.csv", "annual.csv", "summary.csv"};
constexpr const char* kArchived[] = {"asummary.csv", "aannual.csv", "amonthly.csv", "adaily.csv", "ahourly.csv"};
}  // namespace

bool CopyResultSet(const std::filesystem::path& projectFolder, char letter) {
    for (const char* rest : kSetFiles) {
        std::filesystem::path source = projectFolder / (std::string("a") + rest);
        std::filesystem::path target = projectFolder / (std::string(1, letter) + rest);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source, ec)) {
            if (std::string_view(rest) == "daily.csv") showMessage("Current File can't be found");
            continue;
        }
        hm::TextLines lines;
        if (!lines.load(source)) {
            showMessage("Cant open - " + source.string());
            return false;
        }
        if (!lines.save(target)) {
            showMessage("Cant save - " + target.string());
            return false;
        }
    }
    return true;
}

bool ArchiveResults(const std::filesystem::path& projectFolder, const std::filesystem::path& folder,
                    std::string_view leader, const UserFileGuard& guard) {
    if (leader.find('/') != std::string_view::npos || leader.find('\\') != std::string_view::npos) {
        showMessage("The archive name may not hold / or \\ - " + std::string(leader));
        return false;
    }
    // A name whose files exist would keep the earlier archive and save nothing of this run,
    // and a name of a file a project reads would overwrite it: both are refused, naming them,
    // before anything is copied.
    std::string taken;
    // The sources found by the checking pass; the copying pass goes through this list and so
    // writes only to targets that were checked.
    std::vector<std::string> copied;
    for (const char* name : kArchived) {
        std::error_code ec;
        const std::filesystem::path target = folder / (std::string(leader) + "_" + name);
        if (!std::filesystem::is_regular_file(projectFolder / name, ec)) continue;
        if (const std::optional<std::string> refusal = UserFileRefusal(guard, target)) {
            showMessage(*refusal + " - give the archive another name. Nothing was saved");
            return false;
        }
        // symlink_status does not follow a link, so a link whose own target is gone still counts
        // as a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
            taken += (taken.empty() ? "" : ", ") + target.filename().string();
        copied.push_back(name);
    }
    if (!taken.empty()) {
        showMessage("The archive " + (folder / std::string(leader)).string() + " holds " + taken +
                    " already - give the archive another name. Nothing was saved");
        return false;
    }
    // Each copy is written whole; a copy that fails takes back the copies before it, so a
    // failed archive leaves nothing under its name.
    std::vector<std::filesystem::path> made;
    for (const std::string& name : copied) {
        const std::filesystem::path target = folder / (std::string(leader) + "_" + name);
        std::ifstream in(projectFolder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that did not open has its fail bit set and ends here. An empty file passes and
        // gives an empty copy.
        if (!in.good() && !in.eof()) {
            showMessage("Cant open - " + (projectFolder / name).string());
        } else if (WriteUserBytes(target, bytes.str())) {
            made.push_back(target);
            continue;
        }
        for (const std::filesystem::path& earlier : made) {
            std::error_code ignored;
            std::filesystem::remove(earlier, ignored);
        }
        return false;
    }
    return true;
}

// exists is set last, so a failure at any step returns a stamp that says the file is absent; size
// and time count only when exists is true.
FileStamp StampOf(const std::filesystem::path& path) {
    FileStamp s;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return s;
    s.size = std::filesystem::file_size(path, ec);
    if (ec) return s;
    s.time = std::filesystem::last_write_time(path, ec);
    if (ec) return s;
    s.exists = true;
    return s;
}

// A file that is gone now counts as not written, even if it was there before; one that has
// appeared since counts as written whatever its size.
bool WrittenSince(const FileStamp& before, const std::filesystem::path& path) {
    FileStamp now = StampOf(path);
    if (!now.exists) return false;
    if (!before.exists) return true;
    return now.size != before.size || now.time != before.time;
}

}  // namespace hm::fe
