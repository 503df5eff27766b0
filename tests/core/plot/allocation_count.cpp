// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global operator new and delete so that a caller can compare two readings
// of one shared atomic counter. The count rises before malloc is tried, so a failed request counts
// too, and the array form forwards to the single one and is counted once.
std::atomic<std::size_t> allocations{0};

}  // namespace

std::size_t AllocationCount()
{
    return allocations.load();
}

void* operator new(std::size_t size)
{
    ++allocations;
    // malloc may answer a size of 0 with null, which would look like a failure here, so one byte
    // is requested instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
