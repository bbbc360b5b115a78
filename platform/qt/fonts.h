#pragma once
// Fonts named by the window designs that a Linux desktop usually lacks are mapped to the
// nearest font that is installed, so that texts keep about their designed size and look.

#include <QFont>
#include <QString>

namespace hm {

// Registers the substitutes once per process (QFont::insertSubstitutions); safe to call
// again.
void installFontSubstitutions();

// A font of the given family and pixel height, through the substitutions.
QFont designFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);

}  // namespace hm
