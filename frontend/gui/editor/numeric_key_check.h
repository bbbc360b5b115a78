#pragma once
// The typing check of the node editor's number fields. A typed character that a number of
// the field's kind cannot hold where it goes in makes the program beep and the field's tip
// show why ("Integer requested!!", "Too many decimal points!!" or "Non-numeric input!!"),
// and still reaches the field: the field never shows a number the user did not type, and
// the apply refuses a text that is no number under the field's caption. No message box
// opens, so the typing stays with the field and a cell editor is never closed under its
// own key press. Keys that type no character (Tab, Enter, Esc,
// arrows, Home, End, function keys, Backspace, Delete) and any key held with Ctrl, Alt or
// Meta pass untouched. What stands in a field when an apply reads it is still checked there.

#include <QObject>
#include <QString>
#include <QStringView>
#include <Qt>

#include <optional>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace hm::fe {

// The characters a field's number may hold besides its digits.
struct NumberKind {
    bool sign;      // a leading "+" or "-"
    bool point;     // one decimal point
    bool exponent;  // an exponent ("e" or "E" after a digit, with its own sign)
};

inline constexpr NumberKind kCountField{false, false, false};       // set numbers, hours, counts
inline constexpr NumberKind kWholeField{true, false, false};        // whole numbers of either sign
inline constexpr NumberKind kPlainAmountField{false, true, false};  // 12.5, never below 0
inline constexpr NumberKind kPlainDecimalField{true, true, false};  // -12.5
inline constexpr NumberKind kAmountField{false, true, true};        // 1.5e3, never below 0
inline constexpr NumberKind kNumberField{true, true, true};         // -1.5e-3

// Why a field of `kind` refuses `typed` put in at `cursor` of `text` (the text as it stands
// once a selection the key replaces is gone), or nullptr when it takes every character.
// Characters below a blank (Tab, Enter, Backspace) are no typing and pass.
const char* typingRefusal(QStringView text, qsizetype cursor, QStringView typed, NumberKind kind);

// True for a key press that types into a field: one with printable text held with no Ctrl,
// Alt or Meta.
bool keyTypes(const QString& typed, Qt::KeyboardModifiers modifiers);

// The kind of number a box watched by a NumericKeyCheck holds; nothing for another widget.
std::optional<NumberKind> numberKindOf(const QWidget* box);

// An event filter that runs the typing check on every key press of the fields it watches.
class NumericKeyCheck : public QObject {
    Q_OBJECT
public:
    explicit NumericKeyCheck(QObject* parent) : QObject(parent) {}
    void watch(QLineEdit* edit, NumberKind kind = kNumberField);
    // Every cell editor that the view opens is watched while it is open.
    void watchCellEditors(QAbstractItemView* view, NumberKind kind);

signals:
    // A typed character was refused (the beep has sounded and the tip shows `why`).
    void refused(QLineEdit* field, const QString& why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace hm::fe
