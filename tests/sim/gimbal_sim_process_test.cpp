// SPDX-License-Identifier: GPL-3.0-or-later
// The gimbal-sim executable on a real pseudo-terminal, the way the two programs meet it.

#include "frame_crc16.h"
#include "licence_notice.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "raw_terminal.h"
#include "sim_options.h"
#include "sim_test_frames.h"
#include "simulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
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

    Bytes frames = LinkHostFrame(2, 17);
    const Bytes sbus = SbusHostFrame(0x99);
    frames.insert(frames.end(), sbus.begin(), sbus.end());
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
    Bytes frames = LinkHostFrame(2, 17);
    const Bytes sbus = SbusHostFrame(0x99);
    frames.insert(frames.end(), sbus.begin(), sbus.end());
    ExpectValidAnswers(Talk(adapter.master(), frames, 80 + 47));

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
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
