// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_bench.h"

#include "telemetry_history.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

using gimbal::FindTelemetrySignal;
using gimbal::GimbalTelemetry;
using gimbal::TelemetryHistory;
using gimbal::TelemetrySection;

namespace {

// The lookup result is unwrapped without a check of its own, so every name passed here has to be
// in the signal table.
std::size_t Row(const char* name)
{
    return FindTelemetrySignal(name).value();
}

// Every 15 s the link is lost for one second.
constexpr double kLossEverySeconds = 15.0;
constexpr double kLossSeconds = 1.0;

// The loss is the last second of each period: 13.99 is connected, 14.0 is lost, and 29.5 is lost
// because its remainder is 14.5.
bool LinkLostAt(double seconds)
{
    return std::fmod(seconds, kLossEverySeconds) >= kLossEverySeconds - kLossSeconds;
}

// Slow swings with a little noise, as a gimbal held by hand reports them; noise makes every
// pixel column of a curve differ, so no library can draw it as a few straight lines.
class TelemetryFeed {
public:
    // Generates every 10 ms step not yet produced, up to and including the given time. next_
    // persists between calls, so a late timer tick catches up on the steps it missed, and a call
    // with an earlier time adds nothing.
    void FillUntil(TelemetryHistory& history, double seconds)
    {
        for (; next_ <= seconds; next_ += 0.01) {
            if (LinkLostAt(next_)) {
                // A lost step is marked at its own time and records no sample, but next_ still
                // advances, so the signals resume at the right time afterwards.
                history.MarkLinkLost(next_);
                continue;
            }
            const double t = next_;
            telemetry_.roll_angle = 20.0 * std::sin(t * 0.9) + Noise(0.5);
            telemetry_.pitch_angle = 15.0 * std::sin(t * 0.6 + 1.0) + Noise(0.5);
            telemetry_.yaw_angle = 180.0 + 90.0 * std::sin(t * 0.2) + Noise(0.5);
            telemetry_.gyr_x = 18.0 * std::cos(t * 0.9) + Noise(3.0);
            telemetry_.gyr_y = 9.0 * std::cos(t * 0.6 + 1.0) + Noise(3.0);
            telemetry_.gyr_z = 18.0 * std::cos(t * 0.2) + Noise(3.0);
            // These reuse the noisy angles above, so they must be set after them. Roll stays
            // within 20.25 of zero, which keeps angle_1 between 159.75 and 200.25.
            telemetry_.angle_1 = 180.0 + telemetry_.roll_angle;
            telemetry_.angle_2 = 180.0 + telemetry_.pitch_angle;
            telemetry_.angle_3 = telemetry_.yaw_angle;
            telemetry_.temperature = 40.0 + 5.0 * std::sin(t * 0.05) + Noise(0.2);
            // Both sections get the same time and values, so signals filed under either one
            // advance together.
            history.Record(t, TelemetrySection::kCommon, telemetry_);
            history.Record(t, TelemetrySection::kStatus, telemetry_);
        }
    }

private:
    double Noise(double amplitude)
    {
        // A linear congruential step that relies on unsigned 64-bit wrap-around. The top 53 bits
        // are scaled to 0 up to but not including 1, then centred: Noise(3.0) lies between -1.5
        // and 1.5. The fixed starting state gives every run the same sequence.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return amplitude * (double(state_ >> 11) / double(1ull << 53) - 0.5);
    }

    double next_ = 0.0;
    std::uint64_t state_ = 1;
    GimbalTelemetry telemetry_;
};

// RingHistory reinterprets the ring's samples as BenchSample, so size and member position must
// agree; a change to either struct stops the build here.
static_assert(sizeof(BenchSample) == sizeof(gimbal::PlotSample) &&
              offsetof(BenchSample, value) == offsetof(gimbal::PlotSample, value));

class RingHistory : public BenchHistory {
public:
    TelemetryHistory history;

