// SPDX-License-Identifier: GPL-3.0-or-later
#include "attitude_widget.h"

#include "attitude_model.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEyeDistance = 6.0;
// The view looks down on the body a little, so its top shows.
constexpr double kViewElevationDegrees = 18.0;
// How far the horizon moves per degree of pitch, as a share of the area's height.
constexpr double kHorizonShiftPerDegree = 1.0 / 90.0;

// Enough to tell a still picture from a live one, little enough to still read the attitude.
constexpr double kDimmedVeilOpacity = 0.6;

const QColor kSky(88, 146, 214);
const QColor kGround(146, 104, 62);
const QColor kPlainBackground(40, 44, 52);

Point3 Subtract(const Point3& a, const Point3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3 Cross(const Point3& a, const Point3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Point3& a, const Point3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point3 Normalised(const Point3& a)
{
    const double length = std::sqrt(Dot(a, a));
    return length > 0.0 ? Point3{a.x / length, a.y / length, a.z / length} : a;
}

// Tilts the attitude-turned point into the viewer's frame.
Point3 ToViewFrame(const Point3& point)
{
    constexpr double angle = kViewElevationDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    return {point.x, point.y * c - point.z * s, point.y * s + point.z * c};
}

struct ProjectedFace {
    QPolygonF outline;
    QColor colour;
    double depth;
};

}  // namespace

AttitudeWidget::AttitudeWidget(QWidget* area, int horizonStyle, double bodyScale)
    : QWidget(area)
    , drawHorizon_(horizonStyle == 0)
    , bodyScale_(bodyScale > 0.0 ? bodyScale : 1.0)
{
    setObjectName(QStringLiteral("attitudeView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(area->rect());
    area->installEventFilter(this);
    show();
}

bool AttitudeWidget::SetAttitude(double roll, double pitch, double yaw)
{
    if (roll == roll_ && pitch == pitch_ && yaw == yaw_)
        return false;
    roll_ = roll;
    pitch_ = pitch;
    yaw_ = yaw;
    update();
    return true;
}

void AttitudeWidget::SetDimmed(bool dimmed)
{
    if (dimmed == dimmed_)
        return;
    dimmed_ = dimmed;
    update();
}

bool AttitudeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void AttitudeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Smoothing the large sky and ground fills costs more than the body itself and is hardly
    // seen; only the body's edges are smoothed.
    if (drawHorizon_)
        PaintHorizon(painter);
    else
        painter.fillRect(rect(), kPlainBackground);
    PaintBody(painter);
    if (dimmed_) {
        QColor veil = palette().color(QPalette::Window);
        veil.setAlphaF(kDimmedVeilOpacity);
        painter.fillRect(rect(), veil);
    }
}

// Sky and ground split by a line that tilts against the roll and moves with the pitch, with a
// pitch ladder every 10 degrees.
void AttitudeWidget::PaintHorizon(QPainter& painter) const
{
    const double span = std::hypot(width(), height());
    const double pixelsPerDegree = height() * kHorizonShiftPerDegree;
    painter.save();
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(-roll_);
    painter.translate(0.0, pitch_ * pixelsPerDegree);
    const double extent = span + std::abs(pitch_) * pixelsPerDegree;
    painter.fillRect(QRectF(-extent, -extent, 2.0 * extent, extent), kSky);
    painter.fillRect(QRectF(-extent, 0.0, 2.0 * extent, extent), kGround);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawLine(QPointF(-extent, 0.0), QPointF(extent, 0.0));
    const double rung = width() * 0.08;
    for (int degrees = -80; degrees <= 80; degrees += 10) {
        if (degrees == 0)
            continue;
        const double y = -degrees * pixelsPerDegree;
        painter.drawLine(QPointF(-rung, y), QPointF(rung, y));
    }
    painter.restore();
}

// Turns, culls, shades and projects each face, then paints the far faces first.
void AttitudeWidget::PaintBody(QPainter& painter) const
{
    const Point3 eye{0.0, 0.0, kEyeDistance};
    const Point3 light = Normalised({-0.4, 0.7, 0.6});
    const double focal = std::min(width(), height()) * 1.875 * bodyScale_;
    const QPointF centre(width() / 2.0, height() / 2.0);

    std::vector<ProjectedFace> visible;
    for (const ModelFace& face : CameraBodyModel()) {
        std::vector<Point3> corners;
        corners.reserve(face.corners.size());
        Point3 middle{0.0, 0.0, 0.0};
        for (const Point3& corner : face.corners) {
            const Point3 turned = ToViewFrame(RotateToAttitude(corner, roll_, pitch_, yaw_));
            corners.push_back(turned);
            middle = {middle.x + turned.x, middle.y + turned.y, middle.z + turned.z};
        }
        const double count = static_cast<double>(corners.size());
        middle = {middle.x / count, middle.y / count, middle.z / count};
        const Point3 normal = Normalised(Cross(Subtract(corners[1], corners[0]), Subtract(corners[2], corners[0])));
        if (Dot(normal, Subtract(eye, middle)) <= 0.0)
            continue;
        const double brightness = 0.35 + 0.65 * std::max(0.0, Dot(normal, light));
        ProjectedFace projected;
        for (const Point3& corner : corners) {
            const double scale = focal / (kEyeDistance - corner.z);
            projected.outline << QPointF(centre.x() + corner.x * scale, centre.y() - corner.y * scale);
        }
        projected.colour =
            QColor(static_cast<int>(face.colour[0] * brightness), static_cast<int>(face.colour[1] * brightness),
                   static_cast<int>(face.colour[2] * brightness));
        projected.depth = middle.z;
        visible.push_back(projected);
    }
    std::sort(visible.begin(), visible.end(),
              [](const ProjectedFace& a, const ProjectedFace& b) { return a.depth < b.depth; });
    // Each face is filled plainly and then outlined smoothly: the smoothed outline covers the
    // fill's stepped edge, and a plain fill costs a fraction of a smoothed one.
    const QPen outline(QColor(20, 20, 24), 1.0);
    for (const ProjectedFace& face : visible) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face.colour);
        painter.drawPolygon(face.outline);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(face.outline);
    }
}
