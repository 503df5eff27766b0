// SPDX-License-Identifier: GPL-3.0-or-later
// CAerloIAPLibExp on real pseudo-terminals: against the gimbal-sim executable, against the
// simulator's core served by the test (for a board that leaves the bus), and against a bare
// pseudo-terminal where the test watches the line.

#include "cahf_image.h"
#include "firmware_loader.h"
#include "port_identity.h"
#include "pseudo_terminal.h"
#include "raw_terminal.h"
#include "scoped_runtime_directory.h"
#include "sim_test_frames.h"
#include "simulated_gimbal.h"
#include "simulator_process.h"
#include "temporary_folder.h"
#include "wait_until.h"
#include "window_events.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <numeric>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace checks;
using namespace firmware;
using namespace host;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr QEvent::Type kMarkerEventType = static_cast<QEvent::Type>(QEvent::User + 7);

// Stands in for the main window: records every notification and where it was handled.
class RecordingWindow : public QObject {
public:
    std::vector<LoaderNotification> notifications;
    bool all_on_window_thread = true;
    bool marker_seen = false;

    std::vector<std::int32_t> Kinds() const
    {
        std::vector<std::int32_t> kinds;
        for (const LoaderNotification& notification : notifications)
            kinds.push_back(notification.notice_kind);
        return kinds;
    }

    bool Ended() const
    {
        return std::any_of(notifications.begin(), notifications.end(),
                           [](const LoaderNotification& n) { return n.notice_kind != kNoticeProgress; });
    }

    // Every event posted before this call has been handled once it returns.
    void Drain()
    {
        marker_seen = false;
        QCoreApplication::postEvent(this, new QEvent(kMarkerEventType));
        EXPECT_TRUE(WaitUntil([this] { return marker_seen; }));
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kMarkerEventType) {
            marker_seen = true;
            return true;
        }
        if (auto* notice = dynamic_cast<LoaderNotificationEvent*>(event)) {
            all_on_window_thread = all_on_window_thread && QThread::currentThread() == thread();
            notifications.push_back(notice->Notification());
            return true;
        }
        return QObject::event(event);
    }
};

std::string WriteImage(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Bytes SomeImage(std::uint16_t device_type, std::uint8_t version, std::size_t payload_size)
{
    Bytes payload(payload_size);
    std::iota(payload.begin(), payload.end(), static_cast<std::uint8_t>(3));
    return BuildCahfImage(device_type, version, payload);
}

// Opens the port as the configuration program does and asks for frames until one arrives; its
// firmware version byte, or nothing before the deadline. The boot loader, until it restarts the
// firmware, does not answer frames.
std::optional<std::uint8_t> FirmwareVersionOnLink(const std::string& link)
{
    const int fd = OpenRawTerminal(link);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::uint8_t> version;
    const Bytes frame = LinkHostFrame(0, 33);
    WaitUntil([&] {
        if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
            return false;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 100);
        std::uint8_t answer[256];
        const ssize_t got = read(fd, answer, sizeof answer);
        for (ssize_t at = 0; at + 6 <= got; ++at) {
            if (answer[at] == 0x2B && answer[at + 1] == 0xE6) {
                version = answer[at + 5];
                return true;
            }
        }
        return false;
    });
    close(fd);
    return version;
}

