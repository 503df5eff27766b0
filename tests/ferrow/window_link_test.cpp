// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"
#include "hex_bytes.h"
#include "wait_until.h"
#include "window_harness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTextBrowser>

#include "sbus_host_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/file.h>
#include <termios.h>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// A gimbal holding pitch 3, yaw 1, mode 2, tracking 4, step zoom 5, linear zoom 6 and
// photo/record 7.
const ChannelMap kOwnAssignment = {0, 0, 0, 0, 2, 0, 0, 4, 0, 3, 7, 5, 6, 1, 0, 0};

QString LinkOf(const SimulatedGimbal& gimbal)
{
    return QString::fromStdString(gimbal.linkPath());
}

TEST(WindowLink, VirtualPortIsListedByItsFullPath)
{
    WindowHarness harness;
    EXPECT_GE(harness.Find<QComboBox>("comComboBox")->findText(LinkOf(harness.gimbal)), 0);
}

TEST(WindowLink, ConnectReadsTheAssignmentBeforeShowingTheLinkAsNormal)
{
    WindowHarness harness({}, StoredMap(kOwnAssignment));
    harness.ConnectToGimbal();
    const ExpectedTexts& expected = Expected();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(expected.disconnect));
    EXPECT_FALSE(harness.Find<QWidget>("comComboBox")->isEnabled());
    EXPECT_TRUE(harness.Find<QWidget>("updatePushButton")->isEnabled());
    EXPECT_TRUE(harness.Find<QWidget>("programPushButton")->isEnabled());
    for (std::size_t row = 0; row < kChannelRows.size(); ++row)
        EXPECT_TRUE(harness.Box(row)->isEnabled()) << kChannelRows[row].boxName;

    struct Step {
        const char* sent;
        const char* style;
        const char* status;
    };
    const Step steps[] = {
        {kHost99, "color:red", expected.connectionInterrupt}, {kHostA0, "color:green", expected.updating},
        {kHostA1, "color:green", expected.updating},          {kHostC0, "color:green", expected.updating},
        {kHostC1, "color:green", expected.updating},          {kHostC0, "color:green", expected.updating},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent);
        EXPECT_EQ(harness.TickAndAnswer(), HexFrame(step.sent));
        EXPECT_EQ(harness.StatusStyle(), QString::fromLatin1(step.style));
        EXPECT_EQ(harness.Status(), Utf8(step.status));
    }
    EXPECT_EQ(harness.BoxIndices(), std::vector<int>({2, 0, 1, 3, 4, 5, 6}));
    // "Updating param" stays readable for 2 s (40 ticks from the first), then the link is normal.
    for (int tick = 6; tick <= 40; ++tick) {
        harness.TickAndAnswer();
        ASSERT_EQ(harness.Status(), Utf8(expected.updating)) << "tick " << tick;
    }
    harness.TickAndAnswer();
    EXPECT_EQ(harness.Status(), Utf8(expected.connectionNormal));

    // The line: 115200 baud, 8 data bits, no parity, one stop bit, no flow control.
    termios line{};
    ASSERT_EQ(tcgetattr(harness.gimbal.slaveFd(), &line), 0);
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B115200));
    EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B115200));
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
}

// Every live field (sliders, values, roll, pitch, yaw) greyed in the palette's disabled text
// colour and described as not current, or neither.
void ExpectLiveFieldsStale(const WindowHarness& harness, bool stale)
{
    const QString notCurrent = Utf8(Expected().notCurrent);
    for (const char* name :
         {"horizontalSlider", "horizontalSlider_2", "horizontalSlider_3", "horizontalSlider_7", "horizontalSlider_4",
          "horizontalSlider_5", "horizontalSlider_6", "textBrowser", "textBrowser_2", "textBrowser_3", "textBrowser_7",
          "textBrowser_4", "textBrowser_5", "textBrowser_6", "lineEdit", "lineEdit_2", "lineEdit_3"}) {
        auto* field = harness.Find<QWidget>(name);
        const QPalette& palette = field->palette();
        EXPECT_EQ(field->accessibleDescription() == notCurrent, stale) << name;
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text) == palette.color(QPalette::Disabled, QPalette::Text),
                  stale)
            << name;
        EXPECT_TRUE(field->isEnabled()) << name;
    }
}

