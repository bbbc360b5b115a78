#include "platform/qt/fonts.h"

#include <QStringList>

namespace hm {

void installFontSubstitutions() {
    // Each design font is followed by the installed families tried in order; the last one
    // ("Sans Serif", "Serif", "Monospace") is fontconfig's generic family and always exists.
    const QStringList sans{"Liberation Sans", "DejaVu Sans", "Noto Sans", "Sans Serif"};
    const QStringList serif{"Liberation Serif", "DejaVu Serif", "Noto Serif", "Serif"};
    const QStringList mono{"Liberation Mono", "DejaVu Sans Mono", "Noto Sans Mono", "Monospace"};
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma",
                             "Verdana", "Segoe UI", "Helvetica"})
        QFont::insertSubstitutions(QString::fromLatin1(name), sans);
    for (const char* name : {"Times New Roman", "MS Serif", "Georgia", "Times"})
        QFont::insertSubstitutions(QString::fromLatin1(name), serif);
    for (const char* name : {"Courier New", "Courier", "Lucida Console", "Consolas"})
        QFont::insertSubstitutions(QString::fromLatin1(name), mono);
}

QFont designFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace hm
