// SPDX-License-Identifier: GPL-3.0-or-later
// The host's frame cadence as the gimbal sees it. Serves a simulated gimbal (the simulator's
// core, as gimbal-sim runs it) on a pseudo-terminal for a program to connect to, and at the same
// time a bare timerfd loop on a second pseudo-terminal writes frames of the same size with the
// same period, as a reference for what this machine's scheduling allows. Both are timed at the
// receiving end. Stops after the given time or on SIGINT/SIGTERM and prints one line per link:
//
//   <link> frames=N rate=F/s p50_us=.. p99_us=.. max_us=..   (deviation from the period)

#include "flash_image.h"
#include "gimbal_simulator.h"
#include "serial_endpoint.h"
#include "thread_priority.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <span>
#include <string>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace firmware;
using namespace sim;

namespace {

using Clock = std::chrono::steady_clock;

// Gaps longer than this are pauses of the link (not yet connected), not late frames.
constexpr auto kPause = std::chrono::milliseconds(500);

// Times the completion of every frame_bytes-sized frame arriving on one descriptor.
class ArrivalLog {
public:
    ArrivalLog(std::size_t frame_bytes, std::chrono::microseconds period) : frame_bytes_(frame_bytes), period_(period)
    {}

    void Received(std::size_t count, Clock::time_point now)
    {
        bytes_ += count;
        while (bytes_ >= frame_bytes_) {
            bytes_ -= frame_bytes_;
            if (frames_ > 0 && now - last_ < kPause) {
                const auto interval = std::chrono::duration_cast<std::chrono::microseconds>(now - last_);
                deviations_.push_back(std::abs((interval - period_).count()));
                span_ += now - last_;
                ++timed_frames_;
            }
            last_ = now;
            ++frames_;
        }
    }

    void Print(const char* name) const
    {
        std::vector<long> sorted = deviations_;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&sorted](double share) {
            return sorted.empty() ? 0L
                                  : sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
        };
        const double seconds = std::chrono::duration<double>(span_).count();
        std::printf("%s frames=%zu rate=%.1f p50_us=%ld p99_us=%ld max_us=%ld\n", name, frames_,
                    seconds > 0.0 ? static_cast<double>(timed_frames_) / seconds : 0.0, at(0.5), at(0.99),
                    sorted.empty() ? 0L : sorted.back());
    }

private:
    std::size_t frame_bytes_;
    std::chrono::microseconds period_;
    std::size_t bytes_ = 0;
    std::size_t frames_ = 0;
    std::size_t timed_frames_ = 0;
    Clock::duration span_{};
    Clock::time_point last_{};
    std::vector<long> deviations_;
};

// Writes one frame per timer expiry until told to stop.
void BareSender(int slave, std::size_t frame_bytes, std::chrono::microseconds period, const std::atomic<bool>& stop)
{
    RaiseCurrentThreadToTimeCritical();
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    const long nanoseconds = static_cast<long>(period.count()) * 1000;
    const itimerspec every{{nanoseconds / 1000000000, nanoseconds % 1000000000},
                           {nanoseconds / 1000000000, nanoseconds % 1000000000}};
    timerfd_settime(timer, 0, &every, nullptr);
    const std::vector<std::uint8_t> frame(frame_bytes, 0x5A);
    while (!stop.load()) {
        std::uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations)
            continue;
        if (write(slave, frame.data(), frame.size()) < 0 && errno != EAGAIN)
            break;
    }
    close(timer);
}

bool ReadInto(int fd, ArrivalLog& log, GimbalSimulator* simulator, Clock::time_point start)
{
    std::uint8_t chunk[4096];
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0)
        return count == 0 || errno == EAGAIN || errno == EINTR;
    const auto now = Clock::now();
    log.Received(static_cast<std::size_t>(count), now);
    if (simulator != nullptr)
        simulator->Receive(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(count)),
                           std::chrono::duration_cast<SimTime>(now - start));
    return true;
}

int Usage()
{
    std::fprintf(stderr, "Usage: link_cadence NAME SECONDS FRAME_BYTES PERIOD_MS\n"
                         "Serves a simulated gimbal as NAME in the virtual-port directory.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Usage();
    const std::string name = argv[1];
    const int seconds = std::atoi(argv[2]);
    const auto frame_bytes = static_cast<std::size_t>(std::atoi(argv[3]));
    const std::chrono::microseconds period(std::atoi(argv[4]) * 1000L);
    if (seconds <= 0 || frame_bytes == 0 || period.count() <= 0)
        return Usage();

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int signal_fd = signalfd(-1, &signals, SFD_CLOEXEC);

    std::string error;
    std::optional<SerialEndpoint> gimbal = SerialEndpoint::OpenPseudoTerminal(name, &error);
    if (!gimbal) {
        std::fprintf(stderr, "link_cadence: %s\n", error.c_str());
        return 1;
    }
    int bare_master = -1;
    int bare_slave = -1;
    if (openpty(&bare_master, &bare_slave, nullptr, nullptr, nullptr) != 0) {
        std::perror("link_cadence: openpty");
        return 1;
    }
    termios raw{};
    tcgetattr(bare_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(bare_slave, TCSANOW, &raw);
    fcntl(bare_master, F_SETFL, O_NONBLOCK);
    std::printf("%s\n", gimbal->ClientPath().c_str());
    std::fflush(stdout);

    MemoryFlashStore flash;
    GimbalSimulator simulator(SimulatorConfig{}, FactoryFlashImage(), flash);
    ArrivalLog program(frame_bytes, period);
    ArrivalLog bare(frame_bytes, period);
    std::atomic<bool> stop{false};
    std::thread sender(BareSender, bare_slave, frame_bytes, period, std::cref(stop));

    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::uint8_t> outgoing;
    bool gimbal_hung_up = true;
    while (Clock::now() < end) {
        simulator.TakeDue(std::chrono::duration_cast<SimTime>(Clock::now() - start), outgoing);
        if (!outgoing.empty() && !gimbal_hung_up) {
            const ssize_t written = write(gimbal->Descriptor(), outgoing.data(), outgoing.size());
            if (written > 0)
                outgoing.erase(outgoing.begin(), outgoing.begin() + written);
        }
        if (gimbal_hung_up)
            outgoing.clear();
        // While nobody has the gimbal's port open its master reports a hang-up continuously; it
        // is looked at again every few milliseconds instead.
        pollfd fds[3] = {
            {signal_fd, POLLIN, 0}, {bare_master, POLLIN, 0}, {gimbal_hung_up ? -1 : gimbal->Descriptor(), POLLIN, 0}};
        const int timeout = gimbal_hung_up ? 5 : (simulator.NextDue() ? 1 : 100);
        if (poll(fds, 3, timeout) < 0 && errno != EINTR)
            break;
        if (fds[0].revents != 0)
            break;
        if ((fds[1].revents & POLLIN) != 0)
            ReadInto(bare_master, bare, nullptr, start);
        if ((fds[2].revents & POLLIN) != 0)
            ReadInto(gimbal->Descriptor(), program, &simulator, start);
        else if ((fds[2].revents & POLLHUP) != 0)
            gimbal_hung_up = true;
        if (gimbal_hung_up) {
            pollfd probe{gimbal->Descriptor(), POLLIN, 0};
            gimbal_hung_up = poll(&probe, 1, 0) > 0 && (probe.revents & POLLHUP) != 0 && (probe.revents & POLLIN) == 0;
        }
    }
    stop = true;
    sender.join();
    program.Print("program");
    bare.Print("bare");
    return 0;
}
