#pragma once
// The town page's strip for town sets (Panelsetsave): folded to its "Save or load a set"
// button, unfolded it lists the sets of the program folder's files folder, saves the open
// node's lines as a set and loads a set into the node. Each step is answered in its
// confirmation strip. Names follow town_sets.h: a name that is not 1 to 32 letters, digits,
// "_" or "-" is refused in the strip; "_base" is never saved. A load keeps the node's own
// lines 0 to 22 and 26, saves the node file atomically and reads the town page again.

#include <filesystem>
#include <vector>

#include "frontend/gui/editor/editor_page.h"

class QListWidget;

namespace hm::fe {

class TownPage;

class TownSetPanel : public EditorPage {
    Q_OBJECT
public:
    TownSetPanel(EditorContext& editor, TownPage& town);

    void showFolded();
    void showSets();
    void foldSetPanel();
    void pickSet();
    void saveSet();
    void loadSet();
    void confirmAction();
    void denyAction();

    int pendingAction = 0;

    QPushButton* showSetsButton = nullptr;
    QPushButton* foldButton = nullptr;
    QPushButton* saveSetButton = nullptr;
    QPushButton* loadSetButton = nullptr;
    QLabel* setPrefixLabel = nullptr;
    QLineEdit* setNameEdit = nullptr;
    QListWidget* setList = nullptr;
    QFrame* confirmPanel = nullptr;
    QLabel* confirmLabel = nullptr;
    QLabel* noFileLabel = nullptr;
    QPushButton* denyButton = nullptr;
    QPushButton* okButton = nullptr;

private:
    std::filesystem::path setsFolder() const;
    // Opened to its whole size with every control but the fold button; the controls shown
    // only when it is unfolded.
    void unfold();
    std::vector<QWidget*> unfoldedControls() const;
    void confirm(int tag, const QString& text, bool offerNo);

    TownPage& town_;
    std::filesystem::path confirmedPath_;  // the set file "OK" overwrites
};

}  // namespace hm::fe
