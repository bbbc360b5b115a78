/*
 * Draws line, point and bar series on a Qt chart with a bottom, a left and a right axis. The chart
 * keeps its own record of each series in series_ and of each axis' settings in axes_; the Qt axes
 * in qtAxes_ are throwaway objects that rebuildAxes makes anew from those two. A change of points
 * goes through drawPoints, which hands Qt what can be drawn, then through rebuildAxes, which takes
 * the ranges from what was drawn, and ends in fitChartTexts, which sizes fonts and ticks to the
 * room left. Series are addressed by the index addSeries returned.
 */
#include "platform/qt/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm {

namespace {

bool isBar(SeriesKind k) { return k == SeriesKind::Bar || k == SeriesKind::HorizontalBar; }

Qt::Alignment alignmentOf(AxisSide side) {
    switch (side) {
    case AxisSide::Left: return Qt::AlignLeft;
    case AxisSide::Right: return Qt::AlignRight;
    case AxisSide::Bottom: break;
    }
    return Qt::AlignBottom;
}

// Starts inside out, with low above high, so the first finite value sets both ends and empty()
// needs no flag of its own. NaN and infinite values are passed over, as one of them would spoil
// the axis range.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
};

// A category axis over the bars' names.
QAbstractAxis* makeCategoryAxis(const QStringList& categories, AxisSide side) {
    auto* cat = new QBarCategoryAxis();
    // Blank category names (kept apart by their lengths) are shown as as many
    // zero-width spaces: no label text and no marks of elided text, while the axis
    // keeps the room of its label row, so that its title below is not cut.
    const bool blank = std::all_of(categories.begin(), categories.end(),
                                   [](const QString& t) { return t.trimmed().isEmpty(); });
    for (const QString& name : categories) cat->append(blank ? QString(name.size(), QChar(0x200B)) : name);
    // Beside a vertical axis blank labels are not drawn at all: the chart would cut
    // each to "..." where its rows are lower than a line of text.
    if (blank && side != AxisSide::Bottom) cat->setLabelsVisible(false);
    return cat;
}

// A logarithmic axis from low to high; an automatic range runs from decade to decade.
QAbstractAxis* makeLogAxis(double low, double high, bool automatic) {
    auto* logAxis = new QLogValueAxis();
    // A logarithm needs a positive start: 0 to 500 becomes 0.5 to 500, and a range with nothing
    // above zero becomes 1 to 10 with the next line's help.
    if (low <= 0.0) low = high > 0.0 ? high / 1000.0 : 1.0;
    if (high <= low) high = low * 10.0;
    if (automatic) {
        // A log axis labels only the powers of ten inside its range: an automatic
        // range runs from decade to decade, so that a range inside one decade
        // (a recurrence chart of a few years) still carries numbers.
        low = std::pow(10.0, std::floor(std::log10(low)));
        // Thus 2 to 50 becomes 1 to 100, and 3 to 7 becomes 1 to 10.
        high = std::pow(10.0, std::ceil(std::log10(high)));
        if (high <= low) high = low * 10.0;
    }
    logAxis->setRange(low, high);
    // Eight minor ticks give one for each multiple from 2 to 9 between two powers of ten.
    logAxis->setMinorTickCount(8);
    logAxis->setLabelFormat("%g");
    return logAxis;
}

// A value axis of the settings, over the data's range where the range is automatic.
QAbstractAxis* makeValueAxis(const AxisSettings& s, const Range& data) {
    double low = s.minimum, high = s.maximum;
    if (s.automatic) {
        // An automatic axis without any finite data still needs a range, and takes 0 to 1.
        low = data.empty() ? 0.0 : data.low;
        high = data.empty() ? 1.0 : data.high;
    }
    if (s.logarithmic) return makeLogAxis(low, high, s.automatic);
    auto* value = new QValueAxis();
    // Data all of one value would leave the axis without length; all at 5, it runs from 4 to 6.
    if (high <= low) {
        low -= 1.0;
        high += 1.0;
    }
    value->setRange(low, high);
    // Only a range set by hand takes the step of the settings, and only if it makes no more than
    // kMaxTicks steps; a tiny step over a long range would flood the axis with ticks. Otherwise
    // the axis keeps its fixed tick count.
    if (!s.automatic && s.increment > 0.0 && std::isfinite(s.increment) && (high - low) / s.increment <= Chart::kMaxTicks) {
        value->setTickType(QValueAxis::TicksDynamic);
        // Ticks count from the start of the range and not from zero: 5 to 25 in steps of 10 is
        // marked at 5, 15 and 25.
        value->setTickAnchor(low);
        value->setTickInterval(s.increment);
    }
    return value;
}

}  // namespace

