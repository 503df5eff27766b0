// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_table.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace gimbal {

// The record of the 68 parameters, addressed by table row or by key. Every field starts at 0.
//
// The window thread is the only writer; the transmit thread reads the fields of the block it is
// sending while the window may be changing them. Each real is an atomic double (lock-free), read
// and written with relaxed ordering: a frame may carry some values from before and some from
// after an edit, never a torn value. Selectors and flags are atomic 32-bit integers.
class ParameterSet {
public:
    ParameterSet() = default;
    ParameterSet(const ParameterSet& other);
    ParameterSet& operator=(const ParameterSet& other);

    // Reals (numbers and ratios).
    double Real(std::size_t index) const;
    void SetReal(std::size_t index, double value);
    double Real(ParameterKey key) const { return Real(key.index); }
    void SetReal(ParameterKey key, double value) { SetReal(key.index, value); }

    // Selectors and flags.
    std::int32_t Integer(std::size_t index) const;
    void SetInteger(std::size_t index, std::int32_t value);
    std::int32_t Integer(ParameterKey key) const { return Integer(key.index); }
    void SetInteger(ParameterKey key, std::int32_t value) { SetInteger(key.index, value); }

    // Field by field; reals compare as doubles, so -0.0 equals 0.0.
    friend bool operator==(const ParameterSet& a, const ParameterSet& b);

private:
    static_assert(std::atomic<double>::is_always_lock_free);
    static_assert(std::atomic<std::int32_t>::is_always_lock_free);

    // Indexed by table row; a row uses the array of its kind, the other slot stays 0.
    std::array<std::atomic<double>, kParameterCount> reals_{};
    std::array<std::atomic<std::int32_t>, kParameterCount> integers_{};
};

}  // namespace gimbal
