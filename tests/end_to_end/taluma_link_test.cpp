// SPDX-License-Identifier: GPL-3.0-or-later
// Taluma's frame link as the program runs it (port table, serial port with its receive thread,
// 10 ms transmit thread, frames posted to the window, frame session) against the gimbal-sim
// executable on its pseudo-terminal.

#include "control_ids.h"
#include "frame_session.h"
#include "frame_transmitter.h"
#include "gimbal_frame_receiver.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "serial_port.h"
#include "serial_port_table.h"
#include "text_ids.h"
#include "frame_mailbox.h"
#include "window_events.h"

#include "recording_gimbal_view.h"
#include "scoped_runtime_directory.h"
#include "simulator_process.h"
#include "wait_until.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

constexpr std::uint8_t kModeDownload1 = 17;
constexpr std::uint8_t kModeDownload2 = 18;
constexpr std::uint8_t kModeStatus = 33;
constexpr std::uint8_t kModeCells = 34;

// A change of the frame mode made while applying a received frame: the page of `from` was read.
struct ModeStep {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    bool operator==(const ModeStep&) const = default;
};

void PrintTo(const ModeStep& step, std::ostream* out)
{
    *out << int(step.from) << "->" << int(step.to);
}

// Stands in for the main window: woken by every frame, hands each received block to the
// session and notes what the session made of it.
class SessionWindow : public QObject, public FrameMailbox {
public:
    SessionWindow(FrameSession& session, RecordingGimbalView& view) : FrameMailbox(this), session_(session), view_(view)
    {
        SleepUntilNextFrame();
    }

    bool event(QEvent* event) override
    {
        if (event->type() != kGimbalFrameEventType)
            return QObject::event(event);
        ApplyWaitingFrames();
        return true;
    }

    void ApplyWaitingFrames()
    {
        do {
            TakeGimbalFrames(frames_);
            for (const Frame& frame : frames_)
                Apply(frame);
        } while (!SleepUntilNextFrame());
    }

    void Apply(const Frame& frame)
    {
        const std::uint8_t mode = session_.FrameMode();
        const std::size_t calls = view_.calls.size();
        session_.OnGimbalFrame(frame.bytes.data());
        // Every accepted frame rewrites the error-code field; a dropped block leaves no trace.
        if (view_.calls.size() == calls) {
            ++dropped;
            return;
        }
        ++accepted;
        calls_at_last_frame = view_.calls.size();
        if (session_.FrameMode() != mode) {
            steps.push_back({mode, session_.FrameMode()});
            if (mode == kModeStatus)
                motor_angles.insert(session_.Telemetry().angle_1);
            if (mode == kModeCells)
                first_cells.insert(session_.Telemetry().cells[0]);
        }
    }

    int accepted = 0;
    int dropped = 0;
    std::size_t calls_at_last_frame = 0;  // size of the view's call list after the last good frame
    std::vector<ModeStep> steps;
    std::set<double> motor_angles;  // motor angle 1 of every status page applied
    std::set<int> first_cells;      // cell 0 of every cell page applied

private:
    FrameSession& session_;
    RecordingGimbalView& view_;
    std::vector<Frame> frames_;
};

// Factory parameters of the simulated gimbal as Taluma holds them after a download: reals in
// the ParameterSet, list positions and check states on their controls.
struct FactoryReal {
    ParameterKey key;
    double value;
};
constexpr FactoryReal kFactoryReals[] = {
    {"m_roll_pid_kt", 30},           {"m_roll_pid_kp", 60},        {"m_heading_pid_ki", 12},
    {"m_gb_heading_pid_kp", 25},     {"m_heading_max_rate", 120},  {"m_roll_max_power", 80},
    {"m_pid_temp_target", 45},       {"m_pid_temp_max_power", 60}, {"m_motor1_pole_pairs", 14},
    {"m_motor2_pole_pairs", 14},     {"m_motor3_pole_pairs", 14},  {"m_roll_pidtgain_ratio", 1.5},
    {"m_pitch_pidtgain_ratio", 1.2}, {"m_heading_objtrack_kd", 5},
};
const std::vector<std::string> kFactoryControls = {
    ListCall(IDC_GIMBAL_TYPE_LIST, 0),       ListCall(IDC_SENSOR_X_INDEX_LIST, 0),
    ListCall(IDC_SENSOR_Y_INDEX_LIST, 1),    ListCall(IDC_SENSOR_Z_INDEX_LIST, 2),
    CheckCall(IDC_SENSOR_X_SIGN_CHECK, 1),   CheckCall(IDC_SENSOR_Z_SIGN_CHECK, 1),
    CheckCall(IDC_MOTOR_1_REVERSE_CHECK, 0), CheckCall(IDC_ANGLE_3_REVERSE_CHECK, 0),
};

