/*
 * Keeps a file the user chooses to write from replacing one that a project or its runs read, and
 * then writes it by way of a temporary file. GuardOfProject gathers the places the open project
 * reads, and UserFileRefusal compares a target with them, with the shared rain folder and with any
 * other project in the target's folder. MayWriteUserFile adds the question about an existing file.
 * The writing functions do not consult the guard themselves, so a caller has to ask
 * MayWriteUserFile first.
 */
#include "frontend/core/user_file_guard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace hm::fe {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The same place, however written (".." and links resolved as far as the folders exist).
bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path x = fs::weakly_canonical(a, ec);
    // When a path cannot be resolved, the two are compared as written.
    if (ec) return a == b;
    const fs::path y = fs::weakly_canonical(b, ec);
    if (ec) return a == b;
    // Letter case is ignored, so two names that differ only in case count as one place even where
    // the file system tells them apart; the guard then refuses rather than overwrites.
    return lowered(x.string()) == lowered(y.string());
}

// Whether `folder` holds `target`, at any depth.
bool holds(const fs::path& folder, const fs::path& target) {
    // An empty folder means none is set, and it holds nothing.
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path inside = fs::weakly_canonical(target, ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const std::string r = lowered(root.string()), t = lowered(inside.string());
    // The character after the folder's name must be a separator, so "/data/rain" does not hold
    // "/data/rain2/x.txt". The ends_with test covers a root such as "/", which already ends in
    // one. The folder itself is not held, as the target must be longer.
    return t.size() > r.size() && t.compare(0, r.size(), r) == 0 && (t[r.size()] == '/' || r.ends_with('/'));
}

// What reads a file of the project folder by its name: the run's own files, their numbered
// copies of a multiple run, the copies of result sets B and C and the project's shared files.
std::optional<std::string> projectFileRole(const std::string& name) {
    // The names in these tables are lower case, so `name` must arrive lowered, as RunFileRole
    // passes it.
    struct Role {
        const char* base;
        const char* what;
    };
    static const Role periods[] = {{"monthly", "monthly results, which the Monthly table reads"},
                                   {"annual", "annual results, which the Annual table reads"},
                                   {"daily", "daily results, which the Daily table reads"}};
    for (const Role& r : periods) {
        const std::string base = std::string("a") + r.base;
        if (name.starts_with(base) && name.ends_with(".csv")) {
            const std::string number = name.substr(base.size(), name.size() - base.size() - 4);
            // An empty middle part passes too, so "adaily.csv" and "adaily12.csv" both match while
            // "adailyx.csv" does not. The base holds no dot, so it cannot overlap ".csv" and the
            // length above does not go below zero.
            if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return "this run's " + std::string(r.what);
        }
    }
    static const Role fixed[] = {
        {"ahourly.csv", "this run's hourly results, which the Hourly table reads"},
        {"asummary.csv", "this run's summary, which the Summary window reads"},
        {"asummary_new.csv", "this run's water summary, which the Water Supply Summary reads"},
        {"elecsummary.csv", "this run's energy summary, which the power results read"},
        {"powersummary.csv", "this run's power summary, which the power results read"},
        {"acalibrate.csv", "this run's calibration comparison"},
        {"asetup.csv", "this run's set-up trace"},
        {"sumry.csv", "the multiple run's totals"},
        {"projectmeta.txt", "the project's settings, which every run reads"},
        {"features.txt", "the project's node list, which every run reads"},
        {"catch.txt", "the project's runoff parameter sets, which every run reads"},
        {"source.txt", "the project's supply links, which every run reads"},
        {"usedistribution.txt", "the project's use distributions, which every run reads"},
        {"imagedata.txt", "the project's layout settings, which the layout reads"},
        {"imagedata2.txt", "the project's second layout settings, which the layout reads"},
    };
    for (const Role& r : fixed)
        if (name == r.base) return std::string(r.what);
    static const Role sets[] = {{"b", "result set B's copy of a run's results"},
                                {"c", "result set C's copy of a run's results"}};
    // The set letter stands in place of the run's own "a": "bdaily.csv" is set B's copy of
    // "adaily.csv".
    for (const Role& set : sets)
        for (const char* rest : {"daily.csv", "monthly.csv", "annual.csv", "summary.csv"})
            if (name.size() > 1 && name.substr(0, 1) == set.base && name.substr(1) == rest) return std::string(set.what);
    return std::nullopt;
}

// The file names a line may hold: each field split at the separators, and each field after a
// two-letter tag, as their last part of a path; only texts that are no number and hold a dot.
std::vector<std::string> namesOnLine(std::string_view line) {
    std::vector<std::string> names;
    for (const LineField& cut : FieldsOfLine(line, TrailingSeparator::StartsAField, ",;:")) {
        const std::string field(TrimBlanks(cut.text));
        const std::string tagged = field.size() > 2 ? std::string(TrimBlanks(std::string_view(field).substr(2))) : "";
        // Whether a field carries a tag is not known here, so both readings are kept: "ongrid.txt"
        // gives "ongrid.txt" and "grid.txt". The caller drops a name that matches no file.
        for (const std::string& text : {field, tagged}) {
            const std::size_t slash = text.find_last_of("/\\");
            const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
            // The number test keeps a value such as 0.75 from passing as a file name because of
            // its dot.
            if (name.find('.') == std::string::npos || isNumberText(name, true)) continue;
            names.push_back(name);
        }
    }
    return names;
}

// Every file a file of the project names on any line from `from` on, where the runs look for
// it (the project folder, its raindata folder and the shared rain folder), as far as it is there.
void addNamedFiles(RunFilePlaces& places, const fs::path& file, std::size_t from, const fs::path& rainFolder,
                   const std::string& what) {
    hm::TextLines lines;
    // A file that cannot be loaded adds no names.
    if (!lines.load(file)) return;
    for (std::size_t i = from; i < lines.size(); ++i)
        for (const std::string& name : namesOnLine(lines.at(i)))
            for (const fs::path& folder : {places.projectFolder, places.projectFolder / "raindata", rainFolder}) {
                // Without this test an empty folder would leave the bare name, which would be
                // looked up in the current directory.
                if (folder.empty()) continue;
                std::error_code ec;
                // Every folder that has the file is listed, not just the first.
                if (fs::is_regular_file(folder / name, ec)) places.named.emplace_back(folder / name, what);
            }
}

}  // namespace

