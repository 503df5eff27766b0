// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>

// The horizontal progress bar: a green fill over light grey, no text. The position is a
// percentage that is not limited (above 100 the bar simply looks full). Screen readers and UI
// automation read the position as the bar's accessible value.
class CVexoProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit CVexoProgressBar(QWidget* parent = nullptr);

    // Takes the position and repaints, but only while the bar is visible and the value differs;
    // otherwise the value is dropped.
    void SetPosition(std::int32_t position);
    std::int32_t Position() const { return m_position; }

    // Right edge of the fill for a bar of the given width: width * position / 100, truncated.
    static int FillWidth(int width, std::int32_t position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int32_t m_position = 0;
};
