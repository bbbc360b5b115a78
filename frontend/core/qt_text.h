#pragma once
// Byte texts of the project files and Qt's texts: file contents and names are 8-bit
// texts in the system's locale (UTF-8 here); windows show QStrings.

#include <QString>

#include <string>
#include <string_view>

namespace hm::fe {

inline QString qs(std::string_view s) {
    return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string bytes(const QString& s) { return s.toLocal8Bit().toStdString(); }

}  // namespace hm::fe
