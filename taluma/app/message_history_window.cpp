// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_history_window.h"

#include "text_table.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace messages;
using namespace texts;

namespace {

// Counted in characters and lines, not pixels, so that the smallest list grows with its font: the
// constructor multiplies them by the average character width and the line spacing. At 8 pixels a
// character, 70 give 560.
constexpr int kListWidthInCharacters = 70;
constexpr int kListHeightInLines = 20;

}  // namespace

MessageHistoryWindow::MessageHistoryWindow(MessageHistory& history, Language language, QWidget* parent)
    : QDialog(parent)
    , history_(history)
{
    const auto text = [language](int number) { return QString::fromUtf8(LookupText(number, language)); };
    setWindowTitle(text(IDS_MESSAGES_TITLE));

    list_ = new QPlainTextEdit(this);
    list_->setReadOnly(true);
    // A caret that the keyboard moves, so that lines can be read and selected without a mouse.
    list_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past this count the text edit drops lines from the top by itself, so OnMessageAdded only has
    // to append. It counts text blocks, so a message holding a line break takes up more than one.
    list_->setMaximumBlockCount(static_cast<int>(history_.Capacity()));
    list_->setAccessibleName(text(IDS_MESSAGES_TITLE));
    const QFontMetrics metrics(list_->font());
    list_->setMinimumSize(metrics.averageCharWidth() * kListWidthInCharacters,
                          metrics.lineSpacing() * kListHeightInLines);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(text(IDS_MESSAGES_COPY_ALL), QDialogButtonBox::ActionRole);
    QPushButton* clear = buttons->addButton(text(IDS_MESSAGES_CLEAR), QDialogButtonBox::ResetRole);
    connect(copy, &QPushButton::clicked, this, &MessageHistoryWindow::CopyAll);
    connect(clear, &QPushButton::clicked, this, &MessageHistoryWindow::Clear);
    // Close has the reject role in a button box, so its click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    // Comes last because it needs the list and its line limit in place.
    Fill();
}

QString MessageHistoryWindow::LineOf(const Message& message)
{
    const QString time = QDateTime::fromMSecsSinceEpoch(message.time_ms).toString(QStringLiteral("HH:mm:ss"));
    return time + QStringLiteral("  ") + QString::fromStdString(message.text);
}

void MessageHistoryWindow::Fill()
{
    QStringList lines;
    for (std::size_t i = 0; i < history_.Size(); ++i)
        lines.append(LineOf(history_.At(i)));
    // Joining puts breaks only between the lines, so no empty line follows the newest message,
    // which is then scrolled into view.
    list_->setPlainText(lines.join(QLatin1Char('\n')));
    list_->verticalScrollBar()->setValue(list_->verticalScrollBar()->maximum());
}

// The list keeps as many lines as the history, so the oldest line goes with the oldest message.
void MessageHistoryWindow::OnMessageAdded()
{
    if (history_.Empty())
        return;
    QScrollBar* scroll = list_->verticalScrollBar();
    // Must be read before appending, which can raise the maximum: at 40 of 40, a new line may make
    // it 40 of 41, and the list would no longer count as being at its end. A reader who has
    // scrolled up is not pulled down.
    const bool at_end = scroll->value() == scroll->maximum();
    list_->appendPlainText(LineOf(history_.Newest()));
    if (at_end)
        scroll->setValue(scroll->maximum());
}

QString MessageHistoryWindow::ListText() const
{
    return list_->toPlainText();
}

void MessageHistoryWindow::CopyAll()
{
    QApplication::clipboard()->setText(list_->toPlainText());
}

void MessageHistoryWindow::Clear()
{
    // The list holds its own copy of the lines, so both are emptied together; otherwise the window
    // would go on showing messages that the history has lost.
    history_.Clear();
    list_->clear();
}