// Runs again after each rebuild of the axes, each resize and each range change of a bottom value
// axis. It works out every font from the view's own font, not from the axis' present one, so
// repeated runs do not shrink the texts further and a wider chart gets its full size back.
void fitChartTexts(QChartView& view) {
    QChart* c = view.chart();
    if (!c) return;
    const QFont font = view.font();
    QFont title = font;
    title.setBold(true);
    c->setTitleFont(title);
    const QFontMetricsF labels(font);
    // The plot's room once the axis texts are placed: the widget less the margins, the
    // vertical axes' labels and titles and the bottom axis' labels and title.
    // (once the chart is laid out, the plot area it has).
    double plotWidth = std::max(40.0, view.width() - 8.0 - 2.0 * (labels.height() + 8.0 * labels.averageCharWidth()));
    // With labels 16 high, a view of 200 leaves 200 - 8 - 48 = 144 for the plot, or 120 under a
    // chart title.
    double plotHeight = std::max(40.0, view.height() - 8.0 - 3.0 * labels.height() -
                                           (c->title().isEmpty() ? 0.0 : 1.5 * labels.height()));
    // The real plot area counts only once the view is shown and the plot has some size. The
    // smaller of estimate and plot is used, so texts are not sized for room that one of the two
    // denies.
    if (const QRectF plot = c->plotArea(); plot.width() > 20.0 && plot.height() > 20.0 && view.isVisible()) {
        plotWidth = std::min(plotWidth, plot.width());
        plotHeight = std::min(plotHeight, plot.height());
    }
    for (QAbstractAxis* axis : c->axes()) {
        const bool horizontal = axis->orientation() == Qt::Horizontal;
        QFont labelFont = font;
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
            categories && categories->count() > 0 && categories->labelsVisible()) {
            // Every category's label in the room of its bar, in a smaller font if need be
            // (no less than 0.6 of it): the chart cuts a label to "..." when the label and
            // its margins are longer (or, beside a vertical axis, taller) than one
            // category's share of the axis.
            // Labels that would need less than 0.6 of the font across a bar stand upright
            // beneath it instead, where a line of text is their width.
            constexpr double kLabelMargins = 8.0;
            constexpr double kSmallest = 0.6;
            double widest = 0.0;
            for (const QString& text : categories->categories()) widest = std::max(widest, labels.horizontalAdvance(text));
            const double share = (horizontal ? plotWidth : plotHeight) / categories->count();
            // With 20 categories on 400 the share is 20; a widest label of 30 needs 30 * 0.6 + 8 =
            // 26 even in the smallest font, so the labels stand upright.
            const bool upright = horizontal && widest * kSmallest + kLabelMargins > share;
            const double need = horizontal && !upright ? widest : labels.height();
            // Upright labels stand side by side with a pixel between them: the chart's own
            // margins, meant for labels across, would cut them.
            const double margins = upright ? 1.0 : kLabelMargins;
            // With a share of 40 and a widest label of 44, the font is scaled by (40 - 8) / 44,
            // about 0.73. A font set in pixels has a point size of -1 and is left as it is.
            if (need > 0.0 && need + margins > share && labelFont.pointSizeF() > 0)
                labelFont.setPointSizeF(labelFont.pointSizeF() * std::max((share - margins) / need, kSmallest));
            const int angle = upright ? -90 : 0;
            if (horizontal && categories->labelsAngle() != angle) categories->setLabelsAngle(angle);
            // Cutting must be on for labels across and off for upright ones, so the two flags
            // being equal means that the setting is the wrong way round.
            if (horizontal && categories->truncateLabels() == upright) categories->setTruncateLabels(!upright);
        }
        // The fonts, like the angle and the tick count, are set only when they differ, which
        // spares the chart a new layout on runs that change nothing.
        if (axis->labelsFont() != labelFont) axis->setLabelsFont(labelFont);
        QFont axisTitle = title;
        const double room = 0.9 * (horizontal ? plotWidth : plotHeight);
        const double need = QFontMetricsF(axisTitle).horizontalAdvance(axis->titleText());
        // A title takes at most 0.9 of its axis' length but keeps at least half its size: 10
        // points needing 300 in a room of 225 become 7.5, and needing 600 they stop at 5.
        if (need > room && axisTitle.pointSizeF() > 0)
            axisTitle.setPointSizeF(std::max(axisTitle.pointSizeF() * room / need, 0.5 * axisTitle.pointSizeF()));
        if (axis->titleFont() != axisTitle) axis->setTitleFont(axisTitle);
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (!horizontal || !value) continue;
        // The property marks an axis already connected, so that repeated runs do not add a second
        // connection. It goes with the axis when rebuildAxes replaces it, and the new axis is
        // connected afresh. The view is the connection's context, which ends it when the view is
        // destroyed.
        if (!value->property("hmFitsTicks").toBool()) {
            // A new range may need other ticks.
            value->setProperty("hmFitsTicks", true);
            QObject::connect(value, &QValueAxis::rangeChanged, &view, [v = &view] { fitChartTexts(*v); });
        }
        // An axis with a step set by hand keeps its ticks; only those with a tick count are
        // thinned out.
        if (value->tickType() != QValueAxis::TicksFixed) continue;
        // The widest label of the range and a gap: as many ticks as there is room for, at
        // most the chart's usual five.
        const double widest = std::max(labels.horizontalAdvance(QString::number(value->min(), 'f', 1)),
                                       labels.horizontalAdvance(QString::number(value->max(), 'f', 1))) +
                              2.0 * labels.averageCharWidth();
        // One tick more than the labels that fit, since n ticks enclose n - 1 gaps: a width of 200
        // with labels of 60 gives 3 + 1 = 4 ticks. The lower limit of 2 keeps both ends marked on
        // a narrow chart.
        const int ticks = std::clamp(static_cast<int>(plotWidth / widest) + 1, 2, 5);
        if (value->tickCount() != ticks) value->setTickCount(ticks);
    }
}

