// SPDX-License-Identifier: GPL-3.0-or-later
// Ferrow's window, with its own 50 ms timer, against the gimbal-sim executable on its
// pseudo-terminal: what a user sees from connecting to saving, on a real line to a separate
// program.

#include "channel_rows.h"
#include "qt_project.h"
#include "text_set.h"

#include "scoped_runtime_directory.h"
#include "simulator_process.h"
#include "wait_until.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

using namespace sbus;

namespace sbus {

// Readable failure messages for the status messages.
static void PrintTo(StatusMessage message, std::ostream* out)
{
    *out << "message " << static_cast<int>(message);
}

}  // namespace sbus

namespace {

using RowChannels = std::array<int, kChannelRowCount>;

// The simulated gimbal's factory assignment, in row order.
constexpr RowChannels kFactoryChannels = {2, 4, 5, 7, 1, 3, 6};

// Stands for the red "Connection Interrupt..." of a tick that finds the link down.
constexpr StatusMessage kLinkDown = static_cast<StatusMessage>(0xFF);

class FerrowLinkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime_.IsValid()); }

    void TearDown() override
    {
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (simulator_.Running()) {
            EXPECT_EQ(simulator_.WaitForExit(SIGTERM), 0) << "gimbal-sim ends cleanly on SIGTERM";
        }
    }

    template <typename Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Starts gimbal-sim and connects the window to it the way a user does: choose the port the
    // list offers, click "Connect". The window is made on the first call and kept.
    void Connect(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(simulator_.Start(arguments)) << SimulatorPath();
        const QString link = QString::fromStdString(simulator_.FirstLine());
        ASSERT_FALSE(link.isEmpty()) << "gimbal-sim announced no port";
        if (!window_) {
            window_ = std::make_unique<QT_Project>();
            QObject::connect(Find<QLineEdit>("linkStatusLineEdit"), &QLineEdit::textChanged,
                             [this](const QString& text) { Record(text); });
        }
        auto* ports = Find<QComboBox>("comComboBox");
        ASSERT_TRUE(WaitUntil([&] { return ports->findText(link) >= 0; })) << "the port is not offered";
        ports->setCurrentIndex(ports->findText(link));
        Find<QAbstractButton>("startPushButton")->click();
    }

    void Disconnect()
    {
        Find<QAbstractButton>("startPushButton")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Record(const QString& text)
    {
        const TextSet& texts = BuildTextSet();
        if (text == QString::fromUtf8(texts.connectionInterrupt)) {
            if (!shown_.empty() && shown_.back() != kLinkDown)
                shown_.push_back(kLinkDown);
            return;
        }
        for (int code = 0; code <= static_cast<int>(StatusMessage::SaveFailed); ++code) {
            const auto message = static_cast<StatusMessage>(code);
            if (text == QString::fromUtf8(StatusMessageText(texts, message)))
                shown_.push_back(message);
        }
    }

    RowChannels BoxChannels() const
    {
        RowChannels channels{};
        for (std::size_t row = 0; row < kChannelRowCount; ++row)
            channels[row] = Find<QComboBox>(kChannelRows[row].boxName)->currentIndex() + 1;
        return channels;
    }

    // The read cycle after a connection has loaded `channels` into the boxes and the live
    // values are being shown.
    bool ReadCycleDone(const RowChannels& channels) const
    {
        return BoxChannels() == channels && !shown_.empty() &&
               (shown_.back() == StatusMessage::ConnectionNormal || shown_.back() == StatusMessage::SaveHint);
    }

    bool ShownSince(std::size_t from, StatusMessage message) const
    {
        return std::find(shown_.begin() + static_cast<std::ptrdiff_t>(from), shown_.end(), message) != shown_.end();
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

    // Ticks that found the link lost after it had been up.
    std::size_t Losses() const { return static_cast<std::size_t>(std::count(shown_.begin(), shown_.end(), kLinkDown)); }

    // One step of the user's (upload, save): started, then waited for until done. A lost link
    // abandons the step in the tool, so, as a user would, the step is started again once the
    // read cycle after the loss is through. On a loaded machine the simulator can starve for
    // the 15 ticks after which the tool gives the link up.
    bool RunStep(const std::function<void()>& start, const std::function<bool()>& done, const RowChannels& channels)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::size_t losses = Losses();
            start();
            WaitUntil([&] { return done() || Losses() != losses; });
            if (Losses() == losses)
                return done();
            if (!WaitUntil([&] { return ReadCycleDone(channels); }))
                return false;
        }
        return false;
    }

    ScopedRuntimeDirectory runtime_;
    SimulatorProcess simulator_;
    std::unique_ptr<QT_Project> window_;
    std::vector<StatusMessage> shown_;  // status messages as the status line changed
};

