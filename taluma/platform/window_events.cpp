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

LoaderNotificationEvent::LoaderNotificationEvent(std::int32_t noticeKind, std::int32_t upgradePercent)
    : QEvent(kLoaderNotificationEventType)
    , noticeKind_(noticeKind)
    , upgradePercent_(upgradePercent)
{
}

void PostLoaderNotification(QObject* window, std::int32_t noticeKind, std::int32_t upgradePercent)
{
    QCoreApplication::postEvent(window, new LoaderNotificationEvent(noticeKind, upgradePercent));
}
