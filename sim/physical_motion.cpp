// SPDX-License-Identifier: GPL-3.0-or-later
#include "physical_motion.h"

#include "gimbal_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

namespace {

// Simulates the gimbal's three axes and its temperature in fixed steps of kStep. AdvanceTo picks
// up changed parameters, runs each whole step that fits before the given time, then refreshes the
// reported values. Within a step, noisy gyro readings are filtered, the controllers turn them into
// motor drive, and the plants move under that drive and the base's motion. The step count is the
// only clock here, so base motion and reporting noise follow from it.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kStepSeconds = std::chrono::duration<double>(PhysicalMotion::kStep).count();
constexpr double kHeadingAtSwitchOn = 180.0;
// Base roll at which the pitch loop's compensation is full.
constexpr double kFullCompensationRoll = 45.0;

double Component(const AxisTriple& triple, int axis)
{
    return axis == 0 ? triple.roll : axis == 1 ? triple.pitch : triple.yaw;
}

// The nearest whole number of turns is removed, so 190 becomes -170.
double WithinHalfTurn(double degrees)
{
    return std::remainder(degrees, 360.0);
}

double WithinTurn(double degrees)
{
    const double turned = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -30 stays -30 and needs a turn added to become 330.
    return turned < 0.0 ? turned + 360.0 : turned;
}

double SquaredSine(double degrees)
{
    const double sine = std::sin(degrees * kRadiansPerDegree);
    return sine * sine;
}

// Box-Muller: a normal deviate from two uniform ones.
double NormalDeviate(SplitMix64& random, double deviation)
{
    // Subtracting from 1 turns a draw of 0 into log(1) = 0 instead of log(0), which is minus
    // infinity.
    const double radius = std::sqrt(-2.0 * std::log(1.0 - random.NextUnit()));
    return deviation * radius * std::cos(2.0 * std::numbers::pi * random.NextUnit());
}

}  // namespace

PhysicalMotion::PhysicalMotion(std::unique_ptr<BaseMotion> base, std::uint64_t seed)
    : base_(std::move(base))
    , seed_(seed)
    , random_(seed)
{
    // Step uses the base state at the start of its interval, so the state at time 0 must be there
    // before the first one. UpdateValues then makes Values() usable before any AdvanceTo.
    base_state_ = base_->At(0.0);
    UpdateValues();
}

void PhysicalMotion::AdvanceTo(SimTime now, const GimbalModel& gimbal)
{
    // New parameters apply to every step run below, including those for time already past. A
    // caller must therefore advance to the moment of a change before making it.
    if (!have_settings_ || gimbal.Parameters() != parameters_)
        TakeSettings(gimbal.Parameters());
    bool advanced = false;
    // A step runs only once its end has been reached: at 2.5 steps two have run, and the half
    // waits for a later call. A time already covered runs none.
    while ((steps_ + 1) * kStep <= now) {
        Step(gimbal.StateAt(steps_ * kStep) == GimbalModel::kRunning);
        advanced = true;
    }
    if (advanced)
        UpdateValues();
}

void PhysicalMotion::TakeSettings(const ParameterBytes& parameters)
{
    parameters_ = parameters;
    // Only the settings are replaced; controllers and plants keep their state, so a parameter
    // change does not restart the motion.
    for (int axis = 0; axis < 3; ++axis)
        settings_[axis] = AxisSettingsFrom(parameters, static_cast<Axis>(axis));
    thermal_settings_ = ThermalSettingsFrom(parameters);
    have_settings_ = true;
}

