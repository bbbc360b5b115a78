// Every window and page, as a person opens it, shows its whole texts: no caption or value is
// cut off, no two controls lie over each other, no control runs past its panel or window
// (a panel in a scroll area scrolls whole into view) and the window lies inside the screen's
// free area. One case per window or page opening (every node of the example and a node of each
// template, each page its kind offers, every tab), per panel a button on a page opens (the
// 12-month values, the distribution view and set editor, the runoff model and salinity
// pages, the town's set strip, the power page's sub-panels), and per result view of the
// output window after a run of the example. Each value box stands in its caption's row, no
// grid cuts a head or a cell, and no panel lies over the output chart's control bar. CTest runs
// this suite at 96 dots per inch, at a logical 144 and at a scale factor of 1.5 (the
// environment is set before the application starts, so each setting is a process of its
// own).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QStyleOptionButton>
#include <QTableView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/output/output_window.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

// ---- what the check finds ------------------------------------------------------------------

std::string nameOf(const QWidget* w) {
    std::string name = w->objectName().toStdString();
    if (name.empty()) name = std::string("(") + w->metaObject()->className() + ")";
    return name;
}

std::string describe(const QWidget* w, const QString& text) {
    return nameOf(w) + " \"" + text.toStdString() + "\"";
}

std::string sizeText(QSize need, QSize has) {
    return "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
           std::to_string(has.width()) + "x" + std::to_string(has.height());
}

// A part Qt builds inside a complex control (a list's scroll bars, a combo box's edit, a
// tool bar's handle): not one of the window's own controls.
bool isInnerPart(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        // The widget a scroll area holds (a window's page host) and all it holds are the
        // window's own controls.
        if (const auto* scroll = qobject_cast<const QScrollArea*>(p);
            scroll && scroll->widget() && (scroll->widget() == w || scroll->widget()->isAncestorOf(w)))
            return false;
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    }
    if (const QWidget* p = w->parentWidget(); p && qobject_cast<const QToolBar*>(p) && !qobject_cast<const QToolButton*>(w))
        return true;
    return w->objectName().startsWith("qt_");
}

// The text a control shows and the room it needs for it; an empty need when it shows none.
QSize needOf(const QWidget* w, QString& text) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
        if (text.isEmpty()) return {};
        if (label->wordWrap()) return {0, label->heightForWidth(label->width()) - 2};
        return label->sizeHint() - QSize(0, 2);
    }
    if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        // Not the style's minimum width: the caption and a small margin.
        text = push->text();
        if (text.isEmpty()) return {};
        return {fm.horizontalAdvance(text) + 6, fm.height()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
        if (text.isEmpty()) return {};
        return {button->sizeHint().width(), fm.height()};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // The whole value: its width plus the frame and the edit's inner margins.
        text = edit->text();
        if (text.isEmpty()) return {};
        const int frame = edit->hasFrame() ? 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        return {fm.horizontalAdvance(text) + frame + 4, fm.height()};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        text = combo->currentText();
        if (text.isEmpty()) return {};
        return {fm.horizontalAdvance(text) + 20, fm.height()};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        text = group->title();
        if (text.isEmpty()) return {};
        return {fm.horizontalAdvance(text) + 16, 0};
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
        // Every shown tab's caption whole, none elided or scrolled away.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) text += (text.isEmpty() ? "" : "|") + tabs->tabText(i);
        return {tabs->tabBar()->sizeHint().width(), 0};
    }
    return {};
}

bool isPanel(const QWidget* w) {
    if (qobject_cast<const QTabWidget*>(w) || qobject_cast<const QGroupBox*>(w)) return true;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return false;
    for (const QObject* o : w->children())
        if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow()) return true;
    return false;
}

// The texts a chart draws, in its view's coordinates: axis titles, tick labels and its title.
std::vector<std::pair<QString, QRect>> chartTexts(QChartView* chart) {
    std::vector<std::pair<QString, QRect>> out;
    if (!chart->scene()) return out;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) text = t->toPlainText();
        else if (auto* st = dynamic_cast<QGraphicsSimpleTextItem*>(item)) text = st->text();
        if (text.trimmed().remove(QChar(0x200B)).isEmpty()) continue;
        const QRect r = chart->mapFromScene(item->sceneBoundingRect()).boundingRect().translated(chart->viewport()->pos());
        out.emplace_back(text, r);
    }
    return out;
}

