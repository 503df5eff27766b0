// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_events.h"

#include <QCoreApplication>

using namespace firmware;

// Carries a loader notification across threads to a window: the record is copied into a heap
// event, which Qt owns and deletes once posted.
LoaderNotificationEvent::LoaderNotificationEvent(const LoaderNotification& notification)
    : QEvent(kLoaderNotificationEventType)
    , notification_(notification)
{}

void PostLoaderNotification(QObject* window, const LoaderNotification& notification)
{
    QCoreApplication::postEvent(window, new LoaderNotificationEvent(notification));
}
