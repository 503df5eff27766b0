// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip_charts.h"

#include "min_max_decimation.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gimbal;

namespace {

constexpr int kPlotHeightLeast = 20;
constexpr int kGap = 4;
// Each column drawn also draws the lines from the samples this long before it, so that a curve
// enters it from wherever its previous sample was, even where columns are shorter than frames.
constexpr double kLeadSeconds = 0.25;
// How long after the sample before it a sample may come (a frame carries every other page): the
// line between them is drawn when it has.
constexpr double kLateSeconds = 0.05;
constexpr std::int64_t kLeastScrollColumns = 2;
// How often an automatic value axis is fitted to the whole window while the curves scroll (it
// grows at once whenever a new value falls outside it).
constexpr double kRefitSeconds = 1.0;
// Share of the shown values a wheel step zooms.
constexpr double kZoomStep = 0.85;
// More than a window's time labels.
constexpr std::size_t kTimeLabelsKept = 24;

}  // namespace

StripCharts::StripCharts(const TelemetryHistory& history, std::vector<QString> group_titles, std::vector<Curve> curves,
                         QWidget* parent)
    : QWidget(parent)
    , history_(history)
    , curves_(std::move(curves))
    , shown_(curves_.size(), true)
    , cursor_seconds_(std::numeric_limits<double>::quiet_NaN())
{
    for (QString& title : group_titles) {
        Band band;
        band.title = std::move(title);
        band.range = {-1.0, 1.0};
        bands_.push_back(std::move(band));
    }
    rescaled_.resize(bands_.size());
    // Every pixel is painted, so scrolling can move them in the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    LayOut();
    setMinimumSize(240, static_cast<int>(bands_.size()) * (kPlotHeightLeast + fontMetrics().height()) +
                            2 * fontMetrics().height());
}

void StripCharts::LayOut()
{
    const QFontMetrics metrics = fontMetrics();
    line_height_ = metrics.height();
    const int line = line_height_;
    time_label_reach_ = metrics.horizontalAdvance(QStringLiteral("000000.00"));
    plot_left_ = metrics.horizontalAdvance(QStringLiteral("-00000.0")) + 2 * kGap;
    plot_right_ = std::max(plot_left_ + 1, width() - 1 - 2 * kGap);
    const int bands = static_cast<int>(bands_.size());
    const int plot_height =
        std::max(kPlotHeightLeast, (height() - 2 * line - bands * line - kGap) / std::max(1, bands));
    int top = 0;
    for (Band& band : bands_) {
        band.title_area = QRect(plot_left_, top, plot_right_ - plot_left_ + 1, line);
        band.plot = QRect(QPoint(plot_left_, top + line), QPoint(plot_right_, top + line + plot_height - 1));
        band.step_height = -1;
        top = band.plot.bottom() + 1;
    }
    time_labels_ = QRect(QPoint(plot_left_, top + 1), QPoint(plot_right_, top + 1 + line));
}

void StripCharts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
    if (window_seconds_ > 0.0)
        columns_.seconds_per_column = window_seconds_ / (plot_right_ - plot_left_ + 1);
    update();
}

void StripCharts::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        time_labels_cache_.clear();
        LayOut();
        update();
    }
}

void StripCharts::Follow(double now_seconds, double window_seconds)
{
    const int width_columns = plot_right_ - plot_left_ + 1;
    const double per_column = window_seconds / width_columns;
    bool everything = per_column != columns_.seconds_per_column || window_seconds != window_seconds_;
    window_seconds_ = window_seconds;
    columns_.seconds_per_column = per_column;
    // The column now falls in is not complete yet: it is drawn once its time has passed.
    const std::int64_t right = columns_.ColumnOf(now_seconds) - 1;
    const std::int64_t moved = right - right_column_;
    // A long window moves a pixel or so between two refreshes: it waits for two, and is scrolled
    // half as often.
    if (!everything && moved >= 0 && moved < kLeastScrollColumns)
        return;
    const double new_from = columns_.StartOf(right_column_ + 1);
    right_column_ = right;
    std::fill(rescaled_.begin(), rescaled_.end(), false);
    if (automatic_range_ && !everything && moved > 0 && moved < width_columns) {
        // A value beyond its axis rescales that plot now; otherwise the axes are fitted again now
        // and then, so that they also shrink.
        const bool refit = columns_.StartOf(right - fitted_column_) >= kRefitSeconds;
        for (std::size_t group = 0; group < bands_.size(); ++group) {
            double low = 0.0;
            double high = 0.0;
            Extremes(group, new_from, LastShown(), low, high);
            if (refit || (low <= high && !bands_[group].range.Contains(low, high)))
                rescaled_[group] = FitRange(group);
        }
        if (refit)
            fitted_column_ = right;
    }
    if (everything || moved < 0 || moved >= width_columns) {
        fitted_column_ = right;
        FitRanges();
        update();
        return;
    }
    // The newest columns drawn so far lacked the line towards samples that had not come yet:
    // they are drawn again beside the new ones.
    const int again = std::min(static_cast<int>(std::ceil(kLateSeconds / per_column)), width_columns - 1);
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        const QRect& plot = bands_[group].plot;
        if (rescaled_[group]) {
            update(QRect(QPoint(0, bands_[group].title_area.top()), QPoint(width() - 1, plot.bottom())));
        } else {
            scroll(static_cast<int>(-moved), 0, plot);
            update(QRect(plot_right_ - static_cast<int>(moved) - again + 1, plot.top(), again, plot.height()));
        }
    }
    scroll(static_cast<int>(-moved), 0, time_labels_);
}

