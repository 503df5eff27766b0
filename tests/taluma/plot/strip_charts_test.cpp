// SPDX-License-Identifier: GPL-3.0-or-later
// The strip charts drawn from a history the test fills: every column a curve passes is drawn,
// nothing is drawn where the link was lost, and what scrolling leaves on the screen is what
// drawing the charts whole draws, with no time label cut at the edges.
#include "strip_charts.h"

#include "telemetry_signals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <cmath>

using namespace gimbal;

namespace {

const std::size_t kRoll = FindTelemetrySignal("roll").value();
const std::size_t kAccX = FindTelemetrySignal("acc_x").value();

// Two groups: the attitude (roll, pitch, yaw) and everything else.
std::vector<StripCharts::Curve> TwoGroups()
{
    std::vector<StripCharts::Curve> curves;
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal)
        curves.push_back({signal < 3 ? 0u : 1u, signal == kRoll   ? QColor(200, 30, 30)
                                                : signal == kAccX ? QColor(20, 130, 20)
                                                                  : QColor(30, 60, 210)});
    return curves;
}

class StripChartsTest : public testing::Test {
protected:
    StripChartsTest()
        : charts_(history_, {{QStringLiteral("Attitude"), {}}, {QStringLiteral("Other"), {}}}, TwoGroups())
    {
        charts_.resize(700, 400);
        charts_.show();
    }

    // Frames every 10 ms from first to last: the common section each time, the status section
    // every other one, as the gimbal sends them; roll and acc_x move slowly, clear of the other
    // curves of their plots, which stay at zero.
    void Feed(double first, double last)
    {
        for (double seconds = first; seconds <= last; seconds += 0.01) {
            GimbalTelemetry telemetry{};
            telemetry.roll_angle = 30.0 + 20.0 * std::sin(seconds * 0.7);
            telemetry.acc_x = 5.0 + 0.8 * std::cos(seconds * 0.4);
            history_.Record(seconds, TelemetrySection::kCommon, telemetry);
            if (std::lround(seconds * 100.0) % 2 == 0)
                history_.Record(seconds, TelemetrySection::kStatus, telemetry);
        }
    }

    // Columns from first_x to last_x in which the curve has no pixel within its plot.
    std::vector<int> EmptyColumns(const QImage& image, std::size_t curve, std::size_t group, int first_x,
                                  int last_x) const
    {
        const ValueRange range = charts_.Range(group);
        const int top = charts_.PointOf(curve, 0.0, range.upper).y();
        const int bottom = charts_.PointOf(curve, 0.0, range.lower).y();
        std::vector<int> empty;
        for (int x = first_x; x <= last_x; ++x) {
            bool drawn = false;
            for (int y = top; y <= bottom && !drawn; ++y)
                drawn = QColor(image.pixel(x, y)) == charts_.CurveColour(curve);
            if (!drawn)
                empty.push_back(x);
        }
        return empty;
    }

    TelemetryHistory history_;
    StripCharts charts_;
};

TEST_F(StripChartsTest, EveryColumnACurvePassesIsDrawnAndNoneWhereTheLinkWasLost)
{
    Feed(0.0, 4.0);
    history_.MarkLinkLost(4.0);
    Feed(5.0, 9.995);
    charts_.Follow(10.0, 10.0);
    const QImage image = charts_.grab().toImage();

    for (const auto& [curve, group] : {std::pair{kRoll, 0u}, std::pair{kAccX, 1u}}) {
        SCOPED_TRACE(kTelemetrySignals[curve].name.data());
        const int start = charts_.PointOf(curve, 0.0, 0.0).x();
        // The last sample before the loss, and the gap's mark after it.
        const PlotSampleSpans before = history_.Signal(curve).Between(3.9, 4.0);
        ASSERT_TRUE(std::isnan(before[before.size() - 1].value));
        const int lost = charts_.PointOf(curve, before[before.size() - 2].seconds, 0.0).x();
        const int back = charts_.PointOf(curve, 5.0, 0.0).x();
        const int end = charts_.PointOf(curve, 9.98, 0.0).x();
        EXPECT_EQ(EmptyColumns(image, curve, group, start, lost), std::vector<int>{});
        EXPECT_EQ(EmptyColumns(image, curve, group, back, end), std::vector<int>{});
        EXPECT_EQ(EmptyColumns(image, curve, group, lost + 1, back - 1).size(),
                  static_cast<std::size_t>(back - lost - 1));
    }
}

TEST_F(StripChartsTest, ScrollingLeavesOnTheScreenWhatDrawingWholeDraws)
{
    Feed(0.0, 6.0);
    charts_.Follow(6.0, 5.0);
    QApplication::processEvents();
    double now = 6.0;
    for (int step = 0; step < 30; ++step) {
        Feed(now + 0.01, now + 0.1);
        now += 0.1;
        charts_.Follow(now, 5.0);
        QApplication::processEvents();
    }
    const QImage whole = charts_.grab().toImage();
    const QImage screen = charts_.screen()->grabWindow(charts_.winId()).toImage().convertToFormat(whole.format());
    ASSERT_EQ(screen.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            differing += whole.pixel(x, y) != screen.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// A time label is drawn whole or not at all: nothing of one touches the edges of the strip
// beneath the plots, however the plots scrolled.
TEST_F(StripChartsTest, TimeLabelsAreNeverCutAtTheEdges)
{
    Feed(0.0, 6.0);
    double now = 6.0;
    const QRgb background = charts_.palette().color(QPalette::Window).rgb();
    for (int step = 0; step < 40; ++step) {
        Feed(now + 0.01, now + 0.037);
        now += 0.037;
        charts_.Follow(now, 5.0);
        QApplication::processEvents();
        const QImage screen =
            charts_.screen()->grabWindow(charts_.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const int left = charts_.XAt(charts_.FirstShown());
        const int strip_top = charts_.PointOf(kAccX, 0.0, charts_.Range(1).lower).y() + charts_.fontMetrics().height();
        ASSERT_LT(strip_top, screen.height() - charts_.fontMetrics().height() / 2);
        for (int y = strip_top; y < screen.height(); ++y) {
            ASSERT_EQ(screen.pixel(left, y), background) << "step " << step << ", left edge, y " << y;
            ASSERT_EQ(screen.pixel(screen.width() - 1, y), background) << "step " << step << ", right edge, y " << y;
        }
    }
}

}  // namespace
