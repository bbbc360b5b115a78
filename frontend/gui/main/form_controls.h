#pragma once
// Small makers of the main window's raised panels, labels, buttons and edits at their
// designed positions, named after the controls they stand for.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace hm::fe {

inline QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    f->setGeometry(geometry);
    return f;
}

inline QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

inline QPushButton* makeButton(QWidget* parent, const char* name, const QString& text,
                               const QRect& geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

inline QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

// Widens a caption's control to its text where the designed width is too small for it at
// the font in use; its place and height stay.
inline void widenToText(QWidget* w) {
    if (w->sizeHint().width() > w->width()) w->resize(w->sizeHint().width(), w->height());
}

}  // namespace hm::fe
