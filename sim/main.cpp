// SPDX-License-Identifier: GPL-3.0-or-later
// gimbal-sim: a simulated gimbal on a pseudo-terminal or a serial device. Everything the gimbal
// does lives in GimbalSimulator; this file only moves bytes and time between it and the line.

#include "flash_file.h"
#include "gimbal_simulator.h"
#include "licence_notice.h"
#include "serial_endpoint.h"
#include "sim_options.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

using namespace about;
using namespace firmware;
using namespace sim;

namespace {

constexpr int kExitPortOrFlash = 1;
constexpr int kExitUsage = 2;
constexpr int kHangUpRetryMs = 50;  // how often to look for a client while none has the port open
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kOutgoingLimit = 64 * 1024;  // a client that stops reading loses answers

// Says on stderr why a store failed; the gimbal answers it as failed.
class ReportingFlashStore : public FlashStore {
public:
    explicit ReportingFlashStore(std::string path) : file_(std::move(path)) {}

    bool Save(const FlashImage& image) override
    {
        if (file_.Save(image))
            return true;
        std::fprintf(stderr, "gimbal-sim: store failed: %s\n", file_.LastError().c_str());
        return false;
    }

private:
    FileFlashStore file_;
};

int SignalDescriptor()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

class Server {
public:
    Server(GimbalSimulator& simulator, const SerialEndpoint& port, int signal_fd)
        : simulator_(simulator)
        , port_(port)
        , signal_fd_(signal_fd)
        , start_(std::chrono::steady_clock::now())
    {}

    // Runs until a signal arrives (0) or the line fails (1).
    int Run()
    {
        for (;;) {
            if (hung_up_) {
                if (WaitForSignal(kHangUpRetryMs))
                    return 0;
                hung_up_ = PortHungUp();
                continue;
            }
            simulator_.TakeDue(Now(), outgoing_);
            if (!Flush())
                return kExitPortOrFlash;

            pollfd fds[2] = {{signal_fd_, POLLIN, 0},
                             {port_.Descriptor(), static_cast<short>(POLLIN | (outgoing_.empty() ? 0 : POLLOUT)), 0}};
            if (poll(fds, 2, Timeout()) < 0 && errno != EINTR) {
                std::perror("gimbal-sim: poll");
                return kExitPortOrFlash;
            }
            if (fds[0].revents != 0)
                return 0;
            if ((fds[1].revents & POLLIN) != 0 && !Receive())
                return kExitPortOrFlash;
            if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !HangUp())
                return kExitPortOrFlash;
        }
    }

private:
    SimTime Now() const { return std::chrono::duration_cast<SimTime>(std::chrono::steady_clock::now() - start_); }

    // Until the next queued answer falls due; no limit when nothing is queued.
    int Timeout() const
    {
        const auto due = simulator_.NextDue();
        if (!due)
            return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Now()).count();
        return static_cast<int>(std::max<long long>(0, wait));
    }

    bool Receive()
    {
        std::uint8_t chunk[kReadChunk];
        const ssize_t count = read(port_.Descriptor(), chunk, sizeof chunk);
        if (count > 0) {
            simulator_.Receive(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(count)), Now());
            return true;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (count < 0 && errno == EIO)
            return HangUp();
        std::perror("gimbal-sim: read");
        return false;
    }

    bool Flush()
    {
        if (outgoing_.size() > kOutgoingLimit)
            outgoing_.clear();
        while (!outgoing_.empty()) {
            const ssize_t written = write(port_.Descriptor(), outgoing_.data(), outgoing_.size());
            if (written > 0) {
                outgoing_.erase(outgoing_.begin(), outgoing_.begin() + written);
                continue;
            }
            if (written < 0 && (errno == EAGAIN || errno == EINTR))
                return true;
            if (written < 0 && errno == EIO)
                return HangUp();
            std::perror("gimbal-sim: write");
            return false;
        }
        return true;
    }

    // The last client closed the slave (a pseudo-terminal keeps working) or the device went away.
    bool HangUp()
    {
        if (!port_.IsPseudoTerminal()) {
            std::fprintf(stderr, "gimbal-sim: %s hung up\n", port_.ClientPath().c_str());
            return false;
        }
        hung_up_ = true;
        // Answers for the client that left are not sent to the next one.
        simulator_.DiscardQueuedAnswers();
        outgoing_.clear();
        return true;
    }

    bool PortHungUp() const
    {
        pollfd port{port_.Descriptor(), POLLIN, 0};
        return poll(&port, 1, 0) > 0 && (port.revents & POLLHUP) != 0;
    }

    bool WaitForSignal(int timeout_ms) const
    {
        pollfd signal{signal_fd_, POLLIN, 0};
        return poll(&signal, 1, timeout_ms) > 0;
    }

    GimbalSimulator& simulator_;
    const SerialEndpoint& port_;
    int signal_fd_;
    std::chrono::steady_clock::time_point start_;
    std::vector<std::uint8_t> outgoing_;
    bool hung_up_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const ParsedOptions parsed =
        ParseSimOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.options) {
        std::fprintf(stderr, "gimbal-sim: %s\nTry 'gimbal-sim --help'.\n", parsed.error.c_str());
        return kExitUsage;
    }
    const SimOptions& options = *parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? SimUsage() : VersionNotice("gimbal-sim");
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }

    FlashImage stored = FactoryFlashImage();
    std::unique_ptr<FlashStore> flash;
    if (options.flash_path.empty()) {
        flash = std::make_unique<MemoryFlashStore>();
    } else {
        std::string location_error;
        if (!CheckFlashLocation(options.flash_path, &location_error)) {
            std::fprintf(stderr, "gimbal-sim: --flash %s: %s; stores could not be kept there\n",
                         options.flash_path.c_str(), location_error.c_str());
            return kExitUsage;
        }
        LoadedFlash loaded = LoadFlashFile(options.flash_path);
        if (!loaded.image) {
            std::fprintf(stderr, "gimbal-sim: flash file %s\n", loaded.error.c_str());
            return kExitPortOrFlash;
        }
        stored = *loaded.image;
        flash = std::make_unique<ReportingFlashStore>(options.flash_path);
    }

    std::signal(SIGPIPE, SIG_IGN);
    const int signal_fd = SignalDescriptor();
    if (signal_fd < 0) {
        std::perror("gimbal-sim: signals");
        return kExitPortOrFlash;
    }

    std::string error;
    std::optional<SerialEndpoint> port = options.device_path.empty()
                                             ? SerialEndpoint::OpenPseudoTerminal(options.port_name, &error)
                                             : SerialEndpoint::OpenDevice(options.device_path, &error);
    if (!port) {
        std::fprintf(stderr, "gimbal-sim: %s\n", error.c_str());
        return kExitPortOrFlash;
    }
    std::printf("%s\n", port->ClientPath().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "gimbal-sim: serving %s; stop with Ctrl+C or SIGTERM\n", port->ClientPath().c_str());

    GimbalSimulator simulator(options.simulator, stored, *flash);
    return Server(simulator, *port, signal_fd).Run();
}
