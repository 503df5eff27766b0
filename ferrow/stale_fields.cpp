// SPDX-License-Identifier: GPL-3.0-or-later
#include "stale_fields.h"

#include "stale_palette.h"

#include <QVariant>
#include <QWidget>

namespace {

// What the field had before it was marked: its own palette (none where it followed its parent's)
// and its accessible description.
const char kOwnPalette[] = "ferrowOwnPalette";
const char kOwnDescription[] = "ferrowOwnDescription";

}  // namespace

bool ShownStale(const QWidget* field)
{
    return field->property(kOwnDescription).isValid();
}

void ShowStale(QWidget* field, bool stale, const QString& notCurrent)
{
    if (stale == ShownStale(field))
        return;
    if (stale) {
        field->setProperty(kOwnPalette,
                           field->testAttribute(Qt::WA_SetPalette) ? QVariant(field->palette()) : QVariant());
        field->setProperty(kOwnDescription, field->accessibleDescription());
        field->setPalette(StalePalette(field->palette()));
        field->setAccessibleDescription(notCurrent);
        return;
    }
    const QVariant own = field->property(kOwnPalette);
    field->setPalette(own.isValid() ? own.value<QPalette>() : QPalette());
    field->setAccessibleDescription(field->property(kOwnDescription).toString());
    field->setProperty(kOwnPalette, QVariant());
    field->setProperty(kOwnDescription, QVariant());
}
