// SPDX-License-Identifier: GPL-3.0-or-later
// The live plot window brings its plots up to date on the main window's tick while the tick runs,
// and on its own timer while the tick rests (as it does once a lost link has been announced).
// Pointing at a paused plot moves nothing and reads the time under the pointer; the wheel zooms
// about the pointer; after "Resume" the read-out follows the newest values again.
#include "live_plot_window.h"

#include "strip_charts.h"
#include "telemetry_feed.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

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

namespace {

// A paused window over a few seconds of samples: pointing at it and turning the wheel.
class LivePlotPointerTest : public testing::Test {
protected:
    LivePlotPointerTest() : window_(feed_, texts::Language::English)
    {
        window_.resize(1100, 700);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // Samples for a while, each frame with a moving roll and yaw of its own scale.
        GimbalTelemetry telemetry{};
        QElapsedTimer feeding;
        feeding.start();
        while (feeding.elapsed() < 600) {
            telemetry.roll_angle = std::sin(feeding.elapsed() / 100.0) * 10.0;
            telemetry.yaw_angle = feeding.elapsed() * 0.3;
            feed_.OnSectionWritten(TelemetrySection::kCommon, telemetry);
            feed_.OnSectionWritten(TelemetrySection::kStatus, telemetry);
            feed_.OnFrameApplied(telemetry);
            QTest::qWait(10);
        }
        const double last = feed_.Now();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Charts()->LastShown() >= last; }, 2000));
        window_.SetPaused(true);
    }

    StripCharts* Charts() const { return window_.Charts(); }
    // The middle of the first plot, at x.
    QPoint Over(int x) const { return {x, Charts()->PointOf(0, 0.0, 0.0).y()}; }
    QString ReadingTime() const { return window_.CursorReading().section(QStringLiteral(" s"), 0, 0); }

    void Wheel(QPoint at, int delta)
    {
        QWheelEvent wheel(QPointF(at), QPointF(Charts()->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Charts(), &wheel);
    }

    TelemetryFeed feed_;
    LivePlotWindow window_;
};

TEST_F(LivePlotPointerTest, PointingAtAPausedPlotMovesNothingAndReadsTheTimeUnderThePointer)
{
    const QSize size = window_.size();
    const double first = Charts()->FirstShown();
    const double last = Charts()->LastShown();
    QElapsedTimer hovering;
    hovering.start();
    for (int step = 0; hovering.elapsed() < 2000; ++step) {
        const int x = Charts()->XAt(first) + (step * 37) % (Charts()->XAt(last) - Charts()->XAt(first));
        QTest::mouseMove(Charts(), Over(x));
        QTest::qWait(20);
        ASSERT_EQ(ReadingTime(), QString::number(Charts()->TimeAt(x), 'f', 2)) << "at x " << x;
    }
    EXPECT_EQ(window_.size(), size);
    EXPECT_EQ(Charts()->FirstShown(), first);
    EXPECT_EQ(Charts()->LastShown(), last);
}

// In a narrow window the reading no longer fits its lines: it ends in "…" within them, and the
// whole of it is the read-out's tool tip.
TEST_F(LivePlotPointerTest, AReadingTooLongForTheReadOutIsElidedWithinIt)
{
    window_.resize(window_.minimumSizeHint().width(), 700);
    const QSize size = window_.size();
    QTest::mouseMove(Charts(), Over(Charts()->XAt(Charts()->LastShown()) - 5));
    auto* read_out = window_.findChild<QLabel*>(QStringLiteral("readOut"));
    ASSERT_NE(read_out, nullptr);
    EXPECT_TRUE(read_out->text().endsWith(QStringLiteral("…"))) << read_out->text().toStdString();
    EXPECT_LE(read_out->heightForWidth(read_out->width()), read_out->height());
    EXPECT_EQ(read_out->toolTip(), window_.CursorReading());
    EXPECT_EQ(window_.size(), size);
}

TEST_F(LivePlotPointerTest, AWheelStepZoomsAboutThePointer)
{
    for (const int delta : {120, -120, 120}) {
        for (const double share : {0.1, 0.5, 0.93}) {
            const int left = Charts()->XAt(Charts()->FirstShown());
            const int x = left + static_cast<int>(share * (Charts()->XAt(Charts()->LastShown()) - left));
            const double under = Charts()->TimeAt(x);
            const double span = Charts()->LastShown() - Charts()->FirstShown();
            Wheel(Over(x), delta);
            SCOPED_TRACE(testing::Message() << "delta " << delta << " at x " << x);
            const double pixel =
                (Charts()->LastShown() - Charts()->FirstShown()) / (Charts()->XAt(Charts()->LastShown()) - left);
            EXPECT_NEAR(Charts()->TimeAt(x), under, pixel);
            EXPECT_EQ(Charts()->XAt(under), x);
            EXPECT_NEAR(Charts()->LastShown() - Charts()->FirstShown(), delta > 0 ? span * 0.85 : span / 0.85,
                        2 * pixel);
        }
    }
}

// After "Resume" nothing stale stays: without a pointer the read-out is empty; under the
// pointer it reads the column's time again as the plots scroll, so a new value shows up there.
TEST_F(LivePlotPointerTest, AfterResumeTheReadOutFollowsThePlotsAgain)
{
    QTest::mouseMove(Charts(), Over(Charts()->XAt(Charts()->FirstShown()) + 5));
    ASSERT_FALSE(window_.CursorReading().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Charts(), &leave);
    window_.SetPaused(false);
    EXPECT_EQ(window_.CursorReading(), QString());

    const int x = Charts()->XAt(Charts()->LastShown()) - 2;
    QTest::mouseMove(Charts(), Over(x));
    GimbalTelemetry telemetry{};
    telemetry.roll_angle = 12.34;
    feed_.OnSectionWritten(TelemetrySection::kCommon, telemetry);
    feed_.OnFrameApplied(telemetry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_.CursorReading().contains(QStringLiteral("roll 12.34°")); }, 3000))
        << window_.CursorReading().toStdString();
    window_.SetPaused(true);
    EXPECT_EQ(ReadingTime(), QString::number(Charts()->TimeAt(x), 'f', 2));
}

}  // namespace
