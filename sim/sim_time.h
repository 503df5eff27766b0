// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace sim {

// Time since the simulated gimbal was switched on. The core never reads a clock: the caller
// passes this in with every call, which keeps runs reproducible and tests free of waiting.
using SimTime = std::chrono::microseconds;

inline double Seconds(SimTime time)
{
    return std::chrono::duration<double>(time).count();
}

}  // namespace sim
