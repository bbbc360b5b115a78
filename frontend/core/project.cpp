/*
 * Holds the open project in memory, together with the program's folders and the user's unit and
 * window choices, and tells the windows by signals when they change. Opening reads into local
 * variables, swaps them into the members and then emits; the setters that write a file save a
 * changed copy first and take it over once the save has succeeded. loadProgramInit comes first,
 * because opening and creating use the folders it reads. A project that is merely chosen is kept
 * apart from the open one, with its own name, folder and settings lines.
 */
#include "frontend/core/project.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "frontend/core/network_edit.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project_new.h"
#include "platform/core/line_names.h"
#include "platform/core/file_limits.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

namespace {

// A number read while opening that cannot be converted names its file and line.
template <typename Read>
auto readingLine(const std::string& file, std::size_t line, Read read) {
    // Adds the file and line to a ConversionError; any other exception passes through unchanged.
    // The caller gets whatever type `read` returns.
    try {
        return read();
    } catch (const hm::ConversionError& e) {
        throw hm::ConversionError(std::string(e.what()) + " - " + hm::FileLine(file, line));
    }
}

}  // namespace

Project::Project(QObject* parent) : QObject(parent) {
    setObjectName("Project");
    nodeTable_[0] = std::make_unique<LayoutNode>();
    const auto& quantities = unitQuantities();
    // Gives each quantity its initial texts, so there is something to show before a project brings
    // its own unit line.
    for (std::size_t q = 0; q < quantities.size(); ++q) unitTexts_[q] = quantities[q].initial;
}

Project::~Project() = default;

bool Project::loadProgramInit() {
    // The full path is worked out before the current folder changes below, so the messages name
    // the place where the file was looked for.
    const std::filesystem::path start = std::filesystem::absolute("program_init.txt");
    hm::TextLines lines;
    if (!lines.load("program_init.txt")) {
        hm::showMessage("Cant open - " + start.string() + ": " + hm::OpenFailureReason(start));
        return false;
    }
    // Three lines are enough here: the fourth, the project's name, is added by open() when it is
    // missing.
    if (lines.size() < 3) {
        hm::showMessage("program_init.txt needs the program, data and rain-data folders - " + start.string());
        return false;
    }
    const std::string program = lines.at(hm::programinit::kProgramFolderLine);
    std::error_code ec;
    // From here on relative file names start at the program folder. This step can fail, so it
    // comes before any member is set, and a failure leaves the object as it was.
    std::filesystem::current_path(hm::toSlashes(program), ec);
    if (ec) {
        hm::showMessage("Cant open - " + program + ": " + ec.message());
        return false;
    }
    programInit_ = std::move(lines);
    folders_.program = program;
    folders_.launch = program;
    // Later saves go to the program_init.txt in the program folder, whichever folder the file was
    // read from at the start.
    folders_.programInitPath = hm::joinPath(program, "program_init.txt").string();
    folders_.data = programInit_.at(hm::programinit::kDataFolderLine);
    folders_.rain = programInit_.at(hm::programinit::kRainFolderLine);
    programInitLoaded_ = true;
    emit foldersChanged();
    return true;
}

bool Project::setDataFolder(const std::string& folder) {
    if (!programInitLoaded_) return false;
    // The change is made on a copy, so a failed save leaves the held lines and folder as they were
    // and no signal is sent.
    hm::TextLines changed = programInit_;
    changed.at(hm::programinit::kDataFolderLine) = folder;
    if (!changed.save(folders_.programInitPath)) {
        hm::showMessage("Cant save - " + folders_.programInitPath);
        return false;
    }
    programInit_ = std::move(changed);
    folders_.data = folder;
    emit foldersChanged();
    return true;
}

bool Project::setRainFolder(const std::string& folder) {
    if (!programInitLoaded_) return false;
    hm::TextLines changed = programInit_;
    changed.at(hm::programinit::kRainFolderLine) = folder;
    if (!changed.save(folders_.programInitPath)) {
        hm::showMessage("Cant save - " + folders_.programInitPath);
        return false;
    }
    programInit_ = std::move(changed);
    // Takes effect at the next opening, which passes this folder to BuildNodeTable; the node table
    // of a project already open is not rebuilt here.
    folders_.rain = folder;
    emit foldersChanged();
    return true;
}

