// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 6;
constexpr int kStrokeWidth = 20;
constexpr int kStrokeThickness = 3;
constexpr int kGap = 6;       // between a stroke and its caption
constexpr int kSpacing = 16;  // between entries

}  // namespace

PictureLayout LayOutPlotPicture(QSize plots, const std::vector<PictureLegendEntry>& legend, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int line = metrics.height() + kMargin;
    PictureLayout layout;
    layout.header_height = line + kMargin;
    int x = kMargin;
    int row = 0;
    for (const PictureLegendEntry& entry : legend) {
        const int width = kStrokeWidth + kGap + metrics.horizontalAdvance(entry.caption);
        if (x > kMargin && x + width > plots.width() - kMargin) {
            x = kMargin;
            ++row;
        }
        const int top = layout.header_height + plots.height() + kMargin + row * line;
        const int middle = top + metrics.height() / 2;
        layout.strokes.push_back(QRect(x, middle - kStrokeThickness / 2, kStrokeWidth, kStrokeThickness));
        layout.captions.push_back(QPoint(x + kStrokeWidth + kGap, top + metrics.ascent()));
        x += width + kSpacing;
    }
    layout.legend_height = legend.empty() ? 0 : (row + 1) * line + kMargin;
    return layout;
}

QImage ComposePlotPicture(const QImage& plots, const QString& time_span, const std::vector<PictureLegendEntry>& legend,
                          const QFont& font, const QColor& background)
{
    const PictureLayout layout = LayOutPlotPicture(plots.size(), legend, font);
    QImage picture(plots.width(), layout.header_height + plots.height() + layout.legend_height, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(kMargin, kMargin + QFontMetrics(font).ascent()), time_span);
    painter.drawImage(QPoint(0, layout.header_height), plots);
    for (std::size_t entry = 0; entry < legend.size(); ++entry) {
        painter.fillRect(layout.strokes[entry], legend[entry].colour);
        painter.drawText(layout.captions[entry], legend[entry].caption);
    }
    return picture;
}
