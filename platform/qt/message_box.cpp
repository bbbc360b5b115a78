#include "platform/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace hm {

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
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())), qb);
    switch (box.exec()) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace hm