// A chart's faults: a text it cut to an ellipsis, a category label not drawn whole or drawn
// over another, an axis title longer than its side of the plot, the labels of a horizontal
// value axis with no room side by side, and a control on
// the chart (a limit arrow) lying over one of its texts.
void chartFaults(QChartView* chart, const std::string& where, std::vector<std::string>& out) {
    const std::vector<std::pair<QString, QRect>> texts = chartTexts(chart);
    for (const auto& [text, r] : texts)
        if (text.contains(QChar(0x2026)) || text.contains("..."))
            out.push_back(where + nameOf(chart) + " draws \"" + text.toStdString() + "\" cut");
    for (QObject* o : chart->children()) {
        auto* control = qobject_cast<QWidget*>(o);
        if (!control || !control->isVisible() || control == chart->viewport() ||
            control->objectName().startsWith("qt_") || qobject_cast<QScrollBar*>(control))
            continue;
        // A label with no text draws nothing over the chart.
        if (auto* label = qobject_cast<QLabel*>(control); label && label->text().isEmpty()) continue;
        for (const auto& [text, r] : texts)
            if (control->geometry().intersects(r))
                out.push_back(where + nameOf(control) + " covers \"" + text.toStdString() + "\" of " + nameOf(chart));
    }
    const QRectF plot = chart->chart()->plotArea();
    for (QAbstractAxis* axis : chart->chart()->axes()) {
        if (!axis->isVisible()) continue;
        const bool horizontal = axis->orientation() == Qt::Horizontal;
        const double side = horizontal ? plot.width() : plot.height();
        const double title = QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText());
        if (title > side)
            out.push_back(where + nameOf(chart) + " axis title \"" + axis->titleText().toStdString() + "\" needs " +
                          std::to_string(title) + ", the plot has " + std::to_string(side));
        // A title set on an axis is drawn whole. The chart draws it as rich text, where a
        // run of spaces shows as one.
        if (!axis->titleText().isEmpty() &&
            std::none_of(texts.begin(), texts.end(),
                         [&](const auto& t) { return t.first.simplified() == axis->titleText().simplified(); }))
            out.push_back(where + nameOf(chart) + " does not draw its axis title \"" + axis->titleText().toStdString() +
                          "\" whole");
        // Each category's label drawn whole, clear of its neighbours'.
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis); categories && categories->labelsVisible()) {
            std::vector<QRect> drawn;
            for (const QString& name : categories->categories()) {
                if (QString(name).remove(QChar(0x200B)).trimmed().isEmpty()) continue;
                const auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == name; });
                if (it == texts.end()) {
                    out.push_back(where + nameOf(chart) + " does not draw its label \"" + name.toStdString() + "\" whole");
                    continue;
                }
                const QRect r = it->second.adjusted(1, 1, -1, -1);
                if (std::any_of(drawn.begin(), drawn.end(), [&](const QRect& d) { return d.intersects(r); }))
                    out.push_back(where + nameOf(chart) + " draws its label \"" + name.toStdString() + "\" over another");
                drawn.push_back(r);
            }
        }
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (!horizontal || !value || value->tickType() != QValueAxis::TicksFixed) continue;
        const QFontMetricsF fm(value->labelsFont());
        const double widest = std::max(fm.horizontalAdvance(QString::number(value->min(), 'f', 1)),
                                       fm.horizontalAdvance(QString::number(value->max(), 'f', 1)));
        if (widest * value->tickCount() > plot.width())
            out.push_back(where + nameOf(chart) + " has " + std::to_string(value->tickCount()) + " labels of up to " +
                          std::to_string(widest) + " across " + std::to_string(plot.width()));
    }
}

// A small grid (one or two rows, such as a month selector): every cell in view and its
// text whole.
void smallGridFaults(QTableView* grid, const std::string& where, std::vector<std::string>& out) {
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0 || model->rowCount() > 2) return;
    const QRect view = grid->viewport()->rect();
    const QFontMetrics fm = grid->fontMetrics();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0) continue;
            const QRect cell = grid->visualRect(model->index(row, column));
            const QString text = model->index(row, column).data().toString();
            const std::string at = where + nameOf(grid) + " cell " + std::to_string(column) + "," + std::to_string(row);
            if (!view.contains(cell))
                out.push_back(at + " out of view");
            else if (!text.isEmpty() && (fm.horizontalAdvance(text) + 2 > cell.width() || fm.height() > cell.height()))
                out.push_back(at + " \"" + text.toStdString() + "\" " +
                              sizeText({fm.horizontalAdvance(text) + 2, fm.height()}, cell.size()));
        }
}

// A grid's texts whole: in every row in view and every shown column, the cell's text fits
// its column with the margins a cell is drawn with, and the font fits the row. (Grids of
// one or two rows are judged by smallGridFaults.)
void gridCellFaults(QTableView* grid, const std::string& where, std::vector<std::string>& out) {
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() <= 2) return;
    // The margins an item view gives a cell's text: a focus-frame margin on each side, a
    // pixel for the text's layout and one for the grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const QRect view = grid->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (grid->isRowHidden(row) || grid->rowHeight(row) == 0) continue;
        const int top = grid->rowViewportPosition(row);
        if (top >= view.bottom()) break;
        if (top + grid->rowHeight(row) <= 0) continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0) continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.trimmed().isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : grid->font());
            const QSize need(fm.horizontalAdvance(text) + margin, fm.height());
            if (need.width() > grid->columnWidth(column) || need.height() > grid->rowHeight(row))
                out.push_back(where + nameOf(grid) + " cell " + std::to_string(column) + "," + std::to_string(row) + " \"" +
                              text.toStdString() + "\" cut: " + sizeText(need, {grid->columnWidth(column), grid->rowHeight(row)}));
        }
    }
}

