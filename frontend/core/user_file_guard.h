#pragma once
// The one guard of every file a user names for the front end to write (an export, the layout's
// picture, a table or chart saved, the multiple run's events file, an archive's copies): a file
// a project reads is refused, naming it and what reads it; any other existing file is replaced
// only when the user says so; and what is written goes to a new file beside the target, under
// a name no file holds, renamed over it only when whole, so a refused, declined or failed
// write leaves every file as it was and nothing behind.
//
// The projects judged are the open one and the one whose folder holds the chosen file (a
// folder with a projectmeta.txt): their run files and the copies a run keeps, their shared
// files, their node files and every file a node file or projectmeta.txt names (series,
// observed, FEVA, runoff, power curve and grid files, looked for where the runs look), and
// every file of the data folder's shared rain folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The files of a project's runs, each with what reads it: the project folder (whose result
// files and their numbered and set copies, the summaries and the project's shared files are
// the runs'), and the node files with every file a node file or projectmeta.txt names.
struct RunFilePlaces {
    std::filesystem::path projectFolder;
    std::vector<std::pair<std::filesystem::path, std::string>> named;
};
// The places of a project whose node files features.txt lists (its lines after the count); a
// node's rain and evaporation files are looked for where the run looks (the project folder and
// its raindata folder), its observed file where the calibration looks, and any other file a
// node line names in the project folder, its raindata folder and `sharedRainFolder`.
RunFilePlaces RunFilePlacesOf(const std::filesystem::path& projectFolder, const std::filesystem::path& programFolder,
                              const hm::TextLines& features, const std::filesystem::path& sharedRainFolder = {});
// What reads `target` among a project's run files ("this run's monthly results, which the
// Monthly table reads"); none for a file of no run.
std::optional<std::string> RunFileRole(const RunFilePlaces& places, const std::filesystem::path& target);

// What the guard judges a chosen file against.
struct UserFileGuard {
    std::optional<RunFilePlaces> openProject;  // none when no project is open
    std::filesystem::path programFolder;
    // The shared station files' folder: the raindata folder of the rain-data folder
    // (program_init.txt line 2), where the run looks for them.
    std::filesystem::path sharedRainFolder;
};
// The guard of the project in `projectFolder` (none open: empty), with the rain-data folder of
// program_init.txt line 2.
UserFileGuard GuardOfProject(const std::filesystem::path& projectFolder, const std::filesystem::path& programFolder,
                             const std::filesystem::path& rainFolder, const hm::TextLines& features);

// Why `target` may not be written: "<name> is <what reads it>" (a file of the open project),
// "<name> (in the project <folder>) is <what reads it>" (of the project whose folder holds it),
// or "<name> lies in the shared rain folder <folder>, whose files the projects read"; none for a
// file no project reads.
std::optional<std::string> UserFileRefusal(const UserFileGuard& guard, const std::filesystem::path& target);

// The question asked before an existing file is replaced by `what` ("this export"), with what
// No does ("No writes nothing").
std::string ReplaceQuestion(const std::filesystem::path& target, std::string_view what,
                            std::string_view onNo = "No writes nothing");

// Whether the front end may write `target`: a file a project reads is refused, named with what
// reads it ("... - choose another name. Nothing was written"); an existing other file is asked
// about (ReplaceQuestion; No writes nothing). False when refused or declined.
bool MayWriteUserFile(const UserFileGuard& guard, const std::filesystem::path& target, std::string_view what,
                      std::string_view onNo = "No writes nothing");

// Writes a user's file whole: the bytes (the lines, each ended by CR LF) go to a new file
// beside `target` under a name no file holds, renamed over the target only when all is
// written; otherwise the new file is removed and the target stands as it was ("Cant save -
// <target>"). Judge the target with MayWriteUserFile first.
bool WriteUserBytes(const std::filesystem::path& target, std::string_view bytes);
bool WriteUserLines(const std::filesystem::path& target, const std::vector<std::string>& lines);

// A file written in parts (the multiple run's events): its text goes to a new file beside the
// target under a name no file holds; commit() renames it over the target; destroyed without a
// commit, or after a failed write, it is removed and the target stands as it was.
class UserFileWriter {
public:
    explicit UserFileWriter(std::filesystem::path target);
    UserFileWriter(const UserFileWriter&) = delete;
    UserFileWriter& operator=(const UserFileWriter&) = delete;
    ~UserFileWriter();
    bool isOpen() const { return work_.file != nullptr && !failed_; }
    // Appends text; false (and the writer failed) when it could not be written.
    bool write(std::string_view text);
    // Puts the text in the target's place; false ("Cant save - <target>") when it cannot.
    bool commit();

private:
    void discard();
    std::filesystem::path target_;
    // The new file, locked while it is written as an engine's result temporary is, so that no
    // run's clean-up takes it for an abandoned one.
    LockedTemporary work_;
    bool failed_ = false;
};

}  // namespace hm::fe
