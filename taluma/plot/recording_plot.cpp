// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_plot.h"

#include "plot_scale.h"
#include "time_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gimbal;

namespace {

// Draws a recording as stacked plots over a movable time window and turns mouse input into
// zooming, dragging and cursor placement. Wheel, drag and overview presses all end in ShowTimes,
// which alone limits the window first_ to last_ to the recording; ColumnOf and SecondsAt derive
// their mapping from that window, so painting and clicks agree. Value ranges are computed apart
// from painting, by FitRanges, and must be refitted whenever the shown curves or the overlay
// change. Times are in the main recording's seconds, and an overlay's lines are shifted into them
// as they are drawn.
constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 10;
constexpr int kTitleHeight = 16;
constexpr int kAxisHeight = 18;
constexpr double kZoomStep = 0.8;

// Keeps a third of each channel's distance to white: (200, 30, 30) becomes (237, 180, 180). The
// hue stays recognisable, so an overlay curve can be matched to its main curve.
QColor Lighter(const QColor& colour)
{
    return QColor(255 - (255 - colour.red()) / 3, 255 - (255 - colour.green()) / 3, 255 - (255 - colour.blue()) / 3);
}

}  // namespace

// Keeps a reference to the recording, which must outlive the plot's use of it. A curve's index is
// also its signal's index in the recording, so the curves must come in signal order. Both cursors
// start as not a number, which means not placed.
RecordingPlot::RecordingPlot(const TelemetryRecording& recording, std::vector<Group> groups, std::vector<Curve> curves,
                             QWidget* parent)
    : QWidget(parent)
    , recording_(recording)
    , groups_(std::move(groups))
    , curves_(std::move(curves))
    , shown_(curves_.size(), true)
    , cursor_(std::numeric_limits<double>::quiet_NaN())
    , stretch_end_(std::numeric_limits<double>::quiet_NaN())
{
    if (recording_.Lines() > 0) {
        whole_first_ = recording_.seconds.front();
        // A recording of a single line would span no time; the minimum keeps the divisions by the
        // whole span valid and gives ShowTimes a usable upper limit. Without any lines the
        // defaults 0 to 1 stay.
        whole_last_ = std::max(recording_.seconds.back(), whole_first_ + kShortestShownSeconds);
    }
    first_ = whole_first_;
    last_ = whole_last_;
    setMinimumSize(400, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    FitRanges();
}

// The index is not checked and must be below the number of curves. The ranges are refitted because
// hiding a curve can narrow its group's scale.
void RecordingPlot::SetCurveShown(std::size_t curve, bool shown)
{
    shown_[curve] = shown;
    FitRanges();
    update();
}

// The range of each group's shown curves over the whole recording and the overlay: the plots'
// scale, steady while zooming and dragging, found once rather than on every paint.
void RecordingPlot::FitRanges()
{
    ranges_.assign(groups_.size(), ValueRange{});
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        // Starts as an inverted range, so the first real value replaces both ends. If there is
        // none, low stays above high.
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const TelemetryRecording* recording : {&recording_, overlay_}) {
            if (recording == nullptr)
                continue;
            for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
                if (curves_[curve].group != group || !shown_[curve] || !recording->HasSignal(curve))
                    continue;
                for (const float value : recording->values[curve]) {
                    // Missing values are stored as not a number and must not reach the range.
                    if (!std::isnan(value)) {
                        low = std::min(low, static_cast<double>(value));
                        high = std::max(high, static_cast<double>(value));
                    }
                }
            }
        }
        ranges_[group] = FollowValueRange({}, low, high);
    }
}

void RecordingPlot::SetEvents(std::vector<RecordingEvent> events)
{
    events_ = std::move(events);
    update();
}

void RecordingPlot::SetEventMarksShown(bool shown)
{
    marks_shown_ = shown;
    update();
}

// Only the pointer is kept: the overlay must stay alive until another call replaces it. Its values
// take part in the ranges, hence the refit.
void RecordingPlot::SetOverlay(const TelemetryRecording* overlay, double shift_seconds)
{
    overlay_ = overlay;
    overlay_shift_ = shift_seconds;
    FitRanges();
    update();
}

void RecordingPlot::ShiftOverlay(double shift_seconds)
{
    // No refit here: a shift moves the overlay in time and leaves its values as they are.
    overlay_shift_ = shift_seconds;
    update();
}