void StripCharts::ZoomTime(double factor, double about_seconds)
{
    const int x = std::clamp(XOf(columns_.ColumnOf(about_seconds)), plot_left_, plot_right_);
    columns_.seconds_per_column *= factor;
    right_column_ = columns_.ColumnOf(about_seconds) + (plot_right_ - x);
    FitRanges();
    update();
}

void StripCharts::SetCurveShown(std::size_t curve, bool shown)
{
    shown_[curve] = shown;
    FitRanges();
    update();
}

void StripCharts::SetAutomaticRange(bool automatic)
{
    automatic_range_ = automatic;
    if (FitRanges())
        update();
}

void StripCharts::SetCursor(double seconds)
{
    cursor_seconds_ = seconds;
    update();
}

double StripCharts::FirstShown() const
{
    return columns_.StartOf(ColumnAt(plot_left_));
}

double StripCharts::LastShown() const
{
    return columns_.StartOf(right_column_ + 1);
}

double StripCharts::TimeAt(int x) const
{
    return columns_.StartOf(ColumnAt(x)) + columns_.seconds_per_column / 2.0;
}

QPoint StripCharts::PointOf(std::size_t curve, double seconds, double value) const
{
    return {XOf(columns_.ColumnOf(seconds)), YOf(bands_[curves_[curve].group], value)};
}

int StripCharts::YOf(const Band& band, double value) const
{
    const double share = (value - band.range.lower) / (band.range.upper - band.range.lower);
    // Far outside values still give coordinates the painter clips safely.
    const double y = band.plot.bottom() - std::clamp(share, -10.0, 11.0) * (band.plot.height() - 1);
    return static_cast<int>(std::lround(y));
}

void StripCharts::Extremes(std::size_t group, double first_seconds, double last_seconds, double& low,
                           double& high) const
{
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        if (curves_[curve].group != group || !shown_[curve])
            continue;
        const PlotSampleSpans samples = history_.Signal(curve).Between(first_seconds, last_seconds);
        for (const auto& part : {samples.first, samples.second}) {
            for (const PlotSample& sample : part) {
                // A gap is not a number: both comparisons are false.
                if (sample.value < low)
                    low = sample.value;
                if (sample.value > high)
                    high = sample.value;
            }
        }
    }
}

bool StripCharts::FitRange(std::size_t group)
{
    double low = 0.0;
    double high = 0.0;
    Extremes(group, FirstShown(), LastShown(), low, high);
    const ValueRange followed = FollowValueRange(bands_[group].range, low, high);
    const bool changed = followed != bands_[group].range;
    bands_[group].range = followed;
    return changed;
}

bool StripCharts::FitRanges()
{
    if (!automatic_range_)
        return false;
    bool changed = false;
    for (std::size_t group = 0; group < bands_.size(); ++group)
        changed = FitRange(group) || changed;
    return changed;
}

std::size_t StripCharts::BandAt(int y) const
{
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        if (y <= bands_[group].plot.bottom())
            return group;
    }
    return bands_.size() - 1;
}

// Up to three value ticks, as many as the plot's height leaves room for. The steps are worked
// out again only when what they depend on changed: every paint asks for them.
double StripCharts::ValueStep(Band& band)
{
    if (band.step_height != band.plot.height() || band.step_range != band.range) {
        const int parts = std::clamp(band.plot.height() * 2 / (3 * line_height_), 1, 3);
        band.value_step = NiceStep(band.range.upper - band.range.lower, parts);
        band.step_range = band.range;
        band.step_height = band.plot.height();
    }
    return band.value_step;
}

