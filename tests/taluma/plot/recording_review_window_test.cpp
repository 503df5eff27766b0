// SPDX-License-Identifier: GPL-3.0-or-later
// The review window over recordings written as the programs write them: what it could not read,
// named, with the rest shown; a stretch's figures and spectrum; the event marks; an overlay and
// the parameters that differ.
#include "recording_review_window.h"

#include "recording_plot.h"
#include "recording_side_files.h"
#include "spectrum_view.h"
#include "telemetry_columns.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTest>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

using namespace gimbal;

namespace {

const std::size_t kGyrX = FindTelemetrySignal("gyr_x").value();

// Seconds of lines at 100 a second; gyr_x rings at 8 Hz with the amplitude.
std::string Recording(double seconds, double amplitude)
{
    std::string text = TelemetryCsvHeader() + "\n";
    for (int line = 0; line < static_cast<int>(seconds * 100); ++line) {
        TelemetryRecord record;
        record.seconds = line / 100.0;
        record.telemetry.gyr_x = amplitude * std::sin(2.0 * std::numbers::pi * 8.0 * record.seconds);
        record.carried = {.common = true, .status = true, .cells = true};
        record.link_alive = true;
        text += TelemetryCsvLine(record) + "\n";
    }
    return text;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Parameters(double kp)
{
    ParameterSet parameters;
    parameters.SetReal(ParameterKey("m_roll_pid_kp"), kp);
    return RecordingParameterFileText(parameters);
}

}  // namespace

TEST(RecordingReviewWindow, ACutLastLineAndAMissingColumnAreNamedAndTheRestIsShown)
{
    TemporaryFolder folder;
    std::string text = Recording(3.0, 10.0);
    text += text.substr(text.rfind('\n', text.size() - 2) + 1, 20);  // a last line cut short
    // An older recording without the cell columns and gyr_z.
    const std::string header = TelemetryCsvHeader();
    std::string older = text;
    const std::size_t gyr_z = older.find(",gyr_z");
    older.replace(gyr_z, 6, ",old_z");
    Write(folder.File("cut.csv"), older);

    RecordingReviewWindow window(QString::fromStdString(folder.File("cut.csv")), texts::Language::English);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("cut.csv"));
    EXPECT_EQ(window.Recording().Lines(), 300u);
    EXPECT_EQ(window.FaultsText(), QStringLiteral("Columns missing: gyr_z; 1 lines unreadable (302)"));
    EXPECT_FALSE(window.SignalBox(FindTelemetrySignal("gyr_z").value())->isEnabled());
    EXPECT_TRUE(window.SignalBox(kGyrX)->isChecked());

    RecordingReviewWindow missing(QString::fromStdString(folder.File("none.csv")), texts::Language::English);
    EXPECT_EQ(missing.Recording().Lines(), 0u);
    EXPECT_EQ(missing.FaultsText(), QStringLiteral("Not a telemetry recording: it has no seconds column"));
}

// Two cursors choose a stretch: its figures per curve and its spectrum; the event marks come
// from the events file and can be hidden.
TEST(RecordingReviewWindow, AStretchHasItsFiguresAndItsSpectrumAndTheMarksCanBeHidden)
{
    TemporaryFolder folder;
    Write(folder.File("ring.csv"), Recording(20.0, 10.0));
    RecordingEvents events("2027-01-04T10:55:00.000Z");
    events.LinkLost(4.0);
    Write(folder.File("ring.events.csv"), events.Text());
    RecordingReviewWindow window(QString::fromStdString(folder.File("ring.csv")), texts::Language::English);
    window.resize(1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal)
        window.SignalBox(signal)->setChecked(signal == kGyrX);

    RecordingPlot* plot = window.Plot();
    plot->ZoomTime(0.5, 5.0);
    EXPECT_NEAR(plot->LastShown() - plot->FirstShown(), 19.99 / 2.0, 0.01);
    plot->PlaceCursor(2.0);
    plot->PlaceStretchEnd(12.0);
    const QString stretch = window.StretchText();
    EXPECT_TRUE(stretch.startsWith(QStringLiteral("Stretch: 2.00 s to 12.00 s (10.00 s)"))) << stretch.toStdString();
    // A sine of amplitude 10: mean 0, RMS 10 / √2, peak-to-peak 20.
    EXPECT_TRUE(stretch.contains(QStringLiteral("gyr_x: mean 0.0°/s, RMS 7.1°/s, peak-to-peak 20.0°/s")))
        << stretch.toStdString();
    const Spectrum& spectrum = window.Spectrum()->SpectrumOf(kGyrX);
    ASSERT_FALSE(spectrum.peaks.empty());
    EXPECT_NEAR(spectrum.peaks[0].hertz, 8.0, spectrum.resolution);
    EXPECT_NEAR(spectrum.peaks[0].amplitude, 10.0, 1.0);

    // The mark at 4 s is drawn where it lies, and not once hidden.
    plot->ShowTimes(2.0, 6.0);
    const int x = plot->ColumnOf(4.0);
    const auto mark_drawn = [&] {
        const QImage image = plot->grab().toImage();
        int marked = 0;
        for (int y = RecordingPlot::kOverviewHeight + 10; y < image.height() - 30; ++y)
            marked += QColor(image.pixel(x, y)) == QColor(150, 90, 0);
        return marked;
    };
    EXPECT_GT(mark_drawn(), 10);
    window.EventMarksBox()->setChecked(false);
    EXPECT_EQ(mark_drawn(), 0);
}

// Before and after an upload of a higher KP: the second recording overlaid, aligned at its start
// or shifted, and the KP listed with both values.
TEST(RecordingReviewWindow, AnOverlaidRecordingListsTheGainsThatDiffer)
{
    TemporaryFolder folder;
    Write(folder.File("before.csv"), Recording(5.0, 10.0));
    Write(folder.File("before.qzpf"), Parameters(20));
    Write(folder.File("after.csv"), Recording(5.0, 3.0));
    Write(folder.File("after.qzpf"), Parameters(35));
    RecordingReviewWindow window(QString::fromStdString(folder.File("before.csv")), texts::Language::English);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.ParametersText().isEmpty());
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal)
        window.SignalBox(signal)->setChecked(signal == kGyrX);
    const QImage alone = window.Plot()->grab().toImage();

    window.Overlay(QString::fromStdString(folder.File("after.csv")));
    ASSERT_TRUE(window.HasOverlay());
    EXPECT_EQ(window.ParametersText(),
              QStringLiteral("Parameters that differ (this recording / the overlay): m_roll_pid_kp 20 / 35"));
    EXPECT_EQ(window.OverlayShift()->value(), 0.0);
    const QImage overlaid = window.Plot()->grab().toImage();
    EXPECT_NE(overlaid, alone);
    window.OverlayShift()->setValue(1.5);
    EXPECT_NE(window.Plot()->grab().toImage(), overlaid);

    // An overlay without its parameter file says so.
    Write(folder.File("bare.csv"), Recording(1.0, 1.0));
    window.Overlay(QString::fromStdString(folder.File("bare.csv")));
    EXPECT_EQ(window.ParametersText(), QStringLiteral("No parameter file beside bare.qzpf"));
}