RunFilePlaces RunFilePlacesOf(const fs::path& projectFolder, const fs::path& programFolder,
                              const hm::TextLines& features, const fs::path& rainFolder) {
    RunFilePlaces places{projectFolder, {}};
    for (std::size_t i = 1; i < features.size(); ++i) {
        const std::string file(TrimBlanks(features.at(i)));
        if (file.empty()) continue;
        // The node file is listed before it is loaded, so its name stays reserved even when the
        // file is missing or unreadable.
        places.named.emplace_back(projectFolder / file, "a node file every run reads");
        hm::TextLines node;
        if (!node.load(projectFolder / file)) continue;
        const auto at = [&node](std::size_t line) {
            // A node file too short to reach the line gives an empty text, which is treated as no
            // file named.
            return line < node.size() ? std::string(TrimBlanks(node.at(line))) : std::string();
        };
        for (const std::size_t line : {nodefile::head::rainFile.index, nodefile::head::evapFile.index}) {
            const std::string named = at(line);
            if (named.empty() || lowered(named) == "none") continue;
            const std::string what = "a series file " + file + " names, which the runs read";
            // Unlike the names found by addNamedFiles, these are listed without checking that the
            // file exists, so a series file still to be supplied is reserved in both places.
            places.named.emplace_back(projectFolder / toSlashes(named), what);
            places.named.emplace_back(projectFolder / "raindata" / toSlashes(named), what);
        }
        const std::string observed = at(nodefile::head::calibrationFile.index);
        if (!observed.empty() && lowered(observed) != "none")
            for (const fs::path& place : ObservedFilePlaces(projectFolder.string(), programFolder, observed))
                places.named.emplace_back(place, "the observed file " + file + " names, which a calibration run reads");
        // The lines after the observed file's: FEVA, runoff, power curve and grid files.
        addNamedFiles(places, projectFolder / file, nodefile::head::calibrationFile.index + 1, rainFolder,
                      "a file " + file + " names, which the runs read");
    }
    addNamedFiles(places, projectFolder / "projectmeta.txt", 0, rainFolder,
                  "a file projectmeta.txt names, which the project reads");
    for (const char* layout : {"imagedata.txt", "imagedata2.txt"})
        addNamedFiles(places, projectFolder / layout, 0, rainFolder,
                      std::string("a file ") + layout + " names, which the layout reads");
    return places;
}

std::optional<std::string> RunFileRole(const RunFilePlaces& places, const fs::path& target) {
    // Named places are tried first, so they count wherever they lie. The rules by file name apply
    // only directly in the project folder, not in its sub-folders.
    for (const auto& [place, what] : places.named)
        if (samePlace(place, target)) return what;
    if (!samePlace(target.parent_path(), places.projectFolder)) return std::nullopt;
    return projectFileRole(lowered(target.filename().string()));
}

UserFileGuard GuardOfProject(const fs::path& projectFolder, const fs::path& programFolder, const fs::path& rainFolder,
                             const hm::TextLines& features) {
    // The shared station files lie in the rain-data folder's raindata folder, where the run
    // looks for them.
    const fs::path shared = rainFolder.empty() ? fs::path() : rainFolder / "raindata";
    UserFileGuard guard{std::nullopt, programFolder, shared};
    // With no project open there is no list of places, but the shared rain folder and other
    // projects are still checked.
    if (!projectFolder.empty()) guard.openProject = RunFilePlacesOf(projectFolder, programFolder, features, shared);
    return guard;
}