double StripCharts::TimeStep()
{
    const int width = plot_right_ - plot_left_ + 1;
    if (time_step_per_column_ != columns_.seconds_per_column || time_step_width_ != width) {
        time_step_ = NiceStep(columns_.seconds_per_column * width, 5);
        time_step_per_column_ = columns_.seconds_per_column;
        time_step_width_ = width;
    }
    return time_step_;
}

void StripCharts::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region())
        PaintArea(painter, area);
}

void StripCharts::PaintArea(QPainter& painter, const QRect& area)
{
    painter.setClipRect(area);
    // Within a plot its own background is all there is beneath.
    if (std::none_of(bands_.begin(), bands_.end(), [&](const Band& band) { return band.plot.contains(area); }))
        painter.fillRect(area, palette().window());
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        const Band& band = bands_[group];
        if (area.intersects(band.title_area)) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(band.title_area, Qt::AlignLeft | Qt::AlignVCenter, band.title);
        }
        PaintPlot(painter, group, area & band.plot);
        if (area.left() < plot_left_ && area.top() <= band.plot.bottom() + line_height_ &&
            area.bottom() >= band.title_area.top())
            PaintValueLabels(painter, group);
    }
    if (area.intersects(time_labels_) || (area.left() < plot_left_ && area.bottom() >= time_labels_.top()))
        PaintTimeLabels(painter, area);
}

void StripCharts::PaintPlot(QPainter& painter, std::size_t group, const QRect& area)
{
    if (area.isEmpty())
        return;
    Band& band = bands_[group];
    painter.fillRect(area, palette().base());
    const std::int64_t first_column = ColumnAt(area.left());
    const std::int64_t last_column = ColumnAt(area.right());
    // Lines along the axes are filled as one pixel wide rectangles: the same pixels as drawn lines,
    // without a line's setting up.
    QColor grid = palette().color(QPalette::Text);
    grid.setAlpha(40);
    const double value_step = ValueStep(band);
    for (double value : TicksBetween(band.range.lower, band.range.upper, value_step))
        painter.fillRect(area.left(), YOf(band, value), area.width(), 1, grid);
    const double time_step = TimeStep();
    for (double seconds :
         TicksBetween(columns_.StartOf(first_column), columns_.StartOf(last_column + 1) - 1e-9, time_step))
        painter.fillRect(XOf(columns_.ColumnOf(seconds)), area.top(), 1, area.height(), grid);
    if (band.range.lower < 0.0 && band.range.upper > 0.0) {
        QColor zero = palette().color(QPalette::Text);
        zero.setAlpha(120);
        painter.fillRect(area.left(), YOf(band, 0.0), area.width(), 1, zero);
    }

    // The curves from a little before the area, in columns: each column's extremes in the order
    // they came, broken at every gap.
    const auto lead = static_cast<std::int64_t>(std::ceil(kLeadSeconds / columns_.seconds_per_column));
    const double first_seconds = columns_.StartOf(first_column - lead);
    const double last_seconds = columns_.StartOf(last_column + 1);
    const auto columns = static_cast<std::size_t>(last_column + 1 - (first_column - lead));
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        if (curves_[curve].group != group || !shown_[curve])
            continue;
        DecimateMinMax(history_.Signal(curve).Between(first_seconds, last_seconds), first_seconds, last_seconds,
                       columns, reduced_);
        // Drawn column by column, each as a vertical run over the values the curve passes in it:
        // a column then looks the same whether it was drawn with its neighbours or alone, as
        // scrolling draws it (a clipped line would start differently at the clip's edge).
        const QColor colour = curves_[curve].colour;
        const auto run = [&](int x, double from_y, double to_y) {
            if (x < area.left() || x > area.right())
                return;
            const int top = static_cast<int>(std::lround(std::min(from_y, to_y)));
            const int bottom = static_cast<int>(std::lround(std::max(from_y, to_y)));
            painter.fillRect(x, top, 1, bottom - top + 1, colour);
        };
        bool joined = false;
        QPoint previous;
        for (const PlotSample& sample : reduced_) {
            if (std::isnan(sample.value) || sample.seconds >= last_seconds) {
                joined = false;
                continue;
            }
            const QPoint point(XOf(columns_.ColumnOf(sample.seconds)), YOf(band, sample.value));
            if (!joined || point.x() == previous.x()) {
                run(point.x(), joined ? previous.y() : point.y(), point.y());
            } else {
                // The line between two samples columns apart: each column takes the stretch from
                // half a column before it to half a column after it.
                const double slope = double(point.y() - previous.y()) / (point.x() - previous.x());
                for (int x = std::max(previous.x() + 1, area.left()); x <= std::min(point.x(), area.right()); ++x) {
                    const double before = previous.y() + slope * (x - 0.5 - previous.x());
                    const double after = x == point.x() ? point.y() : previous.y() + slope * (x + 0.5 - previous.x());
                    run(x, before, after);
                }
            }
            previous = point;
            joined = true;
        }
    }

    if (!std::isnan(cursor_seconds_)) {
        const int x = XOf(columns_.ColumnOf(cursor_seconds_));
        if (x >= area.left() && x <= area.right())
            painter.fillRect(x, area.top(), 1, area.height(), palette().color(QPalette::Text));
    }
}

