#pragma once
// A row of letters (the months' initials) each centred over one cell of a row of cells:
// the check boxes of a panel, or the columns of a one-row grid. The letters follow the
// cells wherever the window's fitting puts them, so at any font and screen density every
// letter stands over its own cell and none over the next.

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <vector>

class QLabel;

namespace hm::fe {

class LetterRow : public QWidget {
public:
    // One letter over each widget of `cells`, in order; the row and the cells share a parent.
    LetterRow(QWidget* parent, const QString& name, const QStringList& letters, std::vector<QWidget*> cells);
    // One letter over each column of `grid`, a sibling of the row.
    LetterRow(QWidget* parent, const QString& name, const QStringList& letters, QTableView* grid);

    const std::vector<QLabel*>& letterLabels() const { return labels_; }
    // Puts each letter over its cell now.
    void placeLetters();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void makeLetters(const QString& name, const QStringList& letters);
    // The left and right edges of cell k, in the row's coordinates.
    std::pair<int, int> cellSpan(std::size_t k) const;

    std::vector<QLabel*> labels_;
    std::vector<QWidget*> cells_;
    QTableView* grid_ = nullptr;
};

// A month selector: one row of 13 cells ("All" and the 12 months) all in view at once,
// without headers or scroll bars, whatever the font. The first cell holds the width of
// "All", the months share the rest of the grid's width, and the row takes its height.
class MonthSelector : public QTableWidget {
public:
    explicit MonthSelector(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void spread();
};

}  // namespace hm::fe
