/*
 * Shows a table of text cells through a model and a view, addressed column first while Qt's
 * indexes take the row first. The model keeps its cells in one vector and tells the view of
 * changed cells by a reset or dataChanged. The view reads and writes cells through whichever model
 * is shown, while the size, the fixed cells and the editable flag belong to its own text model. A
 * typed key runs from keyPressEvent() through the base class to edit(), and goes to the editor
 * afterwards.
 */
#include "platform/qt/string_grid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

namespace hm {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// A cell has no children, so a valid parent gets 0.
int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

// Does no range check, so callers check first. With 5 columns, column 2 of row 3 is element 3 * 5
// + 2 = 17.
std::size_t StringGridModel::at(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return cells_[at(index.column(), index.row())];
    if (role == Qt::BackgroundRole && (index.row() < fixedRows_ || index.column() < fixedColumns_))
        return QBrush(QColor(240, 240, 240));
    return {};
}

// The fixed cells and the editable flag are not tested here. They limit the user through flags(),
// while code may write any cell.
bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    setCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.row() >= fixedRows_ && index.column() >= fixedColumns_) f |= Qt::ItemIsEditable;
    return f;
}

void StringGridModel::resize(int columns, int rows) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // An unchanged size returns before the reset, which would clear the view's selection.
    if (columns == columns_ && rows == rows_) return;
    beginResetModel();
    std::vector<QString> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // at() still counts by the old columns_ here, while the new vector is indexed by the new
    // width, so the members may change only after this loop. Growing from 2 to 3 columns moves
    // column 0 of row 1 from element 2 to element 3.
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] =
                std::move(cells_[at(c, r)]);
    cells_ = std::move(cells);
    columns_ = columns;
    rows_ = rows;
    endResetModel();
}

void StringGridModel::setFixed(int fixedColumns, int fixedRows) {
    // The counts are kept even when they exceed the grid, so they can be set before its size.
    fixedColumns_ = std::max(fixedColumns, 0);
    fixedRows_ = std::max(fixedRows, 0);
    if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

// The reference points into cells_ or to a shared empty string; one into cells_ does not outlive a
// resize.
const QString& StringGridModel::cell(int column, int row) const {
    static const QString empty;
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return empty;
    return cells_[at(column, row)];
}

void StringGridModel::setCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    cells_[at(column, row)] = text;
    QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void StringGridModel::clearColumn(int column, int firstRow) {
    firstRow = std::max(firstRow, 0);
    if (column < 0 || column >= columns_ || firstRow >= rows_) return;
    for (int row = firstRow; row < rows_; ++row) cells_[at(column, row)].clear();
    emit dataChanged(index(firstRow, column), index(rows_ - 1, column), {Qt::DisplayRole, Qt::EditRole});
}

void StringGridModel::clearCells() {
    beginResetModel();
    for (QString& c : cells_) c.clear();
    endResetModel();
}

// The text model is a child of the view, so it lives on with its cells while another model is
// shown.
StringGrid::StringGrid(QWidget* parent) : QTableView(parent), text_(new StringGridModel(this)) {
    QTableView::setModel(text_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    // Without a minimum of 0 the style's own minimum could keep a column wider than setColWidth()
    // asks.
    horizontalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.column(), i.row()); });
}

// The view does not take ownership of a model set here; the caller keeps it alive while it is
// shown.
void StringGrid::setCellModel(QAbstractItemModel* model) {
    QTableView::setModel(model ? model : text_);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
}

int StringGrid::colCount() const { return model()->columnCount(); }
int StringGrid::rowCount() const { return model()->rowCount(); }
// Columns and rows can be set in either order, because a row count is kept even while there are 0
// columns.
void StringGrid::setColCount(int columns) { text_->resize(columns, text_->rowCount()); }
void StringGrid::setRowCount(int rows) { text_->resize(text_->columnCount(), rows); }
void StringGrid::setFixedCols(int columns) { text_->setFixed(columns, text_->fixedRows()); }
void StringGrid::setFixedRows(int rows) { text_->setFixed(text_->fixedColumns(), rows); }

QString StringGrid::cell(int column, int row) const {
    if (model() == text_) return text_->cell(column, row);
    QModelIndex i = model()->index(row, column);
    return i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
}

std::string StringGrid::cellText(int column, int row) const { return cell(column, row).toStdString(); }