Chart::Chart(QWidget* parent) : QChartView(parent) {
    chart()->legend()->hide();
    // Small charts keep their room for the plot and the axis texts.
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing, false);
}

void Chart::resizeEvent(QResizeEvent* event) {
    // The base class gives the chart its new size first; the texts are then fitted to that size.
    QChartView::resizeEvent(event);
    fitChartTexts(*this);
}


// Null for an index out of range. qobject_cast of null is null as well, so the methods that cast
// this result need no range check of their own.
QAbstractSeries* Chart::seriesAt(int series) const {
    if (series < 0 || series >= seriesCount()) return nullptr;
    return series_[static_cast<std::size_t>(series)].series;
}

SeriesKind Chart::seriesKind(int series) const {
    return series >= 0 && series < seriesCount() ? series_[static_cast<std::size_t>(series)].kind : SeriesKind::Line;
}

int Chart::addSeries(SeriesKind kind, const QString& title, const QColor& colour, AxisSide vertical) {
    QAbstractSeries* s = nullptr;
    switch (kind) {
    case SeriesKind::Line:
    case SeriesKind::FastLine: {
        auto* line = new QLineSeries(this);
        if (kind == SeriesKind::FastLine) line->setUseOpenGL(false);
        if (colour.isValid()) line->setColor(colour);
        s = line;
        break;
    }
    case SeriesKind::Point: {
        auto* points = new QScatterSeries(this);
        points->setMarkerSize(6.0);
        if (colour.isValid()) points->setColor(colour);
        s = points;
        break;
    }
    case SeriesKind::Bar: s = new QBarSeries(this); break;
    case SeriesKind::HorizontalBar: s = new QHorizontalBarSeries(this); break;
    }
    s->setName(title);
    // A bar series holds exactly one set, made here; the other methods read and fill the first set
    // and rely on its being there.
    if (isBar(kind)) {
        auto* set = new QBarSet(title);
        if (colour.isValid()) set->setColor(colour);
        static_cast<QAbstractBarSeries*>(s)->append(set);
    }
    chart()->addSeries(s);
    // The bottom is no vertical axis, so a series asked onto it goes to the left one.
    if (vertical == AxisSide::Bottom) vertical = AxisSide::Left;
    // The entry must be in the list before the axes are rebuilt, as rebuildAxes finds the sides in
    // use and their ranges by walking series_.
    series_.push_back({kind, vertical, s, {}});
    rebuildAxes();
    return seriesCount() - 1;
}

