// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ferrow_form.h"
#include "text_set.h"

#include <QStringList>

class QWidget;

// Width in pixels that a control leaves for one line of its text: its size less frame, margins
// and the style's padding. Labels, push buttons and line edits; 0 for anything else.
int TextRoom(const QWidget* control);

// Makes every text of the form fit its control, once its button texts are set: where the longest
// text a control can show (both texts of the connect button, every status message and port
// problem) is wider than its room, the control's font is set smaller, in half points, until it
// fits. The help text is fitted, wrapped, into the part of its box above the "Restore default"
// button. Fonts that fit stay as they are; buttons inside a layout keep theirs, the layout gives
// them the width their text asks for.
void FitFormTexts(QWidget* window, const FerrowForm& form, const TextSet& texts);

// Every text a control of the form can show; used above and by the tests.
QStringList TextsOfControl(const QWidget* control, const FerrowForm& form, const TextSet& texts);
