#pragma once

#include "gimbal_peer.h"
#include "qt_project.h"

#include <QMessageBox>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

// Box object names in row order: pitch, yaw, mode, tracking, step zoom, linear zoom,
// photo/record.
inline constexpr std::array<const char*, 7> kBoxNames = {
    "tiltComboBox", "headingComboBox", "modeComboBox", "modeComboBox_2", "PWM0ComboBox", "PWM1ComboBox", "PWM2ComboBox",
};

// One window and one gimbal peer. The window's own 50 ms timer is stopped; the test calls the
// tick slot itself, so every tick is one the test asked for.
class WindowHarness {
public:
    WindowHarness();
    ~WindowHarness();

    template <typename Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QComboBox* Box(std::size_t row) const;
    // The boxes' current indices in row order.
    std::vector<int> BoxIndices() const;
    QString Status() const;
    QString StatusStyle() const;
    QString ButtonText(const char* name) const;

    void Tick();
    void Click(const char* buttonName);
    void ConnectToPeer();
    WireFrame TickAndAnswer();
    WireFrame TickWithoutAnswer();
    // Connect, then run the read cycle up to the first live read; the boxes are loaded.
    void BringLinkUp();

    GimbalPeer peer;
    std::unique_ptr<QT_Project> window;
};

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
