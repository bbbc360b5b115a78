// The Qt layer's grid and chart, and the exit status and hand-over of started programs.

#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStandardItemModel>
#include <QXYSeries>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "platform/qt/chart.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

TEST(FrontendStringGrid, CellsAreColumnFirstAndSurviveResizing) {
    hm::StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCell(2, 1, "c2r1");
    grid.setCellText(0, 0, "c0r0");
    EXPECT_EQ(grid.cell(2, 1), "c2r1");
    EXPECT_EQ(grid.cellText(0, 0), "c0r0");
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), "c2r1");  // the view's row 1, column 2
    // Outside the grid: nothing written, empty text read.
    grid.setCell(3, 0, "x");
    grid.setCell(0, -1, "x");
    EXPECT_EQ(grid.cell(3, 0), "");
    grid.setColCount(5);
    grid.setRowCount(4);
    EXPECT_EQ(grid.cell(2, 1), "c2r1");
    EXPECT_EQ(grid.cell(4, 3), "");
    grid.setColCount(2);
    EXPECT_EQ(grid.cell(0, 0), "c0r0");
    EXPECT_EQ(grid.colCount(), 2);
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST(FrontendStringGrid, WidthsFixedCellsAndTag) {
    hm::StringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(3);
    grid.setFixedCols(2);
    grid.setFixedRows(2);
    EXPECT_TRUE(grid.model()->index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(grid.model()->index(2, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grid.model()->index(2, 2).data(Qt::BackgroundRole).isValid());
    grid.setColWidth(0, 30);
    grid.setColWidth(1, 0);
    EXPECT_EQ(grid.colWidth(0), 30);
    EXPECT_EQ(grid.colWidth(1), 0);
    grid.setDefaultColWidth(50);
    EXPECT_EQ(grid.colWidth(1), 50);
    grid.setTag(7);
    EXPECT_EQ(grid.tag(), 7);
}

TEST(FrontendStringGrid, AnotherModelIsReadAndWrittenThroughTheGrid) {
    hm::StringGrid grid;
    QStandardItemModel other(2, 3);
    grid.setCellModel(&other);
    grid.setCell(2, 1, "v");
    EXPECT_EQ(other.item(1, 2)->text(), "v");
    EXPECT_EQ(grid.cell(2, 1), "v");
    EXPECT_EQ(grid.colCount(), 3);
    grid.setCellModel(nullptr);
    EXPECT_EQ(grid.colCount(), 0);
}

// A column cleared from a row down: those cells empty, every other cell kept, and the grid's
// own cells tell it as one change (what watches them runs once, not once a cell).
TEST(FrontendStringGrid, AColumnClearedFromARowIsOneChange) {
    hm::StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(5);
    for (int row = 0; row < 5; ++row) {
        grid.setCellText(0, row, "a" + std::to_string(row));
        grid.setCellText(1, row, "b" + std::to_string(row));
    }
    std::vector<std::pair<QModelIndex, QModelIndex>> told;
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged,
                     [&told](const QModelIndex& from, const QModelIndex& to) { told.emplace_back(from, to); });
    grid.clearColumnText(1, 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, grid.model()->index(2, 1));
    EXPECT_EQ(told[0].second, grid.model()->index(4, 1));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(grid.cellText(0, row), "a" + std::to_string(row));
        EXPECT_EQ(grid.cellText(1, row), row < 2 ? "b" + std::to_string(row) : "");
    }
    // A first row past the last, or a column outside the grid: nothing changes, nothing told.
    told.clear();
    grid.clearColumnText(1, 5);
    grid.clearColumnText(2, 0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(grid.cellText(1, 1), "b1");
    // Another model shown: its cells of the column are emptied through the grid.
    QStandardItemModel other(3, 2);
    for (int row = 0; row < 3; ++row) other.setData(other.index(row, 0), "x");
    grid.setCellModel(&other);
    grid.clearColumnText(0, 1);
    EXPECT_EQ(grid.cell(0, 0), "x");
    EXPECT_EQ(grid.cell(0, 1), "");
    EXPECT_EQ(grid.cell(0, 2), "");
}

TEST(FrontendChart, SeriesAreReplacedWholeAndAxesFollowTheData) {
    hm::Chart chart;
    int line = chart.addSeries(hm::SeriesKind::Line, "blue", Qt::blue);
    int right = chart.addSeries(hm::SeriesKind::Point, "red", Qt::red, hm::AxisSide::Right);
    chart.setPoints(line, {{1, 2}, {2, 8}, {3, -4}});
    chart.setPoints(right, {{1, 100}, {5, 300}});
    EXPECT_EQ(chart.points(line).size(), 3u);
    EXPECT_DOUBLE_EQ(chart.axisMinimum(hm::AxisSide::Left), -4.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Left), 8.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Right), 300.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Bottom), 5.0);
    chart.setPoints(line, {{1, 1}});
    EXPECT_EQ(chart.points(line).size(), 1u);

    // A fixed range and a title.
    hm::AxisSettings fixed;
    fixed.automatic = false;
    fixed.minimum = 0;
    fixed.maximum = 50;
    fixed.title = "ML";
    EXPECT_TRUE(chart.setAxis(hm::AxisSide::Left, fixed));
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Left), 50.0);
    EXPECT_EQ(chart.axis(hm::AxisSide::Left).title, "ML");

    // A log scale is refused while its axis holds a negative value; a value of 0 is kept
    // but not drawn on it.
    chart.setPoints(line, {{1, -1}, {2, 10}});
    hm::AxisSettings log;
    log.logarithmic = true;
    EXPECT_FALSE(chart.setAxis(hm::AxisSide::Left, log));
    EXPECT_FALSE(chart.axis(hm::AxisSide::Left).logarithmic);
    chart.setPoints(line, {{1, 0}, {2, 10}});
    EXPECT_TRUE(chart.setAxis(hm::AxisSide::Left, log));
    EXPECT_EQ(chart.points(line).size(), 2u);
    auto* drawn = qobject_cast<QXYSeries*>(chart.chart()->series().at(line));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count(), 1);
    // Back to linear: the 0 is drawn again.
    EXPECT_TRUE(chart.setAxis(hm::AxisSide::Left, fixed));
    EXPECT_EQ(drawn->count(), 2);
    // A series moved to the right axis.
    chart.setSeriesAxis(line, hm::AxisSide::Right);
    EXPECT_EQ(chart.seriesAxis(line), hm::AxisSide::Right);

    chart.removeAllSeries();
    EXPECT_EQ(chart.seriesCount(), 0);
}

