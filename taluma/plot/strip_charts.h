// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_scale.h"
#include "telemetry_history.h"
#include "time_label_cache.h"
#include "time_view.h"
#include "value_axis.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <vector>

// Stacked plots of the telemetry history over one shared time axis, one plot per group of
// curves, each with its title, its value axis on the left and a zero line; the times beneath the
// last one.
//
// Following the clock, the plots scroll: the pixels already drawn move left in the window's
// backing store and only the columns that came in are drawn, so the cost of a repaint follows
// what is new, not the length of the window. Every column stands for a fixed stretch of time
// counted from the clock's zero, so a column drawn once is drawn the same way however the plots
// scroll. Only a change of scale (another time window or size, a value axis that must grow or
// shrink) draws everything again. A change of size keeps the time scale and the time at the
// right edge; the next Follow fits the window to the new width.
//
// Standing still (paused), the mouse drags the time axis and its wheel zooms it about the
// pointer; with the automatic range off, a vertical drag moves a plot's values and the wheel with
// Ctrl zooms them. Pointing never moves anything.
//
// The work is shared out by job: strip_charts.cpp (the time axis and the public face),
// strip_charts_layout.cpp, strip_charts_ranges.cpp (value axes and tick steps),
// strip_charts_invalidation.cpp (what a change repaints), strip_charts_paint.cpp,
// strip_charts_mouse.cpp, and time_label_cache.* for the labels' pictures.
//
// Window thread only.
class StripCharts : public QWidget {
    Q_OBJECT

public:
    struct Curve {
        std::size_t group = 0;
        QColor colour;
    };
    struct Group {
        QString title;
        QString tool_tip;  // shown over the title; empty: none
    };

    // curves: one per ring of the history, in its order.
    StripCharts(const gimbal::TelemetryHistory& history, std::vector<Group> groups, std::vector<Curve> curves,
                QWidget* parent = nullptr);

    // Shows the window_seconds up to now, scrolling what is shown where it can.
    void Follow(double now_seconds, double window_seconds);
    // Lets the mouse move and zoom the time axis.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    // Zooms the time axis about the time, which stays in its column: factor below 1 shows less.
    void ZoomTime(double factor, double about_seconds);

    void SetCurveShown(std::size_t curve, bool shown);
    bool CurveShown(std::size_t curve) const { return shown_[curve]; }
    QColor CurveColour(std::size_t curve) const { return curves_[curve].colour; }
    std::size_t CurveGroup(std::size_t curve) const { return curves_[curve].group; }
    const QString& GroupTitle(std::size_t group) const { return bands_[group].title; }
    std::size_t GroupCount() const { return bands_.size(); }
    void SetAutomaticRange(bool automatic);
    gimbal::ValueRange Range(std::size_t group) const { return bands_[group].range; }

    // The cursor's time (not a number: no cursor); it moves with the curves.
    void SetCursor(double seconds);
    // The first and last time shown.
    double FirstShown() const { return view_.FirstShown(); }
    double LastShown() const { return view_.LastShown(); }
    // The time shown at the window's horizontal position, the middle of its column.
    double TimeAt(int x) const { return view_.TimeAt(x - plot_left_); }
    // The window's horizontal position of the time.
    int XAt(double seconds) const { return XOf(view_.columns.ColumnOf(seconds)); }
    // Whether the horizontal position lies over the plots.
    bool OverPlots(int x) const { return x >= plot_left_ && x <= plot_right_; }
    // Where the curve draws the value at the time.
    QPoint PointOf(std::size_t curve, double seconds, double value) const;

signals:
    // The pointer moved over the plots, to the horizontal position; and it left them.
    void PointedAt(int x);
    void PointerLeft();

protected:
    bool event(QEvent* event) override;
    void paintEvent(class QPaintEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;
    void changeEvent(class QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void mouseMoveEvent(class QMouseEvent* event) override;
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void wheelEvent(class QWheelEvent* event) override;
    void leaveEvent(class QEvent* event) override;

private:
    // However low the window, each plot keeps a few pixels.
    static constexpr int kPlotHeightLeast = 12;

    struct Band {
        QString title;
        QString tool_tip;
        QRect title_area;
        QRect plot;
        // Beneath the plot, room for the lowest value label's lower half.
        int gap_below = 0;
        gimbal::ValueRange range;
        // The value ticks' step, and the range and height it was worked out for.
        double value_step = 1.0;
        gimbal::ValueRange step_range;
        int step_height = -1;
    };

    // Layout
    void LayOut();
    std::size_t BandAt(int y) const;
    int PlotWidth() const { return plot_right_ - plot_left_ + 1; }
    // x of the column's pixels and the column at x.
    int XOf(std::int64_t column) const { return plot_left_ + view_.OffsetOf(column); }
    std::int64_t ColumnAt(int x) const { return view_.ColumnAtOffset(x - plot_left_); }
    int YOf(const Band& band, double value) const;

    // Value axes and tick steps
    gimbal::ValueExtremes Extremes(std::size_t group, double first_seconds, double last_seconds) const;
    // Follows the group's value axis to its shown values; true when it changed.
    bool FitRange(std::size_t group);
    // FitRange for every group while the range is automatic; true when one changed.
    bool FitRanges();
    // While scrolling: fits the axes whose values since new_from ask for it; marks them rescaled.
    void RefitWhileScrolling(double new_from);
    double ValueStep(Band& band);
    double TimeStep();

    // Invalidation
    void ScrollBy(std::int64_t moved);
    void UpdateBand(std::size_t group);
    void UpdateColumn(int x);

    // Painting
    void PaintArea(class QPainter& painter, const QRect& area);
    void PaintPlot(class QPainter& painter, std::size_t group, const QRect& area);
    void PaintValueLabels(class QPainter& painter, std::size_t group);
    void PaintTimeLabels(class QPainter& painter, const QRect& area);

    const gimbal::TelemetryHistory& history_;
    std::vector<Curve> curves_;
    std::vector<bool> shown_;
    std::vector<Band> bands_;
    QRect time_labels_;
    // Of the font, measured once for each font: a line's height and the widest time label.
    int line_height_ = 0;
    int time_label_reach_ = 0;
    int plot_left_ = 0;
    int plot_right_ = 0;
    gimbal::TimeView view_;
    // The time ticks' step, and the seconds per column and width it was worked out for.
    double time_step_ = 1.0;
    double time_step_per_column_ = 0.0;
    int time_step_width_ = 0;
    // The column up to which the automatic ranges were last fitted to the whole window.
    std::int64_t fitted_column_ = 0;
    // The plots whose value axis the last Follow changed: drawn whole instead of scrolled.
    std::vector<bool> rescaled_;
    double window_seconds_ = 0.0;
    bool automatic_range_ = true;
    bool interactive_ = false;
    double cursor_seconds_;
    // A drag in progress: where the pointer was and the plot it began in.
    bool dragging_ = false;
    QPoint drag_from_;
    std::size_t drag_band_ = 0;
    // Kept from one paint to the next, so that painting allocates nothing new.
    std::vector<gimbal::PlotSample> reduced_;
    TimeLabelCache time_label_cache_;
};
