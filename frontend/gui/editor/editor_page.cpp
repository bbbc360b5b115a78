/*
 * Supplies what the editor's pages share: a draft for new lines, readers for number fields, the
 * names that messages use, and makers of controls. An apply reads its fields, sets lines in the
 * draft's own copy and hands the draft to the editor. A field or line that cannot be used throws
 * ApplyRefused on the way, so the apply stops while the stored lines are still untouched. New edit
 * texts wait in the draft until showEdits puts them on screen.
 */
#include "frontend/gui/editor/editor_page.h"

#include "platform/core/line_names.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>
#include <optional>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

// Reads from the draft's copy, so a line set earlier in the same apply comes back with its new
// text. The reference refers to that line itself, and a later set of the same line changes what it
// shows.
const std::string& ApplyDraft::get(std::size_t i) const {
    if (i >= lines_.size())
        throw ApplyRefused("The node file has no " + hm::LineName(i) + " - nothing was changed");
    return lines_.lines()[i];
}

void ApplyDraft::set(std::size_t i, std::string text) {
    if (i >= lines_.size())
        throw ApplyRefused("The node file has no " + hm::LineName(i) + " - nothing was changed");
    // A break would split one node line in two and shift the lines after it, which are found by
    // their index. Both checks come before the assignment, so a refused set leaves the draft as it
    // was.
    if (HasLineBreak(text)) throw ApplyRefused("A line break cannot be stored - nothing was changed");
    lines_.lines()[i] = std::move(text);
    written_.push_back(i);
}

void ApplyDraft::setWhole(std::size_t i, std::string text) {
    set(i, std::move(text));
    // Marked only after set has succeeded, so a line listed here is also among the written ones.
    whole_.push_back(i);
}

bool ApplyDraft::writtenWhole(std::size_t i) const {
    return std::find(whole_.begin(), whole_.end(), i) != whole_.end();
}

// The pointer is only borrowed: the edit must still exist when showEdits runs. If an edit is
// queued twice, the later text is the one left showing.
void ApplyDraft::setEdit(QLineEdit* edit, const std::string& text) { edits_.emplace_back(edit, qs(text)); }

void ApplyDraft::showEdits() const {
    for (const auto& [edit, text] : edits_) edit->setText(text);
}

std::string editText(const QLineEdit* edit) { return bytes(edit->text()); }

void setEditText(QLineEdit* edit, const std::string& text) { edit->setText(qs(text)); }

namespace {

// The label nearest to the left of `at` on its row (its middle within the field's height),
// else the nearest above it that spans part of its width; nullptr where there is none.
const QLabel* ownCaption(const QWidget& parent, const QRect& at) {
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    // Only direct children are searched, because their geometry uses the same coordinates as the
    // field's. Labels inside nested panels do not count.
    for (const QLabel* l : parent.findChildren<const QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (l->text().trimmed().isEmpty()) continue;
        const QRect r = l->geometry();
        const int middle = r.center().y();
        if (middle >= at.top() && middle <= at.bottom() && r.x() < at.x()) {
            // The label reaching furthest right wins: for a field at x 130, one ending at 120 is
            // chosen over one ending at 80.
            if (!left || r.right() > left->geometry().right()) left = l;
        } else if (r.bottom() <= at.top() + 2 && r.right() >= at.left() && r.left() <= at.right()) {
            // The lowest label above wins. It may reach two pixels below the field's top edge, so
            // captions set tightly are still found.
            if (!above || r.bottom() > above->geometry().bottom()) above = l;
        }
    }
    return left ? left : above;
}

}  // namespace

std::string fieldName(const QWidget* field) {
    const QVariant named = field->property("fieldName");
    // Tests whether the property exists, not whether it has text: one set to an empty string still
    // gives an empty name.
    if (named.isValid()) return bytes(named.toString());
    if (const QWidget* parent = field->parentWidget())
        if (const QLabel* caption = ownCaption(*parent, field->geometry())) return bytes(caption->text().trimmed());
    return bytes(field->objectName());
}

std::string choiceCaption(const QWidget* control) {
    if (control->property("fieldName").isValid()) return fieldName(control);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        // Removes the shortcut marks Qt keeps in button texts, so "&Daily" is named "Daily".
        const QString text = button->text().remove('&').trimmed();
        if (!text.isEmpty()) return bytes(text);
        // A button without text is captioned by the label just right of it on its row.
        const QLabel* right = nullptr;
        const QRect at = button->geometry();
        if (const QWidget* parent = button->parentWidget())
            for (const QLabel* l : parent->findChildren<const QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                const QRect r = l->geometry();
                // A label counts only if it starts at or beyond the button's right edge and its
                // height spans the button's middle. Among those, the leftmost is the nearest.
                if (l->text().trimmed().isEmpty() || r.left() < at.right() || r.top() > at.center().y() ||
                    r.bottom() < at.center().y())
                    continue;
                if (!right || r.left() < right->geometry().left()) right = l;
            }
        if (right) return bytes(right->text().trimmed());
    }
    // Reached by controls that are not buttons and by buttons with neither text nor label, which
    // are then named like a field, from the left or above.
    return fieldName(control);
}

