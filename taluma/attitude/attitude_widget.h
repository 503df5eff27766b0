// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Paints the attitude view; fills its parent and follows its size.
class AttitudeWidget : public QWidget {
public:
    AttitudeWidget(QWidget* area, int horizonStyle, double bodyScale);

    // Stores the attitude and schedules one repaint; false (and nothing scheduled) when all
    // three angles are those already shown.
    bool SetAttitude(double roll, double pitch, double yaw);
    // Dimmed, the picture lies under a veil of the palette's window colour: the attitude shown is
    // not the gimbal's present one. Repaints only on a change.
    void SetDimmed(bool dimmed);
    bool Dimmed() const { return dimmed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintHorizon(class QPainter& painter) const;
    void PaintBody(class QPainter& painter) const;

    bool drawHorizon_;
    double bodyScale_;
    double roll_ = 0.0;
    double pitch_ = 0.0;
    double yaw_ = 0.0;
    bool dimmed_ = false;
};
