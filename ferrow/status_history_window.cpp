// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_history_window.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

// Shows the history lines in a read-only text box that fills the dialog; ShowLines replaces the
// whole text and Text reads it back.
StatusHistoryWindow::StatusHistoryWindow(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("statusHistoryWindow"));
    setWindowTitle(title);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("statusHistoryText"));
    text_->setReadOnly(true);
    text_->setAccessibleName(title);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    resize(420, 300);
}

void StatusHistoryWindow::ShowLines(const QStringList& lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    // Setting equal text again would lose the user's selection and scroll position.
    if (text_->toPlainText() == text)
        return;
    text_->setPlainText(text);
    // Replacing the text returns the view to the top, so it is moved down to the newest line.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

QString StatusHistoryWindow::Text() const
{
    return text_->toPlainText();
}
