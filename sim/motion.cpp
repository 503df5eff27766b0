// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion.h"

#include <cmath>
#include <numbers>

namespace sim {

namespace {

// Computes every simulated measurement from a time in seconds by evaluating fixed sine waves, so
// nothing is stored between calls and equal times give equal values. Attitude and rates read the
// same three waves, through At and SlopeAt, which keeps the reported rates in step with the
// reported angles. Receiver channels and cells build their wave from the number asked for.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr Sinusoid kRoll{0.0, 15.0, 6.0, 0.0};
constexpr Sinusoid kPitch{0.0, 25.0, 8.0, 0.0};
constexpr Sinusoid kYaw{180.0, 90.0, 16.0, 0.0};
constexpr Sinusoid kMotorPower[3] = {{25.0, 10.0, 5.0, 0.0}, {30.0, 10.0, 7.0, 0.0}, {20.0, 10.0, 9.0, 0.0}};
constexpr Sinusoid kTemperatureSwing{0.0, 2.5, 60.0, 0.0};
// The negative amplitude makes the heater work against the temperature swing of equal period: 15 s
// in, the temperature is 2.5 above target and the share is 0; at 45 s it is 2.5 below and the
// share is 1.
constexpr Sinusoid kHeaterShare{0.5, -0.5, 60.0, 0.0};
constexpr int kChannelCount = 18;

}  // namespace

double Sinusoid::At(double seconds) const
{
    return offset + amplitude * std::sin(kTwoPi * seconds / period_seconds + phase);
}

double Sinusoid::SlopeAt(double seconds) const
{
    return amplitude * kTwoPi / period_seconds * std::cos(kTwoPi * seconds / period_seconds + phase);
}

AxisTriple AttitudeAt(double seconds)
{
    return {kRoll.At(seconds), kPitch.At(seconds), kYaw.At(seconds)};
}

AxisTriple RatesAt(double seconds)
{
    return {kRoll.SlopeAt(seconds), kPitch.SlopeAt(seconds), kYaw.SlopeAt(seconds)};
}

double MotorPowerAt(int motor, double seconds)
{
    // Motors count from 1, so a number outside 1-3 would index past the table.
    return kMotorPower[motor - 1].At(seconds);
}

double TemperatureAt(double target, double seconds)
{
    return target + kTemperatureSwing.At(seconds);
}

double HeaterOutputAt(double max_power, double seconds)
{
    return max_power * kHeaterShare.At(seconds);
}

std::int16_t CellAt(int cell, double seconds)
{
    const Sinusoid wave{0.0, 1000.0, 4.0 + cell, cell * std::numbers::pi / 8.0};
    return static_cast<std::int16_t>(std::lround(wave.At(seconds)));
}

std::int8_t ReceiverChannelAt(int channel, double seconds)
{
    if (channel < 1 || channel > kChannelCount)
        return 0;
    const Sinusoid stick{0.0, 100.0, 4.0 + channel, 0.0};
    return static_cast<std::int8_t>(std::lround(stick.At(seconds)));
}

}  // namespace sim
