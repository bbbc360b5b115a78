#pragma once
// The key check of the node editor's numeric edits: a typed character that cannot stand in
// a number field's text beeps and shows "Non-numeric entered - Possible Error!!", and still
// reaches the edit. Keys that type no character (Tab, Enter, Esc, arrows, Home, End,
// function keys, Backspace, Delete) and any key held with Ctrl or Alt are never checked, so
// a shortcut never opens a message box in the middle of the user's typing.

#include <QObject>
#include <QString>
#include <Qt>

class QAbstractItemView;
class QWidget;

namespace hm::fe {

// True when a character may stand in a number field's text: a digit, a blank, a sign,
// the decimal point or the exponent letter e or E.
bool charFitsNumberText(QChar c);

// True for a key press that passes silently: one whose typed text is empty or made only of
// control characters, one held with Ctrl, Alt or Meta, and one whose every typed character
// fits a number field's text.
bool keyPassesNumberCheck(const QString& typed, Qt::KeyboardModifiers modifiers);

// An event filter that runs the check on every key press of the widgets it watches and
// never eats the key.
class NumericKeyCheck : public QObject {
    Q_OBJECT
public:
    explicit NumericKeyCheck(QObject* parent) : QObject(parent) {}
    void watch(QWidget* edit);
    // Every cell editor that the view opens is watched while it is open.
    void watchCellEditors(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace hm::fe