void Chart::removeAllSeries() {
    // The extra pieces of broken lines were added to the chart too and go with it. The entries
    // then hold dangling pointers, so they are cleared before rebuildAxes walks them.
    chart()->removeAllSeries();  // deletes the series
    series_.clear();
    rebuildAxes();
}

// Horizontal bars have their categories on the left whatever side the entry names. A side without
// an axis at the moment is null and skipped; rebuildAxes attaches everything again once it has
// made the axes.
void Chart::attachAxes(const Entry& entry, QAbstractSeries* series) {
    if (QAbstractAxis* bottom = qtAxes_[static_cast<std::size_t>(AxisSide::Bottom)]) series->attachAxis(bottom);
    const AxisSide vertical = entry.kind == SeriesKind::HorizontalBar ? AxisSide::Left : entry.vertical;
    if (QAbstractAxis* v = qtAxes_[static_cast<std::size_t>(vertical)]) series->attachAxis(v);
}

// Splits the entry's points into unbroken pieces and gives the first to the series itself and the
// others to extra line series, since one Qt line joins all its points. Values 1, 2, NaN, 3 give
// the pieces {1, 2} and {3}. The caller rebuilds the axes afterwards, as their ranges come from
// the drawn points.
void Chart::drawPoints(Entry& entry) {
    auto* xy = qobject_cast<QXYSeries*>(entry.series);
    if (!xy) return;
    const bool logX = axes_[static_cast<std::size_t>(AxisSide::Bottom)].logarithmic;
    const bool logY = axes_[static_cast<std::size_t>(entry.vertical)].logarithmic;
    // A point without a finite value ends a piece of a line: the next piece starts after it.
    std::vector<QList<QPointF>> pieces(1);
    for (const QPointF& p : entry.data) {
        if (!std::isfinite(p.y())) {
            // Only lines are split; a point series just loses the point. Several gaps in a row, or
            // one at the start, open no further piece, because the last one is still empty.
            if (auto* line = qobject_cast<QLineSeries*>(xy); line && !pieces.back().isEmpty()) pieces.emplace_back();
            continue;
        }
        // A logarithmic axis cannot place zero or less, so such points are left out of the
        // drawing, and the line joins their neighbours. They stay in entry.data and return when
        // the axis turns linear.
        if ((!logX || p.x() > 0.0) && (!logY || p.y() > 0.0)) pieces.back().append(p);
    }
    xy->replace(pieces.front());
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        // Piece k lives in entry.pieces[k - 1], because piece 0 is the series itself. Extra series
        // are made only when the list is too short, with the main line's pen and no legend marker,
        // so the reader sees one line with one name.
        if (entry.pieces.size() < k) {
            auto* piece = new QLineSeries(this);
            piece->setPen(xy->pen());
            chart()->addSeries(piece);
            for (QLegendMarker* m : chart()->legend()->markers(piece)) m->setVisible(false);
            attachAxes(entry, piece);
            entry.pieces.push_back(piece);
        }
        static_cast<QXYSeries*>(entry.pieces[k - 1])->replace(pieces[k]);
    }
    // Extra series no longer needed are emptied and kept for a later redraw. After a drawing of
    // three pieces, one of a single piece empties entries 0 and 1.
    for (std::size_t k = pieces.size(); k <= entry.pieces.size(); ++k)
        if (k >= 1) static_cast<QXYSeries*>(entry.pieces[k - 1])->replace(QList<QPointF>{});
}

