// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Shows on a parameter control (edit field, list or check box) whether its value is changed and
// not yet on the gimbal: a tinted background, legible in the palette the control has, and the
// description for assistive tools. Without the mark the control takes its parent's palette and
// no description again.
void ShowUnsentMark(QWidget* control, bool unsent, const QString& description);