// True means that the project is now the open one. It is also the answer when source.txt was
// refused, when node files do not fit their kind or when program_init.txt could not be saved:
// these are reported without undoing the opening.
bool Project::open(const std::string& name, const std::string& folder) {
    // A project whose files were converted once more is named in one message, not one a file.
    const hm::CarriageReturnRunsGathered oneLineEndMessage;
    // Everything the opening reads is loaded first: a project that cannot be opened leaves
    // the open one as it was.
    ProjectFiles files;
    if (std::optional<std::string> refused = loadProjectFiles(folder, files)) {
        hm::showMessage(*refused);
        return false;
    }
    const std::string metaPath = hm::joinPath(folder, "projectmeta.txt").string();
    BackgroundSetting back1, back2;
    // After the swap below this holds the former project's nodes, so they are freed when open()
    // returns, after the signals have been sent.
    auto table = std::make_unique<NodeTableEntries>();
    std::int32_t count = 0;
    std::vector<std::string> problems;
    std::vector<NodeTableBuild::UnfitFile> unfitFiles;
    std::optional<std::string> countMessage;
    try {
        back1 = readBackground(files.image1, folder, folders_.program);
        back2 = readBackground(files.image2, folder, folders_.program, "imagedata2.txt");
        // The sub-steps 1 and 24 are both kept as 24 (in the lines held; the file changes
        // when they are next saved).
        const std::int32_t subSteps = readingLine(metaPath, hm::projectmeta::kSubStepsLine, [&] {
            return TextToIntWarnFlag(files.meta.at(hm::projectmeta::kSubStepsLine));
        });
        // The number is compared, not the text, so "1," and "0.9" become "24" as well: the reader
        // drops a closing separator and counts a fraction of 0.9 as the next whole number. Text
        // with a letter gives a message and 0, which leaves the line alone; an empty line raises
        // an error and stops the opening.
        if (subSteps == 1 || subSteps == 24) files.meta.at(hm::projectmeta::kSubStepsLine) = "24";

        const NodeTableBuild built =
            BuildNodeTable(*table, count, files.features, NodeTableFolders{folder, folders_.program, folders_.rain});
        switch (built.result) {
            case NodeTableResult::Built:
                problems = built.problems;
                unfitFiles = built.unfitFiles;
                countMessage = built.countMessage;
                break;
            case NodeTableResult::FormatTooOld:
                hm::showMessage("This dataset is incompatable with current version of hollowmere");
                EndProgramAbnormally();
                return false;
            case NodeTableResult::TooManyNodes:
            case NodeTableResult::BadFileName:
                hm::showMessage("Node list refused - " + built.detail);
                return false;
        }
    } catch (const std::exception& e) {
        // Takes every standard exception, not just conversion errors. No member has been replaced
        // at this point, so returning is enough.
        hm::showMessage(e.what());
        return false;
    }

    // From here on nothing refuses the opening. The members are replaced together, before the
    // first signal, so that no receiver sees a mix of two projects.
    name_ = name;
    folder_ = folder;
    // An earlier choice ends with the opening. chosen() is not emitted for this; windows learn of
    // it through opened().
    chosenName_.clear();
    chosenFolder_.clear();
    chosenSettings_ = hm::TextLines();
    settingsPath_ = metaPath;
    featuresPath_ = hm::joinPath(folder, "features.txt").string();
    settings_ = std::move(files.meta);
    features_ = std::move(files.features);
    nodeTable_.swap(*table);
    nodeCount_ = count;
    background1_ = back1;
    background2_ = back2;
    supplyLinks_.clear();
    // The refusals belong to the former project and must go before those of the new one are added.
    refusedFiles_.clear();
    // The node files named as not fitting their kind are left as they are: no save writes
    // over them.
    for (const NodeTableBuild::UnfitFile& unfit : unfitFiles)
        refusedFiles_.add(projectFilePath(folder, unfit.file), unfit.refusal, unfit.cause);
    // source.txt within the limits of the project files: one far too large (or that cannot
    // be read) is named and the project opens without its links (the engine refuses to run
    // it); the file is kept as it is, marked so that no save writes over it.
    std::optional<std::string> sourceRefused;
    // When no source.txt is found the links stay empty and nothing is reported.
    if (std::optional<std::filesystem::path> source = locateIn(folder, "source.txt")) {
        if (auto refused = loadProjectFile(supplyLinks_, *source, "source.txt")) {
            // A refused load may have left lines behind, and the project must open with no links
            // rather than with part of them.
            supplyLinks_.clear();
            refusedFiles_.add(*source, *refused);
            sourceRefused = refused;
        }
    }

    // The engine finds the project through line 3.
    while (programInit_.size() < 4) programInit_.add("");
    programInit_.at(hm::programinit::kProjectNameLine) = name;
    // A failed save is reported and the project stays open. The new name remains in the held
    // lines, so the next successful save of a folder change writes it too.
    if (!programInit_.save(folders_.programInitPath)) hm::showMessage("Cant save - " + folders_.programInitPath);

    // Done before opened(), so that windows answering that signal find the new project's units in
    // place.
    loadUnitChoices();
    emit opened();
    // Messages gathered during the opening are held back until here, when the project is in place
    // and the windows have been told.
    if (sourceRefused) hm::showMessage(*sourceRefused);
    if (countMessage) hm::showMessage(*countMessage);
    // Node files that do not fit their kind are named, and left as they are.
    if (!problems.empty()) {
        std::string text = "These node files do not fit their kind and were left as they are:";
        for (const std::string& p : problems) text += "\n" + p;
        hm::showMessage(text);
    }
    return true;
}

