#include "frontend/gui/editor/numeric_key_check.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QWidget>

#include "platform/core/messages.h"
#include "platform/qt/beep.h"

namespace hm::fe {

namespace {

// The view's usual cell editors, each watched by the key check as it opens.
class CheckedCellDelegate : public QStyledItemDelegate {
public:
    CheckedCellDelegate(NumericKeyCheck& check, QObject* parent) : QStyledItemDelegate(parent), check_(check) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) check_.watch(editor);
        return editor;
    }

private:
    NumericKeyCheck& check_;
};

}  // namespace

bool charFitsNumberText(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u' ' || u == u'+' || u == u'-' || u == u'.' || u == u'e' || u == u'E';
}

bool keyPassesNumberCheck(const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier) ||
        modifiers.testFlag(Qt::MetaModifier))
        return true;
    for (QChar c : typed) {
        if (c.unicode() < 32 || c.unicode() == 127) continue;  // Tab, Enter, Esc, Backspace, Delete
        if (!charFitsNumberText(c)) return false;
    }
    return true;
}

void NumericKeyCheck::watch(QWidget* edit) { edit->installEventFilter(this); }

void NumericKeyCheck::watchCellEditors(QAbstractItemView* view) {
    view->setItemDelegate(new CheckedCellDelegate(*this, view));
}

bool NumericKeyCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keyPassesNumberCheck(key->text(), key->modifiers())) {
            hm::beep();
            hm::showMessage("Non-numeric entered - Possible Error!!");
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hm::fe
