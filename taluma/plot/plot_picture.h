// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

// A curve as the saved picture's legend names it: its caption with its unit, in its colour.
struct PictureLegendEntry {
    QString caption;
    QColor colour;
};

// The plots as a reader of the saved picture needs them: a line above with the time span they
// show, the plots, and beneath them a legend of the curves shown, each with a stroke of its
// colour, in rows as wide as the plots. background fills what the plots do not cover.
QImage ComposePlotPicture(const QImage& plots, const QString& time_span, const std::vector<PictureLegendEntry>& legend,
                          const QFont& font, const QColor& background);

// The strokes' place in a picture of plots width pixels wide: the legend's layout, which the
// picture is drawn by.
struct PictureLayout {
    int header_height = 0;
    int legend_height = 0;
    std::vector<QRect> strokes;    // one per legend entry, in the picture's coordinates
    std::vector<QPoint> captions;  // where each caption's base line begins
};
PictureLayout LayOutPlotPicture(QSize plots, const std::vector<PictureLegendEntry>& legend, const QFont& font);
