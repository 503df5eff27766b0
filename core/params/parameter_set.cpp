// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_set.h"

namespace gimbal {

// Keeps the record in two parallel arrays of atomics that are copied, read and compared one
// element at a time. The copy constructor goes through operator=, because std::atomic cannot
// itself be copied. No lock spans the loops, so a copy taken during edits may mix old and new
// values.
ParameterSet::ParameterSet(const ParameterSet& other)
{
    *this = other;
}

ParameterSet& ParameterSet::operator=(const ParameterSet& other)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        reals_[i].store(other.reals_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
        integers_[i].store(other.integers_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    return *this;
}

double ParameterSet::Real(std::size_t index) const
{
    // at() throws std::out_of_range from row 68 on; the row's kind is not checked.
    return reals_.at(index).load(std::memory_order_relaxed);
}

void ParameterSet::SetReal(std::size_t index, double value)
{
    reals_.at(index).store(value, std::memory_order_relaxed);
}

std::int32_t ParameterSet::Integer(std::size_t index) const
{
    return integers_.at(index).load(std::memory_order_relaxed);
}

void ParameterSet::SetInteger(std::size_t index, std::int32_t value)
{
    integers_.at(index).store(value, std::memory_order_relaxed);
}

bool operator==(const ParameterSet& a, const ParameterSet& b)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        // Both slots count, even the one the row's kind does not use.
        if (a.reals_[i].load(std::memory_order_relaxed) != b.reals_[i].load(std::memory_order_relaxed) ||
            a.integers_[i].load(std::memory_order_relaxed) != b.integers_[i].load(std::memory_order_relaxed)) {
            return false;
        }
    }
    return true;
}

}  // namespace gimbal
