// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QTextEdit;

// A one-line coloured field whose text may be wider than the field: it draws the start of the text
// and "…" in its place, ending at a character boundary, and keeps the whole text in its document
// (what screen readers read and copies take) and as its tool tip, so that hovering shows it all. A
// text that fits is drawn as the field draws it.
class ElidedStatusLine : public QObject {
public:
    // Follows the field from now on; a child of it.
    explicit ElidedStatusLine(QTextEdit* field);

    // What the field shows now: its text, or the elided start of it.
    QString ShownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The width the text has to fit in.
    int AvailableWidth() const;
    // The tool tip: the whole text, unless the line is blank.
    void FollowText();

    QTextEdit* field_;
};
