// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_telemetry.h"
#include "telemetry_text.h"

#include <cstdint>

namespace gimbal {

// Follows what the frame session applies, for those that keep telemetry beyond the fields (the
// live plot's history, a recording). Every call comes on the window thread, right after the
// record has been written, so the record passed holds the values just shown.
class TelemetryListener {
public:
    virtual ~TelemetryListener() = default;

    // A section of the record has been written and shown.
    virtual void OnSectionWritten(TelemetrySection section, const GimbalTelemetry& telemetry) = 0;
    // A frame that passed its check has been applied as a whole.
    virtual void OnFrameApplied(const GimbalTelemetry& telemetry) = 0;
    // The link has gone from alive to lost: once per loss, however long the silence lasts.
    virtual void OnLinkLost() = 0;
    // The frame just applied acknowledged the pending command (ack_code: the code, plus 128 for a
    // failure); once per command. Only a recording's events need it.
    virtual void OnCommandAcknowledged(std::uint8_t ack_code) { static_cast<void>(ack_code); }
};

}  // namespace gimbal
