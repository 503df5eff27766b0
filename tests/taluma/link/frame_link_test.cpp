// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_session.h"
#include "frame_mailbox.h"
#include "frame_transmitter.h"
#include "gimbal_frame_receiver.h"
#include "parameter_set.h"
#include "serial_port.h"
#include "window_events.h"

#include "frame_crc16.h"
#include "recording_gimbal_view.h"
#include "scoped_runtime_directory.h"
#include "thread_creation_refused.h"
#include "serial_port_table.h"
#include "virtual_ports.h"
#include "wait_until.h"

#include <QObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace checks;
using namespace firmware;
using namespace gimbal;
using namespace host;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands in for the main window: woken by every gimbal frame, hands each to the session.
class FrameWindow : public QObject, public FrameMailbox {
public:
    explicit FrameWindow(FrameSession& session) : FrameMailbox(this), session_(session) { SleepUntilNextFrame(); }

    bool event(QEvent* event) override
    {
        if (event->type() != kGimbalFrameEventType)
            return QObject::event(event);
        do {
            TakeGimbalFrames(frames_);
            for (const Frame& frame : frames_)
                session_.OnGimbalFrame(frame.data());
            frames += static_cast<int>(frames_.size());
        } while (!SleepUntilNextFrame());
        return true;
    }

    int frames = 0;

private:
    FrameSession& session_;
    std::vector<Frame> frames_;
};

Bytes WithCrc(Bytes frame)
{
    const std::uint16_t crc = FrameCrc16(frame.data(), 78);
    frame[78] = static_cast<std::uint8_t>(crc >> 8);
    frame[79] = static_cast<std::uint8_t>(crc & 0xFF);
    return frame;
}

// Reads from a descriptor until count bytes have come or a generous deadline has passed.
Bytes ReadBytes(int descriptor, std::size_t count)
{
    Bytes bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
        pollfd entry{descriptor, POLLIN, 0};
        if (poll(&entry, 1, 100) != 1)
            continue;
        std::uint8_t chunk[4096];
        const ssize_t got = read(descriptor, chunk, std::min(sizeof chunk, count - bytes.size()));
        if (got > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

void WriteBytes(int descriptor, const Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (put > 0)
            done += static_cast<std::size_t>(put);
        else if (errno != EINTR && errno != EAGAIN)
            return;
    }
}

// Answers every host frame on the master side of the pseudo-terminal the way a gimbal does:
// acknowledges the command, echoes the mode and returns the page that the mode asks for.
class AnsweringGimbal {
public:
    explicit AnsweringGimbal(int master) : master_(master), thread_([this] { Run(); }) {}
    ~AnsweringGimbal()
    {
        stop_ = true;
        thread_.join();
    }

    std::vector<Bytes> HostFrames()
    {
        std::lock_guard<std::mutex> lock(guard_);
        return host_frames_;
    }

private:
    void Run()
    {
        // Line noise before the first answer: the receive side must find the header after it.
        WriteBytes(master_, {0x00, 0x2B, 0x00, 0x11});
        Bytes pending;
        while (!stop_) {
            pollfd entry{master_, POLLIN, 0};
            if (poll(&entry, 1, 50) != 1)
                continue;
            std::uint8_t chunk[4096];
            const ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0)
                continue;
            pending.insert(pending.end(), chunk, chunk + got);
            while (pending.size() >= 80) {
                if (pending[0] != 0xA3 || pending[1] != 0x5C || FrameCrc16(pending.data(), 80) != 0) {
                    pending.erase(pending.begin());
                    continue;
                }
                const Bytes host(pending.begin(), pending.begin() + 80);
                pending.erase(pending.begin(), pending.begin() + 80);
                {
                    std::lock_guard<std::mutex> lock(guard_);
                    host_frames_.push_back(host);
                }
                WriteBytes(master_, Answer(host));
            }
        }
    }

    static Bytes Answer(const Bytes& host)
    {
        Bytes frame(80, 0);
        frame[0] = 0x2B;
        frame[1] = 0xE6;
        frame[2] = host[2];  // every command succeeds at once
        frame[3] = 1;        // running
        frame[5] = 23;       // firmware 2.3
        frame[24] = host[24];
        switch (host[24]) {
        case 17:  // block 1: roll KT 10, roll max power 200 (beyond its range), gimbal type 1
            frame[25] = 10;
            frame[61] = 200;
            frame[70] = 1;
            break;
        case 18:  // block 2: X sign set, motor 1 pole pairs 14, roll ratio 2.3
            frame[25] = 1;
            frame[31] = 14;
            frame[40] = 23;
            break;
        case 33:  // status page: temperature 25.50, lamp blue
            frame[56] = 0xF6;
            frame[57] = 0x09;
            frame[60] = 2;
            frame[62] = 0xFF;
            break;
        case 34:  // cell 0 = -2
            frame[25] = 0xFE;
            frame[26] = 0xFF;
            break;
        default:
            break;
        }
        return WithCrc(frame);
    }

    int master_;
    std::atomic<bool> stop_{false};
    std::mutex guard_;
    std::vector<Bytes> host_frames_;
    std::thread thread_;
};

class FrameLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
        char name[128];
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        const std::string link = VirtualPortDirectory() + "/gimbal";
        ASSERT_EQ(symlink(name, link.c_str()), 0);
        const std::vector<SerialPortEntry> ports = ListSerialPorts();
        const auto entry = std::find_if(ports.begin(), ports.end(),
                                        [&](const SerialPortEntry& port) { return port.name == link; });
        ASSERT_NE(entry, ports.end());
        port_number_ = static_cast<int>(entry - ports.begin()) + 1;

        port_.SetReceiver(&window_, OnSerialBytes);
        port_.SetFailurePresenter([this](QObject*, const QString& message) {
            failures_.push_back(message.toStdString());
        });
    }

    void TearDown() override
    {
        transmitter_.Stop();
        EXPECT_FALSE(transmitter_.IsRunning());
        port_.Close();
        if (master_ >= 0)
            close(master_);
        if (slave_ >= 0)
            close(slave_);
        EXPECT_TRUE(failures_.empty());
    }

    // Opens the port as the port button does: stop command and parameter download first. The
    // transmitter starts after that, so that no frame built before it can reach the line.
    void OpenPort()
    {
        session_.OnPortOpened();
        ASSERT_TRUE(transmitter_.Start());
        ASSERT_TRUE(port_.Open(port_number_));
    }

    bool StatusShown(const std::string& call) const
    {
        return std::find(view_.calls.begin(), view_.calls.end(), call) != view_.calls.end();
    }

    ScopedRuntimeDirectory runtime_;
    int master_ = -1;
    int slave_ = -1;
    int port_number_ = 0;
    std::vector<std::string> failures_;
    ParameterSet parameters_;
    RecordingGimbalView view_;
    FrameSession session_{parameters_, view_};
    FrameWindow window_{session_};
    CVexoSerialPort port_;
    FrameTransmitter transmitter_{session_, parameters_, port_};
};

TEST_F(FrameLinkTest, EveryTickSendsAFrameStartingWithTheStopAndTheDownload)
{
    OpenPort();
    Bytes expected_first(80, 0x00);
    expected_first[0] = 0xA3;
    expected_first[1] = 0x5C;
    expected_first[2] = 0x02;
    expected_first[24] = 0x11;
    expected_first[78] = 0xF2;
    expected_first[79] = 0x4B;
    EXPECT_EQ(ReadBytes(master_, 80), expected_first);

    // Frames keep coming, each one whole; with nobody answering they all carry the same request.
    constexpr std::size_t kFrames = 30;
    const Bytes stream = ReadBytes(master_, kFrames * 80);
    ASSERT_EQ(stream.size(), kFrames * 80);
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(std::equal(expected_first.begin(), expected_first.end(), stream.begin() + frame * 80));
    }
}

TEST_F(FrameLinkTest, StartFailsCleanlyWhenTheSystemRefusesTheThread)
{
    {
        ThreadCreationRefused refused;
        EXPECT_FALSE(transmitter_.Start());
    }
    EXPECT_FALSE(transmitter_.IsRunning());
    transmitter_.Stop();  // returns: there is no thread to wait for
    // Once threads can be made again, the next start works.
    OpenPort();
    EXPECT_EQ(ReadBytes(master_, 80).size(), 80u);
}

TEST_F(FrameLinkTest, AnsweringGimbalDrivesTheHandshakeAndAnUpload)
{
    AnsweringGimbal gimbal(master_);
    OpenPort();

    ASSERT_TRUE(WaitUntil([&] { return StatusShown("status 000000 142") && window_.frames > 10; }));
    EXPECT_TRUE(StatusShown("status 000000 141"));
    EXPECT_TRUE(StatusShown("status 000000 166"));  // the stop was acknowledged
    EXPECT_EQ(session_.CommandCode(), 0);
    EXPECT_EQ(parameters_.Real("m_roll_pid_kt"), 10.0);
    EXPECT_EQ(parameters_.Real("m_roll_max_power"), 100.0);
    EXPECT_EQ(parameters_.Real("m_motor1_pole_pairs"), 14.0);
    EXPECT_DOUBLE_EQ(parameters_.Real("m_roll_pidtgain_ratio"), 2.3);
    EXPECT_TRUE(std::find(view_.calls.begin(), view_.calls.end(), "list 1003 1") != view_.calls.end());
    EXPECT_TRUE(std::find(view_.calls.begin(), view_.calls.end(), "check 1130 1") != view_.calls.end());
    ASSERT_TRUE(WaitUntil([&] { return view_.telemetry_texts.count(1030) == 1; }));
    EXPECT_EQ(view_.telemetry_texts.at(1030), "-2");
    EXPECT_EQ(view_.telemetry_texts.at(1149), "25.50");
    EXPECT_EQ(session_.Telemetry().firmware_version, 23);

    parameters_.SetInteger("m_camera_type", 2);
    session_.StartUpload();
    ASSERT_TRUE(WaitUntil([&] { return StatusShown("status 000000 140"); }));

    // The upload carried block 1 and then block 2 with the values now held.
    const std::vector<Bytes> sent = gimbal.HostFrames();
    const auto block1 = std::find_if(sent.begin(), sent.end(), [](const Bytes& f) { return f[24] == 1; });
    ASSERT_NE(block1, sent.end());
    EXPECT_EQ((*block1)[25], 10);   // roll KT
    EXPECT_EQ((*block1)[61], 100);  // roll max power, limited on the way in
    EXPECT_EQ((*block1)[71], 2);    // camera type
    const auto block2 = std::find_if(block1, sent.end(), [](const Bytes& f) { return f[24] == 2; });
    ASSERT_NE(block2, sent.end());
    EXPECT_EQ((*block2)[31], 14);  // motor 1 pole pairs
    EXPECT_EQ((*block2)[40], 23);  // roll ratio 2.3
}

}  // namespace
