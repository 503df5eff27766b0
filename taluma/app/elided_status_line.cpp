// SPDX-License-Identifier: GPL-3.0-or-later
#include "elided_status_line.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// The format of the field's text: one text in one colour, so that of its first character.
QTextCharFormat TextFormat(const QTextEdit* field)
{
    QTextCursor cursor(field->document());
    cursor.setPosition(field->document()->characterCount() > 1 ? 1 : 0);
    return cursor.charFormat();
}

}  // namespace

ElidedStatusLine::ElidedStatusLine(QTextEdit* field) : QObject(field), field_(field)
{
    field_->viewport()->installEventFilter(this);
    connect(field_->document(), &QTextDocument::contentsChanged, this, &ElidedStatusLine::FollowText);
}

int ElidedStatusLine::AvailableWidth() const
{
    const qreal margin = field_->document()->documentMargin();
    return static_cast<int>(field_->viewport()->width() - 2 * margin);
}

QString ElidedStatusLine::ShownText() const
{
    const QString text = field_->toPlainText();
    const QFontMetricsF metrics(TextFormat(field_).font());
    if (metrics.horizontalAdvance(text) <= AvailableWidth())
        return text;
    // Qt elides whole grapheme clusters: a letter and its marks, a surrogate pair, stay together.
    return metrics.elidedText(text, Qt::ElideRight, AvailableWidth());
}

void ElidedStatusLine::FollowText()
{
    const QString text = field_->toPlainText();
    field_->setToolTip(text.trimmed().isEmpty() ? QString() : text);
}

bool ElidedStatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || watched != field_->viewport())
        return QObject::eventFilter(watched, event);
    const QString shown = ShownText();
    if (shown == field_->toPlainText())
        return false;
    // Where the field would put its first line: the same font, colour and baseline.
    const QTextBlock block = field_->document()->begin();
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() == 0)
        return false;
    const QTextLine line = layout->lineAt(0);
    const QTextCharFormat format = TextFormat(field_);
    QPainter painter(field_->viewport());
    painter.setFont(format.font());
    painter.setPen(format.foreground().color());
    const QPointF origin = layout->position();
    painter.drawText(QPointF(origin.x() + line.x(), origin.y() + line.y() + line.ascent()), shown);
    return true;
}
