// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_frame_receiver.h"

#include "frame_mailbox.h"
#include "gimbal_frame_builder.h"

#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class FrameWindow : public QObject, public FrameMailbox {
public:
    FrameWindow() : FrameMailbox(this) {}

    std::vector<Frame> Taken()
    {
        std::vector<Frame> frames;
        TakeGimbalFrames(frames);
        return frames;
    }
};

// Feeds the bytes as one receive thread does, on a thread of its own that then ends.
void FeedOnReceiveThread(FrameWindow& window, const std::uint8_t* bytes, std::uint32_t count)
{
    std::thread([&] { OnSerialBytes(&window, bytes, count); }).join();
}

bool SameFrame(const FrameMailbox::Frame& taken, const GimbalFrameBytes& sent)
{
    return std::equal(taken.bytes.begin(), taken.bytes.end(), sent.begin());
}

}  // namespace

// The port starts a receive thread per connection: the half frame the last connection ended
// with must not swallow the first whole frame of the next.
TEST(GimbalFrameReceiver, NewConnectionStartsWithoutTheLastOnesHalfFrame)
{
    FrameWindow window;
    const GimbalFrameBytes cut = GimbalFrame({{2, 7}});
    const GimbalFrameBytes whole = GimbalFrame({{2, 9}});

    FeedOnReceiveThread(window, cut.data(), 40);
    FeedOnReceiveThread(window, whole.data(), whole.size());

    const std::vector<FrameMailbox::Frame> taken = window.Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(SameFrame(taken[0], whole));
}

// A frame is timed when its last byte was read: one that comes in two reads keeps the second's
// time, however long the window then leaves it waiting.
TEST(GimbalFrameReceiver, AFrameIsStampedWhenItsLastByteWasRead)
{
    FrameWindow window;
    const GimbalFrameBytes frame = GimbalFrame({{2, 7}});
    std::thread([&] {
        OnSerialBytes(&window, frame.data(), 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto before = FrameMailbox::Clock::now();
        OnSerialBytes(&window, frame.data() + 30, static_cast<std::uint32_t>(frame.size() - 30));
        const auto after = FrameMailbox::Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<FrameMailbox::Frame> taken = window.Taken();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_TRUE(SameFrame(taken[0], frame));
        EXPECT_GE(taken[0].arrived, before);
        EXPECT_LE(taken[0].arrived, after);
    }).join();
}

// Two ports, each with its own receive thread, fed a byte at a time side by side: each window
// gets exactly its own frames.
TEST(GimbalFrameReceiver, TwoPortsAtOnceKeepTheirFramesApart)
{
    FrameWindow first_window;
    FrameWindow second_window;
    const GimbalFrameBytes first = GimbalFrame({{2, 1}});
    const GimbalFrameBytes second = GimbalFrame({{2, 2}});
    constexpr int kFrames = 50;

    auto feed = [](FrameWindow& window, const GimbalFrameBytes& frame) {
        for (int round = 0; round < kFrames; ++round)
            for (std::uint8_t byte : frame)
                OnSerialBytes(&window, &byte, 1);
    };
    std::thread first_port(feed, std::ref(first_window), std::cref(first));
    std::thread second_port(feed, std::ref(second_window), std::cref(second));
    first_port.join();
    second_port.join();

    const std::vector<FrameMailbox::Frame> first_taken = first_window.Taken();
    const std::vector<FrameMailbox::Frame> second_taken = second_window.Taken();
    ASSERT_EQ(first_taken.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(second_taken.size(), static_cast<std::size_t>(kFrames));
    for (const auto& frame : first_taken)
        EXPECT_TRUE(SameFrame(frame, first));
    for (const auto& frame : second_taken)
        EXPECT_TRUE(SameFrame(frame, second));
}
