// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStringList;
class QStackedWidget;
class SpectrumView;
class StripCharts;
class TelemetryFeed;

// The live plot: the telemetry signals in stacked plots, one per signal group, sharing one time
// axis that scrolls with the data over the chosen time window. Each signal is shown or hidden by
// its check box. Paused, the display stands still (the feed goes on collecting) and can be
// zoomed with the wheel and dragged with the mouse. A read-out beneath gives every shown value as
// the main window's fields write it at the time under the pointer (a cursor line marks it; the
// arrow keys move it too); following the plots, it follows the time under the pointer, and with
// nothing pointed at it is empty. The read-out wraps within the window and never widens it. The
// shown samples can be saved as comma-separated values and the plots as a picture with a legend
// and the shown time. Beneath, the state of the telemetry recording. Beside time, "Spectrum"
// shows the shown curves' spectra over the shown time (SpectrumView), live at least twice a
// second, and of the stretch a paused window shows.
//
// The plots scroll only when the feed has something new, ten times a second at most. Given the
// main window's periodic tick, they move on its wake-ups instead of waking the window thread once
// more, and on a timer of their own while the tick rests.
// Window thread only.
class LivePlotWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kTimeWindows[] = {5.0, 10.0, 30.0, 60.0};

    LivePlotWindow(TelemetryFeed& feed, texts::Language language, QTimer* tick = nullptr, QWidget* parent = nullptr);
    ~LivePlotWindow() override;

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Seconds of the time window shown while not paused.
    double TimeWindow() const;
    // The check box of the row of kTelemetrySignals, and the plots.
    QCheckBox* SignalBox(std::size_t signal) const { return curves_[signal].box; }
    StripCharts* Charts() const { return charts_; }
    // The spectrum instead of the time plots, and back.
    void ShowSpectrum(bool shown);
    bool SpectrumShown() const;
    SpectrumView* Spectrum() const { return spectrum_; }
    // Puts the cursor at the time; its reading is the read-out's text.
    void PlaceCursor(double seconds);
    QString CursorReading() const;
    // The picture "Save Picture" writes.
    QImage Picture() const;
    // The line beneath the plots that tells of a failed save, empty after one that succeeded.
    QString Message() const;
    QString RecordingState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SignalCurve {
        std::size_t group = 0;  // position in kPlotGroups
        QCheckBox* box = nullptr;
    };

    QString Text(int text_number) const;
    QWidget* CreateControlRow();
    QWidget* CreateSignalBoxes();
    void CreatePlots();
    // The spectrum view over the same curves, and the two buttons that choose it or time.
    void CreateSpectrum();
    QWidget* CreateViewButtons(QWidget* parent);
    // Each refresh while the spectrum is shown: recomputed live every kSpectrumMilliseconds, and
    // whenever the stretch shown while paused changes.
    void RefreshSpectrum();
    // Each refresh: the curves when the feed has news, and the recording's state.
    void Refresh();
    void OnTick();
    void ShowCursor();
    // While following: the values at the pointed column, or none.
    void FollowReading();
    void OnPointedAt(int x);
    void OnPointerLeft();
    // The reading's parts, elided at a part's end when they are more than the read-out holds.
    void ShowReading(const QStringList& parts);
    void ShowReadingAt(double seconds);
    void OnSignalBoxToggled(std::size_t signal);
    void OnSavePicture();
    void OnSaveData();
    void ShowMessage(const QString& text);
    // Empty: the save succeeded; else why it failed.
    void ShowSaveOutcome(const QString& failure);

    TelemetryFeed& feed_;
    texts::Language language_;
    StripCharts* charts_ = nullptr;
    QStackedWidget* views_ = nullptr;
    SpectrumView* spectrum_ = nullptr;
    QPushButton* time_button_ = nullptr;
    QPushButton* spectrum_button_ = nullptr;
    QElapsedTimer since_spectrum_;
    std::vector<SignalCurve> curves_;
    QComboBox* window_list_ = nullptr;
    QPushButton* pause_button_ = nullptr;
    QCheckBox* automatic_range_ = nullptr;
    QWidget* read_out_area_ = nullptr;
    QLabel* cursor_label_ = nullptr;
    QLabel* recording_label_ = nullptr;
    QLabel* message_label_ = nullptr;
    QTimer refresh_timer_;
    int refresh_milliseconds_ = 0;
    QElapsedTimer since_refresh_;
    std::uint64_t shown_revision_ = 0;
    // When the history last changed: the plots follow the clock until they show that time.
    double changed_seconds_ = 0.0;
    bool paused_ = false;
    double cursor_seconds_;
    // Where the pointer (or the keys, while following) puts the reading; none: the newest values.
    std::optional<int> reading_x_;
    // The whole of the last reading (the read-out may show it elided).
    QString shown_reading_;
};
