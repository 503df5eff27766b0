// SPDX-License-Identifier: GPL-3.0-or-later
// The live plot's spectrum against the gimbal-sim executable shaken at 12 Hz: the spectrum of the
// gyro lists a peak at 12.0 Hz within half a hertz. gimbalctl's recording of the same gimbal
// opens in the review window, whole, with the shaking in its spectrum.
#include "window_against_simulator.h"

#include "child_process.h"
#include "live_plot_window.h"
#include "recording_plot.h"
#include "recording_review_window.h"
#include "simulator_process.h"
#include "spectrum_view.h"
#include "telemetry_signals.h"

#include <QComboBox>
#include <QRegularExpression>

#include <csignal>
#include <string>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

// Both tests turn the spectrum's read-out into numbers with ListedPeaks and accept a peak on at
// least one of the three gyro curves. The first opens the port in the window and waits for live
// frames; the second never clicks the port button, has gimbalctl record from the link and opens
// the resulting CSV. In both, the simulator is started and its link read before the window starts.
class SpectrumEndToEndTest : public WindowAgainstSimulatorTest {};

// The peaks the read-out lists for the curve, in Hz.
std::vector<double> ListedPeaks(const QString& reading, const QString& curve)
{
    std::vector<double> peaks;
    for (const QString& line : reading.split(QLatin1Char('\n'))) {
        // The colon and space belong to the match, so that "gyr_x" does not also pick up a curve
        // whose longer name begins the same way.
        if (!line.startsWith(curve + QStringLiteral(": ")))
            continue;
        // Cuts off what precedes "peaks ", so that a frequency named earlier in the line is not
        // taken for a peak.
        const QString listed = line.mid(line.indexOf(QStringLiteral("peaks ")));
        // Just one decimal is accepted: "12.0 Hz" gives 12.0, while "12 Hz" and "12.25 Hz" give
        // nothing. A change of the read-out's format therefore shows up as missing peaks.
        QRegularExpressionMatchIterator found =
            QRegularExpression(QStringLiteral("(\\d+\\.\\d) Hz")).globalMatch(listed);
        while (found.hasNext())
            peaks.push_back(found.next().captured(1).toDouble());
    }
    return peaks;
}

TEST_F(SpectrumEndToEndTest, AGimbalShakenAtTwelveHertzShowsItInTheGyrosSpectrum)
{
    ASSERT_TRUE(simulator_.Start({"--vibration", "12:5"})) << SimulatorPath();
    const std::string link = simulator_.FirstLine();
    ASSERT_FALSE(link.empty());
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    QComboBox* ports = Controls().ComboBox(IDC_PORT_LIST);
    const int position = ports->findText(QString::fromStdString(link));
    // findText gives -1 for a link that is not in the list, and the list is searched once, without
    // waiting.
    ASSERT_GE(position, 0) << link;
    ports->setCurrentIndex(position);
    window_->OnPortListChanged();
    Controls().Button(IDC_PORT_BUTTON)->click();

    window_->OnLivePlot();
    LivePlotWindow* plot = window_->LivePlot();
    ASSERT_NE(plot, nullptr);
    plot->ShowSpectrum(true);
    SpectrumView* spectrum = plot->Spectrum();
    // Three half-overlapping segments span 2.56 + 1.28 + 1.28 = 5.12 s, well inside the 30 s
    // limit. Only gyr_x is waited for, although all three curves are searched afterwards.
    const std::size_t gyr_x = FindTelemetrySignal("gyr_x").value();
    // Three segments of 2.56 s, overlapping by half: five seconds of frames.
    ASSERT_TRUE(WaitUntil([&] { return spectrum->SpectrumOf(gyr_x).segments >= 3; }, std::chrono::seconds(30)))
        << spectrum->Reading().toStdString();

    bool found = false;
    for (const char* curve : {"gyr_x", "gyr_y", "gyr_z"}) {
        for (const double hertz : ListedPeaks(spectrum->Reading(), QString::fromLatin1(curve)))
            found = found || (hertz >= 11.5 && hertz <= 12.5);
    }
    EXPECT_TRUE(found) << spectrum->Reading().toStdString();
}

TEST_F(SpectrumEndToEndTest, AGimbalctlRecordingOpensInTheReviewWindow)
{
    ASSERT_TRUE(simulator_.Start({"--vibration", "12:5"})) << SimulatorPath();
    const std::string link = simulator_.FirstLine();
    ASSERT_FALSE(link.empty());
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const std::string csv = directory_.Path() + "/monitor.csv";
    const ChildOutcome monitor =
        RunChild(GIMBALCTL_EXECUTABLE, {"monitor", "--port", link, "--rate", "100", "--count", "600", "--csv", csv});
    ASSERT_EQ(monitor.status, 0) << monitor.err;

    RecordingReviewWindow* review = window_->OpenRecording(QString::fromStdString(csv));
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->windowTitle(), QStringLiteral("monitor.csv"));
    // Must equal the --count given to gimbalctl above.
    EXPECT_EQ(review->Recording().Lines(), 600u);
    EXPECT_EQ(review->FaultsText(), QString());
    // 600 lines at rate 100 last about 6 s, so the stretch from 0.5 to 5.9 covers 5.4 s of them.
    // The read-out is taken right after the marks are placed, with no wait, so it has to be
    // current by then.
    review->Plot()->PlaceCursor(0.5);
    review->Plot()->PlaceStretchEnd(5.9);
    bool found = false;
    for (const char* curve : {"gyr_x", "gyr_y", "gyr_z"}) {
        for (const double hertz : ListedPeaks(review->Spectrum()->Reading(), QString::fromLatin1(curve)))
            found = found || (hertz >= 11.5 && hertz <= 12.5);
    }
    EXPECT_TRUE(found) << review->Spectrum()->Reading().toStdString();
}

}  // namespace