TEST(WindowLink, FifteenSilentTicksDropTheLinkAndGreyTheDisplay)
{
    SimulatorConfig config;
    config.sbus.held_channels = {{2, 120}, {5, -3}};  // pitch and mode in the factory map
    WindowHarness harness(config);
    harness.BringLinkUp();
    harness.TickAndAnswer();
    harness.TickAndAnswer();
    ASSERT_EQ(harness.Find<QSlider>("horizontalSlider")->value(), 105);
    ASSERT_EQ(harness.Find<QSlider>("horizontalSlider_3")->value(), -3);
    ASSERT_NE(harness.Find<QLineEdit>("lineEdit_3")->text(), QStringLiteral("N/A"));

    for (int tick = 1; tick <= 14; ++tick) {
        harness.TickWithoutAnswer();
        ASSERT_EQ(harness.StatusStyle(), QStringLiteral("color:green")) << "tick " << tick;
    }
    const QString yaw = harness.Find<QLineEdit>("lineEdit_3")->text();
    harness.TickWithoutAnswer();
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:red"));
    EXPECT_EQ(harness.Status(), Utf8(Expected().connectionInterrupt));
    // The last values stay, greyed and described as not current.
    EXPECT_EQ(harness.Find<QSlider>("horizontalSlider")->value(), 105);
    EXPECT_EQ(harness.Find<QSlider>("horizontalSlider_3")->value(), -3);
    EXPECT_EQ(harness.Find<QLineEdit>("lineEdit_3")->text(), yaw);
    ExpectLiveFieldsStale(harness, true);
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().disconnect));

    // Frames come back: the first valid one makes the fields current again, and the assignment is
    // read again before live values.
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHost99));
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:red"));
    ExpectLiveFieldsStale(harness, false);
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHostA0));
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:green"));
}

TEST(WindowLink, DisconnectButtonDropsTheLinkAtOnce)
{
    WindowHarness harness;
    harness.BringLinkUp();
    ASSERT_NE(harness.Find<QLineEdit>("lineEdit_3")->text(), QStringLiteral("N/A"));

    harness.Click("startPushButton");
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().connect));
    EXPECT_TRUE(harness.Find<QWidget>("comComboBox")->isEnabled());
    EXPECT_FALSE(harness.Find<QWidget>("updatePushButton")->isEnabled());
    EXPECT_FALSE(harness.Find<QWidget>("programPushButton")->isEnabled());
    EXPECT_TRUE(harness.Find<QWidget>("DefaultPushButton")->isEnabled());
    for (std::size_t row = 0; row < kChannelRows.size(); ++row)
        EXPECT_FALSE(harness.Box(row)->isEnabled()) << kChannelRows[row].boxName;
    ExpectLiveFieldsStale(harness, true);
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:green"));

    // Closed on purpose: not connected, which is no loss.
    harness.Tick();
    EXPECT_EQ(harness.StatusStyle(), QString());
    EXPECT_EQ(harness.Status(), Utf8(Expected().notConnected));
    EXPECT_EQ(harness.Find<QLineEdit>("linkStatusLineEdit")->toolTip(), Utf8(Expected().notConnected));

    // Connected again: the first valid frame makes the fields current.
    harness.Click("startPushButton");
    harness.TickWithoutAnswer();
    ExpectLiveFieldsStale(harness, true);
    harness.TickAndAnswer();
    ExpectLiveFieldsStale(harness, false);
}

// Desktops that add keyboard accelerators put an "&" into button texts on their own.
TEST(WindowLink, AcceleratorInTheButtonTextDoesNotChangeTheConnection)
{
    WindowHarness harness;
    auto* button = harness.Find<QAbstractButton>("startPushButton");
    button->setText(QStringLiteral("&") + button->text());
    harness.Tick();
    EXPECT_EQ(harness.Status(), Utf8(Expected().notConnected));
    EXPECT_TRUE(harness.Find<QWidget>("comComboBox")->isEnabled());

    harness.ConnectToGimbal();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().disconnect));
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHost99));
}

TEST(WindowLink, PortErrorDisconnectsOnTheNextTick)
{
    WindowHarness harness;
    harness.BringLinkUp();
    harness.gimbal.Hangup();
    const QString connectText = Utf8(Expected().connect);
    EXPECT_TRUE(WaitUntil([&harness, &connectText] {
        harness.Tick();
        return harness.ButtonText("startPushButton") == connectText;
    }));
    // A port lost while connected is a loss, not a quiet "not connected".
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:red"));
    EXPECT_EQ(harness.Status(), Utf8(Expected().connectionInterrupt));
    EXPECT_TRUE(harness.Find<QWidget>("comComboBox")->isEnabled());
}

