#include "frontend/gui/main/text_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "frontend/gui/main/screen_fit.h"
#include "platform/qt/chart.h"

namespace hm::fe {

namespace {

// Dynamic properties holding a control's designed place and size and the ones the last fit
// gave it: a geometry that differs from the last fit's was set by the window's own code.
constexpr const char* kDesignPos = "hmDesignPos";
constexpr const char* kDesignSize = "hmDesignSize";
constexpr const char* kFitPos = "hmFitPos";
constexpr const char* kFitSize = "hmFitSize";
constexpr const char* kWatched = "hmFitWatched";

struct Design {
    QPoint pos;
    QSize size;
};

// Each of left, top, width and height is taken anew when the window's code changed it.
Design designOf(QWidget* w) {
    const QVariant fitPos = w->property(kFitPos);
    const QVariant fitSize = w->property(kFitSize);
    if (!fitPos.isValid() || !fitSize.isValid()) {
        w->setProperty(kDesignPos, w->pos());
        w->setProperty(kDesignSize, w->size());
        return {w->pos(), w->size()};
    }
    QPoint pos = w->property(kDesignPos).toPoint();
    QSize size = w->property(kDesignSize).toSize();
    const QPoint fp = fitPos.toPoint();
    const QSize fs = fitSize.toSize();
    if (fp.x() != w->x()) pos.setX(w->x());
    if (fp.y() != w->y()) pos.setY(w->y());
    if (fs.width() != w->width()) size.setWidth(w->width());
    if (fs.height() != w->height()) size.setHeight(w->height());
    w->setProperty(kDesignPos, pos);
    w->setProperty(kDesignSize, size);
    return {pos, size};
}

void place(QWidget* w, const QRect& r) {
    if (w->geometry() != r) w->setGeometry(r);
    w->setProperty(kFitPos, r.topLeft());
    w->setProperty(kFitSize, r.size());
}

int scaled(int v, double s) { return static_cast<int>(std::lround(v * s)); }

QRect scaled(const Design& d, double s) {
    return {scaled(d.pos.x(), s), scaled(d.pos.y(), s), scaled(d.size.width(), s), scaled(d.size.height(), s)};
}

// The logical density over 96 dots per inch: what the fonts grew by since the design.
double densityScale(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    const double dpi = screen->logicalDotsPerInch();
    return std::clamp(dpi / 96.0, 1.0, 3.0);
}

// A control that holds other controls placed by hand (a panel, a group box, a tab set); the
// widgets Qt builds of inner parts are not.
bool isPanel(const QWidget* w) {
    if (qobject_cast<const QTabWidget*>(w) || qobject_cast<const QGroupBox*>(w)) return true;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
        qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QTabBar*>(w) ||
        qobject_cast<const QStatusBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QStackedWidget*>(w))
        return false;
    for (const QObject* o : w->children())
        if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow()) return true;
    return false;
}

struct Item {
    QWidget* w = nullptr;
    QRect design;  // the designed rectangle at the present density
    QRect r;       // the fitted one
    QSize need;    // what its text needs
    bool shown = false;
    bool leaf = false;     // a control, not a panel
    bool elastic = false;  // a chart: its drawing takes the room it is given
};

// Where `b` stands as designed from `a`: right of it (1), below it (2), or neither (0).
int standsAfter(const Item& a, const Item& b) {
    const QRect& da = a.design;
    const QRect& db = b.design;
    const bool rowsShared = da.top() <= db.bottom() && db.top() <= da.bottom();
    const bool columnsShared = da.left() <= db.right() && db.left() <= da.right();
    if (!da.intersects(db)) {
        if (da.right() < db.left()) return 1;
        if (da.bottom() < db.top() && columnsShared) return 2;
        return 0;
    }
    // Controls drawn over each other as designed: the one further right, else further down,
    // comes after.
    if (rowsShared && da.left() < db.left()) return 1;
    if (da.top() < db.top()) return 2;
    return 0;
}

// Moves `b` right to `left`. A chart keeps its right edge where its least width allows, so
// a wider neighbour on its left does not push it past the window's edge.
void moveRight(Item& b, int left) {
    const int right = b.r.right();
    b.r.moveLeft(left);
    if (b.elastic) b.r.setRight(std::max(right, b.r.left() + b.need.width() - 1));
}