namespace {

// The output preset line of a projectmeta.txt, the output list it names: one trailing
// separator dropped, then a whole number; a number outside 1 to 5 names list 1. Nothing for a
// file that ends before its last preset line. Raises hm::ConversionError for a line that is
// no number.
int outputListOf(const hm::TextLines& lines) {
    if (lines.size() < hm::projectmeta::kFirstPresetLine + hm::projectmeta::kPresetCount - 1) return 0;
    std::string_view selector = lines.at(hm::projectmeta::kOutputPresetLine);
    selector = hm::WithoutClosingSeparator(selector);
    const int list = hm::strToInt(selector);
    // "3:" gives list 3, while "0" and "7" give list 1. The 0 returned above thus stands for a
    // file too short to name a list.
    return list < 1 || list > 5 ? 1 : list;
}

}  // namespace

// Reads and checks the settings into local lines, so a refused choice leaves both the earlier
// choice and the open project untouched. Accepting one changes nothing about the open project.
bool Project::choose(const std::string& name, const std::string& folder) {
    const std::string path = hm::joinPath(folder, "projectmeta.txt").string();
    hm::TextLines lines;
    // Opening reads the file again and names its line ends with the project's other files.
    const hm::CarriageReturnRunsLeftToLaterReadings leftToTheOpening;
    if (std::optional<std::string> refused = loadProjectFile(lines, path, path)) {
        hm::showMessage(*refused);
        return false;
    }
    if (lines.size() < 5) {
        hm::showMessage("projectmeta.txt has " + std::to_string(lines.size()) + " lines, 5 are needed - " + path);
        return false;
    }
    // Called for its error alone: a selector line that is no number refuses the choice. A file
    // that ends before the preset lines gives 0 and passes.
    try {
        (void)outputListOf(lines);
    } catch (const hm::ConversionError& e) {
        hm::showMessage(e.what());
        return false;
    }
    chosenName_ = name;
    chosenFolder_ = folder;
    chosenSettings_ = std::move(lines);
    emit chosen();
    return true;
}

void Project::dropChoice() {
    chosenName_.clear();
    chosenFolder_.clear();
    chosenSettings_ = hm::TextLines();
    // The same signal as for a new choice, so receivers must expect an empty name and folder.
    emit chosen();
}

int Project::outputList() const {
    // Answers for the open project, not the chosen one. With no settings lines held the answer is
    // 0; a selector line that is no number counts as list 1 here, where choose() refuses it.
    try {
        return outputListOf(settings_);
    } catch (const hm::ConversionError&) {
        return 1;
    }
}

bool sameProjectFolder(const std::string& a, const std::string& b) {
    // Two empty names do not match: folder_ and chosenFolder_ are empty while there is no such
    // project, and an empty argument must not pass for one.
    return !a.empty() && !b.empty() && hm::joinPath(a, "") == hm::joinPath(b, "");
}

