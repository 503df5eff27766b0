// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Marks a live field whose value is no longer current, or takes the mark away: greyed in the
// palette's disabled text colours (StalePalette) and described as not current to screen readers.
// Unmarked, the field has its own palette and description back. Cheap when nothing changes, so
// the tick may call it every time.
void ShowStale(QWidget* field, bool stale, const QString& notCurrent);
bool ShownStale(const QWidget* field);