// A point without a finite value (a missing observation) is a gap in a line: the line is drawn
// in pieces alike, the gap's neighbours unjoined, the pieces out of the legend and the axes
// taking the finite values alone; a point series leaves the point out.
TEST(FrontendChart, APointWithoutAValueIsAGapInALine) {
    hm::Chart chart;
    const int line = chart.addSeries(hm::SeriesKind::Line, "observed", Qt::blue);
    const double gap = std::numeric_limits<double>::quiet_NaN();
    chart.setPoints(line, {{0, 2}, {1, 3}, {2, gap}, {3, gap}, {4, 6}, {5, 7}});
    const QList<QAbstractSeries*> drawn = chart.chart()->series();
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(static_cast<QXYSeries*>(drawn[0])->points(), (QList<QPointF>{{0, 2}, {1, 3}}));
    EXPECT_EQ(static_cast<QXYSeries*>(drawn[1])->points(), (QList<QPointF>{{4, 6}, {5, 7}}));
    EXPECT_EQ(static_cast<QXYSeries*>(drawn[1])->pen(), static_cast<QXYSeries*>(drawn[0])->pen());
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Left), 7.0);
    EXPECT_EQ(chart.points(line).size(), 6u);
    // A line without a gap again: the piece is emptied.
    chart.setPoints(line, {{0, 1}, {1, 2}});
    EXPECT_EQ(static_cast<QXYSeries*>(drawn[1])->count(), 0);
    EXPECT_EQ(static_cast<QXYSeries*>(drawn[0])->count(), 2);
    const int points = chart.addSeries(hm::SeriesKind::Point, "points", Qt::red);
    chart.setPoints(points, {{0, 1}, {1, gap}, {2, 3}});
    EXPECT_EQ(static_cast<QXYSeries*>(chart.chart()->series().back())->count(), 2);
}

TEST(FrontendChart, AutomaticLogAxisRunsFromDecadeToDecade) {
    // A record of a few years: recurrence intervals inside one decade still get numbers.
    hm::Chart chart;
    const int points = chart.addSeries(hm::SeriesKind::FastLine);
    hm::AxisSettings log;
    log.logarithmic = true;
    struct Case { std::vector<QPointF> data; double low, high; };
    const Case cases[] = {
        {{{1.13, 1}, {2.1, 2}, {8.67, 3}}, 1.0, 10.0},
        {{{1.5, 1}, {2.5, 2}}, 1.0, 10.0},
        {{{0.4, 1}, {35.0, 2}}, 0.1, 100.0},
        {{{10.0, 1}, {100.0, 2}}, 10.0, 100.0},
    };
    for (const Case& c : cases) {
        chart.setPoints(points, c.data);
        ASSERT_TRUE(chart.setAxis(hm::AxisSide::Bottom, log));
        EXPECT_NEAR(chart.axisMinimum(hm::AxisSide::Bottom), c.low, 1e-9 * c.low);
        EXPECT_NEAR(chart.axisMaximum(hm::AxisSide::Bottom), c.high, 1e-9 * c.high);
    }
    // A typed range stays as typed.
    log.automatic = false;
    log.minimum = 2.0;
    log.maximum = 8.0;
    ASSERT_TRUE(chart.setAxis(hm::AxisSide::Bottom, log));
    EXPECT_DOUBLE_EQ(chart.axisMinimum(hm::AxisSide::Bottom), 2.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Bottom), 8.0);
}