void Chart::setPoints(int series, const std::vector<QPointF>& points) {
    if (series < 0 || series >= seriesCount()) return;
    Entry& e = series_[static_cast<std::size_t>(series)];
    // Bar series take their values through setBars and ignore points.
    if (!qobject_cast<QXYSeries*>(e.series)) return;
    e.data = points;
    drawPoints(e);
    rebuildAxes();
}

void Chart::setSeriesAxis(int series, AxisSide vertical) {
    if (series < 0 || series >= seriesCount() || vertical == AxisSide::Bottom) return;
    Entry& e = series_[static_cast<std::size_t>(series)];
    if (e.vertical == vertical) return;
    e.vertical = vertical;
    // The new side may have another scale, which changes which points can be drawn.
    drawPoints(e);
    rebuildAxes();
}

AxisSide Chart::seriesAxis(int series) const {
    return series >= 0 && series < seriesCount() ? series_[static_cast<std::size_t>(series)].vertical : AxisSide::Left;
}

void Chart::setBars(int series, const std::vector<double>& values, const QStringList& categories) {
    auto* bars = qobject_cast<QAbstractBarSeries*>(seriesAt(series));
    if (!bars || bars->barSets().isEmpty()) return;
    QBarSet* set = bars->barSets().front();
    set->remove(0, set->count());
    QList<qreal> list;
    for (double v : values) list.append(v);
    set->append(list);
    // The names travel on the Qt series as a property, since the axis that shows them is replaced
    // at each rebuild; rebuildAxes reads them back from there.
    bars->setProperty("hmCategories", categories);
    rebuildAxes();
}

void Chart::clearSeries(int series) {
    if (series >= 0 && series < seriesCount()) series_[static_cast<std::size_t>(series)].data.clear();
    if (auto* xy = qobject_cast<QXYSeries*>(seriesAt(series))) {
        xy->clear();
    } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(seriesAt(series))) {
        if (!bars->barSets().isEmpty()) bars->barSets().front()->remove(0, bars->barSets().front()->count());
    }
    rebuildAxes();
}

// Returns the points as they were set, including gaps and points that a logarithmic axis leaves
// out, and not merely the drawn ones.
std::vector<QPointF> Chart::points(int series) const {
    if (series < 0 || series >= seriesCount()) return {};
    return series_[static_cast<std::size_t>(series)].data;
}

std::vector<double> Chart::bars(int series) const {
    std::vector<double> out;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(seriesAt(series))) {
        if (!bars->barSets().isEmpty()) {
            QBarSet* set = bars->barSets().front();
            for (int i = 0; i < static_cast<int>(set->count()); ++i) out.push_back(set->at(i));
        }
    }
    return out;
}

void Chart::setSeriesVisible(int series, bool visible) {
    if (QAbstractSeries* s = seriesAt(series)) s->setVisible(visible);
}

bool Chart::seriesVisible(int series) const {
    QAbstractSeries* s = seriesAt(series);
    return s && s->isVisible();
}

void Chart::setSeriesTitle(int series, const QString& title) {
    if (QAbstractSeries* s = seriesAt(series)) s->setName(title);
}

void Chart::setSeriesColour(int series, const QColor& colour) {
    if (auto* xy = qobject_cast<QXYSeries*>(seriesAt(series))) {
        xy->setColor(colour);
        // The pieces of a broken line are series of their own and must follow the main one's pen.
        // The cast succeeded, so the index is in range here.
        for (QAbstractSeries* piece : series_[static_cast<std::size_t>(series)].pieces)
            static_cast<QXYSeries*>(piece)->setPen(xy->pen());
    } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(seriesAt(series))) {
        if (!bars->barSets().isEmpty()) bars->barSets().front()->setColor(colour);
    }
}

