#pragma once
// A chart of numbered series over Qt Charts: line, fast-line, point, bar and horizontal-bar
// series against a bottom axis and a left or right axis, each axis with a minimum and
// maximum or an automatic range, a logarithmic scale and a title. Series are filled whole
// (replace), never point by point.

#include <QChartView>
#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QAbstractSeries;
class QAbstractAxis;

namespace hm {

enum class SeriesKind { Line, FastLine, Point, Bar, HorizontalBar };
enum class AxisSide { Left = 0, Right = 1, Bottom = 2 };

struct AxisSettings {
    bool automatic = true;  // range from the data shown
    double minimum = 0.0;
    double maximum = 1.0;
    bool logarithmic = false;
    // The step between the ticks of a linear axis with a typed range; 0 (or a step that
    // would draw more than kMaxTicks ticks) leaves the ticks to the chart.
    double increment = 0.0;
    QString title;
    bool visible = true;
};

// Gives a chart's axis texts the room the view has: labels and titles in the view's font,
// a horizontal value axis with as many ticks as its labels have room for (at most five),
// and an axis title longer than its axis in a smaller font. Called again when the view's
// size, font or axes change.
void fitChartTexts(QChartView& view);

class Chart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kMaxTicks = 200;

    explicit Chart(QWidget* parent = nullptr);

    // Adds a series drawn against the bottom axis and the given vertical axis (a horizontal
    // bar series puts its categories on the left axis and its values on the bottom axis).
    // Returns its number, counted from 0.
    int addSeries(SeriesKind kind, const QString& title = {}, const QColor& colour = {},
                  AxisSide vertical = AxisSide::Left);
    int seriesCount() const { return static_cast<int>(series_.size()); }
    SeriesKind seriesKind(int series) const;
    // Drops every series (axes keep their settings).
    void removeAllSeries();

    // The points of a line, fast-line or point series, replacing what it held; a point whose
    // value is not finite is drawn as a gap in a line (and not at all as a point).
    void setPoints(int series, const std::vector<QPointF>& points);
    // The values of a bar series with one category label each, replacing what it held.
    void setBars(int series, const std::vector<double>& values, const QStringList& categories);
    void clearSeries(int series);
    std::vector<QPointF> points(int series) const;
    std::vector<double> bars(int series) const;

    void setSeriesVisible(int series, bool visible);
    bool seriesVisible(int series) const;
    void setSeriesTitle(int series, const QString& title);
    void setSeriesColour(int series, const QColor& colour);
    void setPenWidth(int series, int width);
    void setPointSize(int series, double size);

    // Moves a series to the left or right vertical axis.
    void setSeriesAxis(int series, AxisSide vertical);
    AxisSide seriesAxis(int series) const;

    // Axis settings; applied to the chart at once. A logarithmic axis that holds a negative
    // value is refused (false, settings unchanged); values of 0 are kept but not drawn on it.
    const AxisSettings& axis(AxisSide side) const { return axes_[static_cast<std::size_t>(side)]; }
    bool setAxis(AxisSide side, const AxisSettings& settings);
    // The range an axis shows now (its own, or the one the data gave).
    double axisMinimum(AxisSide side) const;
    double axisMaximum(AxisSide side) const;
    // The step between ticks that the axis draws now, 0 when the chart chooses them.
    double axisTickStep(AxisSide side) const;

    void setTitle(const QString& title);
    QString title() const;
    void setLegendVisible(bool visible);

    // The value at a point of the widget, against the bottom axis and the given vertical
    // axis (for a click's value).
    QPointF valueAt(const QPoint& widgetPoint, AxisSide vertical = AxisSide::Left) const;

signals:
    void pressed(QPointF leftValue, Qt::MouseButton button);
    // The same press with its place in the widget's pixels.
    void pressedAt(QPoint widgetPoint, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        SeriesKind kind;
        AxisSide vertical;
        QAbstractSeries* series;
        std::vector<QPointF> data;  // every point given; a log axis draws the positive ones, a
                                    // point without a finite value none (a gap in a line)
        // A line's pieces after its first, where a point without a finite value breaks it (a
        // gap, as a missing observation is drawn): drawn alike, out of the legend.
        std::vector<QAbstractSeries*> pieces{};
    };
    void rebuildAxes();
    void drawPoints(Entry& entry);
    void attachAxes(const Entry& entry, QAbstractSeries* series);
    bool holdsNegative(AxisSide side) const;
    QAbstractSeries* seriesAt(int series) const;

    std::vector<Entry> series_;
    std::array<AxisSettings, 3> axes_{};
    std::array<QAbstractAxis*, 3> qtAxes_{};
};

}  // namespace hm
