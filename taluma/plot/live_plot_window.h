// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "signal_ring.h"

#include <QTimer>
#include <QVector>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <vector>

class QCPAxisRect;
class QCPGraph;
class QCPItemStraightLine;
class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QPushButton;
class TelemetryFeed;

// The live plot: the telemetry signals in stacked plots, one per signal group, sharing one time
// axis that scrolls with the data over the chosen time window. Each signal is shown or hidden by
// its check box. Paused, the display stands still (the feed goes on collecting) and can be
// zoomed with the wheel and dragged with the mouse. A cursor, moved by the mouse or the arrow
// keys, reads every shown value at its time, as the main window's fields write it. The shown
// samples can be saved as comma-separated values and the plots as a picture. Beneath, the state
// of the telemetry recording.
//
// The plots are redrawn only when the feed has something new, and at most at the screen's pace;
// each curve is first reduced to what its width can show. Window thread only.
class LivePlotWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kTimeWindows[] = {5.0, 10.0, 30.0, 60.0};

    LivePlotWindow(TelemetryFeed& feed, texts::Language language, QWidget* parent = nullptr);
    ~LivePlotWindow() override;

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Seconds of the time window shown while not paused.
    double TimeWindow() const;
    // The curve of the row of kTelemetrySignals, its check box and the plot of them all.
    QCPGraph* Curve(std::size_t signal) const { return curves_[signal].graph; }
    QCheckBox* SignalBox(std::size_t signal) const { return curves_[signal].box; }
    QCustomPlot* Plot() const { return plot_; }
    // Puts the cursor at the time; its reading is the cursor label's text.
    void PlaceCursor(double seconds);
    QString CursorReading() const;
    QString RecordingState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SignalCurve {
        std::size_t group = 0;  // position in kPlotGroups
        QCPGraph* graph = nullptr;
        QCheckBox* box = nullptr;
    };

    QString Text(int text_number) const;
    QWidget* CreateControlRow();
    QWidget* CreateSignalBoxes();
    void CreatePlots();
    // Each tick: the curves when the feed has news, and the recording's state.
    void Refresh();
    // The curves over the time window that ends now, each reduced to its plot's width.
    void ShowLatest();
    // The whole history, unreduced, for zooming and dragging while paused.
    void ShowEverything();
    void FillCurve(std::size_t signal, const gimbal::PlotSampleSpans& samples);
    void FitValueAxes();
    void SetTimeRange(double first_seconds, double last_seconds);
    void ShowCursor();
    void OnSignalBoxToggled(std::size_t signal);
    void OnSavePicture();
    void OnSaveData();
    void ShowMessage(const QString& text);

    TelemetryFeed& feed_;
    texts::Language language_;
    QCustomPlot* plot_ = nullptr;
    std::vector<QCPAxisRect*> rects_;
    std::vector<QCPItemStraightLine*> cursor_lines_;
    std::vector<SignalCurve> curves_;
    QComboBox* window_list_ = nullptr;
    QPushButton* pause_button_ = nullptr;
    QCheckBox* automatic_range_ = nullptr;
    QLabel* cursor_label_ = nullptr;
    QLabel* recording_label_ = nullptr;
    QLabel* message_label_ = nullptr;
    QTimer refresh_timer_;
    std::uint64_t shown_revision_ = 0;
    bool paused_ = false;
    bool syncing_time_axes_ = false;
    double cursor_seconds_;
    // Kept from one refresh to the next, so that a refresh allocates nothing new.
    std::vector<gimbal::PlotSample> reduced_;
    QVector<double> keys_;
    QVector<double> values_;
};
