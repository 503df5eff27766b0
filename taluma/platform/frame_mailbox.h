// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class QObject;

// Hands the gimbal's 80-byte frames from the receive thread to the window thread, each whole
// and in order, freed on the window thread. The window takes them on its own 10 ms timer rather
// than being woken for each one: with the gimbal answering every tick, a wake-up per frame costs
// more than the frame. Only while the window sleeps (its timer stopped because no tick could
// change anything) does a frame wake it, with one WM_GIMBAL_FRAME event.
//
// Each frame carries the time of the monotonic clock when its last byte was read, so that what
// it shows is timed when it came, not when the window got round to it.
//
// A window inherits it, so that the receive callback finds it behind the window it was given.
class FrameMailbox {
public:
    static constexpr std::size_t kFrameSize = 80;
    using Clock = std::chrono::steady_clock;
    struct Frame {
        std::array<std::uint8_t, kFrameSize> bytes{};
        Clock::time_point arrived;

        bool operator==(const Frame&) const = default;
    };

    explicit FrameMailbox(QObject* window);
    virtual ~FrameMailbox();
    FrameMailbox(const FrameMailbox&) = delete;
    FrameMailbox& operator=(const FrameMailbox&) = delete;

    // Any thread: leaves a copy of kFrameSize bytes that arrived then; wakes the window if it
    // sleeps.
    void PostGimbalFrame(const std::uint8_t* bytes, Clock::time_point arrived);
    // Window thread: replaces frames by the waiting frames, oldest first.
    void TakeGimbalFrames(std::vector<Frame>& frames);
    // Window thread: when no frame is waiting, the next one will wake the window: true. False
    // when one is waiting already (take it first).
    bool SleepUntilNextFrame();

private:
    QObject* window_;
    std::mutex mutex_;
    std::vector<Frame> waiting_;
    bool sleeping_ = false;
};

// Leaves the frame with the owner when it is a FrameMailbox; safe from any thread.
void PostGimbalFrame(QObject* owner, const std::uint8_t* bytes, FrameMailbox::Clock::time_point arrived);