// A grid of a few rows (the power monthly summary, the results' head with its means) shows
// all it holds without scrolling: its last shown row with a text lies whole in view.
void wholeRowsFaults(QTableView* grid, const std::string& where, std::vector<std::string>& out) {
    const QAbstractItemModel* model = grid->model();
    if (!model || (grid->objectName() != "SGpowercost" && grid->objectName() != "StringGrid6")) return;
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (grid->isRowHidden(row)) continue;
        bool text = false;
        for (int column = 0; column < model->columnCount() && !text; ++column)
            text = !model->index(row, column).data().toString().trimmed().isEmpty();
        if (!text) continue;
        const QRect r = grid->visualRect(model->index(row, 0));
        if (!grid->viewport()->rect().contains(r))
            out.push_back(where + nameOf(grid) + " row " + std::to_string(row) + " \"" +
                          model->index(row, 0).data().toString().toStdString() + "\" not in view without scrolling");
        return;
    }
}

// A caption set right above a box, over the box's own width: the box is captioned from above.
bool captionedFromAbove(const QRect& b, const std::vector<QWidget*>& leaves) {
    for (QWidget* other : leaves) {
        auto* label = qobject_cast<QLabel*>(other);
        if (!label || label->text().trimmed().isEmpty()) continue;
        const QRect l = label->geometry();
        if (l.bottom() < b.top() && l.bottom() >= b.top() - l.height() / 2 - 4 && l.left() < b.right() &&
            l.right() > b.left())
            return true;
    }
    return false;
}

// Each value box stands in its caption's row: the nearest caption on its left that shares
// any of its height has its middle within the box's height, and the box its middle within
// the caption's. A box with its caption right above it is judged by that one.
void captionRowFaults(const std::vector<QWidget*>& leaves, const std::string& where, std::vector<std::string>& out) {
    for (QWidget* w : leaves) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box) continue;
        const QRect b = box->geometry();
        QLabel* caption = nullptr;
        for (QWidget* other : leaves) {
            auto* label = qobject_cast<QLabel*>(other);
            if (!label || label->text().trimmed().isEmpty()) continue;
            const QRect l = label->geometry();
            if (l.right() >= b.left() || l.bottom() < b.top() || l.top() > b.bottom()) continue;
            // The nearest on the left; of captions ending alike (a column of captions, one
            // of two lines reaching into the next row), the one nearest the box's middle.
            const auto off = [&](const QRect& r) { return std::abs(r.center().y() - b.center().y()); };
            if (!caption || l.right() > caption->geometry().right() ||
                (l.right() == caption->geometry().right() && off(l) < off(caption->geometry())))
                caption = label;
        }
        if (!caption || captionedFromAbove(b, leaves)) continue;
        const QRect c = caption->geometry();
        const int boxMiddle = b.center().y(), captionMiddle = c.center().y();
        if (boxMiddle < c.top() || boxMiddle > c.bottom() || captionMiddle < b.top() || captionMiddle > b.bottom())
            out.push_back(where + nameOf(box) + " \"" + box->text().toStdString() + "\" stands off the row of its caption \"" +
                          caption->text().toStdString() + "\" (middles at " + std::to_string(boxMiddle) + " and " +
                          std::to_string(captionMiddle) + ")");
    }
}

// The chart's control bar stays in reach: no panel beside it (the summary panel, the
// calibration pages) is shown over it.
void controlBarFaults(QWidget* window, const std::string& where, std::vector<std::string>& out) {
    for (QWidget* bar : window->findChildren<QWidget*>("Pchart3axis")) {
        if (!bar->isVisible() || !bar->parentWidget()) continue;
        const QObjectList order = bar->parentWidget()->children();  // bottom to top
        for (QObject* o : order) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == bar || w->isWindow() || !w->isVisible() || order.indexOf(w) < order.indexOf(bar)) continue;
            if (w->geometry().intersects(bar->geometry()))
                out.push_back(where + nameOf(w) + " lies over the chart's control bar " + nameOf(bar));
        }
    }
}

// Month initials over a row of cells: each letter's middle over its own cell. The letters are
// read from a row of labels of one letter (or "All") each, or from one label spelling them
// apart with spaces; the cells are the caption-less check boxes or the grid columns just below.
struct MonthLetter {
    QString text;
    int middle;  // in the window's coordinates
};