// The version the simulated gimbal's firmware reports in its answer to an ordinary host frame, sent
// on the test's own descriptor of the line; nothing when no frame answers before the deadline.
std::optional<std::uint8_t> RunningVersion(SimulatedGimbal& gimbal)
{
    const Bytes frame = LinkHostFrame(0, 33);
    if (write(gimbal.slaveFd(), frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
        return std::nullopt;
    Bytes answer;
    gimbal.ServeUntil([&] {
        pollfd ready{gimbal.slaveFd(), POLLIN, 0};
        while (answer.size() < frame.size() && poll(&ready, 1, 0) == 1) {
            std::uint8_t chunk[80];
            const ssize_t got = read(gimbal.slaveFd(), chunk, frame.size() - answer.size());
            if (got <= 0)
                break;
            answer.insert(answer.end(), chunk, chunk + got);
        }
        return answer.size() == frame.size();
    });
    if (answer.size() != frame.size() || answer[0] != 0x2B || answer[1] != 0xE6)
        return std::nullopt;
    return answer[5];
}

// A port table of the given device paths, in this order, as the window would list virtual ports.
std::vector<SerialPortEntry> TableOf(const std::vector<std::string>& paths)
{
    std::vector<SerialPortEntry> table;
    for (const std::string& path : paths)
        table.push_back({path, path, {}, {}, {}, {}, {}});
    return table;
}

class FirmwareLoaderTest : public ::testing::Test {
protected:
    // gimbal-sim on its pseudo-terminal as port 2 of the window's table.
    std::string StartSimulator(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all{"--name", "loader-gimbal"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        EXPECT_TRUE(simulator_.Start(all)) << SimulatorPath();
        link_ = simulator_.FirstLine();
        EXPECT_FALSE(link_.empty());
        loader_.Init(&window_, [this] { return TableOf({folder_.File("first-port"), link_}); });
        return link_;
    }

    // The system's port table as the window showed it; the number of the port at `path` in it.
    int OfferSystemTable(const std::string& path)
    {
        const std::vector<SerialPortEntry> table = ListSerialPorts();
        loader_.Init(&window_, [table] { return table; });
        return FindPortByIdentity(table, path) + 1;
    }

    ScopedRuntimeDirectory runtime_;
    TemporaryFolder folder_{"gimbal-loader"};
    SimulatorProcess simulator_;
    std::string link_;
    RecordingWindow window_;
    CAerloIAPLibExp loader_;
};

TEST_F(FirmwareLoaderTest, UpgradesGimbalSimAndTheNewVersionSurvivesItsRestart)
{
    const std::string flash = folder_.File("flash.txt");
    const std::string link = StartSimulator({"--flash", flash, "--device-type", "5", "--bootloader-fail", "block:2"});
    EXPECT_EQ(FirmwareVersionOnLink(link), kFactoryFirmwareVersion);
    const std::string image = WriteImage(folder_.File("new.cahf"), SomeImage(5, 23, 60 * 256 + 17));

    loader_.Start(2, QString::fromStdString(image));
    ASSERT_TRUE(WaitUntil([this] { return window_.Ended(); }));
    window_.Drain();

    const std::vector<std::int32_t> kinds = window_.Kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.back(), kNoticeUpgradeOk);
    EXPECT_TRUE(std::all_of(kinds.begin(), kinds.end() - 1, [](std::int32_t kind) { return kind == kNoticeProgress; }));
    std::vector<std::int32_t> percents;
    for (const LoaderNotification& notification : window_.notifications) {
        if (notification.notice_kind == kNoticeProgress)
            percents.push_back(notification.upgrade_percent);
    }
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<>()) == percents.end())
        << "strictly increasing";
    EXPECT_TRUE(window_.all_on_window_thread);

    EXPECT_EQ(FirmwareVersionOnLink(link), 23);
    ASSERT_EQ(simulator_.WaitForExit(SIGTERM), 0);

    SimulatorProcess restarted;
    ASSERT_TRUE(restarted.Start({"--name", "loader-gimbal", "--flash", flash}));
    EXPECT_EQ(FirmwareVersionOnLink(restarted.FirstLine()), 23) << "kept in the flash file";
}

TEST_F(FirmwareLoaderTest, StopEndsTheTransferWithoutNotificationAndTheOldFirmwareRuns)
{
    // Late answers make the transfer last long enough to be stopped half-way.
    const std::string link = StartSimulator({"--device-type", "5", "--latency", "5"});
    const std::string image = WriteImage(folder_.File("big.cahf"), SomeImage(5, 23, 400 * 256));

    loader_.Start(2, QString::fromStdString(image));
    ASSERT_TRUE(WaitUntil(
        [this] { return !window_.notifications.empty() && window_.notifications.back().upgrade_percent >= 2; }));
    loader_.Stop();
    const std::size_t reported = window_.notifications.size();
    window_.Drain();
    EXPECT_EQ(window_.notifications.size(), reported) << "nothing after the stop";
    EXPECT_TRUE(std::all_of(window_.notifications.begin(), window_.notifications.end(),
                            [](const LoaderNotification& n) { return n.notice_kind == kNoticeProgress; }));
    EXPECT_EQ(FirmwareVersionOnLink(link), kFactoryFirmwareVersion);
    loader_.Stop();
}

TEST_F(FirmwareLoaderTest, StartDuringATransferStopsItAndUpgradesAfresh)
{
    const std::string link = StartSimulator({"--device-type", "5", "--latency", "2"});
    const std::string image = WriteImage(folder_.File("big.cahf"), SomeImage(5, 31, 200 * 256));

    loader_.Start(2, QString::fromStdString(image));
    ASSERT_TRUE(WaitUntil(
        [this] { return !window_.notifications.empty() && window_.notifications.back().upgrade_percent >= 2; }));
    loader_.Start(2, QString::fromStdString(image));
    ASSERT_TRUE(WaitUntil([this] { return window_.Ended(); }));
    window_.Drain();
    const std::vector<std::int32_t> kinds = window_.Kinds();
    EXPECT_EQ(kinds.back(), kNoticeUpgradeOk);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNoticeUpgradeOk), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNoticeStepError), 0);
    EXPECT_EQ(FirmwareVersionOnLink(link), 31);
}