void RecordingPlot::ShowTimes(double first_seconds, double last_seconds)
{
    // The length is settled first and the start second, so a window asked for beyond an end is
    // moved back inside rather than cut. In a recording of 0 to 100 s, asking for 90 to 110 shows
    // 80 to 100.
    const double span = std::clamp(last_seconds - first_seconds, kShortestShownSeconds, whole_last_ - whole_first_);
    first_ = std::clamp(first_seconds, whole_first_, whole_last_ - span);
    last_ = first_ + span;
    update();
    emit TimesShown();
}

void RecordingPlot::ZoomTime(double factor, double about_seconds)
{
    // Scales the distances on both sides of the time alike, so it stays at the same column. From 0
    // to 100 about 25 with factor 0.8 gives 5 to 85, where 25 is still a quarter of the way in.
    // Near the recording's ends ShowTimes may move the window, and the time with it.
    ShowTimes(about_seconds - (about_seconds - first_) * factor, about_seconds + (last_ - about_seconds) * factor);
}

void RecordingPlot::PlaceCursor(double seconds)
{
    cursor_ = seconds;
    update();
    emit CursorsMoved();
}

void RecordingPlot::PlaceStretchEnd(double seconds)
{
    stretch_end_ = seconds;
    update();
    emit CursorsMoved();
}

QRect RecordingPlot::PlotArea() const
{
    // The left margin holds the value labels and the space at the bottom the time labels. A widget
    // of 800 by 600 leaves 726 by 542 pixels, starting at (64, 40).
    return QRect(kLeftMargin, kOverviewHeight + 4, width() - kLeftMargin - kRightMargin,
                 height() - kOverviewHeight - 4 - kAxisHeight);
}

int RecordingPlot::ColumnOf(double seconds) const
{
    const QRect area = PlotArea();
    // With the area's left at 64, a width of 1000 and 10 to 20 s shown, 12.5 s falls on column
    // 314. Times outside the window give columns outside the area, so callers must check or clip.
    return area.left() + static_cast<int>(std::lround((seconds - first_) / (last_ - first_) * area.width()));
}

double RecordingPlot::SecondsAt(int x) const
{
    const QRect area = PlotArea();
    // The inverse of ColumnOf, up to its rounding. The lower limit of 1 avoids dividing by zero
    // when the widget is narrower than its margins.
    return first_ + (x - area.left()) * (last_ - first_) / std::max(1, area.width());
}

