#pragma once
// What the power page's sub-panels share: a small lemon-chiffon panel lying over the page,
// hidden until its button shows it, placed when shown at its designed left, top and height
// (the window's fitter scales them by the screen's density), and buttons whose handlers run
// guarded.

#include <QFrame>
#include <QRect>
#include <QString>

#include <functional>

class QPushButton;

namespace hm::fe {

class EditorContext;

class SubPanelFrame : public QFrame {
    Q_OBJECT
public:
    // `design` is the panel's place and size on the page as designed.
    SubPanelFrame(EditorContext& editor, QWidget* page, const char* objectName, const QRect& design);

protected:
    // Left, top and height the design values, the width kept; then shown above its sibling
    // panels.
    void showAt(int left, int designTop, int designHeight);
    QPushButton* button(const char* name, const QString& text, const QRect& at, std::function<void()> onClick);
    // Declares `apply` as the button that applies this panel (EditorContext::declareApply).
    QPushButton* pageApply(QPushButton* apply);

    EditorContext& editor_;
};

}  // namespace hm::fe
