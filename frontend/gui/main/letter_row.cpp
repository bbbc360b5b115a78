/*
 * Keeps a row of letters lined up with the controls or table columns they label, and divides a
 * one-row table into a wide first cell and twelve month cells. LetterRow asks cellSpan where each
 * target lies and centres the letter on it in placeLetters. That runs again when the row's layout
 * is applied, the row moves, a watched widget moves or resizes, or a table column changes width.
 * Positions are compared through x(), so the row and its targets must share one parent.
 */
#include "frontend/gui/main/letter_row.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

#include <algorithm>

namespace hm::fe {

namespace {

// Holds the letters and hands their placing back to the row: a row with a layout of its
// own is placed as a whole by the window's text fitting, which leaves its letters alone.
class LetterLayout : public QLayout {
public:
    explicit LetterLayout(LetterRow* row) : QLayout(row), row_(row) {
        setContentsMargins(0, 0, 0, 0);
        // The row keeps the size its window gives it (its designed size is its own); the
        // window's text fitting reads the letters' height from the layout.
        setSizeConstraint(QLayout::SetNoConstraint);
    }
    ~LetterLayout() override {
        // The layout owns its items, not the labels, which are children of the row.
        for (QLayoutItem* item : items_) delete item;
    }
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        // Qt walks a layout until it gets null, so an index out of range must give null here and
        // in itemAt. The caller owns the item taken.
        if (index < 0 || index >= count()) return nullptr;
        QLayoutItem* item = items_[static_cast<std::size_t>(index)];
        items_.erase(items_.begin() + index);
        return item;
    }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override {
        QSize least;
        // Takes the largest width and height among the letters, not their sum, so the height is
        // that of the tallest letter.
        for (QLayoutItem* item : items_) least = least.expandedTo(item->sizeHint());
        return least;
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        row_->placeLetters();
    }

private:
    LetterRow* row_;
    std::vector<QLayoutItem*> items_;
};

}  // namespace

LetterRow::LetterRow(QWidget* parent, const QString& name, const QStringList& letters, std::vector<QWidget*> cells)
    : QWidget(parent), cells_(std::move(cells)) {
    makeLetters(name, letters);
    for (QWidget* cell : cells_) cell->installEventFilter(this);
}

LetterRow::LetterRow(QWidget* parent, const QString& name, const QStringList& letters, QTableView* grid)
    : QWidget(parent), grid_(grid) {
    makeLetters(name, letters);
    grid_->installEventFilter(this);
    // A changed column width neither moves nor resizes the table, so the event filter would miss
    // it.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeLetters(); });
}

void LetterRow::makeLetters(const QString& name, const QStringList& letters) {
    setObjectName(name);
    auto* layout = new LetterLayout(this);
    for (const QString& letter : letters) {
        auto* label = new QLabel(letter, this);
        label->setObjectName(name + QString::number(labels_.size() + 1));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        layout->addWidget(label);
        labels_.push_back(label);
    }
}

std::pair<int, int> LetterRow::cellSpan(std::size_t k) const {
    if (grid_) {
        const int column = static_cast<int>(k);
        // A table at 100, its viewport 1 further in, a column at 40 with width 20 and the row at
        // 90 give the span 51 to 71. The column position follows horizontal scrolling.
        const int left = grid_->x() + grid_->viewport()->x() + grid_->columnViewportPosition(column);
        return {left - x(), left - x() + grid_->columnWidth(column)};
    }
    if (k >= cells_.size()) return {0, 0};
    const QWidget* cell = cells_[k];
    QRect drawn = cell->rect();
    if (const auto* box = qobject_cast<const QCheckBox*>(cell)) {
        // The square the check box draws, not the whole widget.
        QStyleOptionButton option;
        option.initFrom(box);
        drawn = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    }
    // QRect::right() is the last pixel inside, so 1 is added to make the end exclusive, as in the
    // table case.
    return {cell->x() + drawn.left() - x(), cell->x() + drawn.right() + 1 - x()};
}

void LetterRow::placeLetters() {
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        QLabel* label = labels_[k];
        const auto [left, right] = cellSpan(k);
        const int need = label->sizeHint().width();
        // A letter wider than its target overhangs equally on both sides: for the span 40 to 53, a
        // letter needing 19 pixels starts at 37.
        const int width = std::max(need, right - left);
        const QRect r((left + right - width) / 2, 0, width, height());
        if (label->geometry() != r) label->setGeometry(r);
    }
}

bool LetterRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placeLetters();
    return QWidget::eventFilter(watched, event);
}

void LetterRow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The spans are relative to the row's own x, so moving the row alone would carry the letters
    // off their targets.
    placeLetters();
}

MonthSelector::MonthSelector(QWidget* parent) : QTableWidget(1, 13, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The cells take the width and height they are given, however small the font's.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // A scroll bar would take space from the viewport, whose size spread() divides among the
    // cells.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MonthSelector::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    spread();
}

void MonthSelector::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    // The first cell's width is measured from the text "All", so it depends on the font.
    if (event->type() == QEvent::FontChange) spread();
}

void MonthSelector::spread() {
    const int width = viewport()->width();
    const int first = std::max(width / 13, fontMetrics().horizontalAdvance("All") + 6);
    // At least 12 pixels leave each month one, even if the cells then run past the viewport.
    const int months = std::max(width - first, 12);
    setColumnWidth(0, first);
    // Each width is the difference of two rounded-down running totals, so the months add up
    // exactly: 174 pixels give 14, 15, 14 and so on, with no remainder left at the end.
    for (int m = 0; m < 12; ++m) setColumnWidth(m + 1, months * (m + 1) / 12 - months * m / 12);
    setRowHeight(0, viewport()->height());
}

}  // namespace hm::fe
