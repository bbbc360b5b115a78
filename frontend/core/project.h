#pragma once
// The open project, and the program's folders it lives in: the one model the front end's
// windows work on.
//
// How windows use it
// - `FrontEnd` (frontend/app/front_end.h) owns one `Project` and the five windows; each
//   window is made with the `Project&` and the `WindowLinks&` (frontend/gui/window_links.h)
//   through which it asks another window to show itself or a thing. Windows never touch
//   each other's widgets: they change the project, and every window that shows a thing
//   observes it.
// - Reading: the getters below. Writing: the setters, which save the file whole (atomic,
//   CRLF) and then emit the signal that names what changed. A setter that cannot save
//   reports "Cant save - <path>", keeps the lines as they were and returns false.
// - Folders: `folders()` (program, launch, data and rain-data folders, program_init.txt),
//   `loadProgramInit()`, `setDataFolder()`, `setRainFolder()`; signal `foldersChanged()`.
// - Which windows listen: the main window (opened: panels, menus, time step; units), the
//   layout window (opened: caption, backgrounds, default files, output-list mark), the
//   output window (opened: caption, run period, month mask, quality codes, output list),
//   the node editor (unitChoicesLoaded: factors), the project information panel (chosen:
//   the chosen project's lines 0 to 4).
// - Opening: `open(name, folder)` and `create(name)` load every file the project needs
//   before anything changes; a project that cannot be opened is reported and leaves the
//   open one as it was. On success `opened()` is emitted: the windows take the project
//   from there (captions, settings controls, backgrounds, node table).
// - Choosing in the project list: `choose(name, folder)`, which only selects (the open
//   project stays as it is until Accept opens the chosen one); signal `chosen()`.
// - projectmeta.txt: `settings()` (its lines), `setSettingsLines(first, values)`; signal
//   `settingsChanged(first, count)`.
// - features.txt: `features()`, `setFeatures(lines)`; signal `featuresChanged()`.
// - Node table: `nodeTable()`, `nodeCount()`, `setNodeCount()`; after changing entries
//   call `notifyNodesChanged()`, which emits `nodesChanged()`.
// - source.txt (supply links): `supplyLinks()` (its lines, empty when the project has
//   none or its opening refused the file; readSourceLinks of frontend/core/supply_links.h
//   reads them as links), `setSupplyLinks(lines)` (sourceLinkFile makes the lines),
//   `supplyLinksRefusal()`; signal `supplyLinksChanged()`.
// - A file the opening refused to read, or a node file it named as not fitting its kind, is
//   never written over: `refusedFiles()` names them, and every save of one is refused with
//   the reason.
// - Backgrounds: `background(1)` and `background(2)` from imagedata.txt and imagedata2.txt.
// - Display units: `unitIndexes()`, `unitTexts()` (long name, short name and factor text
//   of each quantity, what the units panel shows and other windows read),
//   `setUnitIndex()`, `setUnitTexts()` (signal `unitTextsChanged(quantity)`),
//   `loadUnitChoices()` (line 5 read and the valid indexes applied; signal
//   `unitChoicesLoaded()`, on which the node editor takes the factors),
//   `saveUnitChoices()` (line 5 written).
// - Choices one window shows and another reads (the hourly models box, the layout's lock,
//   default rain file and "auto save last run as Set B"): the showing window sets them as
//   they change; signal `windowChoicesChanged()`.

#include <QObject>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project_open.h"
#include "frontend/core/user_file_guard.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The program's folders, from program_init.txt (lines 0, 1 and 2).
struct ProgramFolders {
    std::string program;          // line 0; made current at start-up
    std::string launch;           // where sibling programs are started from (the program folder)
    std::string programInitPath;  // the program folder's program_init.txt, where every save goes
    std::string data;             // line 1: the projects' folder
    std::string rain;             // line 2: the rain-data folder
};

using UnitTextsTable = std::array<UnitTexts, kUnitQuantityCount>;

// Whether two folder names name the same folder as the project list writes them (a trailing
// separator and either kind of separator make no difference).
bool sameProjectFolder(const std::string& a, const std::string& b);