bool Project::setInformationLines(const std::string& folder, const std::map<std::size_t, std::string>& changed) {
    // Both can be true, when the open project is also the chosen one; then both sets of held lines
    // are brought up to date below.
    const bool openOne = sameProjectFolder(folder, folder_);
    const bool chosenOne = sameProjectFolder(folder, chosenFolder_);
    if (!openOne && !chosenOne) {
        hm::showMessage("No project is open - the project information is not saved");
        return false;
    }
    if (changed.empty()) return true;
    const std::string path = openOne ? settingsPath_ : hm::joinPath(folder, "projectmeta.txt").string();
    // The file as it stands, so that the lines not changed here keep their bytes (the open
    // project's lines held in memory may differ: sub-steps 1 are held as 24).
    hm::TextLines lines;
    if (hm::loadWithinLimits(lines, path).result != hm::LimitedLoadResult::Loaded) {
        hm::showMessage("Cant save - " + path);
        return false;
    }
    // The map is sorted by line, so its last key is the highest line and one test covers them all.
    // The test comes before any change, so a file that is too short is not partly edited.
    const std::size_t last = changed.rbegin()->first;
    if (lines.size() <= last) {
        hm::showMessage("Cant save - projectmeta.txt has no " + hm::LineName(last) + " - " + path);
        return false;
    }
    for (const auto& [line, text] : changed) lines.at(line) = text;
    if (!lines.save(path)) {
        hm::showMessage("Cant save - " + path);
        return false;
    }
    for (const auto& [line, text] : changed) {
        // The held lines may be fewer than the file has by now, so a line they lack is passed over
        // rather than added.
        if (chosenOne && line < chosenSettings_.size()) chosenSettings_.at(line) = text;
        if (openOne && line < settings_.size()) settings_.at(line) = text;
    }
    const std::size_t first = changed.begin()->first;
    if (openOne) emit settingsChanged(static_cast<int>(first), static_cast<int>(last - first + 1));
    return true;
}

bool Project::create(const std::string& name) {
    const std::string folder = hm::joinPath(folders_.data, name).string();
    try {
        CreateProjectFiles(folder, folders_.data);
    } catch (const hm::FileError& e) {
        hm::showMessage(e.what());
        return false;
    }
    // The new project goes through the same checks as any other. If it is refused, the files just
    // made stay on disk.
    return open(name, folder);
}

std::optional<std::string> Project::supplyLinksRefusal() const {
    if (folder_.empty()) return std::nullopt;
    return refusedFiles_.refusalOf(projectFilePath(folder_, "source.txt"));
}

// The common way to disk for the settings, features and supply link setters. A path marked as
// refused is not written, and `target` takes the new lines only after the save, so false means
// that the held lines are unchanged. The caller emits the signal, because this method does not
// know which lines it was given.
bool Project::saveLines(hm::TextLines& target, const hm::TextLines& lines, const std::string& path) {
    if (const std::optional<std::string> refused = refusedFiles_.saveRefusal(path)) {
        hm::showMessage(*refused);
        return false;
    }
    if (!lines.save(path)) {
        hm::showMessage("Cant save - " + path);
        return false;
    }
    target = lines;
    return true;
}

bool Project::setSettingsLines(std::size_t first, const std::vector<std::string>& values) {
    if (settingsPath_.empty()) {
        hm::showMessage("No project is open - projectmeta.txt is not saved");
        return false;
    }
    if (settings_.size() < first + values.size()) {
        hm::showMessage("Cant save - projectmeta.txt has no " + hm::LineName(first + values.size() - 1) +
                        " - " + settingsPath_);
        return false;
    }
    hm::TextLines changed = settings_;
    for (std::size_t i = 0; i < values.size(); ++i) changed.at(first + i) = values[i];
    if (!saveLines(settings_, changed, settingsPath_)) return false;
    emit settingsChanged(static_cast<int>(first), static_cast<int>(values.size()));
    return true;
}

// Replaces the held lines alone: the node count and the node table stay as they are, so a change
// in the number of nodes has to come through adoptWrittenNetwork.
bool Project::setFeatures(const hm::TextLines& lines) {
    if (featuresPath_.empty()) return false;
    if (!saveLines(features_, lines, featuresPath_)) return false;
    emit featuresChanged();
    return true;
}

bool Project::setSupplyLinks(const hm::TextLines& lines) {
    if (folder_.empty()) return false;
    const std::string path = projectFilePath(folder_, "source.txt").string();
    if (!saveLines(supplyLinks_, lines, path)) return false;
    emit supplyLinksChanged();
    return true;
}

