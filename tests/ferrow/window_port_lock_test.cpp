// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"
#include "expected_texts.h"
#include "hex_bytes.h"
#include "open_watch.h"
#include "planted_lock.h"
#include "port_diagnosis.h"
#include "sbus_host_frames.h"
#include "wait_until.h"
#include "window_harness.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

using testing::HasSubstr;

namespace {

const char kPicocom[] = "/usr/bin/picocom";

QString LinkOf(const SimulatedGimbal& gimbal)
{
    return QString::fromStdString(gimbal.linkPath());
}

QString StatusToolTip(const WindowHarness& harness)
{
    return harness.Find<QLineEdit>("linkStatusLineEdit")->toolTip();
}

// picocom holding a line, locked by flock as picocom locks, until the test ends it.
class Picocom {
public:
    explicit Picocom(const std::string& port)
    {
        EXPECT_TRUE(child_.Start(kPicocom, {"--quiet", "--exit-after", "600000", port}));
        EXPECT_TRUE(WaitUntil([&port] { return host::LookAtPort(port).problem == host::PortProblem::Busy; }))
            << "picocom did not lock " << port;
    }
    // Killed: a termination signal picocom passes on to its process group, which is the test's.
    void End() { child_.WaitForExit(SIGKILL); }

private:
    ChildProcess child_;
};

// The window leaves a port that picocom holds alone: not offered at start-up, and a connect to
// it names picocom without opening it, until picocom lets it go.
TEST(WindowPortLock, PortThatPicocomHoldsIsNotOpenedAndPicocomIsNamed)
{
    SimulatedGimbal held;
    Picocom picocom(held.linkPath());
    WindowHarness harness;
    auto* ports = harness.Find<QComboBox>("comComboBox");
    EXPECT_LT(ports->findText(LinkOf(held)), 0);
    harness.Tick();
    const int index = ports->findText(LinkOf(held));
    ASSERT_GE(index, 0) << "every port is listed after the first tick";

    OpenWatch opens(held.line().slaveName());
    ports->setCurrentIndex(index);
    const ExpectedTexts& expected = Expected();
    const std::vector<ShownMessage> shown = CaptureMessageBoxes([&harness] {
        harness.Click("startPushButton");
        harness.Tick();
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(opens.Opened());
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(expected.connect));
    EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:red"));
    EXPECT_EQ(harness.Status(), Utf8(expected.portBusy).arg(QStringLiteral("picocom")));
    EXPECT_THAT(StatusToolTip(harness).toStdString(), HasSubstr("picocom (pid "));
    harness.Tick();
    EXPECT_EQ(harness.Status(), Utf8(expected.portBusy).arg(QStringLiteral("picocom")));

    picocom.End();
    harness.Tick();
    EXPECT_EQ(harness.Status(), Utf8(expected.notConnected));
    EXPECT_EQ(StatusToolTip(harness), Utf8(expected.notConnected));
}

// Whatever is planted in place of the port's lock file, a connect answers on its tick, names it
// and opens neither the port nor the planted file.
TEST(WindowPortLock, PlantedLocksAreNamedWithoutOpeningAnything)
{
    const ExpectedTexts& expected = Expected();
    for (const PlantedLockKind kind : kPlantedLockKinds) {
        SCOPED_TRACE(PlantedLockName(kind));
        SimulatedGimbal jammed;
        const PlantedLock planted(jammed.line().slaveName(), kind);
        ASSERT_TRUE(planted.Planted());
        WindowHarness harness;
        harness.Tick();
        auto* ports = harness.Find<QComboBox>("comComboBox");
        const int index = ports->findText(LinkOf(jammed));
        ASSERT_GE(index, 0);
        OpenWatch opens(jammed.line().slaveName());
        std::optional<OpenWatch> planted_opens;
        if (kind == PlantedLockKind::Fifo || kind == PlantedLockKind::SparseGigabyte)
            planted_opens.emplace(planted.Path());
        ports->setCurrentIndex(index);
        harness.Click("startPushButton");
        harness.Tick();
        EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(expected.connect));
        if (kind == PlantedLockKind::LivingProcess) {
            EXPECT_THAT(StatusToolTip(harness).toStdString(),
                        HasSubstr("(pid " + std::to_string(planted.Process()) + ")"));
        } else {
            EXPECT_EQ(harness.Status(),
                      Utf8(expected.portBadLock).arg(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name)));
            EXPECT_THAT(StatusToolTip(harness).toStdString(), HasSubstr(planted.Path()));
        }
        EXPECT_FALSE(opens.Opened());
        EXPECT_FALSE(planted_opens && planted_opens->Opened());
    }
}

// While the window holds its port, picocom may not have it: it opens the line (root passes the
// exclusive flag) but cannot take the flock, and gives up.
TEST(WindowPortLock, PicocomIsRefusedThePortTheWindowHolds)
{
    WindowHarness harness;
    harness.ConnectToGimbal();
    const ChildOutcome refused = RunChild(kPicocom, {"--quiet", "--exit", harness.gimbal.linkPath()});
    EXPECT_NE(refused.status, 0);
    EXPECT_THAT(refused.err, HasSubstr(geteuid() == 0 ? "cannot lock" : "cannot open"));
    EXPECT_EQ(harness.TickAndAnswer(), HexFrame(kHost99));
}

// Causes that looking cannot see, or that stay as they are, are shown until the user acts.
TEST(WindowPortLock, FailedConnectShowsItsCauseUntilTheUserPicksAPort)
{
    struct Case {
        const char* what;
        std::function<void(SimulatedGimbal&)> spoil;
        const char* ExpectedTexts::*cause;
    };
    const Case cases[] = {
        // Another open of the line in this process holds its flock: only the flock refuses.
        {"flock held", [](SimulatedGimbal& gimbal) { ASSERT_EQ(flock(gimbal.slaveFd(), LOCK_EX | LOCK_NB), 0); },
         &ExpectedTexts::portInUse},
        {"link gone", [](SimulatedGimbal& gimbal) { ASSERT_EQ(unlink(gimbal.linkPath().c_str()), 0); },
         &ExpectedTexts::portMissing},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        WindowHarness harness;
        auto* ports = harness.Find<QComboBox>("comComboBox");
        ports->setCurrentIndex(ports->findText(LinkOf(harness.gimbal)));
        test.spoil(harness.gimbal);
        harness.Click("startPushButton");
        harness.Tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(Expected().connect));
        EXPECT_EQ(harness.Status(), Utf8(Expected().*test.cause));
        EXPECT_FALSE(harness.gimbal.line().HeldByProgram());
        harness.Tick();
        EXPECT_EQ(harness.Status(), Utf8(Expected().*test.cause));

        emit ports->activated(ports->currentIndex());
        harness.Tick();
        EXPECT_EQ(harness.Status(), Utf8(Expected().notConnected));
    }
}

}  // namespace
