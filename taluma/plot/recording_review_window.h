// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "recording_side_files.h"
#include "telemetry_recording.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class RecordingPlot;
class SpectrumView;

// A telemetry recording (Taluma's or gimbalctl's CSV) in a window of its own, titled with its
// file name: the whole of it with an overview, zoom, drag and a cursor (RecordingPlot), its
// events as marks that can be hidden, and what could not be read (lines and columns) named. Two
// cursors choose a stretch: its spectrum and, per shown curve, the mean, RMS and peak-to-peak. A
// second recording can be overlaid in a lighter shade, aligned at its start or shifted by a chosen
// time, with the parameters that differ between the two recordings' parameter files listed.
//
// The recording is read once, whole, into the core's compact form. Window thread only.
class RecordingReviewWindow : public QWidget {
    Q_OBJECT

public:
    // Reads the file; a file that cannot be read leaves an empty recording, said so in the window.
    RecordingReviewWindow(const QString& path, texts::Language language, QWidget* parent = nullptr);
    ~RecordingReviewWindow() override;

    const gimbal::TelemetryRecording& Recording() const { return recording_; }
    RecordingPlot* Plot() const { return plot_; }
    SpectrumView* Spectrum() const { return spectrum_; }
    QCheckBox* SignalBox(std::size_t signal) const { return boxes_[signal]; }
    QCheckBox* EventMarksBox() const { return marks_box_; }
    QPushButton* OverlayButton() const { return overlay_button_; }
    QDoubleSpinBox* OverlayShift() const { return overlay_shift_; }

    // The second recording, read from its file; aligned at its start until shifted.
    void Overlay(const QString& path);
    bool HasOverlay() const { return overlay_.has_value(); }

    // What the window says: of the file's faults, of the stretch, of the parameters.
    QString FaultsText() const;
    QString StretchText() const;
    QString ParametersText() const;

private:
    QString Text(int text_number) const;
    QWidget* CreateSignalBoxes();
    void ShowFaults();
    void ShowStretch();
    void ShowParameters();
    void OnOverlayButton();

    QString path_;
    texts::Language language_;
    gimbal::TelemetryRecording recording_;
    std::optional<gimbal::TelemetryRecording> overlay_;
    QString overlay_path_;
    std::vector<QCheckBox*> boxes_;
    RecordingPlot* plot_ = nullptr;
    SpectrumView* spectrum_ = nullptr;
    QCheckBox* marks_box_ = nullptr;
    QPushButton* overlay_button_ = nullptr;
    QDoubleSpinBox* overlay_shift_ = nullptr;
    QLabel* faults_ = nullptr;
    QLabel* stretch_ = nullptr;
    QLabel* parameters_ = nullptr;
    // The stretch's samples per curve, for the spectrum.
    std::vector<std::vector<gimbal::PlotSample>> stretch_samples_;
};