// Writes no file: it takes over lines that the caller must already have saved. The node table is
// not touched here either.
void Project::adoptWrittenNetwork(const hm::TextLines& features, std::int32_t nodeCount,
                                  const hm::TextLines& source, const hm::TextLines& settings) {
    // Compared before the members are replaced; afterwards the two sides would be equal and the
    // signals would not be sent.
    const bool settingsChanged = settings.lines() != settings_.lines();
    const bool linksChanged = source.lines() != supplyLinks_.lines();
    features_ = features;
    nodeCount_ = nodeCount;
    supplyLinks_ = source;
    settings_ = settings;
    emit featuresChanged();
    emit nodesChanged();
    if (linksChanged) emit supplyLinksChanged();
    if (settingsChanged) emit this->settingsChanged(16, 5);
}

// Changes memory only and sends no signal; saveUnitChoices writes the indexes to the project. A
// quantity out of range raises std::out_of_range, a negative one too, as the cast makes it a huge
// number.
void Project::setUnitIndex(int quantity, int index) { unitIndexes_.at(static_cast<std::size_t>(quantity)) = index; }

void Project::setUnitTexts(int quantity, const UnitTexts& texts) {
    unitTexts_.at(static_cast<std::size_t>(quantity)) = texts;
    emit unitTextsChanged(quantity);
}

void Project::loadUnitChoices() {
    // A projectmeta.txt too short to have the unit line is read as an empty one.
    unitIndexes_ = parseUnitLine(settings_.size() > hm::projectmeta::kUnitsLine
                                     ? std::string_view(settings_.at(hm::projectmeta::kUnitsLine))
                                     : std::string_view());
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const UnitQuantity& uq = unitQuantities()[static_cast<std::size_t>(q)];
        const int index = unitIndexes_[static_cast<std::size_t>(q)];
        // With three units, indexes 0 to 2 are taken and -1 or 3 is passed over, as the list has
        // no such entry; the quantity then keeps the texts it had.
        if (index < 0 || index >= static_cast<int>(uq.units.size())) continue;
        setUnitTexts(q, uq.units[static_cast<std::size_t>(index)]);
    }
    // Sent once, after the separate signal for each quantity whose texts were set, so a receiver
    // that needs all the units together can wait for it.
    emit unitChoicesLoaded();
}

bool Project::saveUnitChoices() {
    // Without an open project there is no projectmeta.txt to record the choice in, and a
    // list without line 5 is not a projectmeta.txt: refuse rather than write a broken file.
    if (settingsPath_.empty()) {
        hm::showMessage("No project is open - the units are not saved");
        return false;
    }
    if (settings_.size() < 6) {
        hm::showMessage("Cant save units - projectmeta.txt has no line for them - " + settingsPath_);
        return false;
    }
    // Goes through the common setter, so the refusal test applies and settingsChanged(5, 1)
    // follows a successful save.
    return setSettingsLines(5, {formatUnitLine(unitIndexes_)});
}

void Project::setHourlyModels(bool on) {
    // Without this return, a window that answers the signal by setting the same value again would
    // start an endless round. The other window choices below do the same.
    if (on == hourlyModels_) return;
    hourlyModels_ = on;
    emit windowChoicesChanged();
}

void Project::setLayoutLocked(bool on) {
    if (on == layoutLocked_) return;
    // Kept in memory only, and open() does not reset it, so the choice carries over to the next
    // project.
    layoutLocked_ = on;
    emit windowChoicesChanged();
}

void Project::setDefaultRainFile(const std::string& file) {
    if (file == defaultRainFile_) return;
    defaultRainFile_ = file;
    emit windowChoicesChanged();
}

void Project::setSaveLastRunAsSetB(bool on) {
    if (on == saveLastRunAsSetB_) return;
    saveLastRunAsSetB_ = on;
    emit windowChoicesChanged();
}

// Uses the folders and features of the moment of the call, so ask for a new guard after opening
// another project or changing the rain folder.
UserFileGuard Project::fileGuard() const {
    const auto path = [](const std::string& folder) {
        return folder.empty() ? std::filesystem::path() : std::filesystem::path(toSlashes(folder));
    };
    // Without an open project the project's place is passed as an empty path, while the program
    // and rain folders are still given.
    return GuardOfProject(isOpen() ? path(folder_) : std::filesystem::path(), path(folders_.program),
                          path(folders_.rain), features_);
}

}  // namespace hm::fe
