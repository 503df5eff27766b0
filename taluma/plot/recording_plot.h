// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_scale.h"
#include "recording_side_files.h"
#include "telemetry_recording.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

// A whole recording drawn for review: on top an overview strip of the whole of it with the part
// shown marked, beneath it one plot per group of the shown curves over the shown time, each pixel
// column drawn from the lowest and highest value the lines in it hold. A second recording can be
// drawn over it in a lighter shade, shifted in time. Events appear as marks that can be hidden.
//
// The wheel zooms about the pointer, a drag moves the time, a click puts the cursor and a click
// with Shift the stretch's other end: the stretch is between the two. Window thread only.
class RecordingPlot : public QWidget {
    Q_OBJECT

public:
    struct Group {
        QString title;
    };
    struct Curve {
        std::size_t group;
        QColor colour;
    };

    RecordingPlot(const gimbal::TelemetryRecording& recording, std::vector<Group> groups, std::vector<Curve> curves,
                  QWidget* parent = nullptr);

    void SetCurveShown(std::size_t curve, bool shown);
    bool CurveShown(std::size_t curve) const { return shown_[curve]; }
    void SetEvents(std::vector<gimbal::RecordingEvent> events);
    void SetEventMarksShown(bool shown);
    bool EventMarksShown() const { return marks_shown_; }
    // The second recording, its line times moved by shift seconds; nullptr: none.
    void SetOverlay(const gimbal::TelemetryRecording* overlay, double shift_seconds);
    void ShiftOverlay(double shift_seconds);

    double FirstShown() const { return first_; }
    double LastShown() const { return last_; }
    void ShowTimes(double first_seconds, double last_seconds);
    // Zooms by factor (below 1: in) about the time.
    void ZoomTime(double factor, double about_seconds);
    // The cursor and the stretch's other end; not a number until placed.
    void PlaceCursor(double seconds);
    void PlaceStretchEnd(double seconds);
    double Cursor() const { return cursor_; }
    double StretchEnd() const { return stretch_end_; }
    // The pixel column of a time in the plots, and back.
    int ColumnOf(double seconds) const;
    double SecondsAt(int x) const;
    // The overview strip's height; the plots are beneath it.
    static constexpr int kOverviewHeight = 36;

signals:
    void CursorsMoved();
    void TimesShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect PlotArea() const;
    void FitRanges();
    void PaintCurve(QPainter& painter, const gimbal::TelemetryRecording& recording, std::size_t curve, double shift,
                    const QRect& band, double lower, double upper, const QColor& colour, double first, double last);

    const gimbal::TelemetryRecording& recording_;
    const gimbal::TelemetryRecording* overlay_ = nullptr;
    double overlay_shift_ = 0.0;
    std::vector<Group> groups_;
    std::vector<Curve> curves_;
    std::vector<bool> shown_;
    std::vector<gimbal::ValueRange> ranges_;  // per group
    std::vector<gimbal::RecordingEvent> events_;
    bool marks_shown_ = true;
    double whole_first_ = 0.0;
    double whole_last_ = 1.0;
    double first_ = 0.0;
    double last_ = 1.0;
    double cursor_;
    double stretch_end_;
    int drag_from_x_ = -1;
    double drag_from_first_ = 0.0;
    bool dragged_ = false;
};
