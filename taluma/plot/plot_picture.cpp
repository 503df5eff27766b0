// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_picture.h"

#include "strip_charts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Renders the charts and their legend into one image. PlotPicture grabs the widget's pixels, has
// Flow lay the legend out below them, and adds the time span as one more text. Layout comes before
// painting because the image's height is known only once the legend has wrapped. Both steps must
// use the same font metrics and swatch size, or the texts would not fit the places reserved for
// them.
constexpr int kMargin = 6;
constexpr int kSwatchGap = 4;
constexpr int kEntryGap = 16;

struct PlacedText {
    QPoint at;  // top left
    QString text;
    QColor swatch;  // invalid: plain text
};

// Flows the entries left to right, a new line where one would pass the width; returns the
// height used below top.
int Flow(const std::vector<LegendEntry>& legend, const QFontMetrics& metrics, int width, int top,
         std::vector<PlacedText>& placed)
{
    const int line = metrics.height();
    const int swatch = metrics.ascent();
    int x = kMargin;
    int y = top;
    QString plot;
    const auto widthOf = [&](const QString& text, const QColor& colour) {
        return (colour.isValid() ? swatch + kSwatchGap : 0) + metrics.horizontalAdvance(text);
    };
    // `keep` more pixels must fit on the line after this text: a plot's title stays with its
    // first curve.
    const auto place = [&](const QString& text, const QColor& colour, int keep) {
        const int entry = widthOf(text, colour);
        // The first text on a line is never wrapped, so one wider than the picture runs over the
        // edge instead of leaving an empty line. With a width of 200, an entry of 50 at x = 150
        // would end at 200, past 194, and moves down.
        if (x > kMargin && x + entry + keep > width - kMargin) {
            x = kMargin;
            y += line;
        }
        placed.push_back({QPoint(x, y), text, colour});
        x += entry + kEntryGap;
    };
    for (const LegendEntry& entry : legend) {
        if (entry.plot != plot) {
            plot = entry.plot;
            place(plot + QStringLiteral(":"), QColor(), kEntryGap + widthOf(entry.name, entry.colour));
        }
        place(entry.name, entry.colour, 0);
    }
    return legend.empty() ? 0 : y + line - top;
}

}  // namespace

QImage PlotPicture(StripCharts& charts, const std::vector<LegendEntry>& legend, const QString& span)
{
    const QPixmap plots = charts.grab();
    const QFontMetrics metrics = charts.fontMetrics();
    const int width = plots.width();
    std::vector<PlacedText> placed;
    const int legend_top = plots.height() + kMargin;
    const int legend_height = Flow(legend, metrics, width, legend_top, placed);
    // An empty legend has height 0 and takes no second margin, so the span moves up into its
    // place.
    const int span_top = legend_top + legend_height + (legend_height > 0 ? kMargin : 0);
    placed.push_back({QPoint(kMargin, span_top), span, QColor()});
    const int height = span_top + metrics.height() + kMargin;

    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(charts.palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, plots);
    painter.setFont(charts.font());
    painter.setPen(charts.palette().color(QPalette::WindowText));
    const int swatch = metrics.ascent();
    for (const PlacedText& text : placed) {
        int x = text.at.x();
        if (text.swatch.isValid()) {
            painter.fillRect(x, text.at.y() + (metrics.height() - swatch) / 2, swatch, swatch, text.swatch);
            x += swatch + kSwatchGap;
        }
        // drawText wants the baseline while the placed point is the top left, hence the added
        // ascent.
        painter.drawText(x, text.at.y() + metrics.ascent(), text.text);
    }
    // The painter must let go of the image before it is returned.
    painter.end();
    return picture;
}