void StripCharts::PaintValueLabels(QPainter& painter, std::size_t group)
{
    Band& band = bands_[group];
    const double step = ValueStep(band);
    const int decimals = DecimalsForStep(step);
    const int line = line_height_;
    painter.setPen(palette().color(QPalette::WindowText));
    for (double value : TicksBetween(band.range.lower, band.range.upper, step)) {
        const QRect label(0, YOf(band, value) - line / 2, plot_left_ - kGap, line);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', decimals));
    }
}

void StripCharts::PaintTimeLabels(QPainter& painter, const QRect& area)
{
    painter.setPen(palette().color(QPalette::WindowText));
    if (area.left() < plot_left_)
        painter.drawText(QRect(0, time_labels_.top(), plot_left_ - kGap, time_labels_.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("s"));
    // Labels that reach into the area from either side are drawn too, clipped: each stands at its
    // tick's column, so the parts drawn at different times meet.
    const double step = TimeStep();
    const int decimals = DecimalsForStep(step);
    const int reach = time_label_reach_;
    const QRect labels = area & time_labels_;
    if (labels.isEmpty())
        return;
    painter.setClipRect(labels);
    const int top = time_labels_.top() + (time_labels_.height() - line_height_) / 2;
    for (double seconds : TicksBetween(columns_.StartOf(ColumnAt(labels.left() - reach)),
                                       columns_.StartOf(ColumnAt(labels.right() + reach)), step)) {
        const QImage& label = TimeLabel(seconds, decimals);
        const int x = XOf(columns_.ColumnOf(seconds));
        painter.drawImage(x - static_cast<int>(label.width() / label.devicePixelRatio()) / 2, top, label);
    }
}

// The labels scroll in a few pixels at a time, each drawn again for every few: drawn once into a
// picture that is then only copied.
const QImage& StripCharts::TimeLabel(double seconds, int decimals)
{
    for (const TimeLabelPicture& label : time_labels_cache_) {
        if (label.seconds == seconds && label.decimals == decimals)
            return label.picture;
    }
    if (time_labels_cache_.size() >= kTimeLabelsKept)
        time_labels_cache_.erase(time_labels_cache_.begin());
    const QString text = QString::number(seconds, 'f', decimals);
    const QFontMetrics metrics = fontMetrics();
    const qreal ratio = devicePixelRatioF();
    QImage picture(QSize(metrics.horizontalAdvance(text) + 1, metrics.height()) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    time_labels_cache_.push_back({seconds, decimals, std::move(picture)});
    return time_labels_cache_.back().picture;
}

void StripCharts::mousePressEvent(QMouseEvent* event)
{
    if (!interactive_ || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    drag_from_ = event->pos();
    drag_band_ = BandAt(event->pos().y());
}

void StripCharts::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        if (event->pos().x() >= plot_left_ && event->pos().x() <= plot_right_)
            emit PointedAt(TimeAt(event->pos().x()));
        return;
    }
    const QPoint moved = event->pos() - drag_from_;
    drag_from_ = event->pos();
    right_column_ -= moved.x();
    Band& band = bands_[drag_band_];
    if (!automatic_range_ && moved.y() != 0) {
        const double shift = moved.y() * (band.range.upper - band.range.lower) / std::max(1, band.plot.height() - 1);
        band.range = {band.range.lower + shift, band.range.upper + shift};
    }
    FitRanges();
    update();
}

void StripCharts::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void StripCharts::wheelEvent(QWheelEvent* event)
{
    if (!interactive_ || event->angleDelta().y() == 0)
        return QWidget::wheelEvent(event);
    const double factor = event->angleDelta().y() > 0 ? kZoomStep : 1.0 / kZoomStep;
    const QPoint at = event->position().toPoint();
    if ((event->modifiers() & Qt::ControlModifier) && !automatic_range_) {
        Band& band = bands_[BandAt(at.y())];
        const double share = double(band.plot.bottom() - at.y()) / std::max(1, band.plot.height() - 1);
        const double about = band.range.lower + share * (band.range.upper - band.range.lower);
        band.range = {about - (about - band.range.lower) * factor, about + (band.range.upper - about) * factor};
        update();
        return;
    }
    ZoomTime(factor, TimeAt(std::clamp(at.x(), plot_left_, plot_right_)));
}