TEST_F(FerrowLinkTest, ReadsTheFactoryMapThenShowsMovingLiveValues)
{
    ASSERT_NO_FATAL_FAILURE(Connect({}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryChannels); })) << ::testing::PrintToString(shown_);
    EXPECT_EQ(shown_.front(), StatusMessage::Updating);
    EXPECT_FALSE(ShownSince(0, StatusMessage::SaveHint)) << "no save hint after the first read";

    // Every function's value and the yaw keep moving, within their ranges.
    std::array<std::set<int>, kChannelRowCount> values;
    std::set<QString> yaws;
    bool inRange = true;
    const auto moved = [&] {
        for (std::size_t row = 0; row < kChannelRowCount; ++row) {
            const int value = Find<QTextBrowser>(kChannelRows[row].valueName)->toPlainText().toInt();
            inRange = inRange && value >= -100 && value <= 100;
            values[row].insert(value);
        }
        const QString yaw = Find<QLineEdit>("lineEdit_3")->text();
        const double degrees = yaw.toDouble();
        inRange = inRange && degrees >= 90.0 && degrees <= 270.0;  // yaw swings around 180
        for (const char* field : {"lineEdit", "lineEdit_2"})       // roll and pitch, negative ones turned around
            inRange = inRange && Find<QLineEdit>(field)->text().toDouble() < 360.0;
        yaws.insert(yaw);
        return yaws.size() >= 2 &&
               std::all_of(values.begin(), values.end(), [](const std::set<int>& seen) { return seen.size() >= 2; });
    };
    EXPECT_TRUE(WaitUntil(moved));
    EXPECT_TRUE(inRange);
    EXPECT_EQ(BoxChannels(), kFactoryChannels) << "live reads leave the map alone";
}

TEST_F(FerrowLinkTest, UploadedMapIsReadBackSavedAndKeptAcrossARestart)
{
    const std::string flash = runtime_.Path() + "/flash.txt";
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryChannels); })) << ::testing::PrintToString(shown_);

    const RowChannels written = {10, 11, 12, 13, 14, 15, 16};
    std::size_t upload = 0;
    const auto startUpload = [&] {
        upload = shown_.size();
        for (std::size_t row = 0; row < kChannelRowCount; ++row)
            Find<QComboBox>(kChannelRows[row].boxName)->setCurrentIndex(written[row] - 1);
        Find<QAbstractButton>("updatePushButton")->click();
    };
    const auto uploaded = [&] { return ShownSince(upload, StatusMessage::SaveHint); };
    ASSERT_TRUE(RunStep(startUpload, uploaded, kFactoryChannels)) << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownInOrder(upload, {StatusMessage::Uploading, StatusMessage::UploadComplete, StatusMessage::Updating,
                                      StatusMessage::SaveHint}));
    EXPECT_EQ(BoxChannels(), written);

    std::size_t save = 0;
    QElapsedTimer sinceSave;
    const auto startSave = [&] {
        save = shown_.size();
        sinceSave.start();
        Find<QAbstractButton>("programPushButton")->click();
    };
    const auto answered = [&] {
        return ShownSince(save, StatusMessage::SavedOk) || ShownSince(save, StatusMessage::SaveFailed);
    };
    ASSERT_TRUE(RunStep(startSave, answered, written)) << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownSince(save, StatusMessage::SavedOk));
    EXPECT_FALSE(ShownSince(save, StatusMessage::SaveFailed));
    // The answer stays readable: 1.5 s after "Save Param" the field still says so.
    const QString saved = QString::fromUtf8(StatusMessageText(BuildTextSet(), StatusMessage::SavedOk));
    auto* status = Find<QLineEdit>("linkStatusLineEdit");
    const std::size_t losses = Losses();
    WaitUntil([&] { return sinceSave.elapsed() >= 1500 || status->text() != saved; });
    EXPECT_TRUE(Losses() != losses || status->text() == saved)
        << status->text().toStdString() << " " << sinceSave.elapsed() << " ms after Save Param";

    Disconnect();
    ASSERT_EQ(simulator_.WaitForExit(SIGTERM), 0);
    const std::size_t restart = shown_.size();
    ASSERT_NO_FATAL_FAILURE(Connect({"--flash", flash}));
    EXPECT_TRUE(WaitUntil([&] { return ShownSince(restart, StatusMessage::Updating) && ReadCycleDone(written); }))
        << "map after the restart";
}

TEST_F(FerrowLinkTest, FailedStoreIsReported)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--fail", "3"}));
    ASSERT_TRUE(WaitUntil([&] { return ReadCycleDone(kFactoryChannels); })) << ::testing::PrintToString(shown_);
    std::size_t save = 0;
    const auto startSave = [&] {
        save = shown_.size();
        Find<QAbstractButton>("programPushButton")->click();
    };
    const auto answered = [&] {
        return ShownSince(save, StatusMessage::SavedOk) || ShownSince(save, StatusMessage::SaveFailed);
    };
    ASSERT_TRUE(RunStep(startSave, answered, kFactoryChannels)) << ::testing::PrintToString(shown_);
    EXPECT_TRUE(ShownSince(save, StatusMessage::SaveFailed));
    EXPECT_FALSE(ShownSince(save, StatusMessage::SavedOk));
}

}  // namespace
