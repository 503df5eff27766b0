// SPDX-License-Identifier: GPL-3.0-or-later
#include "watched_devices.h"

#include <fcntl.h>
#include <linux/limits.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace port_call_recorder {
namespace {

// Fixed storage: the recorder takes nothing from the heap of the program it watches.
constexpr int kMostDevices = 16;

struct Device {
    char given[PATH_MAX];
    char real[PATH_MAX];  // empty while the given name leads nowhere
};

// Written only while loading and merely read afterwards, which is why lookups take no lock. A
// device's index here is its identity in the rest of the recorder.
Device devices_[kMostDevices];
int device_count_ = 0;

// An empty left side stands for a path that could not be resolved and matches nothing, not even
// another empty string.
bool Same(const char* left, const char* right)
{
    return left[0] != '\0' && std::strcmp(left, right) == 0;
}

}  // namespace

void LoadWatchedDevices(const char* list)
{
    // Entries beyond the table's room are ignored, and empty ones, as in "a::b", take no slot.
    while (list != nullptr && *list != '\0' && device_count_ < kMostDevices) {
        const char* end = std::strchr(list, ':');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - list) : std::strlen(list);
        if (length > 0 && length < PATH_MAX) {
            Device& device = devices_[device_count_++];
            std::memcpy(device.given, list, length);
            device.given[length] = '\0';
            if (realpath(device.given, device.real) == nullptr)
                device.real[0] = '\0';
        }
        list = end != nullptr ? end + 1 : nullptr;
    }
}

int WatchedDevice(int directory, const char* path)
{
    if (device_count_ == 0 || path == nullptr)
        return -1;
    const bool as_given = path[0] == '/' || directory == AT_FDCWD;
    char from_directory[PATH_MAX];
    if (!as_given) {
        // The descriptor's entry under /proc leads to the open directory, so descriptor 5 with
        // "ttyS0" becomes "/proc/self/fd/5/ttyS0", which realpath can follow.
        const int length = std::snprintf(from_directory, sizeof from_directory, "/proc/self/fd/%d/%s", directory, path);
        if (length < 0 || length >= PATH_MAX)
            return -1;
    }
    const char* name = as_given ? path : from_directory;
    // Comparing the plain names first also recognises a watched device that does not exist at the
    // moment, so that a failed open of it is still logged.
    for (int index = 0; index < device_count_; ++index) {
        if (Same(devices_[index].given, name) || Same(devices_[index].real, name))
            return index;
    }
    char real[PATH_MAX];
    if (realpath(name, real) == nullptr)
        return -1;
    for (int index = 0; index < device_count_; ++index) {
        // A device that was missing at the start may have appeared since.
        char appeared[PATH_MAX];
        // The late result stays in a local buffer, because storing it in the table would race with
        // other threads' lookups.
        const char* device = devices_[index].real[0] != '\0'                        ? devices_[index].real
                             : realpath(devices_[index].given, appeared) != nullptr ? appeared
                                                                                    : "";
        if (Same(device, real))
            return index;
    }
    return -1;
}

// The index must be one that WatchedDevice returned; -1 is not checked for here.
const char* DeviceName(int device)
{
    return devices_[device].real[0] != '\0' ? devices_[device].real : devices_[device].given;
}

}  // namespace port_call_recorder
