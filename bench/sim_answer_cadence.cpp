// SPDX-License-Identifier: GPL-3.0-or-later
// gimbal-sim's answers as a host sees them. Opens the simulator's port, sends it an 80-byte
// status or cell request every 10 ms from a timerfd thread at raised priority, as Taluma does, and
// times every answer where it arrives. Stops after the given time and prints one line:
//
//   answers=N rate=F/s p50_us=.. p99_us=.. max_us=.. latency_p50_us=.. latency_p99_us=..
//
// (the deviations of the intervals between answers from 10 ms, and the time from each request to
// its answer).

#include "frame_crc16.h"
#include "thread_priority.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kFrameBytes = 80;
constexpr auto kPeriod = std::chrono::milliseconds(10);

long Percentile(std::vector<long> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The requests' send times, in order, for the answers to be matched against.
struct SendLog {
    std::mutex lock;
    std::vector<Clock::time_point> times;
};

void Sender(int fd, SendLog& log, const std::atomic<bool>& stop)
{
    RaiseCurrentThreadToTimeCritical();
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    const long nanoseconds = std::chrono::nanoseconds(kPeriod).count();
    const itimerspec every{{0, nanoseconds}, {0, nanoseconds}};
    timerfd_settime(timer, 0, &every, nullptr);
    std::array<std::uint8_t, kFrameBytes> frame{};
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    std::uint8_t mode = 33;
    while (!stop.load()) {
        std::uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations)
            continue;
        frame[24] = mode;
        mode = mode == 33 ? 34 : 33;
        checks::SealFrameCrc(frame);
        {
            std::lock_guard<std::mutex> hold(log.lock);
            log.times.push_back(Clock::now());
        }
        if (write(fd, frame.data(), frame.size()) < 0 && errno != EAGAIN)
            break;
    }
    close(timer);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "Usage: sim_answer_cadence PORT SECONDS\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("sim_answer_cadence: open");
        return 1;
    }
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);

    SendLog log;
    std::atomic<bool> stop{false};
    std::thread sender(Sender, fd, std::ref(log), std::cref(stop));
    const auto end = Clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    std::size_t pending = 0;  // bytes of the answer under way
    std::size_t answers = 0;
    Clock::time_point first{};
    Clock::time_point last{};
    std::vector<long> deviations;
    std::vector<long> latencies;
    while (Clock::now() < end) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        std::uint8_t chunk[4096];
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count <= 0)
            continue;
        const auto now = Clock::now();
        pending += static_cast<std::size_t>(count);
        while (pending >= kFrameBytes) {
            pending -= kFrameBytes;
            if (answers > 0) {
                const auto interval = std::chrono::duration_cast<std::chrono::microseconds>(now - last);
                deviations.push_back(std::abs((interval - kPeriod).count()));
            }
            {
                std::lock_guard<std::mutex> hold(log.lock);
                if (answers < log.times.size())
                    latencies.push_back(
                        std::chrono::duration_cast<std::chrono::microseconds>(now - log.times[answers]).count());
            }
            if (answers == 0)
                first = now;
            last = now;
            ++answers;
        }
    }
    stop = true;
    sender.join();
    const double seconds = std::chrono::duration<double>(last - first).count();
    std::printf("answers=%zu rate=%.1f p50_us=%ld p99_us=%ld max_us=%ld latency_p50_us=%ld latency_p99_us=%ld\n",
                answers, seconds > 0.0 ? static_cast<double>(answers - 1) / seconds : 0.0, Percentile(deviations, 0.5),
                Percentile(deviations, 0.99),
                deviations.empty() ? 0L : *std::max_element(deviations.begin(), deviations.end()),
                Percentile(latencies, 0.5), Percentile(latencies, 0.99));
    close(fd);
    return 0;
}
