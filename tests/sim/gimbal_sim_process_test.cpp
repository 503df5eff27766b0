// SPDX-License-Identifier: GPL-3.0-or-later
// The gimbal-sim executable on a real pseudo-terminal, the way the two programs meet it.

#include "boot_entry_frame.h"
#include "boot_messages.h"
#include "boot_packet.h"
#include "frame_crc16.h"
#include "licence_notice.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "raw_terminal.h"
#include "sim_options.h"
#include "sim_test_frames.h"
#include "simulator_process.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace about;
using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(10);

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

// Writes the frames and collects `count` answer bytes, or what came before the deadline.
Bytes Talk(int fd, const Bytes& frames, std::size_t count)
{
    EXPECT_EQ(write(fd, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    const auto deadline = Clock::now() + kDeadline;
    Bytes received;
    while (received.size() < count && RemainingMs(deadline) > 0) {
        pollfd poll_fd{fd, POLLIN, 0};
        if (poll(&poll_fd, 1, RemainingMs(deadline)) <= 0)
            break;
        std::uint8_t chunk[512];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0)
            received.insert(received.end(), chunk, chunk + got);
    }
    return received;
}

void ExpectValidAnswers(const Bytes& answers)
{
    ASSERT_EQ(answers.size(), 80u + 47u);
    EXPECT_EQ(answers[0], 0x2B);
    EXPECT_EQ(answers[1], 0xE6);
    EXPECT_EQ(FrameCrc16(answers.data(), 80), 0);
    EXPECT_EQ(answers[2], 2) << "stop acknowledged";
    EXPECT_EQ(answers[5], 12) << "firmware 1.2";
    EXPECT_EQ(answers[24], 17) << "mode echoed";
    EXPECT_EQ(answers[80], 0xBE);
    EXPECT_EQ(answers[81], 0xA0);
    EXPECT_EQ(FrameCrc16(answers.data() + 80, 47), 0);
    EXPECT_EQ(answers[80 + 36], 0x99) << "command echoed";
}

Bytes BothHostFrames()
{
    Bytes frames = LinkHostFrame(2, 17);
    const Bytes sbus = SbusHostFrame(0x99);
    frames.insert(frames.end(), sbus.begin(), sbus.end());
    return frames;
}

bool LinkExists(const std::string& path)
{
    struct stat link {};
    return lstat(path.c_str(), &link) == 0;
}

// Reads and drops what comes until the port hangs up; false when it did not before the deadline.
bool WaitForHangUp(int fd)
{
    const auto deadline = Clock::now() + kDeadline;
    while (RemainingMs(deadline) > 0) {
        pollfd poll_fd{fd, POLLIN, 0};
        if (poll(&poll_fd, 1, RemainingMs(deadline)) <= 0)
            return false;
        if ((poll_fd.revents & POLLHUP) != 0)
            return true;
        std::uint8_t chunk[512];
        if (read(fd, chunk, sizeof chunk) < 0 && errno != EAGAIN)
            return false;
    }
    return false;
}

// The links that leave and enter a directory, in order, as "removed NAME" and "added NAME". Names
// that start with '.' (a link still being made) are left out. Kernel events queue up, so a change
// is never missed however late the test looks.
class DirectoryWatch {
public:
    explicit DirectoryWatch(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(fd_, directory.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO), 0)
            << directory;
    }
    ~DirectoryWatch() { close(fd_); }
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    std::vector<std::string> Changes()
    {
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        ssize_t count = 0;
        while ((count = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t offset = 0; offset < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                const std::string name = event->len > 0 ? event->name : "";
                if (!name.empty() && name.front() != '.')
                    changes_.push_back(((event->mask & (IN_DELETE | IN_MOVED_FROM)) != 0 ? "removed " : "added ") +
                                       name);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return changes_;
    }

private:
    int fd_;
    std::vector<std::string> changes_;
};

TEST(GimbalSimProcess, ServesBothProgramsOnItsLinkAndRemovesItOnSigterm)
{
    const ScopedRuntimeDirectory runtime;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start({"--name", "e2e-gimbal"})) << SimulatorPath();
    const std::string link = simulator.FirstLine();
    EXPECT_EQ(link, runtime.Path() + "/gimbal-ports/e2e-gimbal");
    struct stat target {};
    ASSERT_EQ(stat(link.c_str(), &target), 0) << link;
    EXPECT_TRUE(S_ISCHR(target.st_mode));

    const Bytes frames = BothHostFrames();
    // A client that closes and opens the port again must be answered again.
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        const int fd = OpenRawTerminal(link);
        ASSERT_GE(fd, 0) << link;
        ExpectValidAnswers(Talk(fd, frames, 80 + 47));
        close(fd);
        // Give the simulator time to notice that nobody has the port open, so the next session
        // starts from that state (the outcome must be the same either way).
        poll(nullptr, 0, 100);
    }

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
    struct stat gone {};
    EXPECT_NE(lstat(link.c_str(), &gone), 0) << "link left behind";
}

