// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

// Paints itself in its current colour and counts the paints: for tests of when a window's
// changes reach the screen.
class ColourWidget : public QWidget {
public:
    void SetColour(const QColor& colour)
    {
        colour_ = colour;
        update();
    }
    int paints = 0;
    QColor painted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), colour_);
        painted = colour_;
        ++paints;
    }

private:
    QColor colour_ = Qt::white;
};