std::vector<std::vector<MonthLetter>> monthLetterRows(QWidget* window, std::vector<int>& bottoms) {
    std::vector<std::vector<MonthLetter>> rows;
    auto isInitial = [](const QString& t) { return t.size() == 1 ? t.at(0).isUpper() : t == "All"; };
    std::map<QWidget*, std::vector<QLabel*>> byParent;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        const QString text = label->text();
        const QStringList words = text.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 3 && std::all_of(words.begin(), words.end(), isInitial)) {
            // One label spelling the letters: where each is drawn (left-aligned text).
            const QFontMetrics fm = label->fontMetrics();
            const int left = label->mapTo(window, label->contentsRect().topLeft()).x() + label->margin();
            std::vector<MonthLetter> row;
            int from = 0;
            for (const QString& w : words) {
                from = static_cast<int>(text.indexOf(w, from));
                row.push_back({w, left + fm.horizontalAdvance(text.left(from)) + fm.horizontalAdvance(w) / 2});
                from += static_cast<int>(w.size());
            }
            rows.push_back(row);
            bottoms.push_back(label->mapTo(window, QPoint(0, label->height())).y());
        } else if (isInitial(text)) {
            byParent[label->parentWidget()].push_back(label);
        }
    }
    for (auto& [parent, labels] : byParent) {
        if (labels.size() < 3) continue;
        std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        std::vector<MonthLetter> row;
        int bottom = 0;
        for (QLabel* l : labels) {
            const QRect r(l->mapTo(window, QPoint(0, 0)), l->size());
            row.push_back({l->text(), r.center().x()});
            bottom = std::max(bottom, r.bottom() + 1);
        }
        rows.push_back(row);
        bottoms.push_back(bottom);
    }
    return rows;
}

void monthLetterFaults(QWidget* window, const std::string& where, std::vector<std::string>& out) {
    std::vector<int> bottoms;
    const std::vector<std::vector<MonthLetter>> rows = monthLetterRows(window, bottoms);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The cells whose top lies within a row's height under the letters.
        std::map<int, std::vector<std::pair<int, int>>> cellRows;
        const int near = bottoms[r];
        for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
            const QPoint at = box->mapTo(window, QPoint(0, 0));
            if (!box->isVisible() || !box->text().isEmpty() || at.y() < near - 4 || at.y() > near + 30) continue;
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect drawn = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            cellRows[at.y()].emplace_back(at.x() + drawn.left(), at.x() + drawn.right() + 1);
        }
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            const QPoint at = grid->viewport()->mapTo(window, QPoint(0, 0));
            if (!grid->isVisible() || !grid->model() || at.y() < near - 4 || at.y() > near + 30) continue;
            auto& cells = cellRows[at.y()];
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const int left = at.x() + grid->columnViewportPosition(c);
                cells.emplace_back(left, left + grid->columnWidth(c));
            }
        }
        const std::vector<MonthLetter>& letters = rows[r];
        std::string spelt;
        for (const MonthLetter& l : letters) spelt += l.text.toStdString() + " ";
        const auto row = std::find_if(cellRows.begin(), cellRows.end(),
                                      [&](const auto& c) { return c.second.size() == letters.size(); });
        if (row == cellRows.end()) {
            out.push_back(where + "month letters \"" + spelt + "\" stand over no row of as many cells");
            continue;
        }
        std::vector<std::pair<int, int>> cells = row->second;
        std::sort(cells.begin(), cells.end());
        for (std::size_t k = 0; k < letters.size(); ++k)
            if (letters[k].middle < cells[k].first || letters[k].middle >= cells[k].second)
                out.push_back(where + "month letter " + std::to_string(k + 1) + " \"" + letters[k].text.toStdString() +
                              "\" at " + std::to_string(letters[k].middle) + " is not over its cell " +
                              std::to_string(cells[k].first) + "-" + std::to_string(cells[k].second));
    }
}