// Parameter bytes of a generation of the full-table round trip: each real gets a byte of its
// own, so two parameters swapped on the wire cannot go unnoticed; all lie within Taluma's ranges
// (pole pairs from 1, powers to 100, ratios to 10.0).
int ParameterByte(std::size_t row, int generation)
{
    const int shift = static_cast<int>(row) + generation;
    switch (kParameterTable[row].kind) {
    case ParameterKind::Selector:
        return shift % 3;
    case ParameterKind::Flag:
        return shift % 2;
    case ParameterKind::Number:
    case ParameterKind::Ratio:
        break;
    }
    return generation == 0 ? 10 + static_cast<int>(row) : 100 - static_cast<int>(row);
}

double RealOfByte(std::size_t row, int byte)
{
    return kParameterTable[row].kind == ParameterKind::Ratio ? byte / 10.0 : byte;
}

class TalumaLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.IsValid());
        port_.SetReceiver(&window_, OnSerialBytes);
        port_.SetFailurePresenter(
            [this](QObject*, const QString& message) { failures_.push_back(message.toStdString()); });
        // As in the window: the transmit thread runs from the start, sending nothing until a
        // port is open.
        ASSERT_TRUE(transmitter_.Start());
    }

    void TearDown() override
    {
        transmitter_.Stop();
        port_.Close();
        EXPECT_TRUE(failures_.empty()) << failures_.front();
        if (simulator_.Running()) {
            EXPECT_EQ(simulator_.WaitForExit(SIGTERM), 0) << "gimbal-sim ends cleanly on SIGTERM";
        }
    }

    // Starts the simulator and opens its link as "Open Port" does: by its number in the port
    // table, after switching the session to the stop command and the download.
    void Connect(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(simulator_.Start(arguments)) << SimulatorPath();
        const std::string link = simulator_.FirstLine();
        ASSERT_FALSE(link.empty()) << "gimbal-sim announced no port";
        const std::vector<SerialPortEntry> ports = ListSerialPorts();
        const auto entry =
            std::find_if(ports.begin(), ports.end(), [&](const SerialPortEntry& port) { return port.name == link; });
        ASSERT_NE(entry, ports.end()) << link << " is not in the port table";
        session_.OnPortOpened();
        ASSERT_TRUE(port_.Open(static_cast<int>(entry - ports.begin()) + 1));
    }

    // "Close Port". Frames that arrived before the close are handled before any later user
    // action, as in the window's event loop; otherwise a late acknowledgement from this
    // connection would clear the stop command of the next one.
    void Disconnect()
    {
        port_.Close();
        session_.OnPortClosedByUser();
        window_.ApplyWaitingFrames();
    }

    std::size_t Count(const std::string& call, std::size_t from = 0) const
    {
        return static_cast<std::size_t>(
            std::count(view_.calls.begin() + static_cast<std::ptrdiff_t>(from), view_.calls.end(), call));
    }
    bool Shown(const std::string& call) const { return Count(call) > 0; }

    std::string StatusCalls() const
    {
        std::string texts;
        for (const std::string& call : view_.calls) {
            if (call.rfind("status", 0) == 0)
                texts += " [" + call + "]";
        }
        return texts;
    }

    // Waits for the download that follows every connection and for the acknowledgement of the
    // stop command sent with it, until the gimbal answers frames that carry no command: a late
    // acknowledgement of the stop would otherwise clear the next command.
    void WaitForIdleLink()
    {
        const std::string download_done = StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK);
        ASSERT_TRUE(WaitUntil([&] {
            return Shown(download_done) && session_.CommandCode() == 0 && session_.Telemetry().ack_code == 0;
        })) << "download done: "
            << Shown(download_done) << ", command " << int(session_.CommandCode());
        EXPECT_TRUE(Shown(StatusCall(kColourBlack, IDS_GIMBAL_STOP_OK)))
            << "stop acknowledged; status line:" << StatusCalls();
    }

    void ExpectFactoryParameters()
    {
        for (const FactoryReal& real : kFactoryReals) {
            SCOPED_TRACE(kParameterTable[real.key.index].key);
            EXPECT_DOUBLE_EQ(parameters_.Real(real.key), real.value);
        }
        for (const std::string& control : kFactoryControls)
            EXPECT_TRUE(Shown(control)) << control;
    }

    // After the first download of a connection: telemetry pages alternate and stay alive.
    void ExpectAlternatingPagesAfterDownload()
    {
        ASSERT_TRUE(WaitUntil([&] {
            return window_.steps.size() >= 22 && window_.motor_angles.size() >= 2 && window_.first_cells.size() >= 2;
        })) << window_.steps.size()
            << " pages";
        const std::vector<ModeStep>& steps = window_.steps;
        EXPECT_EQ(steps[0], (ModeStep{kModeDownload1, kModeDownload2}));
        EXPECT_EQ(steps[1], (ModeStep{kModeDownload2, kModeStatus}));
        for (std::size_t i = 2; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i], i % 2 == 0 ? (ModeStep{kModeStatus, kModeCells}) : (ModeStep{kModeCells, kModeStatus}));
        }
    }

    void WriteFlashFile(const std::string& path, int generation)
    {
        std::ofstream file(path);
        for (std::size_t row = 0; row < kParameterCount; ++row)
            file << kParameterTable[row].key << '=' << ParameterByte(row, generation) << '\n';
        for (int function = 0; function < 16; ++function) {
            char key[32];
            std::snprintf(key, sizeof key, "sbus_function_%02d", function);
            file << key << "=0\n";
        }
        ASSERT_TRUE(file.good()) << path;
    }

    void SetParameters(int generation)
    {
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            const int byte = ParameterByte(row, generation);
            if (IsReal(kParameterTable[row].kind))
                parameters_.SetReal(row, RealOfByte(row, byte));
            else
                parameters_.SetInteger(row, byte);
        }
    }

    // Every parameter of the generation arrived where it belongs.
    void ExpectDownloadedParameters(int generation)
    {
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            const ParameterInfo& info = kParameterTable[row];
            SCOPED_TRACE(info.key);
            const int byte = ParameterByte(row, generation);
            if (IsReal(info.kind)) {
                EXPECT_DOUBLE_EQ(parameters_.Real(row), RealOfByte(row, byte));
                continue;
            }
            const char* kind = info.kind == ParameterKind::Selector ? "list" : "check";
            const std::string call =
                std::string(kind) + " " + std::to_string(info.control) + " " + std::to_string(byte);
            EXPECT_EQ(Count(call), 1u) << call;
        }
    }

    ScopedRuntimeDirectory runtime_;
    SimulatorProcess simulator_;
    std::vector<std::string> failures_;
    ParameterSet parameters_;
    RecordingGimbalView view_;
    FrameSession session_{parameters_, view_};
    SessionWindow window_{session_, view_};
    CVexoSerialPort port_;
    FrameTransmitter transmitter_{session_, parameters_, port_};
};