std::optional<std::string> UserFileRefusal(const UserFileGuard& guard, const fs::path& target) {
    const std::string name = target.filename().string();
    if (holds(guard.sharedRainFolder, target))
        return name + " lies in the shared rain folder " + guard.sharedRainFolder.string() +
               ", whose files the projects read";
    if (guard.openProject)
        if (const std::optional<std::string> role = RunFileRole(*guard.openProject, target))
            return name + " is " + *role;
    // The project whose folder holds the chosen file, when it is another.
    const fs::path folder = target.parent_path();
    std::error_code ec;
    // A folder counts as a project when it has a projectmeta.txt. The open project's own folder is
    // left out, since it was checked just above.
    if (fs::is_regular_file(folder / "projectmeta.txt", ec) &&
        !(guard.openProject && samePlace(folder, guard.openProject->projectFolder))) {
        hm::TextLines features;
        // When the node list cannot be loaded, a list of no nodes takes its place, so the
        // project's fixed file names and the files its settings name are still refused.
        if (!features.load(folder / "features.txt")) features = hm::TextLines(std::vector<std::string>{"0"});
        const RunFilePlaces other = RunFilePlacesOf(folder, guard.programFolder, features, guard.sharedRainFolder);
        if (const std::optional<std::string> role = RunFileRole(other, target))
            return name + " (in the project " + folder.lexically_normal().string() + ") is " + *role;
    }
    return std::nullopt;
}

std::string ReplaceQuestion(const fs::path& target, std::string_view what, std::string_view onNo) {
    return target.string() + " already exists - replace it with " + std::string(what) + "? (" + std::string(onNo) + ")";
}

bool MayWriteUserFile(const UserFileGuard& guard, const fs::path& target, std::string_view what,
                      std::string_view onNo) {
    // The refusal comes before the question, so the user is not asked about replacing a file that
    // may not be replaced.
    if (const std::optional<std::string> refusal = UserFileRefusal(guard, target)) {
        showMessage(*refusal + " - choose another name. Nothing was written");
        return false;
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // existing file and is asked about.
    if (fs::exists(fs::symlink_status(target, ec)) &&
        showMessage(ReplaceQuestion(target, what, onNo), MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    return true;
}

UserFileWriter::UserFileWriter(fs::path target) : target_(std::move(target)) {
    // The temporary file lies beside the target so that the rename in commit stays within one file
    // system. If it cannot be made, failed_ records that and no message is shown yet.
    if (std::optional<LockedTemporary> made = CreateLockedTemporaryBeside(target_)) work_ = std::move(*made);
    else failed_ = true;
}

// A writer dropped without a commit removes its temporary file and leaves the target as it was.
// After a commit there is nothing left to remove.
UserFileWriter::~UserFileWriter() { discard(); }

void UserFileWriter::discard() {
    // The file is closed before it is removed, because Windows does not delete a file opened in
    // the usual way. Clearing the path makes a second call harmless, and the lock is given up
    // last.
    work_.file.reset();
    if (!work_.path.empty()) {
        std::error_code ec;
        fs::remove(work_.path, ec);
        work_.path.clear();
    }
    work_.lock = HeldLock();
}

bool UserFileWriter::write(std::string_view text) {
    if (!isOpen()) return false;
    std::FILE* f = work_.file.get();
    // Flushing at once makes a full disk show up in this call. Once set, failed_ stays set, so a
    // later write cannot report success after a lost piece.
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) failed_ = true;
    return !failed_;
}

bool UserFileWriter::commit() {
    bool ok = isOpen();
    // Closing can still fail on the last bytes, so its result decides too. release() hands the
    // pointer over, which keeps the holder from closing it a second time.
    if (work_.file && std::fclose(work_.file.release()) != 0) ok = false;
    std::error_code ec;
    // The target is touched only here, once the whole text is written and closed; a failure before
    // this point leaves the old file whole.
    if (ok) fs::rename(work_.path, target_, ec);
    if (!ok || ec) {
        discard();
        showMessage("Cant save - " + target_.string());
        return false;
    }
    // The temporary name no longer belongs to this writer, so it is cleared to keep the destructor
    // from removing a file there.
    work_.path.clear();
    work_.lock = HeldLock();
    return true;
}

bool WriteUserBytes(const fs::path& target, std::string_view bytes) {
    UserFileWriter writer(target);
    // write shows no message of its own, so it is shown here; commit reports its own failures, and
    // the user sees one message either way.
    if (!writer.write(bytes)) {
        showMessage("Cant save - " + target.string());
        return false;
    }
    return writer.commit();
}

bool WriteUserLines(const fs::path& target, const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets an ending, the last one too: "a" and "b" become "a\r\nb\r\n". An empty list
    // writes an empty file.
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteUserBytes(target, text);
}

}  // namespace hm::fe
