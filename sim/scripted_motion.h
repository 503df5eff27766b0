// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion_source.h"

namespace sim {

// The fixed curves of motion.h, whatever the gains: the same values at the same time in every
// run.
class ScriptedMotion : public MotionSource {
public:
    void AdvanceTo(SimTime now, const GimbalModel& gimbal) override;
    const LiveValues& Values() const override { return values_; }

private:
    LiveValues values_{};
};

}  // namespace sim
