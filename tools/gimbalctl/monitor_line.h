// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_operations.h"

#include <cstdint>
#include <string>

namespace gimbalctl {

// The columns monitor's default line keeps within, so that it fits a terminal of that width.
inline constexpr std::size_t kMonitorLineColumns = 100;

// The gimbal state as the window names it ("initializing", "running", "stopped", "paused"), and
// "state N" for a state the window has no name for.
std::string GimbalStateName(std::uint8_t gimbal_state);

// One sample as monitor shows it: by default time, state, error code, attitude, temperature,
// whether the link is alive and its losses, within kMonitorLineColumns; wide, also the gyro and
// accelerometer, frames sent and received, CRC failures and resynchronisations.
std::string MonitorTextLine(const MonitorOperation::Sample& sample, bool wide);

}  // namespace gimbalctl
