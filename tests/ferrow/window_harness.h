// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channel_rows.h"
#include "qt_project.h"
#include "simulated_gimbal.h"

#include <QMessageBox>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

// The window's tick period, by which the gimbal's clock moves on each tick.
inline constexpr sim::SimTime kTickTime = std::chrono::milliseconds{50};

using WireFrame = std::array<std::uint8_t, 47>;

// One window and one simulated gimbal on a pseudo-terminal. The window's own 50 ms timer is
// stopped; the test calls the tick slot itself, so every tick is one the test asked for, and
// the gimbal's clock moves 50 ms with each.
class WindowHarness {
public:
    explicit WindowHarness(const sim::SimulatorConfig& config = {},
                           const sim::FlashImage& stored = sim::FactoryFlashImage());
    ~WindowHarness();

    template <typename Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The channel box of a row of sbus::kChannelRows, whose object names the window's are.
    QComboBox* Box(std::size_t row) const;
    // The boxes' current indices in row order.
    std::vector<int> BoxIndices() const;
    QString Status() const;
    QString StatusStyle() const;
    QString ButtonText(const char* name) const;

    void Tick();
    void Click(const char* buttonName);
    void ConnectToGimbal();
    // A tick whose frame the gimbal answers; returns the frame the window sent.
    WireFrame TickAndAnswer();
    // A tick whose frame is lost on the line.
    WireFrame TickWithoutAnswer();
    // Connect, then run the read cycle up to the first live read; the boxes are loaded.
    void BringLinkUp();

    SimulatedGimbal gimbal;
    std::unique_ptr<QT_Project> window;
};

// A gimbal whose flash holds `map`.
sim::FlashImage StoredMap(const sbus::ChannelMap& map);

// The expected texts are written as UTF-8.
inline QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

struct ShownMessage {
    QString title;
    QString text;
};

// Runs action and closes, recording them, the message boxes it opens.
std::vector<ShownMessage> CaptureMessageBoxes(const std::function<void()>& action);
