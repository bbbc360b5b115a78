/*
 * Works out window rectangles against a screen's free area and applies them to Qt windows.
 * fitWithin is the base step: besideRect slides its candidate places with it, and keepOnScreen
 * applies it to a window's frame. clientRoom supplies the kind of limit that scrolledSize takes,
 * and an empty size from it means no limit is known.
 */
#include "frontend/gui/main/screen_fit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace hm::fe {

QRect fitWithin(const QRect& wanted, const QRect& available, bool mayShrink) {
    if (available.isEmpty()) return wanted;
    QSize size = wanted.size();
    if (mayShrink) size = size.boundedTo(available.size());
    // Past the right or bottom edge: moved in; still too large: its top-left corner shows.
    int x = std::min(wanted.x(), available.x() + available.width() - size.width());
    int y = std::min(wanted.y(), available.y() + available.height() - size.height());
    // Must follow the minimum above: a 2500 wide window that may not shrink gets -580 there, and
    // this brings it back to 0.
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {QPoint(x, y), size};
}

QSize scrolledSize(QSize content, QSize room, int scrollBar) {
    if (room.isEmpty()) return content;
    QSize size = content;
    bool across = false, down = false;
    // A clipped side shows a scroll bar, which takes room from the other side; that side may
    // be clipped in turn.
    for (int pass = 0; pass < 2; ++pass) {
        // The flags only turn on, and the second pass sees the first one's bar. Content 300x400 in
        // a room 310x300 with a 17 pixel bar becomes 317 wide, so it is clipped across as well.
        down = down || size.height() > room.height();
        across = across || size.width() > room.width();
        size = QSize(content.width() + (down ? scrollBar : 0), content.height() + (across ? scrollBar : 0));
    }
    return size.boundedTo(room);
}

QPoint besideRect(const QSize& frame, const QRect& anchor, const QRect& available, int gap) {
    const int w = frame.width(), h = frame.height();
    const int besideY = anchor.center().y() - h / 2, besideX = anchor.center().x() - w / 2;
    // In order of preference. An anchor from 100 with width 50 has right() 149, so a gap of 6
    // starts the window at 156 and leaves pixels 150 to 155 free.
    const QRect places[] = {
        {QPoint(anchor.right() + 1 + gap, besideY), frame},
        {QPoint(anchor.left() - gap - w, besideY), frame},
        {QPoint(besideX, anchor.bottom() + 1 + gap), frame},
        {QPoint(besideX, anchor.top() - gap - h), frame},
    };
    std::optional<QRect> best;
    long long bestCover = 0;
    for (const QRect& place : places) {
        // Slid along the anchor's side to lie inside the free area where it can.
        const QRect fitted = fitWithin(place, available, false);
        const QRect covered = fitted.intersected(anchor);
        const long long cover = covered.isEmpty() ? 0 : static_cast<long long>(covered.width()) * covered.height();
        if (cover == 0 && available.contains(fitted)) return fitted.topLeft();
        // The first place tried always fills best, so it can be read after the loop; the strict
        // comparison keeps the earlier place on a tie.
        if (!best || cover < bestCover) {
            best = fitted;
            bestCover = cover;
        }
    }
    return best->topLeft();
}

QSize clientRoom(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
    return screen->availableGeometry().size() - frame;
}

void keepOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    // The frame is known once the window is shown; before that its client area stands for it.
    const QRect frame = window->isVisible() ? window->frameGeometry() : window->geometry();
    const QRect fitted = fitWithin(frame, screen->availableGeometry(), !fixed);
    // Moving by the difference works whether frame or client geometry was measured.
    window->move(window->pos() + (fitted.topLeft() - frame.topLeft()));
    if (!fixed && fitted.size() != frame.size())
        window->resize(window->size() - (frame.size() - fitted.size()));
}

// Ownership passes along: the scroll area takes the client, and the window takes the scroll area.
QScrollArea* setScrolledClient(QMainWindow& window, QWidget* client, const char* name) {
    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(name);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(client);
    window.setCentralWidget(scroller);
    return scroller;
}

}  // namespace hm::fe
