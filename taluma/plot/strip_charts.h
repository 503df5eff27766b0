// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_scale.h"
#include "signal_ring.h"
#include "telemetry_history.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <deque>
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
// shrink) draws everything again.
//
// Standing still (paused), the mouse drags the time axis and its wheel zooms it about the
// pointer; with the automatic range off, a vertical drag moves a plot's values and the wheel with
// Ctrl zooms them.
//
// Window thread only.
class StripCharts : public QWidget {
    Q_OBJECT

public:
    struct Curve {
        std::size_t group = 0;
        QColor colour;
    };

    // curves: one per ring of the history, in its order.
    StripCharts(const gimbal::TelemetryHistory& history, std::vector<QString> group_titles, std::vector<Curve> curves,
                QWidget* parent = nullptr);

    // Shows the window_seconds up to now, scrolling what is shown where it can.
    void Follow(double now_seconds, double window_seconds);
    // Lets the mouse move and zoom the time axis.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    // Zooms the time axis about the time: factor below 1 shows less time.
    void ZoomTime(double factor, double about_seconds);

    void SetCurveShown(std::size_t curve, bool shown);
    bool CurveShown(std::size_t curve) const { return shown_[curve]; }
    QColor CurveColour(std::size_t curve) const { return curves_[curve].colour; }
    void SetAutomaticRange(bool automatic);
    gimbal::ValueRange Range(std::size_t group) const { return bands_[group].range; }

    // The cursor's time (not a number: no cursor); it moves with the curves.
    void SetCursor(double seconds);
    // The first and last time shown.
    double FirstShown() const;
    double LastShown() const;
    // The time shown at the window's horizontal position.
    double TimeAt(int x) const;
    // Where the curve draws the value at the time.
    QPoint PointOf(std::size_t curve, double seconds, double value) const;

signals:
    // The pointer moved over the plots, to the time.
    void PointedAt(double seconds);

protected:
    void paintEvent(class QPaintEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;
    void changeEvent(class QEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void mouseMoveEvent(class QMouseEvent* event) override;
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void wheelEvent(class QWheelEvent* event) override;

private:
    struct Band {
        QString title;
        QRect title_area;
        QRect plot;
        gimbal::ValueRange range;
        // The value ticks' step, and the range and height it was worked out for.
        double value_step = 1.0;
        gimbal::ValueRange step_range;
        int step_height = -1;
    };

    void LayOut();
    // x of the column's pixels and the column at x.
    int XOf(std::int64_t column) const { return plot_right_ - static_cast<int>(right_column_ - column); }
    std::int64_t ColumnAt(int x) const { return right_column_ - (plot_right_ - x); }
    int YOf(const Band& band, double value) const;
    // The lowest and highest value of the group's shown curves from first to last; low > high when
    // there is none.
    void Extremes(std::size_t group, double first_seconds, double last_seconds, double& low, double& high) const;
    // Follows the group's value axis to its shown values; true when it changed.
    bool FitRange(std::size_t group);
    // FitRange for every group while the range is automatic; true when one changed.
    bool FitRanges();
    std::size_t BandAt(int y) const;

    void PaintArea(class QPainter& painter, const QRect& area);
    void PaintPlot(class QPainter& painter, std::size_t group, const QRect& area);
    void PaintValueLabels(class QPainter& painter, std::size_t group);
    void PaintTimeLabels(class QPainter& painter, const QRect& area);
    double ValueStep(Band& band);
    double TimeStep();
    const QImage& TimeLabel(double seconds, int decimals);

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
    gimbal::TimeColumns columns_;
    // The time ticks' step, and the seconds per column and width it was worked out for.
    double time_step_ = 1.0;
    double time_step_per_column_ = 0.0;
    int time_step_width_ = 0;
    std::int64_t right_column_ = 0;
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
    struct TimeLabelPicture {
        double seconds;
        int decimals;
        QImage picture;
    };
    std::deque<TimeLabelPicture> time_labels_cache_;
};
