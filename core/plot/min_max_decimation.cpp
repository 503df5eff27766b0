// SPDX-License-Identifier: GPL-3.0-or-later
#include "min_max_decimation.h"

#include <algorithm>
#include <cmath>

namespace gimbal {

namespace {

// The extremes of the column being filled.
struct ColumnExtremes {
    // While false, the other fields hold nothing to be written.
    bool filling = false;
    std::size_t column = 0;
    PlotSample lowest;
    PlotSample highest;

    // Writes the column's extremes in time order and marks it empty, so a repeated call adds
    // nothing. A column with one sample gives one point.
    void Flush(std::vector<PlotSample>& out)
    {
        if (!filling)
            return;
        if (lowest.seconds == highest.seconds) {
            out.push_back(lowest);
        } else if (lowest.seconds < highest.seconds) {
            out.push_back(lowest);
            out.push_back(highest);
        } else {
            out.push_back(highest);
            out.push_back(lowest);
        }
        filling = false;
    }
};

}  // namespace

// Makes one pass over both spans, closing a column as soon as a sample falls in another. This
// relies on samples in time order.
void DecimateMinMax(const PlotSampleSpans& samples, double first_seconds, double last_seconds, std::size_t columns,
                    std::vector<PlotSample>& out)
{
    out.clear();
    const double span = last_seconds - first_seconds;
    // Nothing to gain where every sample has a column pair of its own.
    if (columns == 0 || !(span > 0.0) || samples.size() <= 2 * columns) {
        for (const auto& part : {samples.first, samples.second})
            out.insert(out.end(), part.begin(), part.end());
        return;
    }
    // With 100 columns over 10 seconds this is 10 per second, so a sample 2.57 seconds in has
    // place 25.7 and column 25.
    const double per_column = static_cast<double>(columns) / span;
    ColumnExtremes extremes;
    for (const auto& part : {samples.first, samples.second}) {
        for (const PlotSample& sample : part) {
            if (std::isnan(sample.value)) {
                // Closing the column first keeps extremes from being joined across the gap; values
                // after it start afresh, even in the same column.
                extremes.Flush(out);
                if (out.empty() || !std::isnan(out.back().value))
                    out.push_back(sample);
                continue;
            }
            const double place =
                std::clamp((sample.seconds - first_seconds) * per_column, 0.0, static_cast<double>(columns - 1));
            // The clamp must come before this cast, as a negative double has no defined unsigned
            // result. It also puts a sample at last_seconds, whose place would equal columns, in
            // the last column.
            const auto column = static_cast<std::size_t>(place);
            if (!extremes.filling || extremes.column != column) {
                extremes.Flush(out);
                extremes = {true, column, sample, sample};
                continue;
            }
            // Strict comparisons keep the earliest of equal extremes.
            if (sample.value < extremes.lowest.value)
                extremes.lowest = sample;
            if (sample.value > extremes.highest.value)
                extremes.highest = sample;
        }
    }
    // No later sample closes the last column.
    extremes.Flush(out);
}

}  // namespace gimbal