TEST(GimbalSimProcess, ServesASerialDeviceGivenByPath)
{
    // A pseudo-terminal stands in for the USB adapter: the simulator takes its slave as the
    // device, the test plays the host on the master.
    PseudoTerminal adapter(PseudoTerminal::Mode::Raw);
    const std::string device_path = adapter.slaveName();
    adapter.CloseSlave();

    const ScopedRuntimeDirectory runtime;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start({"--device", device_path}));
    EXPECT_EQ(simulator.FirstLine(), device_path);
    ExpectValidAnswers(Talk(adapter.master(), BothHostFrames(), 80 + 47));

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
}

TEST(GimbalSimProcess, PacedAt115200AnswersEveryFrameButNoFasterThanTheLineCarriesThem)
{
    const ScopedRuntimeDirectory runtime;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start({"--name", "e2e-paced", "--baud", "115200"}));
    const std::string link = simulator.FirstLine();
    const int fd = OpenRawTerminal(link);
    ASSERT_GE(fd, 0) << link;

    constexpr std::size_t kFrames = 40;
    Bytes frames;
    for (std::size_t i = 0; i < kFrames; ++i) {
        const Bytes frame = LinkHostFrame(2, 17);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    const auto start = Clock::now();
    const Bytes answers = Talk(fd, frames, kFrames * 80);
    const auto elapsed = Clock::now() - start;
    ASSERT_EQ(answers.size(), kFrames * 80);
    for (std::size_t i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i * 80], 0x2B);
        EXPECT_EQ(FrameCrc16(answers.data() + i * 80, 80), 0);
    }
    // 3200 bytes take 278 ms at 11520 bytes/s; the last frame is not even taken in before all but
    // the line's 34-byte burst have passed. Only a bound from below, which no slow machine breaks.
    EXPECT_GE(elapsed, std::chrono::milliseconds(250));
    close(fd);
    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
}

TEST(GimbalSimProcess, VanishesOnceLikeAPulledAdapterAndComesBackUnderItsName)
{
    const ScopedRuntimeDirectory runtime;
    SimulatorProcess simulator;
    // Three seconds leave ample time to be answered before the port vanishes.
    ASSERT_TRUE(simulator.Start({"--name", "e2e-replug", "--vanish-after", "3", "--return-after", "0.5"}));
    const std::string link = simulator.FirstLine();
    ASSERT_EQ(link, runtime.Path() + "/gimbal-ports/e2e-replug");
    DirectoryWatch watch(runtime.Path() + "/gimbal-ports");
    const int fd = OpenRawTerminal(link);
    ASSERT_GE(fd, 0) << link;
    ExpectValidAnswers(Talk(fd, BothHostFrames(), 80 + 47));

    // The open port hangs up as a USB adapter's does: reading ends, writing fails. Its link is
    // gone by then.
    ASSERT_TRUE(WaitForHangUp(fd));
    EXPECT_FALSE(LinkExists(link));
    std::uint8_t byte = 0;
    EXPECT_EQ(read(fd, &byte, 1), 0);
    EXPECT_EQ(write(fd, &byte, 1), -1);
    EXPECT_EQ(errno, EIO);
    close(fd);

    ASSERT_TRUE(WaitUntil([&] { return LinkExists(link); }));
    EXPECT_EQ(watch.Changes(), (std::vector<std::string>{"removed e2e-replug", "added e2e-replug"}));
    const int again = OpenRawTerminal(link);
    ASSERT_GE(again, 0) << link;
    ExpectValidAnswers(Talk(again, BothHostFrames(), 80 + 47));
    close(again);

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
    EXPECT_EQ(simulator.Output(), link + "\n") << "the path again when the port came back";
    EXPECT_FALSE(LinkExists(link));
}

