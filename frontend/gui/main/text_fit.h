#pragma once
// Keeping the texts of absolutely placed controls readable at any font and screen density.
//
// The windows place their controls at designed positions and sizes. A window handed to a
// TextFitter is refitted whenever one of its controls is shown or hidden, changes a caption
// or gets a new value text: positions and sizes are scaled by the screen's logical density
// over 96 dots per inch, each control is widened (or made taller) to the text it shows, a
// control that would then run into a neighbour it did not touch as designed is moved right
// (or down) to make room, and each panel grows to hold what it shows. The designed
// geometry is remembered, so a refit never drifts; when code places a control anew, that
// place becomes its design.

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

namespace hm::fe {

// The size a control needs to show its whole text at its font (its caption; an edit's
// value text plus its frame; a combo box's current item); an empty size when the control
// shows no text of its own.
QSize textNeed(const QWidget* control);

class TextFitter : public QObject {
    Q_OBJECT
public:
    // How one window is fitted: its fitted roots (panels whose own place is the window's
    // business), and what to do with the room they now need.
    struct Window {
        QPointer<QWidget> window;
        std::function<std::vector<QWidget*>()> roots;
        std::function<void()> fitted;
        bool scalePlaces = true;  // false where the window's code places for the density itself
        std::function<QSize(QWidget*)> rootMinimum;  // the least size of a root, when asked
    };

    explicit TextFitter(QObject* parent = nullptr);
    ~TextFitter() override;

    // Refits `window` from now on. By default its root is its central widget (or itself),
    // and the window grows to hold it.
    void manage(QWidget* window, std::function<std::vector<QWidget*>()> roots = {},
                std::function<void()> fitted = {}, bool scalePlaces = true,
                std::function<QSize(QWidget*)> rootMinimum = {});
    // Fits the root's controls and the root itself to what they need, keeping the root's
    // own place and at least its own size. Returns the size the root now has.
    QSize fitRoot(QWidget* root, bool scalePlaces = true, QSize minimum = {});
    // Refits a managed window at once, or once the present event has been handled.
    void fitWindow(QWidget* window);
    void fitWindowLater(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule(QWidget* window);
    void flush();
    Window* entryOf(QWidget* window);

    std::vector<Window> windows_;
    std::vector<QPointer<QWidget>> pending_;
    bool flushQueued_ = false;
    bool fitting_ = false;
};

}  // namespace hm::fe
