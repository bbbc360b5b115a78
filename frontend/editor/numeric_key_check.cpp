/*
 * Warns about keys that do not belong in a number, without blocking them. One filter object can
 * serve many edits, each registered through watch.
 */
#include "frontend/editor/numeric_key_check.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/core/messages.h"
#include "platform/qt/beep.h"

namespace hm::fe {

bool keyPassesNumberCheck(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // Shift itself has to pass, or typing a plus as Shift and equals would warn before the second
    // key arrived.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Shift) return true;
    // Keypad keys are settled here, so the Shift rules below do not apply to them.
    if (keypad) return digit || key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Period;
    if (digit || key == Qt::Key_Minus || key == Qt::Key_Period) return !shift;
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) return shift;
    return false;
}

void NumericKeyCheck::watch(QWidget* edit) { edit->installEventFilter(this); }

bool NumericKeyCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keyPassesNumberCheck(key->key(), key->modifiers())) {
            hm::beep();
            hm::showMessage("Non-numeric entered - Possible Error!!");
        }
    }
    // The base filter returns false, so the key still reaches the edit.
    return QObject::eventFilter(watched, event);
}

}  // namespace hm::fe
