// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class StripCharts;

// A curve in a saved picture's legend: its colour, the plot it is drawn in, and its name.
struct LegendEntry {
    QColor colour;
    QString plot;
    QString name;
};

// The plots as a picture that explains itself: the charts as they are shown, beneath them the
// legend (each plot's title with its curves' colours and names, wrapped to the picture's width)
// and the shown time span.
QImage PlotPicture(StripCharts& charts, const std::vector<LegendEntry>& legend, const QString& span);