void Chart::setPenWidth(int series, int width) {
    if (auto* xy = qobject_cast<QXYSeries*>(seriesAt(series))) {
        QPen pen = xy->pen();
        pen.setWidth(width);
        xy->setPen(pen);
        for (QAbstractSeries* piece : series_[static_cast<std::size_t>(series)].pieces)
            static_cast<QXYSeries*>(piece)->setPen(pen);
    }
}

void Chart::setPointSize(int series, double size) {
    if (auto* sc = qobject_cast<QScatterSeries*>(seriesAt(series))) sc->setMarkerSize(size);
}

// Looks at the points as set, not as drawn, so values hidden by a logarithmic axis still count.
// Zero does not count as negative; drawPoints leaves it out on such an axis.
bool Chart::holdsNegative(AxisSide side) const {
    for (const Entry& e : series_) {
        if (qobject_cast<QXYSeries*>(e.series)) {
            bool horizontal = side == AxisSide::Bottom;
            if (!horizontal && e.vertical != side) continue;
            for (const QPointF& p : e.data)
                if ((horizontal ? p.x() : p.y()) < 0.0) return true;
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(e.series)) {
            bool valuesOnBottom = e.kind == SeriesKind::HorizontalBar;
            bool valueAxis = valuesOnBottom ? side == AxisSide::Bottom : side == e.vertical;
            if (!valueAxis || bars->barSets().isEmpty()) continue;
            QBarSet* set = bars->barSets().front();
            for (int i = 0; i < static_cast<int>(set->count()); ++i)
                if (set->at(i) < 0.0) return true;
        }
    }
    return false;
}

bool Chart::setAxis(AxisSide side, const AxisSettings& settings) {
    // A refusal comes before anything is stored, so the axis keeps its former settings and the
    // caller learns of it by the result.
    if (settings.logarithmic && holdsNegative(side)) return false;
    const bool scaleChanged = axes_[static_cast<std::size_t>(side)].logarithmic != settings.logarithmic;
    axes_[static_cast<std::size_t>(side)] = settings;
    // Which points are drawn depends on the scale alone; a new title or range needs only new axes.
    if (scaleChanged)
        for (Entry& e : series_) drawPoints(e);
    rebuildAxes();
    return true;
}

// Replaces all Qt axes: it gathers the sides in use and their ranges from the series, makes an
// axis for each such side and attaches the series again. Changes made directly on a Qt axis are
// lost here; those to last belong in axes_.
void Chart::rebuildAxes() {
    QChart* c = chart();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        // removeAxis hands the axis over to the caller, who must delete it; deleteLater puts that
        // off to the event loop.
        a->deleteLater();
    }
    qtAxes_ = {};

    // Which axis carries categories: the bottom for vertical bars, the left for horizontal.
    QStringList categories;
    bool bottomCategories = false, leftCategories = false;
    std::array<Range, 3> ranges{};
    std::array<bool, 3> used{false, false, false};
    used[static_cast<std::size_t>(AxisSide::Bottom)] = !series_.empty();
    for (const Entry& e : series_) {
        if (auto* xy = qobject_cast<QXYSeries*>(e.series)) {
            used[static_cast<std::size_t>(e.vertical)] = true;
            for (const QAbstractSeries* s : e.pieces)
                for (const QPointF& p : static_cast<const QXYSeries*>(s)->points()) {
                    ranges[static_cast<std::size_t>(AxisSide::Bottom)].add(p.x());
                    ranges[static_cast<std::size_t>(e.vertical)].add(p.y());
                }
            for (const QPointF& p : xy->points()) {
                ranges[static_cast<std::size_t>(AxisSide::Bottom)].add(p.x());
                ranges[static_cast<std::size_t>(e.vertical)].add(p.y());
            }
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(e.series)) {
            AxisSide valueSide = e.kind == SeriesKind::HorizontalBar ? AxisSide::Bottom : e.vertical;
            used[static_cast<std::size_t>(valueSide)] = true;
            if (e.kind == SeriesKind::HorizontalBar) {
                leftCategories = true;
                used[static_cast<std::size_t>(AxisSide::Left)] = true;
            } else {
                bottomCategories = true;
            }
            // All bar series share one category axis, and the first with names supplies them.
            if (categories.isEmpty()) categories = bars->property("hmCategories").toStringList();
            Range& r = ranges[static_cast<std::size_t>(valueSide)];
            // Bars grow from zero, so zero belongs to the range: values 5 and 8 give 0 to 8. On an
            // automatic logarithmic axis that zero is replaced, and the axis runs from 0.001 to
            // 10.
            r.add(0.0);
            if (!bars->barSets().isEmpty()) {
                QBarSet* set = bars->barSets().front();
                for (int i = 0; i < static_cast<int>(set->count()); ++i) r.add(set->at(i));
            }
        }
    }

    for (AxisSide side : {AxisSide::Bottom, AxisSide::Left, AxisSide::Right}) {
        std::size_t i = static_cast<std::size_t>(side);
        if (!used[i]) continue;
        const AxisSettings& s = axes_[i];
        // Where bars' names and another series' values meet on one side, the names win.
        bool isCategory = (side == AxisSide::Bottom && bottomCategories) || (side == AxisSide::Left && leftCategories);
        QAbstractAxis* axis = isCategory ? makeCategoryAxis(categories, side) : makeValueAxis(s, ranges[i]);
        axis->setTitleText(s.title);
        axis->setVisible(s.visible);
        c->addAxis(axis, alignmentOf(side));
        qtAxes_[i] = axis;
    }
    // Qt attaches a series only to an axis already added to the chart, so this waits until all
    // axes are in place.
    for (const Entry& e : series_) {
        attachAxes(e, e.series);
        for (QAbstractSeries* piece : e.pieces) attachAxes(e, piece);
    }
    fitChartTexts(*this);
}

