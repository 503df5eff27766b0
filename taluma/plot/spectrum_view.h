// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "signal_ring.h"
#include "welch_spectrum.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class SpectrumPlot;

// The spectrum of the shown curves over a stretch of time: per plot group one plot of the
// amplitude spectral density (the curves' unit per √Hz, from 0 to half the sample rate) on a
// linear or logarithmic scale, each curve in its colour; beneath, per curve the sample rate and
// the resolution, or that there is too little data, and its strongest peaks as text (Hz with one
// decimal, and the amplitude); and a note on the limit of the sample rate. The segment length is
// chosen above the plots.
//
// It computes only when told (Update): the window that hosts it decides when. Window thread only.
class SpectrumView : public QWidget {
    Q_OBJECT

public:
    struct Group {
        QString title;  // with its unit
        QString unit;
    };
    struct Curve {
        std::size_t group;  // position in the groups
        QString name;
        QColor colour;
    };
    // The samples of a curve between two times.
    using Samples = std::function<gimbal::PlotSampleSpans(std::size_t curve, double first, double last)>;

    SpectrumView(Samples samples, std::vector<Group> groups, std::vector<Curve> curves, texts::Language language,
                 QWidget* parent = nullptr);
    ~SpectrumView() override;

    void SetCurveShown(std::size_t curve, bool shown);
    bool CurveShown(std::size_t curve) const { return shown_[curve]; }
    // Computes the shown curves' spectra over the times and shows them.
    void Update(double first_seconds, double last_seconds);
    // The stretch of the last Update.
    double FirstSeconds() const { return first_; }
    double LastSeconds() const { return last_; }

    const gimbal::Spectrum& SpectrumOf(std::size_t curve) const { return spectra_[curve]; }
    // The text beneath the plots: rates, resolutions and peaks.
    QString Reading() const;
    double SegmentSeconds() const;
    bool Logarithmic() const;
    QComboBox* SegmentList() const { return segment_list_; }
    QCheckBox* LogarithmicBox() const { return logarithmic_; }

private:
    QString Text(int text_number) const;
    void ShowReading();

    Samples samples_;
    std::vector<Group> groups_;
    std::vector<Curve> curves_;
    texts::Language language_;
    std::vector<bool> shown_;
    std::vector<gimbal::Spectrum> spectra_;
    gimbal::WelchSpectrum welch_;
    double first_ = 0.0;
    double last_ = 0.0;
    QComboBox* segment_list_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
    SpectrumPlot* plot_ = nullptr;
    QPlainTextEdit* reading_ = nullptr;

    friend class SpectrumPlot;
};