// The faults of one shown window, each naming the window and the control.
std::vector<std::string> layoutFaults(QWidget* window) {
    std::vector<std::string> out;
    const std::string where = nameOf(window) + ": ";
    std::map<const QWidget*, std::vector<QWidget*>> leavesByParent, panelsByParent;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || isInnerPart(w, window)) continue;
        QString text;
        const QSize need = needOf(w, text);
        if (need.width() > w->width() || need.height() > w->height())
            out.push_back(where + describe(w, text) + " " + sizeText(need, w->size()));
        QWidget* parent = w->parentWidget();
        const auto* scroll = parent ? qobject_cast<const QScrollArea*>(parent->parentWidget()) : nullptr;
        if (scroll && scroll->widget() == w) {
            // The panel a scroll area holds may be larger than its view: it scrolls whole into it.
            if (scroll->horizontalScrollBar()->maximum() < w->width() - parent->width() ||
                scroll->verticalScrollBar()->maximum() < w->height() - parent->height())
                out.push_back(where + nameOf(w) + " " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                              " cannot be scrolled whole into its view (" + std::to_string(parent->width()) + "x" +
                              std::to_string(parent->height()) + ")");
        } else if (parent && !parent->rect().contains(w->geometry()))
            out.push_back(where + describe(w, text) + " at " + std::to_string(w->x()) + "," + std::to_string(w->y()) +
                          " " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " runs past " +
                          nameOf(parent) + " (" + std::to_string(parent->width()) + "x" +
                          std::to_string(parent->height()) + ")");
        if (parent) {
            if (isPanel(w)) panelsByParent[parent].push_back(w);
            else leavesByParent[parent].push_back(w);
        }
        // A chart draws its texts itself and cuts what has no room.
        if (auto* chart = qobject_cast<QChartView*>(w)) chartFaults(chart, where, out);
        if (auto* grid = qobject_cast<QTableView*>(w)) {
            smallGridFaults(grid, where, out);
            gridCellFaults(grid, where, out);
            wholeRowsFaults(grid, where, out);
        }
        if (auto* bar = qobject_cast<QToolBar*>(w))
            for (QWidget* ext : bar->findChildren<QWidget*>("qt_toolbar_ext_button"))
                if (ext->isVisible()) out.push_back(where + nameOf(bar) + " hides buttons behind its overflow arrow");
    }
    for (const auto& [parent, leaves] : leavesByParent)
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (leaves[i]->geometry().intersects(leaves[j]->geometry())) {
                    QString a, b;
                    needOf(leaves[i], a);
                    needOf(leaves[j], b);
                    out.push_back(where + describe(leaves[i], a) + " overlaps " + describe(leaves[j], b));
                }
    // A control stacked over a panel beside it hides the panel's controls (a table over a
    // chart's control bar); a panel shown over other controls covers them on purpose.
    for (const auto& [parent, leaves] : leavesByParent) {
        const QObjectList order = parent->children();  // bottom to top
        for (QWidget* leaf : leaves)
            for (QWidget* panel : panelsByParent[parent])
                if (leaf->geometry().intersects(panel->geometry()) && order.indexOf(leaf) > order.indexOf(panel))
                    out.push_back(where + nameOf(leaf) + " lies over " + nameOf(panel));
    }
    // Every figure in its caption's row; the output window's chart controls in reach.
    for (const auto& [parent, leaves] : leavesByParent) captionRowFaults(leaves, where, out);
    controlBarFaults(window, where, out);
    monthLetterFaults(window, where, out);
    return out;
}

// ---- the openings ------------------------------------------------------------------------

fs::path examplesData() { return fs::path(HM_EXAMPLES) / "data"; }

// The node files of the example and the templates (a file whose first and eighth lines are
// whole numbers).
std::vector<fs::path> nodeFiles() {
    std::vector<fs::path> out;
    for (const fs::path& dir : {examplesData() / "example", examplesData() / "files"}) {
        std::set<fs::path> sorted;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".txt") sorted.insert(e.path());
        for (const fs::path& p : sorted) {
            hm::TextLines lines;
            if (!lines.load(p) || lines.size() < 8) continue;
            const std::string& first = lines.lines()[0];
            const std::string& code = lines.lines()[7];
            if (first.empty() || code.empty() || first.find_first_not_of("0123456789") != std::string::npos ||
                code.find_first_not_of("0123456789") != std::string::npos)
                continue;
            out.push_back(p);
        }
    }
    return out;
}

struct Opening {
    std::string name;       // the case's name
    std::string window;     // "main", "layout", "help", "output", or "node"
    std::string state;      // the window's panel, or the node page's tool bar button
    fs::path node;          // the node file
    std::vector<std::string> steps{};  // buttons (or menu entries) clicked then, in turn
    std::string shows{};               // the panel the steps open
};

// A panel opened by buttons of a page: the example's node, its tool bar button, the buttons
// clicked on the page, and the panel they show.
struct PanelOpening {
    const char* suffix;
    const char* node;
    const char* toolButton;
    std::vector<std::string> steps;
    const char* shows;
};

