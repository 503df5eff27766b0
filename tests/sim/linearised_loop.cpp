// SPDX-License-Identifier: GPL-3.0-or-later
#include "linearised_loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace sim;

namespace {

using Complex = std::complex<double>;
// Coefficients, lowest power of s first.
using Polynomial = std::vector<double>;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Multiplies by convolving coefficients: the product of powers i and j lands at i + j, so {0, 1}
// times {0, 1} gives {0, 0, 1}, which is s². Both factors need at least one coefficient.
Polynomial Times(const Polynomial& a, const Polynomial& b)
{
    Polynomial product(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j)
            product[i + j] += a[i] * b[j];
    }
    return product;
}

Polynomial Plus(Polynomial a, const Polynomial& b)
{
    // Padding with zeros lets polynomials of different degree be added.
    a.resize(std::max(a.size(), b.size()), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] += b[i];
    return a;
}

Polynomial Scaled(Polynomial a, double factor)
{
    for (double& coefficient : a)
        coefficient *= factor;
    return a;
}

// Durand-Kerner: every root at once.
std::vector<Complex> Roots(Polynomial p)
{
    // A filter time of zero leaves a zero top coefficient. It has to go before the division by the
    // leading one, and the degree drops with it.
    while (p.size() > 1 && std::abs(p.back()) < 1e-300)
        p.pop_back();
    const std::size_t degree = p.size() - 1;
    const double lead = p.back();
    std::vector<Complex> roots(degree);
    // The starting points must differ, or the product of differences below would be zero. They are
    // also complex, as real ones would stay real and never reach an oscillating pair.
    for (std::size_t i = 0; i < degree; ++i)
        roots[i] = std::pow(Complex(0.4, 0.9), static_cast<double>(i)) * 100.0;
    for (int iteration = 0; iteration < 5000; ++iteration) {
        for (std::size_t i = 0; i < degree; ++i) {
            Complex value = 0.0;
            // Horner's scheme from the highest power down, on the polynomial divided by its
            // leading coefficient.
            for (std::size_t k = p.size(); k-- > 0;)
                value = value * roots[i] + p[k] / lead;
            Complex spread = 1.0;
            for (std::size_t j = 0; j < degree; ++j) {
                if (j != i)
                    spread *= roots[i] - roots[j];
            }
            // Updated in place, so the roots after this one already use the new value. The number
            // of rounds is fixed; there is no convergence test.
            roots[i] -= value / spread;
        }
    }
    return roots;
}

}  // namespace

// Open-loop gain at omega in rad/s, which must not be zero because the integral term divides by s.
std::complex<double> LinearisedLoop::RateLoopGain(double omega) const
{
    const Complex s(0.0, omega);
    const AxisSettings& k = settings_;
    const Complex controller = k.rate_kp + k.rate_ki / s + k.rate_kd * s / (1.0 + k.rate_derivative_time * s);
    const Complex plant =
        AxisPhysics::kFullDriveAcceleration / ((s + AxisPhysics::kFriction) * (1.0 + AxisPhysics::kDriveLagTime * s));
    return controller * plant / (1.0 + AxisPhysics::kGyroFilterTime * s);
}

// Bisects in rad/s on a logarithmic scale, taking the gain to be above 1 below the crossover and
// under 1 beyond it. Without a crossing the result ends up at a limit: about 0.016 Hz if the gain
// is always lower, 1592 Hz if always higher.
double LinearisedLoop::RateLoopCrossoverHertz() const
{
    double low = 0.1;
    double high = 10000.0;
    for (int i = 0; i < 200; ++i) {
        const double middle = std::sqrt(low * high);
        (std::abs(RateLoopGain(middle)) > 1.0 ? low : high) = middle;
    }
    return low / kTwoPi;
}

double LinearisedLoop::Ringing::RatioPerPeriod() const
{
    // Decay is per second and a period lasts 1 / ring_hertz: -5 at 10 Hz gives exp(-0.5), about
    // 0.61 of the swing left after each period. Above 1 the ringing grows.
    return std::exp(decay / ring_hertz);
}

LinearisedLoop::Ringing LinearisedLoop::LeastDampedRinging() const
{
    const AxisSettings& k = settings_;
    const double a = AxisPhysics::kFullDriveAcceleration;
    const Polynomial gyro{1.0, AxisPhysics::kGyroFilterTime};
    const Polynomial rate_filter{1.0, k.rate_derivative_time};
    const Polynomial angle_filter{1.0, k.angle_derivative_time};
    const Polynomial s{0.0, 1.0};
    // The loop's equation multiplied through by s³ and every filter's denominator:
    // (s + c)(1 + τm s) s³ Hg Hd Ha
    //   + a [ (kp s + ki)((Kap s + Kai) Ha + Kad s²) Hg Hd + (kp s + ki) s² Hd Ha + kd s⁴ Ha ] = 0
    const Polynomial motion =
        Times(Times(Polynomial{AxisPhysics::kFriction, 1.0}, Polynomial{1.0, AxisPhysics::kDriveLagTime}),
              Times(Times(Times(s, s), s), Times(Times(gyro, rate_filter), angle_filter)));
    const Polynomial rate_pi{k.rate_ki, k.rate_kp};
    const Polynomial angle_pid =
        Plus(Times(Polynomial{k.angle_ki, k.angle_kp}, angle_filter), Polynomial{0.0, 0.0, k.angle_kd});
    const Polynomial through_angle = Times(Times(rate_pi, angle_pid), Times(gyro, rate_filter));
    const Polynomial through_rate = Times(Times(rate_pi, Times(s, s)), Times(rate_filter, angle_filter));
    const Polynomial through_derivative = Times(Polynomial{0.0, 0.0, 0.0, 0.0, k.rate_kd}, angle_filter);
    const Polynomial equation = Plus(motion, Scaled(Plus(Plus(through_angle, through_rate), through_derivative), a));

    // Stays as it is when no root oscillates; the ratio per period then comes out as 0.
    Ringing least_damped{0.0, -1e300};
    for (const Complex& root : Roots(equation)) {
        // Complex roots come in conjugate pairs, so a positive imaginary part picks one of each
        // and passes over the real roots. The largest real part dies away slowest.
        if (root.imag() > 1e-6 && root.real() > least_damped.decay)
            least_damped = {root.imag() / kTwoPi, root.real()};
    }
    return least_damped;
}

double LinearisedLoop::Transmissibility(double hertz) const
{
    const Complex s(0.0, kTwoPi * hertz);
    const AxisSettings& k = settings_;
    const Complex gyro = 1.0 / (1.0 + AxisPhysics::kGyroFilterTime * s);
    const Complex angle = k.angle_kp + k.angle_ki / s + k.angle_kd * s / (1.0 + k.angle_derivative_time * s);
    const Complex rate_pi = k.rate_kp + k.rate_ki / s;
    // The angle is the integral of the unfiltered rate; only the rate terms pass through the gyro
    // filter, as in the equation of LeastDampedRinging.
    const Complex drive = (rate_pi * (angle / s + gyro) + k.rate_kd * s / (1.0 + k.rate_derivative_time * s) * gyro) /
                          (1.0 + AxisPhysics::kDriveLagTime * s);
    const double c = AxisPhysics::kFriction;
    // Friction is what couples the outside motion in, hence c on top. With no drive this is c / (s
    // + c), near 1 for slow motion; a stronger drive makes it smaller.
    return std::abs(c / (s + c + AxisPhysics::kFullDriveAcceleration * drive));
}
