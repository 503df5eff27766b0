// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_scale.h"
#include "signal_ring.h"

#include <limits>

namespace gimbal {

// The lowest and highest value of the samples taken in; gaps (not a number) are passed over.
struct ValueExtremes {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Take(const PlotSampleSpans& samples);
    bool Any() const { return low <= high; }
};

// How often an automatic value axis is fitted again to the whole shown time while the curves
// scroll, so that it also shrinks; a value outside it makes it grow at once.
inline constexpr double kRefitSeconds = 1.0;

// Whether a scrolling automatic axis is fitted again now, given the values that came in since the
// last scroll and the seconds since it was last fitted.
bool RefitDue(const ValueRange& range, const ValueExtremes& new_values, double seconds_since_fit);

// The limits of a value axis moved and zoomed by hand: the narrowest and the widest span.
inline constexpr double kNarrowestValueSpan = 1e-6;
inline constexpr double kWidestValueSpan = 1e9;

// The range moved by a drag of `pixels` downwards over a plot `height` pixels high: the values
// follow the pointer.
ValueRange DraggedRange(const ValueRange& range, int pixels, int height);

// The range zoomed by factor (below 1 shows less) about the value at `share` of its height (0 at
// the bottom, 1 at the top), which stays where it is. The span stays within the limits.
ValueRange ZoomedRange(const ValueRange& range, double factor, double share);

}  // namespace gimbal
