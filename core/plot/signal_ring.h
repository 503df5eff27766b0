// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace gimbal {

// One point of a plotted signal. A value that is not a number marks a gap: the curve breaks
// there instead of joining the values on either side.
struct PlotSample {
    double seconds = 0.0;
    double value = 0.0;
};

// The samples taken from a ring in order: the oldest part, then the part after the wrap.
struct PlotSampleSpans {
    std::span<const PlotSample> first;
    std::span<const PlotSample> second;

    std::size_t size() const { return first.size() + second.size(); }
    const PlotSample& operator[](std::size_t index) const
    {
        return index < first.size() ? first[index] : second[index - first.size()];
    }
};

// The latest samples of one signal in a ring whose storage is allocated once, at construction:
// when it is full, each new sample takes the place of the oldest. Times never go back, so the
// samples of a time window are found by bisection. Not thread-safe: one thread feeds and reads.
class SignalRing {
public:
    explicit SignalRing(std::size_t capacity);

    // Dropped when it is older than the newest sample, so that the order bisection needs holds.
    void Push(PlotSample sample);
    void Clear();

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return samples_.size(); }
    bool Empty() const { return size_ == 0; }
    // index 0 is the oldest sample held.
    const PlotSample& operator[](std::size_t index) const { return samples_[Slot(index)]; }
    // Only while not empty.
    const PlotSample& Newest() const { return (*this)[size_ - 1]; }

    // The samples with first_seconds <= seconds <= last_seconds, oldest first.
    PlotSampleSpans Between(double first_seconds, double last_seconds) const;

private:
    std::size_t Slot(std::size_t index) const
    {
        const std::size_t slot = start_ + index;
        return slot < samples_.size() ? slot : slot - samples_.size();
    }
    // The first sample not earlier than the time, and the first one later than it.
    std::size_t LowerIndex(double seconds) const;
    std::size_t UpperIndex(double seconds) const;

    std::vector<PlotSample> samples_;
    std::size_t start_ = 0;  // slot of the oldest sample
    std::size_t size_ = 0;
};

}  // namespace gimbal
