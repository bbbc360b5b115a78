#pragma once
// What the power page's sub-panels share: a small lemon-chiffon panel lying over the page,
// hidden until its button shows it, placed when shown at a fixed left and at a top and
// height scaled by the screen's density (truncated to whole pixels), and buttons whose
// handlers run guarded.

#include <QFrame>
#include <QRect>
#include <QString>

#include <functional>

class QPushButton;

namespace hm::fe {

class NodeEditor;

class SubPanelFrame : public QFrame {
    Q_OBJECT
public:
    // `design` is the panel's place and size on the page as designed.
    SubPanelFrame(NodeEditor& editor, QWidget* page, const char* objectName, const QRect& design);

protected:
    // Left `left`, top and height the design values times the density, the width kept;
    // then shown above its sibling panels.
    void showAt(int left, int designTop, int designHeight);
    QPushButton* button(const char* name, const QString& text, const QRect& at, std::function<void()> onClick);

    NodeEditor& editor_;
};

}  // namespace hm::fe
