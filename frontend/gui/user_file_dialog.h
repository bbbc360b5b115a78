#pragma once
// The front end's one save dialog, for every file a user names for it to write, and the bytes
// of a picture to write: the guard (frontend/core/user_file_guard.h) judges the name chosen
// and writes the file, so the dialog asks nothing of its own.

#include <QString>

#include <optional>
#include <string>

class QImage;
class QWidget;

namespace hm::fe {

// The file the user chose in a save dialog (caption, start folder or file, filter), in the
// system's bytes; empty when the user cancelled.
std::string ChooseUserFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter);

// A picture's file bytes in `format` ("BMP"); none when it cannot be encoded.
std::optional<std::string> PictureBytes(const QImage& picture, const char* format);

}  // namespace hm::fe
