// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

#include <atomic>

namespace port_call_recorder {

// The definition of a function that this library stands in front of: the C library's, or a
// sanitizer's interceptor that in turn calls the C library's. Looked up at the first call, which
// may come from another library's constructor before this library's own has run; dlsym itself
// calls none of the functions interposed here, so looking up cannot come back round.
template <typename Function>
Function Next(std::atomic<Function>& slot, const char* name)
{
    Function function = slot.load(std::memory_order_acquire);
    if (function == nullptr) {
        function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        slot.store(function, std::memory_order_release);
    }
    return function;
}

}  // namespace port_call_recorder
