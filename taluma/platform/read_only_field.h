// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QWidget>

class FieldSelector;
class QPainter;
class QStyleOptionFrame;

// A read-only one-line field whose text changes many times a second, drawn as a read-only line
// edit. A line edit does a good deal of work on every change of text (it lays the text out,
// announces the change to the accessibility layer, moves its cursor), whether or not the text is
// ever shown; this field only stores the text and draws it when it paints, so a change costs no
// more than that, and a field that is not on the screen (or changes again before the next paint)
// costs no layout at all.
//
// Its text can still be selected and copied: a read-only line edit lies over the field, in the
// field's place in the tab order, and takes the focus for it. That line edit draws nothing and
// holds no text until it has the focus; while it has it, it shows the field's text as its own.
// To the accessibility layer it is a read-only text field: it reports its text through the text
// interface and as its value, and, while an assistive tool listens, announces changes no more
// often than the window repaints.
class ReadOnlyField : public QWidget {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    // Passes the latest text on to the accessibility layer and to the selector while it shows.
    // Called at a steady pace after changes, not for each of them.
    void PublishText();

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the frame's picture was drawn for.
    struct PanelKey {
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        QStyle::State state;
        bool operator==(const PanelKey&) const = default;
    };

    void DrawPanel(QPainter& painter, const QStyleOptionFrame& panel);
    bool DrawNumber(QPainter& painter, int left, int baseline, int line_width);

    QString text_;
    // Marked dirty since the last paint.
    bool repaint_pending_ = false;
    // Waiting to be passed on, and what was passed on last.
    bool publish_pending_ = false;
    QString published_text_;
    FieldSelector* selector_ = nullptr;
    QPixmap panel_;
    PanelKey panel_key_;
    // The font numbers are drawn in, kept for the font it was made from.
    QRawFont number_font_;
    QFont number_font_key_;
};
