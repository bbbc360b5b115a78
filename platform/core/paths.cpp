/*
 * Finds the files behind stored path names that use backslashes or differ in letter case from the
 * disk. locateIn and locateTableFile decide which folders are tried and in what order, joinPath
 * builds each candidate, and locate matches it against the disk. Nothing is cached, so each call
 * looks at the file system afresh.
 */
#include "platform/core/paths.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace hm {
namespace fs = std::filesystem;

std::string toSlashes(std::string_view p) {
    std::string out(p);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool isDriveLetterPath(std::string_view p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

fs::path joinPath(std::string_view folder, std::string_view name) {
    std::string n = toSlashes(name);
    // Without a folder the name keeps its leading slash; with one, leading slashes are dropped, so
    // "proj\" and "\rain.rai" give "proj/rain.rai".
    if (folder.empty()) return fs::path(n);
    std::string f = toSlashes(folder);
    while (!n.empty() && n.front() == '/') n.erase(n.begin());
    if (!f.empty() && f.back() != '/') f += '/';
    return fs::path(f + n);
}

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes go first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<fs::path> locate(const fs::path& p) {
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    if (fs::exists(p, ec)) return p;
    // current is the folder being searched, "." at first for a relative path; built is the same
    // path without that dot, for the result. With Data/rain.rai on a case-sensitive disk,
    // data/RAIN.rai comes back as Data/rain.rai.
    fs::path current = p.has_root_path() ? p.root_path() : fs::path(".");
    bool relative = !p.has_root_path();
    fs::path built = p.has_root_path() ? p.root_path() : fs::path();
    for (const auto& part : p.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            built /= part;
            continue;
        }
        // A directory listing holds no ".." entry, so scanning could not match it.
        if (name == "..") return std::nullopt;
        bool found = false;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            std::string candidate = it->path().filename().string();
            if (sameIgnoringCase(candidate, name)) {
                current = it->path();
                built /= candidate;
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    if (relative && built.empty()) return std::nullopt;
    return built;
}

std::optional<fs::path> locateIn(std::string_view folder, std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    std::string s = toSlashes(stored);
    if (isDriveLetterPath(s) || (!s.empty() && s.front() == '/')) {
        if (auto found = locate(fs::path(s))) return found;
        std::string name = fs::path(s).filename().string();
        if (name.empty()) return std::nullopt;
        return locate(joinPath(folder, name));
    }
    return locate(joinPath(folder, s));
}

std::optional<fs::path> locateTableFile(std::string_view projectFolder, std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    const std::string s = toSlashes(stored);
    if (isDriveLetterPath(s)) return locateIn(projectFolder, s);
    // Unlike in locateIn, a path from the root gets no second try in the project folder.
    if (s.front() == '/') return locate(fs::path(s));
    if (!projectFolder.empty())
        if (auto found = locate(joinPath(projectFolder, s))) return found;
    return locate(fs::path(s));
}

}  // namespace hm