TEST(FrontendChart, BarsWithCategories) {
    hm::Chart chart;
    int bars = chart.addSeries(hm::SeriesKind::Bar, "mean", Qt::blue);
    chart.setBars(bars, {1.5, 3.0, 2.0}, {"Jan", "Feb", "Mar"});
    EXPECT_EQ(chart.bars(bars), (std::vector<double>{1.5, 3.0, 2.0}));
    EXPECT_DOUBLE_EQ(chart.axisMaximum(hm::AxisSide::Left), 3.0);
    int across = chart.addSeries(hm::SeriesKind::HorizontalBar, "h");
    chart.setBars(across, {4.0}, {"a"});
    EXPECT_EQ(chart.seriesKind(across), hm::SeriesKind::HorizontalBar);
    chart.clearSeries(bars);
    EXPECT_TRUE(chart.bars(bars).empty());
}

// The category labels a bar chart draws: none cut to "...", in small charts of many bars
// (the twelve month numbers under a monthly chart, the blank rows of a set's values).
struct CategoryCase {
    const char* what;
    hm::SeriesKind kind;
    QSize size;
    int bars;
    bool blank;
};

TEST(FrontendChart, CategoryLabelsAreNotCut) {
    const CategoryCase cases[] = {
        {"12 month numbers", hm::SeriesKind::Bar, QSize(317, 211), 12, false},
        {"12 month numbers, narrow", hm::SeriesKind::Bar, QSize(300, 211), 12, false},
        {"6 blank rows", hm::SeriesKind::HorizontalBar, QSize(186, 210), 6, true},
        {"12 blank rows", hm::SeriesKind::HorizontalBar, QSize(186, 210), 12, true},
        {"24 blank rows", hm::SeriesKind::HorizontalBar, QSize(186, 210), 24, true},
    };
    for (const CategoryCase& c : cases) {
        hm::Chart chart;
        chart.resize(c.size);
        const int series = chart.addSeries(c.kind, "values", Qt::red);
        std::vector<double> values;
        QStringList names;
        for (int i = 0; i < c.bars; ++i) {
            values.push_back(1000.0 + 25000.5 * i);
            names << (c.blank ? QString(i + 1, QChar(' ')) : QString::number(i + 1));
        }
        chart.setBars(series, values, names);
        chart.show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        int drawn = 0;
        for (QGraphicsItem* item : chart.scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !item->isVisible()) continue;
            EXPECT_FALSE(text->toPlainText().contains("...")) << c.what;
            if (!c.blank && names.contains(text->toPlainText())) ++drawn;
        }
        if (!c.blank) {
            EXPECT_EQ(drawn, c.bars) << c.what;
        }
    }
}

std::filesystem::path script(const std::filesystem::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(FrontendRunProgram, ExitStatusAndWorkingFolder) {
    TempDir dir;
    script(dir / "ok", "pwd > where.txt; exit 0");
    script(dir / "bad", "exit 3");
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped(sink);
    hm::ProgramExit ok = hm::runProgram(dir.path(), "ok");
    EXPECT_TRUE(ok.succeeded());
    EXPECT_EQ(std::filesystem::path(readFile(dir / "where.txt").substr(0, readFile(dir / "where.txt").size() - 1)),
              std::filesystem::canonical(dir.path()));
    hm::ProgramExit bad = hm::runProgram(dir.path(), "bad");
    EXPECT_TRUE(bad.started);
    EXPECT_EQ(bad.exitCode, 3);
    EXPECT_FALSE(bad.succeeded());
    hm::ProgramExit missing = hm::runProgram(dir.path(), "hmmain2h.exe");
    EXPECT_FALSE(missing.started);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "Cant start - " + (std::filesystem::absolute(dir.path()) / "hmmain2h.exe").string());
}

TEST(FrontendRunProgram, AHandOverCanBeWatched) {
    struct Watch : hm::ProgramStarter {
        std::vector<std::filesystem::path> handedOver;
        bool startAndHandOver(const std::filesystem::path& p, const std::filesystem::path&) override {
            handedOver.push_back(p);
            return true;
        }
    } watch;
    hm::ScopedProgramStarter scoped(watch);
    TempDir dir;
    script(dir / "tuneplan", "exit 0");
    EXPECT_TRUE(hm::startProgram(dir.path(), "tuneplan.exe", hm::StartMode::Overlay));
    ASSERT_EQ(watch.handedOver.size(), 1u);
    EXPECT_EQ(watch.handedOver[0], dir / "tuneplan");
}

}  // namespace
}  // namespace hmtest
