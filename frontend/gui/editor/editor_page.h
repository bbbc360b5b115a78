#pragma once
// What every page of the node editor shares: the page panel itself, makers of its
// controls at their designed places, and the draft through which an apply builds all its
// new lines before anything changes.
//
// A page is made from an EditorContext alone (editor_context.h): the node editor, or a
// test's small context.
//
// Adding a page: derive from EditorPage in a file pair of its own (name, design size and
// caption in the constructor; each control's object name the one help topics and tests
// find it by), register it with
// addPage in NodeEditor's constructor (or call editor.addPage from wherever the page is
// made), and attach its opener to a toolbar button with
// NodeEditor::setToolOpener. A type's main page (what its "Layout" button opens) is made
// instead by a maker in its file pair, which the type row names by the page's object name
// (main_pages.h). An opener calls editor.openPanel(*this) and fills its
// controls from editor.nodeFileLines through the unit factors; an apply builds an
// ApplyDraft, sets lines through it, and calls editor.commit(draft) (or
// commitWithCatch for pages that also rewrite catch.txt).

#include <QFrame>
#include <QString>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frontend/gui/editor/numeric_key_check.h"
#include "platform/core/text_lines.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRect;

namespace hm::fe {

class EditorContext;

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
    // Replaces line i; a missing line or a text with a line break refuses the apply. When
    // nothing on the pages changed, the editor keeps the stored line (EditorContext::commit).
    void set(std::size_t i, std::string text);
    // As set, for a line the page builds from what it holds besides its controls (an order
    // of entries, a drawing): the line is written when it differs from the stored one.
    void setWhole(std::size_t i, std::string text);
    // An edit's new text, shown once the apply has succeeded.
    void setEdit(QLineEdit* edit, const std::string& text);

    const hm::TextLines& lines() const { return lines_; }
    // The lines set, in the order they were set (a line set twice is listed twice).
    const std::vector<std::size_t>& writtenLines() const { return written_; }
    bool writtenWhole(std::size_t i) const;
    void showEdits() const;

private:
    hm::TextLines lines_;
    std::vector<std::size_t> written_;
    std::vector<std::size_t> whole_;
    std::vector<std::pair<QLineEdit*, QString>> edits_;
};

class EditorPage : public QFrame {
    Q_OBJECT
public:
    EditorPage(EditorContext& editor, const char* objectName, int width, int height);

    EditorContext& editor() { return editor_; }

protected:
    QLabel* label(const char* name, const QString& text, const QRect& at);
    QLineEdit* edit(const char* name, const QString& text, const QRect& at);
    QPushButton* button(const char* name, const QString& text, const QRect& at,
                        std::function<void()> onClick);
    // Declares `apply` as the button that applies this page (EditorContext::declareApply):
    // `applyButton = pageApply(button(...))`.
    QPushButton* pageApply(QPushButton* apply);
    QCheckBox* checkBox(const char* name, const QString& text, const QRect& at);
    QRadioButton* radio(const char* name, const QString& text, const QRect& at);
    // An edit whose typing goes through the number check of its kind (numeric_key_check.h).
    QLineEdit* numericEdit(const char* name, const QString& text, const QRect& at, NumberKind kind = kNumberField);

    EditorContext& editor_;
};

// The byte text of an edit and back.
std::string editText(const QLineEdit* edit);
void setEditText(QLineEdit* edit, const std::string& text);

// What an apply's message calls a field: its "fieldName" property where set, else its own
// caption: the label nearest to its left on its row, else the nearest label above it over
// its width; else its object name.
std::string fieldName(const QWidget* field);
// What a message calls a choice (a radio, check box or combo): its "fieldName" property where
// set; else a button's text; a button without text, the label just right of it on its row;
// else its field name.
std::string choiceCaption(const QWidget* control);

// Number fields as an apply reads them (text as ReadNumberText takes it: blanks, sign,
// digits with one point, exponent). Text that is no number, empty text included, refuses
// the apply with one message naming the field; nothing is written.
double fieldNumber(const QLineEdit* edit);
// As fieldNumber; a value below 0 (no store, area, volume, count, cost or demand is) refuses
// the apply with one message naming the field.
double fieldAmount(const QLineEdit* edit);
// The field's number written plainly ("1e7" gives "10000000"), for the node-file writers.
std::string fieldNumberText(const QLineEdit* edit);
// As fieldNumberText, refused below 0 as fieldAmount is.
std::string fieldAmountText(const QLineEdit* edit);
// Ticks the choice whose code is `value`, or none when no choice has it (so that an apply
// can leave a code it does not offer as it is).
void tickChoice(std::initializer_list<std::pair<QRadioButton*, int>> choices, int value);
// The code of the ticked choice, or `kept` when none is ticked.
int tickedChoice(std::initializer_list<std::pair<QRadioButton*, int>> choices, int kept);

// The texts of fields as an opener showed them: an apply that finds them unchanged leaves
// the lines they came from as they are (a value shown rounded or in another form is not
// written back changed).
class ShownTexts {
public:
    void remember(std::initializer_list<const QLineEdit*> edits);
    void remember(const std::vector<const QLineEdit*>& edits);
    bool unchanged() const;

private:
    std::vector<std::pair<const QLineEdit*, QString>> texts_;
};

// A field shown straight from a node line and left as shown gives the line as it is (a line
// of several values the page shows as one stays whole); once edited, its number as
// fieldNumberText gives it.
std::string keptLineOrNumber(const std::string& line, const QLineEdit* edit);

// Refuses the apply naming both fields when the minimum lies above the maximum.
void requireOrdered(double minimum, const QLineEdit* minimumEdit, double maximum, const QLineEdit* maximumEdit);

}  // namespace hm::fe
