#pragma once
// The layout window's output options: the panel "Output Options" that lists the output
// preset being edited (settings lines 16 to 20), with its preset buttons, "Clear Preset",
// the two move buttons, and the accept step of a node's offered items. Every change
// writes the preset's line and saves projectmeta.txt at once. The rows shown are always
// those of the checked preset.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace hm::fe {

class LayoutWindow;
class Project;

// A preset as the panel holds it: one entry code and one display text per row, and the
// insertion cursor (the row after which the next accepted entry goes).
struct PresetRows {
    std::vector<std::string> codes;
    std::vector<std::string> texts;
    int cursor = 0;
};

// A preset line listed: fields 1 to 30 as rows, each named by the kind of its node
// (`kindOf` gives 0 for a number that names no node of the project: general names); the
// cursor at the count field, at most 30.
PresetRows ListPresetRows(std::string_view line, const std::function<int(int node)>& kindOf);

// The accept step for node `node` of kind group `group`: each offered item code with its
// tick, in offer order. The rows of the unticked items go first; then each ticked item not yet
// listed goes after the cursor (or at the end), the cursor moving on. An item that would make
// more than 30 rows refuses the whole step with the message "Only 30 specified output are
// allowed!. No update made": the rows stay as they were. A node of 9998 or more changes
// nothing.
void AcceptOfferedItems(PresetRows& rows, int node, int group, const std::vector<std::pair<int, bool>>& offered);

// Moves the row at the move cursor one up or down and lets the cursor follow it. False
// (nothing moved, nothing to write) when the cursor names no row or the row is already
// first (up) or last (down).
bool MovePresetRow(PresetRows& rows, int& moveCursor, bool up);

class PresetPanel : public QObject {
    Q_OBJECT
public:
    PresetPanel(LayoutWindow& window, Project& project);

    QLabel* titleLabel = nullptr;  // "Output Options"
    QLabel* presetLabel = nullptr;  // "Selection Preset"
    QPushButton* clearButton = nullptr;
    QListWidget* entryTextList = nullptr;  // the entries' texts
    QListWidget* entryCodeList = nullptr;  // the entries' codes
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QPushButton* nextButton = nullptr;  // hidden
    QPushButton* closeButton = nullptr;   // "X"
    int insertCursor = 0;              // the insertion cursor
    int moveCursor = 0;               // the Tag of both move buttons

    // The preset being edited (1 to 5), 0 when no button is checked.
    int checkedPreset() const;
    void showPresetPanel();
    void listPreset(int preset);
    void clearPreset();
    void pickRow(int pressedRow);
    void moveUp();
    void moveDown();
    // The output options' "Accept Output Options" for a node's offer.
    void acceptOutputOptions(int node, int group, const std::vector<std::pair<int, bool>>& offered);
    // Stops watching the list's mouse presses. The window calls it before it goes, so that no
    // event of a widget being destroyed reaches the panel.
    void stopWatching();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    PresetRows rows() const;
    void show(const PresetRows& rows);
    bool writePreset(const PresetRows& rows);
    void moveRow(bool up);

    LayoutWindow& window_;
    Project& project_;
    bool writing_ = false;
    QPointer<QWidget> watched_;  // the list's viewport, whose presses the panel reads
};

}  // namespace hm::fe
