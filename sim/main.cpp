// SPDX-License-Identifier: GPL-3.0-or-later
// gimbal-sim: a simulated gimbal on a pseudo-terminal or a serial device. Everything the gimbal
// does lives in GimbalSimulator; this file only moves bytes and time between it and the line.

#include "flash_file.h"
#include "gimbal_simulator.h"
#include "licence_notice.h"
#include "line_queue.h"
#include "port_presence.h"
#include "serial_endpoint.h"
#include "sim_options.h"
#include "virtual_ports.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <span>
#include <sys/signalfd.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace about;
using namespace firmware;
using namespace sim;

namespace {

constexpr int kExitPortOrFlash = 1;
constexpr int kExitUsage = 2;
constexpr int kHangUpRetryMs = 50;  // how often to look for a client while none has the port open
// The gimbal moves on while nobody asks: at least this often its motion is brought up to date,
// so a frame after a long silence never waits for minutes of it to be worked through.
constexpr int kMotionCatchUpMs = 100;
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kOutgoingLimit = 64 * 1024;  // a client that stops reading loses answers
// Received bytes held back by a paced line; beyond this the client's writes wait, as they do on a
// real port whose line is slower than the program that writes to it.
constexpr std::size_t kIncomingLimit = 4096;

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

// The path goes to standard output for whoever started the simulator, one line each time.
void Announce(const SerialEndpoint& port)
{
    std::printf("%s\n", port.ClientPath().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "gimbal-sim: serving %s; stop with Ctrl+C or SIGTERM\n", port.ClientPath().c_str());
}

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
    Server(GimbalSimulator& simulator, SerialEndpoint port, const SimOptions& options, int signal_fd)
        : simulator_(simulator)
        , port_(std::move(port))
        , presence_(options.presence, options.port_name)
        , signal_fd_(signal_fd)
        , start_(std::chrono::steady_clock::now())
        , incoming_(Budget(options.baud))
        , outgoing_(Budget(options.baud))
    {}

    // Runs until a signal arrives (0) or the line fails (1).
    int Run()
    {
        for (;;) {
            const SimTime now = Now();
            simulator_.Advance(now);
            if (port_ && !hung_up_) {
                Deliver(now);
                simulator_.TakeDue(now, due_);
                outgoing_.Append(due_);
                due_.clear();
                if (!Flush(now))
                    return kExitPortOrFlash;
            }
            if (!ChangePresence(now))
                return kExitPortOrFlash;

            if (!port_ || hung_up_) {
                int timeout = TimeUntil(presence_.NextChange());
                const int retry = port_ ? kHangUpRetryMs : kMotionCatchUpMs;
                timeout = timeout < 0 ? retry : std::min(timeout, retry);
                if (WaitForSignal(timeout))
                    return 0;
                if (port_)
                    hung_up_ = PortHungUp();
                continue;
            }
            // Bytes the line would let through are still there: the client's side is full.
            const std::optional<SimTime> write_at = outgoing_.ReadyAt();
            const bool write_waits = write_at && *write_at <= now;
            short port_events = write_waits ? POLLOUT : 0;
            if (incoming_.Size() < kIncomingLimit)
                port_events |= POLLIN;
            pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {port_->Descriptor(), port_events, 0}};
            if (poll(fds, 2, Timeout(write_waits)) < 0 && errno != EINTR) {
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
    static std::optional<LineBudget> Budget(std::uint32_t baud)
    {
        if (baud == 0)
            return std::nullopt;
        return LineBudget::ForLine(baud, SimTime{0});
    }

    SimTime Now() const { return std::chrono::duration_cast<SimTime>(std::chrono::steady_clock::now() - start_); }

    // Milliseconds until `when`, rounded up; -1 (no limit) for nothing.
    int TimeUntil(std::optional<SimTime> when) const
    {
        if (!when)
            return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*when - Now()).count();
        return static_cast<int>(std::max<long long>(0, wait));
    }

    // Until the next queued answer falls due, a paced byte may pass or the port changes; no limit
    // when none of these is waiting. A write that waits for room is woken by poll instead.
    int Timeout(bool write_waits) const
    {
        std::optional<SimTime> next = presence_.NextChange();
        const auto earliest = [&next](std::optional<SimTime> when) {
            if (when && (!next || *when < *next))
                next = when;
        };
        earliest(simulator_.NextDue());
        earliest(incoming_.ReadyAt());
        if (!write_waits)
            earliest(outgoing_.ReadyAt());
        const int timeout = TimeUntil(next);
        return timeout < 0 ? kMotionCatchUpMs : std::min(timeout, kMotionCatchUpMs);
    }

    // Hands the received bytes to the gimbal as fast as the line lets them through. One at a time,
    // because the port may vanish the moment the gimbal enters its boot loader, and the bytes
    // after the request then never reach it.
    void Deliver(SimTime now)
    {
        const std::span<const std::uint8_t> ready = incoming_.Ready(now);
        std::size_t taken = 0;
        while (taken < ready.size()) {
            const bool was_in_boot_loader = simulator_.InBootLoader();
            simulator_.Receive(ready.subspan(taken++, 1), now);
            if (!was_in_boot_loader && simulator_.InBootLoader() && presence_.BootLoaderEntered())
                break;
        }
        incoming_.Consume(taken);
    }

    bool Receive()
    {
        std::uint8_t chunk[kReadChunk];
        const std::size_t room = std::min(sizeof chunk, kIncomingLimit - incoming_.Size());
        const ssize_t count = read(port_->Descriptor(), chunk, room);
        if (count > 0) {
            incoming_.Append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(count)));
            return true;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (count < 0 && errno == EIO)
            return HangUp();
        std::perror("gimbal-sim: read");
        return false;
    }

