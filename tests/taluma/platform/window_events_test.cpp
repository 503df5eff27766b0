// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_events.h"

#include "wait_until.h"

#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace firmware;

namespace {

// Checks that loader notifications posted by a worker thread reach a window object in posting
// order and on the window's own thread. Each post ends up in RecordingWindow::event, which stores
// the fields and the delivering thread, and the test compares the stored entries once two have
// arrived. A separate test pins the event type numbers that both sides rely on.
struct Received {
    int type;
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
        // thread() is the thread the object lives in, here the one running the test; a direct call
        // from the worker would record false.
        const bool onWindowThread = QThread::currentThread() == thread();
        if (auto* notice = dynamic_cast<LoaderNotificationEvent*>(event)) {
            received.push_back({event->type(), notice->Notification().notice_kind,
                                notice->Notification().upgrade_percent, onWindowThread});
            return true;
        }
        // Other events keep QObject's own handling and leave no entry, so they can't disturb the
        // count of two.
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

TEST(WindowEvents, LoaderNotificationsFromAnotherThreadArriveInOrderOnTheWindowThread)
{
    RecordingWindow window;
    std::thread worker([&window] {
        LoaderNotification notification;
        notification.notice_kind = kNoticeProgress;
        for (std::int32_t percent : {41, 42}) {
            notification.upgrade_percent = percent;
            PostLoaderNotification(&window, notification);
        }
        // The posted copies must not depend on the record any more.
        notification.upgrade_percent = 99;
    });
    worker.join();

    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 2; }));
    for (std::size_t index = 0; index < 2; ++index) {
        // 0x464 is 1124, and 1000 + 1124 = 2124.
        EXPECT_EQ(window.received[index].type, 2124);
        // Written as a literal, so changing the value of kNoticeProgress fails here.
        EXPECT_EQ(window.received[index].noticeKind, 11);
        EXPECT_EQ(window.received[index].percent, static_cast<std::int32_t>(41 + index));
        EXPECT_TRUE(window.received[index].onWindowThread);
    }
}
