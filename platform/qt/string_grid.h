#pragma once
// A grid of text cells addressed column first, then row, with fixed rows and columns, as
// the output window's tables use it. It is a table view over a model: by default a plain
// model of text cells (StringGridModel); a large table can set a model of its own that
// formats its cells when they are shown (any QAbstractTableModel: cell() reads the shown
// text through the model, setCell() writes through setData()).

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <string_view>
#include <vector>

namespace hm {

// Text cells, stored row by row. Cells of the fixed rows and columns get the fixed colour.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Resizing keeps the cells that stay inside; new cells are empty.
    void resize(int columns, int rows);
    void setFixed(int fixedColumns, int fixedRows);
    int fixedColumns() const { return fixedColumns_; }
    int fixedRows() const { return fixedRows_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }

    const QString& cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // The cells of `column` from `firstRow` down empty, told as one change.
    void clearColumn(int column, int firstRow);
    // Every cell empty, the size kept.
    void clearCells();

private:
    std::size_t at(int column, int row) const;
    int columns_ = 0;
    int rows_ = 0;
    int fixedColumns_ = 0;
    int fixedRows_ = 0;
    bool editable_ = false;
    std::vector<QString> cells_;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // The grid's own text model (the one in use unless another was set).
    StringGridModel* textModel() const { return text_; }
    // Shows another model; nullptr goes back to the text model.
    void setCellModel(QAbstractItemModel* model);

    int colCount() const;
    int rowCount() const;
    // Size of the text model; with another model shown these change the text model only.
    void setColCount(int columns);
    void setRowCount(int rows);
    void setFixedCols(int columns);
    void setFixedRows(int rows);
    int fixedCols() const { return text_->fixedColumns(); }
    int fixedRows() const { return text_->fixedRows(); }

    // The text shown in a cell; empty outside the grid.
    QString cell(int column, int row) const;
    std::string cellText(int column, int row) const;
    // Writes a cell of the model shown; a cell outside the grid is ignored.
    void setCell(int column, int row, const QString& text);
    void setCellText(int column, int row, std::string_view text);
    // Empties the cells of `column` from `firstRow` down: one change told for them all, so
    // what watches the cells runs once, not once a cell.
    void clearColumnText(int column, int firstRow);

    void setColWidth(int column, int width);
    int colWidth(int column) const;
    // Width of every column, as the grid's default column width.
    void setDefaultColWidth(int width);
    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultRowHeight(int height);

    // The width a cell needs to show `text` whole in the grid's font: the text and the margins
    // a cell is drawn with.
    int cellTextWidth(const QString& text) const;
    // The height a row needs for the grid's font.
    int textRowHeight() const;
    // Widens each column narrower than its widest text in rows `firstRow` to `lastRow`
    // (every row when -1) to that text; a hidden column stays hidden. Rows lower than the
    // font needs get its height.
    void fitColumnsToText(int firstRow = 0, int lastRow = -1);

    // Lets the user type into the cells of the text model outside the fixed rows and columns:
    // a double-click, F2 or any typed key opens the cell's editor. A typed key opens the
    // editor first and is then handed to it as its first key, once the view has finished
    // opening it, so whatever the editor does with the key (a check of it included) never
    // runs while the view is still opening the editor. Grids are read-only until this is
    // called.
    void setCellsEditable(bool editable);
    bool cellsEditable() const { return text_->editable(); }

    // A free integer, as the designs keep in a grid's Tag (an entry count, a window start).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

signals:
    // A click on a cell, with the cell's column and row.
    void cellClicked(int column, int row);

protected:
    // A key that opens a cell's editor is the editor's first key: it goes no further.
    void keyPressEvent(QKeyEvent* event) override;
    // A key press that would open an editor opens it without the key (keyPressEvent hands
    // the key over afterwards).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    StringGridModel* text_;
    QPersistentModelIndex keyEditorIndex_;  // the cell whose editor edit() opened for the key being handled
    int defaultColWidth_ = 64;
    int tag_ = 0;
};

}  // namespace hm
