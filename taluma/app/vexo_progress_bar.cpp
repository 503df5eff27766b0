#include "vexo_progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor kBackground(230, 230, 230);
const QColor kProgress(6, 176, 37);

}  // namespace

CVexoProgressBar::CVexoProgressBar(QWidget* parent)
    : QWidget(parent)
{
}

void CVexoProgressBar::SetPosition(std::int32_t position)
{
    if (!isVisible() || position == m_position)
        return;
    m_position = position;
    update();
}

int CVexoProgressBar::FillWidth(int width, std::int32_t position)
{
    return static_cast<int>(static_cast<std::int64_t>(width) * position / 100);
}

void CVexoProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const int fill = std::clamp(FillWidth(width(), m_position), 0, width());
    painter.fillRect(0, 0, fill, height(), kProgress);
}