// Two shown controls that now run into each other: the first is narrowed (or made lower)
// back to what its text needs when that clears the second, else the second moves right of
// it (or below it). A panel lying over controls as designed is left where it is.
void makeRoom(std::vector<Item>& items) {
    for (int pass = 0; pass < 64; ++pass) {
        bool moved = false;
        for (Item& a : items) {
            if (!a.shown) continue;
            for (Item& b : items) {
                if (&a == &b || !b.shown || !a.r.intersects(b.r)) continue;
                const bool designed = a.design.intersects(b.design);
                if (designed && !(a.leaf && b.leaf)) continue;
                const int after = standsAfter(a, b);
                if (after == 1) {
                    const int gap = designed ? 4 : std::clamp(b.design.left() - a.design.right() - 1, 2, 6);
                    const int room = b.r.left() - gap - a.r.left();
                    if (a.leaf && a.need.width() <= room) a.r.setWidth(room);
                    else moveRight(b, a.r.right() + 1 + gap);
                    moved = true;
                } else if (after == 2) {
                    const int gap = designed ? 2 : std::clamp(b.design.top() - a.design.bottom() - 1, 1, 4);
                    const int room = b.r.top() - gap - a.r.top();
                    if (a.leaf && a.need.height() <= room) a.r.setHeight(room);
                    else b.r.moveTop(a.r.bottom() + 1 + gap);
                    moved = true;
                }
            }
        }
        if (!moved) break;
    }
}

QSize fitChildren(QWidget* panel, double s, TextFitter& fitter);

QSize fitTabs(QTabWidget* tabs, double s, TextFitter& fitter) {
    QSize page;
    for (int i = 0; i < tabs->count(); ++i) page = page.expandedTo(fitChildren(tabs->widget(i), s, fitter));
    const QSize bar = tabs->tabBar()->sizeHint();
    const int frame = 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs) + 2;
    return {std::max(page.width(), bar.width()) + frame, page.height() + bar.height() + frame};
}

QSize fitChildren(QWidget* panel, double s, TextFitter& fitter) {
    // A panel with a layout of its own places its controls itself and needs its least size:
    // the layout's, where the layout leaves the panel's own least size alone.
    if (const QLayout* layout = panel->layout())
        return layout->sizeConstraint() == QLayout::SetNoConstraint
                   ? panel->minimumSize().expandedTo(layout->totalMinimumSize())
                   : panel->minimumSize();
    std::vector<Item> items;
    for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        Item item;
        item.w = w;
        item.design = scaled(designOf(w), s);
        item.r = item.design;
        QSize need;
        item.leaf = !isPanel(w);
        item.elastic = qobject_cast<QChartView*>(w) != nullptr;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) need = fitTabs(tabs, s, fitter);
        else if (!item.leaf) need = fitChildren(w, s, fitter).expandedTo(textNeed(w));
        else need = textNeed(w).expandedTo(w->minimumSize());  // a drawing keeps its least size
        item.r.setWidth(std::max(item.r.width(), need.width()));
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap() && !label->text().isEmpty()) {
            // A wrapped caption keeps its width and takes the lines it needs at it.
            need = QSize(item.r.width(), label->heightForWidth(item.r.width()));
        }
        item.r.setHeight(std::max(item.r.height(), need.height()));
        item.need = need;
        item.shown = w->isVisibleTo(panel);
        items.push_back(item);
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->property(kWatched).toBool()) {
            // A value set by the window's code may need more room; one typed does not move
            // the edit under the user's hands.
            edit->setProperty(kWatched, true);
            QObject::connect(edit, &QLineEdit::textChanged, &fitter, [edit, &fitter] {
                if (!edit->hasFocus() && edit->window()->isVisible()) fitter.fitWindowLater(edit->window());
            });
        }
    }
    makeRoom(items);
    QRect content;
    for (const Item& item : items) {
        place(item.w, item.r);
        // A chart's axis texts take the room the chart now has, in its font.
        if (auto* chart = qobject_cast<QChartView*>(item.w)) hm::fitChartTexts(*chart);
        if (item.shown) content |= item.r;
    }
    if (content.isEmpty()) return {};
    const int margin = 4;
    return {content.right() + 1 + margin, content.bottom() + 1 + margin};
}

// The scroll area that is a main window's central widget and holds the panel its controls
// stand on; none for another window.
QScrollArea* centralScroll(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    auto* scroll = main ? qobject_cast<QScrollArea*>(main->centralWidget()) : nullptr;
    return scroll && scroll->widget() ? scroll : nullptr;
}

// What a window places its controls on: the panel a central scroll area holds, its central
// widget, or else the window itself.
QWidget* defaultRoot(QWidget* window) {
    if (QScrollArea* scroll = centralScroll(window)) return scroll->widget();
    auto* main = qobject_cast<QMainWindow*>(window);
    return main && main->centralWidget() ? main->centralWidget() : window;
}

