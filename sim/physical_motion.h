// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "axis_controller.h"
#include "axis_plant.h"
#include "base_motion.h"
#include "motion_source.h"
#include "split_mix64.h"
#include "thermal_model.h"

#include <array>
#include <cstdint>
#include <memory>

namespace sim {

// The simulated gimbal as a machine: three axes on a moving base, each held by the gimbal's
// cascade with the gains it holds while it runs and limp otherwise, sensors with noise, and the
// heater. Steps at a fixed 1 ms of simulated time from switch-on, so that the same seed, the
// same base and the same frames at the same times give the same values.
class PhysicalMotion : public MotionSource {
public:
    static constexpr SimTime kStep = std::chrono::milliseconds{1};
    static constexpr double kGyroNoise = 0.1;            // deg/s, standard deviation of each sample
    static constexpr double kAccelerationNoise = 0.003;  // g
    static constexpr double kTemperatureNoise = 0.01;    // kelvin

    PhysicalMotion(std::unique_ptr<BaseMotion> base, std::uint64_t seed);

    void AdvanceTo(SimTime now, const GimbalModel& gimbal) override;
    const LiveValues& Values() const override { return values_; }

private:
    void TakeSettings(const ParameterBytes& parameters);
    void Step(bool holding);
    void UpdateValues();

    std::unique_ptr<BaseMotion> base_;
    std::uint64_t seed_;
    SplitMix64 random_;       // the gyro's noise, which the loop feeds back
    std::int64_t steps_ = 0;  // the state is that of steps_ * kStep
    ParameterBytes parameters_{};
    bool have_settings_ = false;
    std::array<AxisSettings, 3> settings_{};
    ThermalSettings thermal_settings_{};
    BaseState base_state_{};
    std::array<AxisPlant, 3> plants_{};
    std::array<AxisController, 3> controllers_{};
    std::array<double, 3> gyro_{};           // the last sample
    std::array<double, 3> filtered_gyro_{};  // what the rate loop reads
    std::array<double, 3> drive_{};          // the loop's last output
    ThermalModel thermal_;
    LiveValues values_{};
};

}  // namespace sim
