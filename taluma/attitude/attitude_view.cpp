// SPDX-License-Identifier: GPL-3.0-or-later
#include "attitude_view.h"

#include "attitude_widget.h"

// Forwards attitude and dimming to a widget that Init creates in the area; with no widget, updates
// are dropped and Dimmed is false.
VexoShow3DLibExp::VexoShow3DLibExp() = default;

VexoShow3DLibExp::~VexoShow3DLibExp()
{
    delete widget_.data();
}

void VexoShow3DLibExp::Init(QWidget* viewArea, int horizonStyle, double bodyScale)
{
    // A second Init replaces the earlier widget; a null area leaves none.
    delete widget_.data();
    widget_ = viewArea != nullptr ? new AttitudeWidget(viewArea, horizonStyle, bodyScale) : nullptr;
}

void VexoShow3DLibExp::Update(double roll, double pitch, double yaw)
{
    if (widget_ != nullptr)
        widget_->SetAttitude(roll, pitch, yaw);
}

void VexoShow3DLibExp::SetDimmed(bool dimmed)
{
    if (widget_ != nullptr)
        widget_->SetDimmed(dimmed);
}

bool VexoShow3DLibExp::Dimmed() const
{
    return widget_ != nullptr && widget_->Dimmed();
}
