/*
 * Makes the controls that pages of the node editor share and holds an apply's changes back until
 * they are committed. An ApplyDraft works on its own copy of the node lines, so a refused get or
 * set throws while the open node's lines are still untouched. New edit texts queue beside that
 * copy and reach the widgets through showEdits. The control makers parent each widget to the page,
 * which thereby owns it and deletes it.
 */
#include "frontend/editor/editor_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "frontend/editor/editor_numbers.h"
#include "frontend/editor/node_editor.h"
#include "frontend/editor/numeric_key_check.h"
#include "frontend/main/qt_text.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

const std::string& ApplyDraft::get(std::size_t i) const {
    // Indexes count from 0: a file of 17 lines accepts 0 to 16 and refuses 17.
    if (i >= lines_.size())
        throw ApplyRefused("The node file has no line " + std::to_string(i) + " - nothing was changed");
    return lines_.lines()[i];
}

void ApplyDraft::set(std::size_t i, std::string text) {
    if (i >= lines_.size())
        throw ApplyRefused("The node file has no line " + std::to_string(i) + " - nothing was changed");
    // Values are found by line index, so a break inside one text would push every later line down
    // by one once the file is written and read back.
    if (HasLineBreak(text)) throw ApplyRefused("A line break cannot be stored - nothing was changed");
    lines_.lines()[i] = std::move(text);
}

// The draft keeps the bare pointer without owning it, so the edit has to outlive the draft.
// Queuing the same edit twice leaves the later text showing.
void ApplyDraft::setEdit(QLineEdit* edit, const std::string& text) { edits_.emplace_back(edit, qs(text)); }

void ApplyDraft::showEdits() const {
    for (const auto& [edit, text] : edits_) edit->setText(text);
}

std::string editText(const QLineEdit* edit) { return bytes(edit->text()); }

void setEditText(QLineEdit* edit, const std::string& text) { edit->setText(qs(text)); }

EditorPage::EditorPage(NodeEditor& editor, const char* objectName, int width, int height)
    : QFrame(editor.pageHost()), editor_(editor) {
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(width, height);
    hide();
}

QLabel* EditorPage::label(const char* name, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

QLineEdit* EditorPage::edit(const char* name, const QString& text, const QRect& at) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setGeometry(at);
    return e;
}

QLineEdit* EditorPage::numericEdit(const char* name, const QString& text, const QRect& at) {
    // An ordinary edit first, then the editor's one shared key filter is attached to it.
    QLineEdit* e = edit(name, text, at);
    editor_.keyCheck().watch(e);
    return e;
}

QPushButton* EditorPage::button(const char* name, const QString& text, const QRect& at,
                                std::function<void()> onClick) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(at);
    connectGuarded(b, &QPushButton::clicked, this, std::move(onClick));
    return b;
}

QCheckBox* EditorPage::checkBox(const char* name, const QString& text, const QRect& at) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(name);
    c->setGeometry(at);
    return c;
}

QRadioButton* EditorPage::radio(const char* name, const QString& text, const QRect& at) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(name);
    r->setGeometry(at);
    return r;
}

}  // namespace hm::fe