void StringGrid::setCell(int column, int row, const QString& text) {
    if (model() == text_) {
        text_->setCell(column, row, text);
        return;
    }
    QModelIndex i = model()->index(row, column);
    if (i.isValid()) model()->setData(i, text, Qt::EditRole);
}

void StringGrid::setCellText(int column, int row, std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    setCell(column, row, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void StringGrid::clearColumnText(int column, int firstRow) {
    if (model() == text_) {
        text_->clearColumn(column, firstRow);
        return;
    }
    for (int row = std::max(firstRow, 0); row < model()->rowCount(); ++row) setCell(column, row, QString());
}

// Both switches are needed: the model's flag says which cells can be edited, and the triggers say
// which user actions open an editor.
void StringGrid::setCellsEditable(bool editable) {
    text_->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger != AnyKeyPressed || !event || event->type() != QEvent::KeyPress)
        return QTableView::edit(index, trigger, event);
    // The null event keeps the base class from passing the key on while it opens the editor. When
    // no editor opens, keyEditorIndex_ stays empty and keyPressEvent() hands nothing over.
    if (!QTableView::edit(index, trigger, nullptr)) return false;
    keyEditorIndex_ = index;
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    // Cleared first, so that an index found after the base call was set by edit() for this very
    // key.
    keyEditorIndex_ = QPersistentModelIndex();
    QTableView::keyPressEvent(event);
    if (keyEditorIndex_.isValid()) {
        // The editor is open: the key is its first key.
        QWidget* cellEditor = indexWidget(keyEditorIndex_);
        // Cleared before the key is sent, so that a call back into this method during the sending
        // does not find the old index.
        keyEditorIndex_ = QPersistentModelIndex();
        event->accept();  // taken by the editor, or dropped by its check: either way it goes no further
        if (cellEditor) QCoreApplication::sendEvent(cellEditor->focusProxy() ? cellEditor->focusProxy() : cellEditor, event);
    }
    // An editor opened without a typed character, as by F2, leaves keyEditorIndex_ empty, and its
    // key is accepted here. Keys that arrive while an edit was already open keep what the base
    // class decided.
    if (!wasEditing && state() == QAbstractItemView::EditingState) event->accept();
}

void StringGrid::setColWidth(int column, int width) {
    if (column < 0) return;
    setColumnWidth(column, std::max(width, 0));
    // A width of 0 or less hides the column and a positive one shows it again; colWidth() reports
    // 0 for a hidden column.
    setColumnHidden(column, width <= 0);
}

int StringGrid::colWidth(int column) const { return isColumnHidden(column) ? 0 : columnWidth(column); }

void StringGrid::setDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    // This goes through setColWidth(), so a positive default also brings back hidden columns, and
    // 0 hides them all.
    for (int c = 0; c < colCount(); ++c) setColWidth(c, defaultColWidth_);
}

void StringGrid::setDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(std::max(height, 1)); }

int StringGrid::cellTextWidth(const QString& text) const {
    // A cell's text stands inside a focus-frame margin on each side, and the cell takes a
    // pixel more for its text's layout and one for the grid line (as the view's own size
    // hint for a column).
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a focus margin of 2 and a text 50 pixels wide this gives 50 + 2 * 3 + 2 = 58.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
}

int StringGrid::textRowHeight() const { return fontMetrics().height() + 2; }

void StringGrid::fitColumnsToText(int firstRow, int lastRow) {
    const int rows = rowCount();
    // In a grid without rows this is -1, and the row loop below does not run.
    const int last = lastRow < 0 ? rows - 1 : std::min(lastRow, rows - 1);
    for (int c = 0; c < colCount(); ++c) {
        if (isColumnHidden(c)) continue;
        // Starting from the present width means that a column can grow here but not shrink.
        int width = columnWidth(c);
        for (int r = std::max(firstRow, 0); r <= last; ++r) {
            // Read through the model shown, so a model that formats on demand does so for each row
            // in the range; a narrower range saves that work.
            const QString text = cell(c, r);
            if (!text.isEmpty()) width = std::max(width, cellTextWidth(text));
        }
        setColumnWidth(c, width);
    }
    if (verticalHeader()->defaultSectionSize() < textRowHeight()) setDefaultRowHeight(textRowHeight());
}

}  // namespace hm
