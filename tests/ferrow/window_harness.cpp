// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// A read of the wrong length fails the test but still gives a full frame: 40 bytes leave the last
// 7 zero, and bytes past the 47th are dropped.
WireFrame AsWireFrame(const std::vector<std::uint8_t>& bytes)
{
    WireFrame frame{};
    EXPECT_EQ(bytes.size(), frame.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), frame.size()), frame.begin());
    return frame;
}

}  // namespace

FlashImage StoredMap(const ChannelMap& map)
{
    FlashImage image = FactoryFlashImage();
    image.channel_map = map;
    return image;
}

// The gimbal is declared before the window, so its port already exists when the window's
// constructor lists the ports.
WindowHarness::WindowHarness(const SimulatorConfig& config, const FlashImage& stored)
    : gimbal(config, stored)
    , window(std::make_unique<QT_Project>())
{
    auto* timer = window->findChild<QTimer*>(QStringLiteral("tickTimer"), Qt::FindDirectChildrenOnly);
    EXPECT_NE(timer, nullptr);
    if (timer != nullptr)
        timer->stop();
}

WindowHarness::~WindowHarness()
{
    // The window goes while the gimbal is still alive. No event loop runs here, so objects left to
    // deleteLater need the explicit send below.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QComboBox* WindowHarness::Box(std::size_t row) const
{
    return Find<QComboBox>(kChannelRows.at(row).boxName);
}

std::vector<int> WindowHarness::BoxIndices() const
{
    std::vector<int> indices;
    for (std::size_t row = 0; row < kChannelRows.size(); ++row)
        indices.push_back(Box(row)->currentIndex());
    return indices;
}

QString WindowHarness::Status() const
{
    return Find<QLineEdit>("linkStatusLineEdit")->text();
}

QString WindowHarness::StatusStyle() const
{
    return Find<QLineEdit>("linkStatusLineEdit")->styleSheet();
}

QString WindowHarness::ButtonText(const char* name) const
{
    return Find<QAbstractButton>(name)->text();
}

void WindowHarness::Tick()
{
    gimbal.Advance(kTickTime);
    // A direct connection runs the slot to its end before returning; a slot that cannot be found
    // by this name fails the expectation.
    EXPECT_TRUE(QMetaObject::invokeMethod(window.get(), "SYS_QTimerUpDate", Qt::DirectConnection));
}

void WindowHarness::Click(const char* buttonName)
{
    // Qt ignores click() on a disabled button, so such a click passes silently.
    Find<QAbstractButton>(buttonName)->click();
    // As when control returns to the event loop: a port let go by the click is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowHarness::ConnectToGimbal()
{
    // While disconnected, a tick brings the port list up to date before the search.
    Tick();
    auto* ports = Find<QComboBox>("comComboBox");
    const int index = ports->findText(QString::fromStdString(gimbal.linkPath()));
    // A failed assertion leaves only this function; the caller carries on unconnected.
    ASSERT_GE(index, 0) << "the gimbal's port is not listed";
    ports->setCurrentIndex(index);
    Click("startPushButton");
}

WireFrame WindowHarness::TickAndAnswer()
{
    Tick();
    return AsWireFrame(gimbal.AnswerHostBytes(std::tuple_size_v<WireFrame>));
}

WireFrame WindowHarness::TickWithoutAnswer()
{
    Tick();
    return AsWireFrame(gimbal.NextHostBytes(std::tuple_size_v<WireFrame>));
}

void WindowHarness::BringLinkUp()
{
    ConnectToGimbal();
    // The four ticks send kHost99, kHostA0, kHostA1 and kHostC0 in turn.
    for (int step = 0; step < 4; ++step)
        TickAndAnswer();
}

std::vector<ShownMessage> CaptureMessageBoxes(const std::function<void()>& action)
{
    std::vector<ShownMessage> shown;
    // Fires only inside the modal loop of a box the action opens.
    QTimer watcher;
    // With a zero interval it fires whenever the running event loop has no other events waiting.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // Skipping hidden boxes keeps one that is already closed from being recorded again.
            if (box != nullptr && box->isVisible()) {
                shown.push_back({box->windowTitle(), box->text()});
                box->done(0);
            }
        }
    });
    watcher.start();
    // A modal box blocks in here until the watcher's done(0) ends its loop.
    action();
    watcher.stop();
    return shown;
}
