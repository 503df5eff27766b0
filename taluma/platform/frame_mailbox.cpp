// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_mailbox.h"

#include "window_events.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

using namespace firmware;

// Passes frames between threads through one vector behind a mutex. The sleeping_ flag, guarded by
// the same mutex, decides whether a new frame also posts an event to the window.
FrameMailbox::FrameMailbox(QObject* window) : window_(window)
{}

FrameMailbox::~FrameMailbox() = default;

void FrameMailbox::PostGimbalFrame(const std::uint8_t* bytes, Clock::time_point arrived)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back();
        std::copy(bytes, bytes + kFrameSize, waiting_.back().bytes.begin());
        waiting_.back().arrived = arrived;
        wake = sleeping_;
        // Cleared under the lock, so one sleep leads to one event however many frames follow.
        sleeping_ = false;
    }
    if (wake)
        QCoreApplication::postEvent(window_, new QEvent(kGimbalFrameEventType));
}

void FrameMailbox::TakeGimbalFrames(std::vector<Frame>& frames)
{
    frames.clear();
    const std::lock_guard lock(mutex_);
    // The two vectors trade buffers, so that once both have grown neither side allocates.
    frames.swap(waiting_);
}

bool FrameMailbox::SleepUntilNextFrame()
{
    const std::lock_guard lock(mutex_);
    // Testing and setting under one lock leaves no gap for a frame to slip in unannounced.
    sleeping_ = waiting_.empty();
    return sleeping_;
}

void PostGimbalFrame(QObject* owner, const std::uint8_t* bytes, FrameMailbox::Clock::time_point arrived)
{
    // The cast crosses from QObject to an unrelated base; for null or another type the frame is
    // dropped.
    if (auto* mailbox = dynamic_cast<FrameMailbox*>(owner))
        mailbox->PostGimbalFrame(bytes, arrived);
}
