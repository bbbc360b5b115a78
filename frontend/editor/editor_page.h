#pragma once
// What every page of the node editor shares: the page panel itself, makers of its
// controls at their designed places, and the draft through which an apply builds all its
// new lines before anything changes.
//
// Adding a page: derive from EditorPage in a file pair of its own (name, design size and
// caption in the constructor; controls named as documented), register it with
// NodeEditor::addPage in NodeEditor's constructor (or call editor.addPage from wherever
// the page is made), and attach its opener to a toolbar button with
// NodeEditor::setToolOpener, or to a type code of the "Layout" button with
// NodeEditor::setLayoutOpener. An opener calls editor.openPanel(*this) and fills its
// controls from editor.nodeFileLines through the unit factors; an apply builds an
// ApplyDraft, sets lines through it, and calls editor.commit(draft) (or
// commitWithCatch for pages that also rewrite catch.txt).

#include <QFrame>
#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/text_lines.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRect;

namespace hm::fe {

class NodeEditor;

// An apply that cannot go on; its text is shown once and nothing changes.
class ApplyRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The new lines of an apply and the edit texts that go with them; nothing is changed
// until the editor commits the draft.
class ApplyDraft {
public:
    explicit ApplyDraft(const hm::TextLines& lines) : lines_(lines) {}

    // Line i of the draft; a node file without it refuses the apply.
    const std::string& get(std::size_t i) const;
    // Replaces line i; a missing line or a text with a line break refuses the apply.
    void set(std::size_t i, std::string text);
    // An edit's new text, shown once the apply has succeeded.
    void setEdit(QLineEdit* edit, const std::string& text);

    const hm::TextLines& lines() const { return lines_; }
    void showEdits() const;

private:
    hm::TextLines lines_;
    std::vector<std::pair<QLineEdit*, QString>> edits_;
};

class EditorPage : public QFrame {
    Q_OBJECT
public:
    EditorPage(NodeEditor& editor, const char* objectName, int width, int height);

    NodeEditor& editor() { return editor_; }

protected:
    QLabel* label(const char* name, const QString& text, const QRect& at);
    QLineEdit* edit(const char* name, const QString& text, const QRect& at);
    QPushButton* button(const char* name, const QString& text, const QRect& at,
                        std::function<void()> onClick);
    QCheckBox* checkBox(const char* name, const QString& text, const QRect& at);
    QRadioButton* radio(const char* name, const QString& text, const QRect& at);
    // An edit whose key presses go through the numeric key check.
    QLineEdit* numericEdit(const char* name, const QString& text, const QRect& at);

    NodeEditor& editor_;
};

// The byte text of an edit and back.
std::string editText(const QLineEdit* edit);
void setEditText(QLineEdit* edit, const std::string& text);

}  // namespace hm::fe
