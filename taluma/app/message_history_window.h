// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "message_history.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// "View" > "Messages...": the status line's history, one line per text with its time, oldest at
// the top. The list is read-only text, so screen readers read it line by line and the keyboard
// selects and copies from it; "Copy All" copies the whole list and "Clear" empties it and the
// history. It follows the history while it is open.
//
// Window thread only.
class MessageHistoryWindow : public QDialog {
public:
    MessageHistoryWindow(messages::MessageHistory& history, texts::Language language, QWidget* parent);

    // The newest message of the history has just been added.
    void OnMessageAdded();
    // The list as the window shows it.
    QString ListText() const;

    // One message as a line of the list: local time, then the text.
    static QString LineOf(const messages::Message& message);

private:
    void Fill();
    void CopyAll();
    void Clear();

    messages::MessageHistory& history_;
    QPlainTextEdit* list_ = nullptr;
};
