// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_scale.h"

#include <algorithm>
#include <cmath>

namespace gimbal {

// Works out the numbers behind plot axes: round steps, tick positions, label decimals, value
// ranges and pixel columns. FollowValueRange takes its step from NiceStep and rounds both bounds
// outward to multiples of it. The functions keep no state; the caller passes the current range
// back in.
double NiceStep(double span, int parts)
{
    if (!(span > 0.0) || parts < 1 || !std::isfinite(span))
        return 1.0;
    const double raw = span / parts;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    // A span of 10 in 4 parts gives 2.5, which becomes a step of 2.
    const double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

std::vector<double> TicksBetween(double lower, double upper, double step)
{
    std::vector<double> ticks;
    if (!(step > 0.0) || !(upper >= lower) || (upper - lower) / step > 1000.0)
        return ticks;
    // Multiplying a counter avoids the error that repeated adding would build up; the small slack
    // keeps ticks that rounding puts just outside a bound.
    for (double index = std::ceil(lower / step - 1e-9); index * step <= upper + step * 1e-9; index += 1.0)
        ticks.push_back(index * step == 0.0 ? 0.0 : index * step);  // no "-0"
    return ticks;
}

int DecimalsForStep(double step)
{
    if (!(step > 0.0) || step >= 1.0)
        return 0;
    // 0.05 gives 1.30, rounded up to 2. The slack keeps an exact power of ten from gaining a
    // digit.
    return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

ValueRange FollowValueRange(const ValueRange& current, double low, double high)
{
    if (!(low <= high))
        return current.Valid() ? current : ValueRange{-1.0, 1.0};
    if (current.Valid() && current.Contains(low, high) && high - low >= (current.upper - current.lower) / 3.0)
        return current;
    // For 0 to 10 the margin is 1 and the step 5, giving -5 to 15.
    const double margin = std::max((high - low) * 0.1, 0.5);
    const double step = NiceStep(high - low + 2.0 * margin, 4);
    return {std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step};
}

std::int64_t TimeColumns::ColumnOf(double seconds) const
{
    // Times far beyond any shown (or not numbers) are held where column arithmetic cannot
    // overflow: converting a double beyond the integer's range would be undefined.
    constexpr double kFarthestColumn = 1e15;
    const double column = std::floor(seconds / seconds_per_column);
    if (!(column > -kFarthestColumn))
        return static_cast<std::int64_t>(-kFarthestColumn);
    if (!(column < kFarthestColumn))
        return static_cast<std::int64_t>(kFarthestColumn);
    return static_cast<std::int64_t>(column);
}

}  // namespace gimbal
