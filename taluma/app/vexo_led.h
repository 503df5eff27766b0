// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// The indicator lamp: a small area painted all over in one colour. It starts in the button-face
// colour, so that an unlit lamp blends into the window. Screen readers find the colour's name in
// its accessible description ("off" for the button face).
class CVexoLed : public QWidget {
public:
    explicit CVexoLed(QWidget* parent = nullptr);

    // Takes the colour and repaints, but only while the lamp is visible and the colour differs;
    // otherwise nothing happens (a colour given while hidden is not kept).
    void SetColor(const QColor& colour);
    const QColor& Color() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString ColourName() const;

    QColor m_colour;
};