double fieldNumber(const QLineEdit* edit) {
    const std::string text = editText(edit);
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        throw ApplyRefused("\"" + fieldName(edit) + "\" must be a number, not '" + text + "' - nothing was changed");
    return *value;
}

double fieldAmount(const QLineEdit* edit) {
    const double value = fieldNumber(edit);
    // Zero passes; only values below it are refused. Text that is no number has already been
    // refused by fieldNumber.
    if (value < 0.0)
        throw ApplyRefused("\"" + fieldName(edit) + "\" cannot be below 0 (" + editText(edit) +
                           ") - nothing was changed");
    return value;
}

std::string fieldNumberText(const QLineEdit* edit) {
    // Called only for its refusal; the returned number is dropped, and the text below is made from
    // what the edit holds.
    fieldNumber(edit);
    return PlainNumberText(editText(edit)).value_or(std::string("0"));
}

std::string fieldAmountText(const QLineEdit* edit) {
    fieldAmount(edit);
    return PlainNumberText(editText(edit)).value_or(std::string("0"));
}

void ShownTexts::remember(std::initializer_list<const QLineEdit*> edits) {
    remember(std::vector<const QLineEdit*>(edits));
}

void ShownTexts::remember(const std::vector<const QLineEdit*>& edits) {
    // Each call replaces the former list, so a page must pass all the fields it wants compared in
    // one call.
    texts_.clear();
    for (const QLineEdit* e : edits) texts_.emplace_back(e, e->text());
}

bool ShownTexts::unchanged() const {
    // With nothing remembered there is no shown state to compare with, so the fields count as
    // changed and the apply writes its lines.
    if (texts_.empty()) return false;
    for (const auto& [e, text] : texts_)
        if (e->text() != text) return false;
    return true;
}

std::string keptLineOrNumber(const std::string& line, const QLineEdit* edit) {
    // Compared before any number is read, so a line that is no single number can stay as it is
    // without refusing the apply. The match is exact, blanks included.
    if (editText(edit) == line) return line;
    return fieldNumberText(edit);
}

void tickChoice(std::initializer_list<std::pair<QRadioButton*, int>> choices, int value) {
    for (const auto& [radio, code] : choices) {
        const bool exclusive = radio->autoExclusive();
        // Qt does not let the ticked button of an exclusive group be unticked from code.
        // Exclusivity is lifted for the moment, so that a value without a matching choice can
        // leave them all unticked, and then restored.
        radio->setAutoExclusive(false);
        radio->setChecked(code == value);
        radio->setAutoExclusive(exclusive);
    }
}

int tickedChoice(std::initializer_list<std::pair<QRadioButton*, int>> choices, int kept) {
    for (const auto& [radio, code] : choices)
        if (radio->isChecked()) return code;
    return kept;
}

void requireOrdered(double minimum, const QLineEdit* minimumEdit, double maximum, const QLineEdit* maximumEdit) {
    // Equal values pass. The numbers are compared, while the message quotes the texts as typed.
    if (minimum > maximum)
        throw ApplyRefused("\"" + fieldName(minimumEdit) + "\" (" + editText(minimumEdit) + ") is above \"" +
                           fieldName(maximumEdit) + "\" (" + editText(maximumEdit) + ") - nothing was changed");
}

EditorPage::EditorPage(EditorContext& editor, const char* objectName, int width, int height)
    : QFrame(editor.pageHost()), editor_(editor) {
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(width, height);
    // Hidden explicitly, so the page does not appear together with its host but waits until it is
    // opened.
    hide();
}

QLabel* EditorPage::label(const char* name, const QString& text, const QRect& at) {
    // The page is the parent, so Qt deletes the label with it. Being a direct child also lets
    // fieldName find it as the caption of a control beside or below it.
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

QLineEdit* EditorPage::numericEdit(const char* name, const QString& text, const QRect& at, NumberKind kind) {
    QLineEdit* e = edit(name, text, at);
    // The starting text is already in place when watching begins.
    editor_.keyCheck().watch(e, kind);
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

QPushButton* EditorPage::pageApply(QPushButton* apply) {
    // The button is dereferenced here, so it must not be null.
    editor_.declareApply(*this, *apply);
    return apply;
}

QCheckBox* EditorPage::checkBox(const char* name, const QString& text, const QRect& at) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(name);
    c->setGeometry(at);
    return c;
}

QRadioButton* EditorPage::radio(const char* name, const QString& text, const QRect& at) {
    // Qt treats radio buttons with the same parent as one exclusive group by default. A page
    // offering two separate choices must group them itself, or ticking one clears the other.
    auto* r = new QRadioButton(text, this);
    r->setObjectName(name);
    r->setGeometry(at);
    return r;
}

}  // namespace hm::fe
