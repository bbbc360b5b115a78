#pragma once
// Keeping windows on the screen: a designed place or size that would put a window past the
// edge of the screen's free area (without the task bar and docks) is brought inside it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace hm::fe {

// The rectangle a window takes when `wanted` is asked for on a screen whose free area is
// `available`: as large as asked, up to the free area when `mayShrink`, and moved the least
// so that it lies wholly inside (its top-left corner kept visible first).
QRect fitWithin(const QRect& wanted, const QRect& available, bool mayShrink);

// The client size a window showing content of `content` takes when its client may be at
// most `room`: the content's own where it fits; else clipped to the room, with a scroll bar
// of `scrollBar` pixels along each clipped side, the other side growing by it where it can.
QSize scrolledSize(QSize content, QSize room, int scrollBar);

// The largest client size a top-level window may take on its screen: the screen's free
// area less the window's frame (once shown).
QSize clientRoom(const QWidget* window);

// The top-left corner of a window of size `frame` placed beside `anchor` (a rectangle on
// the screen) with `gap` pixels between them: to its right, else its left, below, above,
// the first place that lies wholly inside `available`; where none does, the place inside
// it that covers the least of the anchor.
QPoint besideRect(const QSize& frame, const QRect& anchor, const QRect& available, int gap);

// Applies fitWithin to a top-level window on its screen (the primary screen before it is
// shown). A window of fixed size is only moved.
void keepOnScreen(QWidget* window);

// Makes a frameless scroll area named `name` the window's central widget, holding `client`,
// the panel the window's controls stand on. The panel follows the window's size; where it
// needs more room than the window has (its least size, as text fitting sets it), it keeps
// its size and scrolls.
QScrollArea* setScrolledClient(QMainWindow& window, QWidget* client, const char* name);

}  // namespace hm::fe