    bool Flush(SimTime now)
    {
        if (outgoing_.Size() > kOutgoingLimit)
            outgoing_.Clear();
        for (;;) {
            const std::span<const std::uint8_t> ready = outgoing_.Ready(now);
            if (ready.empty())
                return true;
            const ssize_t written = write(port_->Descriptor(), ready.data(), ready.size());
            if (written > 0) {
                outgoing_.Consume(static_cast<std::size_t>(written));
                continue;
            }
            if (written < 0 && (errno == EAGAIN || errno == EINTR))
                return true;
            if (written < 0 && errno == EIO)
                return HangUp();
            std::perror("gimbal-sim: write");
            return false;
        }
    }

    // The last client closed the slave (a pseudo-terminal keeps working) or the device went away.
    bool HangUp()
    {
        if (!port_->IsPseudoTerminal()) {
            std::fprintf(stderr, "gimbal-sim: %s hung up\n", port_->ClientPath().c_str());
            return false;
        }
        hung_up_ = true;
        // Bytes of the client that left, and answers for it, are not passed on to the next one.
        DropLineBytes();
        return true;
    }

    void DropLineBytes()
    {
        simulator_.DiscardQueuedAnswers();
        incoming_.Clear();
        outgoing_.Clear();
    }

    bool ChangePresence(SimTime now)
    {
        switch (presence_.Due(now)) {
        case PortPresence::Change::None:
            return true;
        case PortPresence::Change::Vanish:
            // The link goes first, so a client that sees the hang-up no longer finds it; closing
            // the master, the only descriptor of this pseudo-terminal, hangs the client up.
            port_.reset();
            hung_up_ = false;
            DropLineBytes();
            std::fprintf(stderr, "gimbal-sim: port vanished; it comes back as %s/%s\n",
                         host::VirtualPortDirectory().c_str(), presence_.Name().c_str());
            return true;
        case PortPresence::Change::Return: {
            std::string error;
            port_ = SerialEndpoint::OpenPseudoTerminal(presence_.Name(), &error);
            if (!port_) {
                std::fprintf(stderr, "gimbal-sim: %s\n", error.c_str());
                return false;
            }
            Announce(*port_);
            return true;
        }
        }
        return true;
    }

    bool PortHungUp() const
    {
        pollfd port{port_->Descriptor(), POLLIN, 0};
        return poll(&port, 1, 0) > 0 && (port.revents & POLLHUP) != 0;
    }

    bool WaitForSignal(int timeout_ms) const
    {
        pollfd signal{signal_fd_, POLLIN, 0};
        return poll(&signal, 1, timeout_ms) > 0;
    }

    GimbalSimulator& simulator_;
    std::optional<SerialEndpoint> port_;  // nothing while the port has vanished
    PortPresence presence_;
    int signal_fd_;
    std::chrono::steady_clock::time_point start_;
    LineQueue incoming_;
    LineQueue outgoing_;
    std::vector<std::uint8_t> due_;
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
    Announce(*port);

    GimbalSimulator simulator(options.simulator, stored, *flash);
    return Server(simulator, std::move(*port), options, signal_fd).Run();
}
