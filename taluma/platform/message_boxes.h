// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;
class QWidget;

enum class BoxIcon { None, Warning, Error };

// A modal box with one OK button. Call it on the window thread only.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, BoxIcon icon);

// For code that may run on a worker thread: on the owner's thread the box is shown at once and
// the call returns when it is dismissed; from any other thread the box is posted to the owner's
// thread (the application's main thread when owner is null) and the call returns at once, so
// a worker never waits for the user.
void ShowMessageBoxOnWindowThread(QObject* owner, const QString& text, const QString& caption, BoxIcon icon);

// A modal box with a warning icon, buttons Yes and No, No the default. True on Yes.
bool AskYesNo(QWidget* owner, const QString& text, const QString& caption);
