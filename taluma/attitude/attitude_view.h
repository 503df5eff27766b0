// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

class QWidget;
class AttitudeWidget;

// The 3D attitude view: a shaded camera body on a gimbal over an artificial horizon, drawn
// inside the area given to Init from roll, pitch and yaw in degrees.
class VexoShow3DLibExp {
public:
    VexoShow3DLibExp();
    virtual ~VexoShow3DLibExp();
    VexoShow3DLibExp(const VexoShow3DLibExp&) = delete;
    VexoShow3DLibExp& operator=(const VexoShow3DLibExp&) = delete;

    // Starts drawing inside viewArea, which it fills from now on. horizonStyle 0 draws the
    // artificial horizon behind the body, any other value a plain background; bodyScale sizes
    // the body (1.0 fills about half of the smaller side of the area).
    void Init(QWidget* viewArea, int horizonStyle, double bodyScale);
    // Shows the attitude. Cheap: it only schedules a repaint, and only when an angle changed.
    void Update(double roll, double pitch, double yaw);
    // Dimmed while the attitude shown is not the gimbal's present one (no port open, or no frame
    // within the link watchdog's period); normal again with the first good frame.
    void SetDimmed(bool dimmed);
    bool Dimmed() const;

private:
    // The area owns the widget; the pointer clears itself if the area goes first.
    QPointer<AttitudeWidget> widget_;
};
