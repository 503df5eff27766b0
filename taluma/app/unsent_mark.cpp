// SPDX-License-Identifier: GPL-3.0-or-later
#include "unsent_mark.h"

#include "changed_background.h"

#include <QCheckBox>
#include <QPalette>
#include <QWidget>

void ShowUnsentMark(QWidget* control, bool unsent, const QString& description)
{
    // A check box has no field of its own: its whole place is tinted, under its caption.
    const bool box = qobject_cast<QCheckBox*>(control) != nullptr;
    if (box)
        control->setAutoFillBackground(unsent);
    if (!unsent) {
        control->setPalette(QPalette());
        control->setAccessibleDescription(QString());
        return;
    }
    const QPalette::ColorRole background = box ? QPalette::Window : QPalette::Base;
    const QPalette::ColorRole text = box ? QPalette::WindowText : QPalette::Text;
    QPalette palette = control->palette();
    palette.setColor(background, ChangedBackground(palette.color(background), palette.color(text)));
    control->setPalette(palette);
    control->setAccessibleDescription(description);
}
