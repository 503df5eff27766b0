// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_motion.h"

#include "split_mix64.h"

#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One sine of rate; its angle is the integral, starting from 0 at switch-on.
struct RateSine {
    double omega;      // radians per second
    double amplitude;  // degrees per second
    double phase;      // radians

    double Rate(double seconds) const { return amplitude * std::sin(omega * seconds + phase); }
    double Angle(double seconds) const
    {
        return amplitude / omega * (std::cos(phase) - std::cos(omega * seconds + phase));
    }
};

struct SwayTerm {
    double hertz;
    double amplitude;
};

// Rates of each sway per axis (roll, pitch, yaw), its translation in g (x, y, z), and its bumps:
// once in every stretch of `bump_interval` seconds, at a moment drawn from the seed, the base
// jolts out and back within `bump_length` seconds, up to `bump_rate` deg/s about each axis.
// A bump leaves the base where it was, and it is what sets a lightly damped loop ringing.
struct SwayShape {
    SwayTerm rates[3][3];
    SwayTerm translation[3];
    double bump_interval;
    double bump_length;
    double bump_rate;
};

constexpr SwayShape kHand{
    {{{0.35, 6.0}, {0.9, 4.0}, {8.5, 0.8}}, {{0.3, 7.0}, {1.1, 3.5}, {9.2, 0.8}}, {{0.2, 5.0}, {0.7, 3.0}, {7.8, 0.5}}},
    {{0.8, 0.03}, {1.1, 0.03}, {1.5, 0.04}},
    1.5,
    0.03,
    60.0,
};
constexpr SwayShape kDrone{
    {{{0.12, 4.0}, {0.45, 2.5}, {1.7, 1.0}},
     {{0.1, 4.5}, {0.5, 2.5}, {1.9, 1.0}},
     {{0.05, 3.0}, {0.3, 2.0}, {1.3, 0.6}}},
    {{0.2, 0.05}, {0.25, 0.05}, {0.6, 0.08}},
    3.0,
    0.03,
    25.0,
};

class SwayingBase : public BaseMotion {
public:
    SwayingBase(const BaseMotionSettings& settings, std::uint64_t seed) : seed_(seed)
    {
        SplitMix64 random(seed);
        // Frequencies within 15 % of the shape's, phases anywhere: each seed sways its own way.
        const auto sine = [&random](SwayTerm term) {
            const double hertz = term.hertz * (0.85 + 0.3 * random.NextUnit());
            return RateSine{kTwoPi * hertz, term.amplitude, kTwoPi * random.NextUnit()};
        };
        const SwayShape* shape = settings.sway == BaseSway::Hand    ? &kHand
                                 : settings.sway == BaseSway::Drone ? &kDrone
                                                                    : nullptr;
        shape_ = shape;
        for (int axis = 0; axis < 3; ++axis) {
            if (shape != nullptr) {
                for (const SwayTerm& term : shape->rates[axis])
                    rates_[axis].push_back(sine(term));
                translation_[axis] = sine(shape->translation[axis]);
            }
            for (const VibrationTone& tone : settings.vibration)
                rates_[axis].push_back(RateSine{kTwoPi * tone.hertz, tone.amplitude, kTwoPi * random.NextUnit()});
        }
    }

    BaseState At(double seconds) const override
    {
        double angle[3]{};
        double rate[3]{};
        double translation[3]{};
        for (int axis = 0; axis < 3; ++axis) {
            for (const RateSine& sine : rates_[axis]) {
                angle[axis] += sine.Angle(seconds);
                rate[axis] += sine.Rate(seconds);
            }
            // The translation's amplitude is an acceleration already.
            translation[axis] = translation_[axis].Rate(seconds);
        }
        AddBump(seconds, angle, rate);
        return {{angle[0], angle[1], angle[2]},
                {rate[0], rate[1], rate[2]},
                {translation[0], translation[1], translation[2]}};
    }

private:
    // The bump of the stretch that `seconds` falls in, drawn afresh from the seed and the
    // stretch's number, so that any moment can be asked for without a history.
    void AddBump(double seconds, double (&angle)[3], double (&rate)[3]) const
    {
        if (shape_ == nullptr || seconds < 0.0)
            return;
        const auto stretch = static_cast<std::uint64_t>(seconds / shape_->bump_interval);
        SplitMix64 random(seed_ ^ (stretch * 0x9E6C63D0676A9A99ULL));
        const double start =
            stretch * shape_->bump_interval + random.NextUnit() * (shape_->bump_interval - shape_->bump_length);
        const double into = seconds - start;
        if (into < 0.0 || into >= shape_->bump_length)
            return;
        const double omega = kTwoPi / shape_->bump_length;
        for (int axis = 0; axis < 3; ++axis) {
            const double peak = shape_->bump_rate * (2.0 * random.NextUnit() - 1.0);
            rate[axis] += peak * std::sin(omega * into);
            angle[axis] += peak / omega * (1.0 - std::cos(omega * into));
        }
    }

    std::uint64_t seed_;
    const SwayShape* shape_ = nullptr;
    std::vector<RateSine> rates_[3];
    RateSine translation_[3]{{1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
};

}  // namespace

std::unique_ptr<BaseMotion> MakeSwayingBase(const BaseMotionSettings& settings, std::uint64_t seed)
{
    return std::make_unique<SwayingBase>(settings, seed);
}

}  // namespace sim
