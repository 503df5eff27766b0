#include "window_events.h"

#include <QCoreApplication>

#include <algorithm>

GimbalFrameEvent::GimbalFrameEvent(const std::uint8_t* bytes)
    : QEvent(kGimbalFrameEventType)
{
    std::copy(bytes, bytes + kFrameSize, bytes_.begin());
}

void PostGimbalFrame(QObject* window, const std::uint8_t* bytes)
{
    QCoreApplication::postEvent(window, new GimbalFrameEvent(bytes));
}

LoaderNotificationEvent::LoaderNotificationEvent(const LoaderNotification& notification)
    : QEvent(kLoaderNotificationEventType)
    , notification_(notification)
{
}

void PostLoaderNotification(QObject* window, const LoaderNotification& notification)
{
    QCoreApplication::postEvent(window, new LoaderNotificationEvent(notification));
}