const std::vector<PanelOpening>& panelOpenings() {
    static const std::vector<PanelOpening> table{
        {"pan_factors", "rs_main", "TBvolume", {"BBpan"}, "Panelpanfac"},
        {"supply_limit", "rs_main", "TBvolume", {"BitBtn6"}, "Panelpanfac"},
        {"fill_levels", "rs_main", "TBdemand", {"BBdml"}, "Panelpanfac"},
        {"filling_rate", "rs_main", "TBdemand", {"BBfillrate"}, "Panelpanfac"},
        {"store_distribution", "rs_main", "TBdemand", {"BBdamdist"}, "PanelDist"},
        {"distribution_sets", "rs_main", "TBdemand", {"EId=2", "BBdamdist", "BBuddist"}, "Pdistupdate"},
        {"crop_factors", "in_works", "TBdemand", {"BBstress"}, "Panelpanfac"},
        {"distribution", "in_works", "TBdemand", {"BBdistribution"}, "PanelDist"},
        {"daily_distribution_sets", "in_works", "TBelec", {"Einfdayvar=2", "BBinfdayvar"}, "Pdistupdate"},
        {"sale_distribution_sets", "rs_main", "TBcost", {"Ecostklset=3", "BBsaledist"}, "Pdistupdate"},
        {"heating_sets", "twn2_town", "TBelec", {"Eupdateheat=2", "BBupdateheat"}, "Pdistupdate"},
        {"runoff_model", "ct_rural", "TBlayout", {"BBtorfromodel"}, "Panelrofact"},
        {"salinity", "ct_rural", "TBlayout", {"BBsalmodel"}, "PanelSal"},
        {"set_strip", "twn2_town", "TBlayout", {"BBshowss"}, "Panelsetsave"},
        {"roof_tabs", "twn2_town", "TBlayout", {"town_element=0"}, "PageControl1"},
        {"tank_tabs", "twn2_town", "TBlayout", {"town_element=4"}, "PageControl1"},
        {"drinking_tabs", "twn2_town", "TBlayout", {"town_element=8"}, "PageControl1"},
        {"garden_tabs", "twn2_town", "TBlayout", {"town_element=11"}, "PageControl1"},
        {"pervious_tabs", "twn2_town", "TBlayout", {"town_element=13"}, "PageControl1"},
        {"use_distribution", "twn2_town", "TBlayout", {"Busedist"}, "PanelDist"},
        {"pervious_model", "twn2_town", "TBlayout", {"Bpervmodel"}, "Panelrofact"},
        {"salinity_factors", "twn2_town", "TBlayout", {"BBsalupdt"}, "PanelSal"},
        {"house_shading", "twn2_town", "TBhousesolar", {"BBshadeinput"}, "Pshade"},
        {"supply_order", "elc_grid", "TBelec", {"BBeorder"}, "Peorder"},
        {"supply_price", "elc_grid", "TBelec", {"BBaddsupplyprice"}, "Psaleprice"},
        {"shading", "elc_grid", "TBelec", {"BBshadeinput"}, "Pshade"},
        {"grid_timing", "elc_grid", "TBelec", {"BBcheapnrg"}, "Pgridsupply"},
    };
    return table;
}

// A result view of the output window: the menu entries or buttons that show it after a run.
struct ResultOpening {
    const char* name;
    std::vector<std::string> steps;
    const char* shows;
};

const std::vector<ResultOpening>& resultOpenings() {
    static const std::vector<ResultOpening> table{
        {"run_information", {"setup1"}, "Pruninfo"},
        {"quality_codes", {"Setbadqualitycodes1"}, "PCcalibration"},
        {"calibration_and_multiple_run", {"RunType1"}, "PCcalibration"},
        {"daily_table", {"Daily1"}, "StringGrid1"},
        {"monthly_table", {"Monthly1"}, "StringGrid1"},
        {"annual_table", {"Annual1"}, "StringGrid1"},
        {"axis_panel", {"Daily1", "GraphView1"}, "Panelgraf"},
        {"xy_chart", {"Monthly1", "Extitle=2", "Etrace1=3", "BBplotxy"}, "Chart2"},
        {"statistics", {"Monthly1", "Bstats"}, "PageControl1"},
        {"daily_statistics", {"Daily1", "Bdailyststs", "BitBtn5"}, "PageControl1"},
        {"rfro_curve", {"Monthly1", "RFROCurve1"}, "Panelrfro"},
        {"water_summary", {"WaterSupplySummary1"}, "SGtotsum"},
        {"provider_costs", {"powercost1"}, "Pelecsummary"},
        {"power_nodes", {"powereff"}, "Pelecsummary"},
    };
    return table;
}

void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

