#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace hm {

namespace {

// The window a message belongs to: the modal window in front, else the active window, else
// the window holding the keyboard focus; nullptr when the program shows none.
QWidget* messageOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() == focus) return w;
    }
    return nullptr;
}

// Whether a window that keeps itself above the others is shown: the box must then keep
// itself above them too, or it could open behind it.
bool stayOnTopWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) return true;
    return false;
}

}  // namespace

MessageAnswer QtMessageSink::show(std::string_view text, MessageButtons buttons) {
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    switch (buttons) {
        case MessageButtons::Ok: qb = QMessageBox::Ok; break;
        case MessageButtons::OkCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MessageButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
        case MessageButtons::YesNoCancel:
            qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    // A box with the window that raised it as parent opens in front of that window. The box
    // deletes itself when it closes; a parent going while it is shown takes it along, and the
    // answer is then the refusal: Cancel (No where there is no Cancel, Ok where there is only Ok).
    auto* box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(),
                                QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())), qb,
                                messageOwner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (stayOnTopWindowShown()) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int answer = box->exec();
    if (answer == QDialog::Rejected) {
        if (qb & QMessageBox::Cancel) return MessageAnswer::Cancel;
        if (qb & QMessageBox::No) return MessageAnswer::No;
        return MessageAnswer::Ok;
    }
    switch (answer) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace hm
