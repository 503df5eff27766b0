// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_fft.h"

#include <fftw3.h>

namespace gimbal {

// FFTW's own buffers, aligned as its fastest code needs them.
struct RealFft::Plan {
    explicit Plan(std::size_t length)
        : length(length)
        , input(fftw_alloc_real(length))
        , output(fftw_alloc_complex(length / 2 + 1))
        , plan(fftw_plan_dft_r2c_1d(static_cast<int>(length), input, output, FFTW_ESTIMATE))
    {}
    ~Plan()
    {
        fftw_destroy_plan(plan);
        fftw_free(output);
        fftw_free(input);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    std::size_t length;
    double* input;
    fftw_complex* output;
    fftw_plan plan;
};

RealFft::RealFft() = default;
RealFft::~RealFft() = default;

RealFft::Plan& RealFft::PlanFor(std::size_t length)
{
    std::unique_ptr<Plan>& plan = plans_[length];
    if (!plan)
        plan = std::make_unique<Plan>(length);
    return *plan;
}

std::span<double> RealFft::Input(std::size_t length)
{
    return {PlanFor(length).input, length};
}

std::span<const std::complex<double>> RealFft::Transform(std::size_t length)
{
    Plan& plan = PlanFor(length);
    fftw_execute(plan.plan);
    // fftw_complex is laid out as std::complex<double>, as FFTW's manual promises.
    return {reinterpret_cast<const std::complex<double>*>(plan.output), length / 2 + 1};
}

}  // namespace gimbal