class Project : public QObject {
    Q_OBJECT
public:
    explicit Project(QObject* parent = nullptr);
    ~Project() override;

    // --- program_init.txt and the folders -------------------------------------------
    // Reads program_init.txt from the current folder, takes its folders and makes the
    // program folder current. A missing or short file, or a program folder that cannot
    // be made current, is reported and returns false (programInitLoaded() stays false).
    bool loadProgramInit();
    bool programInitLoaded() const { return programInitLoaded_; }
    const ProgramFolders& folders() const { return folders_; }
    const hm::TextLines& programInit() const { return programInit_; }
    // Line 1 or line 2 of program_init.txt changed and saved; false (reported) when the
    // file was not read at start-up or cannot be saved.
    bool setDataFolder(const std::string& folder);
    bool setRainFolder(const std::string& folder);

    // --- opening and creating ---------------------------------------------------------
    // Opens the project in `folder` under `name`: every file the opening reads is loaded
    // and the node table is built before anything changes; program_init.txt line 3 then
    // names the project. Reports a refusal (naming the file, and the line for a number
    // that cannot be read) and returns false, leaving the open project as it was.
    bool open(const std::string& name, const std::string& folder);
    // Makes the project folder `name` in the data folder from the templates (see
    // CreateProjectFiles) and opens it. Reports a failure and returns false.
    bool create(const std::string& name);
    // Choosing a project in the project list only selects it: its projectmeta.txt is read
    // for the project information panel, and nothing of the open project changes (its
    // settings lines, folder, node table and the presets shown) until Accept opens the
    // chosen one. Reports a file that cannot be read (or a line 15 that is no number) and
    // returns false, changing nothing.
    bool choose(const std::string& name, const std::string& folder);
    // Drops the project chosen in the list (one that was then refused): `chosen()` is
    // emitted with no project chosen, so that what shows a choice shows the open project.
    void dropChoice();
    const std::string& chosenName() const { return chosenName_; }
    const std::string& chosenFolder() const { return chosenFolder_; }
    // The chosen project's projectmeta.txt as read by choose().
    const hm::TextLines& chosenSettings() const { return chosenSettings_; }
    // Writes lines of the information (0 title, 1 and 2 description, 3 and 4 default rain
    // and evaporation files) into the projectmeta.txt of `folder`, which must be the open
    // project's or the chosen one's. The file is read as it stands on disk and only the
    // given lines change: every other line keeps its bytes. The lines held for the project
    // follow; for the open project settingsChanged() is emitted. Nothing to write is no
    // save. False (reported) when the folder is neither project, the file lacks a line or
    // cannot be read or saved.
    bool setInformationLines(const std::string& folder, const std::map<std::size_t, std::string>& changed);
    // The output list (1 to 5) that line 15 of the open project names; 0 when its
    // projectmeta.txt has fewer than 20 lines, so the presets are left alone.
    int outputList() const;
    bool isOpen() const { return !folder_.empty(); }
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    const std::string& settingsPath() const { return settingsPath_; }
    const std::string& featuresPath() const { return featuresPath_; }
    // The guard a file the user names for writing is judged by: the open project's files (none
    // when no project is open), the program folder and the shared rain folder.
    UserFileGuard fileGuard() const;

    // --- projectmeta.txt --------------------------------------------------------------
    const hm::TextLines& settings() const { return settings_; }
    // Sets lines first .. first + values.size() - 1 and saves the file. False (reported)
    // when no project is open, the file lacks one of the lines, or the save fails.
    bool setSettingsLines(std::size_t first, const std::vector<std::string>& values);

    // --- features.txt -----------------------------------------------------------------
    const hm::TextLines& features() const { return features_; }
    bool setFeatures(const hm::TextLines& lines);

    // --- node table -------------------------------------------------------------------
    NodeTableEntries& nodeTable() { return nodeTable_; }
    const NodeTableEntries& nodeTable() const { return nodeTable_; }
    // 1 before the first project is opened, then features.txt line 0.
    std::int32_t nodeCount() const { return nodeCount_; }
    void setNodeCount(std::int32_t count) { nodeCount_ = count; }
    void notifyNodesChanged() { emit nodesChanged(); }

