#include "window_events.h"

#include "wait_until.h"

#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Received {
    int type;
    std::vector<std::uint8_t> bytes;
    std::int32_t noticeKind = 0;
    std::int32_t percent = 0;
    bool onWindowThread;
};

class RecordingWindow : public QObject {
public:
    std::vector<Received> received;

protected:
    bool event(QEvent* event) override
    {
        const bool onWindowThread = QThread::currentThread() == thread();
        if (auto* frame = dynamic_cast<GimbalFrameEvent*>(event)) {
            received.push_back({event->type(), {frame->Bytes().begin(), frame->Bytes().end()}, 0, 0,
                                onWindowThread});
            return true;
        }
        if (auto* notice = dynamic_cast<LoaderNotificationEvent*>(event)) {
            received.push_back({event->type(), {}, notice->Notification().notice_kind,
                                notice->Notification().upgrade_percent, onWindowThread});
            return true;
        }
        return QObject::event(event);
    }
};

}  // namespace

TEST(WindowEvents, TypesKeepTheWindowMessageNumbers)
{
    // QEvent::User is 1000; WM_USER + 50 is 0x432 and WM_USER + 100 is 0x464.
    EXPECT_EQ(static_cast<int>(kGimbalFrameEventType), 1000 + 0x432);
    EXPECT_EQ(static_cast<int>(kLoaderNotificationEventType), 1000 + 0x464);
}

TEST(WindowEvents, PostedFromAnotherThreadArriveWholeInOrderOnTheWindowThread)
{
    RecordingWindow window;
    std::thread worker([&window] {
        std::uint8_t buffer[80];
        for (std::uint8_t frame = 1; frame <= 3; ++frame) {
            for (int index = 0; index < 80; ++index)
                buffer[index] = static_cast<std::uint8_t>(frame * 80 + index);
            PostGimbalFrame(&window, buffer);
        }
        // The posted copies must not depend on the buffer any more.
        for (std::uint8_t& byte : buffer)
            byte = 0xEE;
        LoaderNotification progress;
        progress.notice_kind = kNoticeProgress;
        progress.upgrade_percent = 42;
        PostLoaderNotification(&window, progress);
    });
    worker.join();

    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 4; }));
    for (int frame = 1; frame <= 3; ++frame) {
        const Received& got = window.received[static_cast<std::size_t>(frame - 1)];
        EXPECT_EQ(got.type, 2074);
        EXPECT_TRUE(got.onWindowThread);
        ASSERT_EQ(got.bytes.size(), 80u);
        for (int index = 0; index < 80; ++index)
            EXPECT_EQ(got.bytes[static_cast<std::size_t>(index)], static_cast<std::uint8_t>(frame * 80 + index));
    }
    EXPECT_EQ(window.received[3].type, 2124);
    EXPECT_EQ(window.received[3].noticeKind, 11);
    EXPECT_EQ(window.received[3].percent, 42);
}