// A board with native USB leaves the bus when it restarts into its boot loader and comes back as
// another device: the loader follows it there and the upgrade goes through.
TEST_F(FirmwareLoaderTest, FollowsABoardThatLeavesTheBusAndComesBackUnderAnotherName)
{
    SimulatedGimbal gimbal;
    gimbal.LeaveTheBusOnBootLoaderEntry();
    const std::string old_link = gimbal.linkPath();
    const int port_number = OfferSystemTable(old_link);
    ASSERT_GT(port_number, 0);
    const std::string image = WriteImage(folder_.File("new.cahf"), SomeImage(1, 23, 20 * 256 + 5));

    loader_.Start(port_number, QString::fromStdString(image));
    ASSERT_TRUE(gimbal.ServeUntil([&] { return !gimbal.onLine(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the board restarting
    gimbal.ReturnRenamed();
    ASSERT_NE(gimbal.linkPath(), old_link);
    ASSERT_TRUE(gimbal.ServeUntil([this] { return window_.Ended(); }));
    window_.Drain();

    const std::vector<std::int32_t> kinds = window_.Kinds();
    EXPECT_EQ(kinds.back(), kNoticeUpgradeOk);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNoticeStepError), 0);
    EXPECT_EQ(window_.notifications.back().firmware_version, 23);
    EXPECT_TRUE(WaitUntil([&] { return !gimbal.line().HeldByProgram(); })) << "the loader lets go of the line";
    // The boot loader starts the new firmware once the host has been quiet for a second.
    gimbal.Advance(std::chrono::seconds(2));
    EXPECT_EQ(RunningVersion(gimbal), 23);
}

TEST_F(FirmwareLoaderTest, ABoardThatDoesNotComeBackEndsInAStepError)
{
    SimulatedGimbal gimbal;
    gimbal.LeaveTheBusOnBootLoaderEntry();
    const int port_number = OfferSystemTable(gimbal.linkPath());
    ASSERT_GT(port_number, 0);
    const std::string image = WriteImage(folder_.File("new.cahf"), SomeImage(1, 23, 20 * 256));

    loader_.Start(port_number, QString::fromStdString(image));
    ASSERT_TRUE(gimbal.ServeUntil([&] { return !gimbal.onLine(); }));
    ASSERT_TRUE(WaitUntil([this] { return window_.Ended(); }));
    window_.Drain();
    EXPECT_EQ(window_.Kinds(), std::vector<std::int32_t>{kNoticeStepError});
    EXPECT_FALSE(gimbal.line().HeldByProgram());
}

TEST_F(FirmwareLoaderTest, APortThatCannotBeUsedReportsFour)
{
    const std::string image = WriteImage(folder_.File("ok.cahf"), SomeImage(1, 13, 300));
    loader_.Init(&window_, [this] { return TableOf({folder_.File("no-such-device")}); });
    for (const int port_number : {0, 1, 7}) {
        SCOPED_TRACE(port_number);
        window_.notifications.clear();
        loader_.Start(port_number, QString::fromStdString(image));
        ASSERT_TRUE(WaitUntil([this] { return window_.Ended(); }));
        window_.Drain();
        EXPECT_EQ(window_.Kinds(), std::vector<std::int32_t>{kNoticePortOpenFailed});
    }
}

// The test holds the other side of the line and sees that not a byte is written.
TEST_F(FirmwareLoaderTest, ABadImageReportsAStepErrorAndSendsNothing)
{
    // The test keeps its own descriptor of the slave open, so the master reads "nothing yet"
    // rather than a hang-up once the loader has closed its side.
    const PseudoTerminal line(PseudoTerminal::Mode::Raw);
    const std::string device = line.slaveName();
    loader_.Init(&window_, [&] { return TableOf({device}); });

    Bytes damaged = SomeImage(1, 13, 300);
    damaged[100] ^= 0x01;
    const std::vector<std::string> images{WriteImage(folder_.File("damaged.cahf"), damaged),
                                          WriteImage(folder_.File("empty.cahf"), {}), folder_.File("missing.cahf")};
    for (const std::string& image : images) {
        SCOPED_TRACE(image);
        window_.notifications.clear();
        loader_.Start(1, QString::fromStdString(image));
        ASSERT_TRUE(WaitUntil([this] { return window_.Ended(); }));
        window_.Drain();
        EXPECT_EQ(window_.Kinds(), std::vector<std::int32_t>{kNoticeStepError});
    }
    std::uint8_t byte = 0;
    EXPECT_LT(read(line.master(), &byte, 1), 0) << "a byte reached the line";
    EXPECT_EQ(errno, EAGAIN);
}

}  // namespace
