// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QStringList;

// The status field's history in a small window of its own: one line a text with its time, newest
// at the bottom, in a read-only text that screen readers read and the user can copy from. It stays
// open beside the main window and follows new texts.
class StatusHistoryWindow : public QDialog {
    Q_OBJECT

public:
    StatusHistoryWindow(const QString& title, QWidget* parent);

    void ShowLines(const QStringList& lines);
    QString Text() const;

private:
    QPlainTextEdit* text_;
};