// Gives the range in force, which may have been taken from the data or widened. A category axis or
// a side without an axis falls back on the stored setting.
double Chart::axisMinimum(AxisSide side) const {
    QAbstractAxis* a = qtAxes_[static_cast<std::size_t>(side)];
    if (auto* v = qobject_cast<QValueAxis*>(a)) return v->min();
    if (auto* l = qobject_cast<QLogValueAxis*>(a)) return l->min();
    return axes_[static_cast<std::size_t>(side)].minimum;
}

double Chart::axisMaximum(AxisSide side) const {
    QAbstractAxis* a = qtAxes_[static_cast<std::size_t>(side)];
    if (auto* v = qobject_cast<QValueAxis*>(a)) return v->max();
    if (auto* l = qobject_cast<QLogValueAxis*>(a)) return l->max();
    return axes_[static_cast<std::size_t>(side)].maximum;
}

// Zero means that the axis has no step of its own, as when it is automatic, logarithmic or absent.
double Chart::axisTickStep(AxisSide side) const {
    auto* v = qobject_cast<QValueAxis*>(qtAxes_[static_cast<std::size_t>(side)]);
    return v && v->tickType() == QValueAxis::TicksDynamic ? v->tickInterval() : 0.0;
}

void Chart::setTitle(const QString& title) { chart()->setTitle(title); }
QString Chart::title() const { return chart()->title(); }
void Chart::setLegendVisible(bool visible) { chart()->legend()->setVisible(visible); }

QPointF Chart::valueAt(const QPoint& widgetPoint, AxisSide vertical) const {
    QPointF scene = mapToScene(widgetPoint);
    QPointF inChart = chart()->mapFromScene(scene);
    // The anchor tells Qt which vertical axis to read the height on; of several line or point
    // series on that side the last one serves. Bars are passed over, and without a match the
    // pointer stays null.
    QAbstractSeries* anchor = nullptr;
    for (const Entry& e : series_)
        if (e.vertical == vertical && !isBar(e.kind)) anchor = e.series;
    return chart()->mapToValue(inChart, anchor);
}

void Chart::mousePressEvent(QMouseEvent* event) {
    // The value is read on the left axis; the second signal carries the bare widget position. Both
    // go out before the base class handles the press.
    emit pressed(valueAt(event->pos(), AxisSide::Left), event->button());
    emit pressedAt(event->pos(), event->button());
    QChartView::mousePressEvent(event);
}

}  // namespace hm
