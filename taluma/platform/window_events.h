// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loader_notification.h"

#include <QEvent>
#include <QObject>

// Messages that other threads post to the main window. A window message number WM_USER + n
// becomes the event type QEvent::User + 0x400 + n, so the numbers stay recognisable.
constexpr int kWindowMessageUser = 0x400;

constexpr QEvent::Type WindowMessageEventType(int windowMessage)
{
    return static_cast<QEvent::Type>(QEvent::User + windowMessage);
}

// WM_USER + 50: gimbal frames are waiting in the window's FrameMailbox (posted by the receive
// thread only to a window whose timer sleeps).
constexpr int WM_GIMBAL_FRAME = kWindowMessageUser + 50;
// WM_USER + 100: a firmware loader notification.
constexpr int WM_LOADER_NOTIFICATION = kWindowMessageUser + 100;

constexpr QEvent::Type kGimbalFrameEventType = WindowMessageEventType(WM_GIMBAL_FRAME);
constexpr QEvent::Type kLoaderNotificationEventType = WindowMessageEventType(WM_LOADER_NOTIFICATION);

// A loader notification. The event owns its copy of the record, which the window reads while it
// handles the event; Qt deletes both afterwards.
class LoaderNotificationEvent : public QEvent {
public:
    explicit LoaderNotificationEvent(const firmware::LoaderNotification& notification);
    const firmware::LoaderNotification& Notification() const { return notification_; }

private:
    firmware::LoaderNotification notification_;
};

// Posts a copy of the record to the window; safe from any thread.
void PostLoaderNotification(QObject* window, const firmware::LoaderNotification& notification);
