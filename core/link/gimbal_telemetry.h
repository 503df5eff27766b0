// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_frame.h"

#include <cstdint>

namespace gimbal {

// The gimbal's values as the last good frames reported them: the common part of every frame,
// the last status page and the last cell page, each scaled value held as a double (already
// multiplied by its scale factor), byte fields as bytes, the cells as raw numbers. The fields
// are those of the decoded frame parts, reachable directly (telemetry.roll_angle).
// Written only on the window thread by FrameSession; the window reads the attitude for the 3D
// view on every timer tick.
struct GimbalTelemetry : GimbalCommonPart, StatusPage, CellPage {
    std::uint8_t mode_echo = 0;
};

// What the code fields currently show, so that they are rewritten only on a change. The start
// values are chosen so that the first gimbal state and the first calibration code are always
// shown, while a firmware version of 0 is not.
struct LastShownValues {
    std::uint8_t gimbal_state = 255;
    std::uint8_t firmware_version = 0;
    std::uint16_t calibration_code = 65535;
};

}  // namespace gimbal
