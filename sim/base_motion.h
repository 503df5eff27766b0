// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "live_values.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// The base that carries the gimbal, moving on its own: its angles and rates about the three
// axes and the acceleration of its translation. Functions of time only, so any moment can be
// asked for in any order.
struct BaseState {
    AxisTriple angle;          // degrees from where it was at switch-on
    AxisTriple rate;           // degrees per second
    AxisTriple translation_g;  // acceleration of the base itself, g, in the camera's axes
};

class BaseMotion {
public:
    virtual ~BaseMotion() = default;
    virtual BaseState At(double seconds) const = 0;
};

enum class BaseSway {
    Hand,   // a hand-held rig: slow sway and a faint tremor
    Drone,  // a hovering drone: slower, wider drifts
    Still,  // a tripod
};

// A tone of vibration of the base, the same on every axis with a phase of its own.
struct VibrationTone {
    double hertz;
    double amplitude;  // degrees per second at the base
};

struct BaseMotionSettings {
    BaseSway sway = BaseSway::Hand;
    std::vector<VibrationTone> vibration;
};

// The sway as a sum of sines per axis, their frequencies and phases drawn from `seed`, plus the
// vibration tones: the same seed gives the same motion.
std::unique_ptr<BaseMotion> MakeSwayingBase(const BaseMotionSettings& settings, std::uint64_t seed);

}  // namespace sim
