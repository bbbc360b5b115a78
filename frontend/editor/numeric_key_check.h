#pragma once
// The key check of the node editor's numeric edits: a key that cannot be part of a number
// beeps and shows "Non-numeric entered - Possible Error!!", and still reaches the edit.

#include <QObject>
#include <Qt>

class QWidget;

namespace hm::fe {

// True for the keys that pass silently: digits without Shift, keypad digits, Backspace,
// Delete, Shift, keypad plus, minus and point, minus and point without Shift, and the
// plus of the equals key with Shift.
bool keyPassesNumberCheck(int key, Qt::KeyboardModifiers modifiers);

// An event filter that runs the check on every key press of the widgets it watches and
// never eats the key.
class NumericKeyCheck : public QObject {
    Q_OBJECT
public:
    explicit NumericKeyCheck(QObject* parent) : QObject(parent) {}
    void watch(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace hm::fe
