// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

QMessageBox::Icon ToQtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::None:
        // A value outside the enumeration also falls through to no icon.
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, BoxIcon icon)
{
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

void ShowMessageBoxOnWindowThread(QObject* owner, const QString& text, const QString& caption, BoxIcon icon)
{
    QObject* target = owner != nullptr ? owner : QCoreApplication::instance();
    if (target == nullptr)
        return;
    QPointer<QObject> guardedOwner(owner);
    // Text and caption are captured by value, since a queued call runs after the caller's
    // references may have ended.
    auto show = [guardedOwner, text, caption, icon] {
        // An owner that is not a widget casts to null, and the box then has no parent.
        ShowMessageBox(qobject_cast<QWidget*>(guardedOwner.data()), text, caption, icon);
    };
    // Queuing to the thread that is already running would also return before the box is shown, so
    // that case calls directly.
    if (target->thread() == QThread::currentThread())
        show();
    else
        QMetaObject::invokeMethod(target, show, Qt::QueuedConnection);
}

bool AskYesNo(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    // Dismissing the box with Escape counts as No, so only an explicit Yes gives true.
    return box.exec() == QMessageBox::Yes;
}
