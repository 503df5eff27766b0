// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_mailbox.h"

#include "wait_until.h"
#include "window_events.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace firmware;

namespace {

// A window with a mailbox that counts its wake-ups and where they were delivered.
class MailboxWindow : public QObject, public FrameMailbox {
public:
    MailboxWindow() : FrameMailbox(this) {}

    int wake_ups = 0;
    bool woken_on_window_thread = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kGimbalFrameEventType)
            return QObject::event(event);
        ++wake_ups;
        woken_on_window_thread = QThread::currentThread() == thread();
        return true;
    }
};

// Its bytes and its time of arrival (number milliseconds after the clock's zero) tell it apart.
FrameMailbox::Frame NumberedFrame(int number)
{
    FrameMailbox::Frame frame{};
    for (std::size_t index = 0; index < frame.bytes.size(); ++index)
        frame.bytes[index] = static_cast<std::uint8_t>(number * 80 + static_cast<int>(index));
    frame.arrived = FrameMailbox::Clock::time_point(std::chrono::milliseconds(number));
    return frame;
}

// Posts frames 1..count from another thread through the receive callback's entry point, from a
// buffer that is overwritten after each post.
void PostFromAnotherThread(QObject* owner, int first, int count)
{
    std::thread receiver([owner, first, count] {
        FrameMailbox::Frame buffer{};
        for (int number = first; number < first + count; ++number) {
            buffer = NumberedFrame(number);
            PostGimbalFrame(owner, buffer.bytes.data(), buffer.arrived);
            buffer.bytes.fill(0xEE);
        }
    });
    receiver.join();
}

// Lets the window thread deliver whatever was posted to it.
void DeliverPostedEvents()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(FrameMailbox, FramesWaitWholeAndInOrderWithoutWakingAnAwakeWindow)
{
    MailboxWindow window;
    PostFromAnotherThread(&window, 1, 3);
    DeliverPostedEvents();
    EXPECT_EQ(window.wake_ups, 0);

    std::vector<FrameMailbox::Frame> frames = {NumberedFrame(9)};
    window.TakeGimbalFrames(frames);
    ASSERT_EQ(frames.size(), 3u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(frames[static_cast<std::size_t>(number - 1)], NumberedFrame(number)) << number;

    window.TakeGimbalFrames(frames);
    EXPECT_TRUE(frames.empty());
}

TEST(FrameMailbox, ASleepingWindowIsWokenOnceOnItsOwnThread)
{
    MailboxWindow window;
    ASSERT_TRUE(window.SleepUntilNextFrame());
    PostFromAnotherThread(&window, 1, 4);
    ASSERT_TRUE(WaitUntil([&] { return window.wake_ups > 0; }));
    DeliverPostedEvents();
    EXPECT_EQ(window.wake_ups, 1);
    EXPECT_TRUE(window.woken_on_window_thread);

    // Waiting frames keep it awake; once they are taken it may sleep, and the next frame wakes
    // it again.
    EXPECT_FALSE(window.SleepUntilNextFrame());
    std::vector<FrameMailbox::Frame> frames;
    window.TakeGimbalFrames(frames);
    EXPECT_EQ(frames.size(), 4u);
    ASSERT_TRUE(window.SleepUntilNextFrame());
    PostFromAnotherThread(&window, 5, 1);
    ASSERT_TRUE(WaitUntil([&] { return window.wake_ups == 2; }));
    window.TakeGimbalFrames(frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], NumberedFrame(5));
}

TEST(FrameMailbox, AnOwnerWithoutAMailboxGetsNothing)
{
    // Counts every event that reaches it.
    class PlainOwner : public QObject {
    public:
        int events = 0;

    protected:
        bool event(QEvent* event) override
        {
            ++events;
            return QObject::event(event);
        }
    } owner;
    PostFromAnotherThread(&owner, 1, 2);
    DeliverPostedEvents();
    EXPECT_EQ(owner.events, 0);
}
