// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_ids.h"
#include "frame_session.h"
#include "frame_mailbox.h"
#include "frame_transmitter.h"
#include "gimbal_frame_receiver.h"
#include "parameter_set.h"
#include "serial_port.h"
#include "text_ids.h"
#include "window_events.h"

#include "recording_gimbal_view.h"
#include "scoped_runtime_directory.h"
#include "serial_port_table.h"
#include "sim_test_frames.h"
#include "simulated_gimbal.h"
#include "thread_creation_refused.h"

#include <QObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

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
                session_.OnGimbalFrame(frame.bytes.data());
            frames += static_cast<int>(frames_.size());
        } while (!SleepUntilNextFrame());
        return true;
    }

    int frames = 0;

private:
    FrameSession& session_;
    std::vector<Frame> frames_;
};

// The gimbal's flash holds values that show where they land: roll KT 10, roll max power 200
// (beyond its range), gimbal type 1, X sign set, motor 1 pole pairs 14, roll ratio 2.3, a
// temperature target of 23 and firmware 2.3.
sim::FlashImage LinkTestFlash()
{
    sim::FlashImage image = sim::FactoryFlashImage();
    const std::pair<const char*, std::uint8_t> bytes[] = {
        {"m_roll_pid_kt", 10},       {"m_roll_max_power", 200},     {"m_gimbal_type", 1},      {"m_sensor_x_sign", 1},
        {"m_motor1_pole_pairs", 14}, {"m_roll_pidtgain_ratio", 23}, {"m_pid_temp_target", 23},
    };
    for (const auto& [key, value] : bytes)
        image.parameters[*sim::FindParameter(key)] = value;
    image.firmware_version = 23;
    return image;
}

// At 15 s the temperature swing peaks (target + 2.5) and cell 0 stands at its lowest.
constexpr sim::SimTime kGimbalTime = std::chrono::seconds(15);

class FrameLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<SerialPortEntry> ports = ListSerialPorts();
        const auto entry = std::find_if(ports.begin(), ports.end(),
                                        [&](const SerialPortEntry& port) { return port.name == gimbal_.linkPath(); });
        ASSERT_NE(entry, ports.end());
        port_number_ = static_cast<int>(entry - ports.begin()) + 1;

        port_.SetReceiver(&window_, OnSerialBytes);
        port_.SetFailurePresenter(
            [this](QObject*, const QString& message) { failures_.push_back(message.toStdString()); });
    }

    void TearDown() override
    {
        transmitter_.Stop();
        EXPECT_FALSE(transmitter_.IsRunning());
        port_.Close();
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
    // The telemetry expected below is that of the fixed curves.
    SimulatedGimbal gimbal_{ScriptedMotionConfig(), LinkTestFlash()};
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
    const Bytes expected_first = FirstFrameOfAConnection();
    EXPECT_EQ(gimbal_.NextHostBytes(80), expected_first);

    // Frames keep coming, each one whole; with nobody answering they all carry the same request.
    constexpr std::size_t kFrames = 30;
    const Bytes stream = gimbal_.NextHostBytes(kFrames * 80);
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
    EXPECT_EQ(gimbal_.NextHostBytes(80).size(), 80u);
}

TEST_F(FrameLinkTest, AnsweringGimbalDrivesTheHandshakeAndAnUpload)
{
    gimbal_.Advance(kGimbalTime);
    OpenPort();
    // Line noise before the first answer: the receive side must find the header after it.
    gimbal_.line().Write(Bytes{0x00, 0x2B, 0x00, 0x11});

    const std::string download_done = StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK);
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return StatusShown(download_done) && window_.frames > 10; }));
    EXPECT_TRUE(StatusShown(StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING)));
    EXPECT_TRUE(StatusShown(StatusCall(kColourBlack, IDS_GIMBAL_STOP_OK)));  // the stop was acknowledged
    EXPECT_EQ(session_.CommandCode(), 0);
    EXPECT_EQ(parameters_.Real("m_roll_pid_kt"), 10.0);
    EXPECT_EQ(parameters_.Real("m_roll_max_power"), 100.0);
    EXPECT_EQ(parameters_.Real("m_motor1_pole_pairs"), 14.0);
    EXPECT_DOUBLE_EQ(parameters_.Real("m_roll_pidtgain_ratio"), 2.3);
    EXPECT_TRUE(std::find(view_.calls.begin(), view_.calls.end(), ListCall(IDC_GIMBAL_TYPE_LIST, 1)) !=
                view_.calls.end());
    EXPECT_TRUE(std::find(view_.calls.begin(), view_.calls.end(), CheckCall(IDC_SENSOR_X_SIGN_CHECK, 1)) !=
                view_.calls.end());
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return view_.telemetry_texts.count(IDC_CELL_00_FIELD) == 1; }));
    EXPECT_EQ(view_.telemetry_texts.at(IDC_CELL_00_FIELD), "-1000");
    EXPECT_EQ(view_.telemetry_texts.at(IDC_TEMPERATURE_FIELD), "25.50");
    EXPECT_EQ(session_.Telemetry().firmware_version, 23);

    parameters_.SetInteger("m_camera_type", 2);
    session_.StartUpload();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return StatusShown(StatusCall(kColourBlack, IDS_PARAMETER_UPLOAD_OK)); }));

    // The upload carried block 1 and then block 2 with the values now held.
    const std::vector<Bytes> sent = gimbal_.HeardFrames(80);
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
