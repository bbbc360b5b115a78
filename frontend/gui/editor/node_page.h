#pragma once
// The node identity page: elevation, zone, and either the rain and evaporation files with
// a rainfall factor or a series file with its value multiplier; "Accept changes" writes the
// node file's common lines; "Delete Node" and "Change Node No" hand the node to the layout
// window's delete and renumber box.

#include "frontend/gui/editor/editor_page.h"
#include "frontend/core/node_kind_pages.h"

class QTabWidget;

namespace hm::fe {

class NodePage : public EditorPage {
    Q_OBJECT
public:
    explicit NodePage(EditorContext& editor);

    // Fills the fields the node's kind fills and shows its tab.
    void fill(const NodeKindView& view);

    void applyNodeInfo();
    void fillDefaultRainFile();
    void deleteNode();
    void changeNodeNumber();

    QLineEdit* elevationEdit = nullptr;
    QLabel* zoneLabel = nullptr;
    QLineEdit* zoneEdit = nullptr;
    QTabWidget* fileTabs = nullptr;
    QWidget* rainTab = nullptr;
    QWidget* dataFileTab = nullptr;
    QLineEdit* rainFileEdit = nullptr;
    QLineEdit* evapFileEdit = nullptr;
    QLabel* rainFactorLabel = nullptr;
    QLineEdit* rainFactorEdit = nullptr;
    QLineEdit* dataFileEdit = nullptr;
    QLineEdit* multiplierEdit = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* changeNumberButton = nullptr;
    QPushButton* helpButton = nullptr;

    NodeFileTab shownTab() const { return tab_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void declareBoxes();
    NodeFileTab tab_ = NodeFileTab::None;
};

}  // namespace hm::fe
