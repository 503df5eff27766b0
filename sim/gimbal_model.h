// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flash_image.h"
#include "sim_time.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace sim {

// The gimbal behind both protocols: its state, its stored parameters and channel map, the
// commands it runs and the calibrations in progress.
class GimbalModel {
public:
    static constexpr SimTime kStartUpTime = std::chrono::seconds{2};       // gimbal state 0 until then
    static constexpr SimTime kSensorWarmUpTime = std::chrono::seconds{3};  // calibration_ready stays 0 until then
    static constexpr SimTime kCalibrationTime = std::chrono::seconds{2};   // length of every calibration run

    // Gimbal states as byte 3 of the answer carries them.
    static constexpr std::uint8_t kInitialising = 0;
    static constexpr std::uint8_t kRunning = 1;
    static constexpr std::uint8_t kStopped = 2;
    static constexpr std::uint8_t kPaused = 3;  // stabilisation paused while a calibration runs

    struct Progress {
        std::uint8_t state;             // 0 none, 1 calibrating, 2 last calibration succeeded, 3 it failed
        std::uint8_t percent;           // while calibrating
        std::uint8_t calibration_code;  // 0xFF, or the code of the calibration that failed last
    };

    // `failing_commands`: command codes to be answered as failed (code + 128). Code 3 also makes
    // the S.Bus tool's save fail.
    GimbalModel(const FlashImage& stored, FlashStore& flash, std::bitset<256> failing_commands);

    // The command byte of one valid host frame at `now`; returns the acknowledgement byte for
    // the answer. A code different from the previous frame's starts that command. The
    // acknowledgement is the code once the command has completed, code + 128 when it failed,
    // and 0 for no command, an unknown code or a calibration still running. The host repeats
    // its command until acknowledged, so every frame that carries a completed command is
    // acknowledged again; an answer lost on the line costs nothing.
    std::uint8_t HandleCommand(std::uint8_t code, SimTime now);

    // Writes the parameters and the channel map to flash; false when the store failed.
    bool StoreToFlash();

    // Version of the firmware image the gimbal starts; what byte 5 of its frames reports.
    std::uint8_t FirmwareVersion() const { return image_.firmware_version; }
    // The boot loader's commit: records the new image's version in flash. False, with the old
    // version kept, when the store failed.
    bool CommitFirmware(std::uint8_t version);

    std::uint8_t StateAt(SimTime now) const;
    bool CalibrationReadyAt(SimTime now) const;
    Progress ProgressAt(SimTime now) const;

    ParameterBytes& Parameters() { return image_.parameters; }
    const ParameterBytes& Parameters() const { return image_.parameters; }
    ChannelMap& Channels() { return image_.channel_map; }
    const ChannelMap& Channels() const { return image_.channel_map; }

private:
    enum class Outcome {
        None,
        InProgress,
        Completed,
        Failed,
    };

    struct CalibrationRun {
        std::uint8_t code;
        SimTime start;
        bool fails;
    };

    Outcome Start(std::uint8_t code, SimTime now);
    bool CalibratingAt(SimTime now) const;

    FlashImage image_;
    FlashStore& flash_;
    std::bitset<256> failing_commands_;
    bool motors_on_ = true;
    std::uint8_t last_command_ = 0;
    Outcome outcome_ = Outcome::None;
    std::optional<CalibrationRun> calibration_;
};

}  // namespace sim