    // --- source.txt -------------------------------------------------------------------
    const hm::TextLines& supplyLinks() const { return supplyLinks_; }
    bool setSupplyLinks(const hm::TextLines& lines);
    // The refusal the opening gave source.txt; nothing where it was read or is absent.
    std::optional<std::string> supplyLinksRefusal() const;

    // --- files the opening refused ----------------------------------------------------
    // Marked on opening (those not read, and the node files that do not fit their kind);
    // every save of one (here, by the node editor's pages and by the layout's edits) is
    // refused with the reason.
    const RefusedFiles& refusedFiles() const { return refusedFiles_; }

    // --- node edits of the layout -------------------------------------------------------
    // Adding, deleting and renumbering nodes write features.txt, source.txt, projectmeta.txt
    // and the node files together (frontend/core/network_edit.h) and change the node
    // table; the lines they wrote are taken here without saving them again. Emits
    // featuresChanged(), nodesChanged(), supplyLinksChanged() and settingsChanged() for the
    // output presets (lines 16 to 20).
    void adoptWrittenNetwork(const hm::TextLines& features, std::int32_t nodeCount, const hm::TextLines& source,
                             const hm::TextLines& settings);

    // --- backgrounds (imagedata.txt, imagedata2.txt) ------------------------------------
    const BackgroundSetting& background(int which) const { return which == 2 ? background2_ : background1_; }

    // --- display units ------------------------------------------------------------------
    const UnitIndexes& unitIndexes() const { return unitIndexes_; }
    const UnitTextsTable& unitTexts() const { return unitTexts_; }
    void setUnitIndex(int quantity, int index);
    void setUnitTexts(int quantity, const UnitTexts& texts);
    // Reads line 5 into the indexes and sets the texts of every quantity whose index is
    // in its list; then emits unitChoicesLoaded().
    void loadUnitChoices();
    // Writes the indexes into line 5 and saves; false (reported) without a line 5.
    bool saveUnitChoices();

    // --- choices shown by one window and read by others ----------------------------------
    // The window that shows the control sets the choice whenever it changes. They are the
    // session's, not the project's: opening another project keeps them.
    // The main window's "Run 1 hour models".
    bool hourlyModels() const { return hourlyModels_; }
    void setHourlyModels(bool on);
    // The layout window's "Lock the Layout".
    bool layoutLocked() const { return layoutLocked_; }
    void setLayoutLocked(bool on);
    // The layout window's default rain file (the file a new node is given).
    const std::string& defaultRainFile() const { return defaultRainFile_; }
    void setDefaultRainFile(const std::string& file);
    // The layout window's "auto save last run as Set B".
    bool saveLastRunAsSetB() const { return saveLastRunAsSetB_; }
    void setSaveLastRunAsSetB(bool on);

signals:
    void foldersChanged();
    void opened();
    void chosen();
    void settingsChanged(int firstLine, int count);
    void featuresChanged();
    void nodesChanged();
    void supplyLinksChanged();
    void unitTextsChanged(int quantity);
    void unitChoicesLoaded();
    void windowChoicesChanged();

private:
    bool saveLines(hm::TextLines& target, const hm::TextLines& lines, const std::string& path);

    hm::TextLines programInit_;
    bool programInitLoaded_ = false;
    ProgramFolders folders_;

    std::string name_, folder_, settingsPath_, featuresPath_;
    std::string chosenName_, chosenFolder_;
    hm::TextLines chosenSettings_;
    hm::TextLines settings_;
    hm::TextLines features_;
    hm::TextLines supplyLinks_;
    RefusedFiles refusedFiles_;
    NodeTableEntries nodeTable_;
    std::int32_t nodeCount_ = 1;
    BackgroundSetting background1_, background2_;

    UnitIndexes unitIndexes_{};
    UnitTextsTable unitTexts_;

    bool hourlyModels_ = false;
    bool layoutLocked_ = false;
    std::string defaultRainFile_;
    bool saveLastRunAsSetB_ = false;
};

}  // namespace hm::fe
