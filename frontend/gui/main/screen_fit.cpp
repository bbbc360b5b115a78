#include "frontend/gui/main/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace hm::fe {

QRect fitWithin(const QRect& wanted, const QRect& available, bool mayShrink) {
    if (available.isEmpty()) return wanted;
    QSize size = wanted.size();
    if (mayShrink) size = size.boundedTo(available.size());
    // Past the right or bottom edge: moved in; still too large: its top-left corner shows.
    int x = std::min(wanted.x(), available.x() + available.width() - size.width());
    int y = std::min(wanted.y(), available.y() + available.height() - size.height());
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {QPoint(x, y), size};
}

void keepOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    // The frame is known once the window is shown; before that its client area stands for it.
    const QRect frame = window->isVisible() ? window->frameGeometry() : window->geometry();
    const QRect fitted = fitWithin(frame, screen->availableGeometry(), !fixed);
    window->move(window->pos() + (fitted.topLeft() - frame.topLeft()));
    if (!fixed && fitted.size() != frame.size())
        window->resize(window->size() - (frame.size() - fitted.size()));
}

}  // namespace hm::fe