TEST_F(TalumaLinkTest, DownloadsTheFactoryParametersThenAlternatesTelemetryPages)
{
    ASSERT_NO_FATAL_FAILURE(Connect({}));
    ASSERT_NO_FATAL_FAILURE(WaitForIdleLink());
    EXPECT_EQ(view_.calls.front(), StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING));
    ExpectFactoryParameters();
    ExpectAlternatingPagesAfterDownload();
    EXPECT_EQ(session_.Telemetry().firmware_version, 12);
    EXPECT_TRUE(Shown(TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2")));
}

TEST_F(TalumaLinkTest, UploadedParametersComeBackAndSurviveARestartOnceStored)
{
    const std::string flash = runtime_.Path() + "/flash.txt";
    ASSERT_NO_FATAL_FAILURE(WriteFlashFile(flash, 0));
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    ASSERT_NO_FATAL_FAILURE(WaitForIdleLink());
    ExpectDownloadedParameters(0);

    SetParameters(1);
    view_.Take();
    session_.StartUpload();
    ASSERT_TRUE(WaitUntil([&] { return Shown(StatusCall(kColourBlack, IDS_PARAMETER_UPLOAD_OK)); }));

    // Forget the values so that only a download can bring them back.
    parameters_ = ParameterSet();
    view_.Take();
    session_.StartDownload();
    ASSERT_TRUE(WaitUntil([&] { return Shown(StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK)); }));
    ExpectDownloadedParameters(1);

    session_.IssueCommand(3);
    ASSERT_TRUE(WaitUntil([&] { return session_.CommandCode() == 0; })) << "store acknowledged";
    EXPECT_TRUE(Shown(StatusCall(kColourBlack, IDS_SAVE_TO_FLASH_OK)));

    Disconnect();
    ASSERT_EQ(simulator_.WaitForExit(SIGTERM), 0);
    parameters_ = ParameterSet();
    view_.Take();
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    ASSERT_NO_FATAL_FAILURE(WaitForIdleLink());
    ExpectDownloadedParameters(1);
}

