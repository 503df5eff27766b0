// Ferrow's S.Bus link driven the way its window drives it (a 50 ms tick that sends a frame and
// runs the status step, the port's ready-read notification that feeds the bytes back) against
// the gimbal-sim executable on its pseudo-terminal.

#include "sbus_link.h"
#include "tick_steps.h"

#include "scoped_runtime_directory.h"
#include "simulator_process.h"
#include "wait_until.h"

#include <QSerialPort>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <utility>
#include <vector>

// Readable failure messages for the link's enumerations.
static void PrintTo(StatusMessage message, std::ostream* out)
{
    *out << "message " << static_cast<int>(message);
}

static void PrintTo(ToolCommand command, std::ostream* out)
{
    *out << "command 0x" << std::hex << static_cast<int>(command) << std::dec;
}

namespace {

constexpr GimbalFunction kFunctions[] = {
    GimbalFunction::Pitch,      GimbalFunction::Yaw,        GimbalFunction::Mode,       GimbalFunction::Tracking,
    GimbalFunction::StepZoom,   GimbalFunction::LinearZoom, GimbalFunction::PhotoRecord,
};

std::size_t Index(GimbalFunction function)
{
    return static_cast<std::size_t>(function);
}

ChannelMap MapOf(std::initializer_list<std::pair<GimbalFunction, std::uint8_t>> channels)
{
    ChannelMap map{};
    for (const auto& [function, channel] : channels)
        map[Index(function)] = channel;
    return map;
}

// The simulated gimbal's factory assignment.
const ChannelMap kFactoryMap = MapOf({{GimbalFunction::Pitch, 2}, {GimbalFunction::Yaw, 4},
                                      {GimbalFunction::Mode, 5}, {GimbalFunction::Tracking, 7},
                                      {GimbalFunction::StepZoom, 1}, {GimbalFunction::LinearZoom, 3},
                                      {GimbalFunction::PhotoRecord, 6}});

// Stands for the red "Connection Interrupt..." of a tick that finds the link down.
constexpr StatusMessage kLinkDown = static_cast<StatusMessage>(0xFF);

bool IsLiveRead(ToolCommand command)
{
    return command == ToolCommand::ReadLiveLow || command == ToolCommand::ReadLiveHigh;
}

// What the link held after a received chunk that carried a frame answering its command.
struct Answered {
    ToolCommand next;
    LiveValues live;
    Attitude attitude;
};

class FerrowLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.IsValid());
        QObject::connect(&ticker_, &QTimer::timeout, [this] { Tick(); });
        ticker_.start(50);
    }

    void TearDown() override
    {
        ticker_.stop();
        Disconnect();
        if (simulator_.Running()) {
            EXPECT_EQ(simulator_.WaitForExit(SIGTERM), 0) << "gimbal-sim ends cleanly on SIGTERM";
        }
    }

    void Connect(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(simulator_.Start(arguments)) << SimulatorPath();
        const std::string link = simulator_.FirstLine();
        ASSERT_FALSE(link.empty()) << "gimbal-sim announced no port";
        port_ = std::make_unique<QSerialPort>(QString::fromStdString(link));
        port_->setBaudRate(115200, QSerialPort::AllDirections);
        port_->setDataBits(QSerialPort::Data8);
        port_->setParity(QSerialPort::NoParity);
        port_->setStopBits(QSerialPort::OneStop);
        port_->setFlowControl(QSerialPort::NoFlowControl);
        ASSERT_TRUE(port_->open(QIODevice::ReadWrite)) << port_->errorString().toStdString();
        QObject::connect(port_.get(), &QSerialPort::readyRead, [this] { Receive(); });
    }

    void Disconnect()
    {
        if (port_)
            port_->close();
        port_.reset();
    }

    // One tick of the window: while connected the frame goes out; a link that is down (no port,
    // or too long without a valid frame) is reset, a live one runs the status step.
    void Tick()
    {
        if (port_) {
            const SbusFrame frame = link_.BuildSbusFrame();
            port_->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
        }
        if (!port_ || link_.silenceTicks() > SbusLink::kSilenceLimit) {
            if (!shown_.empty() && shown_.back() != kLinkDown)
                shown_.push_back(kLinkDown);
            link_.ResetLink();
            ResetTickFlags(flags_);
            return;
        }
        const StatusMessage shown = RunStatusMessage(link_, flags_);
        if (shown_.empty() || shown_.back() != shown)
            shown_.push_back(shown);
    }

    void Receive()
    {
        const QByteArray bytes = port_->readAll();
        const SbusFeedResult result = link_.FeedSbusBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
        if (result.matchedFrames > 0)
            answered_.push_back({link_.currentCommand(), link_.liveValues(), link_.attitude()});
    }

    // The read cycle that follows a connection has brought `map` and moved on to the live values.
    bool ReadCycleDone(const ChannelMap& map) const
    {
        return link_.readBackMap() == map && IsLiveRead(link_.currentCommand());
    }

    bool ShownSince(std::size_t from, StatusMessage message) const
    {
        return std::find(shown_.begin() + static_cast<std::ptrdiff_t>(from), shown_.end(), message) != shown_.end();
    }

    // The save request made when `from` messages had been shown has been answered, and the
    // answer has reached the status line.
    bool SaveAnswered(std::size_t from) const
    {
        return link_.saveRequest() == 0 &&
               (ShownSince(from, StatusMessage::SavedOk) || ShownSince(from, StatusMessage::SaveFailed));
    }

    // Ticks that found the link lost after it had been up.
    std::size_t Losses() const { return static_cast<std::size_t>(std::count(shown_.begin(), shown_.end(), kLinkDown)); }

    // One step of the user's (upload, save): started, then waited for until done. A lost link
    // abandons the step in the tool (its state is reset), so, as a user would, the step is
    // started again once the read cycle after the loss is through. On a loaded machine the
    // simulator can starve for the 15 ticks after which the tool gives the link up.
    bool RunStep(const std::function<void()>& start, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::size_t losses = Losses();
            start();
            WaitUntil([&] { return done() || Losses() != losses; });
            if (Losses() == losses)
                return done();
            if (!WaitUntil([&] { return IsLiveRead(link_.currentCommand()); }))
                return false;
        }
        return false;
    }

    // The messages appear in this order (others may come between them).
    bool ShownInOrder(std::size_t from, std::initializer_list<StatusMessage> messages) const
    {
        auto at = shown_.begin() + static_cast<std::ptrdiff_t>(from);
        for (StatusMessage message : messages) {
            at = std::find(at, shown_.end(), message);
            if (at == shown_.end())
                return false;
            ++at;
        }
        return true;
    }

    ScopedRuntimeDirectory runtime_;
    SimulatorProcess simulator_;
    SbusLink link_;
    TickFlags flags_;
    std::unique_ptr<QSerialPort> port_;
    QTimer ticker_;
    std::vector<StatusMessage> shown_;  // status messages of the live ticks, each change once
    std::vector<Answered> answered_;
};

