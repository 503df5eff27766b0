// SPDX-License-Identifier: GPL-3.0-or-later
#include "signal_ring.h"

#include <algorithm>

namespace gimbal {

// Keeps time-ordered samples in a fixed ring and cuts time windows out of it. Push maintains the
// order that LowerIndex and UpperIndex bisect on, and Between turns their indices into spans.
// These view the ring's own storage, so a later Push can change what they show. At least one slot
// is allocated, even for capacity 0.
SignalRing::SignalRing(std::size_t capacity) : samples_(std::max<std::size_t>(capacity, 1))
{}

void SignalRing::Push(PlotSample sample)
{
    // Equal times are accepted.
    if (size_ > 0 && sample.seconds < Newest().seconds)
        return;
    if (size_ < samples_.size()) {
        samples_[Slot(size_)] = sample;
        ++size_;
        return;
    }
    samples_[start_] = sample;
    // The second oldest sample becomes the oldest.
    start_ = Slot(1);
}

void SignalRing::Clear()
{
    start_ = 0;
    size_ = 0;
}

// Samples before low are earlier than the time, those from high on are not; Size() means none
// qualifies.
std::size_t SignalRing::LowerIndex(double seconds) const
{
    std::size_t low = 0, high = size_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle].seconds < seconds)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::size_t SignalRing::UpperIndex(double seconds) const
{
    std::size_t low = 0, high = size_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle].seconds <= seconds)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

PlotSampleSpans SignalRing::Between(double first_seconds, double last_seconds) const
{
    const std::size_t begin = LowerIndex(first_seconds);
    // Reversed times give an empty window instead of a count that wraps below zero.
    const std::size_t end = std::max(begin, UpperIndex(last_seconds));
    if (begin == end)
        return {};
    const std::size_t begin_slot = Slot(begin);
    const std::size_t count = end - begin;
    // With 8 slots, 5 samples from slot 6 split into 2 and 3.
    const std::size_t before_wrap = std::min(count, samples_.size() - begin_slot);
    const std::span<const PlotSample> all(samples_);
    return {all.subspan(begin_slot, before_wrap), all.subspan(0, count - before_wrap)};
}

}  // namespace gimbal