void PhysicalMotion::Step(bool holding)
{
    // Exact first-order low-pass factor for one step. If the step were a tenth of the filter time,
    // each step would close about 9.5 percent of the gap.
    const double gyro_filter = 1.0 - std::exp(-kStepSeconds / AxisPhysics::kGyroFilterTime);
    for (int axis = 0; axis < 3; ++axis) {
        gyro_[axis] = plants_[axis].CameraRate() + NormalDeviate(random_, kGyroNoise);
        filtered_gyro_[axis] += (gyro_[axis] - filtered_gyro_[axis]) * gyro_filter;
    }
    // Roll and yaw lose authority as the camera pitches towards 90 degrees, pitch as the base
    // rolls towards 45: the compensation ratios scale those loops there.
    const double pitch = plants_[1].CameraAngle();
    const double base_roll = base_state_.angle.roll;
    // Each share runs from 0 to 1. A camera pitch of 30 degrees gives 0.25 for roll and yaw; a
    // base roll of 30 gives 0.25 / 0.5 = 0.5 for pitch, and the cap holds it at 1 past 45.
    const double shares[3] = {SquaredSine(pitch),
                              std::min(1.0, SquaredSine(base_roll) / SquaredSine(kFullCompensationRoll)),
                              SquaredSine(pitch)};
    for (int axis = 0; axis < 3; ++axis) {
        const AxisSettings& settings = settings_[axis];
        if (holding) {
            const double gain = CompensationGain(settings.compensation_ratio, shares[axis]);
            drive_[axis] = controllers_[axis].Step(settings, plants_[axis].CameraAngle(), filtered_gyro_[axis], gain,
                                                   kStepSeconds);
        } else {
            // Resetting on each idle step means holding starts again without leftover controller
            // state. The plant is still stepped below, with zero drive.
            controllers_[axis].Reset();
            drive_[axis] = 0.0;
        }
        plants_[axis].Step(drive_[axis], settings, Component(base_state_.angle, axis),
                           Component(base_state_.rate, axis), kStepSeconds);
    }
    thermal_.Step(thermal_settings_, kStepSeconds);
    ++steps_;
    // Updated last, after the count, so the plants above saw the base at the start of the step and
    // the next step finds it at its own start.
    base_state_ = base_->At(std::chrono::duration<double>(steps_ * kStep).count());
}

void PhysicalMotion::UpdateValues()
{
    // The noise of what is only reported, not fed back, follows from the step alone: how often
    // the values are looked at changes nothing.
    SplitMix64 reported(seed_ ^ (static_cast<std::uint64_t>(steps_) * 0xD1B54A32D192ED03ULL));
    const auto noise = [&reported](double deviation) { return NormalDeviate(reported, deviation); };
    const double roll = plants_[0].CameraAngle();
    const double pitch = plants_[1].CameraAngle();
    // Angles are wrapped only for the report; the control loop works on the plants' own angles.
    values_.attitude = {WithinHalfTurn(roll), WithinHalfTurn(pitch),
                        WithinTurn(kHeadingAtSwitchOn + plants_[2].CameraAngle())};
    values_.loop_rates = {filtered_gyro_[0], filtered_gyro_[1], filtered_gyro_[2]};
    values_.gyro = {gyro_[0], gyro_[1], gyro_[2]};
    // Gravity turned into the camera's axes, and the base's own acceleration.
    const double r = roll * kRadiansPerDegree;
    const double p = pitch * kRadiansPerDegree;
    const AxisTriple& moving = base_state_.translation_g;
    // Level and at rest this gives 0, 0, 1 g before noise. Braces evaluate left to right, which
    // fixes which noise draw each axis gets.
    values_.acceleration = {-std::sin(p) + moving.roll + noise(kAccelerationNoise),
                            std::sin(r) * std::cos(p) + moving.pitch + noise(kAccelerationNoise),
                            std::cos(r) * std::cos(p) + moving.yaw + noise(kAccelerationNoise)};
    for (int axis = 0; axis < 3; ++axis) {
        // A measured angle of 0 is reported as 180, and one of -200 as 340.
        values_.motor_angles[axis] =
            WithinTurn(180.0 + plants_[axis].MeasuredMotorAngle(settings_[axis], Component(base_state_.angle, axis)));
        values_.powers[axis] = 100.0 * drive_[axis];
    }
    values_.temperature = thermal_.Temperature() + noise(kTemperatureNoise);
    values_.heater_output = thermal_.HeaterOutput();
}

}  // namespace sim
