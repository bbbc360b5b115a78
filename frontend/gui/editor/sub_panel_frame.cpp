#include "frontend/gui/editor/sub_panel_frame.h"

#include <QPushButton>

#include "frontend/gui/editor/editor_context.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

SubPanelFrame::SubPanelFrame(EditorContext& editor, QWidget* page, const char* objectName, const QRect& design)
    : QFrame(page), editor_(editor) {
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setStyleSheet(QString("#%1 { background: #FFFACD; }").arg(objectName));  // lemon chiffon
    setGeometry(design);
    hide();
}

void SubPanelFrame::showAt(int left, int designTop, int designHeight) {
    // Placed in design units: the window's fitter scales places and sizes by the screen's
    // density, so scaling here too would place the panel lower and taller twice over.
    setGeometry(left, designTop, width(), designHeight);
    show();
    raise();
    // What the panel read from its line is what it showed; it holds its own content,
    // whatever its page shows.
    editor_.contentShown(*this, objectName().toStdString());
    editor_.panelRefilled(*this);
}

QPushButton* SubPanelFrame::button(const char* name, const QString& text, const QRect& at,
                                   std::function<void()> onClick) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(at);
    connectGuarded(b, &QPushButton::clicked, this, std::move(onClick));
    return b;
}

QPushButton* SubPanelFrame::pageApply(QPushButton* apply) {
    editor_.declareApply(*this, *apply);
    return apply;
}

}  // namespace hm::fe
