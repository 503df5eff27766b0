// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstddef>
#include <deque>

class QWidget;

// The time axis's labels, each drawn once into a picture in the widget's font and colours and
// then only copied: they scroll in a few pixels at a time, and each is drawn again for every few.
// Window thread only.
class TimeLabelCache {
public:
    // The label of the time with that many decimals.
    const QImage& Label(const QWidget& widget, double seconds, int decimals);
    // After a change of font or palette.
    void Clear() { labels_.clear(); }

private:
    struct Picture {
        double seconds;
        int decimals;
        QImage picture;
    };
    std::deque<Picture> labels_;
};
