// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "live_values.h"
#include "sim_time.h"

namespace sim {

class GimbalModel;

// Where the gimbal's live values come from: the physical model, or the fixed curves that the
// tests written against them keep (--scripted-motion). Fed simulated time, never a clock.
class MotionSource {
public:
    virtual ~MotionSource() = default;

    // Moves on to `now`, running the gimbal's motors as its state and parameters say at each
    // moment on the way.
    virtual void AdvanceTo(SimTime now, const GimbalModel& gimbal) = 0;

    // The values at the time last advanced to.
    virtual const LiveValues& Values() const = 0;
};

}  // namespace sim
