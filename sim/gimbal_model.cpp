// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_model.h"

#include "command_table.h"

namespace sim {

namespace {

// Runs the host's commands on a simulated gimbal whose condition is worked out from the time
// passed in. HandleCommand gives a new code to Start and keeps the outcome, which repeats of that
// code only read back. No timer runs: a calibration is little more than its start time, and
// CalibratingAt compares that with now for the state, readiness and progress.
constexpr std::uint8_t kNoCalibrationError = 0xFF;
constexpr std::uint8_t kStoreCommand = 3;

}  // namespace

GimbalModel::GimbalModel(const FlashImage& stored, FlashStore& flash, std::bitset<256> failing_commands)
    : image_(stored)
    , flash_(flash)
    , failing_commands_(failing_commands)
{}

std::uint8_t GimbalModel::HandleCommand(std::uint8_t code, SimTime now)
{
    // A repeated code does not start the command again. To run it twice, the host must send
    // another code in between, such as 0, which resets the outcome to None.
    if (code != last_command_) {
        last_command_ = code;
        outcome_ = Start(code, now);
    }
    // calibration_ is set here, since Start returns InProgress only after starting a run or
    // finding one under way.
    if (outcome_ == Outcome::InProgress && !CalibratingAt(now))
        outcome_ = calibration_->fails ? Outcome::Failed : Outcome::Completed;
    switch (outcome_) {
    case Outcome::Completed:
        return code;
    case Outcome::Failed:
        // A failed command 4 is answered with 4 + 128 = 132.
        return static_cast<std::uint8_t>(code + kFailedFlag);
    case Outcome::None:
    case Outcome::InProgress:
        break;
    }
    return 0;
}

GimbalModel::Outcome GimbalModel::Start(std::uint8_t code, SimTime now)
{
    const CommandEntry* command = FindCommand(code);
    if (command == nullptr)
        return Outcome::None;
    const bool fails = failing_commands_.test(code);
    switch (command->kind) {
    case CommandKind::Run:
    case CommandKind::Stop:
        if (fails)
            return Outcome::Failed;
        motors_on_ = command->kind == CommandKind::Run;
        return Outcome::Completed;
    case CommandKind::StoreToFlash:
        return StoreToFlash() ? Outcome::Completed : Outcome::Failed;
    case CommandKind::Calibration:
    case CommandKind::GatedCalibration:
        // Asked again for the calibration that is running (the host switched commands in
        // between): follow that run. Any other calibration waits for it to end.
        if (CalibratingAt(now))
            return calibration_->code == code ? Outcome::InProgress : Outcome::Failed;
        // A running calibration was dealt with above, so only the sensor warm-up can still refuse
        // here.
        if (command->kind == CommandKind::GatedCalibration && !CalibrationReadyAt(now))
            return Outcome::Failed;
        // Whether the run fails is fixed now but reported only once its time is up.
        calibration_ = CalibrationRun{code, now, fails};
        return Outcome::InProgress;
    case CommandKind::Acknowledge:
        return fails ? Outcome::Failed : Outcome::Completed;
    }
    return Outcome::None;
}

bool GimbalModel::StoreToFlash()
{
    if (failing_commands_.test(kStoreCommand))
        return false;
    return flash_.Save(image_);
}

bool GimbalModel::CommitFirmware(std::uint8_t version)
{
    // Save takes the whole image, so the new version goes in first and is put back on failure;
    // otherwise a later store would record a version that was never committed.
    const std::uint8_t old_version = image_.firmware_version;
    image_.firmware_version = version;
    if (flash_.Save(image_))
        return true;
    image_.firmware_version = old_version;
    return false;
}

bool GimbalModel::CalibratingAt(SimTime now) const
{
    return calibration_ && now < calibration_->start + kCalibrationTime;
}

std::uint8_t GimbalModel::StateAt(SimTime now) const
{
    // Start-up hides a calibration, and a calibration hides the motors; motors_on_ is untouched
    // meanwhile, so a running gimbal returns to running afterwards.
    if (now < kStartUpTime)
        return kInitialising;
    if (CalibratingAt(now))
        return kPaused;
    return motors_on_ ? kRunning : kStopped;
}

bool GimbalModel::CalibrationReadyAt(SimTime now) const
{
    return now >= kSensorWarmUpTime && !CalibratingAt(now);
}

GimbalModel::Progress GimbalModel::ProgressAt(SimTime now) const
{
    if (!calibration_)
        return {0, 0, kNoCalibrationError};
    if (CalibratingAt(now)) {
        // A quarter of the time gives 25; the value stays below 100 while the run lasts.
        const auto percent = (now - calibration_->start) * 100 / kCalibrationTime;
        return {1, static_cast<std::uint8_t>(percent), kNoCalibrationError};
    }
    if (calibration_->fails)
        return {3, 0, calibration_->code};
    return {2, 100, kNoCalibrationError};
}

}  // namespace sim
