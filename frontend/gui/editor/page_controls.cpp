/*
 * Creates named controls at fixed places on a given parent and shows or hides tab pages by
 * pointer. A separate check tells pages whether the open node file is long enough for them before
 * they read its lines.
 */
#include "frontend/gui/editor/page_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace hm::fe {

namespace {

// Templated on the widget type so that each maker returns its own class without a cast.
template <typename W>
W* place(W* w, const char* name, const QRect& at) {
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

}  // namespace

QLabel* labelOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    return place(new QLabel(text, parent), name, at);
}

QLineEdit* editOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    return place(new QLineEdit(text, parent), name, at);
}

QCheckBox* checkOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    return place(new QCheckBox(text, parent), name, at);
}

QRadioButton* radioOn(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    return place(new QRadioButton(text, parent), name, at);
}

QWidget* tabOn(QTabWidget* tabs, const char* name, const QString& caption) {
    // Made without a parent because addTab() gives the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

void setTabShown(QTabWidget* tabs, QWidget* tab, bool shown) {
    const int i = tabs->indexOf(tab);
    // indexOf() gives -1 for a page that is not in this tab widget, and the call then does
    // nothing.
    if (i >= 0) tabs->setTabVisible(i, shown);
}

}  // namespace hm::fe

#include <string>

#include "frontend/gui/editor/editor_context.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"

namespace hm::fe {

bool pageLinesPresent(EditorContext& editor, std::size_t lastLine) {
    // lastLine counts from 0, so a page that reads up to index 5 needs six lines; a file of five
    // is refused.
    if (lastLine < editor.nodeFileLines.size()) return true;
    hm::showMessage("The node file " + editor.nodeFilePath + " has no " + hm::LineName(lastLine) +
                    " - the page cannot open");
    return false;
}

}  // namespace hm::fe
