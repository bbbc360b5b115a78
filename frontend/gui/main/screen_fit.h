#pragma once
// Keeping windows on the screen: a designed place or size that would put a window past the
// edge of the screen's free area (without the task bar and docks) is brought inside it.

#include <QRect>

class QWidget;

namespace hm::fe {

// The rectangle a window takes when `wanted` is asked for on a screen whose free area is
// `available`: as large as asked, up to the free area when `mayShrink`, and moved the least
// so that it lies wholly inside (its top-left corner kept visible first).
QRect fitWithin(const QRect& wanted, const QRect& available, bool mayShrink);

// Applies fitWithin to a top-level window on its screen (the primary screen before it is
// shown). A window of fixed size is only moved.
void keepOnScreen(QWidget* window);

}  // namespace hm::fe