TEST_F(FerrowLinkTest, ReadsTheFactoryMapThenAlternatesLiveReads)
{
    ASSERT_NO_FATAL_FAILURE(Connect({}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryMap); }));
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.front(), StatusMessage::Updating);
    EXPECT_FALSE(ShownSince(0, StatusMessage::SaveHint)) << "no save hint after the first read";

    // Live reads go on until every function's input has moved and the attitude has turned. A lost
    // link starts the read cycle again; the watch then starts afresh after it.
    std::size_t from = answered_.size();
    std::size_t losses = Losses();
    const auto moved = [&] {
        if (Losses() != losses) {
            if (!ReadCycleDone(kFactoryMap))
                return false;
            from = answered_.size();
            losses = Losses();
        }
        if (answered_.size() < from + 10)
            return false;
        for (GimbalFunction function : kFunctions) {
            std::set<int> values;
            for (std::size_t i = from; i < answered_.size(); ++i)
                values.insert(answered_[i].live[Index(function)]);
            if (values.size() < 2)
                return false;
        }
        std::set<int> yaws;
        for (std::size_t i = from; i < answered_.size(); ++i)
            yaws.insert(answered_[i].attitude.yaw);
        return yaws.size() >= 2;
    };
    ASSERT_TRUE(WaitUntil(moved)) << answered_.size() - from << " answers";

    for (std::size_t i = from; i < answered_.size(); ++i) {
        SCOPED_TRACE(i);
        const Answered& answer = answered_[i];
        EXPECT_TRUE(IsLiveRead(answer.next));
        if (i > from) {
            EXPECT_NE(answer.next, answered_[i - 1].next) << "low and high halves alternate";
        }
        for (std::size_t slot = 0; slot < kFunctionSlots; ++slot) {
            if (kFactoryMap[slot] == 0) {
                EXPECT_EQ(answer.live[slot], 0) << "no channel drives slot " << slot;
            } else {
                EXPECT_TRUE(answer.live[slot] >= -100 && answer.live[slot] <= 100) << int(answer.live[slot]);
            }
        }
        // Yaw swings around 180 degrees, in hundredths.
        EXPECT_TRUE(answer.attitude.yaw >= 9000 && answer.attitude.yaw <= 27000) << answer.attitude.yaw;
        EXPECT_LT(answer.attitude.roll, 36000);
        EXPECT_LT(answer.attitude.pitch, 36000);
    }
    EXPECT_EQ(link_.readBackMap(), kFactoryMap) << "live reads leave the map alone";
}