    // Hands out pointers into the ring's two parts without copying. They are meant for use
    // straight away, as later recording may overwrite what they point to.
    BenchWindow Window(std::size_t row, double first, double last) const override
    {
        const gimbal::PlotSampleSpans spans = history.Signal(row).Between(first, last);
        return {reinterpret_cast<const BenchSample*>(spans.first.data()), spans.first.size(),
                reinterpret_cast<const BenchSample*>(spans.second.data()), spans.second.size()};
    }
};

// Counts paint events on the widget it is installed on. The base class filter returns false, so
// the event still reaches the widget and is painted as usual.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// User plus system time of the whole process, so a library's worker threads are included.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Linux reports ru_maxrss in kilobytes. It is the peak since the process started, so start-up and
// warm-up count too.
double PeakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

// Built on the first call and shared afterwards. The fixed ranges have to contain what
// TelemetryFeed generates: yaw, for instance, reaches 270.25 against an upper limit of 280.
const std::array<PlotGroup, 3>& BenchGroups()
{
    static const std::array<PlotGroup, 3> groups{{
        {"Attitude", {Row("roll"), Row("pitch"), Row("yaw")}, -40.0, 280.0},
        {"Gyro", {Row("gyr_x"), Row("gyr_y"), Row("gyr_z")}, -25.0, 25.0},
        {"Angles, temperature", {Row("angle_1"), Row("angle_2"), Row("angle_3"), Row("temperature")}, 0.0, 280.0},
    }};
    return groups;
}

// Usage: <program> [seconds to measure] [screenshot.png]
int RunPlotBench(int argc, char** argv, const char* library, PlotsUnderTest* (*make_plots)())
{
    QApplication application(argc, argv);
    const double measured_seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const QString screenshot = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    constexpr double kWarmUpSeconds = 3.0;

    auto rings = std::make_unique<RingHistory>();
    TelemetryHistory& history = rings->history;
    TelemetryFeed feed;
    // The window starts full: 60 s already recorded.
    const double recorded_before = TelemetryHistory::kLongestWindowSeconds;
    // Filling before the window exists keeps this burst of recording out of the measured interval.
    feed.FillUntil(history, recorded_before);

    std::unique_ptr<PlotsUnderTest> plots(make_plots());
    QWidget* window = plots->Widget();
    window->resize(1200, 900);
    window->show();
    PaintCounter counter;
    plots->PaintedWidget()->installEventFilter(&counter);

    QElapsedTimer clock;
    clock.start();
    // Bench time continues from the end of the pre-filled history, so the first live samples
    // follow it without a jump.
    const auto now = [&] { return recorded_before + double(clock.nsecsElapsed()) / 1e9; };

    QTimer feed_timer;
    feed_timer.setTimerType(Qt::PreciseTimer);
    // The lambdas here capture locals by reference; they run only inside exec() below, while those
    // locals are alive.
    QObject::connect(&feed_timer, &QTimer::timeout, [&] { feed.FillUntil(history, now()); });
    feed_timer.start(10);

    QTimer repaint_timer;
    repaint_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repaint_timer, &QTimer::timeout, [&] {
        const double last = now();
        plots->Show(*rings, last - TelemetryHistory::kLongestWindowSeconds, last);
    });
    // 16 ms asks for about 62 repaints a second; what is really painted is counted separately.
    repaint_timer.start(16);

    double cpu_start = 0.0, wall_start = 0.0;
    int paints_start = 0;
    // Takes the starting values once the warm-up is over, so the differences below leave out
    // start-up cost.
    QTimer::singleShot(int(kWarmUpSeconds * 1000), [&] {
        cpu_start = CpuSeconds();
        wall_start = now();
        paints_start = counter.paints;
    });
    QTimer::singleShot(int((kWarmUpSeconds + measured_seconds) * 1000), [&] {
        const double wall = now() - wall_start;
        const double cpu = CpuSeconds() - cpu_start;
        // CPU time is divided by the wall time really elapsed, not the requested one: 5 s of CPU
        // over 20 s prints 25. Several busy threads can push it above 100.
        std::printf("%s cpu_percent=%.2f paints_per_second=%.1f peak_rss_mb=%.1f seconds=%.1f\n", library,
                    100.0 * cpu / wall, double(counter.paints - paints_start) / wall, PeakRssMegabytes(), wall);
        std::fflush(stdout);
        // The grab renders the window again, so it comes after the figures have been taken.
        if (!screenshot.isEmpty())
            window->grab().save(screenshot);
        application.quit();
    });
    const int status = application.exec();
    // Widgets must be destroyed while the QApplication still exists.
    plots.reset();
    return status;
}