// Gathers the lines that fall on one column and draws them as a single vertical stroke from their
// lowest to their highest value, so short peaks survive even when thousands of lines share a
// column. first and last only choose the lines; the columns come from ColumnOf and so from first_
// and last_, which must describe the same window.
void RecordingPlot::PaintCurve(QPainter& painter, const TelemetryRecording& recording, std::size_t curve, double shift,
                               const QRect& band, double lower, double upper, const QColor& colour, double first,
                               double last)
{
    if (!recording.HasSignal(curve))
        return;
    const std::vector<float>& values = recording.values[curve];
    // A line is drawn at its own time plus the shift, so the window is moved back to search in the
    // recording's own time: from 10 s with a shift of 3, the search starts at 7.
    const std::size_t begin = recording.LowerLine(first - shift);
    const std::size_t end = recording.UpperLine(last - shift);
    const auto y_of = [&](double value) {
        // Rows grow downwards, so the value is measured up from the bottom: in a band with bottom
        // 199 and height 100, 5 in a range of 0 to 10 is at row 149.
        return band.bottom() - static_cast<int>(std::lround((value - lower) / (upper - lower) * band.height()));
    };
    painter.setPen(colour);
    // The smallest int means that no column has been started; flush then draws nothing.
    int column = std::numeric_limits<int>::min();
    double low = 0.0, high = 0.0, previous_seconds = 0.0;
    int previous_y = std::numeric_limits<int>::min();
    const auto flush = [&] {
        if (column == std::numeric_limits<int>::min())
            return;
        const int top = y_of(high), bottom = y_of(low);
        if (previous_y != std::numeric_limits<int>::min())
            painter.drawLine(column - 1, previous_y, column, (top + bottom) / 2);
        painter.drawLine(column, top, column, bottom);
        previous_y = (top + bottom) / 2;
    };
    for (std::size_t line = begin; line < end; ++line) {
        const double seconds = recording.seconds[line] + shift;
        if (line > begin && seconds - previous_seconds > TelemetryRecording::kGapSeconds) {
            // A pause in the recording ends the stroke in progress and forgets the previous
            // height, so no line is drawn across the time without data.
            flush();
            column = std::numeric_limits<int>::min();
            previous_y = std::numeric_limits<int>::min();
        }
        // Set before the check for a missing value: a line without a value still counts as
        // recorded time, so only missing lines make a gap.
        previous_seconds = seconds;
        const double value = values[line];
        if (std::isnan(value))
            continue;
        const int x = ColumnOf(seconds);
        if (x != column) {
            flush();
            column = x;
            low = high = value;
        } else {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    // The last column has no successor to trigger its drawing.
    flush();
}

void RecordingPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect area = PlotArea();
    if (area.width() < 10 || area.height() < 10)
        return;

    // The overview: the whole recording, the first shown curve, and the shown part marked.
    const QRect overview(area.left(), 2, area.width(), kOverviewHeight - 4);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(overview.adjusted(0, 0, -1, -1));
    const double whole_span = whole_last_ - whole_first_;
    const int shown_left = overview.left() + static_cast<int>((first_ - whole_first_) / whole_span * overview.width());
    const int shown_right = overview.left() + static_cast<int>((last_ - whole_first_) / whole_span * overview.width());
    // Painted before the curve so that the curve stays visible on it. The least width of 2 keeps
    // the mark visible when a short part of a long recording is shown.
    painter.fillRect(QRect(shown_left, overview.top(), std::max(2, shown_right - shown_left), overview.height()),
                     palette().color(QPalette::Highlight).lighter(170));

    // Groups that get a plot, in group order. One without a shown curve in the main recording
    // takes no space, and the others grow taller.
    std::vector<std::size_t> bands;
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
            if (curves_[curve].group == group && shown_[curve] && recording_.HasSignal(curve)) {
                bands.push_back(group);
                break;
            }
        }
    }
    // With nothing to plot, the time axis, marks and cursors are left out too.
    if (bands.empty())
        return;

    const auto range_of = [&](std::size_t group) { return ranges_[group]; };
    {
        const std::size_t group = bands.front();
        const ValueRange range = range_of(group);
        for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
            if (curves_[curve].group == group && shown_[curve]) {
                // PaintCurve finds its columns through first_ and last_, so the whole time is put
                // there for this one call. Both must be restored before the plots below are drawn.
                const double saved_first = first_, saved_last = last_;
                first_ = whole_first_;
                last_ = whole_last_;
                // The overview's columns are the plots' columns over the whole time.
                PaintCurve(painter, recording_, curve, 0.0, overview.adjusted(0, 2, 0, -2), range.lower, range.upper,
                           curves_[curve].colour, whole_first_, whole_last_);
                first_ = saved_first;
                last_ = saved_last;
                break;
            }
        }
    }

    // Whole division: 500 pixels for three plots give 166 each, and the 2 left over stay empty at
    // the bottom.
    const int band_height = area.height() / static_cast<int>(bands.size());
    for (std::size_t index = 0; index < bands.size(); ++index) {
        const std::size_t group = bands[index];
        const QRect band(area.left(), area.top() + static_cast<int>(index) * band_height + kTitleHeight, area.width(),
                         band_height - kTitleHeight - 2);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(band.left(), band.top() - 3), groups_[group].title);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(band.adjusted(0, 0, -1, -1));
        const ValueRange range = range_of(group);
        // Without a valid range there is no scale to draw by; the title and frame remain.
        if (!range.Valid())
            continue;
        painter.setPen(palette().color(QPalette::Text));
        // Allows about two text heights for each step, so labels do not crowd: a band 148 high
        // with text 16 high asks for 4 parts. Low bands still ask for one.
        const int parts = std::max(1, band.height() / (2 * metrics.height()));
        const double step = NiceStep(range.upper - range.lower, parts);
        for (const double level : TicksBetween(range.lower, range.upper, step)) {
            const int y =
                band.bottom() -
                static_cast<int>(std::lround((level - range.lower) / (range.upper - range.lower) * band.height()));
            const QString label = QString::number(level, 'f', DecimalsForStep(step));
            painter.drawText(band.left() - 5 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2, label);
        }
        // Keeps the strokes inside the frame. The clip is lifted after each band, as the next
        // title and value labels lie outside it.
        painter.setClipRect(band);
        for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
            if (curves_[curve].group != group || !shown_[curve])
                continue;
            // The overlay goes first so that the main recording's curve lies on top.
            if (overlay_ != nullptr)
                PaintCurve(painter, *overlay_, curve, overlay_shift_, band, range.lower, range.upper,
                           Lighter(curves_[curve].colour), first_, last_);
            PaintCurve(painter, recording_, curve, 0.0, band, range.lower, range.upper, curves_[curve].colour, first_,
                       last_);
        }
        painter.setClipping(false);
    }

    // The time axis, the event marks, the cursors and the stretch between them.
    painter.setPen(palette().color(QPalette::Text));
    const double time_step = NiceStep(last_ - first_, std::max(2, area.width() / 90));
    for (const double seconds : TicksBetween(first_, last_, time_step)) {
        const int x = ColumnOf(seconds);
        const QString label = QString::number(seconds, 'f', DecimalsForStep(time_step));
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, area.bottom() + 2 + metrics.ascent(), label);
    }
    // The two ends may have been placed in either order. Ends on the same column still get a shade
    // one pixel wide.
    if (!std::isnan(cursor_) && !std::isnan(stretch_end_)) {
        const int left = ColumnOf(std::min(cursor_, stretch_end_));
        const int right = ColumnOf(std::max(cursor_, stretch_end_));
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(40);
        painter.fillRect(QRect(left, area.top(), std::max(1, right - left), area.height()), shade);
    }
    if (marks_shown_) {
        painter.setPen(QPen(QColor(150, 90, 0), 1, Qt::DashLine));
        for (const RecordingEvent& event : events_) {
            // Events and lines count from the same start.
            const double seconds = event.seconds;
            if (seconds < first_ || seconds > last_)
                continue;
            const int x = ColumnOf(seconds);
            painter.drawLine(x, area.top(), x, area.bottom());
            painter.drawText(x + 2, area.top() + metrics.ascent(), QString::fromStdString(event.event));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    for (const double at : {cursor_, stretch_end_}) {
        if (!std::isnan(at) && at >= first_ && at <= last_)
            painter.drawLine(ColumnOf(at), area.top(), ColumnOf(at), area.bottom());
    }
}

void RecordingPlot::wheelEvent(QWheelEvent* event)
{
    const double about = SecondsAt(static_cast<int>(event->position().x()));
    // The factors are each other's inverse, 0.8 and 1.25, so one step out undoes one step in
    // unless a limit was met.
    ZoomTime(event->angleDelta().y() > 0 ? kZoomStep : 1.0 / kZoomStep, about);
    event->accept();
}

void RecordingPlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press on the overview shows the part about it.
    if (event->pos().y() < kOverviewHeight) {
        const QRect area = PlotArea();
        // The overview shares the plots' left edge and width but always covers the whole time, so
        // SecondsAt, which follows the shown window, cannot be used here.
        const double at =
            whole_first_ + (event->pos().x() - area.left()) * (whole_last_ - whole_first_) / std::max(1, area.width());
        const double span = last_ - first_;
        ShowTimes(at - span / 2.0, at + span / 2.0);
        // Returns without starting a drag: drag_from_x_ stays negative, so the following move and
        // release do nothing.
        return;
    }
    drag_from_x_ = event->pos().x();
    drag_from_first_ = first_;
    dragged_ = false;
}

void RecordingPlot::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_from_x_ < 0 || (event->buttons() & Qt::LeftButton) == 0)
        return;
    // Up to 3 pixels of movement still count as a click, since a hand seldom holds still. Once
    // passed, the press remains a drag even if the pointer comes back.
    if (std::abs(event->pos().x() - drag_from_x_) > 3)
        dragged_ = true;
    if (!dragged_)
        return;
    const double span = last_ - first_;
    // Measured from where the press began, not from the last move, so rounding cannot add up. With
    // 10 s over 1000 pixels, 100 pixels to the right show times 1 s earlier, and the curves follow
    // the pointer.
    const double moved = (event->pos().x() - drag_from_x_) * span / std::max(1, PlotArea().width());
    ShowTimes(drag_from_first_ - moved, drag_from_first_ - moved + span);
}

void RecordingPlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || drag_from_x_ < 0)
        return;
    drag_from_x_ = -1;
    // The end of a drag must not move a cursor; only a click places one.
    if (dragged_)
        return;
    const double at = SecondsAt(event->pos().x());
    if ((event->modifiers() & Qt::ShiftModifier) != 0)
        PlaceStretchEnd(at);
    else
        PlaceCursor(at);
}
