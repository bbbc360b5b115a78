/*
 * Makes the named, fixed-place controls of the output window and afterwards enlarges those whose
 * captions do not fit. Each control is created with its parent, so Qt deletes it along with that
 * parent. The builders set sizes without looking at the font; fitCaptions corrects them and so has
 * to run once the controls and their texts are in place.
 */
#include "frontend/gui/output/output_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace hm::fe {

QLineEdit* outputEdit(QWidget* parent, const char* name, const QRect& geometry, const char* text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* outputButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QLabel* outputLabel(QWidget* parent, const char* caption, const QRect& geometry, const char* name) {
    auto* label = new QLabel(caption, parent);
    // The first character is tested, so the name may be empty but not null.
    if (*name) label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QCheckBox* outputCheck(QWidget* parent, const char* name, const char* caption, const QRect& geometry, bool ticked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(ticked);
    return box;
}

QAction* outputAction(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void fitCaptions(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren returns descendants only, so the root is added to be measured too.
    widgets.push_back(root);
    for (QWidget* w : widgets) {
        QSize need;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapping label can use more lines instead of more width, so it keeps its size.
            if (label->wordWrap() || label->text().isEmpty()) continue;
            need = label->sizeHint();
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            // Push buttons are tested before QAbstractButton, their base class, because they are
            // measured by their text plus 10 pixels and not by the style's roomier size hint.
            need = QSize(push->fontMetrics().horizontalAdvance(push->text()) + 10, push->fontMetrics().height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            need = QSize(button->sizeHint().width(), button->fontMetrics().height());
        } else {
            continue;
        }
        // Sizes only grow, so a second pass with the same font changes nothing: a 60 by 13 label
        // needing 75 by 12 becomes 75 by 13.
        if (need.width() > w->width() || need.height() > w->height())
            w->resize(std::max(need.width(), w->width()), std::max(need.height(), w->height()));
    }
}

}  // namespace hm::fe
