// SPDX-License-Identifier: GPL-3.0-or-later
#include "watched_descriptors.h"

#include <atomic>

namespace port_call_recorder {
namespace {

// Descriptors are handed out lowest first, so a program under test stays far below this; one
// beyond it has its open logged but not what follows.
constexpr int kDescriptors = 65536;

// The device's index + 1, so that the zeroed table means no device.
std::atomic<unsigned char> devices_[kDescriptors];

bool InTable(int descriptor)
{
    return descriptor >= 0 && descriptor < kDescriptors;
}

}  // namespace

void TrackDescriptor(int descriptor, int device)
{
    if (InTable(descriptor))
        devices_[descriptor].store(static_cast<unsigned char>(device + 1), std::memory_order_relaxed);
}

void CopyDescriptor(int original, int copy)
{
    TrackDescriptor(copy, DeviceOf(original));
}

int DeviceOf(int descriptor)
{
    return InTable(descriptor) ? devices_[descriptor].load(std::memory_order_relaxed) - 1 : -1;
}

void ForgetDescriptor(int descriptor, int device)
{
    if (!InTable(descriptor))
        return;
    unsigned char expected = static_cast<unsigned char>(device + 1);
    devices_[descriptor].compare_exchange_strong(expected, 0, std::memory_order_relaxed);
}

}  // namespace port_call_recorder
