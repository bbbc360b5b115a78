/*
 * Tests typed characters against the kind of number a field holds and signals the ones that do not
 * fit. watch() stores the kind on the field as a property and installs the filter; eventFilter()
 * works out the text the key would go into and asks typingRefusal(), which tries the characters
 * one at a time. A refusal beeps, swaps the tip and emits refused(), and the next accepted key
 * puts the field's own tip back. Table cells take the same path through a delegate that watches
 * each line edit it creates.
 */
#include "frontend/gui/editor/numeric_key_check.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVariant>

#include <algorithm>

#include "platform/qt/beep.h"

namespace hm::fe {

namespace {

constexpr const char* kIntegerRequested = "Integer requested!!";
constexpr const char* kTooManyPoints = "Too many decimal points!!";
constexpr const char* kNonNumeric = "Non-numeric input!!";

// The field's kind and the tip it had before a refusal replaced it.
constexpr const char* kKindProperty = "hmNumberKind";
// Present only while a refusal tip is up, so it also serves as the flag that there is a tip to
// restore.
constexpr const char* kOwnTipProperty = "hmOwnTip";

// Takes ASCII digits only; QChar::isDigit() would also accept the decimal digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isExponent(QChar c) { return c == u'e' || c == u'E'; }
bool isSign(QChar c) { return c == u'+' || c == u'-'; }

// Packs the kind into an int that a widget property can hold: kWholeField becomes 1, kAmountField
// 2 + 4 = 6. decode() must keep the same bits.
int encode(NumberKind k) { return (k.sign ? 1 : 0) | (k.point ? 2 : 0) | (k.exponent ? 4 : 0); }
NumberKind decode(int bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}; }

// Whether one character fits between `left` and `right`.
const char* characterRefusal(QStringView left, QChar c, QStringView right, NumberKind kind) {
    const char* other = kind.point ? kNonNumeric : kIntegerRequested;
    const bool signFollows = !right.isEmpty() && isSign(right.front());
    const bool afterExponent = kind.exponent && !left.isEmpty() && isExponent(left.back());
    // Nothing goes in before a sign but the exponent letter it belongs to.
    if (signFollows && !(isExponent(c) && kind.exponent)) return other;
    if (isDigit(c)) return nullptr;
    // Position of the last exponent letter on the left, or -1. For a kind without exponent it
    // stays -1, so a stray "e" already in the field does not affect the point test.
    const qsizetype leftExponent = kind.exponent ? std::max(left.lastIndexOf(u'e'), left.lastIndexOf(u'E')) : -1;
    const bool rightExponent = kind.exponent && (right.contains(u'e') || right.contains(u'E'));
    if (c == u'.') {
        if (!kind.point) return kIntegerRequested;
        if (left.contains(u'.') || right.contains(u'.')) return kTooManyPoints;
        return leftExponent >= 0 ? kNonNumeric : nullptr;  // an exponent is whole
    }
    // A sign fits at the very start if the kind has one, or straight after an exponent letter: "-"
    // after "1e" passes, after "12" it is refused.
    if (isSign(c)) {
        if (left.isEmpty()) return kind.sign ? nullptr : other;
        return afterExponent ? nullptr : other;
    }
    if (isExponent(c) && kind.exponent) {
        // A point to the right would end up inside the exponent: "e" typed between "1" and ".5"
        // would give "1e.5".
        if (leftExponent >= 0 || rightExponent || right.contains(u'.')) return kNonNumeric;
        const bool digitBefore = std::any_of(left.begin(), left.end(), isDigit);
        // Needs a digit somewhere before and a digit, a sign or nothing after. So "e" passes after
        // "1.5" but not after a lone ".", and between "1" and "-5" it makes "1e-5".
        return digitBefore && (right.isEmpty() || isDigit(right.front()) || signFollows) ? nullptr : kNonNumeric;
    }
    return other;
}

// Shows `why` as the field's tip, keeping the field's own tip to put back.
void showRefusalTip(QLineEdit* field, const QString& why) {
    // Saved at the first refusal only; a second one in a row would otherwise store the first
    // refusal's message as the field's own tip.
    if (!field->property(kOwnTipProperty).isValid()) field->setProperty(kOwnTipProperty, field->toolTip());
    field->setToolTip(why);
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), why, field);
}

void restoreOwnTip(QLineEdit* field) {
    const QVariant own = field->property(kOwnTipProperty);
    if (!own.isValid()) return;
    field->setToolTip(own.toString());
    // Setting an invalid QVariant removes the property, so the next refusal saves the tip afresh.
    field->setProperty(kOwnTipProperty, QVariant());
    QToolTip::hideText();
}

// The view's usual cell editors, each watched by the typing check as it opens.
class CheckedCellDelegate : public QStyledItemDelegate {
public:
    // The check is kept by reference and must outlive the delegate.
    CheckedCellDelegate(NumericKeyCheck& check, NumberKind kind, QObject* parent)
        : QStyledItemDelegate(parent), check_(check), kind_(kind) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) check_.watch(line, kind_);
        return editor;
    }

private:
    NumericKeyCheck& check_;
    NumberKind kind_;
};

}  // namespace

// Each accepted character joins the left part before the next is tried, so a paste-like "e3" at
// the end of "1.5" is tested as "e" after "1.5", then "3" after "1.5e". The first misfit decides
// the message.
const char* typingRefusal(QStringView text, qsizetype cursor, QStringView typed, NumberKind kind) {
    QString left = text.left(cursor).toString();
    const QStringView right = text.mid(cursor);
    for (QChar c : typed) {
        if (c.unicode() < 32 || c.unicode() == 127) continue;
        if (const char* why = characterRefusal(left, c, right, kind)) return why;
        left.append(c);
    }
    return nullptr;
}

bool keyTypes(const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() != 127; });
}

std::optional<NumberKind> numberKindOf(const QWidget* box) {
    if (!qobject_cast<const QLineEdit*>(box)) return std::nullopt;
    const QVariant kind = box->property(kKindProperty);
    if (!kind.isValid()) return std::nullopt;
    return decode(kind.toInt());
}

// Watching a field again replaces its kind; Qt does not install the same filter twice.
void NumericKeyCheck::watch(QLineEdit* edit, NumberKind kind) {
    edit->setProperty(kKindProperty, encode(kind));
    edit->installEventFilter(this);
}

void NumericKeyCheck::watchCellEditors(QAbstractItemView* view, NumberKind kind) {
    // A view does not take ownership of its delegate, so the view is passed as parent to have it
    // deleted along with it.
    view->setItemDelegate(new CheckedCellDelegate(*this, kind, view));
}

bool NumericKeyCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* field = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!field || field->isReadOnly() || !keyTypes(key->text(), key->modifiers()))
        return QObject::eventFilter(watched, event);
    QString text = field->text();
    qsizetype cursor = field->cursorPosition();
    // The key will replace the selection, so that part is taken out first. With ".5" selected in
    // "1.5", a typed "." is tested against "1" and passes.
    if (field->hasSelectedText()) {
        cursor = field->selectionStart();
        text.remove(cursor, field->selectedText().size());
    }
    const char* why = typingRefusal(text, cursor, key->text(), decode(field->property(kKindProperty).toInt()));
    if (!why) {
        restoreOwnTip(field);
        return QObject::eventFilter(watched, event);
    }
    hm::beep();
    const QString message = QString::fromLatin1(why);
    showRefusalTip(field, message);
    emit refused(field, message);
    // The character still reaches the field: the field shows what was typed, and the apply
    // refuses a text that is no number under the field's caption.
    return QObject::eventFilter(watched, event);
}

}  // namespace hm::fe
