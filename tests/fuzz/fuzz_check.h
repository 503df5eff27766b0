// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

// A broken property is a finding like a crash: aborting makes libFuzzer keep the input.
inline void FuzzRequire(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// Calls visit with consecutive pieces of data whose lengths (1-64) the data itself decides, so
// that the fuzzer explores how a stream is cut into reads as well as what it carries.
template <typename Visit>
void ForEachChunk(std::span<const std::uint8_t> data, Visit&& visit)
{
    std::size_t position = 0;
    while (position < data.size()) {
        const std::size_t length = std::min<std::size_t>(1 + data[position] % 64, data.size() - position);
        visit(data.subspan(position, length));
        position += length;
    }
}