std::vector<Opening> openings() {
    std::vector<Opening> out{{"main", "main", "", {}},          {"main_folders", "main", "folders", {}},
                             {"main_units", "main", "units", {}}, {"main_project_info", "main", "project_info", {}},
                             {"main_about", "main", "about", {}},  {"help", "help", "", {}},
                             {"layout", "layout", "", {}},        {"output", "output", "", {}}};
    for (const fs::path& file : nodeFiles()) {
        hm::TextLines lines;
        lines.load(file);
        const std::string prefix =
            (file.parent_path().filename() == "files" ? "template_" : "example_") + file.stem().string();
        out.push_back({prefix, "node", "", file});
        for (const std::string& button : hm::fe::nodeKindView(lines).buttons)
            out.push_back({prefix + "_" + button, "node", button, file});
    }
    for (const PanelOpening& p : panelOpenings())
        out.push_back({std::string("panel_") + p.node + "_" + p.suffix, "node", p.toolButton,
                       examplesData() / "example" / (std::string(p.node) + ".txt"), p.steps, p.shows});
    // Each model a box of the runoff model page puts up.
    for (int box = 1; box <= 10; ++box)
        out.push_back({"panel_ct_rural_runoff_model_" + std::to_string(box), "node", "TBlayout",
                       examplesData() / "example" / "ct_rural.txt", {"BBtorfromodel", "CBrfro" + std::to_string(box)},
                       "Panelrofact"});
    for (const ResultOpening& r : resultOpenings())
        out.push_back({std::string("output_") + r.name, "output", "results", {}, r.steps, r.shows});
    return out;
}

// The front end with the example project open, made once for all the cases of a process.
class Shared : public ProjectTest {
public:
    void TestBody() override {}
    void begin() {
        SetUp();
        std::filesystem::copy(examplesData() / "example", data_ / "example", fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(examplesData() / "files"))
            fs::copy_file(e.path(), data_ / "example" / e.path().filename(), fs::copy_options::overwrite_existing);
        fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
        start();
        ASSERT_TRUE(chooseExisting("example"));
        QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    }
    void end() { TearDown(); }
    using FrontEndTest::data_;
    using FrontEndTest::program_;
    using FrontEndTest::helpWindow;
    using FrontEndTest::layoutWindow;
    using FrontEndTest::mainWindow;
    using FrontEndTest::messages_;
    using FrontEndTest::nodeEditor;
    using FrontEndTest::outputWindow;
    using FrontEndTest::projectModel;
};

class FrontendLayoutFit : public ::testing::TestWithParam<Opening> {
protected:
    static void SetUpTestSuite() {
        shared_ = std::make_unique<Shared>();
        shared_->begin();
    }
    static void TearDownTestSuite() {
        if (shared_) shared_->end();
        shared_.reset();
    }

    // Lets the windows settle as they do once the event that opened a page is handled.
    // (objects let go with deleteLater, such as a chart's old axes, are gone by then).
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // With HM_SCREENSHOT_DIR set, each state is also saved there as a picture.
    static void shoot(QWidget* window, const std::string& name) {
        const char* dir = std::getenv("HM_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        fs::create_directories(dir);
        const fs::path file = fs::path(dir) / ("fit_" + name + ".png");
        EXPECT_TRUE(saveWindowPicture(window, file)) << file;
    }

    static void expectFits(QWidget* window, const std::string& state) {
        window->show();
        settle();
        shoot(window, state);
        // Each tab of each tab set shown in turn.
        std::vector<QTabWidget*> tabSets;
        for (QTabWidget* t : window->findChildren<QTabWidget*>())
            if (t->isVisible()) tabSets.push_back(t);
        std::vector<std::string> faults = layoutFaults(window);
        for (QTabWidget* tabs : tabSets) {
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i) || i == was) continue;
                tabs->setCurrentIndex(i);
                settle();
                shoot(window, state + "_tab" + std::to_string(i));
                for (const std::string& f : layoutFaults(window))
                    faults.push_back("[tab " + tabs->tabText(i).toStdString() + "] " + f);
            }
            tabs->setCurrentIndex(was);
        }
        // The window lies inside the screen's free area; a content larger than that scrolls.
        const QRect free = window->screen()->availableGeometry();
        if (const QRect frame = window->frameGeometry(); !free.contains(frame))
            faults.push_back(nameOf(window) + ": frame " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) +
                             " " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) +
                             " runs past the screen's free area (" + std::to_string(free.width()) + "x" +
                             std::to_string(free.height()) + ")");
        std::set<std::string> seen;
        for (const std::string& f : faults)
            if (seen.insert(f).second) ADD_FAILURE() << state << ": " << f;
    }

    // Takes each step in turn: "town_element=N" presses element N on the town page's
    // drawing, "name=text" types the text into that edit, else the menu entry or button of
    // that name in the window (a shown one first) is clicked; then checks that the panel the
    // steps open is shown.
    static void runSteps(QWidget* window, const Opening& o) {
        shared_->messages_.texts.clear();
        for (const std::string& step : o.steps) {
            const QString name = QString::fromStdString(step.substr(0, step.find('=')));
            if (name == "town_element") {
                hm::fe::NodeEditor& editor = *shared_->nodeEditor;
                hm::fe::TownPage& town = *editor.townPage;
                const auto n = static_cast<std::size_t>(std::stoi(step.substr(step.find('=') + 1)));
                const hm::fe::TownElement& e = town.elements.at(n);
                town.drawingPressed(hm::fe::drawingCoordinate(e.X, editor.metrics.DpiScale),
                                        hm::fe::drawingCoordinate(e.Y, editor.metrics.DpiScale));
            } else if (step.find('=') != std::string::npos) {
                auto* edit = window->findChild<QLineEdit*>(name);
                ASSERT_NE(edit, nullptr) << o.name << ": no edit " << step;
                edit->setText(QString::fromStdString(step.substr(step.find('=') + 1)));
            } else if (auto* action = window->findChild<QAction*>(name)) {
                action->trigger();
            } else {
                QAbstractButton* button = nullptr;
                for (QAbstractButton* b : window->findChildren<QAbstractButton*>(name))
                    if (!button || b->isVisible()) button = b;
                ASSERT_NE(button, nullptr) << o.name << ": no button " << step;
                if (!button->isCheckable() || !button->isChecked()) button->click();
            }
            settle();
        }
        if (o.shows.empty()) return;
        const auto* panel = window->findChild<QWidget*>(QString::fromStdString(o.shows));
        std::string said;
        for (const std::string& m : shared_->messages_.texts) said += " \"" + m + "\"";
        ASSERT_TRUE(panel && panel->isVisible()) << o.name << ": " << o.shows << " not shown;" << said;
    }

    // The output window after a run of the example, with only the views a run shows: each
    // case opens its own view on that.
    static void showRunResults(hm::fe::OutputWindow& out) {
        out.show();
        if (!fs::exists(shared_->data_ / "example" / "adaily.csv")) {
            out.runControl->runAction->trigger();
            settle();
        }
        QWidget* central = out.scroller->widget();
        if (runViews_.empty())
            for (QObject* o : central->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(central)) runViews_.insert(w);
        for (QObject* o : central->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->setVisible(runViews_.count(w) > 0);
        settle();
    }

    static std::unique_ptr<Shared> shared_;
    static std::set<QWidget*> runViews_;
};