// The adapter is pulled out while frames flow and comes back under the same name: the window
// waits while it is away and then connects to it by itself, without a message.
TEST(WindowLink, UnpluggedPortIsConnectedAgainWhenItReturns)
{
    WindowHarness harness;
    harness.BringLinkUp();
    const QString connectText = Utf8(Expected().connect);
    const std::vector<ShownMessage> shown = CaptureMessageBoxes([&harness, &connectText] {
        harness.gimbal.Hangup();
        EXPECT_TRUE(WaitUntil([&harness, &connectText] {
            harness.Tick();
            return harness.ButtonText("startPushButton") == connectText;
        }));
        harness.Tick();
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(harness.ButtonText("startPushButton"), connectText);
    EXPECT_EQ(harness.Status(), Utf8(Expected().connectionInterrupt));
    // Back in the event loop the dropped port is deleted, which gives up its lock file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    harness.gimbal.Return();
    harness.Tick();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().disconnect));
    EXPECT_EQ(harness.Find<QComboBox>("comComboBox")->currentText(), LinkOf(harness.gimbal));
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHost99));
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHostA0));
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:green"));
}

// An adapter that comes back but cannot be opened is tried once, not on every tick; once it has
// been away again, its next return is tried again.
TEST(WindowLink, FailedReconnectIsTriedAgainOnlyAfterTheNextReturn)
{
    WindowHarness harness;
    harness.BringLinkUp();
    const QString connectText = Utf8(Expected().connect);
    auto dropAndReturn = [&harness, &connectText] {
        harness.gimbal.Hangup();
        EXPECT_TRUE(WaitUntil([&harness, &connectText] {
            harness.Tick();
            return harness.ButtonText("startPushButton") == connectText;
        }));
        harness.Tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        harness.gimbal.Return();
    };
    dropAndReturn();
    // Another open of the new line holds its flock: the attempt fails where looking saw nothing.
    ASSERT_EQ(flock(harness.gimbal.slaveFd(), LOCK_EX | LOCK_NB), 0);
    harness.Tick();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().disconnect));
    harness.Tick();
    EXPECT_EQ(harness.Status(), Utf8(Expected().portInUse));
    ASSERT_EQ(flock(harness.gimbal.slaveFd(), LOCK_UN), 0);
    for (int tick = 0; tick < 3; ++tick) {
        harness.Tick();
        EXPECT_EQ(harness.ButtonText("startPushButton"), connectText) << "tick " << tick;
    }

    dropAndReturn();
    harness.Tick();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().disconnect));
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHost99));
}

// Once the user has connected elsewhere meanwhile, the lost adapter is no longer waited for.
TEST(WindowLink, UnpluggedPortIsNotConnectedAgainAfterTheUserActed)
{
    WindowHarness harness;
    SimulatedGimbal other;
    harness.BringLinkUp();
    harness.gimbal.Hangup();
    const QString connectText = Utf8(Expected().connect);
    ASSERT_TRUE(WaitUntil([&harness, &connectText] {
        harness.Tick();
        return harness.ButtonText("startPushButton") == connectText;
    }));
    harness.Tick();
    auto* ports = harness.Find<QComboBox>("comComboBox");
    ports->setCurrentIndex(ports->findText(LinkOf(other)));
    harness.Click("startPushButton");
    harness.Click("startPushButton");
    ASSERT_EQ(harness.ButtonText("startPushButton"), connectText);

    harness.gimbal.Return();
    harness.Tick();
    harness.Tick();
    EXPECT_EQ(harness.ButtonText("startPushButton"), connectText);
    EXPECT_FALSE(harness.gimbal.line().HeldByProgram());
}

// A device that stops reading fills its driver's queue; the ticks meanwhile send nothing rather
// than pile frames up in the program, and what does reach the line is whole frames.
TEST(WindowLink, DeviceThatStopsReadingIsSentNoBacklog)
{
    WindowHarness harness;
    harness.ConnectToGimbal();
    // Far more than the pseudo-terminal holds (about 19 KB).
    constexpr std::size_t kStalledTicks = 2000;
    for (std::size_t tick = 0; tick < kStalledTicks; ++tick) {
        harness.Tick();
        QCoreApplication::processEvents();
    }

    // The device reads again: what the window still had to send comes out, then nothing more.
    PseudoTerminal& line = harness.gimbal.line();
    std::vector<std::uint8_t> drained;
    for (;;) {
        QCoreApplication::processEvents();
        const std::vector<std::uint8_t> more = line.ReadAvailable();
        if (more.empty())
            break;
        drained.insert(drained.end(), more.begin(), more.end());
    }
    EXPECT_LT(drained.size(), kStalledTicks * kSbusFrameSize / 2);
    ASSERT_EQ(drained.size() % kSbusFrameSize, 0u);
    const SbusFrame readMap = HexFrame(kHost99);
    for (std::size_t at = 0; at < drained.size(); at += kSbusFrameSize)
        ASSERT_TRUE(std::equal(readMap.begin(), readMap.end(), drained.begin() + static_cast<std::ptrdiff_t>(at)))
            << "frame at byte " << at;
    EXPECT_EQ(harness.TickWithoutAnswer(), readMap);
}

}  // namespace
