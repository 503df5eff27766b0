// SPDX-License-Identifier: GPL-3.0-or-later
// The live plot window brings its plots up to date on the main window's tick while the tick runs,
// and on its own timer while the tick rests (as it does once a lost link has been announced).
#include "live_plot_window.h"

#include "strip_charts.h"
#include "telemetry_feed.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace gimbal;

namespace {

struct TickCase {
    const char* name;
    bool tick_runs;
};

class LivePlotRefreshTest : public testing::TestWithParam<TickCase> {};

TEST_P(LivePlotRefreshTest, ThePlotsFollowTheNewestSamples)
{
    TelemetryFeed feed;
    QTimer tick;
    tick.setInterval(10);
    if (GetParam().tick_runs)
        tick.start();
    LivePlotWindow window(feed, texts::Language::English, &tick);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Frames for half a second, then nothing: the plots must come to show the last one.
    QElapsedTimer feeding;
    feeding.start();
    GimbalTelemetry telemetry{};
    while (feeding.elapsed() < 500) {
        telemetry.roll_angle += 0.1;
        feed.OnSectionWritten(TelemetrySection::kCommon, telemetry);
        feed.OnFrameApplied(telemetry);
        QTest::qWait(10);
    }
    const double last_sample = feed.Now();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Charts()->LastShown() >= last_sample; }, 2000))
        << "shown up to " << window.Charts()->LastShown() << " s, the last sample came at " << last_sample << " s";
}

INSTANTIATE_TEST_SUITE_P(Tick, LivePlotRefreshTest,
                         testing::Values(TickCase{"Running", true}, TickCase{"Resting", false}),
                         [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

}  // namespace
