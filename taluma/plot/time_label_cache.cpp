// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_label_cache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace {

// More than a window's time labels.
constexpr std::size_t kLabelsKept = 24;

}  // namespace

// Finds a label by time and decimals alone: font and colours are not compared, so Clear must
// follow their change. The returned reference points into labels_ and lasts until its entry is
// dropped or Clear runs.
const QImage& TimeLabelCache::Label(const QWidget& widget, double seconds, int decimals)
{
    for (const Picture& label : labels_) {
        if (label.seconds == seconds && label.decimals == decimals)
            return label.picture;
    }
    if (labels_.size() >= kLabelsKept)
        labels_.pop_front();
    const QString text = QString::number(seconds, 'f', decimals);
    const QFontMetrics metrics = widget.fontMetrics();
    const qreal ratio = widget.devicePixelRatioF();
    // Sized in device pixels: at ratio 2, a text 30 wide and 12 high gets 62 by 24.
    QImage picture(QSize(metrics.horizontalAdvance(text) + 1, metrics.height()) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(widget.palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(widget.font());
    painter.setPen(widget.palette().color(QPalette::WindowText));
    painter.drawText(0, metrics.ascent(), text);
    // The painter must let go of the picture before it is moved.
    painter.end();
    labels_.push_back({seconds, decimals, std::move(picture)});
    return labels_.back().picture;
}
