// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstddef>
#include <map>
#include <memory>
#include <span>

namespace gimbal {

// The discrete Fourier transform of real values, by FFTW3, planned once for each length and kept:
// a spectrum recomputed twice a second plans nothing after its first time. Not thread-safe (FFTW's
// planner is not): one thread uses it.
class RealFft {
public:
    RealFft();
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    // The input of a transform of length values, to be filled before Transform.
    std::span<double> Input(std::size_t length);
    // The length / 2 + 1 coefficients of what Input(length) holds (which it may overwrite).
    std::span<const std::complex<double>> Transform(std::size_t length);

    // Lengths planned so far.
    std::size_t Plans() const { return plans_.size(); }

private:
    struct Plan;
    Plan& PlanFor(std::size_t length);

    std::map<std::size_t, std::unique_ptr<Plan>> plans_;
};

}  // namespace gimbal
