// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum view: what its read-out says of each shown curve (rate, resolution, peaks, or too
// little data), its scale and segment choices; in the live plot window, "Spectrum" beside time,
// recomputed live at least twice a second and over the stretch a paused window shows.
#include "spectrum_view.h"

#include "live_plot_window.h"
#include "strip_charts.h"
#include "telemetry_feed.h"
#include "telemetry_signals.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

using namespace gimbal;

namespace {

// Samples 100 times a second from 0 to seconds of a sine of the frequency and amplitude.
std::vector<PlotSample> Sine(double hertz, double amplitude, double seconds)
{
    std::vector<PlotSample> samples;
    for (int k = 0; k < static_cast<int>(seconds * 100); ++k) {
        const double time = k / 100.0;
        samples.push_back({time, amplitude * std::sin(2.0 * std::numbers::pi * hertz * time)});
    }
    return samples;
}

PlotSampleSpans Between(const std::vector<PlotSample>& samples, double first, double last)
{
    std::size_t begin = 0;
    while (begin < samples.size() && samples[begin].seconds < first)
        ++begin;
    std::size_t end = begin;
    while (end < samples.size() && samples[end].seconds <= last)
        ++end;
    return {std::span<const PlotSample>(samples).subspan(begin, end - begin), {}};
}

}  // namespace

TEST(SpectrumView, TheReadOutGivesEachShownCurvesRatePeaksOrWhyItHasNone)
{
    const std::vector<std::vector<PlotSample>> data = {Sine(7.5, 2.0, 20.0), Sine(3.0, 1.0, 2.0), Sine(9.0, 1.0, 20.0)};
    SpectrumView view([&](std::size_t curve, double first, double last) { return Between(data[curve], first, last); },
                      {{QStringLiteral("Gyro (°/s)"), QStringLiteral("°/s")}},
                      {{0, QStringLiteral("gyr_x"), Qt::red},
                       {0, QStringLiteral("gyr_y"), Qt::green},
                       {0, QStringLiteral("gyr_z"), Qt::blue}},
                      texts::Language::English);
    view.resize(800, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.SetCurveShown(2, false);
    view.Update(0.0, 20.0);

    const QStringList lines = view.Reading().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << view.Reading().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("gyr_x: sampled at 100.0 Hz, resolution 0.39 Hz; peaks 7.5 Hz 2")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("°/s"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1],
              QStringLiteral("gyr_y: too little data: a segment needs 2.56 s without a gap, the longest is 1.99 s"));
    EXPECT_NEAR(view.SpectrumOf(0).peaks.at(0).amplitude, 2.0, 0.2);

    // The scale changes the drawing, not the figures; a shorter segment halves the resolution's
    // figure and fits the short curve.
    const QImage linear = view.grab().toImage();
    view.LogarithmicBox()->setChecked(true);
    EXPECT_NE(view.grab().toImage(), linear);
    view.SegmentList()->setCurrentIndex(0);
    EXPECT_EQ(view.SegmentSeconds(), 1.28);
    EXPECT_TRUE(view.Reading().contains(QStringLiteral("resolution 0.78 Hz"))) << view.Reading().toStdString();
    EXPECT_TRUE(view.Reading().contains(QStringLiteral("gyr_y: sampled at 100.0 Hz"))) << view.Reading().toStdString();
}

namespace {

const std::size_t kGyrX = FindTelemetrySignal("gyr_x").value();

// Frames of a 12 Hz ring in gyr_x, 100 a second, timed as they came, up to now.
void FeedRinging(TelemetryFeed& feed, double seconds, double& phase_seconds)
{
    const auto now = TelemetryFeed::Clock::now();
    const auto frames = static_cast<int>(seconds * 100);
    GimbalTelemetry telemetry{};
    for (int k = 0; k < frames; ++k) {
        const auto arrived = now - std::chrono::milliseconds(10 * (frames - k));
        phase_seconds += 0.01;
        telemetry.gyr_x = 4.0 * std::sin(2.0 * std::numbers::pi * 12.0 * phase_seconds);
        feed.OnFrameArrived(arrived);
        feed.OnSectionWritten(TelemetrySection::kCommon, telemetry);
        feed.OnFrameApplied(telemetry);
    }
}

}  // namespace

TEST(LivePlotSpectrum, BesideTimeTheSpectrumFollowsTheShownTimeLiveAndPaused)
{
    TelemetryFeed feed;
    LivePlotWindow window(feed, texts::Language::English);
    window.resize(1100, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    double phase = 0.0;
    FeedRinging(feed, 10.0, phase);

    QPushButton* spectrum_button = window.findChild<QPushButton*>(QStringLiteral("spectrumViewButton"));
    ASSERT_NE(spectrum_button, nullptr);
    EXPECT_EQ(spectrum_button->text(), QStringLiteral("Spectrum"));
    spectrum_button->click();
    ASSERT_TRUE(window.SpectrumShown());
    SpectrumView* spectrum = window.Spectrum();
    ASSERT_TRUE(spectrum->isVisible());
    EXPECT_FALSE(window.Charts()->isVisible());
    ASSERT_FALSE(spectrum->SpectrumOf(kGyrX).peaks.empty()) << spectrum->Reading().toStdString();
    EXPECT_NEAR(spectrum->SpectrumOf(kGyrX).peaks[0].hertz, 12.0, 0.2);
    EXPECT_TRUE(
        spectrum->Reading().contains(QStringLiteral("gyr_x: sampled at 100.0 Hz, resolution 0.39 Hz; peaks 12.0 Hz")))
        << spectrum->Reading().toStdString();

    // Live: recomputed over the newest time at least twice a second.
    int updates = 0;
    double last_stretch_end = spectrum->LastSeconds();
    QElapsedTimer watching;
    watching.start();
    while (watching.elapsed() < 1000) {
        FeedRinging(feed, 0.05, phase);
        QTest::qWait(50);
        if (spectrum->LastSeconds() != last_stretch_end) {
            ++updates;
            last_stretch_end = spectrum->LastSeconds();
        }
    }
    EXPECT_GE(updates, 2);

    // Paused: the stretch the plots show, also after a zoom; a hidden curve leaves the read-out.
    window.SetPaused(true);
    window.Charts()->ZoomTime(0.5, window.Charts()->LastShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spectrum->FirstSeconds() == window.Charts()->FirstShown(); }, 2000));
    EXPECT_EQ(spectrum->LastSeconds(), window.Charts()->LastShown());
    window.SignalBox(kGyrX)->setChecked(false);
    EXPECT_FALSE(spectrum->Reading().contains(QStringLiteral("gyr_x"))) << spectrum->Reading().toStdString();

    window.findChild<QPushButton*>(QStringLiteral("timeViewButton"))->click();
    EXPECT_FALSE(window.SpectrumShown());
    EXPECT_TRUE(window.Charts()->isVisible());
}
