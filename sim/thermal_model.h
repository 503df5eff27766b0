// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "axis_settings.h"

namespace sim {

// The sensor board's heater: a thermal mass that loses heat to the air and gains it from a
// heater driven by the temperature control (TKP, TKI, TKD, TDP towards TEMP, within TMAX).
class ThermalModel {
public:
    static constexpr double kAmbient = 25.0;        // degrees Celsius, also at switch-on
    static constexpr double kTimeConstant = 40.0;   // seconds to come 63 % of the way
    static constexpr double kRisePerPercent = 0.6;  // kelvin above the air at a steady heater percent

    void Step(const ThermalSettings& settings, double dt);
    double Temperature() const { return temperature_; }
    double HeaterOutput() const { return heater_; }  // percent

private:
    bool primed_ = false;
    double temperature_ = kAmbient;
    double heater_ = 0.0;
    double previous_ = kAmbient;
    double integral_ = 0.0;
    double derivative_ = 0.0;
};

}  // namespace sim
