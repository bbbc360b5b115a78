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

    void BBacceptnodeinfoClick();
    void ErainfileDblClick();
    void BBdeleteClick();
    void BBnewnoClick();

    QLineEdit* Eelevation = nullptr;
    QLabel* Lzone = nullptr;
    QLineEdit* Ezone = nullptr;
    QTabWidget* PCrain = nullptr;
    QWidget* TSrain = nullptr;
    QWidget* TSfilein = nullptr;
    QLineEdit* Erainfile = nullptr;
    QLineEdit* Eevapfile = nullptr;
    QLabel* Lrfact = nullptr;
    QLineEdit* Erfact = nullptr;
    QLineEdit* Efilename = nullptr;
    QLineEdit* Efilemult = nullptr;
    QPushButton* BBacceptnodeinfo = nullptr;
    QPushButton* BBdelete = nullptr;
    QPushButton* BBnewno = nullptr;
    QPushButton* BBhelp56 = nullptr;

    NodeFileTab shownTab() const { return tab_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NodeFileTab tab_ = NodeFileTab::None;
};

}  // namespace hm::fe