TEST(GimbalSimProcess, EnteringTheBootLoaderReenumeratesAsNameBootWhereTheBootLoaderAnswers)
{
    const ScopedRuntimeDirectory runtime;
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start({"--name", "e2e-usb", "--reenumerate-on-boot", "--baud", "115200"}));
    const std::string link = simulator.FirstLine();
    ASSERT_EQ(link, runtime.Path() + "/gimbal-ports/e2e-usb");
    const std::string boot_link = link + "-boot";
    DirectoryWatch watch(runtime.Path() + "/gimbal-ports");
    const int fd = OpenRawTerminal(link);
    ASSERT_GE(fd, 0) << link;

    // The enter request and a hello together, as the firmware loader sends them; the hello goes
    // down with the old port.
    const std::array<std::uint8_t, 80> enter = MakeEnterBootLoaderFrame();
    Bytes request(enter.begin(), enter.end());
    const Bytes hello = EncodeBootPacket(BootDirection::FromHost, static_cast<std::uint8_t>(BootRequest::Hello), {});
    request.insert(request.end(), hello.begin(), hello.end());
    ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    ASSERT_TRUE(WaitForHangUp(fd));
    EXPECT_FALSE(LinkExists(link));
    close(fd);

    ASSERT_TRUE(WaitUntil([&] { return LinkExists(boot_link); }));
    EXPECT_EQ(watch.Changes(), (std::vector<std::string>{"removed e2e-usb", "added e2e-usb-boot"}));
    const int boot = OpenRawTerminal(boot_link);
    ASSERT_GE(boot, 0) << boot_link;
    const Bytes reply = Talk(boot, hello, kBootPacketOverhead + 11);
    close(boot);
    std::optional<HelloReply> hello_reply;
    BootPacketDecoder(BootDirection::FromBootLoader)
        .Feed(reply, [&](std::uint8_t type, std::span<const std::uint8_t> payload) {
            if (type == (static_cast<std::uint8_t>(BootRequest::Hello) | kBootReplyFlag))
                hello_reply = DecodeHelloReply(payload);
        });
    ASSERT_TRUE(hello_reply.has_value()) << "no hello reply from the boot loader";
    EXPECT_EQ(hello_reply->device_type, 1);
    EXPECT_EQ(hello_reply->firmware_version, 12);

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
    EXPECT_EQ(simulator.Output(), boot_link + "\n");
    EXPECT_FALSE(LinkExists(boot_link));
}

TEST(GimbalSimProcess, RefusesWrongOptionsWithStatus2)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--drop", "2"}, std::vector<std::string>{"--latency", "5000"},
          std::vector<std::string>{"--unknown"}}) {
        SCOPED_TRACE(arguments.front());
        const ScopedRuntimeDirectory runtime;
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start(arguments));
        EXPECT_EQ(simulator.WaitForExit(), 2);
        const std::string complaint = simulator.ErrorOutput();
        EXPECT_NE(complaint.find(arguments.front()), std::string::npos) << complaint;
        EXPECT_TRUE(simulator.FirstLine().empty()) << "no port announced";
    }
}

// help2man makes the man page from these two: neither may start a gimbal.
TEST(GimbalSimProcess, HelpAndVersionStateTheLicenceAndServeNothing)
{
    const ScopedRuntimeDirectory runtime;
    for (const auto& [option, expected] :
         {std::pair<std::string, std::string>{"--version", VersionNotice("gimbal-sim")}, {"--help", SimUsage()}}) {
        SCOPED_TRACE(option);
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start({option}));
        EXPECT_EQ(simulator.WaitForExit(), 0);
        EXPECT_EQ(simulator.Output(), expected);
        EXPECT_TRUE(simulator.ErrorOutput().empty());
    }
}

TEST(GimbalSimProcess, FlashFileInAMissingDirectoryStopsTheStartWithStatus2)
{
    const ScopedRuntimeDirectory runtime;
    const std::string flash = runtime.Path() + "/missing/flash.txt";
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start({"--flash", flash}));
    EXPECT_EQ(simulator.WaitForExit(), 2);
    const std::string complaint = simulator.ErrorOutput();
    EXPECT_NE(complaint.find("--flash " + flash + ": directory " + runtime.Path() + "/missing does not exist"),
              std::string::npos)
        << complaint;
    EXPECT_TRUE(simulator.FirstLine().empty()) << "no port announced";
}

}  // namespace