TEST_F(FerrowLinkTest, WrittenMapIsReadBackSavedAndKeptAcrossARestart)
{
    const std::string flash = runtime_.Path() + "/flash.txt";
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryMap); }));

    const ChannelMap written = MapOf({{GimbalFunction::Pitch, 12}, {GimbalFunction::Yaw, 13},
                                      {GimbalFunction::Mode, 14}, {GimbalFunction::Tracking, 15},
                                      {GimbalFunction::StepZoom, 16}, {GimbalFunction::LinearZoom, 17},
                                      {GimbalFunction::PhotoRecord, 18}});
    std::size_t upload = 0;
    const auto start_upload = [&] {  // what the upload button does with these boxes
        upload = shown_.size();
        for (GimbalFunction function : kFunctions)
            link_.setOutgoingChannel(function, written[Index(function)]);
        link_.setCurrentCommand(ToolCommand::WriteMapLow);
    };
    ASSERT_TRUE(RunStep(start_upload, [&] { return ReadCycleDone(written) && shown_.back() == StatusMessage::SaveHint; }))
        << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownInOrder(upload, {StatusMessage::Uploading, StatusMessage::UploadComplete,
                                      StatusMessage::Updating, StatusMessage::SaveHint}));

    std::size_t save = 0;
    ASSERT_TRUE(RunStep([&] { save = shown_.size(); link_.requestSave(); }, [&] { return SaveAnswered(save); }))
        << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownSince(save, StatusMessage::SavedOk));
    EXPECT_FALSE(ShownSince(save, StatusMessage::SaveFailed));

    Disconnect();
    ASSERT_EQ(simulator_.WaitForExit(SIGTERM), 0);
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    EXPECT_TRUE(WaitUntil([&] { return ReadCycleDone(written); })) << "map after the restart";
}

TEST_F(FerrowLinkTest, FailedStoreIsReported)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--fail", "3"}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryMap); }));
    std::size_t save = 0;
    ASSERT_TRUE(RunStep([&] { save = shown_.size(); link_.requestSave(); }, [&] { return SaveAnswered(save); }))
        << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownSince(save, StatusMessage::SaveFailed));
    EXPECT_FALSE(ShownSince(save, StatusMessage::SavedOk));
}

}  // namespace
