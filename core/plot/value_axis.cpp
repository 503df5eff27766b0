// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_axis.h"

#include <algorithm>
#include <cmath>

namespace gimbal {

void ValueExtremes::Take(const PlotSampleSpans& samples)
{
    for (const auto& part : {samples.first, samples.second}) {
        for (const PlotSample& sample : part) {
            // A gap is not a number: both comparisons are false.
            if (sample.value < low)
                low = sample.value;
            if (sample.value > high)
                high = sample.value;
        }
    }
}

bool RefitDue(const ValueRange& range, const ValueExtremes& new_values, double seconds_since_fit)
{
    return seconds_since_fit >= kRefitSeconds || (new_values.Any() && !range.Contains(new_values.low, new_values.high));
}

ValueRange DraggedRange(const ValueRange& range, int pixels, int height)
{
    const double shift = pixels * (range.upper - range.lower) / std::max(1, height - 1);
    const ValueRange dragged{range.lower + shift, range.upper + shift};
    return std::isfinite(dragged.lower) && std::isfinite(dragged.upper) ? dragged : range;
}

ValueRange ZoomedRange(const ValueRange& range, double factor, double share)
{
    share = std::clamp(share, 0.0, 1.0);
    const double span = range.upper - range.lower;
    const double about = range.lower + share * span;
    const double zoomed = std::clamp(span * (factor > 0.0 ? factor : 1.0), kNarrowestValueSpan, kWidestValueSpan);
    const ValueRange result{about - share * zoomed, about + (1.0 - share) * zoomed};
    return std::isfinite(result.lower) && std::isfinite(result.upper) && result.Valid() ? result : range;
}

}  // namespace gimbal