TEST_F(TalumaLinkTest, SilenceIsAnnouncedOnceAndAsksForAStop)
{
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] { session_.WatchdogTick(); });
    watchdog.start(10);
    // Half a second of answers from the simulator's start: the link comes up well before.
    ASSERT_NO_FATAL_FAILURE(Connect({"--silent-after", "0.5"}));
    ASSERT_TRUE(WaitUntil([&] { return window_.accepted > 0; }));

    // The simulator falls silent on its own; the watchdog keeps counting well past the loss,
    // its ticks now given by the test itself, with any frame that came handled between them.
    const std::string link_lost = StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST);
    ASSERT_TRUE(WaitUntil([&] { return Count(link_lost, window_.calls_at_last_frame) > 0; }));
    watchdog.stop();
    for (std::uint32_t tick = session_.LinkTicks(); tick < 3 * FrameSession::kLinkLostTicks; ++tick) {
        QCoreApplication::processEvents();
        session_.WatchdogTick();
    }
    EXPECT_GE(session_.LinkTicks(), 3 * FrameSession::kLinkLostTicks) << "no frame came meanwhile";
    EXPECT_EQ(Count(link_lost, window_.calls_at_last_frame), 1u);
    EXPECT_EQ(session_.CommandCode(), 2);
    EXPECT_FALSE(session_.LinkAlive());
}

TEST_F(TalumaLinkTest, LineFaultsCostFramesButNeverCorruptWhatIsApplied)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--noise", "0.01", "--drop", "0.01", "--seed", "7"}));
    ASSERT_NO_FATAL_FAILURE(WaitForIdleLink());
    ExpectFactoryParameters();
    ExpectAlternatingPagesAfterDownload();
    EXPECT_GT(window_.dropped, 0) << "the faults reached the link";

    // Nothing but the texts of a clean connection reached the view.
    const std::set<std::string> allowed = {StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING),
                                           StatusCall(kColourBlack, IDS_GIMBAL_STOP_OK),
                                           StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK),
                                           StateCall(IDS_GIMBAL_INITIALIZING),
                                           StateCall(IDS_GIMBAL_RUNNING),
                                           StateCall(IDS_GIMBAL_STOPPED),
                                           TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2"),
                                           FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00")};
    for (const std::string& call : view_.calls) {
        const bool checked = call.rfind("status", 0) == 0 || call.rfind("state", 0) == 0 ||
                             call.rfind("text " + std::to_string(IDC_FIRMWARE_VERSION_FIELD), 0) == 0 ||
                             call.rfind("field " + std::to_string(IDC_ERROR_CODE_FIELD), 0) == 0;
        if (checked) {
            EXPECT_EQ(allowed.count(call), 1u) << call;
        }
    }
}

struct FailingCommand {
    const char* code;
    std::uint8_t command;
    std::string pending;
    std::string failed;
};

void PrintTo(const FailingCommand& failing, std::ostream* out)
{
    *out << "--fail " << failing.code;
}

class TalumaFailingCommandTest : public TalumaLinkTest, public ::testing::WithParamInterface<FailingCommand> {};

TEST_P(TalumaFailingCommandTest, FailureIsShownInRedAndClearsTheCommand)
{
    const FailingCommand& failing = GetParam();
    ASSERT_NO_FATAL_FAILURE(Connect({"--fail", failing.code}));
    ASSERT_NO_FATAL_FAILURE(WaitForIdleLink());

    view_.Take();
    session_.IssueCommand(failing.command);
    ASSERT_TRUE(WaitUntil([&] { return session_.CommandCode() == 0; })) << "acknowledged";
    EXPECT_TRUE(Shown(failing.failed));
    EXPECT_EQ(view_.calls.front(), failing.pending);
    for (const std::string& call : view_.calls) {
        if (call.rfind("status", 0) == 0 && call != failing.pending) {
            EXPECT_EQ(call, failing.failed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, TalumaFailingCommandTest,
                         ::testing::Values(FailingCommand{"1", 1, StatusCall(kColourBlack, IDS_SENDING_GIMBAL_RUN),
                                                          StatusCall(kColourRed, IDS_GIMBAL_RUN_FAILED)},
                                           FailingCommand{"3", 3, StatusCall(kColourBlack, IDS_SAVING_TO_FLASH),
                                                          StatusCall(kColourRed, IDS_SAVE_TO_FLASH_FAILED)}),
                         [](const ::testing::TestParamInfo<FailingCommand>& info) {
                             return std::string("Code") + info.param.code;
                         });

}  // namespace
