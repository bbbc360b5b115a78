/*
 * Wraps Qt's save dialog and image encoding so that callers receive plain byte strings; neither
 * function writes a file.
 */
#include "frontend/gui/user_file_dialog.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QImage>

#include "frontend/core/qt_text.h"

namespace hm::fe {

std::string ChooseUserFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
    const QString chosen =
        QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    return bytes(chosen);
}

std::optional<std::string> PictureBytes(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format)) return std::nullopt;
    // The length is passed explicitly because encoded pictures can contain zero bytes, at which a
    // plain C string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace hm::fe