std::set<QWidget*> FrontendLayoutFit::runViews_;

std::unique_ptr<Shared> FrontendLayoutFit::shared_;

TEST_P(FrontendLayoutFit, ShowsItsWholeTexts) {
    const Opening& o = GetParam();
    Shared& s = *shared_;
    ASSERT_TRUE(s.projectModel->isOpen());
    if (o.window == "main") {
        if (o.state == "folders") {
            s.mainWindow->manageFoldersAction->trigger();
            s.mainWindow->chooseProjectFolder();
        } else if (o.state == "units") {
            s.mainWindow->changeUnitsAction->trigger();
        } else if (o.state == "project_info") {
            s.mainWindow->projectInfoAction->trigger();
        } else if (o.state == "about") {
            s.mainWindow->aboutAction->trigger();
        }
        expectFits(s.mainWindow, o.name);
        return;
    }
    if (o.window == "help") {
        s.mainWindow->showOptionsHelp(3);
        expectFits(s.helpWindow, o.name);
        return;
    }
    if (o.window == "layout") return expectFits(s.layoutWindow, o.name);
    if (o.window == "output") {
        if (o.state == "results") {
            showRunResults(*s.outputWindow);
            runSteps(s.outputWindow, o);
            if (HasFatalFailure()) return;
        }
        expectFits(s.outputWindow, o.name);
        s.messages_.texts.clear();
        return;
    }

    hm::fe::NodeEditor& editor = *s.nodeEditor;
    ASSERT_TRUE(editor.openNode(s.data_ / "example" / o.node.filename(), 90)) << o.node;
    if (!o.state.empty()) {
        ASSERT_TRUE(editor.toolButtonShown(o.state)) << o.state;
        editor.toolButton(o.state)->click();
        settle();
    }
    runSteps(&editor, o);
    if (HasFatalFailure()) return;
    expectFits(&editor, o.name);
    // Every button the node's kind offers is on the tool bar, whole and inside the window.
    for (const std::string& name : hm::fe::toolbarButtonNames()) {
        if (!editor.toolButtonShown(name)) continue;
        QToolButton* b = editor.toolButton(name);
        const QRect r(b->mapTo(&editor, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && editor.rect().contains(r)) << o.name << ": " << name << " out of reach";
    }
    s.messages_.texts.clear();
}

// The units panel's captions end before the inner panel that lies over the rest of their row.
class FrontendTextFit : public FrontEndTest {};

TEST_F(FrontendTextFit, UnitCaptionsEndBeforeTheInnerPanel) {
    start();
    mainWindow->changeUnitsAction->trigger();
    QApplication::processEvents();
    for (QLabel* label : mainWindow->unitLabels)
        EXPECT_LT(label->geometry().right(), mainWindow->unitChoicePanel->x()) << label->text().toStdString();
}

std::string openingName(const ::testing::TestParamInfo<Opening>& opening) { return opening.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryOpening, FrontendLayoutFit, ::testing::ValuesIn(openings()), openingName);

}  // namespace
}  // namespace hmtest