// A window whose panel scrolls shows the whole panel where the screen has room, else as much
// as the screen's free area holds, with a scroll bar along each clipped side.
void holdScrolled(QWidget* window, QScrollArea& scroll, QSize panel) {
    // The menu bar and tool bars around the scroll area keep their room.
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize around = window->size() - scroll.size();
    const int bar = scroll.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &scroll);
    const QSize size = scrolledSize(panel, clientRoom(window) - around, bar) + around;
    if (size == window->size()) return;
    if (window->minimumSize() == window->maximumSize()) window->setFixedSize(size);
    else window->resize(size);
}

}  // namespace

QSize textNeed(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        if (push->text().isEmpty()) return {};
        // The style's own minimum width is not needed: the caption and its margin are.
        return {fm.horizontalAdvance(push->text()) + 10, fm.height() + 4};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        return {button->sizeHint().width(), fm.height() + 2};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const int frame = edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QMargins m = edit->textMargins();
        // The inner margins of a line edit and a pixel for the cursor.
        return {fm.horizontalAdvance(edit->text()) + frame + m.left() + m.right() + 2 * 2 + 2,
                fm.height() + frame + m.top() + m.bottom() + 2};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        const QSize text(fm.horizontalAdvance(combo->currentText()) + 4, fm.height());
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, combo);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty()) return {};
        return {fm.horizontalAdvance(group->title()) + 24, fm.height() + 8};
    }
    return {};
}

TextFitter::TextFitter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

TextFitter::~TextFitter() {
    if (qApp) qApp->removeEventFilter(this);
}

void TextFitter::manage(QWidget* window, std::function<std::vector<QWidget*>()> roots, std::function<void()> fitted,
                        bool scalePlaces, std::function<QSize(QWidget*)> rootMinimum) {
    windows_.push_back({window, std::move(roots), std::move(fitted), scalePlaces, std::move(rootMinimum)});
}

TextFitter::Window* TextFitter::entryOf(QWidget* window) {
    for (Window& w : windows_)
        if (w.window == window) return &w;
    return nullptr;
}

QSize TextFitter::fitRoot(QWidget* root, bool scalePlaces, QSize minimum) {
    const double s = scalePlaces ? densityScale(root) : 1.0;
    const QSize need = fitChildren(root, s, *this);
    const Design d = designOf(root);
    const QSize size = d.size.expandedTo(need).expandedTo(minimum);
    place(root, QRect(root->pos(), size));
    root->setProperty(kDesignPos, root->pos());
    return size;
}

void TextFitter::fitWindow(QWidget* window) {
    Window* entry = entryOf(window);
    if (!entry || !entry->window) return;
    fitting_ = true;
    std::vector<QWidget*> roots;
    if (entry->roots) roots = entry->roots();
    else roots.push_back(defaultRoot(window));
    for (QWidget* root : roots) {
        const QSize was = root->size();
        const QSize size =
            fitRoot(root, entry->scalePlaces, entry->rootMinimum ? entry->rootMinimum(root) : QSize());
        if (entry->fitted || root == window) continue;
        root->setMinimumSize(size);
        if (QScrollArea* scroll = centralScroll(window); scroll && scroll->widget() == root) {
            // The scroll area sizes the panel within its least and largest sizes.
            root->setMaximumSize(root->maximumSize().expandedTo(size));
            holdScrolled(window, *scroll, size);
            continue;
        }
        // A central widget: the window grows by what it grew.
        const QSize grown = window->size() + (size - was).expandedTo(QSize(0, 0));
        if (grown == window->size()) continue;
        if (window->minimumSize() == window->maximumSize()) window->setFixedSize(grown);
        else window->resize(grown);
    }
    if (entry->fitted) entry->fitted();
    // A window grown to hold its texts moves back inside the screen's free area.
    keepOnScreen(window);
    fitting_ = false;
}

void TextFitter::fitWindowLater(QWidget* window) { schedule(window); }

void TextFitter::schedule(QWidget* window) {
    if (!entryOf(window)) return;
    for (const auto& p : pending_)
        if (p == window) return;
    pending_.emplace_back(window);
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void TextFitter::flush() {
    flushQueued_ = false;
    std::vector<QPointer<QWidget>> windows;
    windows.swap(pending_);
    for (const auto& w : windows)
        if (w && w->isVisible()) fitWindow(w);
}

bool TextFitter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (fitting_ || (t != QEvent::ShowToParent && t != QEvent::HideToParent && t != QEvent::LayoutRequest &&
                     t != QEvent::Show && t != QEvent::FontChange))
        return false;
    if (auto* w = qobject_cast<QWidget*>(watched); w && !windows_.empty()) schedule(w->window());
    return false;
}

}  // namespace hm::fe
